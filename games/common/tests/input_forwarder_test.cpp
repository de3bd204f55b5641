// The invisible touch area: a forwarder raises each callback as its own event, and logs it when asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "games/common/input/input_forwarder.h"

namespace Tivra3PrimeCommon {
namespace {

// Puts a forwarder on one stretched UI object and calls its pointer callbacks by hand, so the test
// steps no frames. Every listener writes to one shared list, whose order shows which event each
// callback raised.
struct InputForwarders : ::testing::Test {
    void SetUp() override {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Input");
        // The name matters beyond the scene: the drag's log line is expected to begin with it.
        tivra::Ui plane = tivra::Ui::Screen(*scene).Child("Plane");
        plane.Rect().Stretch();
        area = plane.Object();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    tivra::Scene* scene = nullptr;
    tivra::SceneObject* area = nullptr;
};

TEST_F(InputForwarders, EachCallbackRaisesItsOwnEventAndIsLoggedWhenAsked) {
    auto* forwarder = area->AddComponent<InputForwarder>();
    std::vector<std::string> seen;
    auto listen = [&](tivra::Event<tivra::PointerEvent&>& e, const char* name) {
        // The name is captured by value because the listener outlives this call, and a reference
        // to the parameter would dangle.
        e.Add([&seen, name](tivra::PointerEvent&) { seen.emplace_back(name); });
    };
    listen(forwarder->PointerDown, "down");
    listen(forwarder->PointerClick, "click");
    listen(forwarder->PointerUp, "up");
    listen(forwarder->PointerExit, "exit");
    listen(forwarder->PointerEnter, "enter");
    listen(forwarder->BeginDrag, "begin");
    listen(forwarder->Drag, "drag");
    listen(forwarder->EndDrag, "end");
    tivra::PointerEvent e;
    e.position = {10, 20};
    tivra::LogCapture log;
    // One call per callback, so a crossed event shows as a wrong name and a doubled or missing one
    // changes the list's length.
    forwarder->OnPointerEnter(e);
    forwarder->OnPointerDown(e);
    forwarder->OnBeginDrag(e);
    forwarder->OnDrag(e);
    forwarder->OnPointerUp(e);
    forwarder->OnEndDrag(e);
    forwarder->OnPointerClick(e);
    forwarder->OnPointerExit(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "click", "exit"}));
    EXPECT_TRUE(log.Lines().empty()) << "quiet unless asked";
    forwarder->dbgLogEvents = true;
    forwarder->OnPointerDown(e);
    forwarder->OnDrag(e);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(log.Lines().size(), 2u);
    // Searching backwards from position 0 can match only there, making this a prefix test; what
    // follows the bracket stays unchecked.
    EXPECT_EQ(log.Lines()[0].text.rfind("OnPointerDown(", 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[1].text.rfind("Plane.OnDrag(", 0), 0u) << log.Lines()[1].text;
}

}  // namespace
}  // namespace Tivra3PrimeCommon
