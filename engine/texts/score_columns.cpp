#include "engine/texts/score_columns.h"

#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

// Icons 1..5, 6..8 and 9..10 of the seat panel form the three groups; the fifth icon of the
// first group keeps the texture it has.
void layoutScoreColumns() {
    for (int i = 1; i <= 10; ++i) {
        const int e = ipanel.scoreIcons[i];
        if (i != 5) uiServices.setTexture(ipanel.dialog, e, ipanel.scoreIconTextures[i]);
        uiServices.placeBox(ipanel.dialog, e, 16, i <= 8 ? 470 : 530, 60, 60);
    }
}
