/*
 * Builds the shared look of the screens: box styles for panels and buttons, colour conversion, and
 * helpers that place and assemble interface objects. The look functions return plain values that a
 * caller may adjust before handing them to Box or FaceButton.
 */
#include "games/bingo/ui/screen_style.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria::Style {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;

tivra::BoxLook Panel(Color top, Color bottom, float radius) {
    // Fields not named here, such as the lip, keep BoxLook's own defaults.
    return {.top = top,
            .bottom = bottom,
            .radius = radius,
            .borderWidth = 2,
            .border = Color(1, 1, 1, 0.16f),
            .shadow = true,
            .gloss = 0.1f};
}

const char* PowerUpPicture(PowerUpType type) {
    switch (type) {
        case PowerUpType::FREE_IMAGE:
            return "pu_free_image";
        case PowerUpType::INSTANT_CALLS:
            return "pu_instant_calls";
        // Any type without a case above also gets the time freeze picture, so a new power-up needs
        // its own case.
        default:
            return "pu_time_freeze";
    }
}

Color ColorOf(uint32_t rgb) {
    // 0xff8000 splits into 255, 128 and 0, giving about (1, 0.5, 0). Bits above the lowest 24 are
    // ignored and alpha is always 1.
    return Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1);
}

void Anchor(tivra::SceneObject* object, Vec2 min, Vec2 max) {
    // The object must already have a RectTransform, as the result is used unchecked.
    auto* rect = object->GetComponent<tivra::RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    // With no extra size and no offset, the edges sit exactly on the anchors: min (0, 0.5) and max
    // (1, 1) cover the upper half of the parent.
    rect->sizeDelta = {0, 0};
}

Ref<tivra::RoundedBox> Box(Ui ui, const tivra::BoxLook& look, bool touchable) {
    Ref<tivra::RoundedBox> box = ui.Box(look);
    box->raycastTarget = touchable;
    return box;
}

Ref<tivra::Button> FaceButton(Ui parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                              const tivra::BoxLook& look, const std::string& caption, float textSize, Color textColor) {
    Ui b = parent.Child(name);
    b.At(anchor, offset, size);
    auto* box = b.Object()->AddComponent<tivra::RoundedBox>();
    box->look = look;
    auto* button = b.Object()->AddComponent<tivra::Button>();
    // The name becomes the button's label only when there is no caption to show; a caller may
    // still replace it afterwards.
    button->label = caption.empty() ? name : std::string();
    if (!caption.empty()) {
        // The board swap row finds this child by the name "Label", and a button without a caption
        // has no such child.
        auto label = Tivra3PrimeCommon::TextLabel(b, "Label", caption, textSize, textColor, tivra::TextAlign::Center);
        label->style.autoSize = true;
        // A long caption may shrink to fit, down to size 15.
        label->style.minSize = 15;
        label->style.family = "League Spartan";
    }
    return Ref<tivra::Button>(button);
}

tivra::BoxLook PrimaryLook() {
    return {.top = Color::Hex(0xffe066),
            .bottom = Color::Hex(0xffa41b),
            .radius = 22,
            .shadow = true,
            .lip = 6,
            .lipColor = Color::Hex(0xb86a00),
            .gloss = 0.25f};
}

// Its radius is 20 against the primary look's 22, so a button that switches between the two must
// even them out to keep its shape, as the board swap buttons do.
tivra::BoxLook SecondaryLook() {
    return {.top = Color::Hex(0x6d6df0),
            .bottom = Color::Hex(0x3b3ab0),
            .radius = 20,
            .shadow = true,
            .lip = 5,
            .lipColor = Color::Hex(0x23227a),
            .gloss = 0.2f};
}

}  // namespace Tivra3PrimeLoteria::Style
