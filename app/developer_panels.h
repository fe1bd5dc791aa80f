// The game hook's clicks of the two developer panels shown with the developer panels' debug
// toggle: "#clusterpanel" switches the brain's learning, its mode and pruning; "#infopanel"
// offers table checks, chip set-ups for testing, the test save and the profiler.
#pragma once

#include <string>

class Tglapp;

void clusterPanelClick(Tglapp& form, int e); // clusterpaneldi
void infoPanelClick(Tglapp& form, int e);    // infopaneldi

// The card check of "Konsistenz": every card of the 52 counted in the seats' piles and the table
// piles 11, 12, 13 and 15; each card not found exactly once is named in the report.
std::string cardConsistencyReport();
