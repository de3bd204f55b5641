#pragma once
// A touchable thing of the world (a sprite with a collider) that acts as a button: a press that began while it
// was interactable and is released over it, never having left it, raises `OnClick`. While the press is held it looks
// pressed: a little smaller, and every sprite and interface picture on it and beneath it a shade darker.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace tivra {
class Graphic;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class SpriteButton : public tivra::Component,
                     public tivra::PointerDownHandler,
                     public tivra::PointerUpHandler,
                     public tivra::PointerExitHandler,
                     public tivra::PointerClickHandler {
public:
    tivra::Event<> OnClick;
    bool interactable = true;
    // The pressed look: the share of its size it keeps and of each colour's brightness (alpha is kept).
    float pressedScale = 0.94f;
    float pressedShade = 0.78f;

    // True while a press that began on it is held; gives that press.
    bool isTouching(tivra::PointerEvent& out) const {
        out = eventData;
        return touching;
    }
    bool LooksPressed() const { return looksPressed; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    // The held press slid off: this press clicks no more, even if it comes back, and the button looks at rest.
    void OnPointerExit(tivra::PointerEvent& event) override;
    // A release over the object it was pressed on: the press did not leave it.
    void OnPointerClick(tivra::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    // A colour the pressed look replaced: put back on release unless the game has changed it since.
    struct Shaded {
        tivra::Ref<tivra::SpriteRenderer> sprite;
        tivra::Ref<tivra::Graphic> graphic;
        tivra::Color color, shaded;
    };
    void LookPressed(bool pressedLook);

    tivra::PointerEvent eventData;
    bool touching = false;
    bool exited = false;
    bool pressed = false;
    bool looksPressed = false;
    tivra::Vec3 restScale{1, 1, 1}, pressedSize{1, 1, 1};
    std::vector<Shaded> shaded;
};

}  // namespace Tivra3PrimeCommon
