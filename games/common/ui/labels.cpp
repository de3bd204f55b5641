/*
 * Makes the text of the card games' screens. BigNumber builds its label through TextLabel and then
 * adds gradient and shadow, so a change to TextLabel's wrapping, vertical alignment or touch
 * setting reaches both.
 */
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

tivra::Ref<tivra::Label> TextLabel(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                   tivra::Color color, tivra::TextAlign align, tivra::FontWeight weight,
                                   const char* family) {
    tivra::Ui child = parent.Child(name);
    auto label = child.Add<tivra::Label>();
    label->SetText(text);
    label->style.family = family;
    label->style.size = size;
    label->style.color = color;
    label->color = color;
    label->style.weight = weight;
    label->style.align = align;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    // Text takes no touches itself, so a label laid over a button leaves the press to the button.
    label->raycastTarget = false;
    return label;
}

tivra::Ref<tivra::Label> BigNumber(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                   tivra::Color top, tivra::Color bottom, tivra::TextAlign align) {
    // Weight and typeface are fixed here; callers choose only the size, the two colours and the
    // horizontal alignment.
    auto label =
        TextLabel(parent, name, text, size, tivra::Color::White(), align, tivra::FontWeight::Black, "League Spartan");
    label->effects.gradient = true;
    label->effects.gradientTop = top;
    label->effects.gradientBottom = bottom;
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -3};
    return label;
}

}  // namespace Tivra3PrimeCommon
