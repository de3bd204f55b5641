/*
 * Keeps the aim line's points and places the reticle on them. Enable colours the parts, empties
 * the line and shows it; the caller then fills in the path through AddPosition, or
 * SetPositionCount followed by SetPosition, and calls AdjustReticle with the finger's point. The
 * line renderer's own point list is the single store of the path, so drawing and reticle placement
 * read the same data. Disable undoes the colours and materials and hides the parts. A renderer
 * that is not there is skipped, so the rest still works without it.
 */
#include "games/bubbles/world/aim_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/line_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

namespace {

// Too short a vector gives zero rather than a division by almost nothing; the reticle walk relies
// on this for segments whose ends coincide.
glm::vec2 UnitOrZero(glm::vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.00001f ? v / length : glm::vec2(0);
}

float Dot(glm::vec2 a, glm::vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float DistanceSquared(glm::vec2 a, glm::vec2 b) {
    return Dot(a - b, a - b);
}

// The point of the segment s..e nearest p.
glm::vec2 ClampedProjection(glm::vec2 s, glm::vec2 e, glm::vec2 p) {
    const glm::vec2 d = e - s;
    const float lengthSquared = Dot(d, d);
    // A segment of no length has no direction, and dividing by its squared length would give no
    // usable number.
    if (lengthSquared <= 0) {
        return s;
    }
    // The clamp keeps the result between the ends: for the segment (0,0) to (4,0) and p at (6,2),
    // t is 24/16 = 1.5, cut to 1, which gives (4,0).
    const float t = std::clamp(Dot(p - s, d) / lengthSquared, 0.0f, 1.0f);
    return s + d * t;
}

}  // namespace

void AimIndicator::SetColor(tivra::Color color, tivra::SpritePtr innerSprite,
                            tivra::MaterialPtr aimlineMaterialOverride, tivra::MaterialPtr spriteMaterialOverride) {
    if (tivra::LineRenderer* line = lineRenderer.TryGet()) {
        // Without an override the default goes back on, so a material given for an earlier shot
        // does not linger.
        line->material = aimlineMaterialOverride ? aimlineMaterialOverride : defaultLineMaterial;
        // The line fades along its length, from nearly solid at the muzzle.
        line->startColor = tivra::Color(color.r, color.g, color.b, 0.85f * color.a);
        // Both ends scale the given alpha: a colour at 0.5 starts at 0.425 and ends at 0.125.
        line->endColor = tivra::Color(color.r, color.g, color.b, 0.25f * color.a);
    }
    const tivra::MaterialPtr sprites = spriteMaterialOverride ? spriteMaterialOverride : defaultSpritesMaterial;
    if (tivra::SpriteRenderer* r = reticle.TryGet()) {
        r->material = sprites;
        r->color = color;
    }
    if (tivra::SpriteRenderer* s = shape.TryGet()) {
        s->material = sprites;
        s->sprite = innerSprite;
        // The picture's object follows the sprite: passing null, as Disable does, hides it.
        s->Owner().SetActive(innerSprite != nullptr);
    }
}

void AimIndicator::Enable(tivra::Color color, tivra::SpritePtr innerSprite, tivra::MaterialPtr aimlineMaterialOverride,
                          tivra::MaterialPtr spriteMaterialOverride) {
    SetColor(color, std::move(innerSprite), std::move(aimlineMaterialOverride), std::move(spriteMaterialOverride));
    if (tivra::LineRenderer* line = lineRenderer.TryGet()) {
        // Dropping the old points before showing the line keeps the last path from appearing; the
        // reticle stays where it was until AdjustReticle is called.
        line->points.clear();
        line->Owner().SetActive(true);
    }
    if (tivra::SpriteRenderer* r = reticle.TryGet()) {
        r->Owner().SetLocalScale(configSO ? configSO->AimReticleScale : 1.0f);
        r->Owner().SetActive(true);
    }
}

void AimIndicator::Disable() {
    SetColor(tivra::Color::White(), nullptr, nullptr, nullptr);
    if (tivra::LineRenderer* line = lineRenderer.TryGet()) {
        line->points.clear();
        line->Owner().SetActive(false);
    }
    if (tivra::SpriteRenderer* r = reticle.TryGet()) {
        r->Owner().SetActive(false);
    }
}

int AimIndicator::PositionCount() const {
    const tivra::LineRenderer* line = lineRenderer.TryGet();
    return line ? int(line->points.size()) : 0;
}

void AimIndicator::SetPositionCount(int count) {
    if (tivra::LineRenderer* line = lineRenderer.TryGet()) {
        // A negative count is taken as 0, since the cast to size_t would turn it into a huge size.
        // Added points lie at the origin until SetPosition fills them; those already there keep
        // their place.
        line->points.resize(size_t(std::max(count, 0)), tivra::Vec3(0));
    }
}

bool AimIndicator::Active() const {
    const tivra::LineRenderer* line = lineRenderer.TryGet();
    return line && line->Owner().ActiveSelf();
}

void AimIndicator::SetPosition(int index, glm::vec2 point) {
    tivra::LineRenderer* line = lineRenderer.TryGet();
    // An index outside the current count is ignored and does not grow the line, so
    // SetPositionCount has to come first.
    if (line && index >= 0 && index < int(line->points.size())) {
        line->points[size_t(index)] = {point.x, point.y, 0};
    }
}

void AimIndicator::AddPosition(glm::vec2 point) {
    if (tivra::LineRenderer* line = lineRenderer.TryGet()) {
        line->points.push_back({point.x, point.y, 0});
    }
}

std::vector<glm::vec2> AimIndicator::Positions() const {
    std::vector<glm::vec2> points;
    if (const tivra::LineRenderer* line = lineRenderer.TryGet()) {
        for (const tivra::Vec3& p : line->points) {
            points.emplace_back(p.x, p.y);
        }
    }
    return points;
}

void AimIndicator::AdjustReticle(glm::vec2 fingerWorldPoint) {
    if (tivra::SpriteRenderer* r = reticle.TryGet()) {
        const glm::vec2 at = CalculateReticlePosition(fingerWorldPoint);
        // The reticle stands in the board's frame, as the line's points do.
        r->Owner().SetLocalPosition({at.x, at.y, r->Owner().LocalPosition().z});
    }
}

glm::vec2 AimIndicator::CalculateReticlePosition(glm::vec2 fingerWorldPoint) const {
    glm::vec2 own{0};
    if (const tivra::LineRenderer* line = lineRenderer.TryGet()) {
        // The line object's own position is the fallback for a path with fewer than two points, as
        // it is just after Enable.
        const tivra::Vec3 p = line->Owner().LocalPosition();
        own = {p.x, p.y};
    }
    // Without a config the reticle runs one unit ahead along the line.
    return CalculateReticlePosition(Positions(), fingerWorldPoint, configSO ? configSO->AimReticleOffset : 1.0f,
                                    configSO ? configSO->DirectionalOffset : true, own);
}

glm::vec2 AimIndicator::CalculateReticlePosition(const std::vector<glm::vec2>& points, glm::vec2 f, float offset,
                                                 bool directionalOffset, glm::vec2 fallback) {
    if (points.size() < 2) {
        return fallback;
    }
    if (offset <= 0) {
        // Just the first segment counts here, so the reticle does not follow the path round a
        // bounce.
        return ClampedProjection(points[0], points[1], f);
    }
    if (!directionalOffset) {
        const glm::vec2 target = f + glm::vec2(0, offset);
        glm::vec2 best = ClampedProjection(points[0], points[1], target);
        for (size_t k = 1; k + 1 < points.size(); ++k) {
            const glm::vec2 q = ClampedProjection(points[k], points[k + 1], target);
            // The strict comparison keeps the earlier segment when two are equally near.
            if (DistanceSquared(q, target) < DistanceSquared(best, target)) {
                best = q;
            }
        }
        return best;
    }
    // What is left of the offset for the segment in hand; it shrinks or grows to the overshoot
    // each time the walk passes a corner.
    float ahead = offset;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const glm::vec2 s = points[k], e = points[k + 1];
        const glm::vec2 d = UnitOrZero(e - s);
        // The finger's projection onto this segment's line, pushed on by what is left. With points
        // (0,0), (0,4), (3,4), the finger at (0,3.5) and offset 1, q is (0,4.5), half a unit past
        // the corner.
        const glm::vec2 q = s + d * Dot(f + d * ahead - s, d);
        // A point at or behind the start settles on the start. A segment of no length ends here
        // too, because its direction is zero and q equals s.
        if (Dot(e - s, q - s) <= 0) {
            return s;
        }
        const bool beyond = Dot(s - e, q - e) < 0;
        if (!beyond) {
            return q;
        }
        // Past the last point there is nowhere to carry the rest, so the reticle stops at the
        // line's end.
        if (k + 2 == points.size()) {
            return e;
        }
        // The overshoot goes on to the next segment, where the finger is projected afresh: in the
        // example 0.5 remains, and the reticle lands at (0.5,4).
        ahead = std::sqrt(DistanceSquared(q, e));
    }
    return points.back();
}

}  // namespace Tivra3PrimeBubblePopper
