#include "games/basketball/arena/bb_hoop_net.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/basketball/arena/bb_redraw.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {

using tivra::Vec3;

namespace {

// Of a knot's speed, what is kept from one step to the next: the air's drag on the cord.
constexpr float kKeep = 0.985f;
// Each step draws a knot this share of the way back to its place at rest: the cord's own stiffness, which keeps
// the sleeve open.
constexpr float kShapeMemory = 0.012f;
constexpr int kPasses = 6;
constexpr float kGravity = 9.81f;

}  // namespace

NetCloth::NetCloth() : NetCloth(Shape{}) {}

NetCloth::NetCloth(const Shape& s) : shape(s) {
    shape.columns = std::max(3, shape.columns);
    shape.rows = std::max(2, shape.rows);
    knots.resize(size_t(shape.rows * shape.columns));
    for (int r = 0; r < shape.rows; ++r) {
        const float t = float(r) / float(shape.rows - 1);
        // The sleeve narrows fast under the ring and slowly to its foot.
        const float ease = 1 - (1 - t) * (1 - t);
        const float radius = shape.topRadius + (shape.bottomRadius - shape.topRadius) * ease;
        for (int c = 0; c < shape.columns; ++c) {
            // The diamonds: every other ring of knots sits half a column round.
            const float a = (float(c) + 0.5f * float(r % 2)) * 2 * tivra::kPi / float(shape.columns);
            KnotState& k = knots[Index(r, c)];
            k.rest = Vec3(radius * std::cos(a), -shape.length * t, radius * std::sin(a));
            k.now = k.before = k.rest;
            k.tied = r == 0;
        }
    }
    for (int r = 0; r + 1 < shape.rows; ++r) {
        for (int c = 0; c < shape.columns; ++c) {
            const int here = int(Index(r, c));
            Link(here, int(Index(r + 1, c)));
            Link(here, int(Index(r + 1, r % 2 == 0 ? c - 1 : c + 1)));
        }
    }
}

void NetCloth::Link(int a, int b) {
    const float length = glm::length(knots[size_t(a)].rest - knots[size_t(b)].rest);
    links.push_back({a, b, length});
    cords.emplace_back(a, b);
}

void NetCloth::Settle() {
    for (KnotState& k : knots) {
        k.now = k.before = k.rest;
    }
    carry = 0;
}

void NetCloth::Advance(float dt, const std::vector<Sphere>& balls) {
    if (!std::isfinite(dt) || dt <= 0) {
        return;
    }
    carry = std::min(carry + dt, kStep * float(kMaxSteps));
    while (carry >= kStep) {
        carry -= kStep;
        Step(kStep, balls);
    }
}

void NetCloth::Step(float dt, const std::vector<Sphere>& balls) {
    const Vec3 fall(0, -kGravity * dt * dt, 0);
    for (KnotState& k : knots) {
        if (k.tied) {
            continue;
        }
        const Vec3 moved = k.now + (k.now - k.before) * kKeep + fall;
        k.before = k.now;
        k.now = moved + (k.rest - moved) * kShapeMemory;
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        // Cords are rope: they hold their length against a pull and go slack when pushed together.
        for (const Cord& cord : links) {
            KnotState& a = knots[size_t(cord.a)];
            KnotState& b = knots[size_t(cord.b)];
            const Vec3 d = b.now - a.now;
            const float len = glm::length(d);
            if (len <= cord.length || len < 1e-6f) {
                continue;
            }
            const Vec3 fix = d * ((len - cord.length) / len);
            if (a.tied) {
                b.now -= fix;
            } else if (b.tied) {
                a.now += fix;
            } else {
                a.now += fix * 0.5f;
                b.now -= fix * 0.5f;
            }
        }
        // A ball pushes the cords out of its way; nothing pushes back on it.
        for (const Sphere& ball : balls) {
            const float reach = ball.radius + kCordRadius;
            for (KnotState& k : knots) {
                if (k.tied) {
                    continue;
                }
                const Vec3 d = k.now - ball.centre;
                const float dist2 = glm::dot(d, d);
                if (dist2 >= reach * reach) {
                    continue;
                }
                const float dist = std::sqrt(dist2);
                // A knot at the ball's very centre leaves outward from the net's axis.
                const Vec3 out = dist > 1e-6f ? d / dist : glm::normalize(Vec3(k.rest.x, 0, k.rest.z));
                k.now = ball.centre + out * reach;
            }
        }
    }
}

float NetCloth::Disturbance() const {
    float sum = 0;
    for (const KnotState& k : knots) {
        sum += glm::length(k.now - k.rest);
    }
    return sum;
}

void BBHoopNet::RegisterBall(BBBall& ball) {
    for (const auto& b : balls) {
        if (b.TryGet() == &ball) {
            return;
        }
    }
    balls.emplace_back(&ball);
}

void BBHoopNet::OnLateUpdate() {
    spheres.clear();
    for (const auto& ref : balls) {
        const BBBall* b = ref.TryGet();
        if (!b || !b->Owner().ActiveInHierarchy()) {
            continue;
        }
        const Vec3 at = b->Owner().Position() - origin;
        // Only a ball near the ring can reach the cord.
        if (glm::dot(at, at) < 1.0f) {
            spheres.push_back({at, BBHoopGeometry::kBallRadius});
        }
    }
    cloth.Advance(tivra::Time::DeltaTime(), spheres);
    Redraw();
}

void BBHoopNet::Redraw() {
    tivra::Mesh* drawn = RedrawMesh(renderer.TryGet());
    if (!drawn) {
        return;
    }
    tivra::Mesh& m = *drawn;
    constexpr float kHalf = 0.005f;
    for (const auto& [ia, ib] : cloth.Cords()) {
        const Vec3 a = cloth.KnotAt(ia), b = cloth.KnotAt(ib);
        const Vec3 along = b - a;
        if (glm::dot(along, along) < 1e-10f) {
            continue;
        }
        const Vec3 dir = glm::normalize(along);
        // Two axes across the cord: one outward from the net's axis, one round it.
        Vec3 side = glm::cross(dir, Vec3(0, 1, 0));
        if (glm::dot(side, side) < 1e-6f) {
            side = Vec3(1, 0, 0);
        }
        side = glm::normalize(side);
        const Vec3 up = glm::normalize(glm::cross(side, dir));
        const uint32_t base = uint32_t(m.positions.size());
        for (int i = 0; i < 3; ++i) {
            const float angle = float(i) * 2 * tivra::kPi / 3;
            const Vec3 n = side * std::cos(angle) + up * std::sin(angle);
            m.AddVertex(a + n * kHalf, n);
            m.AddVertex(b + n * kHalf, n);
        }
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t j = (i + 1) % 3;
            m.AddQuad(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
        }
    }
    m.Changed();
}

}  // namespace Tivra3PrimeBasketball
