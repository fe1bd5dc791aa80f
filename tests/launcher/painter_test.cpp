/*
 * Paints the launcher form into an in-memory image and checks the pixels, then checks how status
 * text is broken into lines. The pixel tests send mouse events to a form, paint it before or after
 * them, and compare the frame with the form's picture or an earlier frame. Areas that may change
 * are masked out by box, so a stray pixel elsewhere fails the test. The text tests need no form:
 * they join the wrapped lines again and compare the result with the input.
 */
#include "launcher/failure_text.h"
#include "launcher/form.h"
#include "launcher/form_painter.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace launcher;
using Kind = plat::LauncherEvent::Kind;

namespace {

// The box is half-open and grows by margin on all four sides: with left 10, width 20 and margin 2,
// x from 8 to 31 is inside.
bool inside(Box b, int x, int y, int margin) {
    return x >= b.left - margin && x < b.left + b.width + margin && y >= b.top - margin &&
           y < b.top + b.height + margin;
}

// Ink is a pixel whose three colour bytes are all below 90; the top byte is ignored.
bool isCaptionInk(std::uint32_t p) { return ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90; }

plat::LauncherEvent at(Kind kind, int x, int y) {
    plat::LauncherEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = 1;
    return e;
}

} // namespace

class Painting : public ::testing::Test {
protected:
    // Each call paints into a new image, so two frames of one test can be compared without sharing
    // pixels.
    Image paint(const TForm1& form) {
        Image frame(TForm1::ClientWidth, TForm1::ClientHeight);
        painter.paint(form, frame);
        return frame;
    }
    FormPainter painter;
};

TEST_F(Painting, FontsAreThere) {
    EXPECT_EQ(painter.fontError(), "");
    ASSERT_NE(painter.captionFont(), nullptr);
}

TEST_F(Painting, ButtonsStayInTheirBoxesWithTheCaptionClearOfTheBorderInEveryState) {
    // The folder does not exist, so no installer can be found or started from it.
    TForm1 form{std::filesystem::path("no such folder")};
    const Box held = TForm1::Button2.bounds;
    // One form goes through all the states without a reset, so their order matters: the last one
    // presses again while the third's press is still held. No state sends MouseUp, so no click is
    // completed.
    std::vector<std::vector<plat::LauncherEvent>> states = {
        {},
        {at(Kind::MouseMove, 100, 204)},                                               // hover
        {at(Kind::MouseDown, held.left + 5, held.top + 5)},                            // pressed
        {at(Kind::MouseDown, held.left + 5, held.top + 5), at(Kind::MouseMove, 0, 0)}, // held, mouse away
    };
    for (const auto& events : states) {
        for (const auto& e : events) form.handle(e);
        Image frame = paint(form);
        for (int n : {1, 2}) {
            const Box b = form.button(n).bounds;
            // Rows clear of the rounded corners, whose smoothed edge lets the picture through.
            int ink = 0, minX = b.left + b.width, maxX = -1;
            for (int y = b.top + 5; y < b.top + b.height - 5; ++y)
                for (int x = b.left; x < b.left + b.width; ++x) {
                    if (isCaptionInk(frame.at(x, y))) {
                        ++ink;
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                    }
                }
            // Without ink, minX and maxX keep start values that pass both border checks, so this
            // count is what catches a missing caption.
            EXPECT_GT(ink, 40) << "caption of button " << n;
            EXPECT_GE(minX, b.left + 3);
            // Three columns stay free on either side: in a button 100 wide, ink may cover columns
            // 3 to 96.
            EXPECT_LE(maxX, b.left + b.width - 4);
        }
        // Outside the buttons (and their shadow) the picture shows unchanged.
        const Image& picture = form.Image1();
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (!inside(TForm1::Button1.bounds, x, y, 2) && !inside(TForm1::Button2.bounds, x, y, 2)) {
                    // The picture's top byte is forced to 0xFF because the painted frame is
                    // expected to be opaque.
                    ASSERT_EQ(frame.at(x, y), picture.at(x, y) | 0xFF000000u) << x << "," << y;
                }
    }
}

TEST_F(Painting, AFailureIsToldInsideTheStatusBox) {
    TForm1 form{std::filesystem::path("no such folder")};
    const Image before = paint(form);
    form.handle(at(Kind::MouseDown, 100, 204));
    form.handle(at(Kind::MouseUp, 100, 204));
    ASSERT_NE(form.status(), "");
    const Image after = paint(form);

    int changedInBox = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            if (inside(TForm1::StatusBounds, x, y, 0)) {
                changedInBox += after.at(x, y) != before.at(x, y);
            } else if (!inside(TForm1::Button1.bounds, x, y, 2) && !inside(TForm1::Button2.bounds, x, y, 2)) {
                // The buttons are left out because the click may change their look between the two
                // frames.
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(changedInBox, TForm1::StatusBounds.width * TForm1::StatusBounds.height / 2);
}

TEST_F(Painting, EveryFailureTextIsShownWhole) {
    const InstallFailure failures[] = {InstallFailure::InstallerMissing, InstallFailure::NameTaken,
                                       InstallFailure::NoPermission, InstallFailure::RenameFailed,
                                       InstallFailure::StartFailed};
    for (Installer which : {Installer::English, Installer::German})
        for (InstallFailure f : failures)
            for (int error : {ENOEXEC, EIO, ENAMETOOLONG}) {
                const std::string text = failureText({f, error}, which);
                FormPainter::StatusLayout layout = painter.layoutStatus(text);
                std::string shown;
                // One space per line break restores the text, so a dropped or shortened word shows
                // up as a difference.
                for (const auto& line : layout.lines) shown += (shown.empty() ? "" : " ") + line;
                EXPECT_EQ(shown, text);
            }
}

TEST_F(Painting, WrappedLinesKeepEveryWordAndFitWhereWordsAllow) {
    ASSERT_NE(painter.captionFont(), nullptr);
    const plat::LauncherFont& font = *painter.captionFont();
    const std::string text = "one two three  four fivefivefivefivefivefive six seven eight nine ten";
    // Width 1 forces every word onto its own line, while the long word tests overflow at widths it
    // cannot fit.
    for (int width : {1, 40, 90, 167, 1000}) {
        std::vector<std::string> lines = wrapText(text, width, font);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_TRUE(font.width(line) <= width || line.find(' ') == std::string::npos) << width << ": " << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        // The double space after "three" comes back as one, since wrapping keeps words and not
        // runs of spaces.
        EXPECT_EQ(joined, "one two three four fivefivefivefivefivefive six seven eight nine ten");
    }
    EXPECT_TRUE(wrapText("   ", 100, font).empty());
}
