// The standings "Spielstand": the ranking of the seats and the dialog's geometry.
#pragma once

// Seat a ranks before seat b: seated seats by their chips, then seats out by their place.
bool comparePlayersForRanking(int a, int b);
// The geometry of the standings dialog by the screen's aspect and the number of seats.
void layoutTournamentResultDialog();
// The standings list scrolled to its last lines.
void scrollStandingsToEnd();
// Hides the speech bubbles of all seats but the acting one and refreshes the tournament captions.
void hideOtherBubbles();
