#pragma once
// The small pieces the golf screens are laid out from: the glass panel look, a button placed in its own spot, and
// showing an object or writing a label that may be gone.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeGolf {

inline void Show(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

inline void Say(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

// A picture of the game's bundle on an image, which is hidden for none (or for one the bundle lacks).
inline void ShowPicture(const tivra::Ref<tivra::Image>& image, const std::string& name) {
    tivra::Image* i = image.TryGet();
    if (!i) {
        return;
    }
    tivra::SpritePtr sprite = name.empty() ? nullptr : Tivra3PrimeCommon::ArtLibrary::Ui(name);
    i->sprite = sprite;
    i->Owner().SetActive(sprite != nullptr);
}

inline tivra::BoxLook Glass(uint32_t top, uint32_t bottom) {
    return tivra::BoxLook{.top = tivra::Color::Hex(top, 0.88f),
                          .bottom = tivra::Color::Hex(bottom, 0.88f),
                          .radius = 22,
                          .borderWidth = 2,
                          .border = tivra::Color::Hex(0xd8f2c8, 0.7f),
                          .shadow = true};
}

// A button filling a spot of its own (named `name`, placed by anchor, offset and size), which `spotOut` receives.
inline tivra::Ref<tivra::Button> ButtonAt(tivra::Ui parent, const std::string& name, const std::string& caption,
                                          bool primary, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size,
                                          tivra::Ref<tivra::SceneObject>* spotOut = nullptr) {
    tivra::Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    if (spotOut) {
        *spotOut = tivra::Ref<tivra::SceneObject>(spot.Object());
    }
    return button;
}

}  // namespace Tivra3PrimeGolf
