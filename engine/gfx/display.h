#pragma once
// The window and its OpenGL ES 3 context. Drawing is optional: when no display could be opened, IsOpen() is false,
// everything else runs as usual and the drawing stage does nothing.

#include <string>

#include "engine/gfx/rect.h"

namespace tivra {

struct DisplayOptions {
    int width = 540;
    int height = 1170;
    std::string title = "Tivra";
    // A resizable desktop window when true; otherwise drawing goes to an invisible surface (SDL's offscreen driver).
    bool window = false;
    bool vsync = true;
};

class Display {
public:
    // Opens the window and its context. On failure logs one clear line, leaves IsOpen() false and returns false.
    static bool Open(const DisplayOptions& options);
    static void Close();
    static bool IsOpen();

    // The size of the drawing surface in pixels. Without a display it is the size asked for (or last resized to), so
    // that layout and picking work the same.
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // A game's wish that the screen stand in landscape or portrait. The screen turns as a phone does, width and
    // height changing places (drawn or not, so that the layout is the same either way), unless the host holds the
    // shape: an outside host that sets the size itself is the device, and its touches and screenshots are in the
    // size it set. True when the screen turned.
    static bool TurnTo(bool landscape);
    static void HoldShape(bool held);
    static bool ShapeHeld();
    // Follows a resize of the desktop window; the desktop host calls it on SDL's resize event.
    static void SyncWindowSize();
    // The density of the window's screen in dots per inch of drawing pixels, as the window system reports it; 0
    // without a window or when the system can't tell. Hosts with no window report their own.
    static float WindowDotsPerInch();
    // Insets of the screen's safe area in pixels (notches, rounded corners); the host sets them.
    static RectF SafeArea();
    static void SetSafeArea(RectF area);
    static void ResetSafeArea();

    // How often frames are drawn, as the running game's quality settings ask: the swap waits for the screen's
    // refresh when vsyncCount is above 0, and a host that runs in real time holds each frame to at least
    // FrameInterval(). A host that steps frames itself (the pipe, the tests) keeps its own step and only records
    // the wish.
    static void SetFramePacing(int vsyncCount, int targetFrameRate);
    static int VsyncCount();
    static int TargetFrameRate();
    // Seconds a frame should at least take: 1 / the target frame rate, or every vsyncCount-th refresh when that is
    // longer; 0 when nothing holds frames back.
    static double FrameInterval();
    // Whether the screen may dim and sleep while the runtime shows; it never does by default.
    static void SetScreenSleep(bool allowed);
    static bool ScreenSleepAllowed();

    // The window system's clipboard while a window is open; without one (tests, the pipe host) the text stays in
    // this process, where ClipboardText reads it back.
    static void SetClipboardText(const std::string& text);
    static std::string ClipboardText();

    static void Present();
    // An opaque handle of the SDL window for the host's event loop; null without a window.
    static void* NativeWindow();
};

}  // namespace tivra
