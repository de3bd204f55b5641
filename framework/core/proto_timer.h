#pragma once
// The game clock of the framework as a component: the counting of ProtoTimerCount (proto_timer_count.h), stepped
// on the engine's unscaled frames and told of the application's focus, with the clock's start reported to the
// load funnel.

#include "framework/core/proto_comp.h"
#include "framework/core/proto_timer_count.h"

namespace TivProto {

class ProtoTimer : public ProtoComp, public ProtoTimerCount {
public:
    // As the count's; the load funnel hears of the clock's start after the game's own handler.
    void ConfigureTimer(double duration, double pauseDuration, double pregameDuration, Callback OnPreGameTimeOver,
                        Callback OnGameTimeOver, Callback OnLoseFocus, RegainCallback OnRegainFocus, int pauseLimit);

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override { FocusChanged(focused); }
    void OnApplicationPause(bool paused) override { FocusChanged(!paused); }
};

}  // namespace TivProto
