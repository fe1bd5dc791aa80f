// The framework in one class: the base of the game's main form. It owns the window and the
// OpenGL context, the dialogs and their elements, the main loop and the one game hook.
//
// [SECTION] Object, start-up and shut-down        application.cpp, first_start_detail_probe.cpp
// [SECTION] Main loop and frame timing            main_loop.cpp
// [SECTION] Window, display modes, GL context     window_modes.cpp, fullscreen.cpp, gl_setup.cpp,
//                                                 wide_screen_layout.cpp, window_messages.cpp
// [SECTION] Dialogs and elements                  dialog_model.cpp, element_creation.cpp
// [SECTION] Element properties and the string container
//                                                 element_properties.cpp, element_texts.cpp,
//                                                 string_container.cpp
// [SECTION] Dialog-state files and framework options
//                                                 dialog_state.cpp, dco_format.cpp, raw_dialog.cpp,
//                                                 framework_options.cpp
// [SECTION] The framework's own dialogs           framework_dialogs.cpp, settings_dialog.cpp,
//                                                 graphics_dialog.cpp
// [SECTION] Frame and input entry points          input.cpp, textures.cpp, gui_primitives.cpp,
//                                                 painter.cpp
// [SECTION] Textures and the loading screen       textures.cpp, texture.cpp, glyph_widths.cpp
// [SECTION] Drawing primitives and fades          gui_primitives.cpp
// [SECTION] Bitmap font and text                  bitmap_font.cpp, text_layout.cpp, text_width.cpp
// [SECTION] Dialog painter and rounded frames     painter.cpp, frame_boxes.cpp, rounded_frames.cpp,
//                                                 element_painter.cpp and the *_painter.cpp files
// [SECTION] Mouse hit test and element events     mouse_events.cpp, element_clicks.cpp
// [SECTION] Keyboard navigation and focus         keyboard_focus.cpp, edit_keys.cpp
// [SECTION] Localisation tables, message boxes and the error log
//                                                 localisation.cpp, message_boxes.cpp
#pragma once

#include "platform/checked_array.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "platform/stop_signal.h"
#include "talmu/dialog_records.h"
#include "talmu/frame_info.h"
#include "talmu/fullscreen.h"
#include "talmu/hook_codes.h"
#include "talmu/localisation.h"
#include "talmu/options.h"
#include "talmu/string_container.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // True once the close is decided or a stop signal arrived (see plat::catchStopSignals).
    bool closing() const { return appstate == 3 || plat::stopSignalled(); }
    void CallGameHook(int x, int y);

    THookHandler OnMouseWheelDown;
    TTLMBooleanEvent onCanClose;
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
    // The colour and depth buffers cleared, as every main-loop pass begins its frame.
    void ClearFrameBuffers();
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
    std::uint64_t mainLoopPasses = 0; // every pass, nested ones included; never reset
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
    std::int32_t kcDIndex = 0, kcEIndex = 0; // the keyboard focus: dialog and element
    bool kchandled = false;
    bool dowait = false;

    // ---- [SECTION] Dialogs and elements -----------------------------------------------------
    // Positions and sizes are design units of the 800 x 600 space; an element's x and y are
    // relative to its dialog. Every creation works in the create-in dialog `createin`.
    int CreateCustomDialog(int x, int y, int width, int height, std::uint8_t onlyactive, const std::string& caption,
                           std::uint8_t framed, int rounding, const std::string& background, float scale);
    // big: 640 x 500 at (80, 50), else 220 x 410 at (300, 80); shown only while active, framed.
    int CreateCapDialog(std::uint8_t big, const std::string& caption);
    void SetNewDialog(int dialog, int rounding, const std::string& background, float titlescale, std::uint8_t framed);
    void SetCreateIn(int dialog) { createin = dialog; }
    // Width or height -1 takes the kind's default size; lists get their arrows, thumb or slider.
    int CreateCustomObject(std::uint8_t kind, int x, int y, const std::string& caption, int width, int height,
                           float extra, float scale);
    int CreateObject(std::uint8_t kind, int x, int y, const std::string& caption);
    int CreateSpecialObject(std::uint8_t kind, int x, int y, int width, int height, std::uint8_t subtype,
                            const std::string& caption);
    // Sub-type 8 makes a plain push button whose width follows its caption.
    int CreateCustomSpecialObject(std::uint8_t kind, int x, int y, int width, int height, std::uint8_t subtype,
                                  const std::string& caption, const std::string& unused, int value, int margin,
                                  int selection, int top, float scale);
    void ShowDialog(int d); // shown, active and the key-input dialog
    void CallDialog(int d); // opened on top of the active dialog's caller chain
    void HideDialog(int d); // hidden; its caller becomes active again
    void VsbDialog(int d, std::uint8_t shown);
    void InvsbDialog(int d);
    void SetDIndex(int d) { diags.dindex = d; }
    // Enables or disables all descendants; an unchecked check box keeps its own children off.
    void AbleChilds(int d, int e, std::uint8_t value);
    // Shows or hides the children; deeper descendants are hidden.
    void VsbChilds(int d, int e, std::uint8_t value);
    // Dialog 0 is the all-zero record; an element id outside 1..132 is the range error.
    TTLMDialog& DialogRecord(int d);
    TTLMElement& ElementRecord(int d, int e);
    // A text's width in glyph units (x 11.5 x scale gives design units).
    float charwidth(std::string_view text) const;

    // ---- [SECTION] Element properties and the string container -------------------------------
    // A dialog id of 1000 or more names dialog id - 1000 and the lines' second column.
    using TTLMPaintCall = std::function<void(int dialog, int element, int x, int y)>;
    bool isChecked(int d, int e);
    bool isEnabled(int d, int e);
    // Shown, or still fading out.
    bool isVisible(int d, int e);
    static bool IsShownOrFading(const TTLMFade& f) { return f.current != 0 || f.mode == 2; }
    void ReadBoolean(int d, int e, std::uint8_t& flag);
    void SetBoolean(int d, int e, std::uint8_t flag);
    void SetEnabled(int d, int e, std::uint8_t flag);
    void SetVisible(int d, int e, std::uint8_t flag);         // the fade follows
    void SetVisibleAbsolute(int d, int e, std::uint8_t flag); // at once, without fading
    void ReadCaption(int d, int e, std::string& text);
    void ReadHint(int d, int e, std::string& text);
    void ReadHighlight(int d, int e, std::string& text);
    // With zero set, an empty text reads "0".
    std::string GetCaption(int d, int e, std::uint8_t zero = 0);
    std::string GetHint(int d, int e, std::uint8_t zero = 0);
    std::string GetHighlight(int d, int e, std::uint8_t zero = 0);
    // The line numbered by the element's TopIndex (a choice list's current entry).
    std::string GetText(int d, int e, std::uint8_t zero = 0);
    void ReadSelIndex(int d, int e, int& i);
    void ReadTopIndex(int d, int e, int& i);
    void SetSelIndex(int d, int e, int i);
    void SetTopIndex(int d, int e, int i);
    void SetTi(int d, int e, int i);
    // On a page control also shows the members of that page and hides the others.
    void SetPageIndex(int d, int e, int page);
    void SetCaption(int d, int e, const std::string& text);
    void SetHint(int d, int e, const std::string& text);
    void SetHighlight(int d, int e, const std::string& text);
    // In the create-in dialog: c becomes the last child of e.
    void AddChild(int e, int c);
    // In the create-in dialog: position 0 appends, -1 inserts at the top, n > 0 sets the second
    // column of line n, below -1 overwrites the last line.
    void AddString(int e, const std::string& text, int position);
    // Line n; "" when the element has no such line.
    std::string GetLine(int d, int e, int n);
    // A list's thumb placed for its TopIndex; the list's TopIndex kept within its rows.
    void PlaceListThumb(int d, int list);
    void DelStrings(int d, int e, std::uint8_t reset);
    // The paint callback of an `ekCustom` element; records never hold it.
    void SetPaintCall(int d, int e, TTLMPaintCall callback);
    const TTLMPaintCall* PaintCall(int d, int e) const;
    // Text offset n of the element (the marker text when it has none), cut to maxlength.
    std::string ReadElementLine(int d, int e, int n, int maxlength = 255);
    // Stores at text offset n; an offset the element does not own shows the overflow box.
    void WriteElementLine(const std::string& text, int d, int e, int n);

    TTLMStringContainer scon;

    // ---- [SECTION] Dialog-state files and framework options ----------------------------------
    // The .dco state of a dialog (enabled, visible, checked, indices, edit texts, lines).
    void SaveToFile(int dialog, const std::string& path);
    // SaveToFile for each (dialog, path); a state that cannot be written is one line in the log.
    void SaveEachToFile(const std::vector<std::pair<int, std::string>>& states);
    // page 0 takes every element; any other page only that page's elements. A missing file
    // leaves the dialog as it is; a damaged one is applied up to the damage and logged; one that
    // cannot be read is logged and not written over in this run.
    void LoadFromFile(int dialog, const std::string& path, int page);
    std::string DialogStateText(int dialog);
    void LoadDialogState(int dialog, std::string_view text, int page, const std::string& source);
    // The dialog record byte for byte. Loading refuses (false, dialog unchanged) a record that
    // is short, damaged or refers outside this program's dialogs and string container.
    void SaveExactlyToFile(int dialog, const std::string& path);
    bool LoadExactlyFromFile(int dialog, const std::string& path);
    bool LoadDialogRecord(int dialog, std::string_view bytes);
    // Every game dialog (above the framework's seven) to or from data\settings\di_<id>.dco.
    void saveall();
    void loadall();
    // tlmopt.dco and tlmgraph.dco, in data\talmu when tlmopt.dco is there, else the working folder.
    void SaveFrameworkOptions();
    void LoadFrameworkOptions();
    // The option files, the window geometry, then the options from the dialogs.
    void loadcompletely();
    // The options record from the settings and graphics dialogs; accept marks the choice applied.
    void TLMOptionFromDialog(bool accept);
    // Below 32 colour bits the effects are off and their list disabled.
    void EffectsByDepth(int colourbits);
    // The graphics dialog on its page "Grafik" or "Sound".
    void call_tlmgrafik();
    void call_tlmsound();

    // ---- [SECTION] The framework's own dialogs ------------------------------------------------
    void CreateFrameworkDialogs();
    // The message box's three buttons; made after the game's start-up, they are its last elements.
    void CreateMessageBoxButtons();
    // The graphics dialog set to windowed mode at a window-size entry, or to a full-screen mode.
    void SetGraphicsWindowed(int resEntry);
    void SetGraphicsFullscreen(int modeIndex);
    // The detail settings of the graphics dialog (effects on/off and the three detail lists).
    void SetGraphicsDetail(bool effects, int texdetail, int detail3d, int fxdetail);
    // The full-screen mode list refilled from this machine's display modes.
    void FillFullscreenList();
    // The settings dialog's folder field: "first" in a fresh option file.
    std::string FolderFieldCaption();
    void SetFolderFieldCaption(const std::string& caption);
    void ShowFpsLabels(const std::string& figure);
    void ShowWindowSizeLabels();

    // ---- [SECTION] Frame and input entry points --------------------------------------------
    void LoadText(const std::string& folder);
    void BlendTimersStep();
    void DialogBlendCheck();
    void DialogPaint();
    // The main loop's poll; same: the position equals the previous poll's.
    void Coords(int x, int y, bool same) { Coords(x, y, 0, same, 1, 1); }
    void FormMouseDownHandler(int button, int x, int y);
    void FormMouseUpHandler(int button, int x, int y);
    void FormMouseWheelHandler(int delta);
    void AppMessageHandler(int key, bool shift);
    void FormKeyUpHandler(int key);

    // ---- [SECTION] Textures and the loading screen          textures.cpp, glyph_widths.cpp
    // A texture from a picture file (id 0: the next automatic id); returns the texture counter.
    std::int32_t ltexLoad(const std::string& name, std::int32_t id, bool forcealpha);
    // A texture from a picture in memory (3 or more channels, alpha dropped) at the next
    // automatic id, which it returns.
    std::int32_t ltexLoadPicture(const plat::Picture& picture);
    // Deletes a texture made by ltexLoad or ltexLoadPicture; custom textures stay.
    void ltexFree(std::int32_t id);
    // Registers a picture that is loaded again with every new GL context; returns 1000 + its slot.
    // A name registered before keeps its slot.
    std::int32_t ctexLoad(const std::string& name, std::int32_t filter);
    void SetiCaption(const std::string& text) { loadcaption = text; }
    // Draws the loading screen with the bar at percent and shows it at once.
    void SetPos(int percent, bool clear);
    // Draws the loading screen with the bar where the last SetPos left it, without showing it.
    void PaintLoadingScreen(bool clear);
    // The folder of the framework's pictures: the option's folder when it holds border.bmp,
    // else data\talmu\, else the options' folder.
    std::string PictureFolder(const std::string& folderOption) const;

    std::int32_t texcount = 0;            // textures loaded; automatic ids skip the custom range
    std::vector<std::string> customnames; // slot n - 1 holds custom texture 1000 + n
    std::int32_t tiback = 0, tititel = 0, tititel2 = 0, tidetail = 0, tiload0 = 0, tiload1 = 0;
    std::int32_t ti_fo1 = 0, ti_fo2 = 0, tilogo = 0, tilogo2 = 0, tielem = 0;
    std::int32_t widecell = 1, tiscroll = 5, ti_option = 19, loadframecell = 0;
    std::int32_t envbild = 0; // the deck kind the game loaded; 2 shifts the symbol glyphs
    std::int32_t tdetail = 0, gdetail = 0;
    std::string loadcaption;
    std::int32_t loadpos = 0; // 0..100

    // ---- [SECTION] Drawing primitives and fades               gui_primitives.cpp
    // All positions and sizes are design units; alpha multiplies into every colour drawn.
    void blendinout(int slot, int duration, bool fadein); // fade slot 0..10
    void painttransquad(int tex, int w, int h, float intensity, int, int);
    void painttransquad2(int tex, int w, int h, float alpha, int x, int y);
    void painttransquad3(int tex, int w, int h, float alpha, int x, int y);
    // tex 0..39: an atlas cell; above 39: a texture id; below 0: a tint.
    void paintquadcustom(int tex, int x, int y, int w, int h, int state, int flat, float mode, float weight,
                         std::uint8_t rotate, float alpha, float sextent);
    void paintcustomroundX(int tex, int x, float s0, float t0, float sw, float th, int y, int w, int h, int radius,
                           float alpha, int, bool shade, int stretch);
    void paintquadedit(int tex, int x, int y, int w, int h, int state, int flat, int, float alpha);
    void paintquadscroll(int tex, int x, int y, int w, int h, int state, int flat, float alpha);
    void paintquadhorlist(int tex, int x, int y, int w, int h, int state, float s0, float s1, float alpha);
    // The x offset (design units) of a menu sliding in or out at the screen's edge.
    int menutransform(int dialog, bool leftside, float alpha);
    void DrehDialog(int value, bool reset, bool negative);
    void ApplyDialogTurn();

    float turnangle = 0;
    std::uint8_t turnflag = 0;

    // ---- [SECTION] Bitmap font and text                        bitmap_font.cpp, text_layout.cpp
    static int fontindex(unsigned char byte);
    void TextPre();
    void TextPreBlack();
    bool pre_text(float x, float y);
    void printonly(std::string_view text, float size, float alpha, float barsize);
    void printglyph(unsigned char byte, float size, int glyphstyle);
    void printglyphhigh(unsigned char byte, float size, int glyphstyle, float alpha);
    // Shortens to the clip (cut back to a word boundary, ".." appended), aligns, colours and
    // draws; out receives ">" and the cut-off tail while the mouse is over the text.
    void bprintit(std::string_view text, int state, float scale, float x, float y, float weight, std::uint8_t textstyle,
                  int align, float alpha, int clip, bool force, std::string_view mask, std::string& out);
    // The last mouse position the main loop polled (window pixels).
    void SetPolledMouse(int x, int y) {
        lastMouseX = x;
        lastMouseY = y;
    }

    // ---- [SECTION] Dialog painter and rounded frames           painter.cpp, frame_boxes.cpp,
    //                                                           rounded_frames.cpp
    void FadeStep(TTLMFade& fade, bool target);
    void PaintDialogs();
    // The background, shape and frame box of dialog i.
    void PaintDialogBackground(int i);
    // One element of a drawn dialog; pass is the painter's pass (1..3).
    void PaintElement(int dialog, int element, int pass);
    void paintframebox(int x, int y, int w, int h, bool noturn, bool glow, bool border, float alpha);
    void paintshadebar(int x, int y, int w, int h, float u, float v);
    void painttabframe(int x, int y, int w, int h, int tabwidth, int tabindex, float alpha);
    void paintgradstrip(int skew, int x, int y, int w, int h, bool vertical, bool invert, int corner);
    void paintcustomround(int tex, int x, int y, float w, float h, int radius, float alpha, bool compact);
    void paintcustomroundNew(int mode, int x, int y, int w, int h, float alpha);
    void paintcustomroundC(int tex, int x, int y, int w, int h, int radius, float alpha, int);

    std::uint8_t caretshown = 0;
    std::uint32_t carettick = 0;
    std::int32_t caretelapsed = 0;
    std::int32_t dialogslide = 0; // x offset (design units) of the painted dialog's elements
    // What paintframebox and painttabframe leave for their strips: alpha, no-turn flag, frame.
    float stripalpha = 1;
    bool stripnoturn = false;
    std::int32_t tabx = 0, taby = 0, tabw = 1, tabh = 1;
    void FormKeyDownHandler(int key, bool shift);

    // ---- [SECTION] Mouse hit test and element events   mouse_events.cpp, element_clicks.cpp
    // One hit test of every eligible dialog at client pixel (x, y). event: 1 a poll, 2 a press,
    // 0 a release; with wheel set it is the wheel delta (120 a notch away from the user).
    void Coords(int x, int y, std::uint8_t wheel, std::uint8_t unchanged, std::uint8_t drag, int event);
    void CreateMouseOverEvent(int d, int e);
    // With the focus following the mouse (kbcboth), element e of dialog d takes it.
    void FocusFollowsMouse(int d, int e);
    void CreateMouseOutEvent(int d, int e);
    void CreateMouseDownEvent(int d, int e);
    void CreateMouseDragEvent(int d, int e);
    // The click of element e of dialog d exactly as the mouse gives it: the kind's built-in
    // behaviour, then the game hook with (d, e). Game code clicks through it.
    void CreateClickEvent(int d, int e);

    std::int32_t mousex = 0, mousey = 0;   // last position given to Coords, client pixels
    std::int32_t anchorx = 0, anchory = 0; // mouse position when a move or resize button was pressed
    std::int32_t hintdialog = 0, hintelement = 0;
    std::uint8_t hintshown = 0; // a mouse-over opened the hint box

    // ---- [SECTION] Keyboard navigation and focus        keyboard_focus.cpp, edit_keys.cpp
    enum TkbcNext { kbcLeft, kbcRight, kbcUp, kbcDown, kbcTab };
    // Tab, arrows and Enter on the keyboard focus.
    void KeyNavigate(int key, bool shift);
    // One typed key c (a virtual-key code's low byte) into edit field e of dialog d.
    void CreateKeyDownEvent(int d, int e, std::uint8_t shift, std::uint8_t c);
    // The focus on (d, e), or on the nearest element before it that can take it.
    void kbcJumpTo(int d, int e);
    // The focus one element backward (kbcUp) or forward (kbcTab), announced as a mouse-over.
    void kbcActivateNext(TkbcNext direction);
    // An element of dialog kcDIndex in reading order: the next or previous one after kcEIndex,
    // or with extreme set the last (forward) or first one; 0 when the walk ends at kcEIndex.
    int FindNextFocus(bool forward, bool extreme);
    bool IsFocusable();
    bool IsDialogFocusable();
    bool IsBeforeInReadingOrder(int a, int b);
    bool IsAfterInReadingOrder(int a, int b) { return IsBeforeInReadingOrder(b, a); }

    TkbcNext kcl = kbcTab; // direction of the last focus move

    // ---- [SECTION] Localisation tables, message boxes and the error log -----------------------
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

    // The message box (dialog 2), laid out for its text, waits in nested frames until one of its
    // buttons is clicked, `dowait` is cleared or the program closes. kind 0 and 1: one button,
    // "!OK" or buttoncaption (1 places the box lower); 4: Yes and No; another kind keeps the
    // buttons. layout 100 and 101: the narrow box without title. modeless: shown without
    // becoming the active dialog. Returns 1 OK, 6 Yes, 7 No, or 0 when the wait ended without a
    // click on this box. Before the window and the box's buttons exist the native box stands in.
    int msgbox(const std::string& text, const std::string& title, int kind, const std::string& buttoncaption = "",
               int layout = 0, bool modeless = false);
    // Message `id` of the table with "%1" filled in its title and text, "%2".."%4" in its text.
    int msgboxi(int id, const std::string& p1 = "", const std::string& p2 = "", const std::string& p3 = "",
                const std::string& p4 = "");
    // Any dialog laid out as the narrow box (text `element`, button `element` + 1) and opened
    // on top without waiting; returns 0.
    int custommsgbox(int dialog, int element, const std::string& text);
    // How many message boxes were shown so far: tells one open box from the next.
    std::int32_t BoxesShown() const { return boxserial; }
    // The info and error box (dialog 1), opened without waiting; an empty title keeps the last.
    void ShowInfoBox(const std::string& text, const std::string& title);
    void exceptme(const std::string& text) { ShowInfoBox(text, ""); }
    // Nested frames until the dialog active now is hidden, `dowait` is cleared or the program closes.
    void waitforclick();
    // The application-wide error handler: logs to errors.txt, shows the message and closes the
    // program; with `edrop` set it only logs and the program runs on.
    void pException(const std::exception& e);

    // How a box is answered when nobody can click it: called with the message id (0 for a box
    // without one), kind, title and text, it gives the button value. Headless runs log the box
    // on stderr and answer OK or No; empty, boxes wait for a click.
    using TBoxAnswer = std::function<int(int id, int kind, const std::string& title, const std::string& text)>;
    static TBoxAnswer headlessBoxAnswer();
    TBoxAnswer boxanswer = headlessBoxAnswer();
    std::int32_t msgresult = 0; // the button of the box clicked last: OK 1, Yes 6, No 7
    // The message box's part of a click on its element e, which the click event runs: a button
    // stores its value in `msgresult`; any click hides the box, which ends its wait.
    void MessageBoxClick(int e);

protected:
    // Pending window messages, each in its own error guard.
    void ProcessMessages();
    void HandleMessage(const plat::Message& m);
    // Runs one step inside the error guard: an error reaches pException, not the loop.
    void guarded(const std::function<void()>& step);

private:
    // The texture counter's next value; automatic ids pass over the custom range.
    std::int32_t nextTextureId();
    void ReleaseFramework();
    void RunFirstStartTest();
    void SettleBenchMode(int width, int height);
    // The loading screen's pictures and the titles, registered as custom textures: a name keeps
    // its slot, so each call gives the same ids.
    void LoadLoadingPictures(const std::string& folder);
    // The graphics test's contexts each live for one measurement: the loading screen's pictures
    // and the font are loaded into each and the loading screen is shown; the ids are forgotten
    // with the test's last context.
    void LoadBenchLoadingScreen();
    void ForgetBenchLoadingScreen();
    void MeasureBenchRun(int parameter, int& counter);
    int BenchDisplayMode(const TBenchResult& r) const;
    void ApplyCommandLineDisplay();
    void ReportColourDepthFailure();
    void RestoreDepthAtExit();
    void FallBackToWindow(const std::string& failure);
    void IdlePass();
    // The frame statistics put aside while the window sleeps, for the wake-up to restore.
    void KeepFrameStatistics();
    // Parts of the hit test and the element events.
    int WheelTarget(int d, int e);           // the element a wheel turn over e moves, 0 none
    bool WheelStep(int d, int t, int delta); // true when the turn counts as a found element
    bool IsListTextCell(int d, int e);       // the text cell of a horizontal list
    void StoreMousePosition(int d, int e, int insideX, int insideY, bool dragging);
    void EndKeyElementInput(int d);     // the key-input dialog's key element stops taking text
    void PlaceEditCursor(int d, int e); // an edit field's cursor under the mouse
    void DragSliderKnob(int d, int e);
    void DragScrollThumb(int d, int e);
    void SnapWindowToScreenEdges();
    void MinimiseToIdle();
    void ClickListTextCell(int d, int e);
    void ClickCheckBox(int d, int e);
    void ClickArrow(int d, int e);
    void ClickListBox(int d, int e);
    void ClickGraphicsDialog(int e);
    void ApplyGraphicsOptions();
    void WindowSizeFromTable();
    void ClickSettingsDialog(int e);
    // Focus moves; false when a whole cycle found nothing that can take the focus.
    bool SearchFocusBackward();
    bool SearchFocusForward();
    void EndEditInput();
    static std::uint8_t TypedCharacter(int mode, std::uint8_t c, bool shift);
    void FollowEditCursor(int d, int e);
    void DeveloperKey(int key, bool shift);
    void WakeUp(std::uint32_t now);
    void SetPassState(int pass);
    void StatisticsStep(std::uint32_t now);
    void SlowOpenGLCheck(std::uint32_t now);
    void PollMouse();
    // A client pixel as the hit test takes it: a 5:4 window's x in the 4:3 design width.
    int HitTestX(int clientX) const;
    // The hover follows the pointer to a press or release made away from the last polled place.
    void FollowPointer(int x, int y);
    // The string-container slot of text offset n of the element, -1 when it owns no such offset.
    std::int32_t LineSlot(int d, int e, std::int64_t n);
    // A new, all-zero element of that kind at (x, y), enabled and visible, in the create-in dialog.
    int AppendElement(std::uint8_t kind, int x, int y);
    void CreateSettingsDialog();
    void CreateGraphicsDialog();
    void SetGraphicsMode(bool full, int entry);
    void OpenGraphicsPage(int page, const std::string& title);
    // A one-row choice list ("HorList2") with its entries, showing entry `selected`.
    int CreateChoiceList(int x, int y, int width, const std::vector<std::string>& entries, int selected);
    // A choice list set to an entry; its caption shows that entry.
    void SelectChoice(int d, int e, int entry);
    // e becomes a member of page `page` of the page control.
    void AddPageMember(int pages, int e, int page);
    bool MessageBoxReady() const;
    int ShowMessageBox(int id, const std::string& text, const std::string& title, int kind,
                       const std::string& buttoncaption, int layout, bool modeless);
    void LayoutMessageBox(const std::string& text, const std::string& title, int kind, const std::string& buttoncaption,
                          int layout);
    void WaitInNestedFrames(const std::function<bool()>& done);

    plat::Rect formRect{0, 0, 640, 480};
    bool destroyed = false;
    bool relayoutStored = false;
    std::uint32_t benchstamp = 0; // tick at which the slow-OpenGL check began counting
    std::uint32_t benchframes = 0;
    int lastMouseX = -1, lastMouseY = -1;
    std::map<std::pair<int, int>, TTLMPaintCall> paintcalls; // by (dialog, element)
    std::int32_t boxserial = 0;                              // counts the message boxes shown, to tell a box taken over
    bool showingerror = false;                               // pException's box is up
};

// The alpha of the text a mirrored highlight draws.
extern float textalpha;

// The second character of command-line parameter n (1-based), or 0.
char paramChar(int n);
// Command-line parameter n (1-based), or "".
std::string paramStr(int n);

// Field n (1-based) of a "|"-separated text; a field beyond the last gives the last, n <= 0 all.
std::string NthBarField(std::string text, int n);
// A colour text of 4 digit pairs R, G, B, A (each pair / 99), padded with "0" to 8 digits;
// nothing when one of the 8 is not a digit.
std::optional<plat::CArray<float, 1, 4>> ColourFromString(std::string_view text);
