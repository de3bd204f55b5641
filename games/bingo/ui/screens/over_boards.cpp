// What stands over the boards: the search light, the hints' finger, the wrong daub's flash, the countdown,
// the end's blackout pyramid, the callouts and their regions, the banners and the power-up screens.

#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/blackout_pyramid.h"
#include "games/bingo/ui/buena_banner.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/combo_banner.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/perfect_game_panel.h"
#include "games/bingo/ui/scene_effects.h"
#include "games/bingo/ui/score_display_panel.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

// Builds the layer that lies over the boards, from the search light and the hint finger up to the
// callouts, banners and power-up screens, the last three through helpers. Much of it is switched
// off as soon as it is built and waits for play to show it. The order counts: the GO! button with
// its handler and the caller's table with its shelf must exist beforehand, and the pyramid must be
// built before the banners, which borrow its hold button. The callbacks look up World() or Rules()
// each time they run and fall back to a neutral value or do nothing when there is none.
void BingoScreens::BuildOverBoards(Ui g, BingoScreens* screens) {
    HUD& hud = *screens->hudView;
    // Over the boards: the countdown, the callouts, a red flash for a wrong daub, and the banners.
    Ui over = g.Child("Over");
    over.Rect().Stretch(6, 118, 6, 426);
    screens->overArea = Ref(over.Object());
    Ui search = over.Child("SearchLight");
    search.Fill();
    hud.searchLights = search.Add<SearchLight>();
    search.Object()->SetActive(false);
    Ui finger = over.Child("Finger");
    finger.At({0.5f, 0.5f}, {0, 0}, {72, 88});
    auto fingerImage = finger.Add<tivra::Image>();
    fingerImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("finger");
    fingerImage->preserveAspect = true;
    // The finger is only a picture: it must not catch the taps meant for the board beneath it.
    fingerImage->raycastTarget = false;
    screens->finger = Ref(finger.Object());
    finger.Object()->SetActive(false);
    Ui flash = over.Child("WrongFlash");
    flash.Fill(-6);
    // Fill and border all start at alpha 0, so the frame is invisible although its object stays
    // active; showing it means raising the alpha, not switching the object on.
    hud.wrongDaubBG = Box(flash, {.top = Color(1, 0.2f, 0.3f, 0.0f),
                                  .bottom = Color(1, 0.2f, 0.3f, 0.0f),
                                  .radius = 20,
                                  .borderWidth = 6,
                                  .border = Color(1, 0.3f, 0.35f, 0)});
    hud.countdown = Tivra3PrimeCommon::BigNumber(over.Child("Countdown").At({0.5f, 0.5f}, {0, 0}, {400, 200}), "Label",
                                                 "", 150, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    hud.introCountdown = Ref(hud.countdown->Owner().AddComponent<IntroCountdown>());
    hud.introCountdown->onTick = [screens] { screens->uiDelegates.EmitCountDownTickUpdate(); };
    // The label's parent is recorded here, while the next line switches off the label's own
    // object. They are two separate switches, and the number shows only when both are on.
    screens->countdownObject = Ref(hud.countdown->Owner().Parent());
    hud.countdown->Owner().SetActive(false);
    // The end's blackout pyramid stands behind the callouts; held, it hurries the end.
    screens->pyramid = Ref(BlacoutPyramid::Build(over));
    screens->pyramid->inEndSequence = [screens] {
        const BingoRules* rules = screens->Rules();
        // Without rules the answer is false, so the pyramid does not take a missing game for a
        // finished one.
        return rules && rules->CurrentState() == EGameState::EndGameSequence;
    };
    screens->Localize(screens->pyramid->hint, "hold_to_hurry");
    // Takes the handler GO! has at this moment, so holding the pyramid ends in the same
    // AccelButtonActive call. BuildButtons must have set it already.
    screens->pyramid->accelBtn->onAccelButtonActive = hud._accelButton->onAccelButtonActive;
    // The short callouts ("Ready!", the clock's last seconds) stand over the shelf of called cards, clear of the
    // boards, whose top row they hid just as the first card was called.
    Ui calloutSpot = Ui(screens->calledArea->Find("Shelf")).Child("Callout");
    // The spot hangs under the caller's table and not under this layer, and it is found by the
    // name "Shelf", so renaming that child there breaks the lookup here.
    calloutSpot.Fill(6);
    screens->callout = Tivra3PrimeCommon::BigNumber(calloutSpot, "Label", "", 40, Color::Hex(0xfff1a6), kGoldDeep,
                                                    tivra::TextAlign::Center);
    // With wrapping off, a long word shrinks on its one line, down to 18, instead of breaking in
    // two.
    screens->callout->style.autoSize = true;
    screens->callout->style.minSize = 18;
    screens->callout->style.wrap = false;
    screens->callout->effects.outlineWidth = 3;
    screens->callout->effects.outlineColor = kInk;
    screens->callout->Owner().SetActive(false);
    // The callouts' regions: the top, the middle and the foot of the boards, and anywhere for the grades, which
    // come up under the called card.
    BuildCallouts(over, screens);
    // Needs the pyramid from above, since the perfect game's panel takes over its hold button.
    BuildBanners(over, screens);
    BuildPowerUpScreens(over, *screens);
}

// Puts one CalloutManager on a holder as large as the layer, gives it its library, templates and
// four roots, and hands it callbacks so that it reaches the game only through the screens. The
// manager is stored in the screens at the end, when all of its hooks are in place.
void BingoScreens::BuildCallouts(Ui over, BingoScreens* screens) {
    Ui calls = over.Child("Callouts");
    calls.Fill();
    auto manager = calls.Add<CalloutManager>();
    // The manager keeps the address of the shared library, not a copy, so the library has to
    // outlive it.
    manager->library = &ShippedCalloutLibrary();
    AddCalloutTemplates(*manager);
    Ui upper = calls.Child("Upper");
    // Upper, Middle and Lower have no size: each is a point that callouts gather round, so only
    // its anchor and offset matter. Custom fills the whole layer instead, which leaves room for a
    // callout placed anywhere.
    upper.At({0.5f, 1}, {0, -90}, {0, 0});
    Ui middle = calls.Child("Middle");
    middle.At({0.5f, 0.5f}, {0, 30}, {0, 0});
    Ui lower = calls.Child("Lower");
    lower.At({0.5f, 0}, {0, 110}, {0, 0});
    Ui custom = calls.Child("Custom");
    custom.Fill();
    manager->UpperRoot = Ref(upper.Object());
    manager->MiddleRoot = Ref(middle.Object());
    manager->LowerRoot = Ref(lower.Object());
    manager->CustomRoot = Ref(custom.Object());
    manager->timeScale = [screens] {
        const BingoWorld* w = screens->World();
        // Without a world the scale is 1, so callouts run at normal speed; 0 would stand for time
        // at a halt.
        return w ? w->timeScale : 1.0f;
    };
    manager->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    // Each kind's own parts: a Buena's points fly to the score as it leaves, a power-up won flies its icon to its
    // slot, and the freeze's bar follows the freeze's time.
    manager->onCreated = [screens](Callout& callout) {
        // The casts pick out the kinds that need parts of their own, and at most one branch runs.
        // A callout of another kind passes through unchanged.
        if (auto* buena = dynamic_cast<BuenaCallout*>(&callout)) {
            buena->flyPoints = [screens](BuenaCallout& c, int points) {
                BingoWorld* w = screens->World();
                if (w && w->currentGame) {
                    // The empty argument is the landing action, so nothing further runs from here
                    // when the points arrive; 55 is the size they fly at.
                    screens->FlyToScore(points, c.GetFlyoffAttachPos(), {}, EFlyoffType::ScoreBuena, 55);
                }
            };
        } else if (auto* unlocked = dynamic_cast<PowerUpUnlockedCallout*>(&callout)) {
            unlocked->lastPowerUpUnlocked = [screens] {
                const BingoRules* rules = screens->Rules();
                return rules ? rules->PowerUps().LastPowerUpUnlocked() : PowerUpType::_INVAlID;
            };
            unlocked->powerUpTuning = [screens](PowerUpType type) -> const PowerUpTuning* {
                const BingoRules* rules = screens->Rules();
                // Hands out a pointer into the rules' own library, null when there are no rules,
                // so the caller has to check it.
                return rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
            };
            unlocked->powerUpIcon = [](PowerUpType type) { return std::string(PowerUpPicture(type)); };
            // The game gives the popup no sound of its own: the power-up's gain has sounded as it was won.
            unlocked->playPopupSound = [screens] {
                // An empty key means silence and never reaches PlaySound.
                if (const std::string& key = ShippedGlobalConfig().SoundPowerupPopup; !key.empty()) {
                    screens->PlaySound(key.c_str());
                }
            };
            unlocked->flyToSlot = [screens](PowerUpType type, int slot, const tivra::SceneObject& from) {
                const BingoRules* rules = screens->Rules();
                // A slot of 0 or more is used as given, so 0 is a real slot. For -1 the index of
                // the last power-up unlocked stands in, and without rules -1 itself is passed on.
                const int to = slot >= 0 ? slot : rules ? rules->PowerUps().LastPowerUpUnlockedIndex() : -1;
                screens->FlyPowerUpToSlot(type, screens->CanvasPointOf(from), to, 0, UnlockFlyoffOf(type));
            };
        } else if (auto* freeze = dynamic_cast<TimeFreezeCallout*>(&callout)) {
            const BingoRules* rules = screens->Rules();
            const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(PowerUpType::TIME_FREEZE) : nullptr;
            // The full time is worked out once, as the callout is created, from the number of
            // boards in play; a missing tuning gives 0. Only the time left is asked for again and
            // again.
            freeze->_totalPowerTime = t ? t->GetPowerUpDuration(rules->Boards().BoardsAmount()) : 0;
            freeze->freezeTimeLeft = [screens] {
                // The rules are looked up afresh instead of capturing the pointer above, which may
                // no longer hold by the time the bar asks.
                const BingoRules* rules = screens->Rules();
                return rules ? float(rules->Locker().FrezeeTimeRemaining()) : -1.0f;
            };
        }
    };
    manager->gradePosition = [screens] { return screens->GradeCalloutPosition(); };
    // Turns a grade into its localized word. The three skip grades and MissDaub take theirs from
    // the skip keys, and a type without a case gives an empty string.
    manager->gradeText = [screens](ECalloutType type) {
        switch (type) {
            case ECalloutType::PerfectDaub:
                return screens->Text("daub_perfect");
            case ECalloutType::GoodDaub:
                return screens->Text("daub_good");
            case ECalloutType::OkayDaub:
                return screens->Text("daub_okay");
            case ECalloutType::LateDaub:
                return screens->Text("daub_late");
            case ECalloutType::WrongDaub:
                return screens->Text("daub_wrong");
            case ECalloutType::MissDaub:
                return screens->Text("skip_miss");
            case ECalloutType::FastSkip:
                return screens->Text("skip_fast");
            case ECalloutType::OkaySkip:
                return screens->Text("skip_okay");
            case ECalloutType::SlowSkip:
                return screens->Text("skip_slow");
            case ECalloutType::Buena:
                return screens->Text("callout_buena");
            default:
                return std::string();
        }
    };
    screens->callouts = manager;
}

// Builds the plate for blackouts, the combo and Buena banners and the perfect game's panel, and
// points the sequences at them. The plate's labels are shared: the screens and the
// ScoreDisplayPanel hold the same title and points, so text set through one shows in the other.
void BingoScreens::BuildBanners(Ui over, BingoScreens* screens) {
    Ui banner = over.Child("Banner");
    banner.At({0.5f, 0.5f}, {0, 0}, {500, 200});
    screens->banner = Ref(banner.Object());
    screens->bannerBox = Box(banner, {.top = Color::Hex(0xff4f7b),
                                      .bottom = Color::Hex(0xb3124a),
                                      .radius = 30,
                                      .borderWidth = 4,
                                      .border = kGold,
                                      .shadow = true,
                                      .gloss = 0.2f});
    screens->bannerTitle =
        Tivra3PrimeCommon::BigNumber(banner.Child("Title").At({0.5f, 1}, {0, -14}, {480, 100}), "Label", "", 72,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens->bannerTitle->style.autoSize = true;
    screens->bannerTitle->style.minSize = 30;
    screens->bannerPoints = TextLabel(banner.Child("Points").At({0.5f, 0}, {0, 18}, {480, 60}), "Label", "", 40,
                                      Color::White(), tivra::TextAlign::Center);
    screens->bannerPoints->style.family = "League Spartan";
    // The panel that shows a covered board's blackout: its title is the blackout's word, its points fly to the
    // score from where they stood.
    auto* panel = banner.Object()->AddComponent<ScoreDisplayPanel>();
    panel->_animRoot = Ref(banner.Object());
    panel->_blackoutText = screens->bannerTitle;
    panel->_scoreText = screens->bannerPoints;
    panel->_flyoffTriggerPoint = Ref(&screens->bannerPoints->Owner());
    panel->alignToTrack = true;
    // Returns false and leaves y untouched when either area is missing, so the caller must look at
    // the result before using y.
    panel->trackHeight = [screens](float& y) {
        const tivra::SceneObject* track = screens->calledArea.TryGet();
        if (!track || !screens->overArea) {
            return false;
        }
        // Both points are taken on the canvas, so the difference is the table's height relative to
        // this layer: a table at 300 and a layer at -100 give 400.
        y = (screens->CanvasPointOf(*track) - screens->CanvasPointOf(*screens->overArea)).y;
        return true;
    };
    panel->localize = [screens](const std::string& key) { return screens->Text(key); };
    panel->flyout = [screens](int score, const tivra::SceneObject& from) {
        // A score of 0 sends nothing flying.
        if (score != 0) {
            screens->FlyToScore(score, screens->CanvasPointOf(from), {}, EFlyoffType::ScoreBuena, 57.5f);
        }
    };
    screens->scoreDisplayPanel = Ref(panel);
    // Hidden only now, after its root and labels have been assigned.
    panel->Hide();
    screens->comboBanner = Ref(ComboBanner::Build(over));
    // The plain combo label stands beside it, hidden: the game's sequences present combos with the banner above.
    screens->buenaBanner = Ref(BuenaBanner::Build(over));
    ComboBanner& combo = *screens->comboBanner;
    // The sequences play on these screens: the combo on its banner, the blackouts' timings as the scene sets them.
    screens->sequenceManager._comboSequence.banner = screens->comboBanner;
    screens->sequenceManager._comboSequence._pauseTimer = false;
    screens->sequenceManager._buenaSequence._pauseTimer = false;
    BlackoutSequenceHandler& blackout = screens->sequenceManager._blackoutSequence;
    blackout._blackoutDelay = 0;
    blackout._blackoutCalloutDelay = 0.3f;
    blackout._blackoutFlyoffDelay = 1.1f;
    combo.scoreForStreakCount = [screens](int count) {
        const BingoRules* rules = screens->Rules();
        // Without rules a streak is worth 0 points.
        return rules ? rules->Tuning().GetScoreForCurrentStreakCount(count) : 0;
    };
    combo.playSound = [screens](const char* key) { screens->PlaySound(key); };
    // Kept in a variable because the combo banner and the perfect game's panel both use it.
    // Without a world it returns an empty Ref, so there may be no source to stop later.
    auto fireworksLoop = [screens]() -> tivra::Ref<tivra::AudioSource> {
        BingoWorld* w = screens->World();
        return w ? w->PlaySoundLooping(ShippedGlobalConfig().SoundFireworksLoop) : tivra::Ref<tivra::AudioSource>{};
    };
    combo.playFireworksLoop = fireworksLoop;
    combo.fireworks = [screens](int bursts) {
        // Looked up at each launch, so the fireworks may be built after this banner; while there
        // are none the request is dropped.
        if (auto* f = screens->fireworks.TryGet()) {
            f->Launch(bursts);
        }
    };
    combo.flyout = [screens](int points, Vec2 at, bool skipStartDelay) {
        // Two thirds of the banner's points' size, as they leave it.
        const float size = screens->comboBanner->_labelScore ? screens->comboBanner->_labelScore->style.size : 48;
        screens->FlyToScore(points, at, {}, EFlyoffType::ScoreCombo, size * 0.666f, skipStartDelay);
    };
    combo.canvasPointOf = [screens](const tivra::SceneObject& object) { return screens->CanvasPointOf(object); };
    combo.voiceLine = [screens](int streak) {
        BingoWorld* w = screens->World();
        const BingoRules* rules = screens->Rules();
        if (w && rules) {
            const int level = rules->Tuning().GetStreakLevel(streak);
            const GlobalConfig& keys = ShippedGlobalConfig();
            // The choice goes by the streak's level from the tuning, not by its count: 3 and above
            // is VOFantastic, 2 is VOExcellent, and anything lower, 0 included, is VOGood.
            w->PlayVoice(level >= 3 ? keys.VOFantastic : level == 2 ? keys.VOExcellent : keys.VOGood);
        }
    };
    screens->perfectGamePanel = Ref(PerfectGamePanel::Build(over));
    PerfectGamePanel& perfect = *screens->perfectGamePanel;
    // One hold button serves both the pyramid and this panel, along with the handler taken from
    // GO!, so a change to it affects both.
    perfect.accelBtn = screens->pyramid->accelBtn;
    perfect.playSound = [screens](const char* key) { screens->PlaySound(key); };
    perfect.playFireworksLoop = fireworksLoop;
    perfect.voiceLine = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->PlayVoice(ShippedGlobalConfig().VOPerfectGame);
        }
    };
    perfect.canvasPointOf = [screens](const tivra::SceneObject& object) { return screens->CanvasPointOf(object); };
    perfect.flyout = [screens](int points, Vec2 at) {
        // The landing action is used once: it is moved out of the screens and travels with these
        // points. If none was set, the points fly with an empty one.
        std::function<void()> land = std::move(screens->perfectLanding);
        // A moved-from std::function is left in an unspecified state, so it is cleared outright,
        // and a second flight cannot run the old landing again. Clearing before the call to
        // FlyToScore also keeps any landing set during that call.
        screens->perfectLanding = nullptr;
        screens->FlyToScore(points, at, std::move(land), EFlyoffType::Generic, 100);
    };
}

}  // namespace Tivra3PrimeLoteria
