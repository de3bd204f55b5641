
/*
 * Sets the shared palette and makes the small pieces that the screen builders assemble.
 * BuildScreens calls ApplyPalette before it creates the canvas, and the other helpers hang their
 * piece under a Ui that the caller passes in. Catcher ties a touch area to a ControlInput, which
 * holds a reference back to the CornholeUI.
 */
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/input/input_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/screens/screens.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole::Screens {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

void ApplyPalette() {
    tivra::Theme& theme = tivra::Theme::Current();
    // theme is a reference, so this overwrites the current theme in place. Starting from the
    // default gives the fields not named below their stock values, and a second call ends in the
    // same state.
    theme = tivra::Theme::Default();
    theme.panel.top = Color::Hex(0x2d5a2a);
    theme.panel.bottom = Color::Hex(0x183a1a);
    theme.panel.border = Color(1, 0.9f, 0.6f, 0.45f);
    theme.panel.borderWidth = 2;
    theme.row.top = Color::Hex(0x244a22);
    theme.row.bottom = Color::Hex(0x1a3818);
}

Ref<tivra::Button> Button(Ui parent, const std::string& name, const std::string& caption, bool primary, Vec2 anchor,
                          Vec2 offset, Vec2 size) {
    Ui spot = parent.Child(name);
    spot.At(anchor, offset, size);
    auto button = primary ? spot.PrimaryButton(caption) : spot.SecondaryButton(caption);
    // The named child holds the anchor, offset and size, and the button only fills it. To hide or
    // show the whole piece, a caller therefore takes the button's Owner().Parent(), as BuildStart
    // does for its skip button.
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

// Both components go on the area's own object, so a caller can fetch the forwarder from there
// afterwards, as BuildScreens does for the rear input plane.
ControlInput* Catcher(Ui area, CornholeUI& ui, ControlInput::Kind kind) {
    auto* input = area.Object()->AddComponent<ControlInput>();
    input->kind = kind;
    input->ui = Ref(&ui);
    // An invisible forwarder takes the touches over the area; the control listens to its presses and drags.
    auto* forwarder = area.Object()->AddComponent<Tivra3PrimeCommon::InputForwarder>();
    // The handlers keep the control as a raw pointer, so it must live as long as the forwarder;
    // sharing one object ties them together.
    forwarder->PointerDown.Add(input, [input](tivra::PointerEvent& e) { input->OnPointerDown(e); });
    forwarder->PointerUp.Add(input, [input](tivra::PointerEvent& e) { input->OnPointerUp(e); });
    forwarder->Drag.Add(input, [input](tivra::PointerEvent& e) { input->OnDrag(e); });
    return input;
}

Ref<tivra::Label> Display(Ui parent, const std::string& name, const std::string& text, float size, Color colour) {
    auto label = TextLabel(parent, name, text, size, colour, tivra::TextAlign::Center, tivra::FontWeight::Black,
                           "League Spartan");
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color(0.1f, 0.15f, 0.05f, 0.9f);
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -3};
    label->effects.shadowColor = Color(0, 0, 0, 0.5f);
    return label;
}

}  // namespace Tivra3PrimeCornhole::Screens
