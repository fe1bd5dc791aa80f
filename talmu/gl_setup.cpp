// The OpenGL context's default state, lights, viewport and projection.
#include "talmu/application.h"

#include "platform/display.h"
#include "platform/rounding.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

// Works in a fixed order: depth check, window and context, default GL state, the settings dialog's
// overrides, then fog and projection. The size comes from Width() and Height(), not from the
// parameters. Both early returns set glfailed and leave the GL state untouched.
void TTLMApplication::SetupGL(int width, int height) {
    (void)width;
    (void)height;
    // Read before depthx can change the desktop, so the original depth is kept.
    olddepth = plat::desktopBitsPerPixel();
    if (olddepth < 9) {
        glfailed = 1;
        depthchanged = 0;
        // A second parameter starting with 'X' suppresses the depth change. Otherwise 16 bits is
        // tried before 32, and only at the current screen size if the mode list has it.
        if (paramChar(2) != 'X') {
            plat::Point screen = plat::screenSize();
            if (fullscr->IndexOf(screen.x, screen.y, 16) != 0)
                depthchanged = depthx(16);
            else if (fullscr->IndexOf(screen.x, screen.y, 32) != 0)
                depthchanged = depthx(32);
        }
        return;
    }
    if (!plat::openWindow(title, Width(), Height()) || !plat::createGLContext()) {
        glfailed = 1;
        return;
    }

    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHT0);
    // The modelview matrix is still the new context's identity here. GL transforms light positions
    // by the matrix current at the call, so running this after gluLookAt would place the lights
    // differently.
    Gamelight();
    // Lets a fragment of equal depth pass, so GUI quads drawn later at the same depth cover the
    // earlier ones.
    glDepthFunc(GL_LEQUAL);
    // Pixel rows are read without padding. With GL's default of 4, a three-byte image 5 pixels
    // wide would be read as 16 bytes a row instead of 15.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    if (!appoptions.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);

    // The settings dialog's seven OpenGL switches: the chosen line of each list, 1-based.
    TTLMOptions& o = appoptions;
    auto line = [&](int e) { return static_cast<std::int32_t>(ElementRecord(o.di_tlmopt, e).TopIndex); };
    o.glcullface = line(o.i_o_glcullface);
    o.gldepthtest = line(o.i_o_gldepthtest);
    o.glcolmaterial = line(o.i_o_glcolmaterial);
    o.glblend = line(o.i_o_glblend);
    o.glmaterial = line(o.i_o_glmaterial);
    o.stenciltest = line(o.i_o_stenciltest);
    o.bit16test = line(o.i_o_bit16test);

    auto enableIf = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    // From here the dialog's lines override the defaults set above; a line other than 1, including
    // 0, switches the feature off.
    enableIf(GL_CULL_FACE, appoptions.glcullface == 1);
    enableIf(GL_DEPTH_TEST, appoptions.gldepthtest == 1);
    static const GLenum colourModes[] = {GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT_AND_DIFFUSE};
    if (appoptions.glcolmaterial == 1) {
        glDisable(GL_COLOR_MATERIAL);
    } else {
        int mode = appoptions.glcolmaterial >= 2 && appoptions.glcolmaterial <= 6 ? appoptions.glcolmaterial : 4;
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, colourModes[mode - 2]);
    }
    noblend = appoptions.glblend == 1 ? 0 : 1;
    // The developer's material list: lines 2..8 set increasing shininess.
    if (appoptions.glmaterial >= 2 && appoptions.glmaterial <= 8)
        glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, (appoptions.glmaterial - 2) * 128 / 6);

    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // Fog starts at depth 12 and is complete at 40, so a point at 26 is half fogged. GUI quads at
    // depth 1.5 stay clear of it.
    glFogf(GL_FOG_START, 12.0f);
    glFogf(GL_FOG_END, 40.0f);

    ResizeViewport(Width(), Height());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
}

void TTLMApplication::Gamelight() {
    const GLfloat position[] = {0.6f, 3.2f, 15.0f, 1.0f};
    const GLfloat diffuse0[] = {0.85f, 0.85f, 0.85f, 0.85f};
    const GLfloat ambient0[] = {0.35f, 0.35f, 0.35f, 0.35f};
    const GLfloat spot0[] = {0, -0.15f, -1.0f, 0};
    const GLfloat none[] = {0, 0, 0, 0};
    const GLfloat ambient1[] = {0.2f, 0.2f, 0.2f, 0.2f};
    const GLfloat spot1[] = {0, 0.15f, 0.3f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, diffuse0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spot0);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 10);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT1, GL_SPECULAR, none);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, spot1);
}

// Derives the width from the height unless the window is maximized: 600 gives 800 at 4:3 and 1067
// at 16:9. The size fields are updated even without a GL context; just the GL calls are skipped
// then.
void TTLMApplication::ResizeViewport(int width, int height) {
    plat::Point screen = plat::screenSize();
    if (height > screen.y) height = screen.y;
    double aspect = appoptions.is169 ? 16.0 / 9.0 : appoptions.is1610 ? 1.6 : 4.0 / 3.0;
    if (aspect != viewaspect) {
        // Stored before the relayout, so RelayoutDialogs runs with the new aspect in place.
        viewaspect = aspect;
        RelayoutDialogs();
    }
    if (!maximized) width = plat::roundHalfEven(height * viewaspect);
    fheight = height;
    fwidth = width;
    isWindow = !fullscr->switched();
    // A 5:4 screen narrows the viewport but not fwidth: with the 4:3 aspect, height 1024 gives
    // fwidth 1365 and a viewport of 1280, so the picture is squeezed sideways.
    int viewportWidth = appoptions.is54 ? plat::roundHalfEven(height * 5.0 / 4.0) : width;
    if (!plat::glContextReady()) return;
    glViewport(0, 0, viewportWidth, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The vertical angle is three quarters of viewangle, so 60 gives 45 degrees. The near plane at
    // 1.0 must stay in front of the GUI's depth of 1.5.
    gluPerspective(viewangle / 4.0 * 3.0, viewaspect, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
}

void TTLMApplication::showglinfo() {
    struct Query {
        const char* name;
        GLenum what;
    } queries[] = {{"GL_DEPTH_BITS=", GL_DEPTH_BITS},    {"GL_STENCIL_BITS=", GL_STENCIL_BITS},
                   {"GL_ALPHA_BITS=", GL_ALPHA_BITS},    {"GL_RED_BITS=", GL_RED_BITS},
                   {"GL_GREEN_BITS=", GL_GREEN_BITS},    {"GL_BLUE_BITS=", GL_BLUE_BITS},
                   {"GL_STENCIL_FAIL=", GL_STENCIL_FAIL}};
    std::string text;
    for (const auto& q : queries) {
        // Starting at 0 gives a defined number to print when there is no context.
        GLint n = 0;
        if (plat::glContextReady()) glGetIntegerv(q.what, &n);
        text += std::string(q.name) + std::to_string(n) + ", ";
    }
    ShowInfoBox(text, "OpenGL Information");
}
