#pragma once
// The player's touches on the board: a gesture that starts above the hopper aims the launcher toward the finger
// (one that starts below it aims the mirrored way), and lifting the finger fires; a tap on the rack turns it to
// that bubble; a tap on a powerup slot puts its powerup on the loaded bubble. The last jerk of a lifting finger
// is undone unless the move was a fast swipe. The mouse is a finger.

#include <memory>
#include <optional>

#include "games/bubbles/world/board_view.h"
#include "games/bubbles/world/pointer_command_invoker.h"
#include "games/bubbles/world/powerups_panel.h"
#include "games/common/input/board_pointer_sink.h"
#include "games/common/systems/timed_undo.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperWorld;

class InputHandler : public Tivra3PrimeCommon::BoardPointerSink<BoardView> {
public:
    enum class InputStartState { Invalid, Top, Bottom };
    // The drag buffer's settings: the age of the moves a lift may undo, and how far (in pixels at 160 dots an inch)
    // those moves must add up to for the lift to count as a fast swipe that stands.
    struct TimedInvokerData {
        float LiveThreshold = 0.05f;
        float DeltaThreshold = 1;
        bool UndoOnlyMobile = true;
    };
    TimedInvokerData dragInvokerData;
    tivra::Ref<BubblePopperWorld> world;
    float cancelLinePositionModifier = 0.95f;
    float rackRadius = 1.9f;
    // On a desktop build the wheel turns the rack a slot a notch, no quicker than this (real seconds).
    float minTimeBetweenScrolls = 0.1f;
    // The powerup inventory, which takes the presses that land on its slots.
    tivra::Ref<UIPowerupsPanel> powerupsPanel;

    // Pixels scale with the screen's density once the host has reported it (160 dots an inch counts as 1).
    static float ThresholdModifier();
    // A desktop build takes keys besides the pointer (the powerup slots by their numbers). This runtime is the phone
    // build, so it is off unless a build for the desktop switches it on.
    static inline bool desktopBuild = false;
    static bool IsDesktop() { return desktopBuild; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    // Fires the aimed bubble as if the finger had lifted (the overtime's end).
    void TriggerAutoFire();
    void Cancel();
    // A powerup taken from its slot goes back to it and an aim is called off, so that the finger lets go of
    // nothing; the round's end calls it.
    void InputCanceled();
    bool HoldsPowerup() const {
        const UIPowerupsPanel* panel = powerupsPanel.TryGet();
        return panel && panel->HoldsPowerup();
    }
    bool IsAiming() const { return isAiming; }

protected:
    void OnCreate() override;
    // An aim whose launcher has lost its bubble is called off.
    void OnUpdate() override;

private:
    Match* CurrentMatch() const;
    // Where a gesture begins decides whether it aims: above the upper cancel line, or below the lower one.
    bool IsValidInputStart(glm::vec2 world);
    bool IsValidInput(glm::vec2 world) const;
    // A drag, or a drag replayed by the undo, aims anew.
    void OnAimAction(Tivra3PrimeCommon::PointerMove move);
    void AimAt(tivra::Vec2 screen);
    void OnFire();
    // A desktop build's keys and wheel for the rack: Q or Left turns it to the next slot, E or Right to the one
    // before, and the wheel up or down likewise.
    void DesktopHopperInput(Match& m);
    // A desktop build's mouse and Space for the launcher: with no button down the mouse aims from where it stands
    // above the rack (leaving that zone calls the aim off), and Space fires the aim, or starts one at the mouse.
    void DesktopAimInput(Match& m);
    void StartAimAt(tivra::Vec2 screen);
    float CancelLineYTop() const;
    float CancelLineYBot() const;
    void SetAiming(bool on);

    std::unique_ptr<PointerCommandInvoker> dragInvoker;
    std::optional<int> pointerId;
    InputStartState inputStartState = InputStartState::Invalid;
    bool isAiming = false;
    tivra::Vec2 lastAimInput{0};
    std::optional<tivra::Vec2> lastHover;
};

}  // namespace Tivra3PrimeBubblePopper
