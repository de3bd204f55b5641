/*
 * Keeps short histories of ball positions, a pickup streak and a set of sparks, and turns them
 * into one coloured mesh each frame. OnLateUpdate drives it: it hooks a new game controller's
 * made-shot event, samples the balls, advances the streak and sparks, then redraws. Made shots add
 * sparks through the event, between those steps. The trail vectors run parallel to the ball
 * manager's list, so one index means the same ball in each of them.
 */
#include "games/basketball/arena/bb_vfx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/basketball/arena/bb_redraw.h"
#include "games/basketball/core/bb_world.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Vec3;

namespace {

// A vertex with its own colour (the mesh keeps one colour a vertex once any has one).
void Vertex(tivra::Mesh& m, Vec3 at, Vec3 normal, Color colour) {
    // The vertex must be added first: the resize then brings the colours level with the positions,
    // giving white to earlier vertices that had none, and the last entry is this vertex's.
    m.AddVertex(at, normal);
    m.colors.resize(m.positions.size(), Color::White());
    m.colors.back() = colour;
}

// A ribbon of thin three-sided tube along `points` (oldest first), from nothing at the tail to `width` at the head,
// its colour fading in with it.
void AddTube(tivra::Mesh& m, const std::vector<Vec3>& points, float width, Color head) {
    if (points.size() < 2) {
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 along = b - a;
        // A ball that has not moved leaves two equal points, which have no direction to normalise.
        // Skipping the pair leaves the taper alone, since it depends on the index.
        if (glm::dot(along, along) < 1e-8f) {
            continue;
        }
        const Vec3 dir = glm::normalize(along);
        Vec3 side = glm::cross(dir, Vec3(0, 1, 0));
        // A segment going straight up or down is parallel to the reference axis, so the cross
        // product vanishes and the X axis stands in.
        side = glm::dot(side, side) < 1e-6f ? Vec3(1, 0, 0) : glm::normalize(side);
        const Vec3 up = glm::normalize(glm::cross(side, dir));
        // Shares of the way from tail to head. With five points the first segment runs from 0 to
        // 0.25 and the last from 0.75 to 1. Width follows the share and colour its square, so
        // halfway along the tube has half its width and a quarter of its colour.
        const float ta = float(i) / float(points.size() - 1), tb = float(i + 1) / float(points.size() - 1);
        const uint32_t base = uint32_t(m.positions.size());
        for (int k = 0; k < 3; ++k) {
            const float angle = float(k) * 2 * tivra::kPi / 3;
            const Vec3 n = side * std::cos(angle) + up * std::sin(angle);
            Vertex(m, a + n * width * ta, n, head * (ta * ta));
            Vertex(m, b + n * width * tb, n, head * (tb * tb));
        }
        for (uint32_t k = 0; k < 3; ++k) {
            // Each corner adds two vertices, tail end then head end, so corner k starts at base +
            // 2k. The modulo joins the third side back to the first corner.
            const uint32_t j = (k + 1) % 3;
            m.AddQuad(base + 2 * k, base + 2 * k + 1, base + 2 * j + 1, base + 2 * j);
        }
    }
}

void AddSpark(tivra::Mesh& m, Vec3 at, float size, Color colour) {
    const uint32_t base = uint32_t(m.positions.size());
    const Vec3 corners[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (const Vec3& c : corners) {
        Vertex(m, at + c * size, c, colour);
    }
    // An octahedron.
    const uint32_t faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                  {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (const auto& f : faces) {
        m.AddTriangle(base + f[0], base + f[1], base + f[2]);
    }
}

}  // namespace

BBVFXMgr::TrailKind BBVFXMgr::TrailOf(BBBall::EState state) {
    using S = BBBall::EState;
    switch (state) {
        case S::Live:
        case S::Success1_Above:
        case S::Success2_Both:
            return TrailKind::Live;
        case S::Success:
            return TrailKind::Success;
        case S::Failing:
            return TrailKind::Missed;
        default:
            return TrailKind::None;
    }
}

Color BBVFXMgr::TrailColor(float heat, bool money, bool power) {
    // Power is tested before money, so a ball that is both shows blue; either one hides the heat.
    // Attach picks its spark colour in the same order.
    if (power) {
        return Color::Hex(0x6fd8ff);
    }
    if (money) {
        return Color::Hex(0xffd34d);
    }
    return tivra::Lerp(Color(0.85f, 0.9f, 1, 1), Color::Hex(0xff6a1f), std::clamp(heat, 0.0f, 1.0f));
}

void BBVFXMgr::Attach(BBGameController& g) {
    // The handler holds a reference it checks on each call, not a bare pointer, so an event
    // arriving after this component is gone does nothing.
    tivra::Ref<BBVFXMgr> self(this);
    g.hub.ShotMade.Add(this, [self](const BallReport& ball) {
        BBVFXMgr* fx = self.TryGet();
        BBWorld* w = fx ? fx->world.TryGet() : nullptr;
        if (!fx || !w || !w->GameController) {
            return;
        }
        // Fire needs the streak's energy to be full; at 0.99 an ordinary ball makes no sparks,
        // though its trail is already close to orange.
        const bool fire = w->GameController->excitement.GetChannelEnergy01(EExcitementChannel::HotStreakHeat) >= 1.0f;
        if (!ball.IsMoneyball() && !ball.IsPowerBall() && !fire) {
            return;
        }
        const Color colour = ball.IsPowerBall()   ? Color::Hex(0x6fd8ff)
                             : ball.IsMoneyball() ? Color::Hex(0xffd34d)
                                                  : Color::Hex(0xff7a2a);
        fx->TriggerOneShot(BBHoopGeometry::RimCentre() - Vec3(0, 0.1f, 0), colour);
    });
}

void BBVFXMgr::TriggerOneShot(Vec3 position, Color colour) {
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int i = 0; i < 18; ++i) {
        // Sideways speeds span -1.6 to 1.6 and the upward speed 0.2 to 2.2, so each spark starts
        // by rising.
        const Vec3 v(unit(random) * 1.6f, 1.2f + unit(random) * 1.0f, unit(random) * 1.6f);
        sparks.push_back({position, v, colour, 0});
    }
}

void BBVFXMgr::TriggerQuickPickupTrail(Vec3 start, std::function<Vec3()> target) {
    pickupStart = start;
    pickupTarget = std::move(target);
    pickupTrail.assign(1, start);
    // OnLateUpdate divides by this same 0.1 to get the streak's progress, so the two must change
    // together.
    pickupTimer = 0.1f;
}

void BBVFXMgr::FollowBalls(float heat) {
    BBBallMgr* mgr = balls.TryGet();
    const size_t n = mgr ? mgr->Balls.size() : 0;
    trails.resize(n);
    trailMoney.resize(n);
    trailPower.resize(n);
    trailKind.resize(n, TrailKind::None);
    for (size_t i = 0; i < n; ++i) {
        const BBBall* b = mgr->Balls[i].TryGet();
        const TrailKind kind = b && b->Owner().ActiveInHierarchy() ? TrailOf(b->State()) : TrailKind::None;
        // Each kind is a trail of its own: a new one starts where the ball is when its kind changes.
        if (kind != trailKind[i]) {
            trails[i].clear();
            trailKind[i] = kind;
        }
        // Also guards the lines below: a missing ball has kind None, so `b` is not null past this
        // point.
        if (kind == TrailKind::None) {
            continue;
        }
        trailMoney[i] = b->IsMoneyball();
        trailPower[i] = b->IsPowerBall();
        trails[i].push_back(b->Owner().Position());
        // A hot ball's trail runs longer.
        const size_t most = size_t(kTrailPoints * (1 + heat));
        if (trails[i].size() > most) {
            trails[i].erase(trails[i].begin(), trails[i].end() - std::ptrdiff_t(most));
        }
    }
}

void BBVFXMgr::Redraw(float heat) {
    tivra::Mesh* drawn = RedrawMesh(renderer.TryGet());
    if (!drawn) {
        return;
    }
    tivra::Mesh& m = *drawn;
    for (size_t i = 0; i < trails.size(); ++i) {
        const Color colour = trailKind[i] == TrailKind::Success  ? kSuccessTrail
                             : trailKind[i] == TrailKind::Missed ? kMissedTrail
                                                                 : TrailColor(heat, trailMoney[i], trailPower[i]);
        AddTube(m, trails[i], 0.07f + 0.05f * heat, colour);
    }
    AddTube(m, pickupTrail, 0.06f, Color::Hex(0x9ff0ff));
    for (const Spark& s : sparks) {
        // Expired sparks are removed before Redraw, so life stays above zero. At age 0.3 of 0.6 it
        // is 0.5, giving size 0.0275 and half the colour.
        const float life = 1 - s.age / kSparkLife;
        AddSpark(m, s.at, 0.035f * life + 0.01f, s.colour * life);
    }
    m.Changed();
}

void BBVFXMgr::OnLateUpdate() {
    BBWorld* w = world.TryGet();
    // Runs once for each new controller, so its event is hooked once. The stored pointer is weak
    // and does not keep a finished game alive.
    if (w && w->GameController && game.lock() != w->GameController) {
        game = w->GameController;
        lastPickups = 0;
        Attach(*w->GameController);
    }
    auto g = game.lock();
    const float dt = tivra::Time::DeltaTime();
    const float heat = g ? g->excitement.GetChannelEnergy01(EExcitementChannel::HotStreakHeat) : 0;
    FollowBalls(heat);
    // A quick pickup streaks from the rack to the hands.
    if (g && g->playerState.FastPickupCount != lastPickups) {
        lastPickups = g->playerState.FastPickupCount;
        if (rackBallPoint && handPoint) {
            TriggerQuickPickupTrail(rackBallPoint(), handPoint);
        }
    }
    if (pickupTimer > 0 && pickupTarget) {
        pickupTimer -= dt;
        // The target is asked again each frame, so the streak bends towards moving hands. The
        // timer's last step may go below zero; the clamp then puts the final point exactly on
        // them.
        const float t = std::clamp(1 - pickupTimer / 0.1f, 0.0f, 1.0f);
        pickupTrail.push_back(pickupStart + (pickupTarget() - pickupStart) * t);
    } else if (!pickupTrail.empty()) {
        // Once there, the streak shrinks away from its tail.
        pickupTrail.erase(pickupTrail.begin());
    }
    for (Spark& s : sparks) {
        s.age += dt;
        s.velocity.y -= 6.0f * dt;
        s.at += s.velocity * dt;
    }
    std::erase_if(sparks, [](const Spark& s) { return s.age >= kSparkLife; });
    Redraw(heat);
}

}  // namespace Tivra3PrimeBasketball
