/*
 * Follows settings from the framework's dialogs into appoptions and through the option files. The
 * dialogs hold the choices as texts and list positions; TLMOptionFromDialog turns them into option
 * values, loadcompletely takes the window's place from labels, and InitWindow takes the OpenGL
 * switches. Destroy writes the dialogs to tlmopt.dco and tlmgraph.dco, and the next form reads
 * them while it is constructed, so a restart is a second RecordingForm. The files outlive a form,
 * so what is on disk when a form is built decides what a test sees.
 */
#include "recording_form.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <GL/gl.h>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

class FrameworkOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { freshProgram(); }
    // Fixed dialog numbers, usable as constants in the lambdas below that capture nothing; the
    // first test holds them against di_tlmopt and di_tlmgrafik.
    static constexpr int S = 6, G = 7; // the settings and the graphics dialog
    const TTLMOptions& o() { return form.appoptions; }
    // Moves the list without a click or a caption refresh; the options change only when the dialog
    // is next read.
    void choose(int dialog, int list, int entry) { form.ElementRecord(dialog, list).TopIndex = entry; }

    RecordingForm form;
};

TEST_F(FrameworkOptionsTest, FrameworkDialogsAndTheirDefaults) {
    const std::pair<int, std::string> captions[] = {
        {1, "Fehler in " + form.exename}, {2, form.exename},  {3, "#firstpanel"}, {4, ""}, {5, ""},
        {6, "Talmu - Einstellungen"},     {7, "Grafik/Sound"}};
    for (const auto& [d, caption] : captions) EXPECT_EQ(form.diags.items[d].caption.str(), caption) << d;
    EXPECT_EQ(std::tie(o().di_hint, o().di_fps, o().di_tlmopt, o().di_tlmgrafik), std::make_tuple(4, 5, 6, 7));
    EXPECT_EQ(form.GetCaption(form.diInfoBox, form.tInfoBox), "Unbekannter Fehler");
    EXPECT_EQ(form.GetCaption(form.diMsgBox, form.tMsgBox), "Messagetext");
    EXPECT_EQ(form.GetCaption(4, form.eHintText), "Hilfetext");
    EXPECT_EQ(form.active, 6); // shown last
    EXPECT_EQ(form.diags.items[5].visible, 1);
    EXPECT_EQ(form.GetCaption(G, 2), plat::cp("Zurück").str()); // the first element after the title
    EXPECT_EQ(form.FolderFieldCaption(), "data\\talmu\\");
    EXPECT_EQ(form.GetCaption(G, o().i_g_lbres), "800 x 600");
    EXPECT_EQ(form.GetLine(G, o().i_g_lbres, 9), "1280 x 800 (16:10)");
    EXPECT_EQ(form.GetLine(G, o().i_g_lbres, 12), "1280 x 720 (16:9)");
    EXPECT_EQ(form.ElementRecord(G, o().i_g_lbfull).stringcount, form.fullscr->resolutionscount());
    if (form.fullscr->resolutionscount() > 0) {
        const TDisplayMode& m = form.fullscr->mode(1);
        EXPECT_EQ(form.GetLine(G, o().i_g_lbfull, 1),
                  std::to_string(m.width) + " x " + std::to_string(m.height) + ", " + std::to_string(m.bits) + " Bit");
    }
    // The defaults match the OpenGL context's own default state.
    EXPECT_EQ(std::tie(o().turnspeed[1], o().turnspeed[2], o().turnspeed[3]), std::make_tuple(550, 200, 50));
    EXPECT_EQ(std::tie(o().wantfull, o().resindex, o().fullindex, o().texdetail, o().detail3d),
              std::make_tuple(0, 3, 1, 2, 3));
    EXPECT_EQ(std::tie(o().speechvol, o().effectsvol, o().musicvol, o().musictitle), std::make_tuple(1, 1, 1, 1));
    EXPECT_EQ(std::tie(o().shadows, o().mirror, o().nohighfx, o().lowfx), std::make_tuple(1, 1, 1, 0));
    EXPECT_EQ(std::tie(o().windowstyle, o().highlightstyle, o().pickmode), std::make_tuple(1, 1, 0));
    EXPECT_EQ(std::tie(o().displaysig, o().displaymode), std::make_tuple(18, 2));
    EXPECT_FLOAT_EQ(o().colours[4][3], 45 / 99.0f);
    EXPECT_FLOAT_EQ(o().colours[1][4], 1.0f);
}

TEST_F(FrameworkOptionsTest, MessageBoxButtonsAreTheLastElementsAfterStartUp) {
    int before = form.diags.items[2].count;
    // Closing in the frame hook lets Run go through the whole start-up and return.
    form.on[hkFrame] = [&](int) { form.closeme(); };
    form.Run();
    const TTLMDialog& box = form.diags.items[2];
    // Run adds the three buttons, not the constructor, so their numbers follow whatever the dialog
    // holds by then; an element added earlier shifts them.
    ASSERT_EQ(box.count, before + 3);
    EXPECT_EQ(std::tie(form.bMsgBox, form.bMsgBoxYes, form.bMsgBoxNo),
              std::make_tuple(before + 1, before + 2, before + 3));
    EXPECT_EQ(form.GetCaption(2, form.bMsgBox), "!Center");
    const TTLMElement& center = box.elements[form.bMsgBox];
    EXPECT_EQ(std::tie(center.kind, center.x, center.y, center.height, center.anchor),
              std::make_tuple(ekButton, 160, 135, 38, 45));
}

// Each case changes a newly built form, converts its dialogs once and checks the option values
// that come out. Values that describe the display, such as colourbits, are set in appoptions
// before the conversion.
TEST_F(FrameworkOptionsTest, OptionsFromTheDialogs) {
    struct Case {
        const char* what;
        std::function<void(RecordingForm&)> set;
        std::function<void(const TTLMOptions&)> check;
    } cases[] = {
        {"Extrem hoch", [](RecordingForm& f) { f.ElementRecord(G, f.appoptions.i_g_detail3d).TopIndex = 6; },
         [](const TTLMOptions& x) { EXPECT_EQ(std::tie(x.detail3d, x.nohighfx, x.lowfx), std::make_tuple(5, 0, 0)); }},
        {"two-digit spacing", [](RecordingForm& f) { f.SetCaption(S, f.appoptions.i_o_spacing, "95"); },
         [](const TTLMOptions& x) { EXPECT_FLOAT_EQ(x.charspacing, 1.0f); }},
        {"spacing 120", [](RecordingForm& f) { f.SetCaption(S, f.appoptions.i_o_spacing, "120"); },
         [](const TTLMOptions& x) { EXPECT_FLOAT_EQ(x.charspacing, 1.2f); }},
        {"short colour", [](RecordingForm& f) { f.SetCaption(S, f.appoptions.i_o_colour[4], "5"); },
         [](const TTLMOptions& x) {
             // Missing digits count as zeros on the right: "5" is read as 50 00 00 00, so the
             // first part is 50/99, not 5/99.
             EXPECT_FLOAT_EQ(x.colours[4][1], 50 / 99.0f);
             EXPECT_FLOAT_EQ(x.colours[4][2] + x.colours[4][3] + x.colours[4][4], 0.0f);
         }},
        {"six digits", [](RecordingForm& f) { f.SetCaption(S, f.appoptions.i_o_colour[8], "990000"); },
         [](const TTLMOptions& x) {
             EXPECT_EQ(std::tie(x.colours[8][1], x.colours[8][4]), std::make_tuple(1.0f, 0.0f));
         }},
        {"styles and font",
         [](RecordingForm& f) {
             f.ElementRecord(S, f.appoptions.i_o_windowstyle).TopIndex = 3;
             f.ElementRecord(S, f.appoptions.i_o_highlight).TopIndex = 4;
             f.SetCaption(S, f.appoptions.i_o_font, "DejaVu Sans");
         },
         [](const TTLMOptions& x) {
             EXPECT_EQ(std::tie(x.windowstyle, x.highlightstyle, x.fontname), std::make_tuple(3, 4, "DejaVu Sans"));
         }},
        {"full screen",
         [](RecordingForm& f) {
             f.SetGraphicsFullscreen(2);
             f.ElementRecord(G, f.appoptions.i_g_texdetail).TopIndex = 3;
         },
         [](const TTLMOptions& x) {
             EXPECT_EQ(std::tie(x.wantfull, x.fullindex, x.displaysig, x.displaymode), std::make_tuple(1, 2, 58, 103));
         }},
        {"volumes",
         [](RecordingForm& f) {
             f.ElementRecord(G, f.appoptions.i_g_music).TopIndex = 1;
             f.ElementRecord(G, f.appoptions.i_g_speech).TopIndex = 4;
             f.ElementRecord(G, f.appoptions.i_g_musictitle).TopIndex = 7;
             f.ElementRecord(G, f.appoptions.i_g_texdetail).TopIndex = 0;
         },
         [](const TTLMOptions& x) {
             EXPECT_EQ(std::tie(x.musicvol, x.speechvol, x.musictitle, x.texdetail), std::make_tuple(6, 3, 7, 1));
         }},
        {"16-bit display", [](RecordingForm& f) { f.appoptions.colourbits = 16; },
         [](const TTLMOptions& x) { EXPECT_EQ(std::tie(x.shadows, x.mirror, x.lowcolour), std::make_tuple(0, 0, 1)); }},
        {"16-bit display, test off",
         [](RecordingForm& f) {
             f.appoptions.colourbits = 16;
             // With 2 here the colour depth no longer counts: shadows and mirror stay on although
             // the display has 16 bits.
             f.appoptions.bit16test = 2;
         },
         [](const TTLMOptions& x) { EXPECT_EQ(std::tie(x.shadows, x.mirror, x.lowcolour), std::make_tuple(1, 1, 0)); }},
        {"a speed that is no number",
         [](RecordingForm& f) {
             // One unreadable number makes the conversion use fallback values: speed 2 becomes
             // 250, where the built dialog gives 200, and colour 7 is not taken from its text,
             // which would give 12/99.
             f.SetCaption(S, f.appoptions.i_o_turnspeed[2], "x1");
             f.SetCaption(S, f.appoptions.i_o_colour[7], "12345678");
             f.ElementRecord(G, f.appoptions.i_g_fxdetail).TopIndex = 1;
             f.ElementRecord(G, f.appoptions.i_g_detail3d).TopIndex = 6;
         },
         [](const TTLMOptions& x) {
             EXPECT_EQ(std::tie(x.turnspeed[1], x.turnspeed[2], x.turnspeed[3], x.fontname, x.folder),
                       std::make_tuple(550, 250, 50, "Arial", "data\\talmu"));
             EXPECT_FLOAT_EQ(x.colours[2][2], 1.0f);
             EXPECT_FLOAT_EQ(x.colours[5][1], 50 / 99.0f);
             EXPECT_FLOAT_EQ(x.colours[7][1], 0.0f); // colours 6 to 8 keep theirs
             EXPECT_EQ(std::tie(x.shadows, x.mirror, x.detail3d, x.lowfx, x.nohighfx), std::make_tuple(0, 0, 6, 1, 1));
         }},
        {"a colour with a letter", [](RecordingForm& f) { f.SetCaption(S, f.appoptions.i_o_colour[1], "99x99999"); },
         [](const TTLMOptions& x) { EXPECT_EQ(x.turnspeed[2], 250); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("tlmopt.dco"); // each case starts from the built dialogs
        std::remove("tlmgraph.dco");
        RecordingForm f;
        c.set(f);
        f.TLMOptionFromDialog(false);
        c.check(f.appoptions);
        EXPECT_EQ(f.appoptions.texfilter, 3);
    }
}

TEST_F(FrameworkOptionsTest, ApplyButtonFollowsChangesAgainstWhatWasApplied) {
    form.appoptions.winwidth = 800; // the window has the chosen size
    // With true the present choices become the applied ones that later calls with false compare
    // against; the button is lit when they differ.
    form.TLMOptionFromDialog(true);
    form.TLMOptionFromDialog(false);
    EXPECT_FALSE(form.isEnabled(G, o().i_g_apply));
    choose(G, o().i_g_music, 1); // music from 100 % to off
    form.TLMOptionFromDialog(false);
    EXPECT_TRUE(form.isEnabled(G, o().i_g_apply));
    choose(G, o().i_g_music, 6);
    form.TLMOptionFromDialog(false);
    EXPECT_FALSE(form.isEnabled(G, o().i_g_apply));
    form.appoptions.winwidth = 640; // a window of another width than the chosen size
    form.TLMOptionFromDialog(false);
    EXPECT_TRUE(form.isEnabled(G, o().i_g_apply));
    choose(G, o().i_g_lbres, 40); // a position no size has (a damaged option file)
    EXPECT_NO_THROW(form.TLMOptionFromDialog(false));
}

// The detail choices act at once, and "Änderungen übernehmen" still offers to confirm them; the
// click greys it again.
TEST_F(FrameworkOptionsTest, ADetailChoiceLightsTheApplyButtonUntilItIsClicked) {
    const TTLMOptions& x = o();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"3D detail", [&] { choose(G, x.i_g_detail3d, 5); }},
        {"effects", [&] { choose(G, x.i_g_effects, 1); }},
        {"effects detail", [&] { choose(G, x.i_g_fxdetail, 3); }},
        {"shadows", [&] { form.CreateClickEvent(G, x.i_g_shadows); }},
        {"mirror", [&] { form.CreateClickEvent(G, x.i_g_mirror); }},
    };
    form.appoptions.winwidth = 800; // the window has the chosen size
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one form and their changes pile up; taking the current state as applied
        // gives each case its own starting point.
        form.TLMOptionFromDialog(true);
        c.change();
        form.TLMOptionFromDialog(false);
        EXPECT_TRUE(form.isEnabled(G, x.i_g_apply));
        form.CreateClickEvent(G, x.i_g_apply);
        EXPECT_FALSE(form.isEnabled(G, x.i_g_apply));
    }
}

TEST(ColourText, DigitPairsOverNinetyNine) {
    // Part n of the colour is the nth digit pair, counted from 1, over 99: 00, 35, 45 and 70 here.
    auto c = ColourFromString("00354570").value();
    EXPECT_EQ(std::tie(c[1], c[2], c[3], c[4]), std::make_tuple(0.0f, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f));
    EXPECT_FLOAT_EQ(ColourFromString("9999999912").value()[4], 1.0f); // beyond 8 characters: ignored
    EXPECT_FLOAT_EQ(ColourFromString("").value()[1], 0.0f);
    // A letter among the first eight characters gives no colour at all; in the next line the x is
    // the ninth and is ignored.
    EXPECT_FALSE(ColourFromString("0035457a"));
    EXPECT_TRUE(ColourFromString("00354570x"));
}

TEST_F(FrameworkOptionsTest, OptionFilesGoToTheTalmuFolderOnlyWhenTheyAreThere) {
    form.Destroy();
    EXPECT_TRUE(plat::fileExists("tlmopt.dco"));
    EXPECT_TRUE(plat::fileExists("tlmgraph.dco"));

    // Only tlmopt.dco is put into the folder; that one file is enough to make the folder the place
    // for both, as the tlmgraph.dco written there shows.
    std::filesystem::create_directories("data/talmu");
    std::filesystem::copy_file("tlmopt.dco", "data/talmu/tlmopt.dco");
    std::string inWorkdir = plat::readFile("tlmopt.dco").value();
    RecordingForm second;
    second.SetFolderFieldCaption("second");
    second.Destroy();
    EXPECT_NE(plat::readFile("data/talmu/tlmopt.dco").value().find("second"), std::string::npos);
    EXPECT_TRUE(plat::fileExists("data/talmu/tlmgraph.dco"));
    EXPECT_EQ(plat::readFile("tlmopt.dco").value(), inWorkdir);
    RecordingForm third;
    EXPECT_EQ(third.FolderFieldCaption(), "second");
}

TEST_F(FrameworkOptionsTest, SettingsSurviveARestart) {
    form.SetFolderFieldCaption("spiel\\talmu\\");
    form.SetGraphicsDetail(false, 3, 6, 1);
    form.SetCaption(S, o().i_o_font, "Liberation Sans Narrow Condensed");
    form.on[hkFrame] = [&](int) { form.closeme(); };
    form.Run();
    form.Destroy();

    RecordingForm next;
    EXPECT_EQ(next.FolderFieldCaption(), "spiel\\talmu\\");
    EXPECT_EQ(std::tie(next.appoptions.texdetail, next.appoptions.detail3d, next.appoptions.shadows),
              std::make_tuple(3, 5, 0));
    EXPECT_EQ(next.appoptions.fontname, "Liberation Sans Narrow Condensed");
    EXPECT_EQ(next.GetCaption(G, next.appoptions.i_g_detail3d), "Extrem hoch");
    // The saved lines must not be added to those filled in from the display, or the count would
    // exceed the number of modes.
    EXPECT_EQ(next.ElementRecord(G, next.appoptions.i_g_lbfull).stringcount, next.fullscr->resolutionscount());
}

TEST_F(FrameworkOptionsTest, ADamagedOptionFileNoLongerStopsTheStart) {
    form.SetCaption(S, o().i_o_font, "Verdana");
    form.SaveToFile(S, "tlmopt.dco");
    std::string text = plat::readFile("tlmopt.dco").value();
    std::size_t cut = text.find(">|20|");
    // Without a match substr would keep the whole file, and the test would damage nothing but its
    // end.
    ASSERT_NE(cut, std::string::npos);
    // The rest of the file is replaced by one record with the words x and kaputt among its
    // numbers, so the reader meets the damage partway through.
    ASSERT_TRUE(plat::writeFileSafely("tlmopt.dco", text.substr(0, cut) + ">|20|1|1|x|0|0|kaputt|0|0||"));

    RecordingForm next;
    EXPECT_EQ(next.appoptions.fontname, "Verdana"); // what lies before the damage is taken
    next.on[hkFrame] = [&](int) { next.closeme(); };
    next.Run();
    EXPECT_EQ(next.count(hkStartup, hkStartup), 1);
    std::string log = plat::readFile("errors.txt").value_or("");
    EXPECT_NE(log.find("tlmopt.dco"), std::string::npos);
    // The search starts at 2 to pass over a line break at the very beginning; finding no other
    // means that the damage is logged as a single line.
    EXPECT_EQ(log.find("\r\n", 2), std::string::npos);
}

TEST_F(FrameworkOptionsTest, WindowGeometryFromTheInfoLabels) {
    plat::Point screen = plat::screenSize();
    form.SetCaption(S, o().i_o_width, "720");
    form.SetCaption(S, o().i_o_height, "540");
    form.SetCaption(S, o().i_o_left, "-20");
    form.SetCaption(S, o().i_o_top, "30");
    // Reads the four labels and keeps the window on the screen: -20 becomes 0.
    form.loadcompletely();
    EXPECT_EQ(std::tie(o().winwidth, o().winheight, o().winleft, o().wintop), std::make_tuple(720, 540, 0, 30));
    EXPECT_EQ(std::make_tuple(form.Width(), form.Height(), form.Left()), std::make_tuple(720, 540, 0));
    // A left edge at the screen's width would put the window wholly outside; it is pulled back by
    // its own width, on a 1920 screen to 1200.
    form.SetCaption(S, o().i_o_left, std::to_string(screen.x));
    form.loadcompletely();
    EXPECT_EQ(form.Left(), screen.x - 720);
}

TEST_F(FrameworkOptionsTest, GraphicsAndSoundPages) {
    // Both pages belong to dialog 7: the call picks the page, swaps the title in element 1 and
    // shows or hides the elements by page.
    form.call_tlmsound();
    EXPECT_EQ(form.active, G);
    EXPECT_EQ(form.GetCaption(G, 1), "Sound");
    EXPECT_EQ(form.ElementRecord(G, o().i_g_pages).pageindex, 2);
    EXPECT_EQ(std::tie(form.ElementRecord(G, o().i_g_fenster).visible, form.ElementRecord(G, o().i_g_lbfull).visible,
                       form.ElementRecord(G, o().i_g_music).visible, form.ElementRecord(G, o().i_g_texdetail).visible),
              std::make_tuple(0, 0, 1, 0));
    form.call_tlmgrafik();
    EXPECT_EQ(form.GetCaption(G, 1), "Grafik");
    EXPECT_EQ(std::tie(form.ElementRecord(G, o().i_g_fenster).visible, form.ElementRecord(G, o().i_g_lbres + 3).visible,
                       form.ElementRecord(G, o().i_g_music).visible),
              std::make_tuple(1, 1, 0));
    EXPECT_EQ(form.ElementRecord(G, 2).visible, 1); // "Zurück" on both pages
}

TEST_F(FrameworkOptionsTest, OpenGLSwitchesComeFromTheSettingsDialog) {
    choose(S, o().i_o_glblend, 2);
    choose(S, o().i_o_glcullface, 2);
    form.InitWindow(640, 480);
    // The glIsEnabled below needs a current context, so a failed window must end the test here.
    ASSERT_EQ(form.glfailed, 0);
    EXPECT_EQ(std::tie(o().glblend, o().glcullface, o().gldepthtest), std::make_tuple(2, 2, 1));
    EXPECT_EQ(noblend, 1);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(FrameworkOptionsTest, ShippedOptionFilesMakeAFreshInstall) {
    std::filesystem::create_directories("data/talmu");
    // posix_spawn wants pointers to non-const characters and a null entry as the end of the list;
    // argument 1 is the folder to write to.
    char* argv[] = {const_cast<char*>(KESTROVA_FRAMEWORK_OPTIONS), const_cast<char*>("data/talmu"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // Waiting for the exit makes sure the files are complete before they are read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Nothing of the making machine's display is in them.
    EXPECT_NE(plat::readFile("data/talmu/tlmgraph.dco").value().find(">|13|0|1||0|0|0|1|0||"), std::string::npos);

    RecordingForm fresh;
    EXPECT_EQ(fresh.FolderFieldCaption(), "first"); // the first start runs the graphics test
    EXPECT_FALSE(plat::fileExists("errors.txt"));
    const TTLMOptions& x = fresh.appoptions;
    EXPECT_EQ(std::tie(x.resindex, x.texdetail, x.detail3d, x.musicvol, x.windowstyle, x.glblend),
              std::make_tuple(3, 2, 3, 1, 1, 1));
    EXPECT_EQ(fresh.GetCaption(G, x.i_g_lbres), "800 x 600");
}
