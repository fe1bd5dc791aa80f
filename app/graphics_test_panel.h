// The game's part of the framework's first-start graphics test: the default player name read
// as the test begins (-17), the "Grafik einstellen.." panel over the test frames, the test
// frames themselves (-15) and the panel hidden at the end (-18).
#pragma once

#include <string>
#include <vector>

class Tglapp;

// The panel `panini`: screen pixels of the form.
struct TGraphicsTestPanel {
    std::string caption = "Grafik einstellen";
    bool visible = false;
    int left = 0, top = 0, width = 120, height = 20;
};
extern TGraphicsTestPanel panini;

// The render modes of the test frames of kind n (1 plain, 2 with effects, 3 five pairs of
// both); none for any other n.
std::vector<int> benchFrameModes(int n);

// Hook codes -17, -18 and -15 (y its argument).
void graphicsTestStep(Tglapp& form, int code, int y);
