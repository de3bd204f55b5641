/*
 * Builds the start menu under a canvas: a shaded full-size layer, the logo, a one-line hint and
 * three buttons. The layer and the logo are stored in BBScreens, and each button passes its click
 * on to a method of that same object. The whole tree is left inactive, so it shows only once
 * something activates screens.startScreen.
 */
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/basketball/ui/bb_builders.h"
#include "games/basketball/ui/bb_start_logo.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

void BuildStartScreen(Ui canvas, BBScreens& screens) {
    Ui start = canvas.Child("StartScreen");
    start.Rect().Stretch();
    screens.startScreen = tivra::Ref<tivra::SceneObject>(start.Object());
    Ui shade = start.Child("Shade");
    shade.Rect().Stretch();
    // The tint is the same at both ends and only its alpha grows, from 0.15 at the top to 0.75 at
    // the bottom.
    shade.Box({.top = Color(0.05f, 0.02f, 0.1f, 0.15f), .bottom = Color(0.05f, 0.02f, 0.1f, 0.75f), .radius = 0});
    // The skin's logo: the ball's badge over the game's name.
    screens.startLogo = tivra::Ref(BBStartLogo::Build(start));
    Ui tag = start.Child("Tagline");
    tag.At({0.5f, 1}, {0, -395}, {480, 40});
    TextLabel(tag, "Text", "Hold to power up. Release in the band.", 20, Color(1, 1, 1, 0.85f),
              tivra::TextAlign::Center);
    Ui column = start.Child("Buttons");
    column.At({0.5f, 0}, {0, 230}, {340, 260});
    // The click handlers outlive this call, so they capture this reference by value and test what
    // TryGet returns; a click with no BBScreens left to reach does nothing.
    tivra::Ref<BBScreens> self(&screens);
    Ui play = column.Child("Play");
    play.At({0.5f, 1}, {0, -45}, {320, 90});
    auto playButton = play.PrimaryButton("PLAY");
    playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    playButton->onClick.Add([self] {
        if (BBScreens* s = self.TryGet()) {
            s->OnStartPressed();
        }
    });
    Ui rules = column.Child("Rules");
    rules.At({0, 0}, {0, 40}, {160, 70});
    auto rulesButton = rules.SecondaryButton("RULES");
    rulesButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    rulesButton->onClick.Add([self] {
        if (BBScreens* s = self.TryGet()) {
            s->OnRulesPressed();
        }
    });
    Ui options = column.Child("Settings");
    options.At({1, 0}, {0, 40}, {160, 70});
    auto optionsButton = options.SecondaryButton("SETTINGS");
    optionsButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    optionsButton->onClick.Add([self] {
        if (BBScreens* s = self.TryGet()) {
            s->OnSettingsPressed();
        }
    });
    start.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeBasketball
