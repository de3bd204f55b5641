#pragma once
// Coaching outside the tutorial: HintManager offers a hint as a tooltip on the controls by the rules of
// world/hints.h, keeps the player's long-run habits in counters in the SDK's local storage, tracks an offered hint
// over the next turns and stores it as shown once the player does what it asks.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/scoring.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/hints.h"

namespace Tivra3PrimeCornhole {

class CHWorld;
class TutorialLocation;

class HintManager : public CHComp {
public:
    using EHintType = Tivra3PrimeCornhole::EHintType;
    tivra::Ref<CHWorld> world;
    const HintTuningLibrary* library = &ShippedHintTuning();  // a static library, which outlives every scene

    // The persistent counters, each under its storage key.
    int GamesCount() const { return Get("kGameCount"); }
    int TotalThrowsCount() const { return Get("kGoodThrowCount"); }
    int BadThrowsCount() const { return Get("kBadThrowCount"); }
    int HighTypeThrowsCount() const { return Get("kHighThrowCount"); }
    int CutTypeThrowsCount() const { return Get("kCutThrowCount"); }
    int LowTypeThrowsCount() const { return Get("kLowThrowCount"); }
    int PitchThrowsCount() const { return Get("kPitchThrowCount"); }
    int AssistThrowsCount() const { return Get("kAssitThrowCount"); }
    int AimTargetMovedCount() const { return Get("kMoveAimTargetCount"); }
    int SpinThrowsCount() const { return Get("kSpintThrowCount"); }
    int FlipBagCount() const { return Get("kFlipBagCount"); }
    int FailedCutSpinThrowsCount() const { return Get("kCutSpinThrowCount"); }
    bool HasShownHint(EHintType type) const;
    void SetShownHint(EHintType type);

    // Fed by the flow: every release outside the tutorial, every scored turn, the player's aim drags.
    void TrackThrow(EThrowQuality throwQuality, EThrowType throwType, float spin, float twist);
    void TrackTurnScoreBlob(const TurnScoreBlob& scoreBlob);
    void OnAimPointWorldChanged();

    int GetTrackValue(EHintType type) const;
    float GetRatioValue(EHintType type) const;
    void TriggerHint(EHintType type);
    void RegisterEvent(EHintType type);

    std::vector<const HintTuning*> SequenceHints, IdleTimeHints, ErrorTrackHint;
    std::map<EHintType, HintTrackActionInstance> TrackActionInstance;
    std::map<EHintType, int> FailsInARow;
    std::set<EHintType> HintShownOnGame;
    bool aimTargetUpdated = false, flipBagUpdated = false, pitchPositionUpdated = false;
    bool hasPotentialHoleBag = false;
    int lastErrorHintTurn = -1;

    // Subscribes to the flow and keeps the tunings of this game (once `world` is set).
    void Listen();

protected:
    void OnUpdate() override;

private:
    static int Get(const char* key);
    static void Raise(const char* key);
    bool InTutorial() const;
    void OnGameControllerStateChanged(EState state);
    void OnFlipBag();
    bool Usable(const HintTuning& t) const;
    EHintType NextSequenceHint(int games, int round, int turn) const;
    EHintType NextErrorHint(int games) const;
    void ChooseNextHint();
    void Show(HintTrackActionInstance& instance);
    void Hide(HintTrackActionInstance& instance);
    void RefreshTooltips(EState state);
    void Complete(EHintType type);
    void EndOfTurn();
    void ResetFails(EHintType type);
    void RaiseFails(EHintType type);
    void IdleCheck(EState state);
    tivra::Routine IdleWait(float seconds, EState state, EHintType type);
    tivra::SceneObject* Anchor(ETutorialLocation location);

    std::map<ETutorialLocation, tivra::Ref<TutorialLocation>> Locations;
    bool locationsRegistered = false;
    tivra::RoutineHandle IdleCheckCoroutine;
    float pitchAtTurnStart = 0;
    EState currentState{};
};

}  // namespace Tivra3PrimeCornhole
