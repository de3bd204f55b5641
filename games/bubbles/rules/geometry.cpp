/*
 * Reduces a moving circle to a moving point: walls and bubbles are grown by its radius, so the
 * travel of its centre along the ray is the hit distance. CircleCastAll gathers these hits and
 * sorts them by travel; AimPath casts anew for each leg, takes the nearest hit it may use and
 * reflects off side walls. The bubble formula holds for a unit direction, so AimPath normalizes
 * before it casts.
 */
#include "games/bubbles/rules/geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Tivra3PrimeBubblePopper {

glm::vec2 SafeNormalize(glm::vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.00001f ? v / length : glm::vec2(0);
}

glm::vec2 Reflect(glm::vec2 d, glm::vec2 n) {
    const float dot = d.x * n.x + d.y * n.y;
    return d - 2.0f * dot * n;
}

namespace {

// The travel at which a circle centre moving along d reaches the line coord = limit, or -1 when it moves away.
float PlaneTravel(float position, float velocity, float limit, bool fromAbove) {
    // With fromAbove the free side has the larger coordinates, as at the left wall; a centre on or
    // past the limit counts as touching.
    const bool touching = fromAbove ? position <= limit : position >= limit;
    if (touching) {
        // A touching centre still heading into the line hits at once; one leaving or sliding along
        // it gets -1.
        return (fromAbove ? velocity < 0 : velocity > 0) ? 0.0f : -1.0f;
    }
    if (fromAbove ? velocity >= 0 : velocity <= 0) {
        return -1;
    }
    // The velocity is not zero here and points at the limit: from 0 at -0.5 to -4.75 is a travel
    // of 9.5.
    return (limit - position) / velocity;
}

}  // namespace

std::vector<CastHit> CircleCastAll(const Frame& frame, const std::vector<CircleTarget>& bubbles, float bubbleRadius,
                                   glm::vec2 origin, glm::vec2 direction, float radius, float distance) {
    std::vector<CastHit> hits;
    // The negated test turns away a NaN distance as well as a negative one.
    if (!(distance >= 0)) {
        return hits;
    }
    auto addWall = [&](Collider::Kind kind, float travel, glm::vec2 normal) {
        if (travel < 0 || travel > distance) {
            return;
        }
        hits.push_back({{kind, {}}, origin + direction * travel, normal, travel});
    };
    addWall(Collider::LeftWall, PlaneTravel(origin.x, direction.x, frame.left + radius, true), {1, 0});
    addWall(Collider::RightWall, PlaneTravel(origin.x, direction.x, frame.right - radius, false), {-1, 0});
    addWall(Collider::TopWall, PlaneTravel(origin.y, direction.y, frame.top - radius, false), {0, -1});
    const float reach = bubbleRadius + radius;
    for (const CircleTarget& target : bubbles) {
        const glm::vec2 offset = origin - target.centre;
        const float b = offset.x * direction.x + offset.y * direction.y;
        const float c = offset.x * offset.x + offset.y * offset.y - reach * reach;
        float travel;
        if (c <= 0) {
            if (b >= 0) {
                continue;  // overlapping but leaving
            }
            travel = 0;
        } else {
            const float disc = b * b - c;
            if (disc < 0 || b >= 0) {
                continue;
            }
            // The smaller root is the first contact: a centre 5 straight ahead with a reach of 1
            // gives b = -5, c = 24, disc = 1 and a travel of 4.
            travel = -b - std::sqrt(disc);
        }
        if (travel < 0 || travel > distance) {
            continue;
        }
        const glm::vec2 centroid = origin + direction * travel;
        hits.push_back({{Collider::Bubble, target.cell}, centroid, SafeNormalize(centroid - target.centre), travel});
    }
    StableSort(hits, [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<glm::vec2> AimPath(const Frame& frame, const std::vector<CircleTarget>& bubbles, float bubbleRadius,
                               glm::vec2 muzzle, glm::vec2 direction, float radius, float maxLength) {
    std::vector<glm::vec2> points{muzzle};
    glm::vec2 origin = muzzle;
    glm::vec2 d = SafeNormalize(direction);
    float remaining = maxLength;
    Collider excluded{};
    for (int bounce = 0; bounce <= kMaxBouncesPerStep; ++bounce) {
        const std::vector<CastHit> hits = CircleCastAll(frame, bubbles, bubbleRadius, origin, d, radius, remaining);
        const CastHit* hit = nullptr;
        for (const CastHit& h : hits) {
            // The wall of the last bounce cannot stop the next leg; on the first leg nothing is
            // excluded.
            if (excluded.kind == Collider::None || !(h.collider == excluded)) {
                hit = &h;
                break;
            }
        }
        if (!hit) {
            points.push_back(origin + d * remaining);
            return points;
        }
        points.push_back(hit->centroid);
        if (!hit->collider.Bounces()) {
            return points;
        }
        d = SafeNormalize(Reflect(d, hit->normal));
        remaining -= glm::length(hit->centroid - origin);
        // A rest no longer than the radius is not drawn, so the line then ends at the bounce
        // point.
        if (!(radius < remaining)) {
            return points;
        }
        origin = hit->centroid;
        excluded = hit->collider;
    }
    return points;
}

}  // namespace Tivra3PrimeBubblePopper
