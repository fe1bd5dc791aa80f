// The framework in one class: the base of the game's main form. It owns the window and the
// OpenGL context, the dialogs and their elements, the main loop and the one game hook.
//
// [SECTION] Object, start-up and shut-down      application.cpp, first_start_test.cpp
// [SECTION] Main loop and frame timing          main_loop.cpp
// [SECTION] Window, display modes, GL context   display.cpp, gl_setup.cpp, aspect_layout.cpp
// [SECTION] Window messages                     window_messages.cpp
// [SECTION] Localisation tables, error log      localisation.cpp, message_boxes.cpp
// [SECTION] Work finished by later framework modules (one function each, doing the least):
//           framework dialogs and option files, textures, dialog painter and fades, mouse and
//           keyboard events, message boxes and the error log
#pragma once

#include "platform/checked_array.h"
#include "platform/messages.h"
#include "talmu/dialog_records.h"
#include "talmu/frame_info.h"
#include "talmu/fullscreen.h"
#include "talmu/hook_codes.h"
#include "talmu/localisation.h"
#include "talmu/options.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Width/height of the projection: 16/9, 1.6 or 4/3.
extern double viewaspect;
// Base vertical view angle in degrees.
extern std::int32_t viewangle;
// The settings dialog's "GL_BLEND:" list is not at "Enabled".
extern std::uint8_t noblend;

// The four aspect classes of a window; exactly one holds.
enum class TAspectClass { a54, a43, a1610, a169 };
TAspectClass aspectClassOf(int width, int height);

// Results of the first-start graphics test (frame counts of its runs).
struct TBenchCounts {
    int i = 0; // 640x480x16, plain scene
    int j = 0; // 800x600x32 with effects
    int k = 0; // 800x600x32, plain
    int l = 0; // 800x600x32, heavy scene
};
struct TBenchResult {
    bool bits32 = false;
    bool effects = false;
    int sizeclass = 1; // 1 640x480, 2 800x600, 3 1024x768, 4 desktop size
    int detail3d = 1;
    int fxdetail = 1;
};
TBenchResult classifyBenchmark(const TBenchCounts& c);
// The largest memory class (64, 128 or 256) of a video memory in millions of bytes, 0 for none.
int videoMemoryClass(int vidmemMillions);

class TTLMApplication {
public:
    using TTLMBooleanEvent = std::function<bool()>;
    using tTLMClickEvent = std::function<void(int dialogid, int elementid)>;
    // The form's wheel-down handler, which the game assigns: it is the game hook.
    using THookHandler = std::function<void(int x, int y)>;

    TTLMApplication();
    virtual ~TTLMApplication();
    TTLMApplication(const TTLMApplication&) = delete;
    TTLMApplication& operator=(const TTLMApplication&) = delete;

    // ---- [SECTION] Object, start-up and shut-down -------------------------------------------
    // Shows the form: its first paint runs the whole program and returns when it closes.
    void Run();
    void paintgoon();
    // The shut-down sequence (hook -5 first); the destructor runs it when nobody did.
    void Destroy();
    void closeme();
    void closeit();
    bool closing() const { return appstate == 3; }
    void CallGameHook(int x, int y);

    THookHandler OnMouseWheelDown;
    TTLMBooleanEvent onCanClose;
    tTLMClickEvent onElementClick, onElementDrag, onElementDown, onElementOver, onElementOut;
    // Socket, music and thread messages for the game's own handlers.
    std::function<void(const plat::Message&)> onGameMessage;

    std::uint8_t appstate = 0; // 0 new, 1 switching the display, 2 running, 3 closing
    std::string workdir;
    std::uint8_t starting = 0;
    std::uint8_t glfailed = 0;
    std::uint8_t depthchanged = 0;
    std::int32_t olddepth = 0;
    std::int32_t benchrun = -1;
    std::string folderfield;
    std::int32_t vidmem = 0; // millions of bytes
    std::uint8_t bench32 = 0, benchfx = 0;
    std::int32_t benchtex = 0, bench3d = 0, benchres = 0, benchfxdetail = 0;
    std::unique_ptr<tFullScreen> fullscr;
    bool fullscreen = false;
    plat::CArray<TDisplayMode, 1, 13> resolutions{};
    std::uint8_t hookhandled = 0;
    std::int32_t diInfoBox = 1, bInfoBox = 0, tInfoBox = 0;
    std::int32_t diMsgBox = 2, tMsgBox = 0, bMsgBox = 0, bMsgBoxYes = 0, bMsgBoxNo = 0;
    std::int32_t eHintText = 0;
    bool edrop = false;
    float fratio = 1.14f;
    std::int32_t filter = 9729;     // GL_LINEAR
    std::string exename;            // the executable's file name, for the boxes' captions
    std::string title = "Kestrova"; // the window's title

    // ---- [SECTION] Main loop and frame timing -----------------------------------------------
    void Mainloop(int nested);
    void setglobalmove(int i, int value) { globalmoves[i] = static_cast<float>(value); }
    float getglobalmove(int i) const { return globalmoves[i]; }
    // Each mouse poll turns the 11 angle slots by their speed over the frame rate.
    void AdvanceAngles();
    bool SetTes(const std::string& text);
    void timeini(int n);
    void timestart0(int i);
    void timestart(int i, const std::string& name);
    void timestop(int i);
    void timeshow();

    TTLMInfo info;
    std::int32_t framecount = 0;
    std::uint32_t stattick = 0;
    std::uint32_t histtick = 0;
    float steprate = 0, stepratio = 0;
    std::int32_t idlepasses = 0;
    std::uint32_t wakentick = 0;
    std::int32_t extrahold = 0;
    std::int32_t savedframes = 0;
    std::uint32_t savedstatage = 0, savedhistage = 0;
    bool globaltick = false;
    std::uint32_t block_fps = 0;
    bool kflag = false;
    bool full = false;
    bool beta = false;
    plat::CArray<float, 1, 11> globalmoves{};
    TTLMTimer profiler;

    // ---- [SECTION] Window, display modes, GL context ----------------------------------------
    void InitWindow(int width, int height);
    void SetupGL(int width, int height);
    void Gamelight();
    void ResizeViewport(int width, int height);
    // Full-screen mode `index` (-1: the chosen one); false and the reason when it failed.
    bool fulls(int index, bool reload, std::string* failure = nullptr);
    void norms();
    void nofu();
    int checksize(int h);
    void setbuttons();
    bool depthx(int bits);
    void ShowDisplay();
    void DoneOGL();
    void showglinfo();
    void FormResizeHandler();
    void RelayoutForAspect(bool store);
    void RelayoutDialogs() { RelayoutForAspect(false); }

    // The form: outer position and size in screen pixels, and its window state.
    int Left() const { return formRect.left; }
    int Top() const { return formRect.top; }
    int Width() const { return formRect.width; }
    int Height() const { return formRect.height; }
    // Moving or sizing the form; a changed size runs the resize handler as the window does.
    void SetBounds(int left, int top, int width, int height);
    void SetSize(int width, int height) { SetBounds(formRect.left, formRect.top, width, height); }
    void SetPosition(int left, int top) { SetBounds(left, top, formRect.width, formRect.height); }
    bool maximized = false;

    std::int32_t fwidth = 0, fheight = 0; // drawing size in pixels
    bool isWindow = true;

    // ---- Framework data used from here on by every module -----------------------------------
    TTLMOptions appoptions;
    TTLMDialogList diags;
    std::int32_t active = 0, lastactive = 0, createin = 0;
    std::uint8_t kbcboth = 0;
    bool kcon = false, kcblock = false, kcion = true;
    bool kchandled = false;
    bool dowait = false;

    // ---- [SECTION] Work finished by later framework modules ---------------------------------
    void CreateFrameworkDialogs();
    void CreateMessageBoxButtons();
    void loadcompletely();
    void SaveFrameworkOptions();
    void TLMOptionFromDialog(bool acceptAsApplied);
    // The graphics dialog set to windowed mode at a window-size entry, or to a full-screen mode.
    void SetGraphicsWindowed(int resEntry);
    void SetGraphicsFullscreen(int modeIndex);
    // The detail settings of the graphics dialog (effects on/off and the three detail lists).
    void SetGraphicsDetail(bool effects, int texdetail, int detail3d, int fxdetail);
    void LoadText(const std::string& folder);
    void BlendTimersStep();
    void DialogBlendCheck();
    void DialogPaint();
    void Coords(int x, int y, bool same);
    void FormMouseDownHandler(int button, int x, int y);
    void FormMouseUpHandler(int button, int x, int y);
    void FormMouseWheelHandler(int delta);
    void AppMessageHandler(int key, bool shift);
    void FormKeyUpHandler(int key);
    std::string FolderFieldCaption() const;
    void SetFolderFieldCaption(const std::string& caption);
    void ShowFpsLabels(const std::string& figure);
    void ShowWindowSizeLabels();
    // A framework message box (kind 0: one button, 4: Yes/No); waits in nested frames.
    int msgbox(const std::string& text, const std::string& title, int kind);
    void ShowInfoBox(const std::string& text, const std::string& title);
    void pException(const std::exception& e);

    // ---- [SECTION] Localisation tables and error log -----------------------------------------
    void SetLanguage(const std::string& name, int column);
    void LocalizeFrags(); // data\local\fragments.txt into `frags`
    void LocalizeMess();  // data\local\messages.txt into `messages`
    // The text of the first fragment of that name (case-sensitive); "" when none, or in fast mode.
    std::string frag(std::string_view name) const;
    // The first message of that id; an empty entry (id 0, kind 0, no texts) when none, or in fast mode.
    TTLMMessage mes(std::int32_t id) const;
    // Appends CR LF and the message to errors.txt in the working folder.
    void AppendErrorLog(const std::string& message);

    std::string local;        // the language name given to SetLanguage ("deutsch")
    std::int32_t localid = 1; // the language column read, 1 or 2
    TTLMFragmentTable frags{};
    std::int32_t fragcount = 0;
    TTLMMessageTable messages{};
    std::int32_t messagecount = 0;

protected:
    // Pending window messages, each in its own error guard.
    void ProcessMessages();
    void HandleMessage(const plat::Message& m);
    // Runs one step inside the error guard: an error reaches pException, not the loop.
    void guarded(const std::function<void()>& step);

private:
    void ReleaseFramework();
    void RunFirstStartTest();
    void SettleBenchMode(int width, int height);
    void MeasureBenchRun(int parameter, int& counter);
    int BenchDisplayMode(const TBenchResult& r) const;
    void ApplyCommandLineDisplay();
    void ReportColourDepthFailure();
    void RestoreDepthAtExit();
    void FallBackToWindow(const std::string& failure);
    void IdlePass();
    void WakeUp(std::uint32_t now);
    void SetPassState(int pass);
    void StatisticsStep(std::uint32_t now);
    void SlowOpenGLCheck(std::uint32_t now);
    void PollMouse();

    plat::Rect formRect{0, 0, 640, 480};
    bool destroyed = false;
    bool relayoutStored = false;
    std::uint32_t benchstamp = 0; // tick at which the slow-OpenGL check began counting
    std::uint32_t benchframes = 0;
    int lastMouseX = -1, lastMouseY = -1;
    std::string folderFieldText = "data\\talmu\\";
};

// The second character of command-line parameter n (1-based), or 0.
char paramChar(int n);
// Command-line parameter n (1-based), or "".
std::string paramStr(int n);
