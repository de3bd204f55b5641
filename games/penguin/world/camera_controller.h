#pragma once
// The follow camera on the game camera's object: it glides after its target (the local penguin, or the rival a
// fallen player watches), slides back onto the penguin as the blizzard's time runs out, frames the end of a run its
// own way for each kind of end, keeps the twelve columns on a narrow screen and hides the moving obstacles while
// the start sequences run. The view tells it what to follow and calls it once everything of the frame has moved.

#include <array>
#include <functional>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "games/penguin/rules/tuning.h"
#include "games/penguin/world/character_action.h"

namespace Tivra3PrimeGlaciby {

class GameLogic;

namespace GameConstants {
// The layer of the vehicles and trains, which the camera leaves out while the start sequences run.
constexpr int kMovingObstaclesLayer = 16;
constexpr uint32_t MovingObstaclesLayerMask = 1u << kMovingObstaclesLayer;
}  // namespace GameConstants

class CameraController : public tivra::Component {
public:
    // The view's height in world units on a 9:16 screen (the camera's own size when the controller is made).
    static constexpr float kOrthographicSize = 10.5f;
    // The camera's offset from the point it looks at: behind the penguin and to its right, looking down the lanes.
    static constexpr tivra::Vec3 kFollowOffset{1.7f, 12.0f, -8.6f};
    tivra::Vec3 _offset = kFollowOffset;
    // The offset by the time the blizzard's time is out: slid back onto the penguin along the lanes, so that the
    // rows ahead close in.
    tivra::Vec3 _endOffset = kFollowOffset + tivra::Vec3(0, 0, -1.5f);
    // How far from the start offset to the end one the view has come for the share of the blizzard's time gone: as
    // its square, slowly at first.
    std::function<float(float)> _lerpCurve = [](float t) { return t * t; };
    float _verticalCameraSpeed = 1.5f, _horizontalCameraSpeed = 1.5f;
    // However small the lag, the view closes in along the lanes at this share a second, so that it never creeps.
    float minForwardSpeed = 4;
    // The end of a run framed round where the penguin lies, by the kind of end (`EndFraming`): the offset from
    // the follow offset and the view's height as a share of the follow view's.
    std::array<tivra::Vec3, 6> _endOffsets{
        {{0, 0, 0.2f}, {0, 0, 0.5f}, {-0.6f, 0, 0.5f}, {0, 0, 0.4f}, {0, 0, 1.0f}, {0, 0, 0.9f}}};
    std::array<float, 6> _deathSize{0.72f, 0.75f, 0.8f, 0.7f, 0.8f, 0.7f};
    // The end framing's view change eases at this share a second.
    float sizeSpeed = 3;
    // The screen shape the views are tuned for.
    float _baseAspectRatio = 0.5625f;
    // Where the penguin stands on a wide screen once the end card is open, from the view's centre in halves of its
    // width and height (right and up): the card stands on the left, its title and SUBMIT on the right.
    static constexpr tivra::Vec2 kEndScreenPenguin{0.5f, -0.62f};
    // Set by the view while a wide screen's end card is open.
    bool endCardOpen = false;

    // The kinds of end the framing tells apart: a drowning from a little behind, a car or a train close, a fall
    // into a chasm from further ahead, a cash-out or a finish with room above.
    enum EndFraming { Drown = 0, Car = 1, Train = 2, Other = 3, Chasm = 4, Extracted = 5 };

    // The run whose start, end and blizzard the camera follows.
    void Attach(const GameLogic& logic);
    // Follows the target; the camera stands on it at once in the next frame's step.
    void SetTarget(const ICameraTarget* target);
    // Follows a rival the player watches: no end framing, the follow view's height, and on after the game ends.
    // The camera glides to the rival, and eases out of the end framing, from where it stands, so that the watcher
    // sees where the rival is.
    void SetSpectatorTarget(const ICameraTarget* target);
    // Frames the end of the run one way (`EndFraming`), or none with -1.
    void SetEndOffsetIndex(int index);
    int EndOffsetIndex() const { return _endOffsetIndex; }
    bool InSpectatorMode() const { return inSpectatorMode; }
    const ICameraTarget* Target() const { return _target; }
    // Leaves the vehicles and trains out of the camera's picture, or puts them back.
    void SetMovingObstaclesVisibility(bool visible);
    // The view's size for the camera's screen shape, against a 9:16 one: a narrower screen widens it to keep the
    // twelve columns, a wider-than-square one narrows it to keep the penguin's size.
    float GetAspectBasedMultiplier() const;
    static float GetAspectBasedMultiplier(float aspect, float baseAspect = 0.5625f);
    // The camera's offset from the point it looks at, sliding from the follow offset to the end one as the
    // blizzard's time runs out.
    tivra::Vec3 BlizzardOffset() const;
    // Where the camera heads while it follows.
    tivra::Vec3 TargetPosition() const;
    // How far ahead of the point the camera looks at, in rows, the far corner of its view meets the ground.
    static float FarCornerAhead(tivra::Vec3 offset, float orthographicSize, float aspect);
    // The rows the glacier lays out ahead of the furthest reached, less a little: a narrow screen's view draws back
    // so that its far corner ends on them.
    static constexpr float kRowsAhead = GameConstants::VisibleRowCount - 0.5f - 0.3f;
    // The step of a frame, once everything else of it has moved.
    void UpdateCamera(float dt);

protected:
    void OnCreate() override;

private:
    tivra::Camera* Cam() const;
    // How far from the follow offset to the end one the view has come, 0 to 1, and the slide that makes.
    float BlizzardProgress() const;
    tivra::Vec3 BlizzardShift(float progress) const;
    const ICameraTarget* _target = nullptr;
    const GameLogic* logic = nullptr;
    tivra::Ref<tivra::Camera> _camera;
    int _endOffsetIndex = -1;
    // The screen shape the view's size was last set for: a new one sets it at once.
    float camAspect = 0;
    float _initialOrthographicSize = kOrthographicSize;
    float _lerpBuffer = 0;
    tivra::Vec3 _targetPositionBuffer{0};
    bool inSpectatorMode = false;
    bool placeAtOnce = false;
};

}  // namespace Tivra3PrimeGlaciby
