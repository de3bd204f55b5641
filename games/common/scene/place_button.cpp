/*
 * Builds a button in two layers: a child of the parent that carries the position and size, and
 * inside it the themed button, stretched so that it takes its rectangle from that child.
 */
#include "games/common/scene/place_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

tivra::Ref<tivra::Button> PlaceButton(tivra::Ui parent, const std::string& name, const std::string& caption,
                                      bool primary, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size) {
    tivra::Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

}  // namespace Tivra3PrimeCommon
