#pragma once
// The small map of the heads-up display: its locator is the part of the camera's range the game camera sees,
// full after each camera move and shrinking as the view zooms in, shifted as it pans. It dims while the camera
// travels.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
struct ViewCamera;

class UiMinimap : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::SceneObject> minimap;  // the map's rectangle
    tivra::Ref<tivra::SceneObject> locator;  // the seen part
    tivra::Ref<tivra::CanvasGroup> group;

    // The distance across the ground between the view's lower-left and upper-right corners; 1 when the first
    // corner's ray never meets the ground in front of the camera.
    static float CalculateViewDistance(const ViewCamera& camera);
    // Where the locator stands and how large it is, for a map of this size.
    struct Locator {
        float x = 0, y = 0, width = 0, height = 0;
    };
    static Locator Place(float mapWidth, float mapHeight, float ratio, glm::vec3 pan, double zoom);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnMoveFinished();
    float distance = 1;
    float shownAlpha = 1;
    int moveToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
