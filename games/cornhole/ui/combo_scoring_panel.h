#pragma once
// The turn's scoring panel: it plays the turn's events one row at a time in a fixed order, builds a running total
// with the combo's multiplier, applies the multiplier when its animation says so, sends the total to the score as a
// fly-off and closes. It moves only the shown score, when the fly-off lands. Its animations are driven here and
// raise the events the routine waits on; every wait is bounded, so a missing event never holds the game.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/cornhole/rules/scoring.h"

namespace tivra {
class Label;
}
namespace Tivra3PrimeCornhole {

class CHWorld;
class CHCallout;
class CalloutMgr;
class FlyoffMgr;

class ComboScoringPanel : public tivra::Component {
public:
    enum class EEnterPace { Fast = 0, Slow = 1, VerySlow = 2, VerySlowSingle = 3 };

    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::SceneObject> ScoringRowsRoot, AnimRoot, ScoreFlyoffPoint;
    tivra::Ref<tivra::Label> MultiplierTxt, ScoreTxt, ScoreNegTxt;
    tivra::Ref<CalloutMgr> callouts;
    tivra::Ref<FlyoffMgr> flyoffs;
    // Where the total sets off and where it lands, in canvas units.
    std::function<tivra::Vec2()> flyoffStart, flyoffDestination;

    int ComboAccum = 0;
    float Multiplier = 1;
    int ScoreAccum = 0;
    bool multiplierHasApplied = false, multiplierHasCompleted = false, scoreBumpHasCompleted = false;
    bool flyoffArrived = true;
    std::vector<tivra::Ref<CHCallout>> liveCallouts;

    static float PauseSeconds(EEnterPace pace);
    static EEnterPace PaceFor(const TurnScoreBlob& blob, bool inTutorial);

    void Enter(const TurnScoreBlob& turnScoreBlob);
    void Abort();
    void DespawnAllRows();
    bool IsOpen() const { return isOpen; }

    // The animation events.
    void HandleApplyMultiplier();
    void HandleMultiplierComplete() { multiplierHasCompleted = true; }
    void HandleUpdateScoreText();
    void HandleBumpScoreComplete() { scoreBumpHasCompleted = true; }
    void UpdateScoreStyle(float runningScore);

    // Listens for the game's end and the tutorial's, which close the panel.
    void Listen();

protected:
    void OnUpdate() override;

private:
    tivra::Routine PanelCo(TurnScoreBlob blob);
    tivra::Routine RowCo(TurnScoreBlob blob, EScoringEventType type, int count, EEnterPace pace);
    tivra::Routine BumpCo();
    tivra::Routine MultiplierCo();
    void PlaySound(const char* key, float delay);
    void SendFlyoff(bool negative);
    void SetLive(bool live);

    tivra::RoutineHandle co;
    bool isOpen = false;
    bool isLive = false;
    float liveTime = 0;
    // The animations in play: the score's bump, the multiplier's bump and its apply, seconds since each began
    // (negative when not playing).
    float bumpScoreTime = -1, bumpMultiplierTime = -1, applyTime = -1;
    bool appliedThisAnimation = false;
};

}  // namespace Tivra3PrimeCornhole
