/*
 * Samples the frame rate once per update and draws it as a scrolling line graph. Spawn builds the
 * objects and wires the button to StartMonitor, which flips the flag that OnUpdate and BuildMesh
 * both check. While it is set, AddSample stores each rate as a point, newest at the right edge.
 * PaintRect has BuildMesh make triangles around the element's centre, then moves them into place.
 */
#include "sdk/api/performance_monitor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeAPI {

PerformanceMonitor* PerformanceMonitor::Spawn(tivra::SceneObject* parent, bool autoStart) {
    tivra::SceneObject* object = parent->CreateChild("PerformanceMonitor");
    object->AddComponent<tivra::RectTransform>();
    auto* monitor = object->AddComponent<PerformanceMonitor>();
    // The toggle: a bare 50 x 50 button in the top-left corner.
    tivra::SceneObject* toggle = object->CreateChild("Toggle");
    auto* rect = toggle->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {50, 50};
    toggle->AddComponent<tivra::Image>()->color = tivra::Color::Clear();
    // The handler toggles, so after an automatic start the first press stops the graph.
    toggle->AddComponent<tivra::Button>()->onClick.Add(monitor, &PerformanceMonitor::StartMonitor);
    if (autoStart) {
        monitor->StartMonitor();
    }
    return monitor;
}

void PerformanceMonitor::OnCreate() {
    Owner().SetName("PerformanceMonitor");
    if (tivra::RectTransform* rect = Transform()) {
        rect->anchorMin = {0, 0.8f};
        rect->anchorMax = {1, 0.9f};
        // Taken once, from the width at this moment: 1000 gives -150, and a width still at zero
        // counts as 1.
        rect->sizeDelta = {-0.15f * std::max(Width(), 1.0f), 0};
    }
    color = tivra::Color(0, 1, 0, 1);
    raycastTarget = false;
}

float PerformanceMonitor::Width() const {
    return Rect().width;
}
float PerformanceMonitor::Height() const {
    return Rect().height;
}

// Stopping keeps the points, so a later start carries on from the old curve.
void PerformanceMonitor::StartMonitor() {
    _isPlaying = !_isPlaying;
}

void PerformanceMonitor::OnUpdate() {
    if (!_isPlaying) {
        return;
    }
    // Unscaled, so that a changed time scale does not show up as a change in frame rate. A frame
    // of zero length counts as the target rate.
    float dt = tivra::Time::UnscaledDeltaTime();
    _currentFPS = dt > 0 ? 1.0f / dt : float(_targetFPS);
    AddSample(_currentFPS);
}

void PerformanceMonitor::AddSample(float fps) {
    // Measured on the laid-out rectangle, which may change with the screen.
    float w = Width(), h = Height();
    _heightSlope = _targetFPS > 0 ? h / float(_targetFPS) : 0;
    _widthSlope = _samples > 0 ? w / float(_samples) : 0;
    // Trimming before the push leaves at most _samples + 1 points: 61 points make 60 gaps, which
    // span the full width.
    if (int(_points.size()) > _samples) {
        _points.erase(_points.begin());
    }
    for (Point& p : _points) {
        p.Position.x -= _widthSlope;
        // With a height of 120 and a target of 60 the slope is 2, so a rate of 30 lands at 60 - 60
        // = 0, on the white middle line.
        p.Position.y = p.FPS * _heightSlope - h / 2;
    }
    Point point;
    point.FPS = std::clamp(fps, 0.0f, float(_targetFPS));
    point.Position = {w / 2, point.FPS * _heightSlope - h / 2};
    _points.push_back(point);
}

PerformanceMonitor::Mesh PerformanceMonitor::BuildMesh() const {
    Mesh mesh;
    if (_points.size() < 2 || !_isPlaying) {
        return mesh;
    }
    float w = Width(), h = Height(), lw = _lineWidth;
    auto quad = [&](tivra::Vec2 a, tivra::Vec2 b, tivra::Vec2 c, tivra::Vec2 d, tivra::Color col, bool segment) {
        uint32_t n = uint32_t(mesh.positions.size());
        for (tivra::Vec2 v : {a, b, c, d}) {
            mesh.positions.push_back(v);
            mesh.colors.push_back(col);
        }
        // A segment's corners come as start upper, start lower, end upper, end lower, the other
        // quads' as top left, top right, bottom left, bottom right. The two index orders give both
        // the same winding.
        if (segment) {
            uint32_t m = n + 4;
            mesh.triangles.insert(mesh.triangles.end(), {m - 3, m - 4, m - 2, m - 2, m - 1, m - 3});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {n, n + 1, n + 3, n + 3, n + 2, n});
        }
    };
    quad({-w / 2, h / 2}, {w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, tivra::Color(0, 0, 0, 0.5f), false);
    quad({-w / 2, lw / 2}, {w / 2, lw / 2}, {-w / 2, -lw / 2}, {w / 2, -lw / 2}, tivra::Color::White(), false);
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        tivra::Vec2 p = _points[i].Position, q = _points[i + 1].Position;
        tivra::Vec2 d = q - p;
        float theta = std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0f / 3.14159265f;
        if (q.y < p.y) {
            theta = -theta;
        }
        // Approximates the perpendicular offset linearly in the angle, without sine and cosine. At
        // width 3 a flat segment gives k = 0 and m = 1.5, a 45 degree rise 0.75 and 0.75, a
        // vertical one 1.5 and 0.
        float k = (lw / 2) * theta / 90;
        float m = lw / 2 - std::fabs(k);
        quad({p.x - k, p.y + m}, {p.x + k, p.y - m}, {q.x - k, q.y + m}, {q.x + k, q.y - m}, color, true);
    }
    return mesh;
}

void PerformanceMonitor::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) {
    Mesh mesh = BuildMesh();
    if (mesh.triangles.empty()) {
        return;
    }
    tivra::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    std::vector<tivra::Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        tivra::Vec2 p = mesh.positions[i] + centre;
        vertices[i].position = tivra::Vec3(matrix * tivra::Vec4(p.x, p.y, 0, 1));
        tivra::Color c = mesh.colors[i];
        c.a *= alpha;
        vertices[i].color = tivra::PackColor(c);
    }
    painter.Draw(vertices.data(), int(vertices.size()), mesh.triangles.data(), int(mesh.triangles.size()), nullptr);
}

}  // namespace Tivra3PrimeAPI
