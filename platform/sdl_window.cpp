#include "platform/window.h"

#include "platform/cp1252.h"
#include "platform/sdl_state.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <utility>

namespace plat {

namespace {
SDL_Window* theWindow = nullptr;
SDL_GLContext theContext = nullptr;
unsigned contextGeneration = 0;
bool videoReady = false;
// The offscreen driver draws into an EGL pbuffer, whose swap does nothing: the software renderer
// would queue every frame's commands and their vertex data unexecuted (over a gigabyte within
// seconds). Finishing at the swap executes and releases each frame, as a window's swap does.
bool swapFinishes = false;
std::function<void()> swapObserver;

// The software renderer allocates its scenes and vertex buffers afresh every frame, many of them
// above glibc's size for blocks mapped on their own: freed, each went back to the kernel and was
// faulted in again, zeroed, the next frame (up to 40 ms of a frame at the full table). Such blocks
// come from the heap instead, and the heap keeps what is freed.
void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // glibc's largest
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

bool offscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// The offscreen driver's pbuffer keeps the size its window was made at, whatever size the window
// is given later: a frame drawn after a resize would fill only the old size. A new size takes a
// new window, and the context moves onto it with everything it owns.
void remakeOffscreenWindow(const Rect& r) {
    const Uint32 flags = SDL_GetWindowFlags(theWindow);
    SDL_Window* remade = SDL_CreateWindow(SDL_GetWindowTitle(theWindow), r.left, r.top, r.width, r.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (flags & SDL_WINDOW_BORDERLESS));
    if (!remade) {
        std::fprintf(stderr, "Window creation failed: %s\n", SDL_GetError());
        return;
    }
    if (theContext && SDL_GL_MakeCurrent(remade, theContext) != 0) {
        std::fprintf(stderr, "OpenGL context move failed: %s\n", SDL_GetError());
        SDL_DestroyWindow(remade);
        return;
    }
    if (flags & SDL_WINDOW_SHOWN) SDL_ShowWindow(remade);
    SDL_DestroyWindow(theWindow);
    theWindow = remade;
}
} // namespace

namespace sdl {
bool ensureVideo() {
    if (!videoReady) {
        keepFreedMemory();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "Video start failed: %s\n", SDL_GetError());
            return false;
        }
        // Keeps the GL library loaded for the whole run: the driver's allocations then stay
        // attributable (leak checks of tests) and a re-created window need not load it again.
        SDL_GL_LoadLibrary(nullptr);
        videoReady = true;
    }
    return true;
}
SDL_Window* window() { return theWindow; }
SDL_GLContext context() { return theContext; }
} // namespace sdl

bool openWindow(std::string_view titleCp1252, int width, int height) {
    if (theWindow) return true;
    if (!sdl::ensureVideo()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    std::string title = toUtf8(titleCp1252);
    theWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!theWindow) std::fprintf(stderr, "Window creation failed: %s\n", SDL_GetError());
    return theWindow != nullptr;
}

bool windowOpen() { return theWindow != nullptr; }

void closeWindow() {
    deleteGLContext();
    if (theWindow) SDL_DestroyWindow(theWindow);
    theWindow = nullptr;
}

Rect windowRect() {
    Rect r;
    if (!theWindow) return r;
    SDL_GetWindowPosition(theWindow, &r.left, &r.top);
    SDL_GetWindowSize(theWindow, &r.width, &r.height);
    return r;
}

void setWindowRect(const Rect& r) {
    if (!theWindow) return;
    const Rect sized{r.left, r.top, r.width > 0 ? r.width : 1, r.height > 0 ? r.height : 1};
    if (const Rect now = windowRect(); offscreenDriver() && (now.width != sized.width || now.height != sized.height))
        remakeOffscreenWindow(sized);
    SDL_SetWindowPosition(theWindow, sized.left, sized.top);
    SDL_SetWindowSize(theWindow, sized.width, sized.height);
}

void setWindowBorderless(bool borderless) {
    if (theWindow) SDL_SetWindowBordered(theWindow, borderless ? SDL_FALSE : SDL_TRUE);
}
void showWindow() {
    if (theWindow) SDL_ShowWindow(theWindow);
}
void hideWindow() {
    if (theWindow) SDL_HideWindow(theWindow);
}
void minimizeWindow() {
    if (theWindow) SDL_MinimizeWindow(theWindow);
}
void maximizeWindow() {
    if (theWindow) SDL_MaximizeWindow(theWindow);
}
void raiseWindow() {
    if (theWindow) SDL_RaiseWindow(theWindow);
}
bool windowMinimized() { return theWindow && (SDL_GetWindowFlags(theWindow) & SDL_WINDOW_MINIMIZED); }

bool createGLContext() {
    if (theContext) return true;
    if (!theWindow) return false;
    theContext = SDL_GL_CreateContext(theWindow);
    if (!theContext) {
        std::fprintf(stderr, "OpenGL context creation failed: %s\n", SDL_GetError());
        return false;
    }
    ++contextGeneration;
    SDL_GL_MakeCurrent(theWindow, theContext);
    SDL_GL_SetSwapInterval(0);
    swapFinishes = offscreenDriver();
    return true;
}

void deleteGLContext() {
    if (!theContext) return;
    SDL_GL_MakeCurrent(theWindow, nullptr);
    SDL_GL_DeleteContext(theContext);
    theContext = nullptr;
}

bool glContextReady() { return theContext != nullptr; }

unsigned glContextGeneration() { return contextGeneration; }

void setSwapObserver(std::function<void()> observer) { swapObserver = std::move(observer); }

void swapBuffers() {
    if (!theWindow || !theContext) return;
    if (swapObserver) swapObserver();
    SDL_GL_SwapWindow(theWindow);
    if (swapFinishes) glFinish();
}

int desktopBitsPerPixel() {
    if (!sdl::ensureVideo()) return 32;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    int bits = SDL_BITSPERPIXEL(mode.format);
    return bits == 24 || bits == 0 ? 32 : bits;
}

int contextColourBits() {
    if (!theContext) return 0;
    int r = 0, g = 0, b = 0, a = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    int bits = r + g + b + a;
    return bits >= 24 ? 32 : bits;
}

std::uint64_t videoMemoryBytes() {
    if (!theContext) return 0;
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    constexpr GLenum kTotalMemoryNvx = 0x9048; // GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX, in KiB
    if (ext && std::strstr(ext, "GL_NVX_gpu_memory_info")) {
        GLint kib = 0;
        glGetIntegerv(kTotalMemoryNvx, &kib);
        return static_cast<std::uint64_t>(kib) * 1024u;
    }
    return 0;
}

} // namespace plat
