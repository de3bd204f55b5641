/*
 * Turns a camera's pose, lens settings and viewport into matrices, and maps points between screen
 * pixels and the world. The mappings go through ViewProjection and PixelRect, which both build on
 * TargetSize, so drawing size, aspect and picking agree. Nothing is cached here: a changed field
 * counts from the next call. Enabled cameras sit in the list of Graphics, which Main searches.
 */
#include "engine/gfx/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/render_texture.h"
#include "engine/scene/scene_object.h"

namespace tivra {

void Camera::OnEnable() {
    Graphics::Register(this);
}
void Camera::OnDisable() {
    Graphics::Unregister(this);
}

Vec2 Camera::TargetSize() const {
    if (target)
        return {float(target->Width()), float(target->Height())};
    return {float(Display::Width()), float(Display::Height())};
}

RectF Camera::PixelRect() const {
    Vec2 size = TargetSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::Aspect() const {
    RectF r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

Mat4 Camera::ViewMatrix() const {
    // The camera's pose without its scale: scaling a camera must not zoom it.
    Vec3 p = Owner().Position();
    Quat q = Owner().Rotation();
    Mat4 pose = glm::translate(Mat4(1), p) * glm::mat4_cast(q);
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (projection == Projection::Perspective)
        return PerspectiveLH(fieldOfView * kDegToRad, aspect, nearPlane, farPlane);
    // With size 5 and a 1600 x 800 rectangle, h is 5 and w is 10.
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float worldZ) const {
    RectF px = PixelRect();
    // Maps the rectangle's edges to -1 and 1; the floor of one pixel avoids dividing by zero in an
    // empty viewport.
    Vec2 ndc{(screen.x - px.x) / std::max(px.width, 1.0f) * 2 - 1,
             (screen.y - px.y) / std::max(px.height, 1.0f) * 2 - 1};
    Mat4 inverse = glm::inverse(ViewProjection());
    Vec4 a = inverse * Vec4(ndc, -1, 1), b = inverse * Vec4(ndc, 1, 1);
    Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
    Vec3 d = to - from;
    // A ray parallel to the plane never meets it, so the near point's x and y stand in.
    if (std::fabs(d.z) < 1e-9f)
        return {from.x, from.y, worldZ};
    float t = (worldZ - from.z) / d.z;
    return from + d * t;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec4 clip = ViewProjection() * Vec4(world, 1);
    if (std::fabs(clip.w) < 1e-9f)
        return {0, 0};
    Vec2 ndc = Vec2(clip) / clip.w;
    RectF px = PixelRect();
    return {px.x + (ndc.x + 1) * 0.5f * px.width, px.y + (ndc.y + 1) * 0.5f * px.height};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : Graphics::Cameras()) {
        if (!c->IsActiveAndEnabled() || c->target)
            continue;
        bool tagged = c->Owner().tag == "MainCamera";
        // The tag outranks depth: a tagged camera at depth 5 beats an untagged one at 0. On a full
        // tie the earlier in the list stays.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

}  // namespace tivra
