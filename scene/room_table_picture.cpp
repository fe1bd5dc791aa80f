#include "scene/room_table_picture.h"

#include "engine/services/env_param.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"
#include "talmu/texture.h"

#include <GL/gl.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// Everything the layers' pixels follow from: the GL state they are drawn in and the settings
// they read.
class TInputs {
public:
    std::vector<double> values;

    void add(double v) { values.push_back(v); }
    void addInts(GLenum what, int n) {
        std::array<GLint, 16> v{};
        glGetIntegerv(what, v.data());
        values.insert(values.end(), v.begin(), v.begin() + n);
    }
    void addFloats(GLenum what, int n) {
        std::array<GLfloat, 16> v{};
        glGetFloatv(what, v.data());
        values.insert(values.end(), v.begin(), v.begin() + n);
    }
    void addSwitches(std::initializer_list<GLenum> caps) {
        for (GLenum cap : caps) add(glIsEnabled(cap));
    }
    void addLight(GLenum light) {
        add(glIsEnabled(light));
        for (const auto& [what, n] : {std::pair{GL_POSITION, 4},
                                      {GL_AMBIENT, 4},
                                      {GL_DIFFUSE, 4},
                                      {GL_SPECULAR, 4},
                                      {GL_SPOT_DIRECTION, 3},
                                      {GL_SPOT_EXPONENT, 1},
                                      {GL_SPOT_CUTOFF, 1},
                                      {GL_CONSTANT_ATTENUATION, 1},
                                      {GL_LINEAR_ATTENUATION, 1},
                                      {GL_QUADRATIC_ATTENUATION, 1}}) {
            std::array<GLfloat, 4> v{};
            glGetLightfv(light, static_cast<GLenum>(what), v.data());
            values.insert(values.end(), v.begin(), v.begin() + n);
        }
    }
    void addMaterial(GLenum face) {
        for (const auto& [what, n] :
             {std::pair{GL_AMBIENT, 4}, {GL_DIFFUSE, 4}, {GL_SPECULAR, 4}, {GL_EMISSION, 4}, {GL_SHININESS, 1}}) {
            std::array<GLfloat, 4> v{};
            glGetMaterialfv(face, static_cast<GLenum>(what), v.data());
            values.insert(values.end(), v.begin(), v.begin() + n);
        }
    }
};

TInputs currentInputs() {
    TInputs in;
    in.addInts(GL_VIEWPORT, 4);
    in.addFloats(GL_PROJECTION_MATRIX, 16);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tableBaseTransform();
    in.addFloats(GL_MODELVIEW_MATRIX, 16);
    glPopMatrix();
    for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) in.addLight(light);
    in.addFloats(GL_LIGHT_MODEL_AMBIENT, 4);
    in.addInts(GL_LIGHT_MODEL_TWO_SIDE, 1);
    in.addInts(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    in.addMaterial(GL_FRONT);
    in.addMaterial(GL_BACK);
    in.addInts(GL_COLOR_MATERIAL_FACE, 1);
    in.addInts(GL_COLOR_MATERIAL_PARAMETER, 1);
    in.addInts(GL_SHADE_MODEL, 1);
    in.addInts(GL_FRONT_FACE, 1);
    in.addInts(GL_POLYGON_MODE, 2);
    in.addFloats(GL_TEXTURE_MATRIX, 16);
    in.addFloats(GL_COLOR_CLEAR_VALUE, 4);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    in.add(envMode);
    in.addSwitches({GL_LIGHTING, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_FOG, GL_NORMALIZE, GL_DITHER, GL_ALPHA_TEST});
    in.add(static_cast<double>(textureUploads()));
    for (int id : {envtex.out, envtex.tisch, envtex.tisch2, envtex.tisch3, envtex.tischk, envtex.tischlm}) in.add(id);
    for (int v : {envparam.tableModel, envparam.transparenz, envparam.wlight, envparam.kbreite, envparam.tbreite,
                  envparam.thoehe})
        in.add(v);
    const TTLMOptions& o = sceneapp->appoptions;
    for (int v :
         {o.detail3d, o.xoffsets[1], o.xoffsets[2], o.xoffsets[3], o.debugCounter(),
          static_cast<int>(o.debug(dsNoLighting)), static_cast<int>(o.debug(dsWireframe)), static_cast<int>(o.is169),
          static_cast<int>(o.is1610), static_cast<int>(noblend), static_cast<int>(sceneapp->turnflag)})
        in.add(v);
    in.add(sceneapp->turnangle);
    in.add(viewaspect);
    return in;
}

// The state the layers leave that later passes may read.
struct TLeftState {
    std::array<GLboolean, 7> switches{};
    GLint blendSrc = 0, blendDst = 0, texture = 0, depthFunc = 0, depthMask = 0, matrixMode = 0;
    GLint stencilFunc = 0, stencilRef = 0, stencilMask = 0, stencilFail = 0, stencilDepthFail = 0, stencilPass = 0;
    GLint envMode = 0;
    std::array<GLfloat, 4> colour{};
    std::array<GLdouble, 16> modelview{}, projection{};
};
constexpr std::array<GLenum, 7> kLeftSwitches = {GL_BLEND,        GL_TEXTURE_2D, GL_LIGHTING,  GL_DEPTH_TEST,
                                                 GL_STENCIL_TEST, GL_CULL_FACE,  GL_ALPHA_TEST};

// Where each integer of the left state is read from.
constexpr std::pair<GLenum, GLint TLeftState::*> kLeftIntegers[] = {
    {GL_BLEND_SRC, &TLeftState::blendSrc},
    {GL_BLEND_DST, &TLeftState::blendDst},
    {GL_TEXTURE_BINDING_2D, &TLeftState::texture},
    {GL_DEPTH_FUNC, &TLeftState::depthFunc},
    {GL_DEPTH_WRITEMASK, &TLeftState::depthMask},
    {GL_MATRIX_MODE, &TLeftState::matrixMode},
    {GL_STENCIL_FUNC, &TLeftState::stencilFunc},
    {GL_STENCIL_REF, &TLeftState::stencilRef},
    {GL_STENCIL_VALUE_MASK, &TLeftState::stencilMask},
    {GL_STENCIL_FAIL, &TLeftState::stencilFail},
    {GL_STENCIL_PASS_DEPTH_FAIL, &TLeftState::stencilDepthFail},
    {GL_STENCIL_PASS_DEPTH_PASS, &TLeftState::stencilPass},
};

TLeftState readLeftState() {
    TLeftState s;
    for (std::size_t i = 0; i < kLeftSwitches.size(); ++i) s.switches[i] = glIsEnabled(kLeftSwitches[i]);
    for (const auto& [what, field] : kLeftIntegers) glGetIntegerv(what, &(s.*field));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.envMode);
    glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
    return s;
}

void applyLeftState(const TLeftState& s) {
    for (std::size_t i = 0; i < kLeftSwitches.size(); ++i)
        s.switches[i] ? glEnable(kLeftSwitches[i]) : glDisable(kLeftSwitches[i]);
    glBlendFunc(static_cast<GLenum>(s.blendSrc), static_cast<GLenum>(s.blendDst));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
    glDepthFunc(static_cast<GLenum>(s.depthFunc));
    glDepthMask(static_cast<GLboolean>(s.depthMask));
    glStencilFunc(static_cast<GLenum>(s.stencilFunc), s.stencilRef, static_cast<GLuint>(s.stencilMask));
    glStencilOp(static_cast<GLenum>(s.stencilFail), static_cast<GLenum>(s.stencilDepthFail),
                static_cast<GLenum>(s.stencilPass));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.envMode);
    glColor4fv(s.colour.data());
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(s.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(s.modelview.data());
    glMatrixMode(static_cast<GLenum>(s.matrixMode));
}

// The framework names its textures from a counter of its own, so the kept picture takes a name
// far above any it will reach.
constexpr GLuint kKeptTexture = 0x7fff0000;

struct TKept {
    bool valid = false;
    std::vector<double> inputs;
    TLeftState left;
    std::vector<double> lastDrawn; // the inputs of the last frame that drew the layers
};
TKept kept;

// Copies the viewport's pixels into the kept texture, its storage made for the viewport's size.
void keep(const std::array<GLint, 4>& viewport) {
    GLint bound = 0, drawBuffer = 0, readBuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glBindTexture(GL_TEXTURE_2D, kKeptTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport[2], viewport[3], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// The kept pixels into the viewport, texel for pixel.
void putBack() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum cap : {GL_LIGHTING, GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_FOG,
                       GL_SCISSOR_TEST, GL_DITHER})
        glDisable(cap);
    glColorMask(1, 1, 1, 1);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, kKeptTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        glTexCoord2i(x, y);
        glVertex2i(x, y);
    }
    glEnd();
    glPopAttrib();
}

} // namespace

void drawRoomAndTableKept(const std::function<void()>& draw) {
    TInputs now = currentInputs();
    if (kept.valid && now.values == kept.inputs && glIsTexture(kKeptTexture)) {
        putBack();
        applyLeftState(kept.left);
        return;
    }
    draw();
    // The layers' display lists are made in the first frame that draws them, and drawn from
    // a list they can differ from it in a pixel: the pixels are kept from the second.
    if (now.values != kept.lastDrawn) {
        kept.lastDrawn = std::move(now.values);
        kept.valid = false;
        return;
    }
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    kept.left = readLeftState();
    keep(viewport);
    kept.inputs = std::move(now.values);
    kept.valid = true;
}

void forgetRoomAndTable() {
    kept.valid = false;
    kept.lastDrawn.clear();
}
