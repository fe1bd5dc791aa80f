// The framework's dialogs are laid out so that nothing painted on them overlaps or touches
// anything else: labels, lists with their arrows and texts, frames with their title glow.
#include "paint_fixture.h"

#include <gmock/gmock.h>

namespace {

using DialogLayout = DialogScene;
using ::testing::IsEmpty;

TEST_F(DialogLayout, NoElementsOfTheSettingsDialogOverlapOnEitherPage) {
    const TTLMOptions& o = form->appoptions;
    // The tab buttons lie on the page control's tabs.
    const std::vector<std::pair<int, int>> tabs = {{o.i_o_pages, o.i_o_schrift}, {o.i_o_pages, o.i_o_border}};
    for (int page : {1, 2}) {
        form->SetPageIndex(o.di_tlmopt, o.i_o_pages, page);
        EXPECT_THAT(overlappingElements(o.di_tlmopt, tabs), IsEmpty()) << "page " << page;
    }
}

TEST_F(DialogLayout, NoElementsOfTheGraphicsDialogOverlapOnItsGraphicsOrSoundPage) {
    const TTLMOptions& o = form->appoptions;
    form->call_tlmgrafik();
    EXPECT_THAT(overlappingElements(o.di_tlmgrafik), IsEmpty()) << "Grafik";
    form->call_tlmsound();
    EXPECT_THAT(overlappingElements(o.di_tlmgrafik), IsEmpty()) << "Sound";
}

} // namespace
