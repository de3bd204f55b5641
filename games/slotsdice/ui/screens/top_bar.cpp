// The heads-up bar: the clock with its warnings, the score and the prize meter, the hands counter and its
// bar toward an extra hand, and the pause button.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/core/proto_timer.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/hud_ui.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/top_bar_ui.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

void SlotsScreens::BuildTopBar(const CabinetParts& parts, SlotsScreens* screens, SystemManager& root) {
    Ui g = parts.machine;
    Ui top = g.Child("TopBar");
    top.At({0.5f, 1}, {0, -10}, {512, 150});
    screens->topBox = top.Box(Panel(Color::Hex(0x2a1450), Color::Hex(0x1a0b36), 22));
    Tivra3PrimeCommon::HudTopBar bar = Tivra3PrimeCommon::BuildHudTopBar(top);
    // Where a variable-prize tournament shows this player's prize: the bar's middle, between the clock and the
    // score, in either shape of the cabinet.
    Ref<tivra::SceneObject> spots[2];
    for (int i = 0; i < 2; ++i) {
        Ui spot = top.Child(i == 0 ? "PrizeBubbleAnchor_Portrait" : "PrizeBubbleAnchor_Landscape");
        spot.At({0.5f, 1}, {0, -8}, {100, 100});
        spots[i] = Ref(spot.Object());
    }
    root.SetGildburstAnchors(spots[1], spots[0]);
    // Its captions stay readable when a wide window shows the machine a little smaller.
    for (tivra::Label* caption : top.Object()->GetComponentsInChildren<tivra::Label>(true)) {
        caption->style.size = std::max(caption->style.size, 17.0f);
    }
    screens->timer = Ref(bar.timer);
    screens->score = Ref(bar.score);
    // The meter runs through every paying place the score passes, one fill a place, and the prize sounds as it
    // rises, falls or reaches the top.
    bar.prizeMeter->options.placeSteps = true;
    bar.prizeMeter->playSound = [screens](const char* key) {
        const std::string_view k(key);
        if (SystemManager* r = screens->root.TryGet()) {
            r->PlaySound(k == "SoundPayoutMax" ? "PayoutMax" : k == "SoundPayoutUp" ? "PayoutUp" : "PayoutDown");
        }
    };
    auto* payout = bar.prizeMeter->Owner().AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    payout->meter = Ref(bar.prizeMeter);
    payout->options.ignoreWhileHidden = true;
    screens->payoutDisplay = Ref(payout);
    bar.timer->timeLeft = [screens]() -> float {
        auto* r = screens->root.TryGet();
        TivProto::ProtoTimer* clock = r ? r->gameTimer.TryGet() : nullptr;
        if (clock && clock->IsConfigured()) {
            return clock->TimeRemainingSecondsUnprotected();
        }
        // Until the clock is set, the game's time in whole seconds.
        return r && r->DataConfig ? float(std::trunc(r->DataConfig->GameTime.Get())) : 300.0f;
    };
    // Amber at a minute, red from thirty seconds; each callout with the warning's sound and pulse.
    screens->timerWarnings.SetWarnings({{.m_warningAtTimeRemaining = 60,
                                         .m_haptic = Tivra3PrimeAPI::Tivra3VibrationType::Light,
                                         .m_timerState = TimerWarningUI::TimerState::Alert},
                                        {.m_warningAtTimeRemaining = 30,
                                         .m_sound = "ReelStop",
                                         .m_haptic = Tivra3PrimeAPI::Tivra3VibrationType::Warning,
                                         .m_timerState = TimerWarningUI::TimerState::Warning}});
    auto* timerUi = bar.timer->Owner().AddComponent<TimerUI>();
    timerUi->m_timerText = bar.timer->label;
    screens->PlayingUI().m_gameTimerUI = Ref(timerUi);
    screens->timerWarnings.onState = [screens](TimerWarningUI::TimerState state) {
        if (TimerUI* t = screens->PlayingUI().m_gameTimerUI.TryGet()) {
            t->SetState(TimerUI::State(int(state)));
        }
    };
    screens->timerWarnings.onCallout = [screens](int seconds, const TimerWarningDefinition* warning) {
        screens->Exclaim(TimerWarningUI::CalloutText(seconds, 44));
        if (auto* r = screens->root.TryGet(); r && warning) {
            r->PlaySound(warning->m_sound);
            r->Vibrate(warning->m_haptic);
        }
    };
    {
        // The score counts up to each new one over a second; the prize meter hears of it at once.
        auto* scoreUi = bar.score->Owner().AddComponent<ScoreUI>();
        scoreUi->m_scoreText = Ref(bar.score);
        scoreUi->SetPayoutDisplay(Ref(payout));
        screens->PlayingUI().m_scoreUI = Ref(scoreUi);
    }
    // The hands still to come after the one in play (a game with a hand limit only), the points still needed for
    // the next extra hand beside them and, under them, the bar toward it.
    Ui handsRoot = g.Child("HandsCounter");
    handsRoot.Fill();
    screens->handsRoot = Ref(handsRoot.Object());
    TextLabel(handsRoot.Child("HandsCaptionBox").At({0, 1}, {24, -176}, {128, 34}), "Caption", "HANDS LEFT", 18, kDim,
              tivra::TextAlign::Left, tivra::FontWeight::Bold);
    screens->handsText = TextLabel(handsRoot.Child("HandsBox").At({0, 1}, {150, -174}, {40, 36}), "Hands", "", 24,
                                   kCream, tivra::TextAlign::Left, tivra::FontWeight::Black, "League Spartan");
    screens->handsScoreText = TextLabel(handsRoot.Child("HandsScoreBox").At({0, 1}, {188, -176}, {120, 34}), "Score",
                                        "", 18, Color::Hex(0x8cf5a8), tivra::TextAlign::Left);
    {
        Ui track = handsRoot.Child("HandsBar");
        track.At({0, 1}, {24, -211}, {236, 7});
        track.Box({.top = Color(0, 0, 0, 0.45f), .bottom = Color(0, 0, 0, 0.3f), .radius = 4})->raycastTarget = false;
        Ui fill = track.Child("Fill");
        fill.At({0, 0.5f}, {0, 0}, {0, 7});
        fill.Box({.top = Color::Hex(0x8cf5a8), .bottom = Color::Hex(0x22c55e), .radius = 4})->raycastTarget = false;
        screens->handsBar = Ref(track.Object());
        track.Object()->SetActive(false);
        auto* rounds = handsRoot.Object()->AddComponent<RoundsUI>();
        rounds->m_roundsText = screens->handsText;
        rounds->m_scoreText = screens->handsScoreText;
        rounds->m_slider = Ref(&fill.Rect());
        screens->PlayingUI().m_gameRoundsUI = Ref(rounds);
    }
    // The bar's own animations: the clock's pulse and "+TIME" flash, the hands counter's pop or tick.
    {
        Ui flash = top.Child("TimeBonusFlash");
        flash.At({0, 1}, {150, -58}, {150, 44});
        flash.Object()->AddComponent<tivra::CanvasGroup>()->alpha = 0;
        auto plus = TextLabel(flash, "Flash", "+TIME", 28, Color::Hex(0x7ee081), tivra::TextAlign::Left,
                              tivra::FontWeight::Black, "League Spartan");
        plus->effects.shadow = true;
        flash.Object()->SetActive(false);
        auto* topBar = top.Object()->AddComponent<TopBarUI>();
        screens->PlayingUI().m_topBarUI = Ref(topBar);
        topBar->timer = Ref(&bar.timer->Owner());
        topBar->hands = screens->handsText;
        topBar->m_timeBonusTrigger = Ref(flash.Object());
        topBar->m_roundsUI = screens->PlayingUI().m_gameRoundsUI;
        topBar->m_scoreUI = screens->PlayingUI().m_scoreUI;
    }
    screens->PlayingUI().m_pauseButton =
        FaceButton(g, "Pause", {1, 1}, {-14, -165}, {120, 56}, Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)),
                   "Pause", 22, kCream);
    screens->PlayingUI().m_pauseButton->onClick.Add(screens, [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (IngamePlayingState* playing = r->PlayingState()) {
                playing->PausePressed();
            }
        }
    });
}

}  // namespace Tivra3PrimeSlotsDice
