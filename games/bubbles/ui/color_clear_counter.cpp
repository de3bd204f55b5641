#include "games/bubbles/ui/color_clear_counter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tivra3PrimeBubblePopper {

bool MessageQueueSpeeds::Arrive() {
    if (!active) {
        active = true;
        showing = 1;
        return true;
    }
    waiting.push_back(1);
    const float speed = 1 + std::min(kExtraPerWaiting * float(waiting.size()), kExtraCap);
    for (float& w : waiting) {
        w = std::max(w, speed);
    }
    showing = std::max(showing, speed);
    return false;
}

bool MessageQueueSpeeds::Next() {
    if (waiting.empty()) {
        active = false;
        showing = 1;
        return false;
    }
    showing = waiting.front();
    waiting.erase(waiting.begin());
    return true;
}

void ColorClearCounter::Start(std::string message) {
    text = std::move(message);
    current = target = 0;
    timer = 1;
    hideOnFinish = fading = false;
    visible = true;
    alpha = 1;
}

void ColorClearCounter::SetScoreTarget(int value, bool hide) {
    target = value;
    timer = 0;
    hideOnFinish = hide;
    fading = false;
    alpha = visible ? 1.0f : alpha;
    if (hide && current >= target) {
        fading = visible;
    }
}

void ColorClearCounter::Update(float dt, float speed) {
    if (!visible) {
        return;
    }
    if (current < target) {
        timer += dt * pointsUpdateSpeed * speed;
        current = int(std::ceil(float(target - current) * std::clamp(timer, 0.0f, 1.0f) + float(current)));
        current = std::min(current, target);
        if (hideOnFinish && current >= target) {
            fading = true;
        }
        return;
    }
    if (fading) {
        // Quicker when sped up: half the saving of the speed.
        const float duration = fadeDuration + (fadeDuration / std::max(speed, 0.01f) - fadeDuration) * 0.5f;
        alpha -= dt / std::max(duration, 0.01f);
        if (alpha <= 0) {
            alpha = 0;
            visible = false;
            fading = false;
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
