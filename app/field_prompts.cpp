/*
 * Recognises prompting fields by dialog and element and compares their caption with the prompt, so
 * a player who types exactly the prompt text counts as having typed nothing.
 */
#include "app/field_prompts.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/texts/dialog_ids.h"

#include <cstdint>

namespace {

struct TPrompt {
    const std::int32_t* dialog;
    const std::int32_t* field;
    const char* text;
};

constexpr TPrompt kPrompts[] = {{&netzlobbydi, &i_nl_nachricht, kChatPrompt},
                                {&hilfedi, &i_hi_suchbegriff, kSearchPrompt}};

const TPrompt* promptOf(int d, int e) {
    // The ids are read through pointers at each call because they are set at run time. A dialog id
    // still 0 is skipped, so d = 0 matches no prompt.
    for (const TPrompt& p : kPrompts)
        if (*p.dialog != 0 && *p.dialog == d && *p.field == e) return &p;
    return nullptr;
}

} // namespace

void clearFieldPrompt(Tglapp& form, int e) {
    const int d = form.active;
    if (const TPrompt* p = promptOf(d, e); p && form.GetCaption(d, e) == p->text) form.SetCaption(d, e, "");
}

std::string typedText(Tglapp& form, int d, int e) {
    std::string text = form.GetCaption(d, e);
    const TPrompt* p = promptOf(d, e);
    return p && text == p->text ? "" : text;
}
