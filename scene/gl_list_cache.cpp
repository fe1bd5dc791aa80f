/*
 * Wraps the OpenGL list calls, so the cache template's header needs no GL include.
 */
#include "scene/gl_list_cache.h"

#include "platform/window.h"

#include <GL/gl.h>

void deleteGlLists(unsigned first, std::size_t count) { glDeleteLists(first, static_cast<GLsizei>(count)); }

unsigned newGlList() { return glGenLists(1); }

unsigned currentGlContext() { return plat::glContextGeneration(); }

void compileGlList(unsigned name, const std::function<void()>& draw) {
    // Lists cannot nest: draw must not start another before glEndList.
    glNewList(name, GL_COMPILE_AND_EXECUTE);
    draw();
    glEndList();
}

void callGlList(unsigned name) { glCallList(name); }
