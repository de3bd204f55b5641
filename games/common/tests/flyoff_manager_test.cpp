// The shared fly-off manager's riders and offset trackers: an element carried along has its pivot on the fly-off's
// wherever their parents lie, and a reset of the trackers forgets the recent offsets.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/flyoff_manager.h"

namespace Tivra3PrimeCommon {
namespace {

enum class Kind { Points = 1 };

struct FlyoffScene {
    FlyoffManager* manager = nullptr;
    tivra::SceneObject* rider = nullptr;

    FlyoffScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Flyoffs");
        tivra::Ui screen = tivra::Ui::Screen(scene);
        tivra::Ui layer = screen.Child("Flyoffs");
        layer.Fill();
        manager = layer.Add<FlyoffManager>().Get();
        manager->library.Flyoffs = {{.Type = Kind::Points, .Duration = 1, .LingerTime = 0}};
        manager->scoreTarget = [] { return tivra::Vec2{400, 1000}; };
        // The rider lives elsewhere: in a small panel off the centre, anchored at its top right.
        tivra::Ui panel = screen.Child("Panel");
        panel.At({0.25f, 0.25f}, {30, -20}, {120, 80});
        tivra::Ui icon = panel.Child("Icon");
        icon.At({1, 1}, {-10, -10}, {24, 24});
        rider = icon.Object();
    }
    ~FlyoffScene() { tivra::Engine::Get().Reset(); }
    // Frames with the interface laid out after each, as a drawn frame does.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tivra::Engine::Get().StepFrames(1, 0.01f);
            tivra::InterfaceSystem::Layout();
        }
    }
    // Where an element's pivot lies on screen.
    static tivra::Vec2 Pivot(const tivra::SceneObject& o) {
        return tivra::Vec2(o.GetComponent<tivra::RectTransform>()->ScreenMatrix() * tivra::Vec4(0, 0, 0, 1));
    }
    tivra::Vec2 FlyoffPivot() const {
        for (size_t i = 0; i < manager->Owner().ChildCount(); ++i) {
            if (tivra::SceneObject* child = manager->Owner().Child(i); child->ActiveInHierarchy()) {
                return Pivot(*child);
            }
        }
        ADD_FAILURE() << "no fly-off on its way";
        return {};
    }
    tivra::Vec2 RiderPivot() const { return Pivot(*rider); }
};

TEST(FlyoffManager, ACarriedElementRidesOnTheFlyoffWhileItMovesAndStaysWhereItLands) {
    FlyoffScene s;
    s.Run(1);
    const tivra::Vec2 before = s.RiderPivot();
    s.manager->TriggerFlyoff(
        {.Type = Kind::Points, .StartPosition = {100, 200}, .Str = "+50", .TransformToCarry = tivra::Ref(s.rider)});
    for (int frames : {2, 30, 40}) {
        s.Run(frames);
        const tivra::Vec2 flyoff = s.FlyoffPivot();
        EXPECT_NEAR(s.RiderPivot().x, flyoff.x, 0.01f) << "after " << frames << " more frames";
        EXPECT_NEAR(s.RiderPivot().y, flyoff.y, 0.01f) << "after " << frames << " more frames";
        EXPECT_GT(glm::distance(s.RiderPivot(), before), 1.0f);
    }
    // Past its flight the fly-off is gone, and the rider stays on the score it reached (the canvas is the screen).
    s.Run(40);
    EXPECT_EQ(s.manager->LiveCount(), 0u);
    EXPECT_NEAR(s.RiderPivot().x, 400, 0.01f);
    EXPECT_NEAR(s.RiderPivot().y, 1000, 0.01f);
}

TEST(FlyoffManager, ResettingTheTrackersForgetsTheRecentOffsets) {
    FlyoffScene s;
    for (int i = 0; i < 3; ++i) {
        s.manager->GetValidRandomOffset();
    }
    ASSERT_EQ(s.manager->UsedOffsets().size(), 3u);
    s.manager->ResetFlyoffTrackers();
    EXPECT_TRUE(s.manager->UsedOffsets().empty());
    s.manager->GetValidRandomOffset();
    EXPECT_EQ(s.manager->UsedOffsets().size(), 1u);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
