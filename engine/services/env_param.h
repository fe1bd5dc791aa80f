// TEnvParam: the table environment and the speed and speech settings of the current game.
// Written only by the application (Tglapp.loadenv and the tutorial's speed preset); read by
// the engine, the scene and sound. It is never stored raw, so its layout is free.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <string>

struct TEnvParam {
    std::int32_t deckKind = 1;     // card sheet kb<deckKind-1>.jpg; every writer stores 1
    std::int32_t cardDesign = 1;   // card back 1..3
    std::int32_t cardSize = 3;     // card size setting (1 = small cards)
    std::int32_t animSpeed = 4;    // animation speed setting 1..6
    std::int32_t gameSpeed = 4;    // game speed setting 1..6
    std::int32_t dealMode = 1;     // 1 "Gleichzeitig" (all seats at once), 2 "Einzeln"
    std::int32_t speechOutput = 3; // 1 off, 2 comments only, 3 "Eingeschaltet"
    std::int32_t talkLevel = 3;    // talk level of the computer players' comments
    std::int32_t stepDelay = 725;  // ms between two game steps
    std::int32_t flightSpeed = 22; // card flight and pile slide speed (progress per step unit)
    std::int32_t bubbleTime = 899; // ms a speech bubble stays
    std::int32_t tableSet = 1;     // 1..5
    std::int32_t tableModel = 0;   // 0..9, room and table model of the scene
    float tableScale = 0.85f;      // table-layout scale of the chips, by seat count and chip set
    // param.txt values of the table set, consumed by the drawing.
    std::int32_t reflection = 0, ref_weg = 0, tbreite = 0, thoehe = 0, kbreite = 0, bbreite = 0, bhoehe = 0,
                 wbreite = 0, whoehe = 0, wlight = 0, blight = 0, gray = 0, transparenz = 0;
    std::string tableFolder;       // "\<tex>\env<tableSet>" below data\bilder (cp1252)
    std::uint8_t reflectionOn = 0; // reflection > 0
    std::int32_t cardFadeMode = 0; // 0, or 3 once the settings dialog applied a change
};

// The one environment of the running program.
extern TEnvParam envparam;

// Texture ids of the running environment (framework texture ids, 0 when not loaded), written by
// the application's environment loader and read by the scene's drawing.
struct TEnvTextures {
    std::int32_t tisch = 0, tisch2 = 0, tisch3 = 0, tischk = 0, tischk2 = 0, tischlm = 0, out = 0; // the table set
    std::int32_t chipFace = 0, chipEdge = 0;   // the active chip pair
    std::int32_t coinFace = 0, coinEdge = 0;   // _echips.jpg, _echipk.jpg
    std::int32_t plainFace = 0, plainEdge = 0; // chips.jpg, chipk.jpg
};
extern TEnvTextures envtex;
// Card faces by suit code 1..4 and picture (rank code) 1..32 (14 used); Bube and Dame kept apart.
extern plat::CArray<plat::CArray<std::int32_t, 1, 32>, 1, 4> cardtex;
extern plat::CArray<plat::CArray<std::int32_t, 1, 2>, 1, 4> qjtex;
// Card backs h0..h8 and their mirror pictures hr0..hr8; the back in use; the blank face s0.
extern plat::CArray<std::int16_t, 0, 8> backtexs, backtexsr;
extern std::int32_t backtex, s0tex;
// Width and height of a card picture in pixels.
extern plat::CArray<std::int32_t, 1, 2> cardPicSize;
// Custom textures the scene draws: the eye icon and the marker chip pair.
extern std::int32_t ti_eye, ti_chips2, ti_chipk2;
// A developer offset (x, y, z) of the reflected cards, moved by developer keys; 0 otherwise.
extern plat::CArray<float, 1, 3> mirrorAdjust;
