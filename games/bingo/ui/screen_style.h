#pragma once
// The fair at night, as every screen of the game draws it: the palette, the panels and buttons, and a few small
// builder steps that the screens share.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/power_ups.h"

namespace tivra {
class Button;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria::Style {

// A deep teal sky over a plum floor, gold for what scores, cream card faces.
inline const tivra::Color kGold = tivra::Color::Hex(0xffd54a);
inline const tivra::Color kGoldDeep = tivra::Color::Hex(0xf59e0b);
inline const tivra::Color kCream = tivra::Color::Hex(0xfff8e8);
inline const tivra::Color kCreamDeep = tivra::Color::Hex(0xf3e2c4);
inline const tivra::Color kInk = tivra::Color::Hex(0x2a1430);
inline const tivra::Color kDim = tivra::Color::Hex(0xc9b8e8);
inline const tivra::Color kRed = tivra::Color::Hex(0xff5a6e);
inline const tivra::Color kGreen = tivra::Color::Hex(0x4ade80);
// The called card's place on the caller's table.
inline constexpr tivra::Vec2 kCurrentCardAt{30, 4};

tivra::BoxLook Panel(tivra::Color top, tivra::Color bottom, float radius = 18);
tivra::BoxLook PrimaryLook();
tivra::BoxLook SecondaryLook();
// A power-up's icon.
const char* PowerUpPicture(PowerUpType type);
// A tuning's colour, 0xRRGGBB.
tivra::Color ColorOf(uint32_t rgb);
// Stretches an object over the given share of its parent.
void Anchor(tivra::SceneObject* object, tivra::Vec2 min, tivra::Vec2 max);
// A box that takes no touches unless asked.
tivra::Ref<tivra::RoundedBox> Box(tivra::Ui ui, const tivra::BoxLook& look, bool touchable = false);
// A button with a face and a caption (or, without one, named for the host by `name`).
tivra::Ref<tivra::Button> FaceButton(tivra::Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset,
                                     tivra::Vec2 size, const tivra::BoxLook& look, const std::string& caption,
                                     float textSize, tivra::Color textColor);

}  // namespace Tivra3PrimeLoteria::Style
