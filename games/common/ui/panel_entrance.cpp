/*
 * Moves a panel into place and fades its screen in, restarting whenever the component is enabled.
 * OnEnable stores the resting position and resets the age; OnUpdate advances the age, and Pose
 * turns it into offset and alpha.
 */
#include "games/common/ui/panel_entrance.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

PanelEntrance* PanelEntrance::Add(tivra::SceneObject& screen, tivra::SceneObject& panelObject) {
    auto* group = screen.GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = screen.AddComponent<tivra::CanvasGroup>();
    }
    auto* entrance = screen.AddComponent<PanelEntrance>();
    entrance->panel = tivra::Ref(panelObject.GetComponent<tivra::RectTransform>());
    entrance->fade = tivra::Ref(group);
    return entrance;
}

void PanelEntrance::OnEnable() {
    // The resting place is read only once: a panel hidden halfway through its entrance stands off
    // its place, and reading it again would make that offset permanent.
    if (tivra::RectTransform* r = panel.TryGet(); r && !homeKnown) {
        home = r->anchoredPosition;
        homeKnown = true;
    }
    age = 0;
    Pose();
}

void PanelEntrance::Pose() {
    // Halfway through, t is 0.5 and the eased value 0.875, so an eighth of `from` remains (about
    // 81 points below) at alpha 0.5. A duration of zero goes straight to the end.
    const float t = duration > 0 ? std::clamp(age / duration, 0.0f, 1.0f) : 1.0f;
    if (tivra::RectTransform* r = panel.TryGet(); r && homeKnown) {
        r->anchoredPosition = home + from * (1 - tivra::Evaluate(tivra::Ease::OutCubic, t));
    }
    if (tivra::CanvasGroup* g = fade.TryGet()) {
        g->alpha = t;
    }
}

void PanelEntrance::OnUpdate() {
    if (age >= duration) {
        return;
    }
    age += tivra::Time::UnscaledDeltaTime();
    Pose();
}

}  // namespace Tivra3PrimeCommon
