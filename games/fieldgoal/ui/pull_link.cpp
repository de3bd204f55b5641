/*
 * Builds the band as one triangle mesh between two rectangles and paints it with stripes coloured
 * per vertex. OnLateUpdate calls Rebuild, which refills the mesh and outline lists, hands the
 * outline to the line and moves scrollOffset; PaintRect draws from those lists. The triangle
 * indices rely on the order in which the vertices are added, so neither can change alone.
 */
#include "games/fieldgoal/ui/pull_link.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;
using tivra::Vec3;

namespace {

tivra::Keyframe Key(float time, float value) {
    tivra::Keyframe k;
    k.time = time;
    k.value = value;
    k.inTangent = k.outTangent = 1;
    return k;
}

}  // namespace

void PullLink::OnLateUpdate() {
    Rebuild(tivra::Time::DeltaTime());
}

void PullLink::Rebuild(float dt) {
    Vertices.clear();
    Triangles.clear();
    UVs.clear();
    Normals.clear();
    Points.clear();
    const tivra::RectTransform* start = LinkStart.TryGet();
    const tivra::RectTransform* end = LinkEnd.TryGet();
    const tivra::RectTransform* own = Transform();
    if (!start || !end || !own) {
        return;
    }
    const Vec3 A(start->anchoredPosition - own->anchoredPosition, 0);
    const Vec3 B(end->anchoredPosition - own->anchoredPosition, 0);
    const Vec3 D = B - A;
    const float L = glm::length(D);
    // Ends that coincide have no direction, and dividing by a length near zero would spoil the
    // mesh, so the band then points straight down.
    const Vec3 n = L > 1e-4f ? D / L : Vec3(0, -1, 0);
    // This is n turned a quarter clockwise: for n = (0, -1), s is (-1, 0). Side 1 is offset along
    // +s and side 2 along -s.
    const Vec3 s(n.y, -n.x, 0);
    const float phi = std::atan2(n.y, n.x);
    // As wide as each cap at its ends, pinched in the middle the more the longer the pull.
    SideAnimCurve = tivra::AnimationCurve(
        {Key(0, ARadius), Key(0.5f, PullDistToPullInCoef.Evaluate(L) * std::min(ARadius, BRadius)), Key(1, BRadius)});
    const float last = float(kArcPoints - 1);
    // Returns the new vertex's index. The cap centres pass false, which keeps them out of the
    // outline.
    auto add = [this](Vec3 v, bool outline) {
        Vertices.push_back(v);
        if (outline) {
            Points.push_back(Vec2(v));
        }
        return uint32_t(Vertices.size() - 1);
    };
    // Cap A: its centre, then its arc.
    const uint32_t a0 = add(A, false);
    for (int i = 0; i < kArcPoints; ++i) {
        const float alpha = phi + AT0 + float(i) / last * (AT1 - AT0);
        add(A + ARadius * Vec3(std::cos(alpha), std::sin(alpha), 0), true);
    }
    for (uint32_t i = 1; i < uint32_t(kArcPoints); ++i) {
        Triangles.insert(Triangles.end(), {a0, a0 + i + 1, a0 + i});
    }
    // Side 1, from A to B.
    const uint32_t side1 = uint32_t(Vertices.size());
    for (int j = 0; j < kArcPoints; ++j) {
        const float t = float(j) / last;
        add(A + D * t + SideAnimCurve.Evaluate(t) * s, true);
    }
    // Cap B.
    const uint32_t b0 = add(B, false);
    for (int j = 0; j < kArcPoints; ++j) {
        const float beta = phi + BT0 + float(j) / last * (BT1 - BT0);
        add(B + BRadius * Vec3(std::cos(beta), std::sin(beta), 0), true);
    }
    for (uint32_t j = 1; j < uint32_t(kArcPoints); ++j) {
        Triangles.insert(Triangles.end(), {b0, b0 + j + 1, b0 + j});
    }
    // Side 2, from B back to A.
    for (int j = 0; j < kArcPoints; ++j) {
        const float t = 1 - float(j) / last;
        add(A + D * t - SideAnimCurve.Evaluate(t) * s, true);
    }
    // The band between the sides.
    const uint32_t top = uint32_t(Vertices.size() - 1);
    // Side 1 counts up while side 2 counts down from top, so each pair shares one t. With 16
    // points side 1 is 17 to 32 and top is 65. The last pass, k = 15, starts from 32 and 50, then
    // reaches past both sides to 33, cap B's centre, and 49, the end of its arc, joining the band
    // to the cap.
    for (uint32_t k = 0; k < uint32_t(kArcPoints); ++k) {
        Triangles.insert(Triangles.end(), {side1 + k, top - k, side1 + k + 1});
        Triangles.insert(Triangles.end(), {top - k, top - k - 1, side1 + k + 1});
    }
    const float r = ARadius > 0 ? ARadius : 1;
    for (const Vec3& v : Vertices) {
        UVs.push_back({UVxScale * glm::dot(v - A, s) / r + 0.5f, -(UVyScale * glm::dot(v - A, n) / r + 0.5f)});
        Normals.push_back({0, 0, -1});
    }
    scrollOffset -= PullDistToScrollSpeed.Evaluate(L) * dt;
    scrollOffset -= std::floor(scrollOffset);
    if (tivra::UiLine* line = LineRenderer.TryGet()) {
        line->points = Points;
        line->loop = true;
    }
}

void PullLink::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF, float alpha) {
    // Rebuild leaves the lists empty when an end is missing. Otherwise it adds one UV per vertex,
    // which the loop below relies on.
    if (Vertices.empty()) {
        return;
    }
    // No texture here: the stripes are the band's colour brightened along its length by the streaming offset.
    std::vector<tivra::Vertex> out(Vertices.size());
    for (size_t i = 0; i < Vertices.size(); ++i) {
        const float v = UVs[i].y + scrollOffset;
        // The v coordinate already carries UVyScale, so dividing by it again makes one wave span
        // one ARadius of length, 20 units by default.
        const float wave = 0.5f + 0.5f * std::cos(2 * tivra::kPi * v / UVyScale);
        tivra::Color c = tivra::Lerp(color, stripe, wave * 0.6f);
        c.a *= alpha;
        out[i].position = Vec3(matrix * glm::vec4(Vertices[i], 1));
        out[i].color = tivra::PackColor(c);
    }
    painter.Draw(out.data(), int(out.size()), Triangles.data(), int(Triangles.size()), nullptr);
}

}  // namespace Tivra3PrimeFieldGoalKicker
