// The elements of the game's dialogs as tables of rows: one row per element as created, one
// builder per kind. Ids are handed out in row order (automatic children included), so a table
// gives the element numbers the rest of the code tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tglapp;

enum class TKind {
    menuButton, // the game's push button whose width follows its caption
    button,     // a plain push button
    label,      // a label; a width or height given is written after creation
    edit,       // extra: the maximum length (24 when not given); height: the input mode (0 when not given)
    choice,     // a horizontal choice list; the caption is its style, `lines` its entries
    frame,      // a group frame
    title,      // the title picture: the framework's title texture, not hit-tested
    picture,    // a picture cell that is not hit-tested; its texture is set later
    checkBox,
    listBox,
    bigList,    // extra: the column count
    pages,      // a page control; extra: the tab width
    scrollText, // extra: as passed to the framework
};

struct TElementRow {
    TKind kind;
    std::int32_t* id; // the global that keeps the element's id, or none
    std::string caption;
    int x, y, width = -1, height = -1; // -1: the kind's default
    std::vector<std::string> lines = {};
    float extra = -1; // -1: the kind's default
    float scale = 1.0f;
};

using TRows = std::vector<TElementRow>;

inline std::string text(std::string_view cp1252) { return std::string(cp1252); }

TElementRow menuButton(std::int32_t* id, std::string caption, int x, int y, int width = 140);
// A menu button "Zurück".
TElementRow back(int x, int y, int width = 140, std::int32_t* id = nullptr);
TElementRow label(std::string caption, int x, int y, std::int32_t* id = nullptr);
TElementRow choice(std::int32_t* id, const char* style, int x, int y, int width, std::vector<std::string> lines);

// Creates the rows' elements in dialog d, keeping their ids.
void buildRows(Tglapp& form, int d, const TRows& rows);

// The choice list shows entry `position` (1-based) as a click on its arrows would: a choice shows
// its caption, which is only its style name until an entry is chosen.
void setChoice(Tglapp& form, int d, int e, int position);
