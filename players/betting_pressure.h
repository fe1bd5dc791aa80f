// The measures of a betting situation shared by the situation measurement and the rule-based
// decision: the betting pressure on a seat and the chance mixed by it.
#pragma once

// 100 minus the pressure of raises by others, the pot, the amount owed, its share of the
// seat's chips and how early the seat acts (position 0..100 round the table).
int bettingPressure(int seat, int toCall, double position);

// Little pressure: the chance against all seated players; much: against those in the hand.
double pressureMix(double c1, double c2, int pressure);

// Percent chances after a level's noise.
struct TChancePercents {
    double c1; // against the players in the hand
    double c2; // against the seated players
};

// Max(0, Min(100, Round(x))).
int clampPercent(double x);

// The noise of the normal and beginner levels: normal adds one draw of normalSpan shifted by
// normalShift; a beginner draws beginnerSpan shifted by beginnerShift with probability 0.6, then
// leans up below lowBelow and down above highAbove.
struct TLevelNoise {
    int normalSpan, normalShift;
    int beginnerSpan, beginnerShift;
    double lowBelow;
    int lowAdd;
    double highAbove;
    int highSub;
};
void addLevelNoise(TChancePercents& c, int level, const TLevelNoise& noise);
