// Every global of the scene, defined here once; each header that declares one says what it
// holds. Beside each group: when it is cleared.
#include "scene/card_shadow_volume.h"
#include "scene/card_silhouette.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_passes.h"
#include "scene/picking.h"
#include "scene/pile_drawing.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"
#include "scene/seat_labels.h"

// [SECTION] The main form: set once at start-up (setSceneForm); never cleared.
TTLMApplication* sceneapp = nullptr;

// [SECTION] The chip world and its animator: live for the whole run; set up again by every new
// game, the tutorial and a loaded game (the animator's Reset, clearChipsAndHands).
plat::CArray<tChipPlace, 1, kChipPlaceCount> chipPlaces;
tAnimationHandler animhandler;

// [SECTION] The frame's passes: set by each pass and each card before it draws; no value is
// read in a later frame.
std::uint8_t reducedCardMesh = 0;
std::uint8_t shadowSide = 0;
std::uint8_t pickingActive = 0;
std::int32_t currentPickName = 0;
TPointList<kSilhouettePoints> silhouetteA;
TPointList<kSilhouettePoints> silhouetteB;
TPointList<kDeckOutlinePoints> deckOutline;
double cardModelview[16] = {};

// [SECTION] The pointer over the table: set by every pick and hit test; the picked cards are
// cleared as cards start moving and land (clearPickedCards), the hovered seat stays until the
// next hit.
std::int32_t pickedCard = 0, pickedCardLast = 0;
std::int32_t pickedTablePile = 0, pickedTableSlot = 0, pickedTablePilePrev = 0, pickedTableSlotPrev = 0;
std::int32_t hoveredSeat = 0;

// [SECTION] The seat labels' network mode: cycled by the first panel's mode button; 0 again
// when the main form is created.
std::int32_t seatLabelMode = 0;
