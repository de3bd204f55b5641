/*
 * Owns the SDL window, its OpenGL ES context and the settings that outlive them: size, safe area,
 * frame pacing, screen sleep and clipboard text. All of it sits in one file-wide `state`, so
 * setters work with no display open and Open applies the pacing and sleep wishes once there is
 * something to apply them to. Open builds in order the video subsystem, window, context and gpu
 * state; a failure at any step goes through Fail, which closes whatever was made. Present then
 * shows what gpu drew into its frame target.
 */
#include "engine/gfx/display.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/texture.h"

namespace tivra {
namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True while this code holds a reference on SDL's video subsystem; it stays true after Close,
    // so that the next Open can reuse it.
    bool ownsVideo = false;
    bool videoWindowed = false;  // whether the video subsystem was started for a real window
    int width = 540;
    int height = 1170;
    bool customSafeArea = false;
    RectF safeArea;
    bool shapeHeld = false;
    int vsyncCount = 1;
    int targetFrameRate = 60;
    bool screenSleep = false;
};
State state;

// The resizable flag tells a real window from the offscreen surface, which has no refresh to wait
// for. The interval is only 0 or 1; counts above 1 are met by FrameInterval instead.
void ApplySwapInterval() {
    if (state.context && (SDL_GetWindowFlags(state.window) & SDL_WINDOW_RESIZABLE))
        SDL_GL_SetSwapInterval(state.vsyncCount > 0 ? 1 : 0);
}

// Before the video subsystem is up the wish is only stored, and Open calls this again.
void ApplyScreenSleep() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (state.screenSleep)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

// The error text is copied into `what` before Close makes further SDL calls that could replace it.
// Returns false so that Open can return the call itself.
bool Fail(const std::string& what) {
    Log::Error("No display: " + what + "; drawing is off and the game runs without it");
    Display::Close();
    return false;
}

}  // namespace

bool Display::Open(const DisplayOptions& options) {
    // Also resets a half-made or earlier display, so Open may be called again at any time.
    Close();
    gpu::DriverScope driverCalls;
    state.width = options.width > 0 ? options.width : 1;
    state.height = options.height > 0 ? options.height : 1;
#ifdef __linux__
    // Without a display server SDL's probing prints lines of its own; say it once, plainly.
    if (options.window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return Fail("neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    // The video subsystem stays up between displays, and restarts only to switch between a window and none.
    if (state.ownsVideo && state.videoWindowed != options.window) {
        // SDL picks its video driver when the subsystem starts, so the driver hint set below takes
        // effect only after a restart.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.ownsVideo = false;
    }
    if (!state.ownsVideo) {
        // Without a window, never show one, whatever the environment asks for.
        if (!options.window)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // Asks SDL to make the context through EGL on X11 rather than through GLX.
        SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(SDL_GetError());
        state.ownsVideo = true;
        state.videoWindowed = options.window;
    }
    // SDL may have settled on a driver that shows nothing; a caller who asked for a window gets a
    // failure instead of an unseen one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.window && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return Fail("no window system is available (SDL chose the \"" + std::string(driver) + "\" driver)");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The frame is drawn into a target of its own, with its own depth and stencil, and only its colour is copied
    // to the window: the window's own buffers need neither.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.window)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state.width,
                                    state.height, flags);
    if (!state.window)
        return Fail(SDL_GetError());
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context)
        return Fail(std::string("no OpenGL ES 3 context: ") + SDL_GetError());
    // Turning vsync off sets the count to 0; leaving it on keeps the count as it stands, so an
    // earlier SetFramePacing is not lost.
    if (!options.vsync)
        state.vsyncCount = 0;
    ApplySwapInterval();
    ApplyScreenSleep();
    // On a high-density screen the surface has more pixels than were asked for: 540 x 1170 at
    // density 2 is drawn as 1080 x 2340.
    if (options.window)
        SyncWindowSize();
    // Comes last because it queries the driver, which needs the context current.
    if (!gpu::Start())
        return Fail("the OpenGL ES 3 driver failed to set up");
    return true;
}

void Display::Close() {
    gpu::DriverScope driverCalls;
    if (state.context) {
        // Runs before the context is deleted, as does Stop, whose GL deletes need it. The window
        // goes last because the context was made for it. Each handle is checked by itself, so this
        // also works after an Open that got only part of the way.
        Texture::ReadBackHeld();
        gpu::Stop();
        SDL_GL_DeleteContext(state.context);
        state.context = nullptr;
    }
    if (state.window) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
}

bool Display::IsOpen() {
    return state.context != nullptr;
}
int Display::Width() {
    return state.width;
}
int Display::Height() {
    return state.height;
}

void Display::SetSize(int width, int height) {
    // At least 1, so the size never reaches zero or below.
    state.width = width > 0 ? width : 1;
    state.height = height > 0 ? height : 1;
    // The offscreen surface keeps its size: drawing goes to the engine's own frame target, which follows this.
    if (state.window && (SDL_GetWindowFlags(state.window) & SDL_WINDOW_RESIZABLE))
        SDL_SetWindowSize(state.window, state.width, state.height);
}

bool Display::TurnTo(bool landscape) {
    const int w = state.width, h = state.height;
    // A square has no shape to turn. At 540 x 1170 a wish for landscape finds w > h false, so the
    // sides swap to 1170 x 540; asking again changes nothing and returns false.
    if (state.shapeHeld || w == h || (w > h) == landscape)
        return false;
    SetSize(h, w);
    return true;
}

void Display::HoldShape(bool held) {
    state.shapeHeld = held;
}

bool Display::ShapeHeld() {
    return state.shapeHeld;
}

void Display::SyncWindowSize() {
    if (!state.window)
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state.window, &w, &h);
    // An empty drawable leaves the last real size in place.
    if (w > 0 && h > 0) {
        state.width = w;
        state.height = h;
    }
}

float Display::WindowDotsPerInch() {
    if (!state.window || !state.videoWindowed)
        return 0;
    int index = SDL_GetWindowDisplayIndex(state.window);
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (index < 0 || SDL_GetDisplayDPI(index, &diagonal, &horizontal, &vertical) != 0)
        return 0;
    float dpi = horizontal > 0 ? horizontal : diagonal;
    // Written as negated comparisons so that a NaN is rejected too.
    if (!(dpi > 0) || !(dpi < 10000))
        return 0;
    // A high-density window draws more pixels than it has points; the density is of the pixels drawn.
    int points = 0, pixels = 0, unused = 0;
    SDL_GetWindowSize(state.window, &points, &unused);
    SDL_GL_GetDrawableSize(state.window, &pixels, &unused);
    // With 96 dots per inch, 540 points and 1080 pixels this gives 192.
    if (points > 0 && pixels > points)
        dpi *= float(pixels) / float(points);
    return dpi;
}

RectF Display::SafeArea() {
    if (state.customSafeArea)
        return state.safeArea;
    return {0, 0, float(state.width), float(state.height)};
}

void Display::SetSafeArea(RectF area) {
    // From here the area stays as given through any resize, until ResetSafeArea makes it follow
    // the whole surface again.
    state.customSafeArea = true;
    state.safeArea = area;
}

void Display::ResetSafeArea() {
    state.customSafeArea = false;
}

void Display::SetFramePacing(int vsyncCount, int targetFrameRate) {
    state.vsyncCount = std::clamp(vsyncCount, 0, 4);
    // Kept unclamped: FrameInterval reads zero or less as no limit.
    state.targetFrameRate = targetFrameRate;
    ApplySwapInterval();
}

int Display::VsyncCount() {
    return state.vsyncCount;
}

int Display::TargetFrameRate() {
    return state.targetFrameRate;
}

double Display::FrameInterval() {
    double interval = state.targetFrameRate > 0 ? 1.0 / state.targetFrameRate : 0.0;
    // A count of 1 is left out because the swap already waits one refresh. With a target of 60 and
    // a count of 2 on a 60 Hz screen, the larger of 1/60 and 2/60 holds frames to 1/30 s.
    if (state.vsyncCount > 1 && state.window) {
        SDL_DisplayMode mode{};
        int index = SDL_GetWindowDisplayIndex(state.window);
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
            interval = std::max(interval, double(state.vsyncCount) / mode.refresh_rate);
    }
    return interval;
}

void Display::SetScreenSleep(bool allowed) {
    state.screenSleep = allowed;
    ApplyScreenSleep();
}

bool Display::ScreenSleepAllowed() {
    return state.screenSleep;
}

namespace {
std::string processClipboard;

bool WindowClipboard() {
    return state.window && state.videoWindowed;
}
}  // namespace

void Display::SetClipboardText(const std::string& text) {
    // Stored even when a window is open, so ClipboardText still has an answer if the system
    // clipboard refuses the text or holds none.
    processClipboard = text;
    if (WindowClipboard() && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("the clipboard took no text: " + std::string(SDL_GetError()));
}

std::string Display::ClipboardText() {
    if (WindowClipboard() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated the string, so it is released with SDL's own free once copied.
        SDL_free(text);
        return out;
    }
    return processClipboard;
}

void Display::Present() {
    if (!state.context)
        return;
    // A real window gets the frame copied into its back buffer and swapped. The offscreen surface
    // is seen by nobody, so the commands are just sent on to the driver.
    if (SDL_GetWindowFlags(state.window) & SDL_WINDOW_RESIZABLE) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(state.window, &w, &h);
        gpu::PresentFrame(w, h);
        SDL_GL_SwapWindow(state.window);
    } else {
        glFlush();
    }
}

void* Display::NativeWindow() {
    return state.window;
}

}  // namespace tivra
