#include "engine/services/null_services.h"

#include "engine/services/service_slots.h"

#include <set>
#include <type_traits>
#include <typeindex>

namespace {

// A slot's stand-in: ignores its arguments and answers 0, false or an empty value.
template <class R, class... A>
void fillWithNothing(std::function<R(A...)>& slot) {
    slot = [](A...) -> R {
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

template <class Table, class Slots>
void fillTable(Table& table, const Slots& slots) {
    forEachSlot(table, slots, [](std::string_view, auto& slot) { fillWithNothing(slot); });
}

std::set<std::type_index>& standInTypes() {
    static std::set<std::type_index> types;
    return types;
}

template <class Table, class Slots>
void noteStandIns(Table& table, const Slots& slots) {
    forEachSlot(table, slots, [](std::string_view, auto& slot) { standInTypes().insert(slot.target_type()); });
}

} // namespace

bool isNullStandIn(const std::type_info& target) { return standInTypes().count(target) != 0; }

void installNullServices() {
    fillTable(uiServices, kUiSlots);
    fillTable(appServices, kAppSlots);
    fillTable(soundServices, kSoundSlots);
    fillTable(netServices, kNetSlots);
    fillTable(playerServices, kPlayerSlots);
    fillTable(sceneServices, kSceneSlots);
    fillTable(chipServices, kChipSlots);

    // The stand-ins whose answer is not 0 or empty.
    uiServices.msgboxi = [](int, const std::string&, const std::string&, const std::string&, const std::string&) {
        return 1; // OK, and No to a question
    };
    uiServices.msgbox = [](const std::string&, const std::string&, int, const std::string&, int, bool) { return 1; };
    uiServices.readTopIndex = [](int, int) { return 1; };
    uiServices.charwidth = [](const std::string& text) { return static_cast<float>(text.size()); };
    uiServices.aspect = [] { return 4.0 / 3.0; };
    uiServices.loadDialogRecord = [](int, std::string_view) { return true; };
    netServices.isChef = [] { return true; }; // alone at the table, this machine acts for the computer seats
    netServices.localSeat = [](int seat) { return seat; };
    netServices.netSeat = [](int seat) { return seat; };
    netServices.turnTimerAnnouncement = [](bool) { return -1; };
    playerServices.buildSituation = [](int, tSituation& out) { out = {}; };
    chipServices.potPayoutPossible = [] { return true; };
    chipServices.process = [] { return true; }; // nothing flies
    // Has to follow the assignments above: noted earlier, the lambda types of isChef or localSeat
    // would be absent from the set, and fillUnlessFaked would keep them as if a test had installed
    // them.
    noteStandIns(netServices, kNetSlots);
}
