#include "engine/gfx/trail_renderer.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace tivra {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail left behind by Detach keeps the points it was given.
    if (!destroyWhenFaded)
        points.clear();
}

void TrailRenderer::OnLateUpdate() {
    clock += Time::DeltaTime();
    float life = std::max(time, 1e-3f);
    points.erase(std::remove_if(points.begin(), points.end(), [&](const Point& p) { return clock - p.born >= life; }),
                 points.end());
    if (destroyWhenFaded && points.empty()) {
        Destroy(&Owner());
        return;
    }
    if (!emitting)
        return;
    Vec3 here = Owner().Position();
    if (points.empty() || glm::length(here - points.back().position) >= minVertexDistance)
        points.push_back({here, clock});
    else
        points.back() = {here, points.back().born};
}

void TrailRenderer::AddPosition(Vec3 worldPosition) {
    points.push_back({worldPosition, clock});
}

SceneObject* TrailRenderer::Detach() {
    Scene* scene = Owner().GetScene();
    if (points.size() < 2 || !scene) {
        points.clear();
        return nullptr;
    }
    SceneObject* left = scene->CreateObject(Owner().Name() + " (trail)");
    left->layer = Owner().layer;
    auto* fading = left->AddComponent<TrailRenderer>();
    fading->time = time;
    fading->minVertexDistance = minVertexDistance;
    fading->startWidth = startWidth;
    fading->endWidth = endWidth;
    fading->startColor = startColor;
    fading->endColor = endColor;
    fading->sortingLayer = sortingLayer;
    fading->sortingOrder = sortingOrder;
    fading->maskInteraction = maskInteraction;
    fading->emitting = false;
    fading->destroyWhenFaded = true;
    fading->points = std::move(points);
    fading->clock = clock;
    points.clear();
    return left;
}

void TrailRenderer::Paint(Painter& painter, const PaintContext& context) {
    size_t n = points.size();
    if (n < 2)
        return;
    float life = std::max(time, 1e-3f);
    std::vector<Vec3> at(n);
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // The newest point is the trail's start.
        float t = std::clamp((clock - points[i].born) / life, 0.0f, 1.0f);
        at[i] = points[i].position;
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = Lerp(startColor, endColor, t);
        colors[i].a *= context.alpha;
    }
    PaintPolyline(painter, Mat4(1), at, widths, colors, false);
}

}  // namespace tivra
