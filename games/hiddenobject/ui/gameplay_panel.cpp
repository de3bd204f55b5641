#include "games/hiddenobject/ui/gameplay_panel.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/hud/payout_display.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/ui/narwhal_display.h"
#include "games/hiddenobject/ui/round_indicator.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;

UIGameplayPanel* UIGameplayPanel::SpawnFor(tivra::SceneObject& hud, const std::string& mode) {
    if (mode == kPathMode) {
        return hud.AddComponent<UIMeanderHud>();
    }
    if (mode == kPathAllGoalsMode) {
        return hud.AddComponent<UIMeanderTwoHud>();
    }
    return hud.AddComponent<UINarwhalHud>();
}

HiddenWorld* UIGameplayPanel::World() const {
    const HiddenScreens* s = screens.TryGet();
    return s ? s->world.TryGet() : nullptr;
}

void UIGameplayPanel::Setup(UIGameplayPanelDM) {
    engaged = true;
    HiddenWorld* w = World();
    if (w) {
        w->timer.OnTimePenalty.Add(this, [this](double penalty) { OnTimePenalty(penalty); });
        w->scoreSO.OnNewScore.Add(this, [this](int total, int special) { UpdateScores(total, special); });
    }
    HiddenScreens* s = screens.TryGet();
    if (!s) {
        return;
    }
    SetUpModePieces(*s, w);
    if (tivra::Label* c = s->modeCaption.TryGet()) {
        c->SetText(ModeButtonCaption());
    }
    if (tivra::SceneObject* b = s->bubble.TryGet()) {
        b->SetActive(false);
    }
    SetDefaults();
    // In a payout tournament the prize meter shows what the score would win. The entry's own record may bring
    // the table, which then stands for the tournament's.
    if (Tivra3PrimeCommon::PayoutDisplay* payout = s->payoutDisplay.TryGet()) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
        Tivra3PrimeAPI::TournamentInfo tournament = info ? *info : Tivra3PrimeAPI::TournamentInfo();
        if (sdk) {
            tournament.payoutTable.TryInitFromJoinRecord(sdk->GetJoinRecord());
        }
        if (tournament.IsPayoutModeEnabled()) {
            payout->Initialize(tournament.payoutTable);
        } else {
            payout->Clear();
        }
    }
}

// Outside the rounds there is no track, no round's dots and no map; no goal set stands in the strip yet.
void UIGameplayPanel::SetUpModePieces(HiddenScreens& s, HiddenWorld*) {
    if (UINarwhalDisplay* n = s.narwhalDisplay.TryGet()) {
        n->Hide();
    }
    if (tivra::SceneObject* m = s.minimapRoot.TryGet()) {
        m->SetActive(false);
    }
    if (UIRoundIndicator* r = s.roundIndicator.TryGet()) {
        r->Hide();
    }
    s.icons.clear();
}

void UINarwhalHud::SetUpModePieces(HiddenScreens& s, HiddenWorld* w) {
    UIGameplayPanel::SetUpModePieces(s, w);
    if (!w) {
        return;
    }
    if (UINarwhalDisplay* n = s.narwhalDisplay.TryGet()) {
        n->hud = &s;
        n->zoomSpeed = w->tuning->narwhalZoomSpeed;
        n->acceleration = w->tuning->narwhalAcceleration;
        n->regularWaveSpeed = w->tuning->narwhalWaveSpeed;
        n->zoomWaveSpeed = w->tuning->narwhalZoomWaveSpeed;
        n->Show();
    }
    // The map of the camera's range at its spot, for the mode whose camera stands still between flights.
    if (tivra::SceneObject* m = s.minimapRoot.TryGet()) {
        m->SetActive(true);
    }
    if (UIRoundIndicator* r = s.roundIndicator.TryGet(); r && w->config) {
        UIRoundIndicatorDM dots;
        dots.PageCount = w->config->RoundCount();
        r->Show(dots);
    }
    s.SetUpGoals({}, HiddenScreens::kRoundColumns, HiddenScreens::kRoundSize);
}

void UIMeanderTwoHud::SetUpModePieces(HiddenScreens& s, HiddenWorld* w) {
    UIGameplayPanel::SetUpModePieces(s, w);
    if (w) {
        s.SetUpGoals(w->flow.CurrentGoals.Value(), HiddenScreens::kAllGoalsColumns, HiddenScreens::kAllGoalsSize, true);
    }
}

void UIGameplayPanel::OnHide() {
    engaged = false;
    StopLoopingSound(countUpSound);
    if (HiddenWorld* w = World()) {
        w->timer.OnTimePenalty.RemoveAll(this);
        w->scoreSO.OnNewScore.RemoveAll(this);
    }
}

void UIGameplayPanel::SetDefaults() {
    currentScore = targetScore = 0;
    if (tivra::Label* s = scoreText.TryGet()) {
        s->SetText("0");
    }
    if (tivra::Label* s = specialScoreText.TryGet()) {
        s->SetText("0");
    }
}

float UIGameplayPanel::CalculateSpriteScale(glm::vec2 spriteSize) const {
    return goalObjectSizeCurve((spriteSize.x + spriteSize.y) / 2 / LARGE_GOAL_SIZE);
}

void UIGameplayPanel::UpdateScores(int total, int special) {
    if (total > currentScore) {
        timer = 0;
        // The count-up bubbles along until it reaches the score.
        if (HiddenWorld* w = World(); w && !countUpSound) {
            w->audio.Sound2DLoopingEvent.Raise(w->audioConfig.SoundBubbleLoopGameplay,
                                               [this](LoopingSound loop) { countUpSound = loop; });
        }
    } else {
        currentScore = total;
    }
    targetScore = total;
    if (tivra::Label* s = specialScoreText.TryGet()) {
        s->SetText(tivra::Format("{0:N0}", special));
    }
    if (HiddenScreens* s = screens.TryGet()) {
        if (Tivra3PrimeCommon::PayoutDisplay* payout = s->payoutDisplay.TryGet();
            payout && payout->Owner().ActiveInHierarchy()) {
            payout->OnScoreDisplayChangedAnimated(total);
        }
    }
}

void UIGameplayPanel::OnTimePenalty(double) {
    penaltyFlash = kPenaltyFlash;
}

void UIGameplayPanel::UpdateTimer(double) {
    HiddenWorld* w = World();
    if (tivra::Label* t = timeText.TryGet(); t && w) {
        t->SetText(HiddenScreens::TimeText(w->timer.RemainingGameTime()));
        t->style.color = penaltyFlash > 0 ? Color::Hex(0xff6b6b) : Color::White();
    }
}

void UIGameplayPanel::Update(float dt) {
    if (HiddenWorld* w = World()) {
        UpdateTimer(w->timer.ElapsedGameTime.Value());
    }
    penaltyFlash = std::max(0.0f, penaltyFlash - dt);
    if (timer < 1) {
        timer = std::min(1.0f, timer + 2 * dt);
        currentScore = int(float(currentScore) + float(targetScore - currentScore) * timer);
        if (timer >= 1) {
            currentScore = targetScore;
            StopLoopingSound(countUpSound);
        }
    }
    if (tivra::Label* s = scoreText.TryGet()) {
        s->SetText(tivra::Format("{0:N0}", currentScore));
    }
}

void UINarwhalHud::SetNewGoals(const GoalList& goals, int currentRound) {
    if (HiddenScreens* s = screens.TryGet()) {
        s->SetNewGoals(goals, currentRound);
    }
}

void UINarwhalHud::UpdateGoals() {
    if (HiddenScreens* s = screens.TryGet()) {
        s->UpdateGoals();
        s->UpdateEntrance(tivra::Time::UnscaledDeltaTime());
    }
}

void UIMeanderHud::Setup(UIGameplayPanelDM data) {
    if (HiddenWorld* w = World()) {
        w->flow.OnGoalsChanged.Add(this, [this](const GoalList& goals) { GoalsChanged(goals); });
    }
    UIGameplayPanel::Setup(std::move(data));
}

void UIMeanderHud::OnHide() {
    if (HiddenWorld* w = World()) {
        w->flow.OnGoalsChanged.RemoveAll(this);
    }
    UIGameplayPanel::OnHide();
}

void UIMeanderHud::GoalsChanged(const GoalList&) {
    if (HiddenScreens* s = screens.TryGet()) {
        s->UpdateCardIndicators();
    }
}

void UIMeanderHud::UpdateGoals() {
    if (HiddenScreens* s = screens.TryGet()) {
        s->RefreshCards();
    }
}

void UIMeanderTwoHud::SetNewGoals(const GoalList& goals, int currentRound) {
    if (HiddenScreens* s = screens.TryGet()) {
        s->SetNewGoals(goals, currentRound);
    }
}

// The set comes once the goal logic has made it; it is presented as it comes.
void UIMeanderTwoHud::UpdateGoals() {
    HiddenScreens* s = screens.TryGet();
    HiddenWorld* w = World();
    if (!s || !w) {
        return;
    }
    const GoalList goals = w->flow.CurrentGoals.Value();
    if (goals != s->shownGoals && !goals.empty()) {
        SetNewGoals(goals, 0);
    }
    s->UpdateGoals();
    s->UpdateEntrance(tivra::Time::UnscaledDeltaTime());
}

}  // namespace Tivra3PrimeHiddenObject
