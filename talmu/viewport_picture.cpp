/*
 * Reads the viewport's pixels back from OpenGL into a packed RGB picture.
 */
#include "talmu/viewport_picture.h"

#include <GL/gl.h>

plat::Picture readViewportPicture(unsigned buffer) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    plat::Picture picture(vp[2], vp[3], 3, plat::RowOrder::BottomUp);
    // The default alignment of 4 would pad a 5-pixel row from 15 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(buffer);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, picture.bytes.data());
    return picture;
}
