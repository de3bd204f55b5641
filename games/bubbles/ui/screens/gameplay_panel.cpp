// The heads-up display: its showing and hiding, the quota beside the rack and the score.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::ShowGameplay(bool instantly, std::function<void()> onVisible) {
    HideBackgroundAndDisengage();
    // The display and its panels (the colours' row, the clock, the score); its pause takes presses once the game
    // runs.
    if (UIGameplayPanel* panel = gameplayPanel.TryGet()) {
        UIGameplayPanelDM model;
        model.OnSettingsClicked = Tivra3PrimeCommon::WhileAlive(this, [](BubblesScreens& s) { s.PausePressed(); });
        model.OnAbortClicked = Tivra3PrimeCommon::WhileAlive(this, [](BubblesScreens& s) {
            if (BubblePopperWorld* w = s.World()) {
                w->AbortPressed();
            }
        });
        panel->Show(std::move(model));
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(true);
        v->Slide(true, instantly ? 0.01f : 0.45f);
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (payoutDisplay) {
        if (payout) {
            payoutDisplay->Initialize(info->payoutTable);
        } else {
            payoutDisplay->Clear();
        }
    }
    // The prize follows each new score the HUD is to reach, as it is set.
    if (Tivra3PrimeCommon::ScoreDisplay* sc = score.TryGet()) {
        Ref<BubblesScreens> self(this);
        sc->targetChanged = [self](int target) {
            BubblesScreens* s = self.TryGet();
            if (Tivra3PrimeCommon::PayoutDisplay* meter = s ? s->payoutDisplay.TryGet() : nullptr) {
                meter->OnScoreDisplayChangedAnimated(target);
            }
        };
    }
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!payout);
    }
    if (BubblePopperWorld* w = World(); w && w->match && roundLabel) {
        const int rounds = w->settings->RoundCount();
        roundLabel->SetText(rounds > 1
                                ? tivra::Format("{0}  ·  ROUND {1}/{2}", UIGameModePopup::Title(w->match->Mode()),
                                                w->match->Round(), rounds)
                                : UIGameModePopup::Title(w->match->Mode()));
    }
    onVisible();
}

void BubblesScreens::HideLayout(std::function<void()> onHidden) {
    BoardView* v = board.TryGet();
    if (!v) {
        onHidden();
        return;
    }
    v->HideAim();
    v->Slide(false, 0.45f, std::move(onHidden));
}

void BubblesScreens::HideGameplay() {
    if (UIGameplayPanel* panel = gameplayPanel.TryGet()) {
        panel->Hide();
    }
    if (BoardView* v = board.TryGet()) {
        v->HideAim();
    }
}

tivra::Vec2 BubblesScreens::OnCanvas(glm::vec2 p) const {
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, {p.x, p.y, 0});
}

void BubblesScreens::RefreshQuota() {
    BubblePopperWorld* w = World();
    UIQuotaPanel* panel = quotaPanel.TryGet();
    if (!w || !w->match || !panel) {
        return;
    }
    Match& m = *w->match;
    std::string caption = "POPS TO SAFETY";
    if (m.Mode() == EGameMode::Blitz) {
        caption = "NEXT DROP";
        panel->SetTimer(m.BlitzFraction());
    } else if (m.Mode() == EGameMode::SuddenDeath) {
        caption = "EVERY SHOT DROPS";
    } else if (IsPuzzleFamily(m.Mode())) {
        caption = "NO REFILLS";
    } else if (panel->Met()) {
        caption = "QUOTA MET";
    }
    panel->OnQuotaCounter(m.RoundQuota(), m.RoundQuotaCounter());
    if (tivra::Label* c = quotaCaption.TryGet()) {
        c->SetText(caption);
    }
}

// The quota panel's look for the mode: the count of the standard family, the chevron where no quota holds rows
// back, the timer bar of blitz.
void BubblesScreens::PrepareQuotaPanel(const Match& m) {
    UIQuotaPanel* panel = quotaPanel.TryGet();
    if (!panel) {
        return;
    }
    panel->Reset();
    if (m.Mode() == EGameMode::Blitz) {
        panel->SetHasTimer();
    } else if (m.Mode() == EGameMode::SuddenDeath || IsPuzzleFamily(m.Mode())) {
        panel->ToggleChevronVisibility(true);
    }
}

void BubblesScreens::PlaceBesideRack() {
    BubblePopperWorld* w = World();
    const tivra::Canvas* c = canvas.TryGet();
    if (!w || !c) {
        return;
    }
    // Right of the rack, between it and the frame's right wall; smaller where the heads-up display stands larger
    // beside the board than it was drawn for (a low screen), so that they keep inside the frame.
    const float rackRight = w->hopperCentre.x + 1.9f;
    const float x = (w->frame.right + rackRight) / 2 + 0.15f;
    const float shrink = hud ? std::max(hud->LocalScale().x, 0.01f) : 1.0f;
    const float room = (OnCanvas({w->frame.right, 0}).x - OnCanvas({rackRight, 0}).x) / shrink;
    const float fit = std::clamp(room / 150.0f, 0.5f, 1.0f);
    auto place = [&](const Ref<tivra::SceneObject>& spot, float y) {
        tivra::SceneObject* o = spot.TryGet();
        if (!o) {
            return;
        }
        auto* rect = o->GetComponent<tivra::RectTransform>();
        tivra::Vec2 at = OnCanvas({x, y});
        // In the parent's own points: the HUD is a portrait column, shrunk whole on a low screen.
        if (const auto* parent = o->Parent() ? o->Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
            const tivra::RectF r = parent->ScreenRect();
            const float scale = c->ScaleFactor();
            at = (at - tivra::Vec2(r.x / scale, r.y / scale)) / shrink;
        }
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = at;
        o->SetLocalScale({fit, fit, 1});
    };
    place(quotaSpot, w->hopperCentre.y + 0.95f);
    place(pauseSpot, w->hopperCentre.y - 1.25f);
}

std::string BubblesScreens::PuzzleScoreText(int percentage10) {
    return tivra::Format("{0:N1} %", double(percentage10) / 10.0);
}

void BubblesScreens::AddPoints(int points) {
    if (UIScorePanel* s = scorePanel.TryGet()) {
        s->OnPoints(points);
    }
}

void BubblesScreens::ShowNewScore(int value) {
    if (UIScorePanel* s = scorePanel.TryGet()) {
        s->UpdateScores(value);
    }
}

}  // namespace Tivra3PrimeBubblePopper
