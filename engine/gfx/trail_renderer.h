#pragma once
// A trail behind a moving object: the object's world position is recorded every frame (with drawing off too) and
// each point fades and thins over `time` seconds.

#include <vector>

#include "engine/gfx/renderer.h"

namespace tivra {

class TrailRenderer : public Renderer {
public:
    float time = 0.4f;  // seconds a point lasts
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f, endWidth = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    bool emitting = true;

    void Clear() { points.clear(); }
    int PointCount() const { return int(points.size()); }
    // Adds a point now, between frames' points: where a fast mover turned within one frame (a bounce off a wall).
    void AddPosition(Vec3 worldPosition);
    // Leaves the points so far to fade out on an object of their own, which goes when they have (the trail of a
    // pooled piece stays behind when it lands); this one starts afresh. Returns that object, or null when no point
    // was left to fade.
    SceneObject* Detach();

    void Paint(Painter& painter, const PaintContext& context) override;

protected:
    void OnLateUpdate() override;
    void OnEnable() override;

private:
    bool destroyWhenFaded = false;
    struct Point {
        Vec3 position;
        float born;
    };
    std::vector<Point> points;
    float clock = 0;
};

}  // namespace tivra
