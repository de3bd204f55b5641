/*
 * Builds the tooltip's object tree in code and hands its parts to a `UIToolTip` component. The
 * root carries a holder, and the holder has two children: the frame, with the text and the close
 * button inside it, and the arrow. The component is added last because it takes references to
 * parts that must exist by then.
 */
#include "games/pool/ui/tooltip.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimePool {

using tivra::Color;

// The new object is made as a child of `parent`, which must not be null, and is returned for the
// caller to use as it needs.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("ToolTip");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    // The root and the holder have no size of their own, so they act as points around which the
    // frame and the arrow are laid out.
    rect->sizeDelta = {0, 0};
    tivra::SceneObject* holder = o->CreateChild("FrameHolder");
    holder->AddComponent<tivra::RectTransform>()->sizeDelta = {0, 0};
    tivra::SceneObject* frame = holder->CreateChild("Frame");
    auto* frameRect = frame->AddComponent<tivra::RectTransform>();
    frameRect->sizeDelta = {280, 84};
    auto* box = frame->AddComponent<tivra::RoundedBox>();
    box->look = {.top = Color::Hex(0x3a2060),
                 .bottom = Color::Hex(0x1c0f33),
                 .radius = 20,
                 .borderWidth = 3,
                 .border = Color::Hex(0x3ff0ff),
                 .shadow = true};
    tivra::SceneObject* textObject = frame->CreateChild("Text");
    // The uneven margins, 44 against 16, leave room for the close button on the right.
    textObject->AddComponent<tivra::RectTransform>()->Stretch(16, 8, 44, 8);
    auto* label = textObject->AddComponent<tivra::Label>();
    label->style.family = "Inter";
    label->style.size = 18;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.color = Color::White();
    label->color = label->style.color;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    // The text takes no touches, so it can't catch one meant for something beneath it.
    label->raycastTarget = false;
    // The close button: a round cross at the bubble's right.
    tivra::SceneObject* close = frame->CreateChild("Close");
    // Anchored to the middle of the frame's right edge and moved 26 inwards, so it follows that
    // edge when the frame changes width.
    close->AddComponent<tivra::RectTransform>()->Place({1, 0.5f}, {-26, 0}, {56, 56});
    auto* closeBox = close->AddComponent<tivra::RoundedBox>();
    closeBox->look = {.top = Color::Hex(0xff3fa4), .bottom = Color::Hex(0xb8207a), .radius = 18};
    auto* button = close->AddComponent<tivra::Button>();
    button->label = "Close";
    tivra::SceneObject* cross = close->CreateChild("Cross");
    cross->AddComponent<tivra::RectTransform>()->Stretch();
    auto* crossLabel = cross->AddComponent<tivra::Label>();
    crossLabel->SetText("x");
    crossLabel->style.size = 22;
    crossLabel->style.weight = tivra::FontWeight::Black;
    crossLabel->style.color = Color::White();
    crossLabel->color = crossLabel->style.color;
    crossLabel->style.align = tivra::TextAlign::Center;
    crossLabel->style.valign = tivra::TextVAlign::Middle;
    // The cross covers the whole button; as a touch target it would lie over the box that is to be
    // pressed.
    crossLabel->raycastTarget = false;
    // The arrow under the bubble, pointing down at the target.
    tivra::SceneObject* mirror = holder->CreateChild("Mirror");
    // The offset of -42 is half the frame's height of 84, which centres the arrow on the lower
    // edge. Turned by 45 degrees, the square of 22 reaches about 15.6 below it. A different frame
    // height needs a different offset.
    mirror->AddComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, -42}, {22, 22});
    mirror->SetLocalRotation(tivra::AngleAxis(45, {0, 0, 1}));
    auto* arrow = mirror->AddComponent<tivra::RoundedBox>();
    // The same colour as the bottom of the frame's gradient, so that the two read as one shape.
    arrow->look = {.top = Color::Hex(0x1c0f33), .bottom = Color::Hex(0x1c0f33), .radius = 3};
    arrow->raycastTarget = false;
    auto* tip = o->AddComponent<Tivra3PrimeCommon::UIToolTip>();
    tip->closeToolTipButton = tivra::Ref(button);
    tip->obj_ToolTipFrameHolder = tivra::Ref(holder);
    tip->obj_ToolTipFrame = tivra::Ref(frameRect);
    tip->txt_ToolTip = tivra::Ref(label);
    tip->obj_Mirror = tivra::Ref(mirror);
    tip->options = {.frameTurnsWithArrow = false,
                    .hideWithoutText = true,
                    .widerKeepsRightEdge = true,
                    .mainCameraByDefault = true};
    return o;
}

}  // namespace Tivra3PrimePool
