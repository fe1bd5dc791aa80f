// The dialog and element records. Both are packed, fixed images: a dialog is also written and
// read byte for byte as one record of a file, so every offset below is part of the format.
#pragma once

#include "platform/checked_array.h"
#include "platform/record.h"
#include "platform/short_string.h"

#include <cstdint>
#include <vector>

// The kind byte of an element.
enum TTLMElementKind : std::uint8_t {
    ekButton = 0,
    ekLabel = 1,
    ekText = 2,
    ekCheckBox = 4,
    ekRadioGroup = 5,
    ekCustom = 6,
    ekArrow = 7,
    ekVScroll = 8,
    ekHSlider = 9,
    ekSpecial = 10,
    ekEdit = 12,
    ekListBox = 13,
    ekScrollText = 14,
    ekBigList = 15,
    ekBigList2 = 16,
    ekHorList = 17,
    ekFrame = 18,
    ekPages = 19,
};

#pragma pack(push, 1)

// Fade state of a dialog or element.
struct TTLMFade {
    std::uint8_t current;
    std::uint8_t target;
    std::uint8_t reserved[2];
    std::int32_t duration; // ms
    std::uint32_t start;   // tick
    std::int32_t mode;     // 0 idle, 1 fading in, 2 fading out
    float alpha;           // 0..1
};

struct TTLMElement {
    std::uint8_t kind; // TTLMElementKind
    std::uint8_t reserved1;
    std::int16_t x, y; // design units, relative to the dialog
    std::uint8_t enabled;
    std::uint8_t visible;
    plat::ShortString<25> caption; // "@scon": the text lives in the string container
    plat::ShortString<25> hint;
    plat::ShortString<25> highlight;
    std::int16_t mousestate; // 0 not over, 1 over, 2 pressed
    std::int16_t pageindex;  // page of a page-control member, 0 none
    std::int16_t lineheight;
    std::int32_t width, height;
    std::int32_t extent;
    float weight;
    std::uint8_t reserved2[4];
    std::uint8_t checked;
    std::uint8_t inputactive;
    std::int16_t SelIndex;
    std::int16_t TopIndex;
    std::int16_t span;
    std::int16_t anchor;
    std::int16_t visiblechars;
    std::int16_t mousepos;
    std::int16_t columns;
    float scrollpos;
    float scale;
    std::int16_t parent;      // 0 none
    std::int8_t children[80]; // element ids, in the order added
    std::int8_t childcount;
    std::uint8_t reserved3;
    std::int32_t sconbase; // string-container slot of text offset 0
    std::int16_t sconsize;
    std::uint8_t twocolumn;
    std::uint8_t reserved4;
    std::int16_t stringcount;
    std::uint8_t reserved5[6];
    std::int16_t rows;
    std::int16_t ti;
    std::uint8_t special;
    std::uint8_t reserved6[7];
    std::uint8_t paintcall[8]; // always zero: paint callbacks live in a side table
    TTLMFade fade;
    std::int32_t origx; // x kept for the wide-screen re-layout
    std::int32_t origwidth;
    std::uint8_t reserved7[4];
};

struct TTLMDialog {
    std::uint8_t used;
    std::uint8_t visible;
    std::int16_t x, y, width, height; // design units
    std::uint8_t reserved1[2];
    float colour[4];
    std::uint8_t reserved2[4];
    plat::CArray<TTLMElement, 1, 132> elements;
    std::int16_t count;
    std::int16_t editelement;
    std::int16_t keyelement;
    std::int16_t focuselement;
    std::uint8_t reserved3;
    std::uint8_t onlyactive;
    std::int16_t caller;            // -1 none
    plat::ShortString<100> caption; // "#..." marks a panel
    std::uint8_t reserved4;
    std::int16_t backtex;
    std::uint8_t framed;
    std::uint8_t staysopen;
    std::int16_t rounding;
    TTLMFade fade;
    std::int32_t origx;
    std::int32_t origwidth;
    std::uint8_t reserved5[4];
};

#pragma pack(pop)

KESTROVA_RECORD_SIZE(TTLMFade, 20);
KESTROVA_RECORD_OFFSET(TTLMFade, duration, 4);
KESTROVA_RECORD_OFFSET(TTLMFade, start, 8);
KESTROVA_RECORD_OFFSET(TTLMFade, mode, 12);
KESTROVA_RECORD_OFFSET(TTLMFade, alpha, 16);

KESTROVA_RECORD_SIZE(TTLMElement, 288);
KESTROVA_RECORD_OFFSET(TTLMElement, x, 2);
KESTROVA_RECORD_OFFSET(TTLMElement, y, 4);
KESTROVA_RECORD_OFFSET(TTLMElement, enabled, 6);
KESTROVA_RECORD_OFFSET(TTLMElement, visible, 7);
KESTROVA_RECORD_OFFSET(TTLMElement, caption, 8);
KESTROVA_RECORD_OFFSET(TTLMElement, hint, 34);
KESTROVA_RECORD_OFFSET(TTLMElement, highlight, 60);
KESTROVA_RECORD_OFFSET(TTLMElement, mousestate, 86);
KESTROVA_RECORD_OFFSET(TTLMElement, pageindex, 88);
KESTROVA_RECORD_OFFSET(TTLMElement, lineheight, 90);
KESTROVA_RECORD_OFFSET(TTLMElement, width, 92);
KESTROVA_RECORD_OFFSET(TTLMElement, height, 96);
KESTROVA_RECORD_OFFSET(TTLMElement, extent, 100);
KESTROVA_RECORD_OFFSET(TTLMElement, weight, 104);
KESTROVA_RECORD_OFFSET(TTLMElement, checked, 112);
KESTROVA_RECORD_OFFSET(TTLMElement, inputactive, 113);
KESTROVA_RECORD_OFFSET(TTLMElement, SelIndex, 114);
KESTROVA_RECORD_OFFSET(TTLMElement, TopIndex, 116);
KESTROVA_RECORD_OFFSET(TTLMElement, span, 118);
KESTROVA_RECORD_OFFSET(TTLMElement, anchor, 120);
KESTROVA_RECORD_OFFSET(TTLMElement, visiblechars, 122);
KESTROVA_RECORD_OFFSET(TTLMElement, mousepos, 124);
KESTROVA_RECORD_OFFSET(TTLMElement, columns, 126);
KESTROVA_RECORD_OFFSET(TTLMElement, scrollpos, 128);
KESTROVA_RECORD_OFFSET(TTLMElement, scale, 132);
KESTROVA_RECORD_OFFSET(TTLMElement, parent, 136);
KESTROVA_RECORD_OFFSET(TTLMElement, children, 138);
KESTROVA_RECORD_OFFSET(TTLMElement, childcount, 218);
KESTROVA_RECORD_OFFSET(TTLMElement, sconbase, 220);
KESTROVA_RECORD_OFFSET(TTLMElement, sconsize, 224);
KESTROVA_RECORD_OFFSET(TTLMElement, twocolumn, 226);
KESTROVA_RECORD_OFFSET(TTLMElement, stringcount, 228);
KESTROVA_RECORD_OFFSET(TTLMElement, rows, 236);
KESTROVA_RECORD_OFFSET(TTLMElement, ti, 238);
KESTROVA_RECORD_OFFSET(TTLMElement, special, 240);
KESTROVA_RECORD_OFFSET(TTLMElement, paintcall, 248);
KESTROVA_RECORD_OFFSET(TTLMElement, fade, 256);
KESTROVA_RECORD_OFFSET(TTLMElement, origx, 276);
KESTROVA_RECORD_OFFSET(TTLMElement, origwidth, 280);

KESTROVA_RECORD_SIZE(TTLMDialog, 38200);
KESTROVA_RECORD_OFFSET(TTLMDialog, x, 2);
KESTROVA_RECORD_OFFSET(TTLMDialog, y, 4);
KESTROVA_RECORD_OFFSET(TTLMDialog, width, 6);
KESTROVA_RECORD_OFFSET(TTLMDialog, height, 8);
KESTROVA_RECORD_OFFSET(TTLMDialog, colour, 12);
KESTROVA_RECORD_OFFSET(TTLMDialog, elements, 32);
KESTROVA_RECORD_OFFSET(TTLMDialog, count, 38048);
KESTROVA_RECORD_OFFSET(TTLMDialog, editelement, 38050);
KESTROVA_RECORD_OFFSET(TTLMDialog, keyelement, 38052);
KESTROVA_RECORD_OFFSET(TTLMDialog, focuselement, 38054);
KESTROVA_RECORD_OFFSET(TTLMDialog, onlyactive, 38057);
KESTROVA_RECORD_OFFSET(TTLMDialog, caller, 38058);
KESTROVA_RECORD_OFFSET(TTLMDialog, caption, 38060);
KESTROVA_RECORD_OFFSET(TTLMDialog, backtex, 38162);
KESTROVA_RECORD_OFFSET(TTLMDialog, framed, 38164);
KESTROVA_RECORD_OFFSET(TTLMDialog, staysopen, 38165);
KESTROVA_RECORD_OFFSET(TTLMDialog, rounding, 38166);
KESTROVA_RECORD_OFFSET(TTLMDialog, fade, 38168);
KESTROVA_RECORD_OFFSET(TTLMDialog, origx, 38188);
KESTROVA_RECORD_OFFSET(TTLMDialog, origwidth, 38192);

// The dialog list: items[0] stays an all-zero record; dialog ids are 1..count.
struct TTLMDialogList {
    std::vector<TTLMDialog> items = std::vector<TTLMDialog>(1);
    std::int32_t count = 0;
    std::int32_t dindex = 0; // key-input dialog, 0 none
};
