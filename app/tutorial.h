// The tutorial: a scripted lesson run over the real poker game. Text steps fill the panel
// #TutorialPanel, waits let the hand run to a phase, scripted decisions act for every seat,
// and other steps lay out cards, seats and chips. Before each step it moves on from, the whole
// game is saved as the snapshot data\help\tut<step>, which "Zurück" restores.
#pragma once

#include "app/tutorial_script.h"

#include <string>
#include <vector>

class Tglapp;

// The steps loaded (at most kTutMaxSteps), the current one, and the number of coming text
// boxes filled without being shown.
extern std::vector<tTutAbschnitt> tutsteps;
extern int tutCurrent;
extern int tutSkip;
inline int tutCount() { return static_cast<int>(tutsteps.size()); }

// data\help\tutorial_<language>.txt, and the snapshot of a step, below the working folder.
std::string tutScriptPath(const Tglapp& form);
std::string tutSnapshotPath(const Tglapp& form, int step);

// Reads the script; a missing or damaged script is logged, the steps before the damage kept.
void tutLoad(Tglapp& form, const std::string& path);
// The lesson menu's start: the script, then the tutorial's own single game at step 0. False,
// with nothing started, when the script holds no step.
bool tutStart(Tglapp& form);
// A click on the tutorial panel: "Weiter" moves on, "Zurück" goes back to the text before.
void tutButtonClick(Tglapp& form, int e);
// Back to the last text or message step before the current one (never before step 0), with
// the table its snapshot holds; a snapshot that cannot be loaded leaves the step, logged.
// False when it stayed.
bool tutStepBack(Tglapp& form);
// The next step, after saving the current one's snapshot when asked; text, message, action,
// card and marker steps run at once. Past the last step the tutorial ends.
void tutAdvance(Tglapp& form, bool snapshot);
void tutExecStep(Tglapp& form);
// Asked by the game tick every frame of the tutorial: true while the hand may go on.
bool tutPollStep(Tglapp& form);
// The tutorial's table rules, applied after the rules dialog was read.
void tutPresetGame();
// The game's phase as the wait steps name it: a part by TCG.phase plus TCG.schritt.
int tutPhaseCode();
// Placeholders "%1".."%9" (seat names), "%a" (the name of seat `seat`), "%b".."%d" (pronouns
// by that seat's sex) filled; one whose replacement is empty stays.
std::string tutFillText(Tglapp& form, const std::string& text, int seat);
// The cards of the text into slots 1.. of the pile, which then holds just them.
void tutSetPile(Tglapp& form, int pile, const std::string& cards);
// The cards of the text onto the pile from its top slot down, the first on top; the deck is
// then put into the order its dealing takes the cards in.
void tutStackDeck(Tglapp& form, int pile, const std::string& cards);

// The engine's tutorial slots: the tick's hold, the table preset and the open table.
void installTutorialServices(Tglapp& form);
