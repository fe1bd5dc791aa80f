// The framework's own dialogs 1 to 5 (error box, message box, "#firstpanel", hint box, FPS and
// window-button panel), the labels the frame statistics and the window keep up to date, and the
// helpers the settings and graphics dialogs are built with.
#include "talmu/application.h"

// Builds the dialogs the framework needs for itself and offers small calls to update or extend
// them. Elements are created without naming a dialog, so they go to the one being built, and each
// dialog must be followed directly by its own elements. The returned numbers are kept in members,
// and later updates find the labels through them.
void TTLMApplication::CreateFrameworkDialogs() {
    TTLMOptions& o = appoptions;

    diInfoBox = CreateCustomDialog(100, 200, 600, 190, 1, "Fehler in " + exename, 1, 0, "", 1.0f);
    tInfoBox = CreateObject(ekLabel, 20, 45, "Unbekannter Fehler");
    bInfoBox = CreateCustomObject(ekButton, 240, 140, "!OK", 120, 32, 0.0f, 1.0f);

    diMsgBox = CreateCustomDialog(100, 200, 600, 190, 1, exename, 1, 0, "", 1.5f);
    tMsgBox = CreateObject(ekLabel, 20, 60, "Messagetext");

    o.di_firstpanel = CreateCustomDialog(0, 0, 0, 0, 0, "#firstpanel", 0, 0, "", 1.0f);

    o.di_hint = CreateCustomDialog(4, 6, 680, 160, 0, "", 0, 0, "", 1.0f);
    eHintText = CreateObject(ekLabel, 4, 2, "Hilfetext");

    o.di_fps = CreateCustomDialog(0, 0, 0, 0, 0, "", 0, 0, "", 1.0f);
    o.i_f_close = CreateSpecialObject(ekSpecial, 850, 3, 34, 34, 3, "");
    SetEnabled(o.di_fps, o.i_f_close, 0);
    o.i_f_minimise = CreateSpecialObject(ekSpecial, 773, 37, 34, 34, 6, "");
    o.i_f_move = CreateSpecialObject(ekSpecial, 773, 71, 34, 34, 4, "");
    o.i_f_resize = CreateSpecialObject(ekSpecial, 773, 570, 34, 34, 5, "");
    o.i_f_fpscaption = CreateObject(ekLabel, 692, 29, "FPS:0");
    SetVisibleAbsolute(o.di_fps, o.i_f_fpscaption, 0);
    o.i_f_fps = CreateCustomObject(ekLabel, 2, 2, "", -1, -1, 0.0f, 0.7f);
    SetVisibleAbsolute(o.di_fps, o.i_f_fps, 0);

    CreateSettingsDialog();
    CreateGraphicsDialog();
    ShowDialog(o.di_fps);
    ShowDialog(o.di_tlmopt);
}

void TTLMApplication::CreateMessageBoxButtons() {
    int before = createin;
    SetCreateIn(diMsgBox);
    std::string cell = std::to_string(appoptions.atlascell);
    auto button = [&](int x, const char* caption) {
        return CreateCustomSpecialObject(ekSpecial, x, 135, 120, 40, 8, caption, cell, 45, 40, 20, 5, 1.3f);
    };
    // The middle button covers x 215 to 335 and the left one 175 to 295, so these two cannot stand
    // side by side, while left and right can.
    bMsgBox = button(215, "!Center");
    bMsgBoxYes = button(175, "!Left");
    bMsgBoxNo = button(355, "!Right");
    // Restored so that later creations go on in the dialog that was being built.
    SetCreateIn(before);
}

std::string TTLMApplication::FolderFieldCaption() { return GetCaption(appoptions.di_tlmopt, appoptions.i_o_folder); }

void TTLMApplication::SetFolderFieldCaption(const std::string& caption) {
    SetCaption(appoptions.di_tlmopt, appoptions.i_o_folder, caption);
}

void TTLMApplication::ShowFpsLabels(const std::string& figure) {
    const TTLMOptions& o = appoptions;
    SetCaption(o.di_tlmopt, o.i_o_fps, figure);
    // Up to 25 characters stay in the label's record; a longer info.tes moves the text to
    // container slots.
    SetCaption(o.di_fps, o.i_f_fps, "FPS " + figure + info.tes);
    TTLMElement& label = ElementRecord(o.di_fps, o.i_f_fps);
    label.x = 620;
    label.y = 0;
    SetVisible(o.di_fps, o.i_f_fps, o.showfps);
}

void TTLMApplication::ShowWindowSizeLabels() {
    SetCaption(appoptions.di_tlmopt, appoptions.i_o_width, std::to_string(Width()));
    SetCaption(appoptions.di_tlmopt, appoptions.i_o_height, std::to_string(Height()));
}

int TTLMApplication::CreateChoiceList(int x, int y, int width, const std::vector<std::string>& entries, int selected) {
    int e = CreateCustomObject(ekHorList, x, y, "HorList2", width, 25, 0.0f, 1.0f);
    for (const std::string& entry : entries) AddString(e, entry, 0);
    if (entries.empty()) SetCaption(createin, e, ""); // not the kind marker: an empty list shows nothing
    // Comes after the entries, since SelectChoice takes the caption only from a line within
    // stringcount.
    SelectChoice(createin, e, selected);
    return e;
}

void TTLMApplication::SelectChoice(int d, int e, int entry) {
    SetTopIndex(d, e, entry);
    TTLMElement& list = ElementRecord(d, e);
    // Entries count from 1; any other number is stored but leaves the caption alone. The field is
    // written directly because SetCaption would put a text of over 25 characters into the
    // element's own lines, which are the list's entries.
    if (entry >= 1 && entry <= list.stringcount) list.caption = GetLine(d, e, entry);
}

void TTLMApplication::AddPageMember(int pages, int e, int page) {
    AddChild(pages, e);
    // For a member that is no page control itself this only records the page; it is shown or
    // hidden at the next SetPageIndex on the page control.
    SetPageIndex(createin, e, page);
}
