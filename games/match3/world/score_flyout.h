#pragma once
// A pooled floating text over the board: the points a match scored, or a message such as the seconds a turbo move
// buys. It stands where it was spawned for its life time, then either flies into the score display, which takes the
// score as it lands, or fades out where it stands; either way it goes back to its pool. Its place is a point of the
// board's world; it draws on the interface layer it was spawned under, above the heads-up display it may fly into.

#include <cstdint>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/rect.h"
#include "engine/scene/tween.h"
#include "games/common/world/interface_ref.h"
#include "games/match3/world/game_pool_object.h"

namespace tivra {
class Animator;
class CanvasGroup;
class Label;
class SceneObject;
struct AnimatorController;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

// What a score fly-out asks of the score display it serves.
class FlyoutScoreDisplay {
public:
    virtual ~FlyoutScoreDisplay() = default;
    // Where fly-outs land, and what pulses ("Score") as a score arrives; either may be missing.
    virtual tivra::SceneObject* FlyoutTarget() const = 0;
    virtual tivra::Animator* FlyoutScoreAnimator() const = 0;
    // Shows the model's latest score at once, or counts up to it.
    virtual void UpdateScore() = 0;
    virtual void UpdateScoreOverTime() = 0;
};

class ScoreFlyout : public GamePoolObject, public tivra::Animatable {
public:
    // Update the score display as the fly-out shows instead of when it arrives.
    bool instantHUDFlash = false;
    // Seconds before it moves or leaves.
    float lifeTime = 1;
    // Flight speed, in world units a second.
    float moveSpeed = 25;
    tivra::Ref<tivra::SceneObject> fxBonus;
    tivra::Color overrideBonusColor{0, 1, 0, 1};
    // Its own animation, trigger "Despawn"; taken from its object when the pool makes it.
    tivra::Ref<tivra::Animator> anim;
    tivra::Ref<tivra::Label> text;
    tivra::AnimationCurve xCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    tivra::AnimationCurve yCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    // Where it flies, in the world: the score display's target, taken as it shows.
    tivra::Vec3 target{0, 0, 0};
    tivra::Ref<tivra::Animator> scoreAnim;
    // The amount shown, 0 for a word.
    int myScore = 0;
    Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> scoreDisplay;

    static constexpr const char* kDespawn = "Despawn";
    static constexpr const char* kScore = "Score";
    // The seconds between the fade's start and the return to the pool.
    static constexpr float kDespawnDelay = 1;
    // A fly-out that does not fly waits this much longer before it fades.
    static constexpr float kStandExtra = 0.35f;
    static constexpr float kMessageSize = 46;
    // A board cell's side, in canvas points, at which the text stands at its own size: the text grows and shrinks
    // with the board, as a word written in the board's world does, so that it stays as large against the gems on a
    // wide screen, where the board is drawn smaller.
    static constexpr float kDesignCell = 56.25f;
    // How much of the bonus colour a bonus score takes.
    static constexpr float kBonusMix = 0.666f;

    void DisplayScore(tivra::Vec3 position, int score, Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display,
                      tivra::Color colour, bool flyToHud, bool updateScoreOverTime, bool showBonusFX);
    void DisplayFlyout(tivra::Vec3 position, const std::string& message, tivra::Color colour, float delay,
                       bool flyToTarget, tivra::Ref<tivra::SceneObject> targetToGo);
    void DisplayWordEffect(tivra::Vec3 position, const std::string& word,
                           Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display);
    void SetScoreDisplay(Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display);

    // Where it stands in the world.
    tivra::Vec3 WorldPosition() const { return position; }
    // Its text's box on the interface layer, in canvas points from the layer's lower left.
    tivra::RectF CanvasBox();
    // Moves it up the screen by this many canvas points, where it then stands.
    void Lift(float points);
    // Shown and not yet flying or gone.
    bool Standing() const { return standing; }
    // A scene object's place in the board's world: the middle of an interface element as the board's camera sees
    // it, or the object's own position.
    static tivra::Vec3 WorldPositionOf(const tivra::SceneObject& object);
    // A colour mixed two thirds of the way towards the bonus colour, in all four components.
    static tivra::Color BonusColour(tivra::Color colour, tivra::Color bonus);
    // The fly-outs' own animation: "Shown" as one appears, "Despawn" fading it out.
    static std::shared_ptr<const tivra::AnimatorController> BuildAnimation();

    bool SetAnimatedValue(std::string_view property, float value) override;
    bool GetAnimatedValue(std::string_view property, float& value) const override;

protected:
    void OnCreate() override;

private:
    tivra::Vec3 position{0, 0, 0};
    tivra::Color colour = tivra::Color::White();
    float alpha = 1;
    bool standing = false;
    // The template's text size, which a message's larger size gives way to again, and the size shown now before
    // the board's scale.
    float scoreTextSize = 40;
    float textSize = 40;
    // Each showing counts up, so that a call left from an earlier life of the object does nothing.
    uint32_t showing = 0;
    tivra::Ref<tivra::CanvasGroup> group;
    tivra::TweenHandle wait, flightX, flightY, leave;

    void Show(tivra::Vec3 at, tivra::Color shown);
    void Place();
    void StopTimers();
    // Flies to `to` over its distance at `moveSpeed`; `landed` runs when the vertical flight ends.
    void FlyTo(tivra::Vec3 to, std::function<void()> landed);
    // Fades out and goes back to the pool a second later.
    void FadeAndDespawn();
};

}  // namespace Tivra3PrimeMatch3
