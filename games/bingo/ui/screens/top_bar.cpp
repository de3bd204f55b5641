// The top bar: the clock with its warnings, the frost of a time freeze, the share of time left, the score
// and the prize meter.

#include <algorithm>

#include "engine/core/format.h"
#include "engine/text/label.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildTopBar(Ui g, BingoScreens* screens) {
    HUD& hud = *screens->hudView;
    Ui top = g.Child("TopBar");
    screens->topBar = Ref(top.Object());
    top.At({0.5f, 1}, {0, -10}, {520, 146});
    hud.plates.push_back(Box(top, Panel(Color::Hex(0x1d2f5e), Color::Hex(0x141a3d), 24)));
    Tivra3PrimeCommon::HudTopBarOptions barOptions;
    barOptions.clockText = "3:00";
    barOptions.trackTop = Color::Hex(0x0b1030);
    barOptions.trackBottom = Color::Hex(0x1a2150);
    Tivra3PrimeCommon::HudTopBar bar = Tivra3PrimeCommon::BuildHudTopBar(top, barOptions);
    hud.InforBar = Ref(top.Object());
    hud.timer = Ref(bar.timer);
    hud.scoreDisplay = Ref(bar.score);
    hud.prizeMeter = Ref(bar.prizeMeter);
    hud.payoutDisplay = Ref(bar.prizeMeter->Owner().AddComponent<Tivra3PrimeCommon::PayoutDisplay>());
    hud.payoutDisplay->meter = hud.prizeMeter;
    hud.payoutDisplay->options.delay = Tivra3PrimeCommon::PayoutDisplayOptions::Delay::Call;
    // The shared panel writes its captions in English: they follow the menu's language.
    for (const auto& [path, key] : {std::pair{"Time/Caption", "caption_time"}, {"Score/Caption", "caption_score"}}) {
        if (tivra::SceneObject* caption = top.Object()->Find(path)) {
            if (auto* label = caption->GetComponent<tivra::Label>()) {
                screens->Localize(Ref(label), key);
            }
        }
    }
    // Frost over the clock while a time freeze holds it, its time left running out along the foot.
    {
        Ui plate = top.Child("FrozenPlate");
        plate.At({0, 1}, {12, -8}, {180, 100});
        Box(plate, {.top = Color(0.75f, 0.93f, 1, 0.28f),
                    .bottom = Color(0.45f, 0.78f, 1, 0.18f),
                    .radius = 18,
                    .borderWidth = 3,
                    .border = Color::Hex(0x8fe3ff)});
        Ui track = plate.Child("Track");
        track.At({0.5f, 0}, {0, 10}, {150, 8});
        Box(track, {.top = Color(0, 0, 0, 0.4f), .bottom = Color(0, 0, 0, 0.3f), .radius = 4});
        Ui fill = track.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 1};
        fill.Rect().pivot = {0, 0.5f};
        fill.Rect().sizeDelta = {0, 0};
        hud.frozenTimer = Box(fill, {.top = Color::Hex(0xd9fbff), .bottom = Color::Hex(0x38bdf8), .radius = 4});
        hud.frozenPlate = Ref(plate.Object());
        plate.Object()->SetActive(false);
    }
    bar.timer->timeLeft = [screens]() -> float {
        const BingoRules* rules = screens->Rules();
        if (!rules) {
            return screens->world && screens->world->DataConfig
                       ? float(screens->world->DataConfig->MaxTimeSeconds.UnprotectedValue())
                       : 300;
        }
        return std::max(0.0f, rules->Locker().TimeRemaining());
    };
    bar.timer->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The clock reads whole seconds rounded down, so its last second shows 0:00. Its warnings come over the boards:
    // a minute, thirty and ten seconds left in words, the last five as numbers.
    bar.timer->showWarning = [screens](const std::string&, int seconds) {
        const TimeWarning* warning = TimeWarningAt(seconds);
        if (!warning) {
            return;
        }
        if (warning->QuickMessage) {
            screens->ShowCallout(std::to_string(seconds), kRed);
        } else if (warning->LongMessage) {
            screens->ShowCallout(tivra::Format(screens->Text(_longMessageLocalized), seconds), kGold);
        }
        // The caller says it too, in the cards' language and voice.
        if (BingoWorld* w = screens->World()) {
            for (const std::string& line : warning->VOLocalized) {
                w->PlayVoice(line);
            }
        }
    };
    bar.timer->showCountdown = [screens](int seconds) { screens->ShowCallout(std::to_string(seconds), kRed); };
    bar.timer->showTimesUp = [](const std::string&) {};
    bar.timer->UseWarnings(BingoClockWarnings());
    // Under the clock, the share of the game's time left; it greys while the clock is held.
    {
        Ui track = top.Child("TimeTrack");
        track.At({0, 0}, {22, 10}, {170, 7});
        Box(track, {.top = Color(0, 0, 0, 0.35f), .bottom = Color(0, 0, 0, 0.25f), .radius = 3.5f});
        Ui fill = track.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 1};
        fill.Rect().pivot = {0, 0.5f};
        fill.Rect().sizeDelta = {0, 0};
        hud.img_TimerFill = Box(fill, {.top = Color::Hex(0x8ff0a4), .bottom = Color::Hex(0x2fbf71), .radius = 3.5f});
    }
    // A rise counts up evenly over half a second; a drop (a penalty) shows at once.
    bar.score->countSpeed = 2;
    bar.score->evenCount = true;
    bar.score->ScoreDisplayChanged.Add(screens, [screens](int shown) {
        if (Tivra3PrimeCommon::PayoutDisplay* payout = screens->hudView->payoutDisplay.TryGet()) {
            payout->OnScoreDisplayChangedAnimated(shown);
        }
    });
    bar.prizeMeter->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The meter runs through every payout passed, one place at a time, bumping the prize at each.
    bar.prizeMeter->options.placeSteps = true;
    bar.prizeMeter->options.stepFill = true;
}

}  // namespace Tivra3PrimeLoteria
