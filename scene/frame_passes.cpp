// renderFrame and its passes. Every pass sets the pass globals it needs before it draws, so no
// state survives a frame but those globals.
#include "scene/frame_passes.h"

#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "scene/chip_animator.h"
#include "scene/frame_pass_entries.h"
#include "scene/gl_list_cache.h"
#include "scene/room_table_picture.h"
#include "scene/scene_form.h"
#include "scene/shadow_volume_batch.h"
#include "scene/shadow_volume_clip.h"
#include "scene/stencil_steps.h"
#include "scene/table_models.h"
#include "talmu/application.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <array>

namespace {

constexpr float kViewAngle = 35.25f; // 47 x 3 / 4 degrees

const TTLMOptions& options() { return sceneapp->appoptions; }
bool debugView2() { return options().debugCounter() == 2; }

// The GL state every frame starts from, whatever a dialog or an earlier pass left: the
// framework's set-up with culling pinned to the settings switch, counter-clockwise fronts.
void frameStartState(bool keepProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(1, 1, 1, 1);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnableIfAllowed(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glEnableIfAllowed(GL_TEXTURE_2D);
    if (options().glcullface == 1)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    if (!keepProjection) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(kViewAngle, viewaspect, 1, 50);
    }
    glMatrixMode(GL_MODELVIEW);
}

// A table layer is the same every frame for the same inputs: it is compiled once.
void drawTableLayer(const TTableModelInput& in) {
    using TKey = std::array<std::int32_t, 17>;
    static TGlListCache<TKey> layers(64);
    const TKey key = {in.model,
                      in.layer,
                      in.mirrored,
                      in.detail3d,
                      in.rx,
                      in.ry,
                      in.edgeTexture,
                      in.clothTexture,
                      in.lightMap,
                      in.insetTexture,
                      in.railTexture,
                      in.kbreite,
                      in.transparenz,
                      in.wlight,
                      options().debug(dsNoLighting),
                      noblend,
                      options().debug(dsWireframe)};
    layers.draw(key, [&in] { drawTableModel(in, glTableSink()); });
}

void drawTablePass(std::uint8_t layer, bool mirrored) {
    setTableCamera();
    const bool lightMap = layer == tlLightMap;
    if (lightMap) glDisable(GL_LIGHTING);
    if (lightMap) {
        glEnableIfAllowed(GL_TEXTURE_2D);
        glEnableIfAllowed(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR); // 2 x source x destination
        glColor4f(1, 1, 1, 1);
        glDisable(GL_DEPTH_TEST);
    } else if (layer == tlBase) {
        glEnableIfAllowed(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glDisable(GL_BLEND);
    } else {
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
    }

    TTableModelInput in;
    in.model = envparam.tableModel % 10;
    in.layer = layer;
    in.mirrored = mirrored;
    in.detail3d = options().detail3d;
    in.clothTexture = envtex.tisch;
    in.lightMap = envtex.tischlm;
    in.insetTexture = envtex.tisch2;
    in.railTexture = envtex.tisch3;
    in.kbreite = envparam.kbreite;
    in.transparenz = envparam.transparenz;
    in.wlight = envparam.wlight;
    if (lightMap) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(envtex.tischlm));
    } else {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(envtex.tisch));
        in.rx = envparam.tbreite;
        in.ry = envparam.thoehe;
        in.edgeTexture = envtex.tischk;
    }

    tableBaseTransform();
    if (!lightMap && envparam.transparenz > 0) {
        glEnableIfAllowed(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1 - static_cast<float>(envparam.transparenz) / 99);
    }
    drawTableLayer(in);
    glEnableIfAllowed(GL_LIGHTING);
    glEnableIfAllowed(GL_DEPTH_TEST);
}

void drawPilesPass(std::uint8_t layer) {
    switch (layer) {
    case kReflectionLayer:
        reducedCardMesh = options().reducedEffects() ? 1 : 0;
        renderPassKind = 3;
        break;
    case kNormalLayer:
        reducedCardMesh = 0;
        renderPassKind = 0;
        break;
    case kSelectionLayer:
        // The selection pass draws the cards as they lie; only their names matter.
        reducedCardMesh = 1;
        renderPassKind = 0;
        break;
    case 6:
        reducedCardMesh = 1;
        renderPassKind = 1;
        break;
    default:
        return;
    }
    drawPiles(0);
}

void drawChipsPass(std::uint8_t layer) {
    if (layer == kSelectionLayer) {
        renderPassKind = 0;
        drawChips(kChipPickLayer); // the stacks with their pick names
        return;
    }
    if (layer == kNormalLayer) renderPassKind = 0;
    if (layer == kReflectionLayer) renderPassKind = 3;
    if (renderPassKind == 0 || renderPassKind == 2 || renderPassKind == 3) drawChips(renderPassKind);
}

// An exchange with the bank drawn as a fade shows through the other chips.
bool bankFadeShowing() {
    return !gs.bankanimation && animhandler.flightCount > 1 && animhandler.flights[1].kind == fkFade;
}

void drawHudPass() {
    renderPassKind = 5;
    const bool fade = bankFadeShowing();
    if (fade) glDisable(GL_DEPTH_TEST);
    std::string unused;
    sceneapp->bprintit("", 0, 1, 10, 10, 0, 0, 0, 1, 0, false, "", unused);
    // The seats from the highest to seat 1, then the bank and the pot.
    for (int i = 1; i <= cg.spieleranz; ++i) drawSeatHud(cg.spieleranz + 1 - i);
    drawSeatHud(9);
    drawSeatHud(10);
    drawChatBubbles();
    if (!gs.bankanimation) glEnable(GL_DEPTH_TEST);
}

void drawPass(std::uint8_t what, std::uint8_t layer, bool mirrored, bool textOnly) {
    if (debugView2() && what != pwTable) return;
    if (textOnly) {
        setTableCamera();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        std::string unused;
        sceneapp->bprintit("1234567890", 0, 1, 10, 10, 0, 0, 0, 1, 0, false, "", unused);
        return;
    }
    switch (what) {
    case pwChips:
        drawChipsPass(layer);
        break;
    case pwHud:
        drawHudPass();
        break;
    case pwShadowFill:
        drawShadowFill();
        break;
    case pwPiles:
        drawPilesPass(layer);
        break;
    case pwShadowCasters:
        reducedCardMesh = options().reducedEffects() ? 1 : 0;
        renderPassKind = 2;
        clearVolumeBatch();
        drawPiles(0);
        drawChips(2);
        drawClippedVolumes();
        break;
    case pwTable:
        drawTablePass(layer, mirrored);
        break;
    default:
        break;
    }
}

// A picture without alpha covers what it is painted on: blending it would change no pixel.
bool opaquePicture(int id) {
    if (id <= 39) return false; // below 40 the quad paints a cell of the framework's atlas
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    GLint alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    return alphaBits == 0;
}

void drawBackground() {
    const auto& o = options().xoffsets;
    const std::uint8_t blendSwitch = noblend;
    if (opaquePicture(envtex.out)) noblend = 1;
    glDepthMask(GL_FALSE);
    sceneapp->paintquadcustom(envtex.out, -o[1], o[3], 808 + 2 * o[1], 608 + 2 * o[2], 0, 0, 0, 0, 0, 1, 1);
    noblend = blendSwitch;
}

// The room picture and the table top under everything. An opaque table top hides the picture:
// the top goes first and marks the stencil, and the picture fills only the rest of the window.
// (The graphics test's text-only passes clear the window: the picture stays first there.)
void drawRoomAndTable(bool mirror, bool textOnly) {
    const bool tableFirst = !textOnly && envparam.transparenz == 0;
    if (tableFirst)
        markTableStencil();
    else
        drawBackground();
    glDepthMask(mirror ? GL_FALSE : GL_TRUE); // the reflection is drawn under the top: it keeps no depth
    drawPass(pwTable, tlBase, false, textOnly);
    if (tableFirst) {
        beginOutsideTable();
        drawBackground();
        endOutsideTable();
    }
    glDepthMask(mirror ? GL_FALSE : GL_TRUE);
    drawPass(pwTable, tlLightMap, false, textOnly);
    glDepthMask(GL_TRUE);
}

// A software renderer (llvmpipe) rasterises on threads of its own what a flush hands it. Each
// pass handed over as it ends is drawn there while this thread prepares the next one (most of
// all the gathering of the shadow volumes); otherwise the threads wait for the frame's end.
void handOverPass() { glFlush(); }

} // namespace

void tableBaseTransform() {
    setTableCamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-1.62f, 3.15f, -2.57f);
}

void renderFrame(int mode, bool textOnly) {
    if (!sceneapp) return;
    const bool effectsOff = options().debug(dsNoEffects);
    const bool mirror = !effectsOff && (mode == rmReflection || mode == rmReflectionShadows) && envparam.reflection > 0;
    const bool shadows = !effectsOff && (mode == rmShadows || mode == rmReflectionShadows);
    frameStartState(mode == rmPicking);

    if (mode == rmPicking) {
        // The selection pass: the piles and chip stacks with their pick names.
        drawPass(pwPiles, kSelectionLayer, false, textOnly);
        drawPass(pwChips, kSelectionLayer, false, textOnly);
        return;
    }
    // With the mirror the room and table layers write no depth, so their pixels alone stand for them.
    if (mirror && !textOnly)
        drawRoomAndTableKept([mirror, textOnly] { drawRoomAndTable(mirror, textOnly); });
    else
        drawRoomAndTable(mirror, textOnly);
    if (mirror) {
        markMirrorStencil();
        drawPass(pwTable, tlMirrorMark, true, textOnly);
        beginMirrorDraw();
        drawPass(pwChips, kReflectionLayer, false, textOnly);
        drawPass(pwPiles, kReflectionLayer, false, textOnly);
        endMirror();
        glColorMask(0, 0, 0, 0);
        drawPass(pwTable, tlDepthOnly, false, textOnly);
        glColorMask(1, 1, 1, 1);
    }
    if (shadows && !textOnly) measureVolumeBox(envparam.tableModel % 10, options().detail3d);
    handOverPass();

    drawPass(pwPiles, kNormalLayer, false, textOnly);
    handOverPass();
    drawPass(pwChips, kNormalLayer, false, textOnly);
    handOverPass();

    if (shadows) {
        // The first side's volumes would write the stencil's cleared value again (reference 0,
        // replace) into a buffer nothing else writes: they cannot change a pixel and cost as
        // much as the second side's, so only the second side is drawn. The graphics test's
        // text-only frames keep their full load.
        beginShadowVolumes();
        if (textOnly) drawPass(pwShadowCasters, kNormalLayer, false, textOnly);
        secondShadowPass();
        drawPass(pwShadowCasters, kNormalLayer, false, textOnly);
        handOverPass();
        beginShadowFill();
        glDisable(GL_DEPTH_TEST);
        drawPass(pwShadowFill, kNormalLayer, false, textOnly);
        glEnableIfAllowed(GL_DEPTH_TEST);
        endShadowFill();
    }

    glDepthFunc(GL_LEQUAL);
    drawPass(pwHud, kNormalLayer, false, textOnly);
}

void drawWithoutPixels(const std::function<void()>& draw) {
    glEnable(GL_RASTERIZER_DISCARD);
    draw();
    glDisable(GL_RASTERIZER_DISCARD);
}
