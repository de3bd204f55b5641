/*
 * Loops each picture along its own drift, worked out afresh every frame from one shared elapsed
 * time, so no error builds up in position or angle. Unscaled time keeps the pictures moving when
 * the time scale changes.
 */
#include "games/hiddenobject/ui/menu_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeHiddenObject {

void MainMenuAnimation::OnEnable() {
    elapsed = 0;
    drifts.clear();
    for (size_t i = 0; i < elements.size(); ++i) {
        Drift d;
        d.delay = float(i) * stagger;
        d.endRot = float(tivra::UnseededRandom::Range(-turnRange, turnRange));
        // The floor of 0.1 keeps the division by moveTime in OnUpdate from meeting zero.
        d.moveTime = std::max(0.1f, tivra::UnseededRandom::Range(minMoveTime, maxMoveTime));
        if (tivra::Image* image = elements[i].TryGet()) {
            if (auto* rt = image->Owner().GetComponent<tivra::RectTransform>()) {
                d.x = rt->anchoredPosition.x;
            }
            image->color.a = 0;
        }
        // Added even when the picture is gone, because OnUpdate pairs elements and drifts by
        // index.
        drifts.push_back(d);
    }
}

int MainMenuAnimation::Moving() const {
    return int(std::count_if(drifts.begin(), drifts.end(), [this](const Drift& d) { return elapsed >= d.delay; }));
}

void MainMenuAnimation::OnUpdate() {
    elapsed += tivra::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < elements.size() && i < drifts.size(); ++i) {
        tivra::Image* image = elements[i].TryGet();
        const Drift& d = drifts[i];
        if (!image || elapsed < d.delay) {
            continue;
        }
        // With elapsed 9.8, delay 0.8 and moveTime 6 the phase is 3 / 6 = 0.5, which puts y at 400
        // between the default heights.
        const float phase = std::fmod(elapsed - d.delay, d.moveTime) / d.moveTime;
        if (auto* rt = image->Owner().GetComponent<tivra::RectTransform>()) {
            rt->anchoredPosition = {d.x, startY + (endY - startY) * phase};
        }
        image->Owner().SetLocalRotation(tivra::AngleAxis(d.endRot * phase, {0, 0, 1}));
        image->color.a = fadeCurve ? fadeCurve(phase) : 1.0f;
    }
}

}  // namespace Tivra3PrimeHiddenObject
