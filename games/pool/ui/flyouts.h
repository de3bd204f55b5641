#pragma once
// The score and life flyouts. A score flyout is the points in their neon, standing still where they were made
// (above any flyout already standing there) until it has counted down, when the heads-up total catches up. A life
// flyout is a heart that shows where a life was lost, stands a second and flies along curves to the lives. Both
// live on the heads-up canvas and come from pools that are filled when a game is prepared.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"
#include "engine/scene/component.h"
#include "games/common/systems/object_pool.h"

namespace tivra {
class Camera;
class Canvas;
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimePool {

struct NeonTextColorsLibrarySO;
class ScoreSO;

// The world point seen at a viewport point (0..1 from the lower left) `viewport.z` in front of the camera.
tivra::Vec3 ViewportToWorldPoint(const tivra::Camera& camera, tivra::Vec3 viewport);
// A canvas point (the canvas's units, from the lower left) as a viewport point, and back, with a depth.
tivra::Vec3 CanvasToViewport(const tivra::Camera& camera, const tivra::Canvas& canvas, tivra::Vec2 point, float z);
tivra::Vec2 ViewportToCanvas(const tivra::Camera& camera, const tivra::Canvas& canvas, tivra::Vec3 viewport);

// The heart of a lost life, drawn here: a rounded red heart with a light edge, a dark rim and a shine.
tivra::TexturePtr HeartTexture();

// An image whose alpha pulses between minVal and maxVal on the engine's clock; its colour stays.
class UIImageGlowEffect : public tivra::Component {
public:
    float minVal = 0.5f;
    float maxVal = 1;
    float timeScale = 1;
    tivra::Ref<tivra::Image> image;

    static float AlphaAt(float minVal, float maxVal, float timeScale, float time);

protected:
    void OnUpdate() override;
};

// The end of an animation calls back into code.
class AnimatorEventCallback : public tivra::Component {
public:
    void InitializeEvent(std::function<void()> callback) { animatorEvent = std::move(callback); }
    // Bound to the animation's end: calls the stored callback, when there is one.
    void AnimationIsFinished();

private:
    std::function<void()> animatorEvent;
};

class ScoreFlyoutPlayer : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    float lifeTime = 1;
    float moveSpeed = 25;
    tivra::Ref<tivra::Image> glowImage;
    // The game's book of neon styles, which lives as long as the program.
    const NeonTextColorsLibrarySO* neonTextColorsLibrarySO = nullptr;
    tivra::Ref<tivra::Label> text;
    // Its pop as it shows; the pop's end is an animation event.
    tivra::Ref<AnimatorEventCallback> anim;
    // The world's score asset, which outlives every flyout of its screens.
    const ScoreSO* scoreSORef = nullptr;
    tivra::Ref<tivra::Camera> cameraController;
    tivra::Ref<tivra::Canvas> canvas;
    bool isOnScene = false;
    bool goToScore = false;
    float currDuration = 0;
    float duration = 0;
    // The score's middle in viewport coordinates, at depth 1.
    tivra::Vec3 display{0, 0, 1};
    // The world point it stands for (where the points were made, raised).
    tivra::Vec3 worldPosition{0, 0, 0};

    static ScoreFlyoutPlayer* Build(tivra::SceneObject* parent);

    void SetScoreTracker(std::function<void()> updateTotalScore) { scoreTracker = std::move(updateTotalScore); }
    void SetCamera(tivra::Camera* camera);
    void SetTimeScaleSO(std::function<double()> timeScale) { timeScaleRef = std::move(timeScale); }
    void SetActionOnDisable(std::function<void(ScoreFlyoutPlayer*)> action) { onDisable = std::move(action); }
    // Shows the score ("-40", "120") in its neon facing the camera; `flyToHud` changes nothing.
    void DisplayScore(int score, tivra::Vec3 target, bool flyToHud);
    const std::string& Text() const;
    float Age() const { return shownFor; }

    void ObjectCreated() override;
    void ObjectDeactivated() override;

protected:
    void OnUpdate() override;

private:
    std::function<void()> scoreTracker;
    std::function<double()> timeScaleRef;
    std::function<void(ScoreFlyoutPlayer*)> onDisable;
    float shownFor = 0;
};

class LiveFlyoutPlayer : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    float lifeTime = 1;
    // World units a second, for a table a couple of units across.
    float moveSpeed = 1.2f;
    tivra::Ref<tivra::Image> liveImage;
    tivra::AnimationCurve xCurve, yCurve, scaleCurve;
    tivra::Ref<tivra::Camera> cameraController;
    tivra::Ref<tivra::Canvas> canvas;
    float duration = 0;
    float currDuration = 0;
    // Canvas points, and the heart's depth in front of the camera; the target a viewport point at that depth.
    tivra::Vec3 startPosition{0, 0, 0};
    tivra::Vec3 targetPosition{0, 0, 0};
    tivra::Vec3 startScale{1, 1, 1};
    bool isOnScene = false;
    bool goToScore = false;

    static LiveFlyoutPlayer* Build(tivra::SceneObject* parent);

    void SetCameraController(tivra::Camera* camera);
    void SetTimeScale(std::function<double()> timeScale) { timeScaleRef = std::move(timeScale); }
    // Where it stands, and how far in front of the camera that is.
    void Place(tivra::Vec2 canvasPoint, float depth);
    // Shows the heart, which flies to `target` (viewport x and y) once its second is up.
    void DisplayFlyout(tivra::Vec3 target);
    // Starts the flight at once.
    void StartFlyout() { goToScore = true; }
    // While it stands, whoever owns the screen may move it clear of what it would lie on.
    std::function<tivra::Vec2(tivra::Vec2)> keepClear;
    tivra::Vec2 CanvasPosition() const;

    void ObjectDeactivated() override;

protected:
    void OnUpdate() override;

private:
    std::function<double()> timeScaleRef;
    float waitLeft = 0;
    float depth = 1;
};

// The pools the flyouts come from.
class ScoreFlyoutFactory : public Tivra3PrimeCommon::ObjectPool<ScoreFlyoutPlayer> {
public:
    // Above the point where the points were made, in world units; a pocket's higher.
    float flyoutYOffset = 0.05f;
    float flyoutPocketYOffset = 0.075f;
    // One made where another stands goes this far above it (canvas units: from above the table a rise in the
    // world would not show).
    float offsetBetweenFlyouts = 36;
    int countOfStartPool = 3;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::Camera> cameraController;
    // The game's time scale (0 while paused), and the score tracker's publishing of the total.
    std::function<double()> timerSORef;
    std::function<void()> updateTotalScore;
    // The world's score asset (its streak picks the neon), which outlives the screens.
    const ScoreSO* scoreSORef = nullptr;
    // Where the score's figures stand on the canvas, when it shows.
    std::function<tivra::Vec2()> scoreTarget;

    float FlyoutYOffset() const { return flyoutYOffset; }
    float FlyoutPocketYOffset() const { return flyoutPocketYOffset; }
    float OffsetBetweenFlyouts() const { return offsetBetweenFlyouts; }
    const std::vector<tivra::Ref<ScoreFlyoutPlayer>>& AliveScoreFlyouts() const { return aliveFlyouts; }

    void StartPoolCreation() { CreatePool(countOfStartPool); }
    // A loss shows at once; any other score after a quarter second of game time.
    void SpawnScoreEffect(tivra::Vec3 worldPos, int score, bool pocketFlyout);
    void RemoveFlyoutFromAliveList(ScoreFlyoutPlayer* flyout);
    // Where the next flyout made at `worldPos` stands: raised, then above every alive one standing there.
    tivra::Vec2 StackedPoint(tivra::Vec3 worldPos, bool pocketFlyout) const;
    size_t Waiting() const { return pending.size(); }

protected:
    void OnUpdate() override;

private:
    struct Pending {
        tivra::Vec3 at;
        int score;
        bool pocket;
        float wait;
    };
    void Place(const Pending& p);
    std::vector<tivra::Ref<ScoreFlyoutPlayer>> aliveFlyouts;
    std::vector<Pending> pending;
};

class LiveFlyoutFactory : public Tivra3PrimeCommon::ObjectPool<LiveFlyoutPlayer> {
public:
    int countOfStartPool = 2;
    tivra::Ref<ScoreFlyoutFactory> scoreFlyouts;
    std::function<double()> timeScale;
    // The lives display's middle on the canvas, and how the heart keeps clear of the shot's lines.
    std::function<tivra::Vec2()> livesTarget;
    std::function<tivra::Vec2(tivra::Vec2)> keepClear;

    void StartPoolCreation() { CreatePool(countOfStartPool); }
    // A quarter second of game time after a life is lost: a heart over the point, above the flyouts there.
    void SpawnLiveFlyout(tivra::Vec3 position, bool pocketFlyout);
    std::vector<LiveFlyoutPlayer*> Alive() const;

protected:
    void OnUpdate() override;

private:
    struct Pending {
        tivra::Vec3 at;
        bool pocket;
        float wait;
    };
    void Place(const Pending& p);
    std::vector<Pending> pending;
    std::vector<tivra::Ref<LiveFlyoutPlayer>> alive;
};

}  // namespace Tivra3PrimePool
