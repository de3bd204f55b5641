
/*
 * Builds the title under one StartScreen object and stores in the CornholeUI the pieces that are
 * switched, animated or sounded later. The logo and the skip button are siblings of the Buttons
 * group, so hiding or fading that group leaves them alone. Button presses go straight to methods
 * of the CornholeUI, and the screen itself is left switched off.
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
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/screens/screens.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/anim_trigger_main_menu.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/logo_sound.h"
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

// ui.world must be set before this runs, because the logo's sound takes a copy of it. It must also
// run before BuildScreenStack, which adds a stack screen to ui.startScreen.
void BuildStart(Ui canvas, CornholeUI& ui) {
    Ui start = canvas.Child("StartScreen");
    start.Rect().Stretch();
    // A band of bags along the foot of the title, the two sides' colours in turn, drifting sideways.
    if (tivra::SpritePtr cloth = Tivra3PrimeCommon::ArtLibrary::Ui("bag_band")) {
        // Without the sprite there is no band and ui.titleStrip isn't assigned, so code that uses
        // the strip has to check it first.
        Ui band = start.Child("BagBand");
        band.At({0.5f, 0}, {0, 56}, {1400, 112});
        tivra::Ref<tivra::Image> image = band.Picture(cloth);
        // The band is decoration and mustn't take touches meant for what lies behind it.
        image->raycastTarget = false;
        image->color = Color(1, 1, 1, 0.9f);
        image->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        auto* scroll = image->Owner().AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        scroll->scrollVector = {0.06f, 0};
        ui.titleStrip = Ref(scroll);
    }
    Ui plate = start.Child("Logo");
    plate.At({0.5f, 0.72f}, {0, 0}, {480, 260});
    // The name given here is the one the next line searches for, so the two must change together.
    plate.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("cornhole_logo"), "Picture")->raycastTarget = false;
    plate.Object()->FindDeep("Picture")->GetComponent<tivra::RectTransform>()->Stretch();
    ui.logo = Ref(plate.Object());
    ui.logoSound = Ref(plate.Object()->AddComponent<PlaySoundAnimationEventIntro>());
    ui.logoSound->world = ui.world;
    // What the title shows once the opening has run: the motto and every button.
    Ui buttons = start.Child("Buttons");
    buttons.Rect().Stretch();
    // One group on the parent covers the motto and all the buttons under it, so a single alpha can
    // fade them together.
    buttons.Object()->AddComponent<tivra::CanvasGroup>();
    auto motto = Display(buttons, "Motto", "Toss the bag. Sink the hole. Beat Thokk.", 24, Color::Hex(0xfff6dc));
    // The motto shares the logo's anchor, 0.72 of the height, and sits 160 below it. The two keep
    // their distance on a canvas of any height.
    motto->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.72f}, {0, -160}, {500, 40});
    auto play = Button(buttons, "StartButton", "PLAY", true, {0.5f, 0.3f}, {0, 0}, {300, 84});
    // The handlers capture ui by reference. That holds because the CornholeUI sits on the canvas
    // object, above these buttons in the same tree.
    play->onClick.Add(&ui, [&ui] { ui.StartPressed(); });
    auto help = Button(buttons, "HowToPlayButton", "HOW TO PLAY", false, {0.5f, 0.3f}, {0, -100}, {300, 64});
    help->onClick.Add(&ui, [&ui] { ui.HowToPlayPressed(); });
    // At 64 high and 80 below the button before it, this one leaves a gap of 16.
    auto tutorial = Button(buttons, "PlayTutorialButton", "TUTORIAL", false, {0.5f, 0.3f}, {0, -180}, {300, 64});
    tutorial->onClick.Add(&ui, [&ui] { ui.TutorialPressed(); });
    // The parent is the placed spot around the button, so switching this row off removes the
    // button with its spot.
    ui.tutorialRow = Ref(tutorial->Owner().Parent());
    auto tips = Button(buttons, "HowToPlayAdvancedButton", "ADVANCED TIPS", false, {0, 1}, {20, -60}, {210, 56});
    tips->onClick.Add(&ui, [&ui] { ui.AdvancedTipsPressed(); });
    ui.advancedRow = Ref(tips->Owner().Parent());
    auto settings = Button(buttons, "SettingsButton", "SETTINGS", false, {1, 1}, {-90, -60}, {160, 56});
    settings->onClick.Add(&ui, [&ui] { ui.SettingsPressed(); });
    ui.titleButtons = Ref(buttons.Object());
    ui.mainMenuTrigger = Ref(buttons.Object()->AddComponent<AnimTrigger_MainMenu>());
    ui.mainMenuTrigger->ui = Ref(&ui);
    // Over the opening: it goes straight to the title.
    auto skip = Button(start, "SkipButton", "SKIP", false, {1, 0}, {-90, 70}, {150, 56});
    skip->onClick.Add(&ui, [&ui] { ui.SkipOpeningCinematic(); });
    ui.skipButton = Ref(skip->Owner().Parent());
    // Only the root is switched off; the children keep their own active flags and come back as
    // they were when it is switched on.
    start.Object()->SetActive(false);
    ui.startScreen = Ref(start.Object());
}

}  // namespace Tivra3PrimeCornhole::Screens
