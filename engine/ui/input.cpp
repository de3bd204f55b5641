/*
 * Collects window, mouse, touch and keyboard events and turns them into state that holds still for
 * a frame. PumpEvents drains SDL's queue into HandleSdlEvent, which calls the same entry points
 * (Touch, Key, MouseMove and so on) that other code can call directly; these just append to
 * queues. BeginFrame then applies the queues to the held, pressed and position state that the
 * query methods read, and returns the touches for the caller to process. Until it runs, new events
 * don't show in those queries.
 */
#include "engine/ui/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>

#include "engine/gfx/display.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

struct KeyEvent {
    std::string name;
    bool down;
};

struct MouseEvent {
    bool move;  // a move, or else a button change
    MouseButton button;
    bool down;
    Vec2 position;  // pixels from the lower left
};

constexpr int kButtons = 3;

struct State {
    std::vector<TouchRecord> touches;
    std::vector<KeyEvent> keys;
    std::string typed;
    // As of this frame.
    std::vector<std::string> held, pressed;
    std::string frameText;
    std::map<int, Vec2> fingers;
    // Follows the left button as events arrive, not per frame as buttonHeld does, so a motion
    // later in the same batch already counts as a finger move.
    bool mouseDown = false;
    // The mouse: queued events, and its state as of this frame.
    std::vector<MouseEvent> mouse;
    bool mousePresent = false;
    Vec2 mousePosition{0};
    bool buttonHeld[kButtons] = {}, buttonPressed[kButtons] = {};
    Vec2 wheel{0}, frameWheel{0};
};
State& S() {
    static State s;
    return s;
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The window's own state, which a loss of focus (that resets the input) leaves alone.
bool windowMinimised = false;

void WindowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Display::SyncWindowSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag makes each change take effect once: a repeated minimise is ignored, and a
            // maximise of a window that wasn't minimised doesn't resume the engine.
            if (!windowMinimised) {
                windowMinimised = true;
                Engine::Get().SetFocus(false);
                Engine::Get().SetPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (windowMinimised) {
                windowMinimised = false;
                // Undoes the minimise in reverse order: the engine is unpaused before it regains
                // focus.
                Engine::Get().SetPaused(false);
                Engine::Get().SetFocus(true);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void Input::Touch(int finger, TouchPhase phase, float x, float y) {
    // Incoming y runs down from the top, stored y runs up from the bottom: on a display 800 high,
    // 100 becomes 700.
    S().touches.push_back({finger, phase, {x, float(Display::Height()) - y}});
}

void Input::Key(const std::string& name, bool down) {
    S().keys.push_back({name, down});
}
void Input::MouseMove(float x, float y) {
    S().mouse.push_back({true, MouseButton::Left, false, {x, float(Display::Height()) - y}});
}

void Input::MouseButtonChange(MouseButton button, bool down, float x, float y) {
    S().mouse.push_back({false, button, down, {x, float(Display::Height()) - y}});
}

void Input::MouseWheel(float dx, float dy) {
    // Adds up, so several wheel events between two frames reach the game as one total.
    S().wheel += Vec2(dx, dy);
}

void Input::Text(const std::string& utf8) {
    S().typed += utf8;
}

bool Input::WindowMinimised() {
    return windowMinimised;
}

bool Input::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // The loop goes on after a quit, so events queued behind it are still handled.
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            WindowEvent(e.window.event);
        } else {
            HandleSdlEvent(&e);
        }
    }
    return open;
}

bool Input::HandleSdlEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // Mouse positions are in window points; the frame may be drawn at a higher density.
    auto scaled = [](int x, int y) {
        float sx = 1, sy = 1;
        if (auto* window = static_cast<SDL_Window*>(Display::NativeWindow())) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            // With a window 400 points wide and a display 800 pixels wide, x 150 becomes 300.
            // Without a window, or with an empty one, positions pass through unscaled.
            if (ww > 0 && wh > 0) {
                sx = float(Display::Width()) / ww;
                sy = float(Display::Height()) / wh;
            }
        }
        return Vec2(x * sx, y * sy);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event. The finger events below already cover
            // it, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return false;
            MouseButton button;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT:
                    button = MouseButton::Left;
                    break;
                case SDL_BUTTON_RIGHT:
                    button = MouseButton::Right;
                    break;
                case SDL_BUTTON_MIDDLE:
                    button = MouseButton::Middle;
                    break;
                default:
                    return false;
            }
            Vec2 p = scaled(e.button.x, e.button.y);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            MouseButtonChange(button, down, p.x, p.y);
            if (button == MouseButton::Left) {
                S().mouseDown = down;
                // The left button doubles as finger 0, so the mouse drives the same pointer events
                // as a touch. The other buttons don't touch.
                Touch(0, down ? TouchPhase::Down : TouchPhase::Up, p.x, p.y);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            {
                Vec2 p = scaled(e.motion.x, e.motion.y);
                MouseMove(p.x, p.y);
                if (S().mouseDown)
                    Touch(0, TouchPhase::Move, p.x, p.y);
            }
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                return false;
            // Natural scrolling reports reversed values; turning them back gives the wheel one
            // sign convention.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            MouseWheel(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // display's size rather than scaled from points. A finger id of 1002 becomes finger 3.
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                               : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                        : TouchPhase::Move;
            // Fingers 1 and up: finger 0 is the mouse's.
            Touch(int(e.tfinger.fingerId % 1000) + 1, phase, e.tfinger.x * Display::Width(),
                  e.tfinger.y * Display::Height());
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's key repeats count as handled but are dropped, so holding a key doesn't
            // make it pressed again each time.
            if (e.key.repeat)
                return true;
            Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            Text(e.text.text);
            return true;
        default:
            return false;
    }
}

bool Input::KeyHeld(const std::string& name) {
    return Has(S().held, name);
}
bool Input::KeyPressed(const std::string& name) {
    return Has(S().pressed, name);
}
const std::string& Input::TypedText() {
    return S().frameText;
}
bool Input::MousePresent() {
    return S().mousePresent;
}
Vec2 Input::MousePosition() {
    return S().mousePosition;
}
bool Input::MouseButtonHeld(MouseButton button) {
    return S().buttonHeld[int(button)];
}
bool Input::MouseButtonPressed(MouseButton button) {
    return S().buttonPressed[int(button)];
}
Vec2 Input::MouseWheelDelta() {
    return S().frameWheel;
}

int Input::FingerCount() {
    return int(S().fingers.size());
}

bool Input::FingerPosition(int finger, Vec2& out) {
    auto it = S().fingers.find(finger);
    if (it == S().fingers.end())
        return false;
    out = it->second;
    return true;
}

void Input::Reset() {
    // Also drops queued events and clears mouseDown, so mouse motion sends no touch moves until
    // the left button goes down again.
    S() = State();
}

// Empties the queues into the frame's state, so it should run once per frame: a second call would
// clear the pressed keys and buttons, the typed text and the wheel movement before they were read.
std::vector<TouchRecord> Input::BeginFrame() {
    State& s = S();
    s.pressed.clear();
    for (auto& k : s.keys) {
        if (k.down) {
            // A name is held at most once, however many downs arrive. A key that goes down and up
            // within one frame ends up in `pressed` but not in `held`.
            if (!Has(s.held, k.name))
                s.held.push_back(k.name);
            s.pressed.push_back(k.name);
        } else {
            s.held.erase(std::remove(s.held.begin(), s.held.end(), k.name), s.held.end());
        }
    }
    s.keys.clear();
    for (int b = 0; b < kButtons; ++b)
        s.buttonPressed[b] = false;
    for (const MouseEvent& m : s.mouse) {
        // The mouse counts as present from its first event until Reset.
        s.mousePresent = true;
        s.mousePosition = m.position;
        if (m.move)
            continue;
        int b = int(m.button);
        // A press and its release in one frame still count as a press, and the button ends up released.
        if (m.down && !s.buttonHeld[b])
            s.buttonPressed[b] = true;
        s.buttonHeld[b] = m.down;
    }
    s.mouse.clear();
    s.frameWheel = s.wheel;
    s.wheel = Vec2(0);
    s.frameText = std::move(s.typed);
    // A moved-from string has no guaranteed content, so it is cleared before new text is added.
    s.typed.clear();
    std::vector<TouchRecord> touches = std::move(s.touches);
    s.touches.clear();
    // Brings the finger table up to the end of the frame. A finger that lands and lifts within the
    // frame is missing from it, though both its records are still returned.
    for (auto& t : touches) {
        if (t.phase == TouchPhase::Up)
            s.fingers.erase(t.finger);
        else
            s.fingers[t.finger] = t.position;
    }
    return touches;
}

}  // namespace tivra
