#pragma once
// A popup's entrance: each time its screen comes up, the panel rises into place from below while the screen
// fades in, in real time, so that a popup opened over a stopped clock still moves.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class PanelEntrance : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> panel;
    tivra::Ref<tivra::CanvasGroup> fade;
    tivra::Vec2 from{0, -645};  // where the panel starts, from its place
    float duration = 0.2f;      // seconds

    // Puts a panel entrance on a screen's root (with a fade for the whole screen) for its panel.
    static PanelEntrance* Add(tivra::SceneObject& screen, tivra::SceneObject& panelObject);
    bool Running() const { return age < duration; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Pose();
    tivra::Vec2 home{0, 0};
    bool homeKnown = false;
    float age = 1e9f;
};

}  // namespace Tivra3PrimeCommon
