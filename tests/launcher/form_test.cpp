/*
 * Drives the launcher form through scripted events and then through a real window, and checks
 * which installer a click or key starts. The tests take their folder from InstallFolder, put the
 * installers they need there and give that folder to a TForm1. A start shows in two ways: the
 * chosen file is no longer found under its own name, and a marker called "started" appears. The
 * picture tests write pic.bmp before the form is built and look at Image1 after FormCreate.
 */
#include "install_folder.h"
#include "launcher/fallback_picture.h"
#include "launcher/form.h"
#include "launcher/form_painter.h"
#include "launcher/run.h"
#include "platform/launcher_window.h"

#include <vector>

using namespace launcher;
using Kind = plat::LauncherEvent::Kind;
using plat::LauncherEvent;
using plat::LauncherKey;

namespace {

// Fixed points, not taken from the form's button bounds: the first two must stay inside their
// buttons and the third outside both, so a changed layout has to be followed here.
constexpr int kEnglishX = 100, kEnglishY = 204, kGermanX = 100, kGermanY = 238, kOutsideX = 100, kOutsideY = 100;

LauncherEvent mouse(Kind kind, int x, int y, int button = 1) {
    LauncherEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

LauncherEvent key(LauncherKey k) {
    LauncherEvent e;
    e.kind = Kind::Key;
    e.key = k;
    return e;
}

LauncherEvent closing() {
    LauncherEvent e;
    e.kind = Kind::Close;
    return e;
}

enum class Started { None, English, German };

// The outcome has two parts because Escape and the close button close the form without starting
// anything.
struct Script {
    const char* name;
    std::vector<LauncherEvent> events;
    Started started;
    bool closed;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure message instead of the raw bytes.
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

// A 24-bit BMP whose pixel (x, y) has red x * 100, green y * 100 and blue 7.
std::string smallBmp(int width, int height) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string out;
    auto u16 = [&](int v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto u32 = [&](int v) { u16(v & 0xFFFF), u16((v >> 16) & 0xFFFF); };
    out += "BM";
    // The pixels begin at byte 54, after a 14-byte file header and a 40-byte info header; a 3 by 2
    // picture gives 54 + 12 * 2 = 78 bytes.
    u32(54 + rowBytes * height), u32(0), u32(54);
    u32(40), u32(width), u32(height), u16(1), u16(24), u32(0), u32(rowBytes * height), u32(2835), u32(2835), u32(0),
        u32(0);
    for (int y = height - 1; y >= 0; --y) { // rows bottom-up
        // Each pixel is stored as blue, green, red. The factor 100 fits a byte only up to
        // coordinate 2, as 300 would wrap to 44.
        for (int x = 0; x < width; ++x) out += char(7), out += char(y * 100), out += char(x * 100);
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

} // namespace

class FormInput : public InstallFolder, public ::testing::WithParamInterface<Script> {};

// Both installers are present in every case, so starting the wrong one shows up as well as
// starting none.
TEST_P(FormInput, StartsAnInstallerOnlyForACompleteClickOrKey) {
    writeInstaller("install_eng.exe");
    writeInstaller("install_de.exe");
    TForm1 form(folder);
    for (const LauncherEvent& e : GetParam().events) form.handle(e);

    EXPECT_EQ(form.closed(), GetParam().closed);
    EXPECT_EQ(fs::exists(file("install_eng.exe")), GetParam().started != Started::English);
    EXPECT_EQ(fs::exists(file("install_de.exe")), GetParam().started != Started::German);
    if (GetParam().started != Started::None) {
        // The installer runs on its own, so its marker is waited for and not just looked up.
        EXPECT_TRUE(awaitMarker(file("started")));
    }
}

// A click counts only if press and release hit the same button with the left mouse button and the
// pointer did not leave in between. Enter without a Tab takes English; one Tab moves on to German.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FormInput,
    ::testing::Values(Script{"ClickEnglish",
                             {mouse(Kind::MouseDown, kEnglishX, kEnglishY), mouse(Kind::MouseUp, kEnglishX, kEnglishY)},
                             Started::English,
                             true},
                      Script{"ClickGerman",
                             {mouse(Kind::MouseDown, kGermanX, kGermanY), mouse(Kind::MouseUp, kGermanX, kGermanY)},
                             Started::German,
                             true},
                      Script{"ReleasedOutside",
                             {mouse(Kind::MouseDown, kEnglishX, kEnglishY),
                              mouse(Kind::MouseMove, kOutsideX, kOutsideY), mouse(Kind::MouseUp, kOutsideX, kOutsideY)},
                             Started::None,
                             false},
                      Script{"ReleasedOnTheOtherButton",
                             {mouse(Kind::MouseDown, kEnglishX, kEnglishY), mouse(Kind::MouseUp, kGermanX, kGermanY)},
                             Started::None,
                             false},
                      Script{"RightButton",
                             {mouse(Kind::MouseDown, kEnglishX, kEnglishY, 3),
                              mouse(Kind::MouseUp, kEnglishX, kEnglishY, 3)},
                             Started::None,
                             false},
                      Script{"FocusLostWhilePressed",
                             {mouse(Kind::MouseDown, kGermanX, kGermanY), mouse(Kind::MouseLeave, 0, 0),
                              mouse(Kind::MouseUp, kGermanX, kGermanY)},
                             Started::None,
                             false},
                      Script{"EnterOnTheFirstButton", {key(LauncherKey::Enter)}, Started::English, true},
                      Script{"TabThenSpace", {key(LauncherKey::Tab), key(LauncherKey::Space)}, Started::German, true},
                      Script{"EscapeCloses", {key(LauncherKey::Escape)}, Started::None, true},
                      Script{"CloseButton", {closing()}, Started::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first click finds no installer in the folder. The same form must then accept a second click
// and clear its message.
TEST_F(InstallFolder, AFailedClickKeepsTheFormOpenAndSaysWhyUntilATryWorks) {
    TForm1 form(folder);
    form.handle(mouse(Kind::MouseDown, kGermanX, kGermanY));
    form.handle(mouse(Kind::MouseUp, kGermanX, kGermanY));
    EXPECT_FALSE(form.closed());
    EXPECT_NE(form.status().find("install_de.exe"), std::string::npos) << form.status();

    writeInstaller("install_de.exe");
    form.handle(mouse(Kind::MouseDown, kGermanX, kGermanY));
    form.handle(mouse(Kind::MouseUp, kGermanX, kGermanY));
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(form.status(), "");
}

struct PictureCase {
    const char* name;
    std::optional<std::string> bytes; // nothing: no pic.bmp
    int width, height;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class FormPicture : public InstallFolder, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(FormPicture, ShowsPicBmpOrElseTheBuiltInPicture) {
    // An empty optional writes no file, while an empty string writes one of zero bytes; these are
    // the Missing and Empty cases.
    if (GetParam().bytes) write("pic.bmp", *GetParam().bytes, false);
    TForm1 form(folder);
    form.FormCreate();
    EXPECT_EQ(form.Image1().width, GetParam().width);
    EXPECT_EQ(form.Image1().height, GetParam().height);
}

// The damaged bytes are given with their length of 13, since without it the string would end at
// the first zero, after three characters.
INSTANTIATE_TEST_SUITE_P(Files, FormPicture,
                         ::testing::Values(PictureCase{"Present", smallBmp(3, 2), 3, 2},
                                           PictureCase{"Missing", std::nullopt, kPictureWidth, kPictureHeight},
                                           PictureCase{"Damaged", std::string("BM\x10\0\0\0garbage", 13), kPictureWidth,
                                                       kPictureHeight},
                                           PictureCase{"Empty", std::string(), kPictureWidth, kPictureHeight}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file holds the bottom row first, yet at(0, 0) must be the top left pixel: at(2, 1) is red
// 200, green 100, blue 7, with full alpha.
TEST_F(InstallFolder, PicBmpKeepsItsPixelsInReadingOrder) {
    write("pic.bmp", smallBmp(3, 2), false);
    TForm1 form(folder);
    form.FormCreate();
    ASSERT_EQ(form.Image1().width, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(form.Image1().at(x, y), argb(255, x * 100, y * 100, 7)) << x << "," << y;
}

// The real window's input path: queued mouse input read by the message loop.
class WindowClick : public InstallFolder, public ::testing::WithParamInterface<int> {
protected:
    // Empties the event queue, so that input left from before cannot reach the form and an unread
    // close does not stay behind for the next case.
    void drain() {
        LauncherEvent ignored;
        while (window.pollEvent(ignored)) {
        }
    }
    plat::LauncherWindow window;
};

TEST_P(WindowClick, ClickOnAButtonStartsItsInstallerAndEndsTheLoop) {
    const int number = GetParam();
    writeInstaller("install_eng.exe");
    writeInstaller("install_de.exe");
    TForm1 form(folder);
    form.FormCreate();
    ASSERT_TRUE(window.open(TForm1::Caption, TForm1::ClientWidth, TForm1::ClientHeight)) << window.error();
    FormPainter painter;
    drain();

    // The centre of the button's own bounds is clicked, so this test follows a changed layout.
    const Box b = form.button(number).bounds;
    plat::postLauncherClick(b.left + b.width / 2, b.top + b.height / 2);
    plat::postLauncherClose(); // ends the loop should the click not
    runForm(window, form, painter);
    drain();

    EXPECT_EQ(form.status(), "");
    EXPECT_FALSE(fs::exists(file(number == 1 ? "install_eng.exe" : "install_de.exe")));
    EXPECT_TRUE(fs::exists(file(number == 1 ? "install_de.exe" : "install_eng.exe")));
    // The marker's text shows that the chosen installer ran under the name install.exe, which is
    // why its former name is gone.
    EXPECT_EQ(awaitMarker(file("started")), file("install.exe").string() + "\n");
}

// Button 1 is the English installer, button 2 the German one.
INSTANTIATE_TEST_SUITE_P(EachButton, WindowClick, ::testing::Values(1, 2));
