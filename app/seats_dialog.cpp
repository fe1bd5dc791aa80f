/*
 * Sets which elements of the seats dialog can be used and seen. SetSpielerMen derives one enabled
 * state for all rows from spielstatus and ends with hideHumanChoices, while spielermenue changes
 * visibility alone.
 */
#include "app/seats_dialog.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"

namespace {

constexpr int kRows = 8;
constexpr int kNameHeadFromEnd = 2; // the head "Name": the dialog's count - 2

// Paused by the in-game menu counts as running.
bool gameOn() { return spielstatus == 1 || spielstatus == 2; }

} // namespace

void hideHumanChoices(Tglapp& form) {
    for (const std::int32_t e : {i_sp_staerke[1], i_sp_stimme[1]}) {
        form.SetVisible(spielerdi, e, 0);
        form.VsbChilds(spielerdi, e, 0);
    }
}

void SetSpielerMen(Tglapp& form) {
    const int enabledRows = gameOn() ? 0 : kRows;
    for (int i = 1; i <= kRows; ++i) {
        const std::uint8_t on = i <= enabledRows ? 1 : 0;
        for (const std::int32_t e : {i_sp_staerke[i], i_sp_stimme[i]}) {
            form.SetEnabled(spielerdi, e, on);
            form.AbleChilds(spielerdi, e, on);
        }
        form.SetEnabled(spielerdi, i_sp_name[i] - 1, on); // the row's label
        form.SetEnabled(spielerdi, i_sp_name[i], on);
    }
    hideHumanChoices(form);
}

void spielermenue(Tglapp& form, bool show) {
    const int count = form.DialogRecord(spielerdi).count;
    // Runs from the label of row 2 to the dialog's last element, so it relies on their order; with
    // a count of 60, element 58 stays visible even when show is false.
    for (int e = i_sp_name[2] - 1; e <= count; ++e)
        form.SetVisible(spielerdi, e, e == count - kNameHeadFromEnd || show ? 1 : 0);
}
