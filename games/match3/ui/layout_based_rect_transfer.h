#pragma once
// Moves an interface element between its place on a tall screen and a placeholder for screens wider than high. On
// a wide screen the element goes under the placeholder's parent and takes its anchors, position, size and scale;
// on a tall one it goes back to the place it was built at. The placeholder itself is never drawn.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class Match3Screens;

class LayoutBasedRectTransfer : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> landscapeRectTransform;
    // The screens keep the orientation of the moment and the switchers that follow it.
    tivra::Ref<Match3Screens> screens;

    // 0 portrait; 1 and 2 the two landscape shapes.
    void updateAspectMode(int mode);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool captured = false;
    tivra::Ref<tivra::RectTransform> baseRectTransform;
    tivra::Ref<tivra::SceneObject> baseParent;
    tivra::Vec2 startAnchorMin{0.5f, 0.5f}, startAnchorMax{0.5f, 0.5f}, startPivot{0.5f, 0.5f};
    tivra::Vec2 startPos{0, 0}, startSize{0, 0};
    tivra::Vec3 startScale{1, 1, 1};
};

}  // namespace Tivra3PrimeMatch3
