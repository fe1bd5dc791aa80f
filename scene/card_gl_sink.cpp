/*
 * Passes mesh vertices straight to OpenGL; glVertex3f comes last because it takes the current
 * colour and texture coordinate.
 */
#include "scene/card_gl_sink.h"

#include <GL/gl.h>

void TCardGLSink::begin(unsigned primitive) { glBegin(primitive); }

void TCardGLSink::vertex(const TMeshVertex& v, TSilhouetteList) {
    glColor4f(v.r, v.g, v.b, v.a);
    glTexCoord2f(v.u, v.v);
    glVertex3f(v.x, v.y, v.z);
}

void TCardGLSink::end() { glEnd(); }
