#pragma once
// Fits the game's camera to the screen's shape: a fixed width of the world always shows, never less than the marked
// world areas need; then, once the interface has laid itself out, the game elements move up or down to the middle
// of the area the interface keeps for them, the view growing if that area is too small for them (a short screen
// shrinks the interface's column). It fits again whenever the screen's shape changes or the area moves.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

// A marked area of the world that the camera keeps in view.
class WorldElementContainer : public tivra::Component {
public:
    tivra::Vec2 Size{0, 0};
    tivra::Vec2 Offset{0, 0};

    tivra::Vec2 Center() const;
    // Lowest and highest corners, at depth 0.
    tivra::Vec3 BoundsMin() const;
    tivra::Vec3 BoundsMax() const;
};

class CamResize : public tivra::Component {
public:
    struct CameraBuffer {
        tivra::Vec2 Center{0, 0};
        tivra::Vec2 Buffer{0, 0};
        tivra::Vec2 Offset{0, 0};
    };

    tivra::Ref<tivra::Camera> cam;
    CameraBuffer PortraitBuffer;
    // The area of the interface the game elements are centred in; none leaves them where they are.
    tivra::Ref<tivra::RectTransform> WorldAnchoredZone;
    float _desiredWidthInWorld = 4.9f;
    // The marked areas fill the zone, however little of the screen's width it takes (a wide screen's halves),
    // rather than the desired width filling the screen.
    bool fillZone = false;
    std::vector<tivra::Ref<WorldElementContainer>> _worldElementContainers;
    // Moves the game elements by the camera-centre movement.
    std::function<void(tivra::Vec3)> repositionGameElements;

    // The half height that shows the desired width at this aspect, never below the containers' need.
    static float OrthographicSizeFor(float aspect, float desiredWidth, float boundsHalfWidth, float bufferX);
    void AdjustCamByBounds();
    // The width and height of the box round the marked areas.
    tivra::Vec2 ContainersSize() const;
    // The middle of that box across.
    float ContainersCentreX() const;
    tivra::Vec3 WorldCenter() const { return _worldCenter; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float prevAspect = 0;
    tivra::Vec3 _worldCenter{0, 0, 0};
    // Frames until the centring runs: it waits one for the interface's layout.
    int centringIn = -1;
    // The size the fitting chose, before the zone's own room was taken into account.
    float fittedSize = 5;
    // Where the zone stood on screen when the elements were last centred on it.
    tivra::RectF centredOn{0, 0, 0, 0};
};

}  // namespace Tivra3PrimeLoteria
