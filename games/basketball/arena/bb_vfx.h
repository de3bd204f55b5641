#pragma once
// The game's own effects in the arena: a glowing trail behind each ball in flight, warming from white to fire as
// the streak heats up (gold for a money ball, blue for the power ball); a burst of sparks at the ring when a money
// ball, the power ball or a ball on fire goes in; and a streak from the rack to the shooter's hands on a quick
// pickup.

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/component.h"
#include "games/basketball/play/bb_ball.h"

namespace Tivra3PrimeBasketball {

class BBWorld;

class BBVFXMgr : public tivra::Component {
public:
    tivra::Ref<BBWorld> world;
    tivra::Ref<BBBallMgr> balls;
    // Draws every trail and spark, rebuilt each frame (in world space).
    tivra::Ref<tivra::MeshRenderer> renderer;
    // Where the rack's next ball and the shooter's hands are, for the quick pickup's streak.
    std::function<tivra::Vec3()> rackBallPoint, handPoint;

    static constexpr int kTrailPoints = 14;
    static constexpr float kSparkLife = 0.6f;

    // A trail's colour at its head for a heat of 0 to 1: white to the fire's orange.
    static tivra::Color TrailColor(float heat, bool money, bool power);
    // The flight's trail while the ball is live and over the rim, a bright one behind a make, a dim one behind a ball
    // that is failing; none in the hand, under the rim or once the miss is settled.
    enum class TrailKind { None, Live, Success, Missed };
    static TrailKind TrailOf(BBBall::EState state);
    static constexpr tivra::Color kSuccessTrail{1.0f, 0.93f, 0.55f, 1.0f};
    static constexpr tivra::Color kMissedTrail{0.5f, 0.54f, 0.64f, 1.0f};
    // Sparks at `position` in `colour`.
    void TriggerOneShot(tivra::Vec3 position, tivra::Color colour);
    // A streak over 0.1 s from `start` to wherever `target` stands.
    void TriggerQuickPickupTrail(tivra::Vec3 start, std::function<tivra::Vec3()> target);
    size_t LiveSparks() const { return sparks.size(); }
    size_t TrailLength(size_t ball) const { return ball < trails.size() ? trails[ball].size() : 0; }
    TrailKind TrailKindOf(size_t ball) const { return ball < trailKind.size() ? trailKind[ball] : TrailKind::None; }

protected:
    void OnLateUpdate() override;

private:
    struct Spark {
        tivra::Vec3 at, velocity;
        tivra::Color colour;
        float age = 0;
    };
    void Attach(BBGameController& game);
    void FollowBalls(float heat);
    void Redraw(float heat);
    std::vector<std::vector<tivra::Vec3>> trails;
    std::vector<bool> trailMoney, trailPower;
    std::vector<TrailKind> trailKind;
    std::vector<Spark> sparks;
    std::vector<tivra::Vec3> pickupTrail;
    std::function<tivra::Vec3()> pickupTarget;
    tivra::Vec3 pickupStart{0};
    float pickupTimer = -1;
    int lastPickups = 0;
    std::minstd_rand random{56};
    std::weak_ptr<BBGameController> game;
};

}  // namespace Tivra3PrimeBasketball
