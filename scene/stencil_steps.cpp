/*
 * Sets up the stencil, depth and colour state of three effects, each a mark step followed by a
 * draw step, and darkens the shadowed pixels. The mirror and the shadow volumes save the GL
 * attributes when marking starts and pop them when drawing starts, so those calls must come in
 * pairs and in order. The marks outlive the pop, since it restores state and not buffer contents.
 */
#include "scene/stencil_steps.h"

#include "engine/services/env_param.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/gl.h>

namespace {

void pushStencilState() {
    // These groups hold the colour mask, the depth mask and function, the stencil settings and the
    // culling side changed below; shadowSide is a plain variable, so the pop does not bring it
    // back.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
}

} // namespace

void markTableStencil() {
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void beginOutsideTable() {
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void endOutsideTable() { glDisable(GL_STENCIL_TEST); }

void markMirrorStencil() {
    pushStencilState();
    glColorMask(0, 0, 0, 0);
    glDepthMask(GL_FALSE);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void beginMirrorDraw() {
    glPopAttrib();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LEQUAL);
}

void endMirror() {
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
}

void beginShadowVolumes() {
    pushStencilState();
    glDepthMask(GL_FALSE);
    glColorMask(0, 0, 0, 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glFrontFace(GL_CW);
    glEnableIfAllowed(GL_CULL_FACE);
    glEnableIfAllowed(GL_STENCIL_TEST);
    // The reference 0 writes the cleared value again: only the second pass counts.
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    shadowSide = 1;
}

void secondShadowPass() {
    glStencilFunc(GL_ALWAYS, 0, 1);
    // GL_INCR stops at the largest stencil value, so a pixel behind very many faces cannot wrap
    // round to 0 and drop out of the fill.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    shadowSide = 0;
}

void beginShadowFill() {
    glPopAttrib();
    glDepthFunc(GL_EQUAL);
    glEnableIfAllowed(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_LIGHT0);
}

void endShadowFill() {
    glEnableIfAllowed(GL_LIGHT0);
    glDisable(GL_STENCIL_TEST);
}

void drawShadowFill() {
    glLoadIdentity();
    glEnableIfAllowed(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Gray 0 gives 24 / 99, about 0.24; gray 99 gives 73.5 / 99, about 0.74.
    glColor4f(0, 0, 0, (envparam.gray / 2.0f + 24) / 99);
    glDisable(GL_TEXTURE_2D);
    const bool wide = sceneapp && (sceneapp->appoptions.is169 || sceneapp->appoptions.is1610);
    const float left = wide ? -4.09617f : -3.10158f, right = wide ? 4.19211f : 3.27402f;
    const float top = 1.97f, bottom = -3.25f, z = -4.97f;
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f((left + right) / 2, (top + bottom) / 2, z);
    glVertex3f(left, top, z);
    glVertex3f(left, bottom, z);
    glVertex3f(right, bottom, z);
    glVertex3f(right, top, z);
    glVertex3f(left, top, z);
    glEnd();
}
