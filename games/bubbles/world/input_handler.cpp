#include "games/bubbles/world/input_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_convert.h"
#include "games/bubbles/world/bubble_world.h"

namespace Tivra3PrimeBubblePopper {

float InputHandler::ThresholdModifier() {
    const float dpi = TivProto::ProtoConvert::DPI();
    // No report yet reads as 0: the pixels stand as they are.
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}

void InputHandler::OnCreate() {
    dragInvoker.name = "PointerCommandInvoker";
    dragInvoker.liveThreshold = 0.05f;
    dragInvoker.undoDeltaThreshold = 1.0f * ThresholdModifier();
    dragInvoker.channel.Add([this](Tivra3PrimeCommon::PointerMove move) { AimAt(move.position); });
}

Match* InputHandler::CurrentMatch() const {
    return world ? world->match.get() : nullptr;
}

float InputHandler::CancelLineTop() const {
    return world ? world->hopperCentre.y + rackRadius * cancelLinePositionModifier : 0;
}

float InputHandler::CancelLineBottom() const {
    return world ? world->hopperCentre.y - rackRadius * cancelLinePositionModifier : 0;
}

bool InputHandler::IsValidInput(glm::vec2 p) const {
    return (inputStartState == InputStartState::Top && p.y > CancelLineTop()) ||
           (inputStartState == InputStartState::Bottom && p.y < CancelLineBottom());
}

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
    pointerId = event.finger;
    const tivra::Vec3 w3 = WorldAt(event.position);
    const glm::vec2 p{w3.x, w3.y};
    BoardView* view = board.TryGet();
    if (view) {
        const int slot = view->InventorySlotAt(p, m->Inventory());
        if (slot >= 0) {
            inputStartState = InputStartState::Invalid;
            PowerupDown(slot, event.position);
            return;
        }
    }
    const glm::vec2 fromRack = p - world->hopperCentre;
    if (p.y <= CancelLineTop() && p.y >= CancelLineBottom()) {
        inputStartState = InputStartState::Invalid;
        if (std::abs(fromRack.x) <= rackRadius + 0.6f && m->IsInputAllowed()) {
            const int slot = m->GetHopper().TapTarget(p);
            m->TapHopperSlot(slot);
            world->HopperTapped();
            world->telemetry.HopperTapped(slot, event.position);
        }
        return;
    }
    inputStartState = p.y > CancelLineTop() ? InputStartState::Top : InputStartState::Bottom;
    if (isAiming) {
        tivra::Log::Warning("already aiming");
        Cancel();
        pointerId = event.finger;
        inputStartState = p.y > CancelLineTop() ? InputStartState::Top : InputStartState::Bottom;
    }
    AimAt(event.position);
    if (isAiming) {
        world->telemetry.AimDragStarted(event.position);
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    if (pointerId && *pointerId == event.finger && selectedPowerup >= 0) {
        PowerupDrag(event.position);
        return;
    }
    if (!pointerId || *pointerId != event.finger || inputStartState == InputStartState::Invalid) {
        return;
    }
    dragInvoker.Process({event.position, event.delta});
    if (isAiming && world) {
        world->telemetry.AimDragContinued(event.position);
    }
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    if (!pointerId || *pointerId != event.finger) {
        return;
    }
    pointerId.reset();
    if (selectedPowerup >= 0) {
        PowerupUp(event.position);
        return;
    }
    if (inputStartState == InputStartState::Invalid) {
        return;
    }
    dragInvoker.ConsiderUndoLastEvents();
    OnFire();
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
    const bool valid = IsValidInput(p);
    const glm::vec2 barrel = world->hopperCentre;
    if (inputStartState == InputStartState::Bottom) {
        p = 2.0f * barrel - p;
    }
    const glm::vec2 d = p - barrel;
    // The aim decides where a shot goes, so its angle takes the same bits on every processor.
    float angle = tivra::exact::Atan2(-d.x, d.y) * 57.2957795f;
    angle = std::clamp(angle, -view->MaxAngle(), view->MaxAngle());
    aimDirection = {-tivra::exact::Sin(angle / 57.2957795f), tivra::exact::Cos(angle / 57.2957795f)};
    view->SetLauncherDirection(aimDirection);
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
        AimPath(b.GetFrame(), b.Targets(), b.BubbleRadius(), view->Muzzle(), aimDirection,
                m->Config().BubbleMoveSize() * 0.5f, m->Config().AimLineMaxLength);
    view->ShowAim(path, current ? m->Config().GetColor(b.Get(*current).ColorId) : nullptr);
}

void InputHandler::OnFire() {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    if (m && view && isAiming && m->IsInputAllowed() && m->CurrentBubble(false)) {
        const tivra::Vec3 w3 = WorldAt(lastAimInput);
        const glm::vec2 p{w3.x, w3.y};
        if (IsValidInput(p)) {
            const std::optional<BubbleId> bubble = m->CurrentBubble(false);
            const int color = bubble ? m->GetBoard().Get(*bubble).ColorId : 0;
            if (m->Fire(view->Muzzle(), aimDirection)) {
                // The colour's name, or the powerup's for a colourless powerup bubble.
                std::string name = BubbleName(m->Config(), color);
                if (name.ends_with(" bubble")) {
                    name.resize(name.size() - 7);
                }
                world->telemetry.AimFired(name, aimDirection, lastAimInput);
            }
        }
    }
    Cancel();
}

void InputHandler::PowerupDown(int slot, tivra::Vec2 screen) {
    Match* m = CurrentMatch();
    if (!m || !m->IsInputAllowed() || slot >= int(m->Inventory().size()) || !m->Inventory()[size_t(slot)]) {
        return;
    }
    selectedPowerup = slot;
    powerupDragged = false;
    powerupDownAt = screen;
    // A plain tap puts it on the bubble about to be shot: that position is hovered first.
    const int current = m->GetHopper().PositionIndex();
    if (BoardView* view = board.TryGet()) {
        view->HoverHopperSlot(current, m->CanAttach(slot, current), *m->Inventory()[size_t(slot)]);
    }
    if (world && world->presentation) {
        world->presentation->PowerupSelected();
    }
}

void InputHandler::PowerupDrag(tivra::Vec2 screen) {
    BoardView* view = board.TryGet();
    if (!view) {
        return;
    }
    const tivra::Vec2 moved = screen - powerupDownAt;
    const float threshold = ThresholdModifier() * dragThreshold;
    if (!powerupDragged && moved.x * moved.x + moved.y * moved.y < threshold * threshold) {
        return;
    }
    if (!powerupDragged && world) {
        world->telemetry.PowerupDragStarted(screen);
    } else if (world) {
        world->telemetry.PowerupDragContinued(screen);
    }
    powerupDragged = true;
    const tivra::Vec3 w3 = WorldAt(screen);
    // The icon rides a little above the finger, where it can be seen; the hopper position under it is hovered
    // while it is within a bubble of it.
    const glm::vec2 at{w3.x, w3.y + 1.0f};
    view->DragPowerup(selectedPowerup, at);
    if (Match* m = CurrentMatch()) {
        const int near = m->GetHopper().GetClosestPositionIndex(at);
        const glm::vec2 d = m->GetHopper().SlotPosition(near) - at;
        const std::optional<int> held = selectedPowerup >= 0 && selectedPowerup < int(m->Inventory().size())
                                            ? m->Inventory()[size_t(selectedPowerup)]
                                            : std::nullopt;
        view->HoverHopperSlot(d.x * d.x + d.y * d.y > 1.0f ? -1 : near, m->CanAttach(selectedPowerup, near),
                              held.value_or(0));
    }
}

void InputHandler::PowerupUp(tivra::Vec2 screen) {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    const int slot = selectedPowerup;
    selectedPowerup = -1;
    if (view) {
        view->DragPowerup(-1, {0, 0});
        view->HoverHopperSlot(-1, false);
    }
    if (!m || !world) {
        return;
    }
    int target = m->GetHopper().PositionIndex();
    if (powerupDragged) {
        const tivra::Vec3 w3 = WorldAt(screen);
        const glm::vec2 p{w3.x, w3.y + 1.0f};
        target = m->GetHopper().GetClosestPositionIndex(p);
        const glm::vec2 d = m->GetHopper().SlotPosition(target) - p;
        if (d.x * d.x + d.y * d.y > 1.0f) {
            // Let go away from the rack: the powerup goes back to its slot.
            if (world->presentation) {
                world->presentation->PowerupReleased(Presentation::PowerupRelease::Drop);
            }
            return;
        }
    }
    if (!powerupDragged) {
        world->telemetry.PowerupTapped(slot, screen);
    }
    const std::optional<int> held = slot < int(m->Inventory().size()) ? m->Inventory()[size_t(slot)] : std::nullopt;
    const PowerupDefinition* definition = held ? m->Config().GetPowerupDefinition(*held) : nullptr;
    const bool used = m->UsePowerup(slot, target);
    if (used) {
        world->telemetry.PowerupApplied(definition ? definition->DisplayName : "", screen, powerupDragged);
    }
    if (world->presentation) {
        world->presentation->PowerupReleased(used ? Presentation::PowerupRelease::Valid
                                                  : Presentation::PowerupRelease::Invalid);
    }
}

void InputHandler::InputCanceled() {
    if (selectedPowerup < 0) {
        return;
    }
    selectedPowerup = -1;
    inputStartState = InputStartState::Invalid;
    if (BoardView* view = board.TryGet()) {
        view->DragPowerup(-1, {0, 0});
        view->HoverHopperSlot(-1, false);
    }
}

void InputHandler::Cancel() {
    InputCanceled();
    pointerId.reset();
    if (BoardView* view = board.TryGet()) {
        view->HideAim();
    }
    inputStartState = InputStartState::Invalid;
    SetAiming(false);
}

}  // namespace Tivra3PrimeBubblePopper
