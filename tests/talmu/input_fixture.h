// Input through the form's real handlers: the main loop's poll (Coords) and posted button,
// wheel and key messages, in a form whose client area maps pixels 1:1 to design units.
#pragma once

#include "recording_form.h"

#include <gtest/gtest.h>

// A form that dispatches the posted messages as its main loop does.
class InputForm : public RecordingForm {
public:
    using TTLMApplication::ProcessMessages;
};

// One shown dialog at (10, 10).
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        form.fwidth = 807;
        form.fheight = 607;
        d = form.CreateCustomDialog(10, 10, 500, 400, 1, "", 1, 0, "", 1.0f);
        form.ShowDialog(d);
    }
    TTLMElement& el(int e) { return form.ElementRecord(d, e); }
    void poll(int x, int y) { form.Coords(x, y, false); }
    void post(plat::MessageKind kind, int key = 0, bool shift = false, int wheel = 0) {
        plat::Message m;
        m.kind = kind;
        m.key = key;
        m.shift = shift;
        m.wheel = wheel;
        m.x = form.mousex; // buttons at the place last polled
        m.y = form.mousey;
        plat::postMessage(m);
        form.ProcessMessages();
    }
    void press() { post(plat::MessageKind::MouseDown); }
    void release() { post(plat::MessageKind::MouseUp); }
    // A button message made at (x, y), with no poll there before it.
    void buttonAt(plat::MessageKind kind, int x, int y) {
        plat::Message m;
        m.kind = kind;
        m.button = 1;
        m.x = x;
        m.y = y;
        plat::postMessage(m);
        form.ProcessMessages();
    }
    void clickAt(int x, int y) {
        poll(x, y);
        press();
        release();
    }
    // The middle of element e of dialog g, in client pixels.
    std::pair<int, int> middleOf(int g, int e) {
        const TTLMDialog& dialog = form.DialogRecord(g);
        const TTLMElement& element = form.ElementRecord(g, e);
        return {dialog.x + element.x + element.width / 2, dialog.y + element.y + element.height / 2};
    }
    void clickOn(int g, int e) {
        auto [x, y] = middleOf(g, e);
        clickAt(x, y);
    }
    void key(int vk, bool shift = false) {
        post(plat::MessageKind::KeyDown, vk, shift);
        post(plat::MessageKind::KeyUp, vk, shift);
    }
    void type(const std::string& keys) {
        for (char c : keys) key(static_cast<unsigned char>(c));
    }
    // The hook calls other than mouse-out, in order.
    std::vector<std::pair<int, int>> events() const {
        std::vector<std::pair<int, int>> out;
        for (auto call : form.calls)
            if (call.first != hkElementOut) out.push_back(call);
        return out;
    }

    InputForm form;
    int d = 0;
};
