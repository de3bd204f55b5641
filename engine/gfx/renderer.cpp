/*
 * Enters renderers in the drawing list as they are switched on, takes them out as they are
 * switched off, and tests their bounds against a camera's view in clip space. It also counts the
 * sorting groups that exist.
 */
#include "engine/gfx/renderer.h"

#include <glm/vec4.hpp>

#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {
uint64_t nextSequence = 1;
int sortingGroups = 0;
}  // namespace

SortingGroup::SortingGroup() {
    ++sortingGroups;
}

SortingGroup::~SortingGroup() {
    --sortingGroups;
}

int SortingGroup::Count() {
    return sortingGroups;
}

void Renderer::OnEnable() {
    // A fresh number each time, so one switched off and on again sorts after those that stayed on
    // when all else ties.
    sequence = nextSequence++;
    Graphics::Register(this);
}

void Renderer::OnDisable() {
    Graphics::Unregister(this);
    if (visible) {
        // Cleared before the event, so a listener asking IsVisible() gets false.
        visible = false;
        becameInvisible.Raise();
    }
}

bool Renderer::IsVisibleTo(const Camera& camera) const {
    return IsVisibleTo(camera.ViewProjection());
}

bool Renderer::IsVisibleTo(const Mat4& viewProjection) const {
    RectF bounds;
    if (!LocalBounds(bounds))
        bounds = {0, 0, 0, 0};
    Mat4 toClip = viewProjection * Owner().LocalToWorld();
    const Vec2 corners[4] = {
        {bounds.x, bounds.y}, {bounds.XMax(), bounds.y}, {bounds.XMax(), bounds.YMax()}, {bounds.x, bounds.YMax()}};
    glm::vec4 clip[4];
    for (int i = 0; i < 4; ++i)
        clip[i] = toClip * glm::vec4(corners[i].x, corners[i].y, 0, 1);
    // Hidden only when all four corners lie beyond one side of the view's box: -w <= x, y, z <= w.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // With w = 1, a corner at x = 1.2 is beyond side 1, but another at x = 0.9 keeps that
            // side from hiding the renderer.
            bool allBeyond = true;
            for (const glm::vec4& c : clip)
                if (side * c[axis] <= c.w) {
                    allBeyond = false;
                    break;
                }
            if (allBeyond)
                return false;
        }
    return true;
}

}  // namespace tivra
