#pragma once
// Raw input as the hosts deliver it: touches (the mouse acts as finger 0), keys and typed text. Events are queued
// and take effect in the next frame's input stage, in the order they came.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tivra {

enum class TouchPhase { Down, Move, Up };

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
    static void Text(const std::string& utf8);
    // The desktop host passes every SDL event here (a pointer to an SDL_Event); it returns true when it was input.
    static bool HandleSdlEvent(const void* sdlEvent);
    // The desktop host's event pump: takes every waiting window event as input and follows resizes; false once the
    // window has been asked to close.
    static bool PumpEvents();

    // Keys by SDL's names ("Z", "Escape", "Return"), as of this frame.
    static bool KeyHeld(const std::string& name);
    static bool KeyPressed(const std::string& name);   // went down this frame
    static bool KeyReleased(const std::string& name);  // went up this frame
    // Text typed this frame.
    static const std::string& TypedText();
    // Fingers down now, and where they are.
    static int FingerCount();
    static bool FingerPosition(int finger, Vec2& out);

    // Drops everything queued and held (focus loss, a new launch).
    static void Reset();

    // The input stage takes this frame's touches; InterfaceSystem calls it.
    static std::vector<TouchRecord> BeginFrame();
};

}  // namespace tivra
