/*
 * Fits an orthographic camera to the marked areas of the world, then lines those areas up with an
 * interface zone on screen. A change of aspect refits the view from the containers' bounds and
 * schedules a centring, which a later update carries out once the zone is laid out. That step may
 * change the view's size again, and hands the remaining distance to a callback that moves the
 * game's elements while the camera stays where it is. The fit and the centring share the fitted
 * size, the world centre and a frame countdown, so the fit has to come first.
 */
#include "games/bingo/ui/cam_resize.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLoteria {

tivra::Vec2 WorldElementContainer::Center() const {
    const tivra::Vec3 p = Owner().Position();
    return tivra::Vec2(p.x, p.y) + Offset;
}

tivra::Vec3 WorldElementContainer::BoundsMin() const {
    const tivra::Vec2 c = Center();
    return {c.x - Size.x / 2, c.y - Size.y / 2, 0};
}

tivra::Vec3 WorldElementContainer::BoundsMax() const {
    const tivra::Vec2 c = Center();
    return {c.x + Size.x / 2, c.y + Size.y / 2, 0};
}

// Half the height of the view, in world units. The first term shows the desired width at this
// aspect; the second is a floor that doesn't depend on aspect. With width 10, half width 4 and
// buffer 1, aspect 0.5 gives max(10, 9) = 10, and aspect 2 gives max(2.5, 9) = 9. The clamp keeps
// a zero aspect from dividing by zero.
float CamResize::OrthographicSizeFor(float aspect, float desiredWidth, float boundsHalfWidth, float bufferX) {
    return std::max(desiredWidth / (2 * std::max(aspect, 1e-3f)), 2 * boundsHalfWidth + bufferX);
}

void CamResize::OnStart() {
    if (!cam) {
        cam = tivra::Ref(Owner().GetComponent<tivra::Camera>());
    }
    // A list that is already filled is kept as it is; the scene is searched only when there is
    // none.
    if (_worldElementContainers.empty()) {
        for (WorldElementContainer* c : Owner().GetScene()->FindComponents<WorldElementContainer>(true)) {
            _worldElementContainers.push_back(tivra::Ref(c));
        }
    }
}

void CamResize::OnUpdate() {
    if (tivra::Camera* c = cam.TryGet(); c && c->Aspect() != prevAspect) {
        prevAspect = c->Aspect();
        AdjustCamByBounds();
    }
    const tivra::RectTransform* zone = WorldAnchoredZone.TryGet();
    const tivra::Camera* c = cam.TryGet();
    if (!zone || !c) {
        return;
    }
    // Positive counts updates still to wait, zero means a centring is due, and negative means idle
    // until the zone moves.
    if (centringIn > 0) {
        --centringIn;
        return;
    }
    // One frame after a fit, and again whenever the zone has moved since (the interface may take a few frames to
    // settle on a new screen); a zone not laid out yet waits.
    const tivra::RectF r = zone->ScreenRect();
    const bool moved =
        r.x != centredOn.x || r.y != centredOn.y || r.width != centredOn.width || r.height != centredOn.height;
    // Returning here leaves a due centring at zero, so it is tried again on the next update.
    if ((centringIn < 0 && !moved) || r.width <= 0 || r.height <= 0 || !zone->Owner().ActiveInHierarchy()) {
        return;
    }
    centringIn = -1;
    centredOn = r;
    // The interface may keep less room than the width shown leaves (a short screen shrinks its column): the view
    // grows until the marked areas fit the zone too.
    if (tivra::Camera* fitted = cam.TryGet()) {
        const tivra::Vec2 room = ContainersSize();
        const float pixels = fitted->PixelRect().height;
        if (room.x > 0 && room.y > 0 && pixels > 0) {
            // The half height at which the areas just fill the zone on the tighter axis. For a
            // view 1000 pixels high, areas 10 units wide and a zone 500 pixels wide, it is 1000 *
            // 10 / (2 * 500) = 10.
            const float zoneFit = std::max(pixels * room.x / (2 * r.width), pixels * room.y / (2 * r.height));
            // Compared with the fitted size, not the current one, so the view can shrink back when
            // the zone grows.
            fitted->orthographicSize = fillZone ? zoneFit : std::max(fittedSize, zoneFit);
        }
    }
    // Read after the size is set, since the zone's corners in the world depend on it.
    const tivra::Vec3 low = c->ScreenToWorld({r.x, r.y}), high = c->ScreenToWorld({r.x + r.width, r.y + r.height});
    // Across only when the zone stands off the marked areas' middle (a wide screen's halves side by side, and back).
    float across = (low.x + high.x) / 2 - ContainersCentreX();
    if (std::abs(across) < 1e-3f) {
        across = 0;
    }
    const tivra::Vec3 movement{across, (low.y + high.y) / 2 - _worldCenter.y, 0};
    // The centre takes the same vertical step as the elements, so the next centring measures only
    // what the zone has moved since.
    _worldCenter.y += movement.y;
    if (repositionGameElements && (movement.x != 0 || movement.y != 0)) {
        repositionGameElements(movement);
    }
}

float CamResize::ContainersCentreX() const {
    bool any = false;
    float lo = 0, hi = 0;
    for (const tivra::Ref<WorldElementContainer>& ref : _worldElementContainers) {
        if (const WorldElementContainer* container = ref.TryGet()) {
            // The first container sets the range, so the origin doesn't count unless a container
            // covers it; without containers the result is 0.
            lo = any ? std::min(lo, container->BoundsMin().x) : container->BoundsMin().x;
            hi = any ? std::max(hi, container->BoundsMax().x) : container->BoundsMax().x;
            any = true;
        }
    }
    return (lo + hi) / 2;
}

tivra::Vec2 CamResize::ContainersSize() const {
    bool any = false;
    tivra::Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    for (const tivra::Ref<WorldElementContainer>& ref : _worldElementContainers) {
        if (const WorldElementContainer* container = ref.TryGet()) {
            lo = any ? glm::min(lo, container->BoundsMin()) : container->BoundsMin();
            hi = any ? glm::max(hi, container->BoundsMax()) : container->BoundsMax();
            any = true;
        }
    }
    return {hi.x - lo.x, hi.y - lo.y};
}

void CamResize::AdjustCamByBounds() {
    tivra::Camera* c = cam.TryGet();
    if (!c) {
        return;
    }
    // The box round every container, grown from the world's origin.
    tivra::Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    for (const tivra::Ref<WorldElementContainer>& ref : _worldElementContainers) {
        if (const WorldElementContainer* container = ref.TryGet()) {
            // Starting from the origin, a container from x 2 to 6 gives a box from 0 to 6.
            lo = glm::min(lo, glm::min(container->BoundsMin(), container->BoundsMax()));
            hi = glm::max(hi, glm::max(container->BoundsMin(), container->BoundsMax()));
        }
    }
    const tivra::Vec3 centre = (lo + hi) * 0.5f;
    _worldCenter = {centre.x + PortraitBuffer.Center.x + PortraitBuffer.Offset.x,
                    centre.y + PortraitBuffer.Center.y + PortraitBuffer.Offset.y, centre.z};
    fittedSize = OrthographicSizeFor(c->Aspect(), _desiredWidthInWorld, (hi.x - lo.x) / 2, PortraitBuffer.Buffer.x);
    c->orthographicSize = fittedSize;
    centringIn = WorldAnchoredZone ? 1 : -1;
    // An empty rectangle makes any laid-out zone count as moved.
    centredOn = {0, 0, 0, 0};
}

}  // namespace Tivra3PrimeLoteria
