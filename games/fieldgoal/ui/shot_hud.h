#pragma once
// The kick's display: the pull area over the ball (where a press starts the pull), the dragged football with the
// band that ties it to the ball, the distance guides, the aim's arrow, and the needle's dial with its perfect
// marker. It follows what the controller publishes and never reads touches itself. Canvas points from the lower
// left.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"

namespace tivra {
class Canvas;
class RectTransform;
class SceneObject;
class UiLine;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class GameController;
class PullLink;

// An arc of an ellipse about a centre, between two angles in degrees.
struct EllipseSegment {
    tivra::Vec2 Center{0, 0};
    float Rx = 1, Ry = 1;
    float Theta0 = 0, Theta1 = 180;
    tivra::Vec2 GetRelativePoint(float ratio) const;
};

class ShotHUD : public tivra::Component {
public:
    enum class EState { Idle = 0, Ready = 1, HalfLive = 2, Live = 3, PreShot = 4 };

    tivra::Ref<FGWorld> world;
    tivra::Ref<GameController> controller;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::RectTransform> PullArea, PullIndicator, RainbowJig, Needle, band;
    tivra::Ref<tivra::SceneObject> PullAreaView, RainbowRoot, PerfectIndicator, dial;
    // The football on the handle: in sight only while the pull is live.
    tivra::Ref<tivra::SceneObject> Football2;
    tivra::Ref<PullLink> pullLink;
    // The distance guides: rings about the pull area, one line each, the innermost first.
    tivra::Ref<tivra::RectTransform> GuideRoot;
    std::vector<tivra::Ref<tivra::UiLine>> Guides;
    // The dial's two arcs, from the left end (the needle at -1) to the right.
    EllipseSegment InnerEllipse{{0, 0}, 120, 60, 160, 20};
    EllipseSegment OuterEllipse{{0, 0}, 170, 95, 160, 20};
    // Seconds the released football glides back before the kick may go (the tuning's `PreShotTime`).
    float preShotTime = 0.333f;

    EState State() const { return state; }
    void SetState(EState value);
    void OnControlStateChanged(EControlState controlState);
    void OnShotHudActiveChanged();
    void OnNeedleProgressChanged(float progress);
    void OnPullPositionChanged(tivra::Vec2 screen);
    void OnPullAimChanged(float degrees);
    float NeedleProgress() const { return needleProgress; }
    // Lays the guides out about the pull area: ring i of N at (i + 1) / N of the longest pull, each an arc of 45
    // degrees either side of straight down.
    void UpdateGuides();
    static constexpr int kGuidePoints = 33;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Vec2 ToCanvas(tivra::Vec2 screen) const;
    void DrawNeedle();
    void DrawBand();

    EState state = EState::Idle;
    float stateTimeAccum = 0;
    float needleProgress = -1;
    tivra::Vec2 releaseStartPos{0, 0};
};

}  // namespace Tivra3PrimeFieldGoalKicker
