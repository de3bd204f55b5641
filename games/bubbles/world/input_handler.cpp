/*
 * Turns touches, and on a desktop build the mouse and keys, into aiming, firing, rack turns and
 * powerup presses. A press fixes inputStartState, drags pass through dragInvoker to AimAt, and the
 * lift undoes the last moves before OnFire shoots. AimAt turns the barrel and remembers the point
 * in lastAimInput, which OnFire checks again. One pointer is followed at a time through pointerId,
 * and the powerups panel is offered a press before the board. Aims end in InputCanceled, directly
 * or through Cancel, which resets the shared state.
 */
#include "games/bubbles/world/input_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "framework/util/proto_convert.h"
#include "games/bubbles/world/bubble_world.h"

namespace Tivra3PrimeBubblePopper {

float InputHandler::ThresholdModifier() {
    // A screen of 320 dots an inch gives 2, so the default DeltaThreshold of 1 becomes 2 pixels.
    const float dpi = TivProto::ProtoConvert::DPI();
    // No report yet reads as 0, and a handful of dots an inch is no real screen: the pixels stand as they are.
    return dpi < 10 ? 1.0f : dpi / 160.0f;
}

void InputHandler::OnCreate() {
    // The scaled threshold is worked out once, here; a density reported later does not change it.
    dragInvoker = std::make_unique<PointerCommandInvoker>(
        [this](Tivra3PrimeCommon::PointerMove move) { OnAimAction(move); }, dragInvokerData.LiveThreshold,
        dragInvokerData.DeltaThreshold * ThresholdModifier(), dragInvokerData.UndoOnlyMobile);
}

void InputHandler::OnUpdate() {
    Match* m = CurrentMatch();
    // This runs before the desktop input, so a mouse that moves in the same update can start a
    // fresh aim.
    if (isAiming && (!m || !m->CurrentBubble(false))) {
        InputCanceled();
    }
    if (m && IsDesktop() && world && world->CurrentPhase() == BubblePopperWorld::Phase::Playing) {
        DesktopHopperInput(*m);
        DesktopAimInput(*m);
    }
}

void InputHandler::DesktopAimInput(Match& m) {
    const bool present = tivra::Input::MousePresent();
    const tivra::Vec2 mouse = tivra::Input::MousePosition();
    // Space uses up the update, even when there is neither an aim to fire nor a mouse to aim with.
    if (m.IsInputAllowed() && tivra::Input::KeyPressed("Space")) {
        if (isAiming) {
            OnFire();
        } else if (present) {
            StartAimAt(mouse);
        }
        return;
    }
    // A press is the touch path's, which the left button drives as a finger.
    if (!present || pointerId || tivra::Input::MouseButtonHeld(tivra::MouseButton::Left)) {
        return;
    }
    // A mouse at rest does not aim again, so after a shot the line stays away until the mouse
    // moves or Space is pressed.
    if (lastHover && *lastHover == mouse) {
        return;
    }
    lastHover = mouse;
    if (isAiming) {
        AimAt(mouse);
    } else {
        StartAimAt(mouse);
    }
}

void InputHandler::StartAimAt(tivra::Vec2 screen) {
    // Only the zone above the rack starts an aim from the mouse.
    const tivra::Vec3 w3 = WorldAt(screen);
    inputStartState = w3.y > CancelLineYTop() ? InputStartState::Top : InputStartState::Invalid;
    if (inputStartState == InputStartState::Invalid) {
        return;
    }
    AimAt(screen);
    // AimAt may refuse, for want of a loaded bubble for instance, so the start is announced only
    // once the aim is on.
    if (isAiming && world) {
        world->antiCheatSO.AimDragStarted.Raise(screen);
    }
}

void InputHandler::DesktopHopperInput(Match& m) {
    if (!m.IsInputAllowed()) {
        return;
    }
    int step = 0;
    if (tivra::Input::KeyPressed("Q") || tivra::Input::KeyPressed("Left")) {
        step = 1;
    } else if (tivra::Input::KeyPressed("E") || tivra::Input::KeyPressed("Right")) {
        // The wheel is read only when no key was pressed, and the waiting time binds the wheel
        // alone.
        step = -1;
    } else if (const float wheel = tivra::Input::MouseWheelDelta().y;
               wheel != 0 && tivra::Time::UnscaledNow() - m.GetHopper().lastRotateTime > minTimeBetweenScrolls) {
        step = wheel > 0 ? 1 : -1;
    }
    if (step == 0) {
        return;
    }
    const int before = m.GetHopper().PositionIndex();
    m.TapHopperSlot(before + step);
    // The world hears of a turn only if the hopper really moved.
    if (m.GetHopper().PositionIndex() == before) {
        return;
    }
    world->OnHopperRotated();
}

Match* InputHandler::CurrentMatch() const {
    return world ? world->match.get() : nullptr;
}

// With the default radius of 1.9 and modifier of 0.95 the lines lie 1.805 either side of the
// centre: for a centre at y -4 they are at -2.195 and -5.805.
float InputHandler::CancelLineYTop() const {
    return world ? world->hopperCentre.y + rackRadius * cancelLinePositionModifier : 0;
}

float InputHandler::CancelLineYBot() const {
    return world ? world->hopperCentre.y - rackRadius * cancelLinePositionModifier : 0;
}

bool InputHandler::IsValidInputStart(glm::vec2 p) {
    inputStartState = InputStartState::Invalid;
    if (p.y > CancelLineYTop()) {
        inputStartState = InputStartState::Top;
    } else if (p.y < CancelLineYBot()) {
        inputStartState = InputStartState::Bottom;
    }
    return inputStartState != InputStartState::Invalid;
}

// The point must still be on the side where the gesture began. Crossing the line drops the aim but
// keeps the start state, so a drag that comes back takes the aim up again.
bool InputHandler::IsValidInput(glm::vec2 p) const {
    return (inputStartState == InputStartState::Top && p.y > CancelLineYTop()) ||
           (inputStartState == InputStartState::Bottom && p.y < CancelLineYBot());
}

// Change the flag through here, so that the world's copy stays in step.
void InputHandler::SetAiming(bool on) {
    isAiming = on;
    if (world) {
        world->aiming = on;
    }
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    Match* m = CurrentMatch();
    if (pointerId || !m || !world || world->CurrentPhase() != BubblePopperWorld::Phase::Playing) {
        return;
    }
    // The finger is taken before anyone claims the press, so a second finger is ignored until this
    // one lifts or is let go.
    pointerId = event.finger;
    const tivra::Vec3 w3 = WorldAt(event.position);
    const glm::vec2 p{w3.x, w3.y};
    if (UIPowerupsPanel* panel = powerupsPanel.TryGet();
        panel && panel->OnPointerDown(event.finger, event.position, p)) {
        // An invalid start keeps this finger's drags and lift from aiming or firing.
        inputStartState = InputStartState::Invalid;
        return;
    }
    const glm::vec2 fromRack = p - world->hopperCentre;
    if (p.y <= CancelLineYTop() && p.y >= CancelLineYBot()) {
        inputStartState = InputStartState::Invalid;
        // The tap may land up to 0.6 beyond the rack's side, 2.5 from the centre by default;
        // further out in this band it does nothing.
        if (std::abs(fromRack.x) <= rackRadius + 0.6f && m->IsInputAllowed()) {
            const int slot = m->GetHopper().TapTarget(p);
            m->TapHopperSlot(slot);
            world->OnHopperRotated();
            world->antiCheatSO.HopperTapped.Raise(slot, event.position);
        }
        return;
    }
    if (isAiming) {
        tivra::Log::Warning("already aiming");
        Cancel();
        // Cancel has just let go of the finger, so it is taken again; otherwise its drags and lift
        // would be ignored.
        pointerId = event.finger;
    }
    IsValidInputStart(p);
    AimAt(event.position);
    if (isAiming) {
        world->antiCheatSO.AimDragStarted.Raise(event.position);
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    // The panel comes first because a press it owns has an invalid start and would be dropped by
    // the next test.
    if (UIPowerupsPanel* panel = powerupsPanel.TryGet(); panel && panel->OwnsPointer(event.finger)) {
        const tivra::Vec3 w3 = WorldAt(event.position);
        panel->OnDrag(event.finger, event.position, {w3.x, w3.y});
        return;
    }
    if (!pointerId || *pointerId != event.finger || inputStartState == InputStartState::Invalid) {
        return;
    }
    dragInvoker->ProcessCommand(event);
    if (isAiming && world) {
        world->antiCheatSO.AimDragContinued.Raise(event.position);
    }
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    if (!pointerId || *pointerId != event.finger) {
        return;
    }
    pointerId.reset();
    if (UIPowerupsPanel* panel = powerupsPanel.TryGet(); panel && panel->OwnsPointer(event.finger)) {
        const tivra::Vec3 w3 = WorldAt(event.position);
        panel->OnPointerUp(event.finger, event.position, {w3.x, w3.y});
        return;
    }
    if (inputStartState == InputStartState::Invalid) {
        return;
    }
    // On a desktop build a release with the right button held calls the aim off.
    if (IsDesktop() && tivra::Input::MouseButtonHeld(tivra::MouseButton::Right)) {
        Cancel();
        return;
    }
    // The undo must come before the shot: it can replay an earlier move through OnAimAction, which
    // resets the barrel and lastAimInput that OnFire reads.
    dragInvoker->UndoLastEvents();
    OnFire();
}

void InputHandler::OnAimAction(Tivra3PrimeCommon::PointerMove move) {
    AimAt(move.position);
}

void InputHandler::TriggerAutoFire() {
    OnFire();
}

void InputHandler::AimAt(tivra::Vec2 screen) {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    if (!m || !view) {
        return;
    }
    lastAimInput = screen;
    const tivra::Vec3 w3 = WorldAt(screen);
    glm::vec2 p{w3.x, w3.y};
    // Validity is judged on the finger's own point, before the mirroring below moves it to the
    // other side of the rack.
    const bool valid = IsValidInput(p);
    Shooter& shooter = view->shooter;
    // A match is only found through a world, so world needs no test of its own here.
    shooter.pivot = world->hopperCentre;
    if (inputStartState == InputStartState::Bottom) {
        // The point is reflected through the pivot, so pulling down shoots up: with the pivot at
        // (0, -4), a finger at (1, -7) aims at (-1, -1).
        p = 2.0f * shooter.pivot - p;
    }
    // The barrel turns toward the point whether or not the aim holds.
    shooter.RotateTowards(p);
    if (!m->IsInputAllowed() || !valid) {
        SetAiming(false);
        view->HideAim();
        return;
    }
    if (!isAiming && m->CurrentBubble(true)) {
        SetAiming(true);
    }
    if (!isAiming) {
        view->HideAim();
        return;
    }
    const std::optional<BubbleId> current = m->CurrentBubble(false);
    const GameGrid& b = m->GetBoard();
    const std::vector<glm::vec2> path =
        AimPath(b.GetFrame(), b.Targets(), b.BubbleRadius(), view->Muzzle(), view->shooter.Direction(),
                m->Config().BubbleMoveSize() * 0.5f, m->Config().AimLineMaxLength);
    // The line's direction was read after RotateTowards, so it follows the barrel as it now
    // stands.
    view->ShowAim(path, current ? m->Config().GetColor(b.Get(*current).ColorId) : nullptr, p);
}

void InputHandler::OnFire() {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    if (m && view && isAiming && m->IsInputAllowed() && m->CurrentBubble(false)) {
        const tivra::Vec3 w3 = WorldAt(lastAimInput);
        const glm::vec2 p{w3.x, w3.y};
        if (IsValidInput(p)) {
            const std::optional<BubbleId> bubble = m->CurrentBubble(false);
            // The colour is read before Fire, while the bubble is still the loaded one.
            const int color = bubble ? m->GetBoard().Get(*bubble).ColorId : 0;
            if (m->Fire(view->Muzzle(), view->shooter.Direction())) {
                // The colour's name, or the powerup's for a colourless powerup bubble.
                std::string name = BubbleName(m->Config(), color);
                if (name.ends_with(" bubble")) {
                    // The ending with its space is 7 characters, so "blue bubble" is cut from 11
                    // to 4 and leaves "blue".
                    name.resize(name.size() - 7);
                }
                world->antiCheatSO.AimFired.Raise(name, view->shooter.Direction(), lastAimInput);
            }
        }
    }
    // The aim ends here whether or not a shot went off, so a refused shot must be aimed again.
    Cancel();
}

void InputHandler::InputCanceled() {
    UIPowerupsPanel* panel = powerupsPanel.TryGet();
    // A held powerup is handed back first, and only then is the press's owner asked for.
    if (panel && panel->HoldsPowerup()) {
        panel->InputCanceled();
    }
    // The aim is called off too: its line goes, and the finger's lift fires nothing. A press the panel owns
    // stays owned until its finger lifts, so that its lift still reaches the panel.
    if (pointerId && !(panel && panel->OwnsPointer(*pointerId))) {
        pointerId.reset();
    }
    if (BoardView* view = board.TryGet()) {
        view->HideAim();
    }
    inputStartState = InputStartState::Invalid;
    SetAiming(false);
}

void InputHandler::Cancel() {
    InputCanceled();
    // The finger let go of here is nobody's any more: its lift uses nothing, and the next press is a new one.
    if (UIPowerupsPanel* panel = powerupsPanel.TryGet()) {
        panel->pointerId.reset();
    }
}

}  // namespace Tivra3PrimeBubblePopper
