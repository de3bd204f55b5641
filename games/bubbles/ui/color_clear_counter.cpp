/*
 * Drives a bonus counter and renders it as one line of rich text. Start shows the word with the
 * number at 0, SetScoreTarget hands over each running total, and Update, called once a frame,
 * counts towards it and afterwards runs the fade. Counting and fading exclude each other, and
 * Markup only reads the state they leave.
 */
#include "games/bubbles/ui/color_clear_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/format.h"

namespace Tivra3PrimeBubblePopper {

void UIMulticlearMessage::Start(std::string message) {
    text = std::move(message);
    current = target = 0;
    timer = 1;
    hideOnFinish = fading = false;
    visible = true;
    messageAlpha = scoreAlpha = 1;
    scoreRgb[0] = scoreRgb[1] = scoreRgb[2] = 1;
    scoreSize = 100;
}

void UIMulticlearMessage::SetScoreTarget(int value, bool hide, unsigned rgb) {
    target = value;
    timer = 0;
    hideOnFinish = hide;
    fading = false;
    scoreRgb[0] = float((rgb >> 16) & 0xff) / 255;
    scoreRgb[1] = float((rgb >> 8) & 0xff) / 255;
    scoreRgb[2] = float(rgb & 0xff) / 255;
    scoreSize = 100;
    if (visible) {
        messageAlpha = scoreAlpha = 1;
    }
    // Update sets off the fade only from its counting branch, which is skipped when the number is
    // already there, as with 500 shown and 500 as target, so the fade has to begin here.
    if (hide && current >= target) {
        fading = visible;
        fadeClock = swellClock = scoreFadeClock = 0;
    }
}

void UIMulticlearMessage::Update(float dt, float speed) {
    if (!visible) {
        return;
    }
    if (current < target) {
        timer += dt * pointsUpdateSpeed * speed;
        // Each step starts from the number already moved, so the count speeds ahead of the timer:
        // from 0 to 100 at 0.1 a step it shows 10, 28, 50. Rounding up gains at least a point a
        // step, and timer 1 lands on the target.
        current = int(std::ceil(float(target - current) * std::clamp(timer, 0.0f, 1.0f) + float(current)));
        current = std::min(current, target);
        if (hideOnFinish && current >= target) {
            fading = true;
            fadeClock = swellClock = scoreFadeClock = 0;
        }
        return;
    }
    if (!fading) {
        return;
    }
    // Quicker when sped up: half the saving of the speed.
    const float duration =
        std::max(fadeDuration + (fadeDuration / std::max(speed, 0.01f) - fadeDuration) * 0.5f, 0.01f);
    // With a fadeDuration of 1 and speed 2, the duration is 0.75 s. This clock also runs through
    // the swell, so the word fades meanwhile.
    fadeClock += dt;
    messageAlpha = 1 - std::clamp(fadeClock / duration, 0.0f, 1.0f);
    if (swellClock < 1) {
        swellClock += 2 * dt;
        const float p = std::clamp(1 - (1 - swellClock) * (1 - swellClock), 0.0f, 1.0f);
        for (float& c : scoreRgb) {
            c += (1 - c) * p;
        }
        scoreSize = int(100 + 5 * p);
        return;
    }
    scoreFadeClock += dt;
    scoreAlpha = 1 - std::clamp(scoreFadeClock / duration, 0.0f, 1.0f);
    if (scoreAlpha <= 0) {
        messageAlpha = scoreAlpha = 0;
        visible = false;
        fading = false;
    }
}

std::string UIMulticlearMessage::Markup() const {
    auto hex = [](float r, float g, float b, float a) {
        auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        char out[10];
        // Ten chars hold the hash, eight digits and the terminator; the clamp in byte keeps each
        // channel to two digits.
        std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
        return std::string(out);
    };
    return "<color=" + hex(1, 1, 1, messageAlpha) + ">" + text + tivra::Format("<size={0}%>", scoreSize) +
           " <color=" + hex(scoreRgb[0], scoreRgb[1], scoreRgb[2], scoreAlpha) + ">" + tivra::Format("{0:N0}", current);
}

}  // namespace Tivra3PrimeBubblePopper
