/*
 * Blends sprite colours over time for two lines and glides the drop line to its height.
 * ColorRoutine is the blender both lines own; LosingLine starts its pulse from the end of a blend
 * to state 0. DropLine hands the losing line its state as a drop is placed and borrows its colour
 * for the markers, but does not update it, so each line needs its own Update every frame.
 */
#include "games/bubbles/world/drop_line.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Color;

// A blend under way is dropped without its callback. The new one starts from the colour on show,
// so a change midway makes no jump. With no time to take, the callback runs before this returns.
void ColorRoutine::Start(tivra::SpriteRenderer& renderer, Color color, float seconds, std::function<void()> whenDone) {
    Stop();
    if (seconds <= 0) {
        renderer.color = color;
        if (whenDone) {
            whenDone();
        }
        return;
    }
    target = tivra::Ref(&renderer);
    from = renderer.color;
    to = color;
    time = seconds;
    elapsed = 0;
    onComplete = std::move(whenDone);
}

// A negative elapsed is the idle mark. The sprite keeps whatever colour it had reached.
void ColorRoutine::Stop() {
    elapsed = -1;
    onComplete = nullptr;
}

void ColorRoutine::Update(float dt) {
    if (elapsed < 0) {
        return;
    }
    // If the sprite is gone the blend ends here and its callback is not run.
    tivra::SpriteRenderer* r = target.TryGet();
    if (!r) {
        Stop();
        return;
    }
    elapsed += dt;
    // Start lets only a positive time through, so the division holds. A long frame is clamped: 0.3
    // s into a 0.25 s blend gives 1 and the exact target colour.
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    r->color = t >= 1 ? to : tivra::Lerp(from, to, t);
    if (t >= 1) {
        elapsed = -1;
        // The callback may start the next routine on this one.
        std::function<void()> done = std::move(onComplete);
        // A moved-from function has no defined content, so it is emptied by hand, and before the
        // call, or a callback set by a new Start would be erased.
        onComplete = nullptr;
        if (done) {
            done();
        }
    }
}

void LosingLine::SetState(int state, float duration) {
    if (states.empty()) {
        return;
    }
    // Rows beyond the table share its last state: with three states, 5 becomes 2. The comparison
    // comes after the clamp, so going from 5 rows to 4 then restarts nothing.
    const int s = std::clamp(state, 0, int(states.size()) - 1);
    if (s == currentState) {
        return;
    }
    currentState = s;
    StopColorCoroutine();
    isTweening = false;
    tivra::SpriteRenderer* r = spriteRenderer.TryGet();
    if (!r) {
        return;
    }
    // On an inactive object the colour is set outright, with no blend and so no pulse.
    if (!r->Owner().ActiveInHierarchy()) {
        r->color = states[size_t(s)];
        return;
    }
    colorRoutine.Start(*r, states[size_t(s)], duration, [this, s] {
        if (s == 0) {
            StartPulse();
        }
    });
}

void LosingLine::StartPulse() {
    tivra::SpriteRenderer* r = spriteRenderer.TryGet();
    if (!r) {
        return;
    }
    pulseFrom = r->color;
    pulseElapsed = 0;
    isTweening = true;
}

void LosingLine::StopColorCoroutine() {
    colorRoutine.Stop();
}

void LosingLine::Update(float dt) {
    // The pulse moves before the colour change, so that a pulse started as the change ends begins from its start.
    if (tivra::SpriteRenderer* r = spriteRenderer.TryGet(); isTweening && r) {
        // Back and forth between the state's colour and the pulse's, eased each way.
        pulseElapsed += dt;
        const float period = std::max(pulseDuration, 0.01f);
        // A full cycle is two periods, and leg runs from 0 to 2 over it. With a period of 0.5 s,
        // 0.75 s gives a leg of 1.5 and so t = 0.5, halfway back.
        const float leg = std::fmod(pulseElapsed, 2 * period) / period;
        const float t = leg <= 1 ? leg : 2 - leg;
        r->color = tivra::Lerp(pulseFrom, pulseColor, tivra::Evaluate(pulseEaseType, t));
    }
    colorRoutine.Update(dt);
}

Color LosingLine::Shown() const {
    const tivra::SpriteRenderer* r = spriteRenderer.TryGet();
    return r ? r->color : Color(1, 1, 1, 0);
}

// The first entry that reaches the count wins, so the table must rise by count. With the default
// one, 2 bubbles give 1, 3 give 0.6 and 6 give 0.3; a count past the last entry takes the smallest
// alpha, and an empty table gives 1.
float DropLine::GetLineAlpha(const std::vector<BubblesToAlphaMap>& maps, int count) {
    float faintest = 1;
    for (const BubblesToAlphaMap& map : maps) {
        if (map.BubblesRemaining >= count) {
            return map.Alpha;
        }
        faintest = std::min(faintest, map.Alpha);
    }
    return faintest;
}

float DropLine::GetLineAlpha() const {
    return GetLineAlpha(alphaMaps, hopperBubblesCount ? hopperBubblesCount() : 0);
}

void DropLine::TriggerLineAdjust(int rows, bool instantly) {
    const GameGrid* g = grid ? grid() : nullptr;
    tivra::SpriteRenderer* r = line.TryGet();
    if (!g || !r) {
        return;
    }
    hidden = false;
    int rowsBeforeLosing = 0;
    const float y = g->CalculateDropLineHeight(rows, rowsBeforeLosing);
    if (losingLine) {
        losingLine->SetState(rowsBeforeLosing, 0.1f);
    }
    // The same number picks the losing line's state, so the warning goes with its state 0. The
    // offset below applies only outside the warning.
    warningState = rowsBeforeLosing < 1;
    targetPosition = {r->Owner().LocalPosition().x, warningState ? y : y + lineOffset, r->Owner().LocalPosition().z};
    Color color = defaultColor;
    color.a = rows >= 1 ? GetLineAlpha() : 0;
    if (instantly) {
        r->Owner().SetLocalPosition(targetPosition);
        SetLineColor(color, 0);
    } else {
        SetLineColor(color, 0.25f);
    }
}

void DropLine::TriggerQuotaSucces() {
    SetLineColor(successColor, 0.2f);
}

void DropLine::TriggerQuotaFailed() {
    SetLineColor(failColor, 0.2f);
}

void DropLine::TriggerQuotaReload() {
    Color color = defaultColor;
    color.a = GetLineAlpha();
    SetLineColor(color, 0.2f);
}

// Only the alpha changes, so the line keeps its hue as it fades. The hidden mark stays until
// OnEnable or the next TriggerLineAdjust that finds both grid and line.
void DropLine::TriggerHide() {
    colorRoutine.Stop();
    hidden = true;
    if (tivra::SpriteRenderer* r = line.TryGet()) {
        Color clear = r->color;
        clear.a = 0;
        colorRoutine.Start(*r, clear, hideTime);
    }
}

void DropLine::SetLineColor(Color color, float time) {
    colorRoutine.Stop();
    if (tivra::SpriteRenderer* r = line.TryGet()) {
        colorRoutine.Start(*r, color, time);
    }
}

void DropLine::OnEnable() {
    hidden = false;
    if (tivra::SpriteRenderer* r = line.TryGet()) {
        // Taking the present place as the target keeps Update from gliding towards an older one.
        targetPosition = r->Owner().LocalPosition();
    }
}

void DropLine::OnDisable() {
    colorRoutine.Stop();
}

void DropLine::Update(float dt) {
    colorRoutine.Update(dt);
    tivra::SpriteRenderer* r = line.TryGet();
    if (!r) {
        return;
    }
    const tivra::Vec3 at = r->Owner().LocalPosition();
    const tivra::Vec3 to = targetPosition - at;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float step = speed * dt;
    // Snapping within one step prevents overshoot and also covers a distance of 0, which would
    // otherwise be a divisor. At speed 6 a 0.05 s frame moves 0.3 units.
    r->Owner().SetLocalPosition(distance <= step ? targetPosition : at + to * (step / distance));
    Color tint = warningState && losingLine ? losingLine->Shown() : quotaBackground ? quotaBackground() : defaultColor;
    // The markers fade with the line.
    tint.a = std::min(tint.a, r->color.a > 0 ? 1.0f : 0.0f) * (hidden ? r->color.a : 1.0f);
    for (const tivra::Ref<tivra::SpriteRenderer>& i : indicators) {
        if (tivra::SpriteRenderer* s = i.TryGet()) {
            s->color = tint;
        }
    }
}

Color DropLine::Shown() const {
    const tivra::SpriteRenderer* r = line.TryGet();
    return r ? r->color : Color(1, 1, 1, 0);
}

}  // namespace Tivra3PrimeBubblePopper
