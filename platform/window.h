// The program's one window (the "form") and its OpenGL context.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace plat {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Creates the window (hidden, borderless) able to carry an OpenGL context. The title is cp1252.
bool openWindow(std::string_view titleCp1252, int width, int height);
bool windowOpen();
void closeWindow();

// Outer position and size in screen pixels; a borderless window's outer and client size agree.
Rect windowRect();
void setWindowRect(const Rect& r);
void setWindowBorderless(bool borderless);
void showWindow();
void hideWindow();
void minimizeWindow();
void maximizeWindow();
void raiseWindow();
bool windowMinimized();

// RGBA 8888, depth 24, stencil 8, double-buffered, compatibility profile, no swap interval.
bool createGLContext();
void deleteGLContext();
bool glContextReady();
// Counts the contexts created: what a context owns (display lists) is gone when it changes.
unsigned glContextGeneration();
// Shows the frame drawn; when it returns the frame's drawing has been executed (also offscreen).
void swapBuffers();
// Tests: called with each drawn frame just before swapBuffers shows it; none when empty.
void setSwapObserver(std::function<void()> observer);

// Desktop bits per pixel; 24-bit desktops count as 32.
int desktopBitsPerPixel();
// Colour bits of the context's pixel format, counted as 32 for 8-bit channels.
int contextColourBits();
// Video memory in bytes as the driver reports it, 0 when unknown. Needs a current context.
std::uint64_t videoMemoryBytes();

} // namespace plat
