/*
 * Shows short-lived callouts and runs each one from request to reuse. A request is either shown at
 * once by TriggerCalloutImmediate or queued until the block time of the last one shown has passed.
 * Showing finds the type's tuning, takes an idle callout or builds one, then initializes, places
 * and spawns it, in that order, because spawning records the place it was given. Step then ticks
 * the live callouts through entering, standing and leaving, and the `gone` callback hands a
 * finished one back to its pool. The Buena, power-up and freeze kinds add their behaviour by
 * extending the spawn, tick and despawn hooks.
 */
#include "games/bingo/ui/callouts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

namespace {

// Overshoots a little and settles: 0 at 0, 1 at 1.
float BackOut(float t) {
    // Shifting t to run from -1 to 0 makes the cubic land on exactly 1 at the end. Halfway it is
    // already past the goal, 1 + 0.25 * 0.351 = 1.088, and it peaks near 1.1 before coming back.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float kOvershoot = 1.70158f;
    return 1 + t * t * ((kOvershoot + 1) * t + kOvershoot);
}

tivra::RectTransform* RectOf(tivra::Component& c) {
    return c.Owner().GetComponent<tivra::RectTransform>();
}

// Lays out `object` and its parents below `top` now, as the frame's layout would, so that a callout just placed
// knows where its parts stand on screen.
void ResolveBelow(tivra::SceneObject* top, tivra::SceneObject* object) {
    // Collected from the object upwards, then resolved in reverse, since each rectangle is worked
    // out from its parent's rectangle and matrix. Objects without a RectTransform are stepped
    // over, and nothing is resolved when `top` has none.
    std::vector<tivra::RectTransform*> chain;
    for (tivra::SceneObject* o = object; o && o != top; o = o->Parent()) {
        if (auto* r = o->GetComponent<tivra::RectTransform>()) {
            chain.push_back(r);
        }
    }
    const tivra::RectTransform* parent = top ? top->GetComponent<tivra::RectTransform>() : nullptr;
    if (!parent) {
        return;
    }
    tivra::RectF rect = parent->Rect();
    tivra::Mat4 matrix = parent->ScreenMatrix();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Resolve(rect, matrix);
        rect = (*it)->Rect();
        matrix = (*it)->ScreenMatrix();
    }
}

}  // namespace

// ---- a callout

void Callout::Initialize(const CalloutSpec& spec) {
    // The callout keeps its own copy of the spec, because Tick, the despawn callback and Release
    // read it long after the request has returned. As callouts are reused, anything a former use
    // may have changed has to be set again here.
    _spec = spec;
    const CalloutParams& p = _spec.Params;
    if (tivra::Label* t = _text.TryGet(); t && !p.Text.empty()) {
        t->SetText(p.Text);
    }
    if (tivra::Label* t = _text2.TryGet()) {
        // Undoes HideText2 from an earlier use; without this a reused callout would keep its
        // points invisible.
        if (tivra::CanvasGroup* g = text2Group.TryGet()) {
            g->alpha = 1;
        }
        // A Scalar takes precedence over Text2, and a Scalar of 0 still shows as "0"; the line is
        // hidden when there is neither.
        const bool shown = p.Scalar.has_value() || !p.Text2.empty();
        t->SetText(p.Scalar ? std::to_string(*p.Scalar) : p.Text2);
        t->Owner().SetActive(shown);
    }
    if (tivra::Label* t = _text3.TryGet()) {
        t->SetText(p.Text3);
        if (tivra::SceneObject* holder = _text3Holder.TryGet()) {
            holder->SetActive(!p.Text3.empty());
        }
    }
    if (tivra::Image* i = icon.TryGet(); i && !p.icon.empty()) {
        i->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(p.icon);
    }
    if (tivra::RoundedBox* b = plate.TryGet()) {
        const tivra::Color c = tivra::Color::Hex(p.color);
        b->look.top = c;
        // The lower end is the same colour at 55% of each channel, so a channel of 0.8 goes down
        // to 0.44.
        b->look.bottom = tivra::Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1);
    }
    // Comes last because the hook reads the type and texts of the spec stored above and may
    // override the colours.
    if (restyle) {
        restyle(*this);
    }
}

void Callout::OnSpawnStart() {
    // Clears what the previous use left behind; a bump of -1 means that no swell is running.
    showing = true;
    leaving = false;
    entered = false;
    _timeAccum = 0;
    exitTime = 0;
    bump = -1;
    if (tivra::RectTransform* r = RectOf(*this)) {
        // The resting place that Tick adds the exit's lift to. The manager must therefore position
        // the callout before spawning it, and the lift is added to this fixed point rather than
        // piling up frame by frame.
        basePosition = r->anchoredPosition;
    }
    // Puts the callout in its starting pose before it is first drawn: with an entry time set, that
    // is scale 0.55 and fully transparent. With no entry time, OnSpawnComplete already runs inside
    // this call.
    Tick(0);
}

void Callout::Despawn() {
    // Leaving starts once per showing; further calls are ignored, so the despawn hook and its
    // callback don't run twice.
    if (!showing || leaving) {
        return;
    }
    leaving = true;
    exitTime = 0;
    OnDespawnStart();
}

void Callout::OnDespawnStart() {
    // Despite its name this runs as the exit begins. The end of the exit is reported through
    // `gone`.
    if (_spec.Params.OnDespawnComplete) {
        _spec.Params.OnDespawnComplete(*this);
    }
}

// ---- a Buena's callout

void BuenaCallout::OnSpawnStart() {
    // Clears the counts of an earlier use. TriggerBuenaCallout sets the real ones by SetBaseBuena
    // after the spawn; set any sooner, they would be wiped here.
    _currentLineCount = 0;
    _currentScore = 0;
    Callout::OnSpawnStart();
}

void BuenaCallout::SetBaseBuena(int lineCount, int score) {
    _currentLineCount = lineCount;
    _currentScore = score;
    ShowCounts();
}

// Adds to the standing totals, where SetBaseBuena replaces them: a base of 1 line and 200 points
// followed by 1 line and 150 shows 350 points with a 2 on the coin.
void BuenaCallout::UpdateBuena(int linesAmount, int score) {
    _currentLineCount += linesAmount;
    _currentScore += score;
    ShowCounts();
    ResetTimeAccum();
    Bump();
}

void BuenaCallout::ShowCounts() {
    if (tivra::Label* t = _text2.TryGet()) {
        t->SetText(std::to_string(_currentScore));
        t->Owner().SetActive(true);
    }
    if (tivra::Label* t = _text3.TryGet()) {
        t->SetText(std::to_string(_currentLineCount));
        if (tivra::SceneObject* holder = _text3Holder.TryGet()) {
            // The same threshold as the Text3 given by TriggerBuenaCallout: a single line has no
            // coin, two or more have one.
            holder->SetActive(_currentLineCount > 1);
        }
    }
}

void BuenaCallout::OnDespawnStart() {
    // The despawn callback runs while the points can still be seen; they are hidden next, and only
    // then does flyPoints get the total, so the callout and the flight don't show them twice.
    Callout::OnDespawnStart();
    // Every line's points leave together, from where they stood.
    HideText2();
    if (tivra::Label* t = _text2.TryGet()) {
        t->SetText("");
    }
    if (flyPoints) {
        flyPoints(*this, _currentScore);
    }
}

// ---- a power-up won

void PowerUpUnlockedCallout::OnSpawnStart() {
    Callout::OnSpawnStart();
    // The type named in the spec wins, then the last one unlocked if that hook is set, and
    // otherwise the type stays invalid.
    _powerUpType = Spec().Params.powerUp != PowerUpType::_INVAlID ? Spec().Params.powerUp
                   : lastPowerUpUnlocked                          ? lastPowerUpUnlocked()
                                                                  : PowerUpType::_INVAlID;
    const PowerUpTuning* t = powerUpTuning ? powerUpTuning(_powerUpType) : nullptr;
    // Without a tuning, the icon, plate and words stay as Initialize and the template left them.
    // This has to follow Initialize, which would paint the plate in the spec's colour again.
    if (t) {
        const tivra::Color c = Style::ColorOf(t->BaseColor);
        if (tivra::Image* i = _powerUpSprite.TryGet(); i && powerUpIcon) {
            i->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(powerUpIcon(_powerUpType));
        }
        if (tivra::RoundedBox* b = _BgSprite.TryGet()) {
            b->look.top = c;
            b->look.bottom = tivra::Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1);
        }
        if (tivra::RoundedBox* g = _GlowSprite.TryGet()) {
            g->look.border = c;
        }
        // The words run from the power-up's colour into white.
        for (const tivra::Ref<tivra::Label>& text : {TextColor1, TextColor2}) {
            if (tivra::Label* l = text.TryGet()) {
                l->effects.gradient = true;
                l->effects.gradientTop = c;
                l->effects.gradientBottom = tivra::Color::White();
            }
        }
    }
    if (playPopupSound) {
        playPopupSound();
    }
}

void PowerUpUnlockedCallout::OnDespawnStart() {
    Callout::OnDespawnStart();
    // An invalid type has no slot to fly to. The flight starts from the icon, or from the whole
    // callout if the icon is gone.
    if (flyToSlot && _powerUpType != PowerUpType::_INVAlID) {
        const tivra::Image* from = _powerUpSprite.TryGet();
        flyToSlot(_powerUpType, Spec().Params.powerUpSlot, from ? from->Owner() : Owner());
    }
}

// ---- the freeze

float TimeFreezeCallout::BarScale(float left, float total) {
    // The share of the freeze still left: 3 of 12 seconds gives 0.25, and 15 of 12 is held at 1. A
    // total of zero or less, or a negative time left, gives a full bar.
    if (total <= 0) {
        return 1;
    }
    return left < 0 ? 1 : std::clamp(left / total, 0.0f, 1.0f);
}

void TimeFreezeCallout::OnTick(float) {
    // Without a freeze to follow, the bar stands full for the callout's lifespan.
    if (!freezeTimeLeft) {
        return;
    }
    const float left = freezeTimeLeft();
    const float scale = BarScale(left, _totalPowerTime);
    if (tivra::SceneObject* bar = _timerImage.TryGet()) {
        bar->SetLocalScale(tivra::Vec3(scale, 1, 1));
    }
    // The freeze has all but run out, or none runs: the callout goes.
    if (!IsLeaving() && (scale <= 0.1f || left < 0)) {
        // With a total of 10 seconds this comes when 1 second is left, which gives the exit time
        // to play. A negative time left needs its own test because BarScale answers 1 for it.
        Despawn();
    }
}

void Callout::Tick(float dt) {
    // Entering, the end of the lifespan and the kind's own OnTick come first, and the pose is set
    // afterwards from the resulting state. A callout told to leave during this tick thus starts
    // its exit in the same tick.
    if (!showing) {
        return;
    }
    const CalloutTuning& t = _spec.Tuning;
    _timeAccum += dt;
    // Remembered on each tick so that GetFlyoffAttachPos still has an answer once the callout is
    // inactive; if the point can't be found, the former value stays.
    AttachPosition(_lastFlyoffAttachPosition);
    // OnSpawnComplete is called once per showing, and not at all for a callout sent off before its
    // entry was over.
    if (!leaving && !entered && (t.EnterSeconds <= 0 || _timeAccum >= t.EnterSeconds)) {
        entered = true;
        if (_spec.Params.OnSpawnComplete) {
            _spec.Params.OnSpawnComplete(*this);
        }
    }
    // A negative lifespan means that it stays until something despawns it.
    if (!leaving && t.Lifespan >= 0 && _timeAccum > t.Lifespan) {
        Despawn();
    }
    // Asked again because Despawn just above may have started the exit.
    if (!leaving) {
        OnTick(dt);
    }
    float scale = 1, alpha = 1, lift = 0;
    if (!leaving && bump >= 0) {
        // Lines joining swell it and let it settle back, fully shown.
        bump += dt;
        // Half a sine wave: 1.2 times the size halfway through kBumpSeconds and back to 1 at the
        // end. The clamp then holds it there, since `bump` isn't reset until the next spawn. This
        // pose replaces the entry's, so a line joining early shows the callout at full opacity.
        scale = 1 + 0.2f * std::sin(3.14159265f * std::clamp(bump / kBumpSeconds, 0.0f, 1.0f));
    } else if (!leaving) {
        // Grows from 0.55 to 1 with BackOut's overshoot, to about 1.045 at most, and is fully
        // opaque after half the entry: a quarter of the way in, alpha is 0.5. The share runs past
        // 1 later, and both uses clamp it.
        const float in = t.EnterSeconds > 0 ? _timeAccum / t.EnterSeconds : 1;
        scale = 0.55f + 0.45f * BackOut(in);
        alpha = std::clamp(in * 2, 0.0f, 1.0f);
    } else {
        exitTime += dt;
        // Halfway out the callout stands at scale 0.925, alpha 0.5 and 12 units up. An exit time
        // of zero or less finishes on the first tick.
        const float out = t.ExitSeconds > 0 ? std::clamp(exitTime / t.ExitSeconds, 0.0f, 1.0f) : 1;
        scale = 1 - 0.15f * out;
        alpha = 1 - out;
        lift = 24 * out;
        if (out >= 1) {
            showing = false;
            if (gone) {
                // The callback is moved out and cleared before it is called, so it runs once and
                // may set a new `gone` without destroying the function being run. By the return
                // the callout may be back in its pool, so no pose is written to it.
                auto done = std::move(gone);
                gone = nullptr;
                done(*this);
            }
            return;
        }
    }
    Owner().SetLocalScale(scale);
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = alpha;
    }
    if (tivra::RectTransform* r = RectOf(*this)) {
        r->anchoredPosition = basePosition + tivra::Vec2{0, lift};
    }
}

// Gives the centre of the attach point in canvas units by dividing screen pixels by the canvas
// scale: a left edge of 200 and a width of 100 at scale 2 give x = 125. When the point, its
// rectangle or its canvas is missing, it returns false and leaves `at` untouched.
bool Callout::AttachPosition(tivra::Vec2& at) const {
    const tivra::SceneObject* point = FlyoffAttachTransform.TryGet();
    const tivra::RectTransform* r = point ? point->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Canvas* canvas = point ? point->GetComponentInParent<tivra::Canvas>() : nullptr;
    if (!r || !canvas) {
        return false;
    }
    const tivra::RectF rect = r->ScreenRect();
    const float scale = canvas->ScaleFactor();
    at = {(rect.x + rect.width / 2) / scale, (rect.y + rect.height / 2) / scale};
    return true;
}

tivra::Vec2 Callout::GetFlyoffAttachPos() const {
    // Starts from the last remembered position and refreshes it only while the callout is active.
    tivra::Vec2 at = _lastFlyoffAttachPosition;
    if (Owner().ActiveInHierarchy()) {
        AttachPosition(at);
    }
    return at;
}

tivra::SceneObject* Callout::TextTransform() const {
    tivra::Label* t = _text.TryGet();
    return t ? &t->Owner() : nullptr;
}

tivra::SceneObject* Callout::Text2Transform() const {
    tivra::Label* t = _text2.TryGet();
    return t ? &t->Owner() : nullptr;
}

float Callout::GetText2FontSize() const {
    const tivra::Label* t = _text2.TryGet();
    return t ? t->style.size : 0;
}

void Callout::HideText2() {
    if (tivra::CanvasGroup* g = text2Group.TryGet()) {
        g->alpha = 0;
    }
}

// ---- the manager

tivra::SceneObject* CalloutManager::GetLayout(ECalloutLayout layout) const {
    // Gives null for a region whose root is gone as well as for an unexpected value;
    // TriggerCalloutImmediate then reports the failure and shows nothing.
    switch (layout) {
        case ECalloutLayout::Lower:
            return LowerRoot.TryGet();
        case ECalloutLayout::Middle:
            return MiddleRoot.TryGet();
        case ECalloutLayout::Upper:
            return UpperRoot.TryGet();
        case ECalloutLayout::Custom:
            return CustomRoot.TryGet();
    }
    tivra::Log::Error(tivra::Format("Not expected layout value: {0}", int(layout)));
    return nullptr;
}

tivra::Vec2 CalloutManager::GetValidOffset(const CalloutTuning& tuning) const {
    if (tuning.IgnorePushDown) {
        return {0, 0};
    }
    // One step down for each showing callout in the same region that asked to push others: two of
    // them give -2 * kPushDownOffset. Other regions don't count.
    float y = 0;
    for (const tivra::Ref<Callout>& ref : pushOffsetCallouts) {
        const Callout* c = ref.TryGet();
        if (c && c->IsShowing() && c->Layout() == tuning.LayoutType) {
            y -= kPushDownOffset;
        }
    }
    return {0, y};
}

Callout* CalloutManager::Take(const std::string& prefab, tivra::SceneObject* parent) {
    // Looks up the pool by prefab name, creating an empty one at first use. References to
    // destroyed callouts are dropped on the way to a usable one.
    auto& pool = idle[prefab];
    while (!pool.empty()) {
        Callout* c = pool.back().TryGet();
        pool.pop_back();
        if (c) {
            // A pooled callout still hangs under the region of its last use, which may not be the
            // one wanted now.
            c->Owner().SetParent(parent);
            c->Owner().SetActive(true);
            return c;
        }
    }
    auto found = templates.find(prefab);
    if (found == templates.end() || !found->second || !parent) {
        return nullptr;
    }
    Callout* made = found->second(tivra::Ui(parent));
    // A template needn't supply the group that Tick fades; it is added here, once per built
    // callout. Interaction and raycasts are turned off so that a callout doesn't take touches
    // meant for the game beneath.
    if (made && !made->group) {
        auto* g = made->Owner().AddComponent<tivra::CanvasGroup>();
        g->interactable = false;
        g->blocksRaycasts = false;
        made->group = tivra::Ref(g);
    }
    // Runs for newly built callouts only, so hooks set here stay on the callout through its later
    // reuses.
    if (made && onCreated) {
        onCreated(*made);
    }
    return made;
}

void CalloutManager::Release(Callout& callout) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&callout](const tivra::Ref<Callout>& r) { return r.TryGet() == &callout; }),
               live.end());
    callout.Owner().SetActive(false);
    // Filed under the prefab name in its own spec, the same name Take looked it up by, so it comes
    // back only for a type sharing that template.
    idle[callout._spec.Tuning.Prefab].emplace_back(&callout);
}

Callout* CalloutManager::TriggerCalloutImmediate(const CalloutParams& params) {
    // Drops callouts that have gone, so the list doesn't grow with each push-down callout shown.
    std::erase_if(pushOffsetCallouts, [](const tivra::Ref<Callout>& r) {
        const Callout* c = r.TryGet();
        return !c || !c->IsShowing();
    });
    const CalloutTuning* tuning =
        library && int(params.Type) < int(ECalloutType::_NUM) ? library->GetTuning(params.Type) : nullptr;
    if (!tuning) {
        tivra::Log::Error(
            tivra::Format("TriggerCallout failing - invalid callout type: {0}", CalloutTypeName(params.Type)));
        return nullptr;
    }
    tivra::SceneObject* parent = GetLayout(tuning->LayoutType);
    Callout* callout = parent ? Take(tuning->Prefab, parent) : nullptr;
    if (!callout) {
        tivra::Log::Error(
            tivra::Format("TriggerCallout failing - no template for callout type: {0}", CalloutTypeName(params.Type)));
        return nullptr;
    }
    callout->Initialize(CalloutSpec{*tuning, params});
    // Beneath the others of its region, moved down past those it makes way for.
    callout->Owner().SetAsFirstSibling();
    if (tivra::RectTransform* r = RectOf(*callout)) {
        const bool custom = tuning->LayoutType == ECalloutLayout::Custom;
        // Custom callouts are anchored to the region's lower left corner, so StartPosition is
        // measured from there; the others are anchored to the middle and ignore StartPosition.
        r->anchorMin = r->anchorMax = custom ? tivra::Vec2{0, 0} : tivra::Vec2{0.5f, 0.5f};
        r->anchoredPosition = (custom ? params.StartPosition : tivra::Vec2{0, 0}) + GetValidOffset(*tuning);
    }
    // Joins the list after its own offset has been worked out, or it would push itself down.
    if (tuning->PushDown) {
        pushOffsetCallouts.emplace_back(callout);
    }
    live.emplace_back(callout);
    // Set at each showing because Tick and Clear empty it. It captures the manager, which must
    // outlive the callouts it shows.
    callout->gone = [this](Callout& c) { Release(c); };
    callout->OnSpawnStart();
    if (tivra::SceneObject* attach = callout->FlyoffAttachTransform.TryGet()) {
        // The frame's layout hasn't reached the new callout yet, so its parts are laid out here;
        // OnFlyoff below can then ask for a position that is already right.
        ResolveBelow(parent, attach);
        callout->AttachPosition(callout->_lastFlyoffAttachPosition);
    }
    if (params.OnFlyoff) {
        params.OnFlyoff(*callout);
    }
    if (!tuning->SlideSound.empty() && playSound) {
        playSound(tuning->SlideSound);
    }
    // Only the queue in Step waits for this. Immediate callouts ignore it but set it anew: one
    // shown at 10.0 with a block time of 0.5 holds the queue until after 10.5.
    blockedUntilRealtime = (realTime ? realTime() : tivra::Time::UnscaledNow()) + double(tuning->BlockTime);
    return callout;
}

// Copies the request to the back of the queue; Step shows the requests in the order they came.
void CalloutManager::TriggerCallout(const CalloutParams& params) {
    pendingCallouts.push_back(params);
}

// An unexpected value is logged and becomes _INVALID, for which TriggerGrade shows nothing.
ECalloutType CalloutManager::GetDaubCallout(EDaubType type) {
    switch (type) {
        case EDaubType::Perfect:
            return ECalloutType::PerfectDaub;
        case EDaubType::Good:
            return ECalloutType::GoodDaub;
        case EDaubType::Okay:
            return ECalloutType::OkayDaub;
        case EDaubType::Miss:
            return ECalloutType::MissDaub;
        case EDaubType::Wrong:
            return ECalloutType::WrongDaub;
        case EDaubType::Late:
            return ECalloutType::LateDaub;
    }
    tivra::Log::Error(tivra::Format("Not expected daub value: {0}", int(type)));
    return ECalloutType::_INVALID;
}

ECalloutType CalloutManager::GetSkipCallout(ESkipType type) {
    switch (type) {
        case ESkipType::Fast:
            return ECalloutType::FastSkip;
        case ESkipType::Okay:
            return ECalloutType::OkaySkip;
        case ESkipType::Slow:
            return ECalloutType::SlowSkip;
        case ESkipType::Miss:
            return ECalloutType::MissDaub;
    }
    tivra::Log::Error(tivra::Format("Not expected daub value: {0}", int(type)));
    return ECalloutType::_INVALID;
}

Callout* CalloutManager::TriggerGrade(ECalloutType type, int score, std::function<void(Callout&)> onFlyoff) {
    // Only one grade is up at a time: the former is sent off first, even when the new type is
    // invalid and nothing follows it.
    DespawnCurrentSkipDaubCallout();
    if (type == ECalloutType::_INVALID) {
        return nullptr;
    }
    // A score of 0 gives no points line at all, while a negative one keeps its minus sign, by
    // which the grade's restyle picks red.
    CalloutParams params{.Type = type,
                         .Text = gradeText ? gradeText(type) : std::string(),
                         .Text2 = score == 0 ? std::string() : std::to_string(score)};
    params.StartPosition = gradePosition ? gradePosition() : tivra::Vec2{0, 0};
    params.OnFlyoff = std::move(onFlyoff);
    Callout* c = TriggerCalloutImmediate(params);
    // Remembered so that the next grade or a Buena can send it off; TriggerGrade is the one place
    // that sets it.
    _skipDaubCallout = tivra::Ref(c);
    return c;
}

Callout* CalloutManager::TriggerDaubCallout(EDaubType daubType, int score, std::function<void(Callout&)> onFlyoff) {
    return TriggerGrade(GetDaubCallout(daubType), score, std::move(onFlyoff));
}

Callout* CalloutManager::TriggerSkipCallout(ESkipType skipType, int score, std::function<void(Callout&)> onFlyoff) {
    return TriggerGrade(GetSkipCallout(skipType), score, std::move(onFlyoff));
}

BuenaCallout* CalloutManager::TriggerBuenaCallout(int lineCount, int score,
                                                  std::function<void(Callout&)> onDespawnComplete) {
    // It takes the place of the grade still up, whose points are already on their way, and is no grade itself.
    DespawnCurrentSkipDaubCallout();
    auto* c = dynamic_cast<BuenaCallout*>(
        TriggerCalloutImmediate({.Type = ECalloutType::Buena,
                                 .Text = gradeText ? gradeText(ECalloutType::Buena) : std::string(),
                                 .Text2 = std::to_string(score),
                                 .Text3 = lineCount >= 2 ? std::to_string(lineCount) : std::string(),
                                 .OnDespawnComplete = std::move(onDespawnComplete)}));
    if (c) {
        // Has to follow the trigger, because spawning resets the counts to zero. Later lines are
        // then added to these by UpdateBuena.
        c->SetBaseBuena(lineCount, score);
    }
    return c;
}

void CalloutManager::DespawnCurrentSkipDaubCallout() {
    if (Callout* c = _skipDaubCallout.TryGet(); c && c->IsShowing()) {
        c->Despawn();
    }
    _skipDaubCallout = {};
}

// Reaches only callouts already shown; requests of this type still in the queue come up later as
// usual.
void CalloutManager::Despawn(ECalloutType type) {
    for (Callout* c : Live()) {
        if (c->Type() == type) {
            c->Despawn();
        }
    }
}

// Returns a separate list, so callers can loop over it while Release removes entries from `live`.
std::vector<Callout*> CalloutManager::Live() const {
    std::vector<Callout*> out;
    for (const tivra::Ref<Callout>& r : live) {
        if (Callout* c = r.TryGet()) {
            out.push_back(c);
        }
    }
    return out;
}

void CalloutManager::Clear() {
    pendingCallouts.clear();
    for (Callout* c : Live()) {
        // Takes callouts away with no exit and no despawn callbacks. `gone` is cleared because the
        // release is done directly here.
        c->showing = false;
        c->gone = nullptr;
        Release(*c);
    }
    pushOffsetCallouts.clear();
    _skipDaubCallout = {};
}

void CalloutManager::OnUpdate() {
    // Multiplies the engine's frame time by the timeScale hook, or by 1 when none is set.
    Step(float(tivra::Time::DeltaTime()) * (timeScale ? timeScale() : 1.0f));
}

void CalloutManager::Step(float dt) {
    // The queue runs on real time, so a held or hurried game doesn't change when its callouts come.
    if (!pendingCallouts.empty() && (realTime ? realTime() : tivra::Time::UnscaledNow()) > blockedUntilRealtime) {
        // At most one request leaves the queue per step. It is removed before being shown, so
        // callbacks run by the new callout can queue more without disturbing it.
        CalloutParams next = std::move(pendingCallouts.front());
        pendingCallouts.pop_front();
        TriggerCalloutImmediate(next);
    }
    // The list is taken after the queue has been served, so a callout just shown gets its first
    // real tick in this step; one triggered by a callback inside the loop waits for the next.
    for (Callout* c : Live()) {
        c->Tick(dt);
    }
}

}  // namespace Tivra3PrimeLoteria
