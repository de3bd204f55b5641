// During play: the HUD sliding in and out, undo, ending early, pausing, and the board's events.

#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>

#include "engine/core/curve.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeKlondike {

// Clears the start screen's pieces, turns the HUD on, picks the prize meter or the emblem, then
// starts the slide in. Each piece is looked up on its own, so a missing one does not stop the
// rest.
void KlondikeScreens::ActivateHud() {
    // A logo still leaving hides the start screen itself when its outro ends.
    StartScreen* st = start.TryGet();
    if (tivra::SceneObject* s = startScreen.TryGet(); s && !(st && st->Hiding())) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Without an SDK or a tournament record, payout comes out false: the meter is hidden and the
    // emblem shown.
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (prizeMeter) {
        prizeMeter->Owner().SetActive(payout);
        // payout can be true only when info is set, so info needs no null check of its own here.
        if (payout) {
            prizeMeter->Initialize(info->payoutTable);
        }
    }
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!payout);
    }
    SlideHud(true);
}

// Records where each moving object rests and how far off it starts or ends; AnimateHud then moves
// them from these records until the slide is over.
void KlondikeScreens::SlideHud(bool in) {
    // The plate comes down from above the screen and the buttons up from below it; at the end they leave.
    hudSlideIn = in;
    hudSlide = 0;
    hudBases.clear();
    // away is the vertical offset from the resting place at full distance: positive is above,
    // negative below.
    auto base = [this](tivra::SceneObject* o, float away) {
        if (auto* rect = o ? o->GetComponent<tivra::RectTransform>() : nullptr) {
            hudBases.push_back({tivra::Ref<tivra::SceneObject>(o), rect->anchoredPosition, away});
        }
    };
    // The top plate joins the slide in but not the slide out, so it stays in place and active when
    // the buttons go.
    if (in) {
        base(hudTop.TryGet(), 240);
    }
    // What moves is each button's parent, not the button, so whatever else hangs under that parent
    // travels along. A button without a parent is left out.
    for (tivra::Button* b : {undoButton.TryGet(), pauseButton.TryGet()}) {
        if (b && b->Owner().Parent()) {
            base(b->Owner().Parent(), -180);
        }
    }
    // A step of no time places everything at once: sliding in, the objects jump to their full
    // offset before the first timed step; sliding out, they start from rest.
    AnimateHud(0);
}

// hudSlide is the progress from 0 to 1, and a negative value means that no slide is running.
void KlondikeScreens::AnimateHud(float dt) {
    if (hudSlide < 0) {
        return;
    }
    // A slide lasts 0.45 seconds: a step of 0.09 adds 0.2. The cap makes a long frame end exactly
    // at 1.
    hudSlide = std::min(1.0f, hudSlide + dt / 0.45f);
    // The share of the offset still applied: 1 is fully away, 0 at rest. The Back curves
    // overshoot, so it dips below 0 for a moment: the plate sinks a little past its place before
    // settling, and leaving buttons rise slightly before they drop.
    const float away = hudSlideIn ? 1 - tivra::Evaluate(tivra::Ease::OutBack, hudSlide)
                                  : tivra::Evaluate(tivra::Ease::InBack, hudSlide);
    for (const HudBase& b : hudBases) {
        if (tivra::SceneObject* o = b.object.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->anchoredPosition = b.position + Vec2(0, b.away * away);
        }
    }
    if (hudSlide >= 1) {
        hudSlide = -1;
        // The exact resting position is written back in both directions. After a slide out the
        // object is hidden in the same step, so its jump back is not seen.
        for (const HudBase& b : hudBases) {
            if (tivra::SceneObject* o = b.object.TryGet()) {
                o->GetComponent<tivra::RectTransform>()->anchoredPosition = b.position;
                if (!hudSlideIn) {
                    o->SetActive(false);
                }
            }
        }
        hudBases.clear();
    }
}

// The settings screen is closed before the game is told to end, so it does not stay open over the
// end sequence.
void KlondikeScreens::EndGameNow() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    GameWorld().EndEarly();
}

// With no game yet, the press gives its click and nothing more.
void KlondikeScreens::UndoPressed() {
    Click();
    if (GameLogic* game = GameWorld().currentGame.get()) {
        game->Undo(PointerInfo{});
    }
}

bool KlondikeScreens::IsMenuOpen() const {
    return Tivra3PrimeCommon::IsMenuOpen(settings, confirm);
}

void KlondikeScreens::PauseOnFocusLoss() {
    Tivra3PrimeCommon::PauseOnFocusLoss(confirm, [this] { OpenPause(); });
}

// --- the board's events

void KlondikeScreens::CardFailed(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void KlondikeScreens::KillCardWin(int card, int suit) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, true, suit);
    }
}

// Shares Fling with the win above; the flag tells the two apart, and a loss passes no suit.
void KlondikeScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, false);
    }
}

void KlondikeScreens::CardDrawn(int card, bool towardsLeft) {
    if (BoardView* b = board.TryGet()) {
        b->DrawSwing(card, towardsLeft);
    }
}

void KlondikeScreens::DeckDespawn() {
    if (BoardView* b = board.TryGet()) {
        b->DeckDespawn();
    }
}

void KlondikeScreens::BoardDespawn() {
    if (BoardView* b = board.TryGet()) {
        b->Despawn();
    }
}

void KlondikeScreens::TimerMessage(const std::string& text, float seconds) {
    if (timer) {
        timer->DisplayMessageLong(text, seconds);
    }
}

void KlondikeScreens::AddToShownScore(int points) {
    if (score) {
        score->Add(points);
    }
}

// Sets the shown score straight to the final total, replacing whatever AddToShownScore had built
// up.
void KlondikeScreens::GameOverShown() {
    if (score && GameWorld().currentGame) {
        score->UpdateScoreNow(GameWorld().currentGame->finalScore.TotalScore);
    }
    if (timer) {
        timer->Refresh();
    }
}

void KlondikeScreens::DeactivateHud(bool won) {
    if (timer) {
        timer->StopAnimation();
    }
    // The buttons stay on screen for the 0.45 seconds of the slide out, so they stop taking
    // presses before it begins.
    for (tivra::Button* b : {undoButton.TryGet(), pauseButton.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
    SlideHud(false);
}

void KlondikeScreens::ShowGameOverMessage() {
    TimerMessage("Game Over!", 1.4f);
}

}  // namespace Tivra3PrimeKlondike
