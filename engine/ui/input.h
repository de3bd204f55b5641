#pragma once
// Raw input as the hosts deliver it: touches (the left mouse button acts as finger 0), the mouse's own position and
// its other buttons, keys and typed text. Events are queued and take effect in the next frame's input stage, in the
// order they came.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tivra {

enum class TouchPhase { Down, Move, Up };

enum class MouseButton { Left, Right, Middle };

struct TouchRecord {
    int finger;
    TouchPhase phase;
    Vec2 position;  // screen pixels from the lower left
};

class Input {
public:
    // Screen pixels from the top left, as the pipe host and screenshots count them.
    static void Touch(int finger, TouchPhase phase, float x, float y);
    static void Key(const std::string& name, bool down);
    // The mouse pointer moved (screen pixels from the top left), pressed or not. A host that reports this has a
    // mouse; touch-only hosts never call it.
    static void MouseMove(float x, float y);
    // A mouse button went down or up. The left button also presses finger 0 (call Touch for that); the others reach
    // no pointer handler and are read through MouseButtonPressed and friends.
    static void MouseButtonChange(MouseButton button, bool down, float x, float y);
    // The mouse wheel turned by this many notches (y away from the user is positive, x to the right).
    static void MouseWheel(float dx, float dy);
    static void Text(const std::string& utf8);
    // The desktop host passes every SDL event here (a pointer to an SDL_Event); it returns true when it was input.
    static bool HandleSdlEvent(const void* sdlEvent);
    // The desktop host's event pump: takes every waiting window event as input and follows resizes; false once the
    // window has been asked to close. Only minimising counts as going to the background: the engine hears of it as
    // a loss of focus and a pause, and of the window's return as the opposite.
    static bool PumpEvents();
    // Whether the window is minimised; the host runs no frames meanwhile.
    static bool WindowMinimised();

    // Keys by SDL's names ("Z", "Escape", "Return"), as of this frame.
    static bool KeyHeld(const std::string& name);
    static bool KeyPressed(const std::string& name);  // went down this frame
    // Text typed this frame.
    static const std::string& TypedText();
    // The mouse, as of this frame: whether the host has reported one, where it is (pixels from the lower left) and its
    // buttons.
    static bool MousePresent();
    static Vec2 MousePosition();
    static bool MouseButtonHeld(MouseButton button);
    static bool MouseButtonPressed(MouseButton button);  // went down this frame
    // The wheel's notches turned this frame.
    static Vec2 MouseWheelDelta();
    // Fingers down now, and where they are.
    static int FingerCount();
    static bool FingerPosition(int finger, Vec2& out);

    // Drops everything queued and held (focus loss, a new launch).
    static void Reset();

    // The input stage takes this frame's touches; InterfaceSystem calls it.
    static std::vector<TouchRecord> BeginFrame();
};

}  // namespace tivra
