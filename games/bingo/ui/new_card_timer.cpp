/*
 * Draws the countdown dial for a new card: a card ring, a combo ring, pause and freeze overlays,
 * frost flakes and two bursts. The dial doesn't advance its own time; OnCardDisplayTimerUpdated
 * supplies it and _currentTime holds the seconds used. Each frame Step reads the feed, and the
 * state decides whether UpdateTimerImage recomputes the ring fills and look flags, after which
 * ApplyLook turns the flags into colour, pulse and visibility. SetTimer comes before StartTimer,
 * which reads the stored delay.
 */
#include "games/bingo/ui/new_card_timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr float kFlakeLife = 1.6f;
constexpr float kFlipTime = 0.22f;

// Stretches a picture over its parent and keeps it out of raycasts, so the dial's layers don't
// take touches.
Ref<tivra::Image> Layer(Ui parent, const std::string& name, const char* sprite, Color color) {
    Ui child = parent.Child(name);
    child.Fill();
    auto image = child.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Green while there is time, amber past half, red for the last quarter.
Color FillColor(float left) {
    // Both limits are strict: exactly 0.5 left is already amber, and exactly 0.25 is already red.
    return left > 0.5f ? Style::kGreen : left > 0.25f ? Color::Hex(0xfacc15) : Style::kRed;
}

}  // namespace

// ---- frost flakes

void FrostFlakes::Play() {
    ages.assign(flakes.size(), -1.0f);
    // The flakes start a little apart, so the frost gathers rather than pops.
    for (size_t i = 0; i < ages.size(); ++i) {
        // A negative age is a wait: flake 0 appears at once, flake 1 after 0.25 s and flake 6
        // after 1.5 s.
        ages[i] = -0.25f * float(i);
    }
}

void FrostFlakes::Step(float dt) {
    // Flakes without an age yet get one well past the end of a drift, so they stay hidden until
    // Play or emission brings them in.
    ages.resize(flakes.size(), 2 * kFlakeLife);
    for (size_t i = 0; i < flakes.size(); ++i) {
        tivra::Image* flake = flakes[i].TryGet();
        if (!flake) {
            continue;
        }
        float& age = ages[i];
        age += dt;
        // A flake whose drift is over starts again only while the frost is still coming.
        if (age >= kFlakeLife && emission) {
            // Subtracting a whole life instead of setting zero keeps the flakes' spacing: an age
            // of 1.65 becomes 0.05.
            age -= kFlakeLife;
        }
        const bool alive = age >= 0 && age < kFlakeLife;
        flake->Owner().SetActive(alive);
        if (!alive) {
            continue;
        }
        const float t = age / kFlakeLife;
        // Each flake begins about 137.5 degrees round from the one before, which spreads
        // neighbours over the circle. While it lives it turns a further 1.2 radians and drifts
        // from 0.75 to 1.2 times the radius.
        const float angle = float(i) * 2.39996f + t * 1.2f;
        const float r = radius * (0.75f + 0.45f * t);
        flake->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = {std::cos(angle) * r,
                                                                                 std::sin(angle) * r};
        flake->Owner().SetLocalRotation(tivra::Quat(Vec3(0, 0, t * 2.5f)));
        // The alpha is near zero at both ends of the drift, so switching the flake on and off
        // doesn't show as a jump.
        flake->color.a = std::sin(t * 3.14159f);
    }
}

// Flakes still waiting with a negative age don't count, nor do those whose drift is over.
bool FrostFlakes::AnyAlive() const {
    return std::any_of(ages.begin(), ages.end(), [](float a) { return a >= 0 && a < kFlakeLife; });
}

// ---- bursts

void WheelBurst::Play() {
    Owner().SetActive(true);
    tivra::Image* image = ring.TryGet();
    if (!image) {
        return;
    }
    // Scale and fade both run on the ring's object, so this stops both from an earlier play before
    // the start values are set. Otherwise the old tweens would go on writing over them.
    tivra::KillTweens(&image->Owner());
    image->Owner().SetLocalScale(0.8f);
    image->color.a = 1;
    tivra::ScaleTo(&image->Owner(), Vec3(1.7f, 1.7f, 1), 0.45f);
    // The callback holds a Ref and looks it up each time, because the ring may be gone before the
    // fade ends.
    tivra::TweenFromTo<float>(&image->Owner(), 1.0f, 0.0f, 0.45f, [r = ring](float a) {
        if (tivra::Image* i = r.TryGet()) {
            i->color.a = a;
        }
    });
}

// ---- the wheel

NewCardTimer* NewCardTimer::Build(Ui parent) {
    Ui root = parent.Child("NewCardTimer");
    root.Fill();
    auto* timer = root.Object()->AddComponent<NewCardTimer>();
    timer->_canvas = root.Add<tivra::CanvasGroup>();
    timer->_canvas->blocksRaycasts = false;
    Ui wheel = root.Child("Wheel");
    wheel.Fill();
    // Only the wheel turns over or shrinks. The frost and the bursts hang from the root beside it
    // and keep their size.
    timer->face = Ref(wheel.Object());
    timer->img_ComboGraceGlow = Layer(wheel, "ComboGraceGlow", "timer_glow", Style::kGold);
    Layer(wheel, "Face", "timer_face", Color::White());
    // The card's time: a dim track under the ring that empties clockwise.
    Layer(wheel, "Track", "timer_ring", Color(0, 0, 0, 0.45f));
    timer->img_CardTimeFill = Layer(wheel, "CardTimeFill", "timer_ring", Style::kGreen);
    timer->img_CardTimeFill->fill = tivra::FillMethod::Radial360;
    // The combo's window round the outside.
    timer->img_ComboTimeFill = Layer(wheel, "ComboTimeFill", "timer_combo_ring", Style::kGold);
    timer->img_ComboTimeFill->fill = tivra::FillMethod::Radial360;
    timer->img_PausedGray = Layer(wheel, "PausedGray", "timer_paused", Color::White());
    timer->img_FrozenBlue = Layer(wheel, "FrozenBlue", "timer_frozen", Color::White());
    // The overlays start hidden and are switched on later: the gray by Step from the feed, the
    // blue by SetFreeze, the glow and the combo ring by ApplyLook.
    timer->img_PausedGray->Owner().SetActive(false);
    timer->img_FrozenBlue->Owner().SetActive(false);
    timer->img_ComboGraceGlow->Owner().SetActive(false);
    timer->img_ComboTimeFill->Owner().SetActive(false);

    Ui frost = root.Child("FreezeParticles");
    // A zero-size holder at the centre lets FrostFlakes place its flakes by plain offsets from the
    // middle of the wheel.
    frost.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto flakes = frost.Add<FrostFlakes>();
    for (int i = 0; i < 7; ++i) {
        Ui f = frost.Child("Flake" + std::to_string(i));
        // Sizes repeat as 12, 15 and 18.
        f.At({0.5f, 0.5f}, {0, 0}, {12 + float(i % 3) * 3, 12 + float(i % 3) * 3});
        auto image = f.Add<tivra::Image>();
        image->sprite = ArtLibrary::Ui("timer_flake");
        image->color = Color::Hex(0xe0f7ff);
        image->raycastTarget = false;
        f.Object()->SetActive(false);
        flakes->flakes.push_back(image);
    }
    timer->_freezeParticles = flakes;

    auto burst = [&](const char* name, Color color) {
        Ui b = root.Child(name);
        b.Fill();
        auto fx = b.Add<WheelBurst>();
        fx->ring = Layer(b, "Ring", "timer_burst", color);
        b.Object()->SetActive(false);
        return fx;
    };
    timer->_usedComboFX = burst("UsedComboFX", Style::kGold);
    timer->_lostComboFX = burst("LostComboFX", Style::kRed);
    timer->UpdateTimerImage(0);
    return timer;
}

void NewCardTimer::SetTimer(float seconds, float delay) {
    _duration = seconds;
    _startDelay = delay;
}

void NewCardTimer::StartTimer() {
    if (!Enabled) {
        return;
    }
    Owner().SetActive(true);
    // The face turns over for the new card.
    if (tivra::SceneObject* f = face.TryGet()) {
        tivra::KillTweens(f);
        // Restores the full size before the flip, which also undoes the shrink to nothing left by
        // HideTimer.
        f->SetLocalScale(Vec3(1, 1, 1));
        // The turn is two halves of 0.11 s: the width goes to zero, and only on completion does it
        // open again.
        tivra::ScaleTo(f, Vec3(0, 1, 1), kFlipTime / 2).OnComplete([r = face] {
            if (tivra::SceneObject* o = r.TryGet()) {
                tivra::ScaleTo(o, Vec3(1, 1, 1), kFlipTime / 2);
            }
        });
    }
    // The delay is kept as negative time used, which Step clamps to a full ring until
    // OnCardDisplayTimerUpdated replaces the value.
    _currentTime = -_startDelay;
    UpdateTimerImage(0);
    // Only a stopped timer is switched on here. A paused one keeps its pause for the new card and
    // needs Resume.
    if (_state == ETimerState::Off) {
        _state = ETimerState::On;
    }
}

// The rings aren't redrawn, so they keep their last fill: Step recomputes them only in the On and
// PausedFilled states.
void NewCardTimer::StopTimer() {
    if (!Enabled || _state == ETimerState::Off) {
        return;
    }
    _state = ETimerState::Off;
    _currentTime = 0;
}

// Plain Paused leaves the fills as they stand, while PausedFilled makes Step redraw with v = 1
// every frame. Calling this again while paused switches between the two.
void NewCardTimer::Pause(bool preserveFullFill) {
    if (!Enabled || _state == ETimerState::Off) {
        return;
    }
    _state = preserveFullFill ? ETimerState::PausedFilled : ETimerState::Paused;
}

// A stopped timer can't be resumed; StartTimer is the way out of Off.
void NewCardTimer::Resume() {
    if (!Enabled || _state == ETimerState::Off) {
        return;
    }
    _state = ETimerState::On;
}

void NewCardTimer::SetFreeze(bool frozen) {
    isFrozen = frozen;
    if (FrostFlakes* flakes = _freezeParticles.TryGet()) {
        // Turning emission off doesn't clear the frost: flakes already drifting finish their run
        // and just don't start over.
        flakes->emission = frozen;
        if (frozen) {
            flakes->Play();
        }
    }
    if (frozen) {
        UpdateTimerImage(1);
    }
    if (tivra::Image* blue = img_FrozenBlue.TryGet()) {
        blue->Owner().SetActive(frozen);
    }
}

void NewCardTimer::OnEnable() {
    // Shown again while frozen: the frost starts over.
    if (isFrozen) {
        if (FrostFlakes* flakes = _freezeParticles.TryGet()) {
            flakes->emission = true;
            flakes->Play();
        }
    }
}

// Changes the alpha only. The object stays active, so Step keeps running and the dial is up to
// date when shown again.
void NewCardTimer::Hide(bool hide) {
    if (tivra::CanvasGroup* group = _canvas.TryGet()) {
        group->alpha = hide ? 0.0f : 1.0f;
    }
}

void NewCardTimer::HideTimer() {
    if (tivra::SceneObject* f = face.TryGet()) {
        tivra::KillTweens(f);
        tivra::ScaleTo(f, Vec3(0, 0, 1), 0.25f);
    }
}

void NewCardTimer::OnCardDisplayTimerUpdated(float time) {
    // The argument is the time left, turned here into time used: with a duration of 8, a time of 6
    // gives 2. Anything above the duration counts as nothing used.
    _currentTime = time >= _duration ? 0.0f : _duration - time;
}

void NewCardTimer::OnStreakActive() {
    look.isFlashing = false;
    ApplyLook();
    if (WheelBurst* fx = _usedComboFX.TryGet()) {
        fx->Play();
    }
}

void NewCardTimer::OnComboLost() {
    if (WheelBurst* fx = _lostComboFX.TryGet()) {
        fx->Play();
    }
}

void NewCardTimer::OnUpdate() {
    // Unscaled time keeps the pulses and frost moving at their own pace when the game's time scale
    // changes.
    Step(tivra::Time::UnscaledDeltaTime());
}

void NewCardTimer::Step(float dt) {
    clock += dt;
    const NewCardTimerFeed run = feed ? feed() : NewCardTimerFeed{};
    if (tivra::Image* gray = img_PausedGray.TryGet()) {
        gray->Owner().SetActive(run.gameTimerPaused);
    }
    if (FrostFlakes* flakes = _freezeParticles.TryGet()) {
        flakes->Step(dt);
    }
    switch (_state) {
        case ETimerState::PausedFilled:
            UpdateTimerImage(1);
            break;
        case ETimerState::On:
            // Once the time is used up nothing is redrawn, so the ring holds its last fill. A zero
            // duration can still get in here with a negative start delay, hence the guard on the
            // division.
            if (_currentTime < _duration) {
                isFlashing = _duration - _currentTime <= FlashTime;
                UpdateTimerImage(_duration > 0 ? std::clamp(_currentTime / _duration, 0.0f, 1.0f) : 1.0f);
            }
            break;
        default:
            break;
    }
    // Has to follow UpdateTimerImage, which replaces the ring's whole colour, alpha included; the
    // pulse would be lost the other way round.
    ApplyLook();
}

// Takes the share of time used, so v = 0.6 leaves the ring at 0.4 and amber. Combo needs r below 2
// and grace needs r above 1, so they never hold together: a = 3 with r = 1 is a combo whose ring
// empties with the card's, while r = 2 is grace with a full ring.
void NewCardTimer::UpdateTimerImage(float v) {
    const NewCardTimerFeed run = feed ? feed() : NewCardTimerFeed{};
    const int a = run.activeStreakCount;
    const int r = run.remainingCardsToLoseStreak;
    if (tivra::Image* fill = img_CardTimeFill.TryGet()) {
        fill->fillAmount = 1 - v;
        fill->color = FillColor(1 - v);
    }
    look.isFlashing = isFlashing;
    look.isCombo = a > 1 && r < 2 && v > 0 && v < 1;
    look.isComboGrace = r > 1;
    if (tivra::Image* combo = img_ComboTimeFill.TryGet()) {
        combo->fillAmount = r < 2 ? 1 - v : 1.0f;
    }
}

// What an animator would make of the parameters: the card ring pulses while flashing, the combo ring shows gold
// while the streak waits on this card and glows calmly while it has cards to spare.
void NewCardTimer::ApplyLook() {
    if (tivra::Image* fill = img_CardTimeFill.TryGet()) {
        // While flashing, the alpha swings between 0.55 and 1 and the size follows it slightly.
        // Otherwise both return to 1, which clears what the last flash left.
        const float pulse = look.isFlashing ? 0.55f + 0.45f * std::abs(std::sin(clock * 10)) : 1.0f;
        fill->color.a = pulse;
        fill->Owner().SetLocalScale(look.isFlashing ? 1 + 0.05f * pulse : 1.0f);
    }
    if (tivra::Image* combo = img_ComboTimeFill.TryGet()) {
        combo->Owner().SetActive(look.isCombo || look.isComboGrace);
        combo->color = look.isCombo ? Style::kGold : Color(Style::kGold.r, Style::kGold.g, Style::kGold.b, 0.7f);
    }
    if (tivra::Image* glow = img_ComboGraceGlow.TryGet()) {
        glow->Owner().SetActive(look.isComboGrace || look.isCombo);
        glow->color.a = look.isCombo ? 0.55f + 0.35f * std::abs(std::sin(clock * 6)) : 0.35f;
    }
}

}  // namespace Tivra3PrimeLoteria
