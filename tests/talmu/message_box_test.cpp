// The message box and its layouts, numbered messages, the info box, the modal waits in nested
// frames and the application-wide error handler.
#include "recording_form.h"

#include "platform/files.h"
#include "platform/ticks.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A form that runs `body` inside its first main frame and then closes; every nested frame
// counts and runs `nested`.
class BoxForm : public RecordingForm {
public:
    BoxForm() {
        on[hkFrame] = [this](int parameter) {
            if (parameter == 0) {
                ++nestedFrames;
                if (nested) nested();
                return;
            }
            if (auto run = std::exchange(body, nullptr)) run();
            closeme();
        };
    }
    void run(std::function<void()> inFrame) {
        body = std::move(inFrame);
        Run();
    }
    void addMessage(int id, int kind, const std::string& title, const std::string& text) {
        TTLMMessage m{};
        m.id = id;
        m.kind = kind;
        m.title = title;
        m.text = text;
        messages[messagecount++] = m;
    }
    void addFragment(const std::string& name, const std::string& text) {
        TTLMFragment f{};
        f.name = name;
        f.text = text;
        frags[fragcount++] = f;
    }
    // Answers boxes at once, keeping what they showed.
    void recordBoxes(int answer = 1) {
        boxanswer = [this, answer](int id, int kind, const std::string& title, const std::string& text) {
            shown.push_back({id, kind, title, text});
            return answer;
        };
    }
    struct Shown {
        int id, kind;
        std::string title, text;
    };
    std::vector<Shown> shown;
    std::function<void()> body, nested;
    int nestedFrames = 0;

    TTLMDialog& box() { return DialogRecord(diMsgBox); }
    TTLMElement& element(int e) { return ElementRecord(diMsgBox, e); }
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        postMessage(plat::MessageKind::Activate);
    }
};

} // namespace

// Box geometry by layout, kind and the text's extra lines (a line wraps after the line length
// less 6 characters; the wide box's line length is 77 / 1.14 = 68).
TEST_F(MessageBoxTest, LayoutsByKindAndLineCount) {
    struct Case {
        const char* what;
        std::string text;
        int kind, layout;
        int width, height, y, buttonY, textX, textY, lineLength;
    } cases[] = {
        {"wide, 130 characters: two extra lines", std::string(130, 'a'), 0, 0, 600, 209, 208, 159, 20, 60, 68},
        {"wide and low, one line", "kurz", 1, 0, 600, 135, 450, 97, 20, 50, 68},
        {"Yes/No, a CR after a wrapped line counts twice", std::string(63, 'a') + "\rb", 4, 0, 600, 209, 208, 159, 20,
         60, 68},
        {"narrow, one extra line", std::string(60, 'a'), 1, 100, 420, 127, 462, 79, 10, 15, 48},
        {"narrow, three extra lines", "a\rb\rc\rd", 0, 101, 420, 171, 418, 123, 10, 23, 48},
    };
    for (const auto& c : cases) {
        BoxForm form;
        form.recordBoxes();
        form.run([&] { form.msgbox(c.text, "Titel", c.kind, "", c.layout, false); });
        EXPECT_EQ(form.box().width, c.width) << c.what;
        EXPECT_EQ(form.box().height, c.height) << c.what;
        EXPECT_EQ(form.box().y, c.y) << c.what;
        EXPECT_EQ(form.box().x, c.width == 420 ? 350 : 100) << c.what;
        const TTLMElement& text = form.element(form.tMsgBox);
        EXPECT_EQ(text.x, c.textX) << c.what;
        EXPECT_EQ(text.y, c.textY) << c.what;
        EXPECT_EQ(text.width, c.lineLength) << c.what;
        EXPECT_EQ(form.GetCaption(form.diMsgBox, form.tMsgBox), c.text) << c.what;
        for (int b : {form.bMsgBox, form.bMsgBoxYes, form.bMsgBoxNo}) EXPECT_EQ(form.element(b).y, c.buttonY) << c.what;
        EXPECT_EQ(form.GetCaption(form.diMsgBox, 1), c.layout ? "" : "Titel") << c.what;
    }
}

TEST_F(MessageBoxTest, ButtonsByKind) {
    BoxForm form;
    form.addFragment("f_ja", "Ja");
    form.addFragment("f_nein", "Nein");
    form.recordBoxes();
    auto shownButtons = [&] {
        std::vector<std::string> out;
        for (int b : {form.bMsgBox, form.bMsgBoxYes, form.bMsgBoxNo})
            if (form.element(b).visible) out.push_back(form.GetCaption(form.diMsgBox, b));
        return out;
    };
    using V = std::vector<std::string>;
    form.run([&] {
        form.msgbox("t", "", 4);
        EXPECT_EQ(shownButtons(), (V{"!Ja", "!Nein"}));
        EXPECT_EQ(form.element(form.bMsgBoxYes).x, 120); // Yes and No keep their places
        EXPECT_EQ(form.element(form.bMsgBoxNo).x, 300);
        form.msgbox("t", "", 0);
        EXPECT_EQ(shownButtons(), (V{"!OK"}));
        EXPECT_EQ(form.element(form.bMsgBox).x, 225);
        form.msgbox("t", "", 1, "Weiter", 100, false);
        EXPECT_EQ(shownButtons(), (V{"Weiter"}));
        EXPECT_EQ(form.element(form.bMsgBox).x, 125);
        form.msgbox("t", "", 2); // another kind keeps the buttons as they were
        EXPECT_EQ(shownButtons(), (V{"Weiter"}));
    });
}

TEST_F(MessageBoxTest, NumberedMessagesFillTheirPlaceholders) {
    BoxForm form;
    form.addMessage(13, 0, "Pot %1 %2", "%1 %2 %1 %3 %4");
    form.addMessage(7, 4, "Speichern", "\"%1\" ersetzen?");
    form.recordBoxes();
    form.run([&] {
        form.msgboxi(13, "3", "500", "x", "y");
        form.msgboxi(7, "Spiel %2");
        form.msgboxi(99);
    });
    ASSERT_EQ(form.shown.size(), 3u);
    EXPECT_EQ(form.shown[0].title, "Pot 3 %2"); // only %1 is filled in a title
    EXPECT_EQ(form.shown[0].text, "3 500 %1 x y");
    EXPECT_EQ(form.shown[0].id, 13);
    EXPECT_EQ(form.shown[1].text, "\"Spiel %2\" ersetzen?"); // an argument is not searched again
    EXPECT_EQ(form.shown[1].kind, 4);
    EXPECT_EQ(form.shown[2].text, ""); // an unknown id shows an empty box
    EXPECT_EQ(form.shown[2].kind, 0);
}

TEST_F(MessageBoxTest, FastModeShowsEmptyNumberedMessages) {
    BoxForm form;
    form.addMessage(1, 4, "Bestenliste", "Leeren?");
    form.recordBoxes();
    form.run([&] {
        form.appoptions.debugflags[dsFastMode] = 1; // start-up clears the switches
        form.msgboxi(1);
    });
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0].text, "");
    EXPECT_EQ(form.shown[0].kind, 0);
}

TEST_F(MessageBoxTest, InfoBoxAndCustomBoxOpenWithoutWaiting) {
    BoxForm form;
    form.boxanswer = nullptr;
    form.run([&] {
        form.ShowInfoBox(std::string(100, 'e'), "Hinweis");
        const TTLMDialog& info = form.DialogRecord(form.diInfoBox);
        EXPECT_EQ(info.height, 184);
        EXPECT_EQ(info.y, 208);
        EXPECT_EQ(form.ElementRecord(form.diInfoBox, form.bInfoBox).y, 139);
        EXPECT_EQ(form.active, form.diInfoBox);
        form.exceptme("kaputt");
        EXPECT_EQ(form.GetCaption(form.diInfoBox, 1), "Hinweis"); // no title: the last one stays
        EXPECT_EQ(form.GetCaption(form.diInfoBox, form.tInfoBox), "kaputt");

        int d = form.CreateCustomDialog(0, 0, 100, 100, 1, "#result", 0, 0, "", 1.0f);
        int text = form.CreateObject(ekLabel, 0, 0, "");
        int button = form.CreateObject(ekButton, 0, 0, "Weiter");
        EXPECT_EQ(form.custommsgbox(d, text, std::string(45, 'p')), 0);
        EXPECT_EQ(form.DialogRecord(d).height, 127);
        EXPECT_EQ(form.DialogRecord(d).y, 462);
        EXPECT_EQ(form.ElementRecord(d, button).y, 79);
        EXPECT_EQ(form.ElementRecord(d, button).x, 125);
        EXPECT_EQ(form.active, d);
    });
    EXPECT_EQ(form.nestedFrames, 0);
}

// Waits in nested frames: the game hook sees frames (-2, 0) and no game step.
TEST_F(MessageBoxTest, AWaitEndsOnAClickOnDowaitClearedAndOnClosing) {
    BoxForm form;
    form.boxanswer = nullptr;
    form.addFragment("f_ja", "Ja");
    form.addFragment("f_nein", "Nein");
    int clickAt = 0, clearAt = 0, closeAt = 0, button = 0;
    form.nested = [&] {
        int n = form.nestedFrames;
        if (n == clickAt) form.CreateClickEvent(form.diMsgBox, button);
        if (n == clearAt) form.dowait = false;
        if (n == closeAt) form.closeme();
    };
    form.run([&] {
        clickAt = 3;
        button = form.bMsgBoxYes;
        EXPECT_EQ(form.msgbox("Sicher?", "", 4), 6);
        EXPECT_EQ(form.nestedFrames, 3);
        EXPECT_FALSE(form.dowait);

        clickAt = 5;
        button = form.bMsgBoxNo;
        EXPECT_EQ(form.msgbox("Sicher?", "", 4), 7);

        clickAt = 7;
        button = form.bMsgBox;
        EXPECT_EQ(form.msgbox("Gut.", "", 0), 1);

        clickAt = 0;
        form.msgresult = 6; // a Yes of an earlier box must not answer the next one
        clearAt = 9;
        EXPECT_EQ(form.msgbox("Sicher?", "", 4), 0);
        EXPECT_EQ(form.nestedFrames, 9);

        closeAt = 11;
        EXPECT_EQ(form.msgbox("Sicher?", "", 4), 0);
        EXPECT_EQ(form.nestedFrames, 11);
    });
    EXPECT_EQ(form.count(hkFrame, hkFrame), 1);
    EXPECT_EQ(form.count(hkFrame, 0), 11);
}

// A box opened while another waits takes the box over; both waits end when it is hidden, and
// the outer one has no answer of its own.
TEST_F(MessageBoxTest, NestedBoxesEndTogether) {
    BoxForm form;
    form.boxanswer = nullptr;
    int inner = -1;
    form.nested = [&] {
        if (form.nestedFrames == 2) inner = form.msgbox("Innen", "", 4);
        if (form.nestedFrames == 4) form.CreateClickEvent(form.diMsgBox, form.bMsgBoxYes);
    };
    int outer = -1;
    form.run([&] { outer = form.msgbox("Aussen", "", 4); });
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(form.nestedFrames, 4);
}

TEST_F(MessageBoxTest, WaitForClickEndsWhenTheActiveDialogIsHidden) {
    BoxForm form;
    form.boxanswer = nullptr;
    int d = 0;
    form.nested = [&] {
        if (form.nestedFrames == 3) form.HideDialog(d);
    };
    form.run([&] {
        d = form.CreateCustomDialog(0, 0, 100, 100, 1, "Warten", 0, 0, "", 1.0f);
        form.ShowDialog(d);
        form.waitforclick();
        EXPECT_FALSE(form.dowait);
    });
    EXPECT_EQ(form.nestedFrames, 3);
}

// Each test runs in a fresh working folder (work_folder.cpp), so errors.txt starts missing.
// Message 7 of the shipped table over a game dialog, on screen for KESTROVA_SHOWCASE_HOLD ms
// (for a screenshot under xvfb-run), then answered No through the click path.
TEST_F(MessageBoxTest, ShowcaseYesNoOverADialog) {
    const char* hold = std::getenv("KESTROVA_SHOWCASE_HOLD");
    const std::uint32_t holdMs = hold ? static_cast<std::uint32_t>(std::atoi(hold)) : 0;
    BoxForm form;
    form.boxanswer = nullptr;
    const std::string local = std::string(KESTROVA_GAME_DIR) + "/data/local/";
    readFragments(plat::readFile(local + "fragments.txt").value_or(""), 1, form.frags);
    readMessages(plat::readFile(local + "messages.txt").value_or(""), 1, form.messages);
    std::uint32_t shownAt = 0;
    form.nested = [&] {
        if (shownAt == 0) shownAt = plat::ticks();
        if (form.nestedFrames > 30 && plat::ticks() - shownAt >= holdMs)
            form.CreateClickEvent(form.diMsgBox, form.bMsgBoxNo);
    };
    int answer = -1;
    form.run([&] {
        int d = form.CreateCustomDialog(60, 40, 680, 520, 0, "Spiel speichern", 1, 0, "", 1.5f);
        form.CreateObject(ekLabel, 60, 120, "Name des Spielstands:");
        form.CreateCustomObject(ekEdit, 300, 118, "Turnier 3", 240, 3, 28, 1.0f);
        form.ShowDialog(d);
        answer = form.msgboxi(7, "Turnier 3");
    });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(form.GetCaption(form.diMsgBox, form.bMsgBoxYes), "!Ja");
}

class ErrorLogTest : public MessageBoxTest {
protected:
    static std::string log() { return plat::readFile("errors.txt").value_or("<missing>"); }
};

TEST_F(ErrorLogTest, AnErrorIsLoggedShownInTheFrameworkBoxAndCloses) {
    BoxForm form;
    form.recordBoxes();
    form.run([&] { throw std::runtime_error("erster Fehler"); });
    EXPECT_EQ(log(), "\r\nerster Fehler");
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0].title, "Fehler in " + form.exename);
    EXPECT_EQ(form.shown[0].text, "erster Fehler");
    EXPECT_TRUE(form.closing());

    BoxForm second;
    second.recordBoxes();
    second.run([&] { throw std::runtime_error("zweiter Fehler"); });
    EXPECT_EQ(log(), "\r\nerster Fehler\r\nzweiter Fehler"); // oldest first
}

// An error in a frame of the error box's own wait does not open a second box: it closes.
TEST_F(ErrorLogTest, AnErrorWhileTheErrorIsShownCloses) {
    BoxForm form;
    form.boxanswer = nullptr;
    form.nested = [&] { throw std::runtime_error("Folgefehler"); };
    form.run([&] { throw std::runtime_error("Fehler"); });
    EXPECT_EQ(log(), "\r\nFehler\r\nFolgefehler");
    EXPECT_EQ(form.nestedFrames, 1);
    EXPECT_TRUE(form.closing());
}

TEST_F(ErrorLogTest, WithEdropAnErrorIsOnlyLogged) {
    BoxForm form;
    form.recordBoxes();
    form.edrop = true;
    form.run([&] {
        form.pException(std::runtime_error("nur ins Log"));
        EXPECT_FALSE(form.closing());
    });
    EXPECT_EQ(log(), "\r\nnur ins Log");
    EXPECT_TRUE(form.shown.empty());
}

// A log that cannot be written (a folder in its place, a full disk) or read (no permission) is
// never replaced: the entry goes to stderr, and every later entry tries the file again.
TEST_F(ErrorLogTest, AnEntryTheLogCannotTakeGoesToStderrAndLaterOnesTryAgain) {
    BoxForm form;
    std::filesystem::create_directory("errors.txt");
    testing::internal::CaptureStderr();
    form.AppendErrorLog("bei vollem Laufwerk");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "errors.txt: bei vollem Laufwerk\n");
    std::filesystem::remove("errors.txt");
    form.AppendErrorLog("danach wieder");
    EXPECT_EQ(log(), "\r\ndanach wieder");

    plat::injectReadFaults([](const std::string& path) { return path.ends_with("errors.txt") ? EACCES : 0; });
    testing::internal::CaptureStderr();
    form.AppendErrorLog("nicht lesbar");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "errors.txt: nicht lesbar\n");
    plat::injectReadFaults({});
    EXPECT_EQ(log(), "\r\ndanach wieder") << "the unread log was not written over";
}
