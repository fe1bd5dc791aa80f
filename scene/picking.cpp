#include "scene/picking.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "platform/rounding.h"
#include "scene/chip_animator.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <array>

namespace {

constexpr int kBufferWords = 100;
constexpr int kRecordWords = 4; // name count, minimum depth, maximum depth, name

bool pickingAllowed() {
    const int seat = gs.akspi;
    const bool computerActs = seat >= 1 && seat <= kPileCount && cg.spibild[seat].computer == scComputer;
    const bool asked = gs.entscheidungoffen || gs.kartenwahl || gs.decisionFlag3;
    return !computerActs && aStatus == asEingabe && asked;
}

void resetProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.25, viewaspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
}

// Seat cards 101..1999 give their slot; names above 2200 are table pile cards, each pile's
// names starting at pile x 200 (2200 itself names nothing).
void decodeName(std::uint32_t name, TPickResult& r) {
    const auto n = static_cast<std::int32_t>(name);
    if (n > kPickHandCards && n < kPickTableCards) r.card = n - kPickHandCards;
    if (n <= 11 * kPickPileCards) return;
    r.tablePile = n >= 13 * kPickPileCards ? 13 : n >= 12 * kPickPileCards ? 12 : 11;
    r.tableSlot = n - r.tablePile * kPickPileCards;
}

} // namespace

TPickResult decodePickHits(const std::uint32_t* buffer, int words, int hits) {
    TPickResult r;
    if (hits < 0) hits = 1;
    hits = std::min(hits, words / kRecordWords);
    if (hits == 0) return r;
    int nearest = 0;
    for (int i = 1; i < hits; ++i)
        if (buffer[i * kRecordWords + 1] < buffer[nearest * kRecordWords + 1]) nearest = i;
    const std::uint32_t name = buffer[nearest * kRecordWords + 3];
    r.hit = true;
    r.hover = static_cast<std::int32_t>(name);
    decodeName(name, r);
    return r;
}

void clearPickedCards(int pair) {
    if (pair == 1) pickedCard = pickedCardLast = 0;
    if (pair == 2) pickedTablePile = pickedTableSlot = 0;
}

int pickCard(int x, int y) {
    pickingActive = 1;
    if (sceneapp && pickingAllowed()) {
        TTLMApplication& app = *sceneapp;
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        viewport[1] = 0;
        std::array<GLuint, kBufferWords> buffer{};
        glSelectBuffer(kBufferWords, buffer.data());
        glRenderMode(GL_SELECT);
        setClearGrey(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPickMatrix(plat::roundHalfEven(x), plat::roundHalfEven(app.fheight - y), 1, 1, viewport.data());
        gluPerspective(35.25, viewaspect, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glInitNames();
        glPushName(0);
        renderFrame(rmPicking, false);
        glLoadName(0);
        const int hits = glRenderMode(GL_RENDER);
        setClearGrey(envparam.gray);

        pickedTableSlotPrev = pickedTableSlot;
        pickedTableSlot = 0;
        pickedTablePilePrev = pickedTablePile;
        pickedTablePile = 0;
        const TPickResult r = decodePickHits(buffer.data(), kBufferWords, hits);
        animhandler.SetHover(r.hover, false);
        if (!r.hit) {
            pickedCardLast = 0;
            if (!(app.kcon && app.kcDIndex == ipanel.dialog)) pickedCard = 0;
        } else {
            pickedTablePile = r.tablePile;
            pickedTableSlot = r.tableSlot;
            app.kcon = false; // the mouse takes over from the keyboard
            app.kcDIndex = 0;
            pickedCard = pickedCardLast = r.card;
        }
    }
    resetProjection();
    pickingActive = 0;
    return pickedCard;
}
