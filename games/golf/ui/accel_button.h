#pragma once
// The hold-to-speed-up button: while the ball flies, rolls and comes to rest, holding it runs the shot four times as
// fast; letting go (or the button going away) runs it at its own pace again.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class AccelButton : public tivra::Component, public tivra::PointerDownHandler, public tivra::PointerUpHandler {
public:
    tivra::Ref<GWorld> world;

    static AccelButton* Build(tivra::Ui canvas, GWorld& world);
    // Shown while the shot plays out: in flight, in its outro and as the ball is dropped.
    static bool ShownIn(EState state);
    bool Held() const { return held; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Set(bool active);
    bool held = false;
};

}  // namespace Tivra3PrimeGolf
