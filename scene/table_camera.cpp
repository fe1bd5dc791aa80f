// The fixed table camera, the switch-aware glEnable, the clear colour and the 3x3 matrix helpers
// of the shadow code.
#include "scene/frame_passes.h"

#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/gl.h>

namespace {

// Steps 5 to 7 of the camera: up to the table frame, the turn of the table world, and back.
void turnTableWorld(float angle) {
    // The moves before the turn add up to (0.06, 3.45, -2.37) and those after it to the exact
    // opposite, so the turn is about that point in the tilted frame. At angle 0 everything cancels
    // except the last move by -0.12 in y. Change a move here together with its partner below.
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-1.62f, 3.15f, -2.57f);
    glTranslatef(1.68f, -2.1f, 0);
    glRotatef(angle, 0, 0, 1);
    glTranslatef(-1.68f, 2.1f, 0);
    glTranslatef(1.62f, -3.15f, 2.57f);
    glTranslatef(0, -2.4f, -0.2f);
    glRotatef(55, 1, 0, 0);
    glTranslatef(0, -0.12f, 0);
}

} // namespace

void setTableCamera() {
    glLoadIdentity();
    glTranslatef(0, -0.09f, -0.28f);
    glTranslatef(0.6f, 0.3f, -0.6f);
    glTranslatef(0, 1, 0);
    glTranslatef(0, 0.08f, 0);
    glRotatef(-17, 1, 0, 0);
    glTranslatef(0, 0.12f, -0.3f);
    // Makes up for the -0.12 at the end of turnTableWorld.
    glTranslatef(0, 0.12f, 0);
    turnTableWorld(60);
    if (!sceneapp) return;
    // The developer's views: the table turning by animation angle 3.
    const int view = sceneapp->appoptions.debugCounter();
    const float spin = sceneapp->getglobalmove(3);
    if (view == 1 || view == 2) {
        // The same 0.12 again: with spin 0, view 1 equals the normal camera and view 2 differs by
        // its own shift alone.
        glTranslatef(0, 0.12f, 0);
        if (view == 2) glTranslatef(4, -0.5f, -3);
        turnTableWorld(spin);
    } else if (view == 3) {
        glRotatef(spin, 0, 0, 1);
    }
}

// A forbidden capability is switched off, not left as it was. Without a scene application nothing
// is forbidden.
void glEnableIfAllowed(unsigned cap) {
    bool forbidden = false;
    if (sceneapp) {
        const TTLMOptions& o = sceneapp->appoptions;
        forbidden = (cap == GL_LIGHTING && o.debug(dsNoLighting)) || (cap == GL_BLEND && noblend) ||
                    (cap == GL_TEXTURE_2D && o.debug(dsWireframe));
    }
    if (forbidden)
        glDisable(cap);
    else
        glEnable(cap);
}

void setClearGrey(int level) {
    // Levels run from 0 (black) to 99 (white).
    const float g = static_cast<float>(level) / 99;
    glClearColor(g, g, g, 0);
}

void transformVec3(const double m[16], double out[3], float x, float y, float z) {
    // Only the 3x3 part of the column-major matrix is used; the translation in m[12] to m[14] is
    // left out, as suits directions.
    out[0] = m[0] * x + m[4] * y + m[8] * z;
    out[1] = m[1] * x + m[5] * y + m[9] * z;
    out[2] = m[2] * x + m[6] * y + m[10] * z;
}

void invertMatrix3(const double m[16], double r[16]) {
    // a(row, column) of the column-major 3x3.
    auto a = [m](int row, int col) { return static_cast<float>(m[col * 4 + row]); };
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // The transposed cofactors, divided by the determinant below, which must not be 0. For the
    // diagonal 2, 4, 5 the determinant is 40 and c00 is 20, giving 0.5. All nine are ready before
    // r is written, so r may be m; the other elements of r stay untouched.
    const float inv[3][3] = {
        {c00, a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)},
        {c01, a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)},
        {c02, a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1), a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)},
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[col * 4 + row] = inv[row][col] / det;
}
