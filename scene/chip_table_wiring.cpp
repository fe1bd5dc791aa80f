#include "scene/chip_table_wiring.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "scene/chip_table.h"

void installEngineChipTable() {
    TChipTable& t = chipTable;
    t.seatCount = [] { return seatCount; };
    t.isSeated = pk_isSeated;
    t.countSeated = [] { return pk_countSeated(false); };
    t.countAbsentSeats = pk_countAbsentSeats;
    t.seatStatus = [](int seat) { return static_cast<int>(gs.seats[seat].status); };
    t.isWinner = [](int seat) { return gs.seats[seat].gewinner != 0; };
    t.seatWin = [](int seat) { return gs.seats[seat].gewinn; };
    t.seatDisplay = [](int seat) { return static_cast<int>(gs.seats[seat].anzeige); };
    t.labelShowing = [](int seat) { return !gs.seats[seat].ansage.empty(); };
    t.clearLabel = [](int seat) { gs.seats[seat].ansage = ""; };
    t.labelTimer = [](int seat) { return gs.seats[seat].ansagetimer; };
    t.setLabelTimer = [](int seat, float value) { gs.seats[seat].ansagetimer = value; };
    t.seatPilePose = [](int seat) {
        const TPilePose& p = spi[seat].layoutPose;
        return tPilePose{p.x, p.y, p.z, p.a1, p.a2, p.a3};
    };
    t.emptyPile = [](int pile) { spi[pile].anz = 0; };
    t.phase = [] { return static_cast<int>(gs.phase); };
    t.schritt = [] { return gs.schritt; };
    t.spieleranz = [] { return cg.spieleranz; };
    t.bankAnimation = [] { return gs.bankanimation != 0; };
    t.tutorial = [] { return gs.tutorial != 0; };
    t.centCurrency = isCentCurrency;
    t.startCapital = pk_startCapital;
    t.fastAfterFold = pk_fastAfterFold;
    t.speedFactor = pk_speedFactor;
    t.hudAngle = [] { return gs.tischwinkel; };
    t.setHudAngle = [](float angle) { gs.tischwinkel = angle; };
    t.submitDecision = [](int kind, int value, int code) {
        cg.SubmitDecision(static_cast<std::uint8_t>(kind), value, code, 0);
    };
    t.chipScale = [] { return envparam.tableScale; };
}
