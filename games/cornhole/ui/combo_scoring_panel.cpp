/*
 * Runs the turn's scoring show as two halves that meet in shared flags and timers. Enter resets
 * the totals and starts PanelCo, which awaits RowCo for the events and MultiplierCo between the
 * gains and the losses, then sends the total off. BumpCo and MultiplierCo clear a flag, set a
 * timer to 0 and poll the flag; OnUpdate advances the timers, draws the pulses and raises the
 * flags through the Handle methods. Abort can cut in at any wait, so it does its own closing.
 */
#include "games/cornhole/ui/combo_scoring_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/cornhole/ui/callouts.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/flyoff_mgr.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

namespace {

// The animations' lengths and the moments of their events, in seconds of game time.
constexpr float kBumpLength = 0.18f, kBumpTextAt = 0.06f;
constexpr float kApplyLength = 0.5f, kApplyAt = 0.3f;
constexpr float kMultiplierBumpLength = 0.2f;
constexpr float kLiveFade = 0.2f;

// 1 at both ends and `peak` in the middle of a pulse of length `length`.
float Pulse(float t, float length, float peak) {
    // A frame that overshoots the end gets 1, so the last update of an animation leaves its label
    // at normal size. Halfway through, the sine is 1: Pulse(0.09, 0.18, 1.3) gives 1.3.
    if (t < 0 || t > length) {
        return 1;
    }
    return 1 + (peak - 1) * std::sin(3.14159265f * t / length);
}

void SetActive(const tivra::Ref<tivra::SceneObject>& o, bool on) {
    if (tivra::SceneObject* object = o.TryGet(); object && object->ActiveSelf() != on) {
        object->SetActive(on);
    }
}

void SetText(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

}  // namespace

float ComboScoringPanel::PauseSeconds(EEnterPace pace) {
    switch (pace) {
        case EEnterPace::Fast:
            return 0.1f;
        case EEnterPace::Slow:
            return 0.2f;
        case EEnterPace::VerySlow:
        case EEnterPace::VerySlowSingle:
            return 1.0f;
    }
    return 0.1f;
}

ComboScoringPanel::EEnterPace ComboScoringPanel::PaceFor(const TurnScoreBlob& blob, bool inTutorial) {
    if (inTutorial) {
        return blob.scoringEventCount == 1 ? EEnterPace::VerySlowSingle : EEnterPace::VerySlow;
    }
    return blob.scoringEventCount > 2 ? EEnterPace::Slow : EEnterPace::Fast;
}

void ComboScoringPanel::Listen() {
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().EndGame.Add(this, [this](EEndgameType) { Abort(); });
        w->Delegates().TutorialComplete.Add(this, [this] { Abort(); });
    }
}

// The old routine is stopped first, so it cannot add its remaining rows to the new totals.
// AnimRoot is switched on here because OnUpdate switches it off at the end of a fade-out.
void ComboScoringPanel::Enter(const TurnScoreBlob& turnScoreBlob) {
    co.Stop();
    DespawnAllRows();
    SetActive(AnimRoot, true);
    ScoreAccum = 0;
    ComboAccum = 0;
    Multiplier = 1;
    SetText(MultiplierTxt, "");
    SetText(ScoreTxt, "");
    SetText(ScoreNegTxt, "");
    isOpen = true;
    co = Start(PanelCo(turnScoreBlob));
}

// The stopped routine will not reach its own closing lines, so the closing is done here. Points
// whose fly-off has not been requested yet are not added to the shown score; stopping the routine
// does not recall one already requested.
void ComboScoringPanel::Abort() {
    co.Stop();
    DespawnAllRows();
    SetLive(false);
    isOpen = false;
}

void ComboScoringPanel::DespawnAllRows() {
    for (const tivra::Ref<CHCallout>& row : liveCallouts) {
        if (CHCallout* callout = row.TryGet()) {
            callout->TransitionOut();
        }
    }
    liveCallouts.clear();
}

// The fade restarts only on a real change, so an Abort on a panel that is already closed does not
// play the fade-out again.
void ComboScoringPanel::SetLive(bool live) {
    if (isLive != live) {
        isLive = live;
        liveTime = 0;
    }
}

void ComboScoringPanel::PlaySound(const char* key, float delay) {
    if (CHWorld* w = world.TryGet()) {
        w->PlaySound(key, delay);
    }
}

// One label serves totals of zero and up, the other totals below; the unused one is hidden, so a
// total that changes sign swaps them.
void ComboScoringPanel::UpdateScoreStyle(float runningScore) {
    const bool positive = std::floor(runningScore) >= 0;
    tivra::Label* shown = positive ? ScoreTxt.TryGet() : ScoreNegTxt.TryGet();
    SetActive(positive ? tivra::Ref<tivra::SceneObject>(ScoreTxt ? &ScoreTxt->Owner() : nullptr)
                       : tivra::Ref<tivra::SceneObject>(ScoreNegTxt ? &ScoreNegTxt->Owner() : nullptr),
              true);
    SetActive(positive ? tivra::Ref<tivra::SceneObject>(ScoreNegTxt ? &ScoreNegTxt->Owner() : nullptr)
                       : tivra::Ref<tivra::SceneObject>(ScoreTxt ? &ScoreTxt->Owner() : nullptr),
              false);
    if (shown) {
        shown->SetText(tivra::Format("{0}", int(runningScore)));
    }
}

void ComboScoringPanel::HandleUpdateScoreText() {
    UpdateScoreStyle(float(ScoreAccum));
}

// Changes the total itself, so it must run once per animation; appliedThisAnimation sees to that.
// Halves go to the even number: 5 points at 1.5 make 7.5 and become 8, while 3 points make 4.5 and
// become 4.
void ComboScoringPanel::HandleApplyMultiplier() {
    multiplierHasApplied = true;
    ScoreAccum = int(tivra::RoundHalfEven(double(Multiplier) * double(ScoreAccum)));
    UpdateScoreStyle(float(ScoreAccum));
    SetText(MultiplierTxt, "");
}

// The blob is taken by value because the routine outlives the reference given to Enter.
tivra::Routine ComboScoringPanel::PanelCo(TurnScoreBlob blob) {
    CHWorld* w = world.TryGet();
    const bool tutorial = w && w->gameController && w->gameController->IsInTutorial;
    const EEnterPace pace = PaceFor(blob, tutorial);
    SetLive(true);
    const std::pair<EScoringEventType, int> positives[] = {
        {EScoringEventType::PlayerBoarded, blob.playerBoardedCount},
        {EScoringEventType::PlayerBump, blob.playerBumpCount},
        {EScoringEventType::PlayerBlock, blob.playerBlockCount},
        {EScoringEventType::PlayerBully, blob.playerBullyCount},
        {EScoringEventType::OpponentFeed, blob.opponentFeedCount},
        {EScoringEventType::PlayerHoled, blob.playerHoledCount},
        {EScoringEventType::PlayerDoubleBagger, blob.playerDoubleBaggerCount},
        {EScoringEventType::PlayerTripleBagger, blob.playerTripleBaggerCount},
        {EScoringEventType::PlayerQuadBagger, blob.playerQuadBaggerCount},
    };
    // Gains come first, so the multiplier works on them alone and losses count at face value
    // afterwards. With 4 points at 1.5 and then a loss of 1, the total is 6 - 1 = 5. A count of 0
    // plays no row.
    for (const auto& [type, count] : positives) {
        co_await RowCo(blob, type, count, pace);
    }
    // Taken from the turn's own score, not from the running total, and a score of 0 counts as
    // negative. It picks the kind of fly-off only.
    const bool negative = blob.scoreAccum < 1;
    if (ComboAccum >= 2) {
        co_await MultiplierCo();
    }
    // Feeds are taken out of the opponent's holed count, so none gets two rows: 3 holed with 1
    // feed give one feed row and two holed rows. A difference below 0 plays none.
    const std::pair<EScoringEventType, int> negatives[] = {
        {EScoringEventType::PlayerUnboarded, blob.playerUnboardedCount},
        {EScoringEventType::PlayerFeed, blob.playerFeedCount},
        {EScoringEventType::OpponentHoled, blob.opponentHoledCount - blob.playerFeedCount},
    };
    for (const auto& [type, count] : negatives) {
        co_await RowCo(blob, type, count, pace);
    }
    SendFlyoff(negative);
    SetText(ScoreTxt, "");
    SetText(ScoreNegTxt, "");
    for (int step = 0; step < 600 && !flyoffArrived; ++step) {
        co_await tivra::WaitSeconds(0.01);
    }
    DespawnAllRows();
    SetLive(false);
    isOpen = false;
}

// For each row the callout enters, the total changes, the bump shows it and the pause follows. The
// score does not depend on the callouts: without a manager the row is empty, its wait ends at once
// and the points still count.
tivra::Routine ComboScoringPanel::RowCo(TurnScoreBlob blob, EScoringEventType type, int count, EEnterPace pace) {
    CHWorld* w = world.TryGet();
    if (!w) {
        co_return;
    }
    const ScoringEventTuning& tuning = w->Tuning().GetScoringEventTuning(type);
    const int value = GameTuning::GetScoringEventValue(type);
    for (int n = 0; n < count; ++n) {
        CalloutParams p;
        p.Type = tuning.IsNegativeEvent ? ECalloutType::ComboScoringPanelEvent_Negative
                                        : ECalloutType::ComboScoringPanelEvent;
        p.LayoutParent = ScoringRowsRoot;
        p.Text = tuning.CalloutTxt;
        // A turn with a single event shows no number.
        if (blob.scoringEventCount > 1) {
            p.Scalar = value;
        }
        tivra::Ref<CHCallout> row;
        if (CalloutMgr* manager = callouts.TryGet()) {
            row = manager->TriggerCalloutImmediate(std::move(p));
        }
        liveCallouts.push_back(row);
        // Its entry's end, bounded like every wait of the panel: a row that never enters holds it 6 s at most.
        for (int step = 0; step < 600 && row && !row->IsEnterComplete(); ++step) {
            co_await tivra::NextFrame();
        }
        if (tuning.IsNegativeEvent) {
            PlaySound("ScoreCalloutBadScoreSound", 0.1f);
        } else {
            ComboAccum += 1;
            if (ComboAccum == 1) {
                PlaySound("ScoreCalloutMultOneSound", 0.1f);
            } else {
                // Each gain past the first adds a half: two gains give 1.5, three give 2 and five
                // give 3.
                Multiplier = std::max(1.0f, 0.5f * float(ComboAccum) + 0.5f);
                SetText(MultiplierTxt, tivra::Format("x {0:F1}", double(Multiplier)));
                bumpMultiplierTime = 0;
                static const char* const kSounds[] = {"ScoreCalloutMultTwoSound", "ScoreCalloutMultThreeSound",
                                                      "ScoreCalloutMultFourSound", "ScoreCalloutMultFiveSound"};
                // These sounds start at the second gain, hence the 2 taken off: a combo of 2 reads
                // entry 0, and 5 or more stay on entry 3.
                PlaySound(kSounds[std::min(ComboAccum, 5) - 2], 0.1f);
            }
        }
        // Added before the bump, because the text change partway through it reads ScoreAccum.
        ScoreAccum += value;
        co_await BumpCo();
        co_await tivra::WaitSeconds(double(PauseSeconds(pace)));
    }
}

tivra::Routine ComboScoringPanel::BumpCo() {
    scoreBumpHasCompleted = false;
    bumpScoreTime = 0;
    for (int step = 0; step < 600 && !scoreBumpHasCompleted; ++step) {
        co_await tivra::WaitSeconds(0.01);
    }
    // Written once more in case the bump's own text change did not come before the wait ran out.
    UpdateScoreStyle(float(ScoreAccum));
}

tivra::Routine ComboScoringPanel::MultiplierCo() {
    multiplierHasApplied = multiplierHasCompleted = false;
    applyTime = 0;
    appliedThisAnimation = false;
    for (int step = 0; step < 300 && !multiplierHasApplied; ++step) {
        co_await tivra::WaitSeconds(0.01);
    }
    static const char* const kSounds[] = {"ScoreCalloutMultOneSound", "ScoreCalloutMultTwoSound",
                                          "ScoreCalloutMultThreeSound", "ScoreCalloutMultFourSound",
                                          "ScoreCalloutMultFiveSound"};
    // PanelCo comes here with a combo of at least 2, so 2 reads the third entry, one step above
    // its row's sound, and 4 or more read the fifth.
    PlaySound(kSounds[std::clamp(ComboAccum, 0, 4)], ComboAccum == 0 ? 0.0f : 0.1f);
    for (int step = 0; step < 600 && !multiplierHasCompleted; ++step) {
        co_await tivra::WaitSeconds(0.01);
    }
}

void ComboScoringPanel::SendFlyoff(bool negative) {
    const int total = ScoreAccum;
    // The total is copied, so a later Enter that resets ScoreAccum does not change what lands. The
    // shown score stops at 0: 3 shown and a total of -5 give 0.
    auto land = [w = world, total] {
        if (CHWorld* cw = w.TryGet()) {
            cw->State().ScoreDisplayed.Set(std::max(0, cw->State().ScoreDisplayed.Get() + total));
        }
    };
    FlyoffMgr* manager = flyoffs.TryGet();
    if (!manager) {
        land();
        flyoffArrived = true;
        return;
    }
    // Cleared before the request, so a finish reported during the request itself would not be
    // overwritten.
    flyoffArrived = false;
    Tivra3PrimeCommon::FlyoffParameters p;
    p.Type = negative ? EFlyoffType::ComboScoringNegative : EFlyoffType::ComboScoringPositive;
    p.StartPosition = flyoffStart ? flyoffStart() : tivra::Vec2(270, 480);
    p.destination = flyoffDestination;
    p.Str = tivra::Format("{0}", total);
    p.Scalar = float(total);
    p.AddRandomStartOffset = false;
    p.OnFinish = [land, panel = tivra::Ref<ComboScoringPanel>(this)] {
        land();
        if (ComboScoringPanel* c = panel.TryGet()) {
            c->flyoffArrived = true;
        }
    };
    manager->RequestFlyoff(std::move(p));
}

// The panel's animations: the score's bump (its text changes a third of the way in), the multiplier's bump, and
// the multiplier's apply (the total multiplies as the sign reaches it), and the body's fade in and out.
void ComboScoringPanel::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (bumpScoreTime >= 0) {
        const float before = bumpScoreTime;
        bumpScoreTime += dt;
        // Tests for the crossing, so it fires once whatever the frame length: a step from 0.05 to
        // 0.07 fires, the next does not. One long frame can change the text and then complete the
        // bump.
        if (before < kBumpTextAt && bumpScoreTime >= kBumpTextAt) {
            HandleUpdateScoreText();
        }
        for (const tivra::Ref<tivra::Label>& label : {ScoreTxt, ScoreNegTxt}) {
            if (tivra::Label* l = label.TryGet()) {
                l->Owner().SetLocalScale(Pulse(bumpScoreTime, kBumpLength, 1.3f));
            }
        }
        if (bumpScoreTime >= kBumpLength) {
            bumpScoreTime = -1;
            HandleBumpScoreComplete();
        }
    }
    if (bumpMultiplierTime >= 0) {
        bumpMultiplierTime += dt;
        if (tivra::Label* l = MultiplierTxt.TryGet()) {
            l->Owner().SetLocalScale(Pulse(bumpMultiplierTime, kMultiplierBumpLength, 1.4f));
        }
        if (bumpMultiplierTime >= kMultiplierBumpLength) {
            bumpMultiplierTime = -1;
        }
    }
    if (applyTime >= 0) {
        applyTime += dt;
        if (tivra::Label* l = MultiplierTxt.TryGet()) {
            l->Owner().SetLocalScale(Pulse(applyTime, kApplyAt, 1.6f));
        }
        if (!appliedThisAnimation && applyTime >= kApplyAt) {
            appliedThisAnimation = true;
            HandleApplyMultiplier();
        }
        for (const tivra::Ref<tivra::Label>& label : {ScoreTxt, ScoreNegTxt}) {
            if (tivra::Label* l = label.TryGet(); l && applyTime >= kApplyAt) {
                l->Owner().SetLocalScale(Pulse(applyTime - kApplyAt, kApplyLength - kApplyAt, 1.45f));
            }
        }
        if (applyTime >= kApplyLength) {
            applyTime = -1;
            HandleMultiplierComplete();
        }
    }
    if (tivra::SceneObject* body = AnimRoot.TryGet()) {
        liveTime += dt;
        // After 0.1 s of opening k is 0.5, which gives alpha 0.5 and scale 0.925. Closing fades
        // the alpha but keeps the scale at 1.
        const float k = std::clamp(liveTime / kLiveFade, 0.0f, 1.0f);
        if (auto* group = body->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = isLive ? k : 1 - k;
        }
        body->SetLocalScale(isLive ? 0.85f + 0.15f * k : 1);
        if (!isLive && k >= 1 && body->ActiveSelf()) {
            // Rows still fading go back to their pool now: hidden with the body, they would never finish.
            if (tivra::SceneObject* rows = ScoringRowsRoot.TryGet()) {
                for (CHCallout* row : rows->GetComponentsInChildren<CHCallout>(false)) {
                    row->ReturnToPool();
                }
            }
            body->SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeCornhole
