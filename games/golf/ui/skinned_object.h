#pragma once
// A switch between the two looks of the golf screens (the ZW skin and the PN skin), or between the touch and the
// mouse controls: pairs of objects of which one shows, rectangles with a place for each, and images with a picture
// and a colour for each.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeGolf {

struct SkinnedObjectPair {
    tivra::Ref<tivra::SceneObject> ZW, PN;
};

struct SkinnedRectTransform {
    tivra::Ref<tivra::RectTransform> rt;
    tivra::Vec2 AnchorPosition_ZW{0}, AnchorPosition_PN{0};
};

struct SkinnedImage {
    tivra::Ref<tivra::Image> Image;
    tivra::SpritePtr ZW_Sprite, PN_Sprite;
    bool applyColor = false;
    tivra::Color clr_ZW = tivra::Color::White(), clr_PN = tivra::Color::White();
};

class SkinnedObject : public tivra::Component {
public:
    enum class ESelectionMode { Skin = 0, ControlMode = 1 };

    ESelectionMode SelectionMode = ESelectionMode::Skin;
    std::vector<SkinnedObjectPair> Objects;
    std::vector<SkinnedRectTransform> SkinnedRectTransforms;
    std::vector<SkinnedImage> SkinnedImages;

    // `skin` 0 for ZW and 1 for PN; `controlMode` 1 before the round has seen a touch, else 0. The mode picks which
    // selects the variant; the images' colours always follow the skin. A mode outside the two throws
    // std::logic_error.
    void ApplySkin(int skin, int controlMode);
};

}  // namespace Tivra3PrimeGolf
