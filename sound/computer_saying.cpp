// Whether a computer player makes the comment its situation calls for, and which one.
#include "sound/announcements.h"
#include "sound/sound_container.h"

#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "platform/random.h"
#include "talmu/options.h"

namespace {
// The chance threshold at talk level 3: the player speaks when r exceeds it.
double speakThreshold(int percentage) {
    if (percentage >= 100) return 0.2;
    if (percentage >= 95) return 0.4;
    if (percentage >= 90) return 0.6;
    if (percentage >= 80) return 0.75;
    if (percentage >= 60) return 0.85;
    return 0.92;
}
} // namespace

bool TSoundContainer::ComputerSaying(int player, int type, int code1, int code2, int percentage) {
    double r = plat::randomReal();
    bool speak = !gs.tutorial && r > speakThreshold(percentage);
    if (player == 1) speak = false; // the human
    if (!speak || uiServices.debugFlag(dsFastMode)) return speak;
    if (type == 3) {
        say("IchGewinn", player, code1, false);
    } else if (type == 0 && code1 != 0) {
        int v = code2 == 0 || code2 == code1 ? code1 : code1 + plat::random(code2 - code1 + 1);
        if (v == 0) v = code1;
        say("Emotion", player, 30 + v, false);
    }
    return speak;
}
