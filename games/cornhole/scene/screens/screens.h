#pragma once
// The pieces the interface's builders share (the family's palette, a button in a spot, a touch catcher, a display
// label) and each screen's or panel's builder, one a file.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "games/cornhole/ui/cornhole_ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCornhole::Screens {

void ApplyPalette();
tivra::Ref<tivra::Button> Button(tivra::Ui parent, const std::string& name, const std::string& caption, bool primary,
                                 tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size);
ControlInput* Catcher(tivra::Ui area, CornholeUI& ui, ControlInput::Kind kind);
tivra::Ref<tivra::Label> Display(tivra::Ui parent, const std::string& name, const std::string& text, float size,
                                 tivra::Color colour);

// The title: logo, buttons and the opening's skip.
void BuildStart(tivra::Ui canvas, CornholeUI& ui);
// The heads-up line: score, round and turns, clock, bonus, settings button.
void BuildHud(tivra::Ui canvas, CornholeUI& ui);
// The aim plate and ring, the stance slider, the aim, throw and accelerate buttons and the pull.
void BuildControls(tivra::Ui canvas, CornholeUI& ui);

}  // namespace Tivra3PrimeCornhole::Screens
