#pragma once
// The zoom bar behind the cue: a slider whose rim glows while a finger holds it. A finger that slides off the bar
// lets it go: the bar stops following it and the glow goes out, as on the power stick.

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"

namespace tivra {
class RoundedBox;
}

namespace Tivra3PrimePool {

class ZoomSlider : public tivra::Slider, public tivra::PointerExitHandler {
public:
    tivra::Ref<tivra::RoundedBox> glow;

    bool Pressed() const { return pressed; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnPointerExit(tivra::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Glow(bool on);
    bool pressed = false;
};

}  // namespace Tivra3PrimePool
