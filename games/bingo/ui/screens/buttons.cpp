// The buttons under the boards: the power-up slots, skip, Buena with its count, GO!, and the pause button in
// the top bar; the skip's streak glow and combo readout.

#include <algorithm>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/combo_display.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/match_line_button.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/skip_button.h"
#include "games/bingo/ui/tutorial_popup.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

// Lays out the row of controls under the boards and the pause button in the top bar, then wires
// each one to the screens and the HUD. A click on Skip or Buena changes no game state here: it
// goes out through uiDelegates, and the callbacks that need the game ask World() or Rules() when
// they run. The HUD view and the top bar must already exist, as both are dereferenced at once.
// BuildOverBoards later takes over the GO! button's hold handler, so this has to run before it.
void BingoScreens::BuildButtons(Ui g, BingoScreens* screens) {
    HUD& hud = *screens->hudView;
    Ui top(screens->topBar.Get());
    // The buttons below the boards.
    Ui bottom = g.Child("Buttons");
    bottom.At({0.5f, 0}, {0, 16}, {520, 92});
    screens->bottomBar = Ref(bottom.Object());
    // The pause button sits in the top bar between the clock and the score.
    hud._buttonSettings = FaceButton(top, "Pause", {0.5f, 1}, {0, -16}, {64, 56}, SecondaryLook(), "II", 26, kCream);
    BuildSlotBar(bottom, *screens, true);
    // Skip and Buena share an anchor and a width of 136, so the offset of -144 leaves a gap of 8
    // between them. GO! is built further down at the same offset and size as Skip, so the two must
    // be moved together.
    screens->skipButton =
        FaceButton(bottom, "Skip", {1, 0.5f}, {-144, 0}, {136, 84}, SecondaryLook(), screens->Text("skip"), 30, kCream);
    screens->buenaButton = FaceButton(bottom, "Buena", {1, 0.5f}, {0, 0}, {136, 84}, PrimaryLook(),
                                      screens->Text("callout_buena"), 30, kInk);
    screens->buenaCount = TextLabel(Ui(&screens->buenaButton->Owner()).Child("Count").At({1, 1}, {6, 10}, {40, 40}),
                                    "Label", "", 20, Color::White(), tivra::TextAlign::Center);
    // The radius is half the side of the 40 by 40 label, which makes the plate a circle.
    Box(Ui(&screens->buenaCount->Owner()), {.top = kRed, .bottom = Color::Hex(0xc81e3a), .radius = 20});
    screens->buenaCount->Owner().SetActive(false);
    // GO! speeds the countdown while it is held, a finger sliding off it included.
    hud._accelButton =
        Ref(AccelButton::Build(bottom, "Go", {1, 0.5f}, {-144, 0}, {136, 84}, PrimaryLook(), "GO!", 34, kInk));
    // The button lets go as it is switched off, which the scene's teardown may do after the screens have gone.
    hud._accelButton->onAccelButtonActive = [self = Ref(screens)](bool engaged) {
        // The Ref comes back empty once the screens are destroyed, so a late release ends here
        // instead of reaching a dead object.
        if (BingoScreens* s = self.TryGet()) {
            s->AccelButtonActive(engaged);
        }
    };
    hud._accelButton->Owner().SetActive(false);
    hud._buttonSettings->onClick.Add(screens, [screens] { screens->hudView->OnClickSettings(); });
    screens->skipRule = Ref(SkipButton::On(*screens->skipButton));
    // The HUD and the screens hold the same rule component, so what is set on it below serves
    // both.
    hud.skipButton = screens->skipRule;
    screens->skipRule->fx_Streaking =
        Ref(ButtonGlow::Build(Ui(&screens->skipButton->Owner()), "StreakingFX", kGold, 1.2f));
    screens->skipRule->fx_StreakEnding =
        Ref(ButtonGlow::Build(Ui(&screens->skipButton->Owner()), "StreakEndingFX", Color::Hex(0xff7a45), 3));
    screens->comboDisplay = Ref(ComboDisplay::Build(Ui(&screens->skipButton->Owner())));
    screens->skipRule->comboDisplay = screens->comboDisplay;
    ComboDisplay& streakReadout = *screens->comboDisplay;
    streakReadout.text = [screens](const char* key) { return screens->Text(key); };
    streakReadout.playSound = [screens](const char* key) { screens->PlaySound(key); };
    streakReadout.shout = [screens](int level) {
        if (BingoWorld* w = screens->World()) {
            // The table holds pointers to members, not strings, so the key is read from the config
            // at each shout.
            static constexpr std::string GlobalConfig::* kShouts[] = {
                &GlobalConfig::SoundGrito1, &GlobalConfig::SoundGrito2, &GlobalConfig::SoundGrito3,
                &GlobalConfig::SoundGrito4};
            // Levels outside the table are pulled to its ends: -1 and 0 give SoundGrito1, 3 and 7
            // both give SoundGrito4.
            w->PlayVoice(ShippedGlobalConfig().*kShouts[std::clamp(level, 0, 3)]);
        }
    };
    streakReadout.streakLevel = [screens](int lines) {
        const BingoRules* rules = screens->Rules();
        // Without rules the streak counts as level 0.
        return rules ? rules->Tuning().GetStreakLevel(lines) : 0;
    };
    // The two buttons only ask, through the interface's hub.
    screens->skipButton->onClick.Add(screens, [screens] {
        // Nothing waits for an answer to the request, so the sound follows whatever the game makes
        // of the click.
        screens->uiDelegates.EmitSkipButtonClicked();
        screens->PlaySound(ShippedGlobalConfig().SoundSkipButton.c_str());
    });
    screens->matchLineButton = Ref(MatchLineButton::On(*screens->buenaButton));
    screens->matchLineButton->buenaText = screens->Text("callout_buena");
    // Unlike Skip, Buena is wired through the MatchLineButton component and not through the
    // button's own onClick.
    screens->matchLineButton->onClicked = [screens] {
        screens->uiDelegates.EmitMatchButtonClicked();
        screens->PlaySound(ShippedGlobalConfig().SoundBuenaButton.c_str());
    };
    // The combo's score strip stands over the button, hidden until combo scoring starts.
    {
        MatchLineButton& match = *screens->matchLineButton;
        Ui strip = Ui(&screens->buenaButton->Owner()).Child("ComboScore").At({0.5f, 1}, {0, 26}, {150, 44});
        Box(strip, {.top = Color::Hex(0x3b1f6e),
                    .bottom = Color::Hex(0x2a1552),
                    .radius = 14,
                    .borderWidth = 2,
                    .border = kGold});
        match.Combo_Backing = Ref(strip.Object());
        match.txt_Combo = TextLabel(strip.Child("Combo").At({0.5f, 1}, {0, -2}, {140, 18}), "Label", "", 13, kCream,
                                    tivra::TextAlign::Center);
        match.txt_Score = TextLabel(strip.Child("Score").At({0.5f, 0}, {0, 2}, {140, 26}), "Label", "0", 22, kCream,
                                    tivra::TextAlign::Center);
        // The gold score lies exactly over the plain one, with the same place, size and type, so a
        // change to one layout belongs in both.
        match.txt_ScoreGold = TextLabel(strip.Child("ScoreGold").At({0.5f, 0}, {0, 2}, {140, 26}), "Label", "0", 22,
                                        kGold, tivra::TextAlign::Center);
        match.flyout = [screens](int points, const tivra::SceneObject& from) {
            screens->FlyToScore(points, screens->CanvasPointOf(from));
        };
        // Called last, when the backing and the three labels are assigned, so that the component
        // has its parts when it puts the strip away.
        match.EndComboScoring();
    }
}

}  // namespace Tivra3PrimeLoteria
