#include "games/common/ui/pull_link.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"

namespace Tivra3PrimeCommon {

using tivra::Vec2;
using tivra::Vec3;

namespace {

tivra::Keyframe Key(float time, float value, float inTangent, float outTangent) {
    tivra::Keyframe k;
    k.time = time;
    k.value = value;
    k.inTangent = inTangent;
    k.outTangent = outTangent;
    return k;
}

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

PullLink::PullLink() {
    raycastTarget = false;
    SideAnimCurve = tivra::AnimationCurve({Key(0, 0, 1, 1), Key(0.5f, 0.5f, 1, 1), Key(1, 1, 1, 1)});
}

void PullLink::OnLateUpdate() {
    const tivra::RectTransform* start = LinkStart.TryGet();
    const tivra::RectTransform* end = LinkEnd.TryGet();
    const tivra::RectTransform* own = Transform();
    if (!start || !end || !own) {
        Vertices.clear();
        return;
    }
    const Vec3 a(start->anchoredPosition - own->anchoredPosition, 0);
    const Vec3 b(end->anchoredPosition - own->anchoredPosition, 0);
    Rebuild(a, b, power ? power() : 0.0f, tivra::Time::DeltaTime());
}

void PullLink::Rebuild(Vec3 A, Vec3 B, float p, float dt) {
    Vertices.clear();
    Triangles.clear();
    UVs.clear();
    Normals.clear();
    Points.clear();
    const Vec3 D = B - A;
    const float L = glm::length(D);
    const Vec3 N = L > 0 ? D / L : Vec3(0);
    const float theta = std::atan2(D.y, D.x);
    const Vec3 S = glm::cross(N, Vec3(0, 0, 1));

    // The waist: as wide as each cap at its end, pinched in the middle the more the longer the band. The keys keep
    // their tangents; a curve that lost its middle key gets the plain three back.
    if (SideAnimCurve.Keys().size() <= 2) {
        SideAnimCurve = tivra::AnimationCurve({Key(0, 0, 1, 1), Key(0.5f, 0.5f, 1, 1), Key(1, 1, 1, 1)});
    }
    const std::vector<tivra::Keyframe>& k = SideAnimCurve.Keys();
    SideAnimCurve = tivra::AnimationCurve(
        {Key(0, ARadius, k[0].inTangent, k[0].outTangent),
         Key(0.5f, PullDistToPullInCoef.Evaluate(L) * std::min(ARadius, BRadius), k[1].inTangent, k[1].outTangent),
         Key(1, BRadius, k[2].inTangent, k[2].outTangent)});

    const float last = float(kArcPoints - 1);
    auto add = [this](Vec3 v) {
        Vertices.push_back(v);
        Points.push_back(Vec2(v));
    };
    auto cap = [&](Vec3 centre, float radius, float t0, float t1) {
        const uint32_t c = uint32_t(Vertices.size());
        Vertices.push_back(centre);
        for (int i = 0; i < kArcPoints; ++i) {
            const float phi = theta + t0 + float(i) / last * (t1 - t0);
            add(centre + radius * Vec3(std::cos(phi), std::sin(phi), 0));
            if (i >= 1) {
                Triangles.insert(Triangles.end(), {c, c + 1 + uint32_t(i), c + uint32_t(i)});
            }
        }
        // The fan runs on to the first point of the side that follows, closing the corner between the arc's end and
        // the side.
        const uint32_t next = c + 1 + uint32_t(kArcPoints);
        Triangles.insert(Triangles.end(), {c, next, next - 1});
    };
    cap(A, ARadius, AT0, AT1);  // vertices 0..16
    for (int j = 0; j < kArcPoints; ++j) {
        const float u = float(j) / last;
        add(A + D * u + S * SideAnimCurve.Evaluate(u));  // 17..32
    }
    cap(B, BRadius, BT0, BT1);  // 33..49
    for (int j = 0; j < kArcPoints; ++j) {
        const float u = 1 - float(j) / last;
        add(A + D * u - S * SideAnimCurve.Evaluate(u));  // 50..65: 65 - k lies at u = k / 15
    }
    const uint32_t side1 = 1 + kArcPoints, side2End = uint32_t(Vertices.size() - 1);
    for (uint32_t q = 0; q + 1 < uint32_t(kArcPoints); ++q) {
        Triangles.insert(Triangles.end(), {side1 + q, side2End - q, side1 + q + 1});
        Triangles.insert(Triangles.end(), {side2End - q, side2End - q - 1, side1 + q + 1});
    }
    // Across the band in cap radii, along it likewise; a cap of no size would divide by nothing, so it counts as one.
    const float r = ARadius > 0 ? ARadius : 1;
    for (const Vec3& v : Vertices) {
        UVs.push_back({UVxScale * glm::dot(v - A, S) / r + 0.5f, -(UVyScale * glm::dot(v - A, N) / r + 0.5f)});
    }
    if (tivra::UiLine* line = outline.TryGet()) {
        line->points = Points;
        line->loop = true;
    }
    if (std::isfinite(dt)) {
        textureOffset -= PullDistToScrollSpeed.Evaluate(L) * dt;
        textureOffset -= std::floor(textureOffset);
    }
    const float pull = std::isfinite(p) ? p : 0.0f;
    meshColor = tivra::Lerp(MeshStartColor, MeshEndColor, Clamp01((2 * pull - 1) * (2 * pull - 1) - 0.3f));
}

void PullLink::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF, float alpha) {
    if (Vertices.empty() || Triangles.empty()) {
        return;
    }
    // No texture: the stripes are the band's colour brightened in waves along it, moved by the scrolling offset.
    std::vector<tivra::Vertex> out(Vertices.size());
    for (size_t i = 0; i < Vertices.size(); ++i) {
        const float along = UVs[i].y + textureOffset * UVyScale;
        const float wave = 0.5f + 0.5f * std::cos(2 * tivra::kPi * along / std::max(UVyScale, 0.01f));
        const tivra::Color tint(meshColor.r * color.r, meshColor.g * color.g, meshColor.b * color.b, 1);
        tivra::Color c = tivra::Lerp(tint, stripe, wave * stripeAmount);
        c.a = meshColor.a * color.a * alpha;
        out[i].position = Vec3(matrix * glm::vec4(Vertices[i], 1));
        out[i].color = tivra::PackColor(c);
    }
    painter.Draw(out.data(), int(out.size()), Triangles.data(), int(Triangles.size()), nullptr);
}

}  // namespace Tivra3PrimeCommon
