/*
 * Connects the timer count to the engine's frame time and to the load funnel.
 */
#include "framework/core/proto_timer.h"

#include "engine/core/clock.h"
#include "framework/analytics/funnel_analytics_manager.h"

namespace TivProto {

void ProtoTimer::ConfigureTimer(double duration, double pauseDuration, double pregameDuration,
                                Callback OnPreGameTimeOver, Callback OnGameTimeOver, Callback OnLoseFocus,
                                RegainCallback OnRegainFocus, int pauseLimit) {
    ProtoTimerCount::ConfigureTimer(duration, pauseDuration, pregameDuration, std::move(OnPreGameTimeOver),
                                    std::move(OnGameTimeOver), std::move(OnLoseFocus), std::move(OnRegainFocus),
                                    pauseLimit);
    // Must follow the base call, which clears the handler list; added earlier, this handler would
    // be lost.
    AddPreGameTimeOver([] { FunnelAnalyticsManager::GameClockStarted(); });
}

// Unscaled time keeps the engine's time scale out of the clock; the timer applies only its own
// scale.
void ProtoTimer::OnUpdate() {
    FrameStep(tivra::Time::UnscaledDeltaTime());
}

}  // namespace TivProto
