/*
 * Offers the player two hints, one for the power stick and one for fine aiming, in bubbles
 * borrowed from a pool. The power hint runs on a countdown in OnUpdate, the fine-aiming hint on a
 * coroutine that waits for a quiet, legal aim. Each bubble times, fades and returns itself; its
 * close action clears the reference the hints hold to it. What was seen, used and counted lives in
 * the SDK's local storage, so it carries over between games. StartHints arms both hints, and the
 * balls starting or stopping, a change of power and the game's end cancel or restart them.
 */
#include "games/pool/ui/gameplay_hints.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/pool/flow/pool_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;

// --- the bubble

HintBubble* HintBubble::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("Hint");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {300, 96};
    o->AddComponent<tivra::CanvasGroup>();
    auto* frame = o->AddComponent<tivra::RoundedBox>();
    frame->look = {.top = Color::Hex(0xfff6d8),
                   .bottom = Color::Hex(0xffe08a),
                   .radius = 22,
                   .borderWidth = 3,
                   .border = Color::Hex(0xff3fa4),
                   .shadow = true};
    // The arrow: a small turned square at the edge that faces the target.
    tivra::SceneObject* arrow = o->CreateChild("Arrow");
    auto* arrowRect = arrow->AddComponent<tivra::RectTransform>();
    arrowRect->anchorMin = arrowRect->anchorMax = {0.5f, 0};
    arrowRect->sizeDelta = {22, 22};
    arrow->SetLocalRotation(tivra::AngleAxis(45, {0, 0, 1}));
    auto* arrowBox = arrow->AddComponent<tivra::RoundedBox>();
    arrowBox->look = {.top = Color::Hex(0xffe08a), .bottom = Color::Hex(0xffe08a), .radius = 3};
    // Neither the arrow nor the label takes touches, so the frame's own raycastTarget, set at each
    // ShowHint, decides alone whether the bubble blocks them.
    arrowBox->raycastTarget = false;
    tivra::SceneObject* textObject = o->CreateChild("Text");
    auto* textRect = textObject->AddComponent<tivra::RectTransform>();
    textRect->Stretch(16, 8, 16, 8);
    auto* label = textObject->AddComponent<tivra::Label>();
    label->style.family = "Inter";
    label->style.size = 19;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.color = Color::Hex(0x2a1030);
    label->color = label->style.color;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    label->raycastTarget = false;
    auto* bubble = o->AddComponent<HintBubble>();
    bubble->text = tivra::Ref(label);
    bubble->arrow = tivra::Ref(arrow);
    return bubble;
}

// Clears what the last use of a pooled bubble left behind. A returnIn of -1 means that no return
// to the pool is pending.
void HintBubble::ObjectActivated() {
    open = false;
    returnIn = -1;
    shown = 0;
}

// Calling this on a bubble that is already open replaces its close action without running the old
// one, and the pop-in starts over. It also cancels a pending return, so a bubble reused while
// fading is not taken away.
void HintBubble::ShowHint(Vec2 at, const std::string& words, float autoCloseTime, Vec2 localOffset,
                          std::function<void()> onCloseAction, bool closeOnTap, bool pointUp,
                          std::function<bool()> earlyCloseReason) {
    caption = words;
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(words);
    }
    if (auto* rect = GetComponent<tivra::RectTransform>()) {
        // The bubble stands above its target (below it when it points up), its arrow at the target.
        const Vec2 offset(localOffset.x, pointUp ? -localOffset.y : localOffset.y);
        // With the height of 96 the lift is 48 + 18 = 66: the edge that carries the arrow stays 18
        // units off the target when there is no offset.
        const float lift = (rect->sizeDelta.y / 2 + 18) * (pointUp ? -1.0f : 1.0f);
        // The bubble's middle is its pivot: the arrow, `offset` back from the middle, lands on the target.
        rect->anchoredPosition = at + offset + Vec2(0, lift);
    }
    if (auto* a = arrow.TryGet()) {
        if (auto* r = a->GetComponent<tivra::RectTransform>()) {
            r->anchorMin = r->anchorMax = {0.5f, pointUp ? 1.0f : 0.0f};
            r->anchoredPosition = {-localOffset.x, 0};
        }
    }
    earlyClose = std::move(earlyCloseReason);
    onClose = std::move(onCloseAction);
    tapCloses = closeOnTap;
    // A bubble that a tap does not close lets the touch through to what lies under it (the table, a control).
    if (auto* frame = GetComponent<tivra::RoundedBox>()) {
        frame->raycastTarget = closeOnTap;
    }
    open = true;
    returnIn = -1;
    closeTime = autoCloseTime;
    shown = 0;
    openFor = 0;
}

// Only ever lengthens the time left: 5 stays 5 when asked for 3. A bubble with a close time of 0
// gets a limit by this.
void HintBubble::IncreaseCloseTimeTo(float seconds) {
    closeTime = std::max(closeTime, seconds);
}

// Ends the bubble once; later calls return at the first check, so the close action cannot run
// twice for one showing.
void HintBubble::CloseToolTip() {
    if (!open) {
        return;
    }
    open = false;
    // It fades for a second, then goes back to its pool.
    returnIn = 1;
    // The action is moved out and the member emptied before the call, because the action may reach
    // back into this bubble or its owner. By then the bubble already counts as closed.
    if (auto action = std::move(onClose)) {
        onClose = nullptr;
        action();
    }
}

void HintBubble::OnPointerDown(tivra::PointerEvent&) {
    if (open && tapCloses) {
        CloseToolTip();
    }
}

void HintBubble::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (open) {
        // An auto-close time of 0 never closes by itself.
        if ((closeTime != 0 && closeTime <= 0) || (earlyClose && earlyClose())) {
            CloseToolTip();
        } else if (closeTime > 0) {
            // Time that runs out goes below zero and the next update closes the bubble. Landing on
            // exactly 0 would read as "never closes", so that case is pushed to -1.
            closeTime = std::max(-1.0f, closeTime - dt);
            if (closeTime == 0) {
                closeTime = -1;
            }
        }
    }
    // At a rate of 5 the fade takes 0.2 seconds either way; a closing bubble spends the rest of
    // its second invisible before it goes back to the pool.
    shown = std::clamp(shown + (open ? dt : -dt) * 5, 0.0f, 1.0f);
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = shown;
    }
    // The bubble breathes from the moment it opened, so the same game looks the same whenever it is played.
    openFor = open ? openFor + tivra::Time::UnscaledDeltaTime() : 0;
    // Grows from 0.85 to full size with the fade, and swings by 0.02 around that while open.
    const float s = 0.85f + 0.15f * shown + (open ? 0.02f * std::sin(openFor * 5) : 0);
    Owner().SetLocalScale({s, s, 1});
    if (returnIn >= 0) {
        returnIn -= dt;
        if (returnIn < 0) {
            ReturnToPool();
        }
    }
}

// --- the hints

int GameplayHints::Stored(const char* key) {
    // Without the SDK every key reads as 0 and Store does nothing, so the hints behave as for a
    // new player each time.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, 0, Tivra3PrimeAPI::StorageScope::None) : 0;
}

void GameplayHints::Store(const char* key, int value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, value, Tivra3PrimeAPI::StorageScope::None);
    }
}

bool GameplayHints::SeenPowerHint() const {
    return Stored("SeenPowerHint") == 1;
}
bool GameplayHints::SeenFineTuningHint() const {
    return Stored("SeenFineTuningKey") == 1;
}
bool GameplayHints::UsedFineTuining() const {
    return Stored("UsedFineTuningKey") == 1;
}
int GameplayHints::FineTuningHintCount() const {
    return Stored("SeenFineTuningKey_Count");
}

// The turns to let pass before the fine-aiming hint returns, for a player who has used fine
// aiming. The gap grows with each showing: counts 1, 2 and 3 give as many turns, and 0 or anything
// above 3 gives 4.
int GameplayHints::NumberOfTurnWithoutUsignFineAdjustment() const {
    const int count = FineTuningHintCount();
    return count >= 1 && count <= 3 ? count : 4;
}

bool GameplayHints::PowerHintShown() const {
    const HintBubble* b = powerBarHint.TryGet();
    return b && b->IsOpen();
}

bool GameplayHints::FineHintShown() const {
    const HintBubble* b = fineAdjHint.TryGet();
    return b && b->IsOpen();
}

bool GameplayHints::Touching() const {
    return tivra::Input::FingerCount() > 0 || tivra::Input::MouseButtonHeld(tivra::MouseButton::Left);
}

void GameplayHints::StartHints() {
    if (!SeenPowerHint()) {
        // Marked as seen when the countdown is armed, not when the bubble appears, so a game left
        // early uses up the offer too.
        Store("SeenPowerHint", 1);
        powerBarHintTimerRemain = powerBarHintTimer;
        beforeGameTime = 0;
        isPowerBarHintTimerActive = true;
    }
    if (!SeenFineTuningHint()) {
        Store("SeenFineTuningKey", 1);
        StartFineAdjustmentsHint();
    }
}

void GameplayHints::StopAllHints() {
    StopFineAdjustmentsHint();
    isPowerBarHintTimerActive = false;
    HidePowerHint();
}

void GameplayHints::StartFineAdjustmentsHint() {
    // Stopping the old coroutine first keeps at most one wait running. The old bubble goes
    // straight back without CloseToolTip, so its close action does not run and the reference is
    // cleared by hand.
    fineTuningHintCoroutine.Stop();
    if (HintBubble* b = fineAdjHint.TryGet()) {
        b->ReturnToPool();
        fineAdjHint = {};
    }
    fineTuningHintCoroutine = Start(FineAdjustmentHint());
}

void GameplayHints::StopFineAdjustmentsHint() {
    fineTuningHintCoroutine.Stop();
    if (HintBubble* b = fineAdjHint.TryGet()) {
        b->CloseToolTip();
    }
    fineAdjHint = {};
}

tivra::Routine GameplayHints::FineAdjustmentHint() {
    co_await tivra::WaitSeconds(DelayToShowFineAdjHint());
    // The finger must be off the glass and the aim on a ball that may be hit, for the whole interval.
    float timer = delayToShowFineAdjHint_afterRelease;
    while (timer >= 0) {
        const PoolWorld* w = world.TryGet();
        const AimCollision aim = w ? w->CurrentAim() : AimCollision{};
        const bool legal = w && w->mode && aim.kind == AimCollision::Kind::Ball && w->mode->CanHitBall(aim.TargetBall);
        if (w && w->gameParameters.GameEndedValue.Value()) {
            co_return;
        }
        // Any touch, illegal aim or hidden cue restarts the whole interval. The order matters:
        // `legal` is true only when there is a world, so `w->cueVisible` is not read through a
        // null pointer.
        if (Touching() || !legal || !w->cueVisible) {
            timer = delayToShowFineAdjHint_afterRelease;
        }
        co_await tivra::NextFrame();
        timer -= tivra::Time::DeltaTime();
    }
    Tivra3PrimeCommon::ObjectPool<HintBubble>* pool = bubbles.TryGet();
    HintBubble* bubble = pool ? pool->GetInstance() : nullptr;
    if (bubble) {
        const Vec2 at = fineAdjustPoint ? fineAdjustPoint() : Vec2(270, 140);
        // A tap closes this bubble, while the power hint lets touches through to the stick beneath
        // it.
        bubble->ShowHint(at, kFineHint, lifeOfHint, {0, 0}, [this] { fineAdjHint = {}; }, true, false, nullptr);
        fineAdjHint = tivra::Ref(bubble);
    }
    // The raised count widens the next gap, see NumberOfTurnWithoutUsignFineAdjustment. It rises
    // even when the pool gave no bubble, but not when the game ended during the wait.
    Store("SeenFineTuningKey_Count", FineTuningHintCount() + 1);
    countTurnWithoutUsignFineAdjustment = 0;
}

void GameplayHints::ShowPowerHint() {
    if (HintBubble* b = powerBarHint.TryGet()) {
        b->ReturnToPool();
    }
    Tivra3PrimeCommon::ObjectPool<HintBubble>* pool = bubbles.TryGet();
    HintBubble* bubble = pool ? pool->GetInstance() : nullptr;
    if (!bubble) {
        return;
    }
    const Vec2 at = powerBarPoint ? powerBarPoint() : Vec2(470, 700);
    bubble->ShowHint(
        at, kPowerHint, lifeOfHint, powerBarHintLocalOffset, [this] { powerBarHint = {}; }, false, false, nullptr);
    powerBarHint = tivra::Ref(bubble);
}

void GameplayHints::HidePowerHint() {
    if (HintBubble* b = powerBarHint.TryGet()) {
        b->CloseToolTip();
    }
    powerBarHint = {};
}

void GameplayHints::OnStart() {
    // Any change of the cue's power: the player found the stick.
    if (PoolWorld* w = world.TryGet()) {
        w->cue.CuePowerValue.OnValueChanged.Add(this, [this](double) { PowerTouched(); });
        // The game's end takes both hints away, the outro included.
        w->gameParameters.GameEndedEvent.Add(this, &GameplayHints::StopAllHints);
    }
}

void GameplayHints::OnDisable() {
    StopAllHints();
}

void GameplayHints::OnDestroy() {
    // The subscriptions made in OnStart point at this object, so they must go before it does. The
    // world may already be gone, hence the check.
    if (PoolWorld* w = world.TryGet()) {
        w->cue.CuePowerValue.OnValueChanged.RemoveAll(this);
        w->gameParameters.GameEndedEvent.RemoveAll(this);
    }
}

void GameplayHints::PowerTouched() {
    // The player found the stick: the hint is never offered again.
    isPowerBarHintTimerActive = false;
    HidePowerHint();
}

// Once this is stored, the hint stops being offered after every turn and follows the growing gaps
// instead.
void GameplayHints::FineTuningUsed() {
    countTurnWithoutUsignFineAdjustment = 0;
    Store("UsedFineTuningKey", 1);
    StopFineAdjustmentsHint();
}

void GameplayHints::BallsStartedMoving() {
    isPowerBarHintTimerActive = false;
    HidePowerHint();
    StopFineAdjustmentsHint();
}

void GameplayHints::BallsStoppedMoving() {
    const PoolWorld* w = world.TryGet();
    if (!w || w->gameParameters.GameIsAboutToEnd.Value() || w->GameEnded()) {
        StopAllHints();
        return;
    }
    ++countTurnWithoutUsignFineAdjustment;
    // With two showings stored, a player who has used fine aiming gets the hint at the second
    // stop. The turn counter goes back to 0 only when the hint's wait completes or fine aiming is
    // used, so a wait cut short by a shot is tried again at the next stop.
    if (countTurnWithoutUsignFineAdjustment >= NumberOfTurnWithoutUsignFineAdjustment() || !UsedFineTuining()) {
        StartFineAdjustmentsHint();
    }
}

void GameplayHints::OnUpdate() {
    const PoolWorld* w = world.TryGet();
    if (!w || !isPowerBarHintTimerActive) {
        return;
    }
    // The power hint counts down with the game clock, and waits while the other hint is pending or shown.
    const double left = w->clock.GetGameTimeLeft();
    // Zero means no reading yet. Taking the first reading as the baseline makes the first step 0;
    // with 90 seconds left, 0 - 90 would otherwise add 90 to the countdown.
    if (beforeGameTime == 0) {
        beforeGameTime = left;
    }
    powerBarHintTimerRemain -= float(beforeGameTime - left);
    // While the other hint is pending or open the countdown is held at 3, so the power hint comes
    // no sooner than three seconds of game clock after it. If time runs out during a touch, the
    // hint waits for the release.
    if (fineTuningHintCoroutine.IsRunning() || FineHintShown()) {
        powerBarHintTimerRemain = 3;
    } else if (powerBarHintTimerRemain <= 0 && !Touching()) {
        isPowerBarHintTimerActive = false;
        powerBarHintTimerRemain = 0;
        ShowPowerHint();
    }
    beforeGameTime = left;
}

}  // namespace Tivra3PrimePool
