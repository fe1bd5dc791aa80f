// Where the labels of a place stand on the table: beside its chips, clear of the stacks that grew
// into a second or third column, a little deeper in network games where the plates carry more.
#include "scene/chip_drawing.h"

#include "engine/cards/piles.h"
#include "engine/rules/seat_rules.h"
#include "scene/frame_passes.h"
#include "scene/seat_labels.h"

#include <GL/gl.h>

namespace {

constexpr float kLayoutUnit = 502;

bool inPlay(int place) { return place >= 1 && place <= seatCount; }

// The anchor's frame from the offsets (a, b, c in hundredths) and the place's position.
void anchorFrame(float a, float b, float c, const tChipPose& p) {
    setTableCamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-0.1f, -0.7f, 0.02f);
    glTranslatef(a / 100 - 3.72f + 0.05f, -b / 100 + 1.65f, -9 - c / 100);
    glTranslatef(1.68f, -2.1f, 0);
    glTranslatef(p.x / kLayoutUnit, p.y / kLayoutUnit, p.z / kLayoutUnit);
}

tChipPose shiftedPose(int place, tChipPose p) {
    p.x -= 90, p.y -= 175;
    if (inPlay(place)) {
        p.x -= 60, p.y -= 10;
        if (place == 1 && chipPlaces[1].stacks[2].count > 66) p.x += 55; // a second column of 10s
    }
    return p;
}

bool ownOrCentre(int place) { return place == 1 || place == kChipPlaceBank || place == kChipPlacePot; }

} // namespace

void readModelviewMatrix(double m[16]) {
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
}

void placeTransform(int place, bool raised) {
    tChipPose p = shiftedPose(place, chipPlaces[place].pose);
    float b = -150, c = -642;
    if (ownOrCentre(place)) {
        c -= 2;
    } else if (pk_isNetworkGame()) {
        c -= 8;
        if (seatLabelMode == 3 && seatCount == 8 && place == 4) c -= 3, b -= 12;
        if (seatLabelMode == 3 && seatCount == 8 && place == 5) c -= 4;
    } else {
        c -= 4;
    }
    if (place == seatCount - 1 || place == seatCount) {
        const int column = stackColumn(place, 4, -1);
        if (place == seatCount && column >= 2)
            b += 30;
        else if (column >= 1)
            b += 8;
    }
    if (raised) p.z += 100;
    anchorFrame(205, b, c, p);
    if (place >= 2 && place <= seatCount && p.x < 400)
        glTranslatef((400 - p.x) * 0.05f / 497, (p.x - 400) * 0.1f / 497, 0);
    glRotatef(-45, 0, 0, 1);
}

void placeMarkerTransform(int place, bool raised) {
    tChipPose p = chipPlaces[place].pose;
    p.z += 40 + 15 * static_cast<float>(seatCount - place);
    p.x = (p.x + 40) * 1.14f;
    p = shiftedPose(place, p);
    float c = -642;
    const int markers = chipPlaces[place].stacks[kChipTypeMarker].count;
    if (ownOrCentre(place))
        c -= 2;
    else if (markers > 1)
        c -= 2.0f * markers;
    if (raised) p.z += 100;
    anchorFrame(205, -150, c, p);
    if (place >= 2 && place <= seatCount && p.x < 400)
        glTranslatef((400 - p.x) * 0.05f / 497, (p.x - 400) * 0.1f / 497, 0);
}
