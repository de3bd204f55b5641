#pragma once
// 2D shapes in the world for picking and overlap queries: boxes and circles in the object's X-Y plane, moved,
// turned and scaled with it.

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    bool isTrigger = false;

    virtual bool OverlapPoint(Vec2 world) const = 0;
    virtual bool OverlapCircle(Vec2 center, float radius) const = 0;
    // Where a circle of `radius` moving from `origin` along the unit `direction` first touches it: the distance
    // travelled (0 when it starts inside), the contact point and the normal there. False when it never does.
    virtual bool CircleCast(Vec2 origin, float radius, Vec2 direction, float& distance, Vec2& point,
                            Vec2& normal) const = 0;
    // The world-aligned box around it.
    virtual RectF Bounds() const = 0;
    // Its centre in the world, and its depth (world z) for picking.
    Vec3 WorldCenter() const;

    uint64_t Sequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 world) const override;
    bool OverlapCircle(Vec2 center, float radius) const override;
    bool CircleCast(Vec2 origin, float radius, Vec2 direction, float& distance, Vec2& point,
                    Vec2& normal) const override;
    RectF Bounds() const override;

private:
    // The box in the world: centre, unit axes and half extents.
    void Frame(Vec2& center, Vec2& axisX, Vec2& axisY, Vec2& half) const;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 world) const override;
    bool OverlapCircle(Vec2 center, float radius) const override;
    bool CircleCast(Vec2 origin, float radius, Vec2 direction, float& distance, Vec2& point,
                    Vec2& normal) const override;
    RectF Bounds() const override;
    // Centre and radius in the world (the larger of the object's X and Y scale).
    void WorldCircle(Vec2& center, float& r) const;
};

}  // namespace tivra
