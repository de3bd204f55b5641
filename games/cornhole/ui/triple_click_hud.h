#pragma once
// The meter HUD of the timing: on a vertical meter, bars for the swinging marker, the power and aim targets and the
// current throw's power and aim errors. Its input grabber passes its touches on as the triple-click events, which
// nothing in the game answers. The game builds it hidden and never shows it.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "framework/core/proto_comp.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class ThrowData;

class TripleClickHUD : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    // The touches it passes on; the grabber's sink.
    tivra::Ref<Tivra3PrimeCommon::PointerSink> BigInputGrabber;
    tivra::Ref<tivra::RectTransform> MainBar;
    tivra::Ref<tivra::RectTransform> PowerTarget, AimTarget, PowerRemnant, AimRemnant, Wagger;
    // The throw whose errors it shows; the game state's current player throw, which the world owns and this drops
    // as soon as the current throw changes.
    ThrowData* CurrentThrowData = nullptr;

    tivra::Event<> TripleClickDown;
    tivra::Event<tivra::PointerEvent> TripleClickDrag;
    tivra::Event<> TripleClickUp;

    // Subscribes to the game state; the scene calls it once the world is set.
    void Listen();
    // A bar's vertical offset in the meter for a height h (0 at the foot, 1 at the top) and the bar's own height.
    static float BarOffset(float h, float barHeight, float meterHeight);
    // The height of a power value (0..1) and of an aim value (-1..1), about the marker's zero height z.
    static float PowerHeight(float value, float z);
    static float AimHeight(float value, float z);

private:
    void FollowThrow(ThrowData* next);
    void Place(const tivra::Ref<tivra::RectTransform>& bar, float h) const;
};

// The grabber's sink: raises the meter's events.
class TripleClickInput : public Tivra3PrimeCommon::PointerSink {
public:
    tivra::Ref<TripleClickHUD> hud;
    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
};

}  // namespace Tivra3PrimeCornhole
