#pragma once
// The tutorial: a scripted practice game of six lessons. It follows the game flow's states, the frames and the
// closing of its click-through tooltips, and on each of its states sets the switches of the game controller that
// the flow, the grading of a release and the throw controls honour. Its texts, timings and layouts come from its
// tuning library; it ends after the last lesson or when the player skips it from the settings screen.

#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/tutorial_tuning.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/tutorial_location.h"

namespace Tivra3PrimeCornhole {

class CHWorld;
class GameController;

class TutorialController : public CHComp {
public:
    using EState = ETutorialState;
    enum class ETutorialEvent { Update, GameStateChange, OnPointerDown, TooltipClosed };
    static constexpr int kH1PullFramesThreshold = 8;

    // One tooltip of the script that is open.
    struct TooltipSpec {
        int Tooltip = 0;  // the interface's handle
        float MinDuration = 0, MaxDuration = 0;
        bool CloseRequested = false, HardCloseRequested = false;
        float TimeAccum = 0;
        // An entry of the shipped tutorial tuning, which outlives every scene.
        const TutorialTuning* Tuning = nullptr;
    };

    const TutorialTuningLibrary* library = &ShippedTutorialTuning();
    std::map<TutorialLocation::ELocation, tivra::Ref<TutorialLocation>> Locations;
    std::map<EState, TooltipSpec> LiveTooltips;
    bool hasStartedDraggingAimPoint = false;
    // The in-play crowd ambience, started with the tutorial.
    tivra::Ref<tivra::AudioSource> soundRefCrowdLooping;
    float StateTimeAccum = 0;
    int H1PullBadFrames = 0;

    EState State() const { return _state; }
    void SetState(EState value);
    // Starts the script: registers the places, listens to the flow and opens the first lesson.
    void Begin();
    void OnGameControllerStateChanged(Tivra3PrimeCornhole::EState flowState);
    void HandlePointerDown(tivra::Vec2 screen);
    void OnTooltipClosed();
    // Ends the tutorial: after its last lesson, or skipped from the settings screen.
    void CompleteTutorial();
    void RequestTooltipsClose(bool hard);
    void CloseAllTooltips();
    void ShowLocation(TutorialLocation::ELocation location);
    void ShowLocationB(TutorialLocation::ELocation location);
    void HideAllLocations();
    TutorialLocation::ELocation GetLocation(EState state) const;
    bool Running() const { return running; }

protected:
    void OnUpdate() override;

private:
    CHWorld& W();
    void Handle(ETutorialEvent e);
    bool Transition(ETutorialEvent e);
    void OpenTooltip(EState state, bool bSide);
    void ShowTooltip(EState state, bool bSide);
    void UpdateTooltips(float dt);
    bool AimIn(EState state) const;
    bool DragIn(EState state) const;
    bool Pull(ETutorialEvent e, EState idle, EState back, EState next);
    void ResetSwitches(GameController& c);

    EState _state = EState::Off;
    Tivra3PrimeCornhole::EState flow = Tivra3PrimeCornhole::EState::Init;
    // Tooltips waiting for their delay: the state, its look and the real seconds left.
    struct Pending {
        bool bSide = false;
        float left = 0;
    };
    std::map<EState, Pending> pendingTooltips;
    bool running = false;
    bool listening = false;
};

}  // namespace Tivra3PrimeCornhole
