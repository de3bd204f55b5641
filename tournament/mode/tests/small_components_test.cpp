// The tournament scene's small pieces: the camera fit, the input reporter's drags and the vibration gate.

#include "tournament/mode/small_components.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tournament/mode/tests/host_sdk.h"

namespace TivSuperTournament {
namespace {

using Testing::HostSdk;

TEST(CamResize, WidensTheViewOnlyOnAScreenNarrowerThanTheContent) {
    EXPECT_NEAR(4 * CamResize::FitFactor(0.62f, 9.0f / 16.0f), 4.41f, 0.01f);
    EXPECT_FLOAT_EQ(4 * CamResize::FitFactor(0.62f, 0.75f), 4.0f);
    // A zero aspect must give the neutral factor, not a division by zero.
    EXPECT_FLOAT_EQ(CamResize::FitFactor(0.62f, 0.0f), 1.0f);
}

struct Reported {
    std::vector<std::string> actions;
};

TEST(AnticheatEvents, ReportsADragAtItsStartEveryHalfSecondAndItsEndInWholePixels) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto sdk = std::make_shared<HostSdk>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    AnticheatEvents events;
    tivra::PointerEvent at;
    at.position = {120.6f, 40.2f};
    events.OnDragStart(at);
    // The drag position never changes, so the reports in between come from elapsed time alone: 1.2
    // s holds two half-second marks, hence two Drag_Ongoing entries. Each frame steps the engine
    // before OnDrag so that time has moved on when it is called.
    for (int frame = 0; frame < 72; ++frame) {  // 1.2 s
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        events.OnDrag(at);
    }
    events.OnDragEnd(at);
    events.Tap(at);
    // Positions are rounded, not truncated: 120.6 becomes 121 and 40.2 becomes 40. The click's
    // time is written with a decimal comma.
    EXPECT_EQ(sdk->irs.actions,
              (std::vector<std::string>{"Drag_Start 121 40", "Drag_Ongoing 121 40", "Drag_Ongoing 121 40",
                                        "Drag_End 121 40", "click 121 40 timeSinceLastClick 0,0"}));
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    tivra::Engine::Get().Reset();
}

TEST(Haptics, VibratesOnlyADeviceThatCan) {
    for (bool supported : {false, true}) {
        // A new host for each pass keeps one pass's vibrations out of the other's count.
        auto sdk = std::make_shared<HostSdk>();
        sdk->haptics.supported = supported;
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
        Haptics::VibrateLight();
        Haptics::VibrateHeavy();
        EXPECT_EQ(sdk->haptics.vibrations.size(), supported ? 2u : 0u);
        // Initialization happens even on a device that cannot vibrate; only the vibrations are
        // held back.
        EXPECT_EQ(sdk->haptics.initialized, true);
    }
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    EXPECT_FALSE(Haptics::GlobalHapticsEnabled());
}

}  // namespace
}  // namespace TivSuperTournament
