// The slot lists of the service tables: installNullServices() fills every slot through them, and
// the application's slot test finds the slots that nobody filled. A list names every slot of its
// table; the size check below it fails when a slot is added to the table without its line here.
#pragma once

#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/scene_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"

#include <functional>
#include <string_view>
#include <tuple>

// One list entry, tied to a table type but not to a table object: the slot is reached only when
// forEachSlot applies the member pointer to a given table. Slot is the full std::function type, so
// entries of different signatures are different types, which is why the lists are tuples and not
// arrays.
template <class Table, class Slot>
struct TSlotRef {
    // Views the string literal made by KESTROVA_SLOT, which lives as long as the program, so a
    // visitor may keep the view.
    std::string_view name;
    Slot Table::*member;
};

// Builds the text and the member pointer from the same token, so the reported name cannot drift
// from the slot it stands for, and renaming a member without its entry stops the build. decltype
// picks up the signature, so changing a slot's signature needs no edit in the list.
#define KESTROVA_SLOT(Table, name)                                                                                     \
    TSlotRef<Table, decltype(Table::name)> { #name, &Table::name }

// Every slot is one std::function, and all of them have the same size.
template <class Table, class... Refs>
constexpr bool namesEverySlot(const std::tuple<Refs...>&) {
    // Only the tuple's type matters, hence the unnamed parameter. The test compares sizes, not
    // names: three entries match a table of three std::function members, and a fourth member makes
    // the table larger than the product. Each slot therefore has to be listed exactly once, since
    // a repeated entry counts like a new one. A table must also hold nothing but std::function
    // members, because a flag or counter would change its size too.
    return sizeof(Table) == sizeof...(Refs) * sizeof(std::function<void()>);
}

// f(name, slot) for every slot of `table`.
template <class Table, class... Refs, class F>
void forEachSlot(Table& table, const std::tuple<Refs...>& slots, F&& f) {
    // The comma fold calls f once per entry, in list order from left to right. `table.*ref.member`
    // is an lvalue, so f receives the real slot and can assign to it, as fillTable does. The slots
    // differ in type, so f needs a generic parameter such as `auto& slot`. f is called repeatedly
    // and is therefore not forwarded, which could move its state away on the first call.
    std::apply([&](const auto&... ref) { (f(ref.name, table.*ref.member), ...); }, slots);
}

// Being inline constexpr, the list is one shared object for all files that include this header and
// can be used in the static_assert below. A slot left out here would stay empty after
// installNullServices, and calling an empty std::function throws std::bad_function_call.
inline constexpr auto kUiSlots = std::make_tuple(
    KESTROVA_SLOT(TUiServices, msgboxi), KESTROVA_SLOT(TUiServices, frag), KESTROVA_SLOT(TUiServices, exceptme),
    KESTROVA_SLOT(TUiServices, showMessage), KESTROVA_SLOT(TUiServices, beta), KESTROVA_SLOT(TUiServices, debugFlag),
    KESTROVA_SLOT(TUiServices, lowestEffects), KESTROVA_SLOT(TUiServices, frozen), KESTROVA_SLOT(TUiServices, fps),
    KESTROVA_SLOT(TUiServices, is169), KESTROVA_SLOT(TUiServices, is1610), KESTROVA_SLOT(TUiServices, setCaption),
    KESTROVA_SLOT(TUiServices, setVisible), KESTROVA_SLOT(TUiServices, setDialogVisible),
    KESTROVA_SLOT(TUiServices, isDialogVisible), KESTROVA_SLOT(TUiServices, messageBoxVisible),
    KESTROVA_SLOT(TUiServices, setEnabled), KESTROVA_SLOT(TUiServices, setTexture), KESTROVA_SLOT(TUiServices, endWait),
    KESTROVA_SLOT(TUiServices, readTopIndex), KESTROVA_SLOT(TUiServices, setTopIndex),
    KESTROVA_SLOT(TUiServices, isChecked), KESTROVA_SLOT(TUiServices, setBoolean),
    KESTROVA_SLOT(TUiServices, delStrings), KESTROVA_SLOT(TUiServices, addString),
    KESTROVA_SLOT(TUiServices, placeElement), KESTROVA_SLOT(TUiServices, placeDialog),
    KESTROVA_SLOT(TUiServices, placeBox), KESTROVA_SLOT(TUiServices, lowerUnplacedElements),
    KESTROVA_SLOT(TUiServices, isVisible), KESTROVA_SLOT(TUiServices, setSpecial), KESTROVA_SLOT(TUiServices, setHint),
    KESTROVA_SLOT(TUiServices, setScale), KESTROVA_SLOT(TUiServices, setKeyElement),
    KESTROVA_SLOT(TUiServices, setHighlight), KESTROVA_SLOT(TUiServices, callDialog),
    KESTROVA_SLOT(TUiServices, showDialog), KESTROVA_SLOT(TUiServices, customMsgbox),
    KESTROVA_SLOT(TUiServices, dialogCaller), KESTROVA_SLOT(TUiServices, setDialogCaller),
    KESTROVA_SLOT(TUiServices, setKeyDialog), KESTROVA_SLOT(TUiServices, callHook),
    KESTROVA_SLOT(TUiServices, listLines), KESTROVA_SLOT(TUiServices, listVisibleLines),
    KESTROVA_SLOT(TUiServices, setListShape), KESTROVA_SLOT(TUiServices, childElement),
    KESTROVA_SLOT(TUiServices, msgbox), KESTROVA_SLOT(TUiServices, skipFrame), KESTROVA_SLOT(TUiServices, charwidth),
    KESTROVA_SLOT(TUiServices, aspect), KESTROVA_SLOT(TUiServices, clickElement), KESTROVA_SLOT(TUiServices, logError),
    KESTROVA_SLOT(TUiServices, dialogRecord), KESTROVA_SLOT(TUiServices, loadDialogRecord));
static_assert(namesEverySlot<TUiServices>(kUiSlots));

// installNullServices makes no exceptions for this table, so a new slot added here answers 0,
// false or empty until the application fills it. If that answer would mislead the engine, it needs
// its own assignment there.
inline constexpr auto kAppSlots = std::make_tuple(
    KESTROVA_SLOT(TAppServices, setksize), KESTROVA_SLOT(TAppServices, qjladen), KESTROVA_SLOT(TAppServices, loadChips),
    KESTROVA_SLOT(TAppServices, loadenv), KESTROVA_SLOT(TAppServices, refreshflag),
    KESTROVA_SLOT(TAppServices, tutPollStep), KESTROVA_SLOT(TAppServices, tutPresetGame),
    KESTROVA_SLOT(TAppServices, loadHelpTopic), KESTROVA_SLOT(TAppServices, clearSlowRenderCounter),
    KESTROVA_SLOT(TAppServices, tutorialShowsAllCards), KESTROVA_SLOT(TAppServices, highscoreEntered));
static_assert(namesEverySlot<TAppServices>(kAppSlots));

inline constexpr auto kSoundSlots =
    std::make_tuple(KESTROVA_SLOT(TSoundServices, playEffect), KESTROVA_SLOT(TSoundServices, speechBusyAndDequeue),
                    KESTROVA_SLOT(TSoundServices, say), KESTROVA_SLOT(TSoundServices, queueSaying),
                    KESTROVA_SLOT(TSoundServices, computerSaying), KESTROVA_SLOT(TSoundServices, createPhraseReader),
                    KESTROVA_SLOT(TSoundServices, createSoundContainer),
                    KESTROVA_SLOT(TSoundServices, freeSoundContainer), KESTROVA_SLOT(TSoundServices, freePhraseReader),
                    KESTROVA_SLOT(TSoundServices, applyMusicOption), KESTROVA_SLOT(TSoundServices, musicEnded));
static_assert(namesEverySlot<TSoundServices>(kSoundSlots));

// This list is walked twice by installNullServices, first to fill the slots and at the end to note
// their target types for isNullStandIn. The order of entries need not follow the struct:
// nextInputSeat stands last here but follows popGameInput in TNetServices, which is harmless
// because each entry carries its own member pointer.
inline constexpr auto kNetSlots = std::make_tuple(
    KESTROVA_SLOT(TNetServices, isHost), KESTROVA_SLOT(TNetServices, isClient),
    KESTROVA_SLOT(TNetServices, lostConnection), KESTROVA_SLOT(TNetServices, isRelayMode),
    KESTROVA_SLOT(TNetServices, isChef), KESTROVA_SLOT(TNetServices, blocked),
    KESTROVA_SLOT(TNetServices, pendingWaitKind), KESTROVA_SLOT(TNetServices, isWaitPending),
    KESTROVA_SLOT(TNetServices, isDisconnectedSeat), KESTROVA_SLOT(TNetServices, isHumanSeat),
    KESTROVA_SLOT(TNetServices, isEmptySeat), KESTROVA_SLOT(TNetServices, countOccupiedSeats),
    KESTROVA_SLOT(TNetServices, localSeat), KESTROVA_SLOT(TNetServices, netSeat),
    KESTROVA_SLOT(TNetServices, fillReverseSeatOrder), KESTROVA_SLOT(TNetServices, anyLiveHumanSeat),
    KESTROVA_SLOT(TNetServices, leaverPlace), KESTROVA_SLOT(TNetServices, seatStatusMark),
    KESTROVA_SLOT(TNetServices, sendGameInput), KESTROVA_SLOT(TNetServices, hasGameInput),
    KESTROVA_SLOT(TNetServices, popGameInput), KESTROVA_SLOT(TNetServices, startTurnTimer),
    KESTROVA_SLOT(TNetServices, stopTurnTimer), KESTROVA_SLOT(TNetServices, turnTimerRunning),
    KESTROVA_SLOT(TNetServices, turnTimerAnnouncement), KESTROVA_SLOT(TNetServices, netEvent),
    KESTROVA_SLOT(TNetServices, setSyncState), KESTROVA_SLOT(TNetServices, sendSync),
    KESTROVA_SLOT(TNetServices, autoContinue), KESTROVA_SLOT(TNetServices, hasSavedListPosition),
    KESTROVA_SLOT(TNetServices, transferSync), KESTROVA_SLOT(TNetServices, buildStateDigest),
    KESTROVA_SLOT(TNetServices, compareChecksums), KESTROVA_SLOT(TNetServices, resetSyncMarks),
    KESTROVA_SLOT(TNetServices, checkNetGameEnd), KESTROVA_SLOT(TNetServices, startFlag),
    KESTROVA_SLOT(TNetServices, setHandSyncRequest), KESTROVA_SLOT(TNetServices, setDigestText),
    KESTROVA_SLOT(TNetServices, setOwnSeatDigest), KESTROVA_SLOT(TNetServices, setHandStartMark),
    KESTROVA_SLOT(TNetServices, clearSeatCounters), KESTROVA_SLOT(TNetServices, clearLostConnection),
    KESTROVA_SLOT(TNetServices, seatPlace), KESTROVA_SLOT(TNetServices, setSeatPlace),
    KESTROVA_SLOT(TNetServices, closeHost), KESTROVA_SLOT(TNetServices, closeClient), KESTROVA_SLOT(TNetServices, log),
    KESTROVA_SLOT(TNetServices, ageChatBubbles), KESTROVA_SLOT(TNetServices, chatLines),
    KESTROVA_SLOT(TNetServices, bubbleState), KESTROVA_SLOT(TNetServices, setBubbleState),
    KESTROVA_SLOT(TNetServices, openChatInput), KESTROVA_SLOT(TNetServices, nextInputSeat));
static_assert(namesEverySlot<TNetServices>(kNetSlots));

// The signatures here range from void() to bool(), int() and functions taking a tSituation, so one
// walk instantiates the visitor for each of them. buildSituation is filled generically first and
// then replaced, because its result travels through a reference and not through the return value.
inline constexpr auto kPlayerSlots = std::make_tuple(
    KESTROVA_SLOT(TPlayerServices, computerPlayerMove), KESTROVA_SLOT(TPlayerServices, buildSituation),
    KESTROVA_SLOT(TPlayerServices, addPending), KESTROVA_SLOT(TPlayerServices, clearPending),
    KESTROVA_SLOT(TPlayerServices, commitPending), KESTROVA_SLOT(TPlayerServices, pruneLoser),
    KESTROVA_SLOT(TPlayerServices, pruneOn), KESTROVA_SLOT(TPlayerServices, learningMode),
    KESTROVA_SLOT(TPlayerServices, commentAfterRound), KESTROVA_SLOT(TPlayerServices, playComment),
    KESTROVA_SLOT(TPlayerServices, murmurAfterBigBet), KESTROVA_SLOT(TPlayerServices, updateTableAggression));
static_assert(namesEverySlot<TPlayerServices>(kPlayerSlots));

inline constexpr auto kSceneSlots =
    std::make_tuple(KESTROVA_SLOT(TSceneServices, clearPickedCards), KESTROVA_SLOT(TSceneServices, updateRaiseButtons));
// With two entries the table must be exactly two std::function objects large: where one takes 32
// bytes, that is 64.
static_assert(namesEverySlot<TSceneServices>(kSceneSlots));

// The generic fill leaves process and potPayoutPossible answering false, and installNullServices
// then sets both to true. Filling through this list again afterwards would undo that, and a
// process that answers false holds up the hand.
inline constexpr auto kChipSlots =
    std::make_tuple(KESTROVA_SLOT(TChipServices, placeChipValue), KESTROVA_SLOT(TChipServices, stackCount),
                    KESTROVA_SLOT(TChipServices, cutStack), KESTROVA_SLOT(TChipServices, clearChipsAndHands),
                    KESTROVA_SLOT(TChipServices, initPlaceChips), KESTROVA_SLOT(TChipServices, addChips),
                    KESTROVA_SLOT(TChipServices, markerPlace), KESTROVA_SLOT(TChipServices, dropMarkerPlaceholders),
                    KESTROVA_SLOT(TChipServices, potPayoutPossible), KESTROVA_SLOT(TChipServices, saveChipCounts),
                    KESTROVA_SLOT(TChipServices, restoreChipCounts), KESTROVA_SLOT(TChipServices, queueTransfer),
                    KESTROVA_SLOT(TChipServices, process), KESTROVA_SLOT(TChipServices, needsExchange),
                    KESTROVA_SLOT(TChipServices, exchangeStacks), KESTROVA_SLOT(TChipServices, exchangeAtPot),
                    KESTROVA_SLOT(TChipServices, reset), KESTROVA_SLOT(TChipServices, snapshotQueue),
                    KESTROVA_SLOT(TChipServices, restoreQueue));
// The list has 19 entries for 19 slots. A twentieth slot in TChipServices without an entry makes
// the sizes differ and stops the build here, before an unfilled slot can be called in a running
// game.
static_assert(namesEverySlot<TChipServices>(kChipSlots));

#undef KESTROVA_SLOT
