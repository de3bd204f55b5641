/*
 * Keeps two countdowns for the meter, both idle when negative: bumpLeft, after which the bar takes
 * the new fill, and burstAge, which drives the burst and sparkles. SetAnimatedPinataFill starts
 * both and stores the target in lastKnownProgress, but leaves the bar alone. OnUpdate runs them
 * down, and the landing goes through FinishPinataFill to ShowFill, the one place that resizes and
 * recolours the bar. Initialize puts all of this back to empty and sets restScale, the size that
 * each bump swells from.
 */
#include "games/bingo/ui/mini_game_progress_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeLoteria {

void MiniGameProgressFill::Initialize(int boardsTotalAmount) {
    Owner().SetActive(true);
    const bool multi = boardsTotalAmount > 1;
    if (tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = multi ? _multiBoardOffset : _singleBoardOffset;
    }
    const tivra::Vec2 scale = multi ? _multiBoardScale : _singleBoardScale;
    // The tween has to die before the scale is set, or a bump still running would write its old
    // size over the new one.
    bump.Kill();
    restScale = tivra::Vec3(scale.x, scale.y, 1);
    Owner().SetLocalScale(restScale);
    lastKnownProgress = 0;
    // Negative means idle for both countdowns, so a landing left from an earlier game can't refill
    // the bar after this reset.
    bumpLeft = -1;
    burstAge = -1;
    ShowFill(0);
    for (const tivra::Ref<tivra::SceneObject>& sparkle : _fxSparkles) {
        if (tivra::SceneObject* s = sparkle.TryGet()) {
            s->SetActive(false);
        }
    }
    if (tivra::SceneObject* burst = _fxBump.TryGet()) {
        burst->SetActive(false);
    }
}

// The jump is measured without its sign, so a fall bumps the meter just as a rise does. Going from
// 0.2 to 0.4 is a jump of 0.2, above 0.15 but not above 0.3, so two sparkles show.
void MiniGameProgressFill::SetAnimatedPinataFill(float progress) {
    const float jump = std::abs(progress - lastKnownProgress);
    const int sparkles = jump > kThreeSparkles ? 3 : jump > kTwoSparkles ? 2 : 1;
    for (size_t i = 0; i < _fxSparkles.size(); ++i) {
        if (tivra::SceneObject* s = _fxSparkles[i].TryGet()) {
            s->SetActive(int(i) + 1 <= sparkles);
            // Sparkles start at zero size and OnUpdate grows them, so none flashes at full size
            // for a frame.
            s->SetLocalScale(0.0f);
        }
    }
    if (tivra::SceneObject* burst = _fxBump.TryGet()) {
        burst->SetActive(true);
    }
    const tivra::RectTransform* track = fill ? fill->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    // The effects go to where the bar is about to end, ahead of the bar itself: on a track 200
    // wide, a progress of 0.4 puts them at x = 80 while the bar still shows the old fill.
    PlaceAtBarEnd(track ? track->Rect().width * std::clamp(progress, 0.0f, 1.0f) : 0);
    burstAge = 0;
    // The meter swells and settles about its own size, a bump cut short by the next one included.
    const tivra::Vec3 rest = restScale;
    bump.Kill();
    // Half a sine wave takes the factor from 1 up to 1.18 at the middle and back to 1, so the
    // meter ends at its rest size with no extra step.
    bump = tivra::TweenProgress(this, kBumpSeconds, [this, rest](float t) {
        const float swell = 1 + 0.18f * std::sin(t * 3.14159265f);
        Owner().SetLocalScale(tivra::Vec3(rest.x * swell, rest.y * swell, rest.z));
    });
    // A second call before the landing restarts this countdown, so the bar skips the value in
    // between and goes straight to the latest one.
    bumpLeft = kBumpSeconds;
    lastKnownProgress = progress;
}

void MiniGameProgressFill_AE::AE_Bump() {
    if (MiniGameProgressFill* meter = controller.TryGet()) {
        meter->FinishPinataFill();
    }
}

// Clearing the countdown first makes this usable before the bump has run out: OnUpdate then won't
// land the same bump again.
void MiniGameProgressFill::FinishPinataFill() {
    bumpLeft = -1;
    ShowFill(lastKnownProgress);
}

// Counts by the active flag and not by size, so sparkles still at zero scale are included.
int MiniGameProgressFill::SparklesShown() const {
    int shown = 0;
    for (const tivra::Ref<tivra::SceneObject>& sparkle : _fxSparkles) {
        if (const tivra::SceneObject* s = sparkle.TryGet(); s && s->ActiveSelf()) {
            ++shown;
        }
    }
    return shown;
}

void MiniGameProgressFill::ShowFill(float amount) {
    // The clamped value is kept even when there is no bar to draw, so FillAmount stays within 0..1
    // for a progress outside it.
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (tivra::RoundedBox* bar = fill.TryGet()) {
        bar->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {fillAmount, 1};
        // The bar warms from its empty look to its full one as it fills.
        bar->color = tivra::Lerp(emptyColor, fullColor, fillAmount);
    }
    // The burst and the sparkles stand at the bar's end.
    const tivra::RectTransform* track = fill ? fill->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    PlaceAtBarEnd(track ? track->Rect().width * fillAmount : 0);
}

// The burst keeps its own height and only moves along the bar, while sparkles take both
// coordinates from their offsets. A sparkle with no matching offset stays where it is.
void MiniGameProgressFill::PlaceAtBarEnd(float x) {
    if (tivra::SceneObject* burst = _fxBump.TryGet()) {
        burst->GetComponent<tivra::RectTransform>()->anchoredPosition.x = x;
    }
    for (size_t i = 0; i < _fxSparkles.size() && i < sparkleOffsets.size(); ++i) {
        if (tivra::SceneObject* s = _fxSparkles[i].TryGet()) {
            if (auto* rect = s->GetComponent<tivra::RectTransform>()) {
                rect->anchoredPosition = {x + sparkleOffsets[i].x, sparkleOffsets[i].y};
            }
        }
    }
}

void MiniGameProgressFill::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (bumpLeft >= 0) {
        bumpLeft -= dt;
        // True only on the frame that crosses below zero, so each bump lands once. Both branches
        // end in FinishPinataFill.
        if (bumpLeft < 0) {
            // The bump's landing, told through the burst's moment when it has one.
            MiniGameProgressFill_AE* moment = _fxBump ? _fxBump->GetComponent<MiniGameProgressFill_AE>() : nullptr;
            if (moment && moment->controller) {
                moment->AE_Bump();
            } else {
                FinishPinataFill();
            }
        }
    }
    // This return must stay below the landing code, since the bar has to catch up whether or not a
    // burst is playing.
    if (burstAge < 0) {
        return;
    }
    // The burst and the sparkles pop out and fade over half a second.
    burstAge += dt;
    constexpr float kBurstSeconds = 0.5f;
    const float t = std::clamp(burstAge / kBurstSeconds, 0.0f, 1.0f);
    const float pop = std::sin(t * 3.14159265f);
    for (size_t i = 0; i < _fxSparkles.size(); ++i) {
        if (tivra::SceneObject* s = _fxSparkles[i].TryGet(); s && s->ActiveSelf()) {
            // Each sparkle runs a tenth behind the one before: at t = 0.5 the three are at 0.6,
            // 0.5 and 0.4. The factor 1.2 lets the third still reach 1, and so zero size, exactly
            // when t does.
            const float own = std::clamp(t * 1.2f - 0.1f * float(i), 0.0f, 1.0f);
            s->SetLocalScale(std::sin(own * 3.14159265f));
        }
    }
    if (tivra::SceneObject* burst = _fxBump.TryGet()) {
        burst->SetLocalScale(0.6f + 0.8f * t);
        if (auto* graphic = burst->GetComponent<tivra::Graphic>()) {
            graphic->color.a = pop;
        }
    }
    if (t >= 1) {
        burstAge = -1;
        for (const tivra::Ref<tivra::SceneObject>& sparkle : _fxSparkles) {
            if (tivra::SceneObject* s = sparkle.TryGet()) {
                s->SetActive(false);
            }
        }
        if (tivra::SceneObject* burst = _fxBump.TryGet()) {
            burst->SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeLoteria
