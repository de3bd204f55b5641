/*
 * Lays out the top panel as nested UI children and hangs the clock, score and meter components on
 * them, handing each the labels or image it draws to. `BuildHudTopBar` makes the clock and score
 * halves, then calls `BuildPrizeMeterBar` for the strip beneath, which can also be called alone
 * for another panel with its own look. Beyond a starting score of 0, nothing here feeds time,
 * score or payouts: the caller wires those through the returned pointers.
 */
#include "games/common/hud/hud_top_bar.h"

#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

using tivra::Ui;

HudTopBar BuildHudTopBar(Ui top, const HudTopBarOptions& options) {
    HudTopBar bar;
    Ui timeBlock = top.Child("Time");
    // The insets run left, bottom, right, top. In a panel 150 high the block ends 100 below the
    // panel's top, which leaves the meter's strip, starting at 104, free.
    timeBlock.Rect().Stretch(22, 50, 0, 12);
    timeBlock.Rect().anchorMax = {0.5f, 1};
    TextLabel(timeBlock, "Caption", "TIME", 16, tivra::Color(1, 1, 1, 0.75f), tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 58, 0, 0);
    Ui timeValue = timeBlock.Child("Clock");
    timeValue.Rect().Stretch(0, 0, 0, 22);
    auto clock = BigNumber(timeValue, "Timer", options.clockText, 52, tivra::Color::White(), options.clockBottom,
                           tivra::TextAlign::Left);
    bar.timer = top.Object()->AddComponent<GameTimerDisplay>();
    bar.timer->label = clock;
    Ui scoreBlock = top.Child("Score");
    scoreBlock.Rect().Stretch(0, 50, 22, 12);
    scoreBlock.Rect().anchorMin = {0.5f, 0};
    TextLabel(scoreBlock, "Caption", "SCORE", 16, tivra::Color(1, 1, 1, 0.75f), tivra::TextAlign::Right)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 58, 0, 0);
    Ui scoreValue = scoreBlock.Child("Value");
    scoreValue.Rect().Stretch(0, 0, 0, 22);
    auto scoreLabel = BigNumber(scoreValue, "Points", "0", 52, tivra::Color::Hex(0xfff1a6), tivra::Color::Hex(0xffa726),
                                tivra::TextAlign::Right);
    bar.score = scoreBlock.Object()->AddComponent<ScoreDisplay>();
    bar.score->label = scoreLabel;
    bar.score->UpdateScoreNow(0);

    bar.prizeMeter =
        BuildPrizeMeterBar(top, {.top = 104, .trackTop = options.trackTop, .trackBottom = options.trackBottom});
    return bar;
}

PrizeMeter* BuildPrizeMeterBar(Ui panel, const PrizeMeterBarLook& look) {
    Ui meter = panel.Child("PrizeMeter");
    meter.Rect().Stretch(look.left, look.bottom, look.right, look.top);
    Ui track = meter.Child("Track");
    // The amount's column is cut from the track, not the meter: in a panel 512 wide the meter is
    // 512 - 22 - 22 = 468 and the track 468 - 130 = 338.
    track.Rect().Stretch(0, look.trackInset, look.amountWidth, look.trackInset);
    track.Box({.top = look.trackTop, .bottom = look.trackBottom, .radius = look.radius});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = look.fill;
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto amount = TextLabel(meter, "Prize", "$0.00", look.amountSize, look.amount, tivra::TextAlign::Right,
                            tivra::FontWeight::ExtraBold);
    auto* prize = meter.Object()->AddComponent<PrizeMeter>();
    prize->fill = fill;
    prize->amount = amount;
    // Hidden once everything is wired; `PrizeMeter::Initialize` makes this object active again
    // when it is given a table.
    meter.Object()->SetActive(false);
    return prize;
}

}  // namespace Tivra3PrimeCommon
