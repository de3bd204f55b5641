#pragma once
// The tournament's score fly-out and the score display it flies to. A fly-out stands where it was spawned for its
// life, then eases across to the display's target, its x and y each along a curve of its own, at its speed over
// the flat distance; the display holds the points as soon as they are shown and counts up to them as the fly-out
// lands. A word effect only stands and goes. Both go back to their pool. No tournament screen spawns one yet.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/tween.h"
#include "games/common/hud/flyout_score_display.h"
#include "tournament/mode/small_components.h"

namespace tivra {
class Animator;
class SceneObject;
class WorldLabel;
struct AnimatorController;
}  // namespace tivra

namespace TivSuperTournament {

// The tournament's score display: the games' display that fly-outs land on.
using ScoreDisplay = Tivra3PrimeCommon::FlyoutScoreDisplay;

class ScoreFlyout : public GamePoolObject {
public:
    float lifeTime = 1;    // seconds it stands before it flies or goes
    float moveSpeed = 25;  // world units a second over the flat distance to the target
    tivra::Ref<tivra::Animator> anim;
    tivra::Ref<tivra::WorldLabel> text;
    tivra::AnimationCurve xCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    tivra::AnimationCurve yCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::Vec3 target{0};
    tivra::Ref<tivra::Animator> scoreAnim;
    std::int32_t myScore = 0;
    tivra::Ref<ScoreDisplay> scoreDisplay;

    // Shows a word at a place; it goes after its life.
    void DisplayWordEffect(tivra::Vec3 position, const std::string& word, ScoreDisplay* display);
    // Shows the points at a place and gives them to the display at once; they fly to it after the fly-out's life.
    void DisplayScore(tivra::Vec3 position, std::int32_t score, ScoreDisplay* display);
    // Seconds of the flight: the flat distance from the label to the target over the speed.
    float FlightTime() const;

    // The template the scene's pools make fly-outs from: a world label that pops in.
    static tivra::SceneObject* Build(tivra::SceneObject* parent);
    static std::shared_ptr<tivra::AnimatorController> MakeController();

protected:
    void OnCreate() override;

private:
    void TakeDisplay(ScoreDisplay* display);
    void Fly(float duration);
    void Land();
    tivra::TweenHandle waiting, flightX, flightY;
};

}  // namespace TivSuperTournament
