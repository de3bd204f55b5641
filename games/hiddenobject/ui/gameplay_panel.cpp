/*
 * Runs the display of play: it listens to the world's clock, score and goal events, rewrites the
 * labels as frames pass, and stages the entrance of a new goal set. The derived displays add their
 * own listeners and icons in Setup before handing on to the shared one, and OnHide takes the
 * listeners off again. Where a mode has icons, a set goes from SetNewGoals through ShowGoalSlots
 * and SetUpGoals into GoalsPresentRoutine. An icon and its two slots are paired by child index
 * under three roots, and updateGoalsPosition decides whether the icons follow the presented slots
 * or are free to drop into the strip.
 */
#include "games/hiddenobject/ui/gameplay_panel.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/payout_display.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/ui/goal_icon.h"
#include "games/hiddenobject/ui/goal_slots.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/ui/hud_layout.h"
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

// Looks the world up through the screens at each call instead of keeping a pointer. The result is
// null once either has gone, so callers test it before use.
HiddenWorld* UIGameplayPanel::World() const {
    const HiddenScreens* s = screens.TryGet();
    return s ? s->world.TryGet() : nullptr;
}

// engaged is set before any lookup, so HasData() is true even when the screens are missing and the
// rest is skipped. The icons' root is hidden here and comes back in ShowGoalSlots, so a set shown
// before this call would disappear again.
void UIGameplayPanel::Setup(UIGameplayPanelDM) {
    engaged = true;
    HiddenWorld* w = World();
    if (w) {
        // Both listeners are filed under this panel, the key by which OnHide removes them. They
        // capture its raw pointer, so they must not outlast it.
        w->timer.OnTimePenalty.Add(this, [this](double penalty) { OnTimePenalty(penalty); });
        w->scoreSO.OnNewScore.Add(this, [this](int total, int special) { UpdateScores(total, special); });
    }
    HiddenScreens* s = screens.TryGet();
    if (!s) {
        return;
    }
    SetUpModePieces(*s, w);
    if (tivra::SceneObject* g = goalsRoot.TryGet()) {
        g->SetActive(false);
    }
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
        // The table is read into a local copy, which starts out default-made when there is no SDK
        // or no tournament info. The join record therefore never writes into the info the SDK
        // handed out.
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
    // The derived displays call this first and then switch on the pieces they use, so whatever
    // they don't mention stays hidden. Emptying the icon list drops the entries of an earlier set;
    // SetUpGoals fills it again.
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
    // The track gets its hud and speeds before Show(), so it doesn't appear with older values. The
    // speeds are read at set-up alone, and tuning has to be present whenever there is a world.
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
}

void UIMeanderTwoHud::SetUpModePieces(HiddenScreens& s, HiddenWorld* w) {
    UIGameplayPanel::SetUpModePieces(s, w);
}

void UIGameplayPanel::OnHide() {
    engaged = false;
    // In play it is Update() that ends the loop, as the count-up finishes. A display hidden
    // halfway through a count can't rely on that, so the loop is stopped here as well.
    StopLoopingSound(countUpSound);
    if (HiddenWorld* w = World()) {
        w->timer.OnTimePenalty.RemoveAll(this);
        w->scoreSO.OnNewScore.RemoveAll(this);
    }
}

// The count-up's timer is left as it is: with both scores at 0, a count still running has nothing
// to add and ends at 0.
void UIGameplayPanel::SetDefaults() {
    currentScore = targetScore = 0;
    if (tivra::Label* s = scoreText.TryGet()) {
        s->SetText("0");
    }
    if (tivra::Label* s = specialScoreText.TryGet()) {
        s->SetText("0");
    }
}

// The mean of the two sides is taken relative to LARGE_GOAL_SIZE. With the default curve a 57 by
// 57 picture gives 0.3 and a scale of 0.86, a 95 by 95 one gives 0.5 and reaches the full 1.0, and
// a 38 by 38 one gives 0.2, whose 0.79 is raised to 0.8.
float UIGameplayPanel::CalculateSpriteScale(glm::vec2 spriteSize) const {
    return goalObjectSizeCurve((spriteSize.x + spriteSize.y) / 2 / LARGE_GOAL_SIZE);
}

// A higher total restarts the count from the number now on show, so scores in quick succession run
// on without a jump back. A total that is equal or lower is taken at once, and a count still
// running then finishes with no distance left to cover.
void UIGameplayPanel::UpdateScores(int total, int special) {
    if (total > currentScore) {
        timer = 0;
        // The count-up bubbles along until it reaches the score.
        if (HiddenWorld* w = World(); w && !countUpSound) {
            // The test on countUpSound keeps a second score during the same count from starting
            // another loop. Its handle would replace the first one, and the first loop could no
            // longer be stopped.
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

// The elapsed time passed in isn't used; the text comes from the remaining time of the world's
// timer.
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
    // The label has already been coloured for this frame, so a fresh flash is seen at least once
    // even when dt is longer than the flash itself.
    penaltyFlash = std::max(0.0f, penaltyFlash - dt);
    if (timer < 1) {
        timer = std::min(1.0f, timer + 2 * dt);
        // Each step starts from the number already reached, so the count runs fast at first and
        // slows towards the end. From 0 to 100 with dt 0.1 it shows 20, 52, 80, 96 and 100. The
        // cast drops fractions, which is why the last step sets the target itself.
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

void UINarwhalHud::Setup(UIGameplayPanelDM data) {
    HiddenWorld* w = World();
    // The test for an empty uiGoals keeps a second Setup from adding another batch. With rounds of
    // 3, 5 and 4 goals, five icons are made, and the shorter rounds hide the ones they don't need.
    if (w && w->config && uiGoals.empty()) {
        int largest = 0;
        for (int32_t goals : w->config->Rounds.GetAsList()) {
            largest = std::max(largest, int(goals));
        }
        MakeGoalIcons(largest, false);
    }
    UIGameplayPanel::Setup(std::move(data));
}

void UINarwhalHud::SetNewGoals(const GoalList& goals, int currentRound) {
    // Slots are shown and arranged before SetUpGoals starts the entrance, which reads their places
    // and sizes.
    ShowGoalSlots(int(goals.size()));
    if (HiddenScreens* s = screens.TryGet()) {
        if (UIRoundIndicator* r = s->roundIndicator.TryGet(); r && currentRound > 0) {
            r->RoundChanged(currentRound);
        }
    }
    SetUpGoals(goals, true);
}

void UINarwhalHud::UpdateGoals() {
    if (HiddenScreens* s = screens.TryGet()) {
        s->UpdateGoals();
    }
}

void UIMeanderHud::Setup(UIGameplayPanelDM data) {
    if (HiddenWorld* w = World()) {
        // This event belongs to the path's display alone. The shared OnHide doesn't know of it, so
        // this class removes it in its own OnHide. No icons are made here either: the cards are
        // refreshed through the screens.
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

void UIMeanderTwoHud::Setup(UIGameplayPanelDM data) {
    HiddenWorld* w = World();
    if (w) {
        // An empty list is passed over, so the strip keeps the set it has when the current goals
        // are cleared.
        w->flow.CurrentGoals.OnValueChanged.Add(this, [this](const GoalList& goals) {
            if (!goals.empty()) {
                SetNewGoals(goals, 0);
            }
        });
    }
    if (w && w->config && uiGoals.empty()) {
        MakeGoalIcons(std::max(int(w->config->TotalGoals), 0), true);
    }
    UIGameplayPanel::Setup(std::move(data));
}

void UIMeanderTwoHud::OnHide() {
    if (HiddenWorld* w = World()) {
        w->flow.CurrentGoals.OnValueChanged.RemoveAll(this);
    }
    // The entrance is stopped before the shared part runs, so it doesn't go on moving icons and
    // playing sounds for a hidden display.
    presenting.Stop();
    UIGameplayPanel::OnHide();
}

void UIMeanderTwoHud::SetNewGoals(const GoalList& goals, int) {
    ShowGoalSlots(int(goals.size()));
    SetUpGoals(goals, false);
}

// Each icon shows its goal's finds; a set made before the display listened is presented as it is seen.
void UIMeanderTwoHud::UpdateGoals() {
    HiddenScreens* s = screens.TryGet();
    HiddenWorld* w = World();
    if (!s || !w) {
        return;
    }
    const GoalList goals = w->flow.CurrentGoals.Value();
    // SetUpGoals stores the set in shownGoals, so the next frame finds them equal and the entrance
    // isn't started over. Without that store this test would restart it every frame.
    if (goals != s->shownGoals && !goals.empty()) {
        SetNewGoals(goals, 0);
    }
    s->UpdateGoals();
}

// ---- The goal strip's roots ----

void UIGameplayPanel::MakeGoalIcons(int count, bool everyGoal) {
    tivra::SceneObject* icons = goalsRoot.TryGet();
    tivra::SceneObject* round = goalsRoundRoot.TryGet();
    tivra::SceneObject* present = goalsPresentRoot.TryGet();
    // Icons and slots are made together or not at all. If a root or a factory is missing, uiGoals
    // stays empty, and the next Setup tries again.
    if (!icons || !round || !present || !uiGoalTemplate || !uiGoalPlaceholder) {
        return;
    }
    everyGoalIcons = everyGoal;
    // A round's goals stand in one row of six; every goal at once in rows of seven, closer together.
    auto* strip = round->GetComponent<GoalSlotsLayout>();
    if (strip) {
        strip->columns = everyGoal ? HiddenScreens::kAllGoalsColumns : HiddenScreens::kRoundColumns;
        strip->cellSize = everyGoal ? HiddenScreens::kAllGoalsSize : HiddenScreens::kRoundSize;
        strip->gap = 4;
        strip->rowGap = everyGoal ? 6.0f : 14.0f;
    }
    const float size = strip ? strip->cellSize : HiddenScreens::kRoundSize;
    for (int i = 0; i < count; ++i) {
        // One icon and one slot under each of the other two roots are added per pass, so child i
        // means the same goal under all three. ShowGoalSlots, FollowPresentSlots and the entrance
        // rely on that order, so nothing else should be parented to these roots.
        if (UIGoal* ui = uiGoalTemplate(*icons, size, everyGoal)) {
            uiGoals.emplace_back(ui);
        }
        uiGoalPlaceholder(*round);
        uiGoalPlaceholder(*present);
    }
}

void UIGameplayPanel::ShowGoalSlots(int count) {
    for (tivra::SceneObject* root : {goalsRoot.TryGet(), goalsRoundRoot.TryGet(), goalsPresentRoot.TryGet()}) {
        if (!root) {
            continue;
        }
        // Surplus children are hidden, not destroyed, so a later, larger set can use them again:
        // with six made and four goals, children 0 to 3 show and 4 and 5 don't. Arrange() follows
        // once the new visibility is set.
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            root->Child(i)->SetActive(int(i) < count);
        }
        if (auto* slots = root->GetComponent<GoalSlotsLayout>()) {
            slots->Arrange();
        }
    }
    if (tivra::SceneObject* g = goalsRoot.TryGet()) {
        g->SetActive(true);
    }
}

void UIGameplayPanel::SetUpGoals(const GoalList& goals, bool withIds) {
    HiddenScreens* s = screens.TryGet();
    if (!s) {
        return;
    }
    s->icons.clear();
    s->shownGoals = goals;
    // Goals beyond the number of icons made get no icon, though shownGoals still holds the full
    // set.
    const size_t count = std::min(goals.size(), uiGoals.size());
    for (size_t i = 0; i < count; ++i) {
        UIGoal* ui = uiGoals[i].TryGet();
        const GoalPtr& goal = goals[i];
        if (!ui || !goal) {
            continue;
        }
        // A round's picture stands as large in its frame as its object is on the floor; every goal at once keeps
        // each picture filling its small frame, which is as small as a picture can be told apart.
        const float scale = everyGoalIcons ? 1.0f : CalculateSpriteScale(goal->GoalInfo.TextureSize);
        // The starting alpha of 0 keeps the icon unseen until its turn in the entrance.
        ui->Initialize(goal->GoalInfo.Sprite, scale, 0, withIds ? goal->GoalInfo.Id : -1000);
        GoalIcon icon;
        icon.root = tivra::Ref(&ui->Owner());
        icon.picture = ui->goalImage;
        icon.frame = ui->Outline;
        icon.group = ui->goalCanvasGroup;
        icon.outlineGroup = ui->outlineCanvasGroup;
        icon.goal = goal;
        icon.ui = uiGoals[i];
        // The marks are copied after Initialize, because UIGoalMeanderTwo destroys its old marks
        // there and builds new ones. A copy taken earlier would refer to the destroyed ones.
        icon.marks = ui->indicators;
        s->icons.push_back(icon);
    }
    s->UpdateGoals();
    // An entrance still running for the last set is ended first; two at once would both place and
    // fade the same icons. The routine takes its icon list by value, so it keeps its own copy
    // across its waits.
    presenting.Stop();
    presenting = Start(GoalsPresentRoutine(int(count), uiGoals));
}

namespace {

// Presented, a set stands in rows of at most six across the sea.
constexpr int kPresentPerRow = 6;

// Passes null through, so callers can chain lookups and test the results together.
tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace

void UIGameplayPanel::PlacePresentRoot(int count) {
    tivra::SceneObject* present = goalsPresentRoot.TryGet();
    HiddenScreens* s = screens.TryGet();
    tivra::RectTransform* rt = RectOf(present);
    tivra::RectTransform* parent = RectOf(present ? present->Parent() : nullptr);
    tivra::RectTransform* column = RectOf(s ? s->column.TryGet() : nullptr);
    auto* slots = present ? present->GetComponent<GoalSlotsLayout>() : nullptr;
    const auto* strip = goalsRoundRoot ? goalsRoundRoot->GetComponent<GoalSlotsLayout>() : nullptr;
    if (!rt || !parent || !column || !slots) {
        return;
    }
    // As large as six to a row leave room for across the column's width, in the column's units; the strip stands
    // scaled with the display beside a wide screen's column, which the presented size undoes.
    const int rows = (std::max(count, 1) + kPresentPerRow - 1) / kPresentPerRow;
    // Goals are spread evenly instead of filling the first row: 7 goals make 2 rows and 4 to a
    // row, not 6 and 1. Counting at least one goal keeps rows, the divisor here, from being 0.
    const int perRow = (std::max(count, 1) + rows - 1) / rows;
    // The width of 500 is shared out less a gap of 12, with 110 as the ceiling. Four to a row
    // would allow 113 and get 110; six to a row get about 71.
    const float shown = std::min(110.0f, 500.0f / float(perRow) - 12);
    // s needs no test of its own: the column was found through it, and the return above covers a
    // missing column.
    const float layoutScale = s->layout ? s->layout->Scale() : 1.0f;
    const float slot = strip ? strip->cellSize : HiddenScreens::kRoundSize;
    const float scale = shown / slot / layoutScale;
    slots->columns = perRow;
    slots->balanced = true;
    slots->cellSize = slot;
    // The gap is given in unscaled slot units, so that it comes out as 12 once the root's scale is
    // applied. A slot of 55 shown at 110 gets a gap of 6, doubled by the scale, with a layout
    // scale of 1.
    slots->gap = slots->rowGap = 12 * slot / shown;
    present->SetLocalScale({scale, scale, 1});
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    const tivra::RectF c = column->ScreenRect();
    // An anchored position counts from the anchor, here the parent's centre, so the centre is
    // taken off the converted point.
    rt->anchoredPosition =
        parent->ScreenToLocal({c.x + c.width * 0.5f, c.y + c.height * 0.45f}) - parent->Rect().Center();
    slots->Arrange();
}

// Icons and slots hang under different roots, so a slot's centre is carried over through screen
// coordinates. A slot that hasn't been laid out yet is passed over, and its icon stays where it
// was until a later call.
void UIGameplayPanel::FollowPresentSlots() {
    tivra::SceneObject* icons = goalsRoot.TryGet();
    tivra::SceneObject* present = goalsPresentRoot.TryGet();
    tivra::RectTransform* frame = RectOf(icons);
    if (!frame || !present) {
        return;
    }
    for (size_t i = 0; i < icons->ChildCount() && i < present->ChildCount(); ++i) {
        tivra::RectTransform* icon = RectOf(icons->Child(i));
        tivra::RectTransform* slot = RectOf(present->Child(i));
        if (!icon || !slot || !slot->laidOut) {
            continue;
        }
        const tivra::RectF r = slot->ScreenRect();
        icon->anchorMin = icon->anchorMax = {0.5f, 0.5f};
        icon->anchoredPosition = frame->ScreenToLocal(r.Center()) - frame->Rect().Center();
    }
}

void UIGameplayPanel::OnLateUpdate() {
    // Repeated each frame, so the icons keep to their slots if the display moves or is resized
    // while a set is presented.
    if (engaged && updateGoalsPosition) {
        FollowPresentSlots();
    }
}

// An entrance cut short never reaches the lines that reset these two, which would leave Phase()
// stuck and the icons tied to the presented slots.
void UIGameplayPanel::OnDisable() {
    updateGoalsPosition = false;
    phase = PresentPhase::None;
}

tivra::Routine UIGameplayPanel::GoalsPresentRoutine(int goalsCount, std::vector<tivra::Ref<UIGoal>> icons) {
    phase = PresentPhase::Presenting;
    co_await tivra::NextFrame();
    PlacePresentRoot(goalsCount);
    tivra::SceneObject* root = goalsRoot.TryGet();
    tivra::SceneObject* present = goalsPresentRoot.TryGet();
    if (root && present) {
        // Icons take both the presented root's scale and their slot's size, so an icon covers its
        // slot exactly. The drop below undoes both.
        root->SetLocalScale(present->LocalScale());
        for (size_t i = 0; i < root->ChildCount() && i < present->ChildCount(); ++i) {
            if (tivra::RectTransform* icon = RectOf(root->Child(i)); icon) {
                if (const tivra::RectTransform* slot = RectOf(present->Child(i))) {
                    icon->sizeDelta = slot->sizeDelta;
                }
            }
        }
    }
    updateGoalsPosition = true;
    // Called at once so the icons are in place before the first fade, without waiting for the next
    // late update.
    FollowPresentSlots();
    co_await tivra::WaitRealSeconds(startDelay);
    HiddenWorld* w = World();
    for (int i = 0; i < goalsCount && i < int(icons.size()); ++i) {
        if (HiddenScreens* s = screens.TryGet(); s && w && !w->audioConfig.SoundsUIGoal.empty()) {
            const auto& keys = w->audioConfig.SoundsUIGoal;
            // Icons past the last sound repeat it: with three keys, five icons play keys 0, 1, 2,
            // 2 and 2.
            s->PlaySound(keys[std::min(size_t(i), keys.size() - 1)], goalFadeTime * 0.5f);
        }
        if (UIGoal* ui = icons[size_t(i)].TryGet()) {
            ui->GoalPresentStart(goalFadeTime);
        }
        // Each fade in runs to its end before the next starts.
        while (UIGoal* ui = icons[size_t(i)].TryGet()) {
            if (!ui->Fading()) {
                break;
            }
            co_await tivra::NextFrame();
        }
    }
    co_await tivra::WaitRealSeconds(kPresentHold);
    // This has to be cleared before the drop starts. Otherwise OnLateUpdate would set the icons
    // back on their presented slots every frame, against the tweens.
    updateGoalsPosition = false;
    phase = PresentPhase::Dropping;
    // The root is looked up again, since it may have gone during the waits.
    root = goalsRoot.TryGet();
    tivra::SceneObject* round = goalsRoundRoot.TryGet();
    if (root && round) {
        const tivra::Vec3 fromScale = root->LocalScale(), toScale = round->LocalScale();
        tivra::TweenHandle shrink = tivra::TweenProgress(root, dropDuration, [root, fromScale, toScale](float t) {
            root->SetLocalScale(fromScale + (toScale - fromScale) * t);
        });
        // The tweens ignore the game's time scale, as do the waits and the icons' own fades, so
        // the steps stay together when game time is slowed or stopped.
        shrink.State()->unscaled = true;
        for (int i = 0; i < goalsCount && i < int(icons.size()) && size_t(i) < round->ChildCount(); ++i) {
            UIGoal* ui = icons[size_t(i)].TryGet();
            tivra::RectTransform* icon = ui ? ui->Owner().GetComponent<tivra::RectTransform>() : nullptr;
            const tivra::RectTransform* slot = RectOf(round->Child(size_t(i)));
            if (!icon || !slot) {
                continue;
            }
            ui->GoalPresentEnd(dropDuration);
            // The slot's position is taken over without passing through the screen. That holds as
            // long as the icons' root and the strip's root share one frame and the slots are
            // anchored at the centre, as FollowPresentSlots anchors the icons.
            const tivra::Vec2 fromPos = icon->anchoredPosition, toPos = slot->anchoredPosition;
            const tivra::Vec2 fromSize = icon->sizeDelta, toSize = slot->sizeDelta;
            tivra::TweenHandle drop =
                tivra::TweenProgress(&icon->Owner(), dropDuration, [icon, fromPos, toPos, fromSize, toSize](float t) {
                    icon->anchoredPosition = fromPos + (toPos - fromPos) * t;
                    icon->sizeDelta = fromSize + (toSize - fromSize) * t;
                });
            drop.SetEase(dropCurve);
            drop.State()->unscaled = true;
        }
    }
    // Lasts as long as the tweens, so the phase returns to None about when the icons land.
    co_await tivra::WaitRealSeconds(dropDuration);
    phase = PresentPhase::None;
}

}  // namespace Tivra3PrimeHiddenObject
