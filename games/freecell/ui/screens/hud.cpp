// The HUD during play: shown and cleared, the clock lifted for the quick-play deal, the light message and
// the clock's message, the total, and the board's events.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/menu_intro.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Vec2;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// The clock's warning points and the sound of each: it says how much time is left.
constexpr std::pair<int, const char*> kWarningSounds[] = {{240, "SoundClockWarningFourMinutes"},
                                                          {180, "SoundClockWarningThreeMinutes"},
                                                          {120, "SoundClockWarningTwoMinutes"},
                                                          {60, "SoundClockWarningOneMinute"},
                                                          {30, "SoundClockWarning1"},
                                                          {10, "SoundClockWarning2"}};

// Sounds are matched to points by position, and the two colour indexes count along the same list,
// so points must run from the longest time to the shortest, as kWarningSounds does. A point
// missing from that table gets no sound and would shift the later ones.
Tivra3PrimeCommon::ClockWarnings ClockWarningsFor(const std::vector<int>& points) {
    Tivra3PrimeCommon::ClockWarnings w;
    w.TimeWarnings = points;
    // Emptied before filling, so that the sound at each index belongs to the point at the same
    // index.
    w.sounds.clear();
    for (int point : points) {
        for (const auto& [seconds, sound] : kWarningSounds) {
            if (seconds == point) {
                w.sounds.emplace_back(sound);
            }
        }
    }
    // Yellow from the last minute, red for the last ten seconds.
    w.StartYellowTextIndex = int(std::count_if(points.begin(), points.end(), [](int t) { return t > 60; }));
    // For a game of 240 seconds the points are 180, 120, 60, 30 and 10: two lie above 60, so
    // yellow starts at index 2, the 60, and red at index 4, the 10.
    w.StartRedTextIndex = int(points.size()) - 1;
    // The count-down runs from five seconds on its own, rounding down, and ends on a 0; no words at 0.
    w.CountdownStartSeconds = 5;
    w.countdownSound = "SoundClockWarning3";
    w.countdownEverySecond = true;
    w.roundDown = true;
    w.timesUp.clear();
    w.countdownAtZero = true;
    w.pulseEachSecond = false;
    return w;
}

}  // namespace

// GameProtoWorld::CreateGame calls this once the rules and their layout are ready, and by then
// DataConfig must exist, since it is read here untested. The board is built only if there is none
// yet. An exception thrown from here reaches CreateGame, which drops the new game.
void FreecellScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
    HideStartScreen();
    // Warnings only for thresholds within this game's time.
    const int maxTime = tivra::SaturatingToInt(GameWorld().DataConfig->MaxTimeSeconds);
    std::vector<int> kept;
    for (const auto& [seconds, sound] : kWarningSounds) {
        // The comparison is strict, so a game of exactly 120 seconds gets no two-minute warning as
        // it begins and keeps only 60, 30 and 10. The table's falling order carries over to the
        // kept list.
        if (seconds < maxTime) {
            kept.push_back(seconds);
        }
    }
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->UseWarnings(ClockWarningsFor(kept));
    }
}

void FreecellScreens::ActivateHud() {
    // Read before the HUD is switched on, because afterwards it would be active in either case.
    // The entrance plays only when the HUD goes from hidden to shown, not on a repeated call.
    const bool entering = hud && !hud->ActiveSelf();
    SetActive(hud, true);
    SetActive(startScreen, false);
    SetLeftHanded(PlayerSettings::LeftHandedEnabled(landscape));
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // This can be true only when info is not null, which is why the branch below may read the
    // payout table without another test.
    const bool payout = info && info->IsPayoutModeEnabled();
    if (prizeMeter) {
        prizeMeter->Owner().SetActive(payout);
        if (payout) {
            prizeMeter->Initialize(info->payoutTable);
        }
    }
    // The motto fills the meter's place; the partner skin goes without it.
    SetActive(emblem, !payout && !partnerSkin);
    if (MenuIntro* e = hudEntrance.TryGet(); e && entering) {
        e->Play();
    }
}

void FreecellScreens::DeactivateHud() {
    // Hides the button bar alone; the clock and the score stay where they are.
    SetActive(hudBottom, false);
}

// Closes whatever could cover the board and stops the clock's animation, but leaves the top bar in
// view. LoseSequence calls it after the time bonus and before the cards are flung.
void FreecellScreens::ClearHud() {
    CleanupToolTips();
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->Close();
    }
    SetActive(hudBottom, false);
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->StopAnimation();
    }
}

// The wish is stored in timerLifted even when an object is missing and nothing can be moved.
// Lifting and putting back are a pair: the first overwrites the clock's anchors, pivot and size,
// and the second has to restore them all.
void FreecellScreens::MakeTimerVisible(bool on) {
    timerLifted = on;
    tivra::SceneObject* time = hudTime.TryGet();
    tivra::SceneObject* layer = timerCanvas.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!time || !layer || !c) {
        return;
    }
    auto* rect = time->GetComponent<tivra::RectTransform>();
    if (on) {
        // The clock moves to a layer drawn after every popup, to the very place it had in the HUD.
        const tivra::RectF r = rect->ScreenRect();
        // ScreenRect is in screen units and the layout in canvas units. At a scale factor of 2, a
        // clock at x 100 with width 300 is placed at 50 with width 150. The rectangle is taken
        // before SetParent, while the clock still stands in the HUD.
        const float k = c->ScaleFactor();
        time->SetParent(layer);
        // With anchors and pivot at the lower left corner, the anchored position is the
        // rectangle's own corner and sizeDelta is its full size.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->anchoredPosition = Vec2(r.x, r.y) / k;
        rect->sizeDelta = Vec2(r.width, r.height) / k;
        layer->SetAsLastSibling();
    } else if (tivra::SceneObject* top = hudTop.TryGet()) {
        time->SetParent(top);
        rect->pivot = {0.5f, 0.5f};
        // The orientation is unchanged; the call is made because SetLandscape stretches the clock
        // back into the top bar. Only the pivot has to be reset by hand before it. As a side
        // effect the whole layout is redone and a running HUD entrance is skipped.
        SetLandscape(landscape);
    }
}

// A new message replaces the old one at once and restarts its time; nothing is queued. The size is
// a factor on 40, so 1.5 gives 60.
void FreecellScreens::LightMessage(const std::string& text, float size, bool negative) {
    if (tivra::Label* l = lightMessage.TryGet()) {
        l->SetText(text);
        l->style.size = 40 * size;
        l->effects.gradientTop = negative ? tivra::Color::Hex(0xff8a8a) : tivra::Color::Hex(0xfff6c8);
        l->effects.gradientBottom = negative ? tivra::Color::Hex(0xff3b4e) : tivra::Color::Hex(0x7ff3e0);
        l->color = tivra::Color::White();
        l->Owner().SetActive(true);
        lightLeft = 2.4f;
    }
}

// The size is a factor on 56, so the 1.5 passed for a won game gives 84.
void FreecellScreens::TimerMessage(const std::string& text, float size) {
    if (tivra::Label* m = clockMessage.TryGet()) {
        m->SetText(text);
        m->style.size = 56 * size;
        m->color = tivra::Color::White();
        m->Owner().SetActive(true);
        clockMessageLeft = 2.6f;
    }
}

// Uses the same label as TimerMessage, so a number replaces any words still showing, and the other
// way round.
void FreecellScreens::CountdownMessage(int seconds) {
    if (tivra::Label* m = clockMessage.TryGet()) {
        m->SetText(std::to_string(seconds));
        m->style.size = 96;
        m->color = tivra::Color::White();
        m->Owner().SetActive(true);
        // Shorter than the one-second step of the countdown, so one number can go before the next
        // arrives.
        clockMessageLeft = 0.8f;
    }
}

void FreecellScreens::ClearMessage() {
    clockMessageLeft = std::min(clockMessageLeft, 0.3f);
    lightLeft = std::min(lightLeft, 0.3f);
}

void FreecellScreens::ShowTotal(int total) {
    if (score) {
        score->SetTarget(total);
    }
}

// A meter that is missing or hidden, as it is outside payout mode, reports false at once, so
// AddTimeBonusPoints does not wait for it.
bool FreecellScreens::PayoutAnimating() const {
    const Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet();
    if (!m || !m->Owner().ActiveSelf()) {
        return false;
    }
    // The meter follows the score as it is shown, so it runs on while the score counts.
    return m->Animating() || (score && score->Shown() != score->Target());
}

void FreecellScreens::Sizzle(float boost) {
    if (GlyphBackground* g = background.TryGet()) {
        g->Sizzle(boost);
    }
}

void FreecellScreens::BackgroundGameEnd() {
    if (GlyphBackground* g = background.TryGet()) {
        g->GameEnd();
    }
}

// The lower value is the level PlayPressed sets for play, so switching the mode off returns the
// background to normal.
void FreecellScreens::Set8CardMode(bool on) {
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = on ? 0.15f : 0.1f;
    }
}

void FreecellScreens::CardFailed(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void FreecellScreens::SlotsLeave() {
    if (BoardView* b = board.TryGet()) {
        b->SlotsLeave();
    }
}

// WinSequence takes the card out of the rules just before this call; here only its picture is sent
// off.
void FreecellScreens::KillCardWin(int card, int suit) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, true, suit);
    }
}

void FreecellScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, false, 0);
    }
}

// The total is set here again because a skipped ending leaves AddTimeBonusPoints before it reaches
// ShowTotal. Without this the score could stop short of the final total.
void FreecellScreens::GameOver(const GameScore& final) {
    if (score) {
        score->SetTarget(final.TotalScore);
    }
    Root().GameOver(final);
}

}  // namespace Tivra3PrimeSolitaireFreecell
