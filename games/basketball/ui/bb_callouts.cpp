/*
 * Queues the HUD's callouts and plays them in batches. Requests made between two updates form one
 * batch; OnUpdate hands the oldest to the CalloutSeq routine, which pops its callouts in, sends
 * off their score flyoffs, holds them and fades them out. Each callout sits in a fixed slot whose
 * place among its siblings decides both its turn in the batch and its row on screen. While another
 * batch waits behind the running one, isBackedUp shortens what is left of the sequence. OnUpdate
 * also frees the slots whose callout has gone back to its pool.
 */
#include "games/basketball/ui/bb_callouts.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using Tivra3PrimeCommon::Callout;

namespace {

constexpr float kPopIn = 0.22f;
constexpr float kFadeOut = 0.3f;
constexpr float kRowHeight = 66;

}  // namespace

HUDCalloutController* HUDCalloutController::Build(Ui hud) {
    Ui stack = hud.Child("Callouts");
    // The offset takes half the stack's height off 150: 150 - 3 * 66 = -48. A change in the number
    // of rows has to change both the 3 and the 6.
    stack.At({0.5f, 0.5f}, {0, 150 - 3 * kRowHeight}, {420, 6 * kRowHeight});
    auto* controller = stack.Object()->AddComponent<HUDCalloutController>();
    controller->callouts = tivra::Ref(stack.Object()->AddComponent<Tivra3PrimeCommon::CalloutManager>());
    // The holders' order here is the order a batch shows in.
    const struct {
        CalloutHolder HUDCalloutController::* holder;
        const char* name;
        const char* text;
        uint32_t top, bottom;
        float size;
    } rows[] = {
        {&HUDCalloutController::calloutHolder_SuddenDeathPerfectGame, "PerfectGame", "PERFECT GAME!", 0xfff3c4,
         0xffb13a, 50},
        {&HUDCalloutController::calloutHolder_BigStreak, "BigStreak", "", 0xffe27a, 0xff4a1f, 52},
        {&HUDCalloutController::calloutHolder_Streak, "Streak", "", 0xffe27a, 0xff7a1f, 46},
        {&HUDCalloutController::calloutHolder_SmallStreak, "SmallStreak", "", 0xffffff, 0xffc02e, 40},
        {&HUDCalloutController::calloutHolder_RackBonus, "RackBonus", "PERFECT RACK!", 0xb9ffe0, 0x35f0a0, 42},
        {&HUDCalloutController::calloutHolder_Miss, "Miss", "MISS", 0xffd0d0, 0xff6b6b, 36},
    };
    for (const auto& row : rows) {
        Ui h = stack.Child(row.name);
        h.At({0.5f, 1}, {0, 0}, {420, kRowHeight});
        CalloutHolder& holder = controller->*row.holder;
        holder.holder = tivra::Ref<tivra::SceneObject>(h.Object());
        holder.text = row.text;
        holder.top = Color::Hex(row.top);
        holder.bottom = Color::Hex(row.bottom);
        holder.size = row.size;
        h.Object()->SetActive(false);
    }
    return controller;
}

// Streaks below 2 give an empty text, which EnterCallout takes as nothing to show.
std::string HUDCalloutController::StreakText(int streak) {
    switch (streak) {
        case 2:
            return "GOOD";
        case 3:
            return "GREAT";
        case 4:
            return "HEATING UP";
        case 5:
            return "SMOKING";
        default:
            return streak >= 6 ? "ON FIRE" : "";
    }
}

std::vector<HUDCalloutController::CalloutHolder*> HUDCalloutController::Holders() {
    return {&calloutHolder_Streak,
            &calloutHolder_SmallStreak,
            &calloutHolder_BigStreak,
            &calloutHolder_RackBonus,
            &calloutHolder_SuddenDeathPerfectGame,
            &calloutHolder_Miss};
}

// The slot changes at other streaks than the text does: 4 is HEATING UP in the small slot, 6 is ON
// FIRE in the middle one, and 10 is still ON FIRE but in the big one. None has no slot and gives
// null, which callers must test.
HUDCalloutController::CalloutHolder* HUDCalloutController::GetHolderByType(CalloutType type, int streakValue) {
    switch (type) {
        case CalloutType::Streak:
            return streakValue < 5 ? &calloutHolder_SmallStreak
                                   : (streakValue < 10 ? &calloutHolder_Streak : &calloutHolder_BigStreak);
        case CalloutType::RackBonus:
            return &calloutHolder_RackBonus;
        case CalloutType::Miss:
            return &calloutHolder_Miss;
        case CalloutType::SuddenDeathPerfectGame:
            return &calloutHolder_SuddenDeathPerfectGame;
        case CalloutType::None:
            break;
    }
    return nullptr;
}

void HUDCalloutController::RequestCallout(CalloutType calloutType, int streakNumber, EFlyoffType flyoffType,
                                          int flyoffScore, EPowerupType flyoffPowerupType) {
    CalloutParams p;
    p.calloutType = calloutType;
    // The heat is taken at the time of the request, since the callout may wait behind other
    // batches before it shows.
    p.hotStreakHeat = hotStreakHeat ? std::clamp(hotStreakHeat(), 0.0f, 1.0f) : 0;
    p.streakNumber = streakNumber;
    p.flyoff_type = flyoffType;
    p.flyoff_score = flyoffScore;
    p.flyoff_powerupType = flyoffPowerupType;
    pendingCallouts.push_back(p);
}

// Drops the shown callouts at once, without their fade, and empties their slots.
void HUDCalloutController::ResetCallouts() {
    for (CalloutHolder* h : Holders()) {
        if (Callout* c = h->shown.TryGet()) {
            c->ReturnToPool();
        }
        h->shown = {};
        if (tivra::SceneObject* o = h->holder.TryGet()) {
            o->SetActive(false);
        }
    }
}

void HUDCalloutController::EndAllCallouts() {
    pendingCalloutList.clear();
    pendingCallouts.clear();
    ResetCallouts();
    calloutsCo.Stop();
}

int HUDCalloutController::SiblingIndex(CalloutType type, int streak) {
    CalloutHolder* h = GetHolderByType(type, streak);
    const tivra::SceneObject* o = h ? h->holder.TryGet() : nullptr;
    return o ? o->SiblingIndex() : 0;
}

// Returns false when nothing was shown, and CalloutSeq then skips the exit for that request.
bool HUDCalloutController::EnterCallout(CalloutType type, float heat, int streakNumber, bool instant) {
    CalloutHolder* h = GetHolderByType(type, streakNumber);
    tivra::SceneObject* slot = h ? h->holder.TryGet() : nullptr;
    Tivra3PrimeCommon::CalloutManager* manager = callouts.TryGet();
    if (!slot || !manager) {
        return false;
    }
    std::string text = h->text;
    if (type == CalloutType::Streak) {
        text = StreakText(streakNumber);
        if (text.empty()) {
            return false;
        }
        // ExitCallout is given only the type, so it needs this value to find the slot the streak
        // went to.
        lastStreakValue = streakNumber;
    }
    slot->SetActive(true);
    // Two requests can share a slot, such as streaks of 2 and 3 in one batch; the later one takes
    // the place of the earlier.
    if (Callout* old = h->shown.TryGet()) {
        old->ReturnToPool();
    }
    const CalloutHolder look = *h;
    Callout* c = manager->Spawn(
        slot->Name(),
        [look](Ui parent) {
            Ui body = parent.Child("Callout");
            body.Rect().Stretch();
            Tivra3PrimeCommon::BigNumber(body, "Text", look.text, look.size, look.top, look.bottom,
                                         tivra::TextAlign::Center);
            return body.Object()->AddComponent<Callout>();
        },
        slot);
    if (!c) {
        return false;
    }
    const float speed = instant ? spedUpSpeed : 1;
    // The end isn't known yet; ExitCallout sets the duration when the batch is done with the
    // callout.
    c->duration = 0;
    c->popIn = kPopIn / speed;
    c->fadeOut = kFadeOut / speed;
    // The builder knows only the slot's default text, which is empty for streaks, so text and tint
    // are set after every spawn.
    for (tivra::Label* label : c->Owner().GetComponentsInChildren<tivra::Label>(true)) {
        label->SetText(text);
        // A hot streak glows from white to the fire's orange.
        label->color =
            type == CalloutType::Streak ? tivra::Lerp(Color::White(), Color::Hex(0xff9a5a), heat) : Color::White();
    }
    h->shown = tivra::Ref<Callout>(c);
    LayOut();
    return true;
}

void HUDCalloutController::ExitCallout(CalloutType type, bool instant) {
    CalloutHolder* h = GetHolderByType(type, type == CalloutType::Streak ? lastStreakValue : 0);
    Callout* c = h ? h->shown.TryGet() : nullptr;
    if (!c) {
        return;
    }
    // It fades from now over its fade, sped up with the batch.
    c->fadeOut = kFadeOut / (instant ? spedUpSpeed : 1);
    // With 1.4 s elapsed and a fade of 0.3 s the end falls at 1.7 s, which leaves the whole fade
    // to play.
    c->duration = c->Elapsed() + c->fadeOut;
}

void HUDCalloutController::LayOut() {
    // The shown holders stack from the top in their order, with no gaps.
    int row = 0;
    tivra::SceneObject& stack = Owner();
    for (size_t i = 0; i < stack.ChildCount(); ++i) {
        tivra::SceneObject* child = stack.Child(i);
        if (!child || !child->ActiveSelf()) {
            continue;
        }
        if (auto* rect = child->GetComponent<tivra::RectTransform>()) {
            // Hidden slots take no row: with only the perfect game and the miss showing, they sit
            // at 0 and -66.
            rect->anchoredPosition = {0, -kRowHeight * float(row)};
        }
        ++row;
    }
}

// The list must not be empty, as front() needs an element; OnUpdate checks this before the call.
void HUDCalloutController::TriggerNextCallouts() {
    std::vector<CalloutParams> batch = std::move(pendingCalloutList.front());
    pendingCalloutList.erase(pendingCalloutList.begin());
    calloutsCo.Stop();
    calloutsCo = Start(CalloutSeq(std::move(batch)));
}

// The batch is passed by value so that the routine owns it across its waits.
tivra::Routine HUDCalloutController::CalloutSeq(std::vector<CalloutParams> batch) {
    isSequenceRunning = true;
    ResetCallouts();
    for (CalloutParams& c : batch) {
        c.sorting = SiblingIndex(c.calloutType, c.streakNumber);
    }
    // By the holders' order; requests for one holder keep the order they came in.
    for (size_t i = 1; i < batch.size(); ++i) {
        // The strict comparison stops at equal slots, which is what keeps their order of arrival.
        // A miss asked for before a rack bonus still moves behind it.
        for (size_t j = i; j > 0 && batch[j].sorting < batch[j - 1].sorting; --j) {
            std::swap(batch[j], batch[j - 1]);
        }
    }
    for (CalloutParams& c : batch) {
        c.entered = EnterCallout(c.calloutType, c.hotStreakHeat, c.streakNumber, isBackedUp);
        co_await tivra::WaitRealSeconds(0.1);
    }
    // The hold is counted from here, so the flyoffs use up part of it: with two callouts, 0.25 +
    // 0.08 s pass first and about 0.92 s of the 1.25 remain.
    const double clearTime = tivra::Time::UnscaledNow() + (isBackedUp ? 0.25 : 1.25);
    co_await tivra::WaitRealSeconds(0.25);
    for (size_t i = 0; i < batch.size(); ++i) {
        const CalloutParams& c = batch[i];
        CalloutHolder* h = GetHolderByType(c.calloutType, c.streakNumber);
        FlyoffMgr* f = flyoffs.TryGet();
        // This doesn't ask whether the callout entered: a streak of 1 shows no text, yet its score
        // still flies from the small streak's slot.
        if (c.flyoff_type != EFlyoffType::_INVALID && h && h->holder && f) {
            tivra::Ref<tivra::SceneObject> from = h->holder;
            auto point = canvasPoint;
            f->RequestScoreFlyoff(
                c.flyoff_type, c.flyoff_score,
                [from, point] {
                    // The slot is looked up when the point is asked for; if it is gone or no
                    // canvasPoint was given, a fixed point stands in.
                    const tivra::SceneObject* o = from.TryGet();
                    return o && point ? point(*o) : tivra::Vec2(270, 700);
                },
                c.flyoff_powerupType, nullptr, isBackedUp);
        }
        if (i + 1 < batch.size()) {
            co_await tivra::WaitRealSeconds(0.08);
        }
    }
    if (!isBackedUp) {
        // The hold also ends early when a new batch arrives, because OnUpdate sets isBackedUp
        // while this waits.
        co_await tivra::WaitUntil([this, clearTime] { return isBackedUp || tivra::Time::UnscaledNow() >= clearTime; });
    }
    for (const CalloutParams& c : batch) {
        if (c.entered) {
            ExitCallout(c.calloutType, isBackedUp);
        }
        co_await tivra::WaitRealSeconds(0.1);
    }
    if (!isBackedUp) {
        co_await tivra::WaitRealSeconds(0.25);
    }
    isSequenceRunning = false;
}

void HUDCalloutController::OnUpdate() {
    if (TEST) {
        RequestCallout(CalloutType::Miss, 0, EFlyoffType::_INVALID, -1, EPowerupType::NONE);
    }
    if (!pendingCallouts.empty()) {
        pendingCalloutList.push_back(std::move(pendingCallouts));
        // A moved-from vector is only promised to be valid, not empty, so it is cleared before new
        // requests go in.
        pendingCallouts.clear();
    }
    isBackedUp = false;
    if (!pendingCalloutList.empty()) {
        // EndAllCallouts stops the routine before its last line, leaving isSequenceRunning true.
        // Testing IsRunning as well keeps the queue from waiting forever on a stopped sequence.
        if (isSequenceRunning && calloutsCo.IsRunning()) {
            isBackedUp = true;
        } else {
            isSequenceRunning = false;
            TriggerNextCallouts();
        }
    }
    // A holder whose callout has gone back to its pool leaves the stack.
    bool changed = false;
    for (CalloutHolder* h : Holders()) {
        tivra::SceneObject* o = h->holder.TryGet();
        if (o && o->ActiveSelf() && !h->shown.TryGet()) {
            o->SetActive(false);
            changed = true;
        } else if (o && o->ActiveSelf()) {
            // A pooled callout still exists but is inactive, so the Ref alone doesn't tell that it
            // has finished.
            if (Callout* c = h->shown.TryGet(); c && !c->Owner().ActiveSelf()) {
                h->shown = {};
                o->SetActive(false);
                changed = true;
            }
        }
    }
    if (changed) {
        // The slots below a freed one move up to close the gap.
        LayOut();
    }
}

}  // namespace Tivra3PrimeBasketball
