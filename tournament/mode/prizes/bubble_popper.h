#pragma once
// The prize reveal of a variable-prize tournament, counting the player into the first round in place of the digits:
// the fillers pop away, the pool's amounts pop one by one to a rhythm until two remain, the last two bump until the
// runner-up pops, and the drawn prize grows in the middle. The order, the runner-up and the rhythm come from a
// generator seeded by the tournament's instance id, so every client of a tournament stages the same reveal; the
// winner is always the server's drawn prize. With fewer than two amounts it shows what there is and hands over.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/prizes/bubble_field.h"
#include "tournament/mode/round_start.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace TivSuperTournament {

class Gildburst_Bubble;
class STWorld;

struct BumpPhase {
    float approachDuration = 0.3f;
    float separateDuration = 0.35f;
};

struct PopRhythm {
    std::string name = "Rhythm";
    std::vector<float> delays = {0.3f, 0.4f, 0.5f, 0.6f};
    float weight = 1;
    float bumpSetupDuration = 0.35f;
    std::vector<BumpPhase> bumps = {{}, {}, {}};
    int BumpCount() const { return static_cast<int>(bumps.size()); }
    // The pause after the i-th pop of an amount; a pop beyond the listed delays waits none.
    float PopDelay(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < delays.size() ? delays[static_cast<std::size_t>(i)] : 0.0f;
    }
    // The line-up, every bump and the pauses between the pops of all but the last two of `nonWinnerCount` losers.
    float TotalDuration(int nonWinnerCount) const;
};

// The rhythms a reveal draws from, by weight.
struct Gildburst_PopRhythmCollectionSO {
    std::vector<PopRhythm> rhythms = {PopRhythm{}};
};

class Gildburst_BubblePopper : public RoundStartAnimation {
public:
    static constexpr int kPrizeCount = 7;

    Gildburst_PopRhythmCollectionSO popRhythmCollection;
    tivra::Ref<STWorld> world;
    float timeBetweenFillerPops = 0.05f;
    float delayBeforePops = 5;
    float timeBeforeReveal = 0.8f;
    float winDisplayDuration = 1.5f;
    float winDisplayDurationBigWin = 3;
    // The winner stands longer when it was drawn from several amounts.
    float ActiveWinDisplayDuration() const {
        return prizeValues.size() > 1 ? winDisplayDurationBigWin : winDisplayDuration;
    }
    float winScaleDuration = 1;
    // The duel of the last two: they line up `bumpSetupDistance` apart across the field's middle (the line turned
    // a little at random, its midpoint drawn toward the middle), then bump, each bump's gap shared by the two by
    // the other's radius to `bumpContactExponent` (the bigger moves less), glancing by `bumpLateralOffset`, and fly
    // apart at least `bumpSeparateDistance`; on the last bump the runner-up pops and the winner follows through.
    static constexpr float kBumpContactSquish = 0.85f;  // contact at this share of the two radii
    float bumpSetupDistance = 500, bumpSetupLateralJitter = 15.3f, bumpSetupCenterBias = 0.287f,
          bumpSetupMaxSpeed = 450;
    tivra::AnimationCurve bumpSetupSpeedCurve = tivra::AnimationCurve({{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {1, 0, -2, 0}});
    tivra::AnimationCurve bumpApproachCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float bumpSeparateDistance = 275;
    tivra::AnimationCurve bumpSeparateCurve = tivra::AnimationCurve::EaseInOut(0, 1, 1, 0);
    float bumpContactExponent = 2, bumpLateralOffset = 35;
    // The winner's growth to its final size (on a screen wider than tall the desktop one) and its move to its place.
    float winScaleFinal_Portrait = 3, winScaleFinal_Desktop = 2.5f;
    tivra::AnimationCurve winScaleCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float moveToCenterDuration = 0.4f;
    float WinScaleFinal() const { return Landscape() ? winScaleFinal_Desktop : winScaleFinal_Portrait; }
    int fillerCount = 10;
    // The bubbles' drift and touch from the moment the amounts arrive until the reveal has shown the prize.
    BubbleField drift;
    // The band at the bottom of the field kept clear for the players' tokens in the lobby.
    float lobbyTokenBand = 190, lobbyTokenBand_Landscape = 140;

    // Raised at the moment the winner is revealed: its rank index among the amounts and its text.
    tivra::Event<int, const std::string&> FinalBubblePopped;

    static Gildburst_BubblePopper* Build(tivra::Ui parent);

    // The pool and the drawn amount as the server sent them, and the instance id that seeds the staging.
    void SetPrizeData(std::vector<std::string> values, std::string selected, const std::string& instanceId);

    // What the lobby schedules with: the fillers' pops, the pause, the rhythm (with the pause before the reveal)
    // and the winner's display. The run itself is longer by the rhythm's set-up pause after the reveal.
    float Length() const override;
    // The winner's hold after the reveal, the rhythm's set-up pause.
    float RunBeyondLength() const override;
    void StartCountdown() override;
    // Clears the field: the drift stops and every bubble goes (the end of a reveal).
    void ResetAnimation();
    bool Running() const { return running; }

    // The staging drawn from the seed: indices of the amounts in the order they leave, the winner last, and the
    // rhythm's index. Empty without two amounts.
    const std::vector<int>& PopOrder() const { return popOrder; }
    int RhythmIndex() const { return rhythmIndex; }
    const PopRhythm& SelectedRhythm() const { return _selectedRhythm; }
    const std::vector<int>& PrizeRankIndices() const { return prizeRankIndices; }
    // The bubble of amount i, for tests and the prize display.
    Gildburst_Bubble* BubbleOf(int index) const;
    Gildburst_Bubble* Winner() const { return BubbleOf(winnerIndex); }

    // The field the bubbles drift in, in the field's own points from its centre.
    FieldRect ContainerBounds() const;
    bool Landscape() const;
    // The field's touches, as its input forwarder passes them on while the reveal is switched on.
    tivra::Ref<STInputForwarder> inputForwarder;
    void OnPointerDown(tivra::PointerEvent& event);
    void OnPointerUp(tivra::PointerEvent& event);
    void OnBeginDrag(tivra::PointerEvent& event);
    void OnDrag(tivra::PointerEvent& event);
    void OnEndDrag(tivra::PointerEvent& event);

    // Where the winner settles in the field; without it, the field's middle.
    tivra::Ref<tivra::SceneObject> winBubbleTarget;
    // What shows under the winner once it has settled (the rows of what each place pays), and the share of its
    // height, from its foot, that is taken: where the two would meet, the winner settles clear above it.
    tivra::Ref<tivra::RectTransform> settleClearOf;
    std::function<float()> settleClearShare;
    // The winner's place at the end: the target's, raised clear of what shows under it, kept inside the field.
    tivra::Vec2 WinnerSettle(Gildburst_Bubble& winner) const;

protected:
    void OnCreate() override;
    // Switched on, the field starts empty and listens to its touches.
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Listen(bool on);
    tivra::Vec2 ScreenPosToLocal(tivra::Vec2 screen) const;
    // A finger's movement in the field's plane: where it is less where it was.
    tivra::Vec2 ScreenDeltaToLocal(tivra::Vec2 screen, tivra::Vec2 delta) const;
    // Every bubble is drawn this much larger on a screen wider than tall.
    float AspectBubbleScale() const;
    void SyncFromField();
    void RespawnFiller(int index);
    Gildburst_Bubble* BodyBubble(int index) const;
    // Plays a bubble's sounds through the world, at its volume and pitch.
    std::function<void(const std::string&, float, float)> SoundHook() const;
    // A burst of droplets where a bubble pops, on the field, gone once they have fallen.
    void Spray(Gildburst_Bubble& bubble);
    void Hook(Gildburst_Bubble& bubble);
    void Stage();
    void SpawnBubbles();
    tivra::Routine Reveal();
    tivra::Routine LineUp(int penult, int winner, float duration);
    tivra::Routine Duel(int penult, int winner, const PopRhythm& rhythm);
    tivra::Routine MoveToCentre(int winner);
    // A duel bubble's place in the field, and its move by a velocity over this frame.
    tivra::Vec2 PositionOf(int index) const;
    void Drive(int index, tivra::Vec2 velocity, float deltaTime);
    float RadiusOf(int index) const;

    // The rectangle the bubbles live in; every position of the field is in its own plane.
    tivra::Ref<tivra::SceneObject> bubbleContainer;
    tivra::Ref<tivra::SceneObject> touchArea;
    std::vector<std::string> prizeValues;
    std::string selectedPrize;
    std::uint32_t seed = 1;
    std::vector<int> prizeRankIndices;
    std::vector<int> popOrder;
    int rhythmIndex = 0;
    // The rhythm drawn for this reveal, held whole so that the collection may change under a running reveal, and
    // its time with the pause before the reveal.
    PopRhythm _selectedRhythm;
    float _rhythmDuration = 0;
    int winnerIndex = -1;
    std::vector<tivra::Ref<Gildburst_Bubble>> spawnedBubbles;
    std::vector<tivra::Ref<Gildburst_Bubble>> spawnedFillerBubbles;
    bool running = false;
    tivra::RoutineHandle reveal;
};

}  // namespace TivSuperTournament
