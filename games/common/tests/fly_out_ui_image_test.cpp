// The picture banner: which picture each praise step shows, and the pop and fade of its own clips.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/common/ui/fly_out_ui_image.h"

namespace Tivra3PrimeCommon {
namespace {

// Puts a banner together by hand, with four praise pictures, a game-over and a timer-start
// picture, and an animator with the banner's own controller. The tests call the Display methods,
// step the virtual clock and check two things apart: which picture is active, and how far the clip
// has brought the alpha. The banner needs both its pictures and its animator assigned before the
// first call, which SetUp does.
struct FlyOutTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("FlyOut");
        tivra::SceneObject* object = scene->CreateObject("Banner");
        banner = object->AddComponent<FlyOutUIImage>();
        auto picture = [object](const char* name) {
            tivra::SceneObject* child = object->CreateChild(name);
            // Made inactive, so a picture that is active later was turned on by the banner.
            child->SetActive(false);
            return tivra::Ref(child->AddComponent<tivra::Image>());
        };
        for (const char* name : {"Step0", "Step1", "Step2", "Step3"}) {
            banner->images.push_back(picture(name));
        }
        banner->gameOverImage = picture("GameOver");
        banner->timerStartImage = picture("TimerStart");
        animator = object->AddComponent<tivra::Animator>();
        // Times in seconds for the pop, the hold and the fade: the whole showing lasts 0.2 + 0.5 +
        // 0.3 = 1 s.
        animator->controller = FlyOutUIImage::MakeController(0.2f, 0.5f, 0.3f);
        banner->anim = tivra::Ref(animator);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    const char* Shown() const {
        const tivra::Image* shown = banner->Shown();
        // An empty name stands for no picture, which lets the string checks compare that case too.
        return shown ? shown->Owner().Name().c_str() : "";
    }
    tivra::Scene* scene = nullptr;
    FlyOutUIImage* banner = nullptr;
    tivra::Animator* animator = nullptr;
};

TEST_F(FlyOutTest, EachPraiseStepShowsItsOwnPictureAndNothingElse) {
    struct Case {
        float intensity;
        const char* shown;
    };
    // Steps are whole quarters; step 4 (intensity 1) lies past the last of four pictures.
    const Case cases[] = {{0.3f, "Step1"}, {0.5f, "Step2"}, {0.74f, "Step2"}, {0.8f, "Step3"}, {1.0f, ""}};
    for (const Case& c : cases) {
        // Puts the clock's picture up anew each round, so that the praise has something to hide.
        banner->DisplayTimerStart();
        banner->DisplayFlyoutMsg(c.intensity);
        EXPECT_STREQ(Shown(), c.shown) << "intensity " << c.intensity;
        int active = 0;
        for (auto& image : banner->images) {
            active += image->Owner().ActiveSelf() ? 1 : 0;
        }
        // At most one and not exactly one, since intensity 1 gives step 4 and leaves all four
        // pictures off.
        EXPECT_LE(active, 1);
        EXPECT_FALSE(banner->timerStartImage->Owner().ActiveSelf()) << "a praise hides the clock's picture";
    }
}

TEST_F(FlyOutTest, BelowTheFirstStepNothingChangesOrPlays) {
    banner->DisplayGameOver();
    Step(3);
    // Brings the animator to a known state, which a praise that played its clip would leave.
    animator->Play("Clear");
    Step(1);
    // 0.24 * 4 = 0.96 is cut to step 0, and that step shows nothing although a Step0 picture
    // exists.
    banner->DisplayFlyoutMsg(0.24f);
    Step(3);
    EXPECT_STREQ(Shown(), "GameOver") << "a weak match leaves the banner as it was";
    EXPECT_TRUE(animator->IsInState("Clear"));

    // Opted in, the weak praise still plays nothing but puts the game-over picture away.
    banner->praiseHidesMoments = true;
    banner->DisplayFlyoutMsg(0.24f);
    Step(3);
    EXPECT_STREQ(Shown(), "");
    EXPECT_TRUE(animator->IsInState("Clear"));
}

TEST_F(FlyOutTest, DisplayPopsInHoldsAndFadesWhileClearHidesAtOnce) {
    Step(1);
    EXPECT_FLOAT_EQ(banner->Alpha(), 0) << "hidden before anything is shown";
    banner->DisplayGameOver();
    EXPECT_STREQ(Shown(), "GameOver");
    // The pop ends at 0.2 s and the hold at 0.7 s, so 0.5 s lies well inside the hold.
    Step(30);  // half a second: popped in and holding
    EXPECT_FLOAT_EQ(banner->Alpha(), 1);
    EXPECT_FLOAT_EQ(banner->gameOverImage->color.a, 1);
    EXPECT_NEAR(animator->Owner().LocalScale().x, 1, 1e-4f);
    // 70 frames in all are about 1.17 s, past the full second of the showing.
    Step(40);  // past the fade
    EXPECT_FLOAT_EQ(banner->Alpha(), 0);

    banner->DisplayTimerStart();
    // A third of a second in, the banner is holding, so a drop in alpha after this can't be the
    // clip's own fade.
    Step(20);
    EXPECT_GT(banner->Alpha(), 0.5f);
    banner->ClearMessage();
    // Two frames are far shorter than the 0.3 s fade, which shows that ClearMessage skips it.
    Step(2);
    EXPECT_FLOAT_EQ(banner->Alpha(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
