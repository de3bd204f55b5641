// The mini-game meter: each new fill bumps it with sparkles by the size of the rise, and the bar catches up as the
// bump lands; its place and size follow the game's boards.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/mini_game_progress_fill.h"

namespace Tivra3PrimeLoteria {
namespace {

// Puts the meter together by hand from a track, a fill, sparkles and a burst. The raw pointers
// belong to the scene and hold only until the engine is reset.
struct MeterScene {
    MiniGameProgressFill* meter = nullptr;

    MeterScene() {
        // The engine is one shared instance, so it is reset here and again in the destructor to
        // keep one test's scene out of the next.
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Meter");
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        tivra::Ui root = canvas.Child("Meter");
        root.At({0.5f, 0.5f}, {0, 0}, {166, 22});
        meter = root.Add<MiniGameProgressFill>().Get();
        tivra::Ui track = root.Child("Track");
        track.At({1, 0.5f}, {0, 0}, {100, 10});
        tivra::Ui fill = track.Child("Fill");
        meter->fill = fill.Add<tivra::RoundedBox>();
        for (int i = 0; i < 3; ++i) {
            meter->_fxSparkles.emplace_back(track.Child("Sparkle" + std::to_string(i)).Object());
        }
        meter->_fxBump = tivra::Ref(track.Child("Burst").Object());
        // The member is declared further down with a null initializer, but initializers run before
        // the constructor's body, so this value stays.
        moment = meter->_fxBump->AddComponent<MiniGameProgressFill_AE>();
        // Without this link the landing moment would have no meter to act on.
        moment->controller = tivra::Ref(meter);
        meter->_singleBoardOffset = {0, 8};
        meter->_multiBoardOffset = {0, 20};
        meter->_multiBoardScale = {0.8f, 0.8f};
    }
    ~MeterScene() { tivra::Engine::Get().Reset(); }
    MiniGameProgressFill_AE* moment = nullptr;
    // The cast cuts off fractions, so the half added first rounds to the nearest frame: 0.5
    // seconds gives 30.5 and runs 30 frames.
    void Step(float seconds) { tivra::Engine::Get().StepFrames(int(seconds * 60 + 0.5f), 1.0f / 60); }
};

// The cases build on each other: each starts from the fill the one before left, so reordering them
// changes the rises and with them the sparkles expected.
TEST(BingoMiniGameMeter, EachRiseBumpsWithSparklesByItsSizeAndTheBarFollowsAsTheBumpLands) {
    MeterScene s;
    s.meter->Initialize(1);
    EXPECT_FLOAT_EQ(s.meter->FillAmount(), 0);
    struct Case {
        float progress;
        int sparkles;
    };
    // Rises of 0.1, 0.2 (over 0.15), 0.4 (over 0.3), then the empty meter after a game (a fall of 0.7).
    for (const Case& c : {Case{0.1f, 1}, Case{0.3f, 2}, Case{0.7f, 3}, Case{0.0f, 3}}) {
        SCOPED_TRACE(c.progress);
        const float before = s.meter->FillAmount();
        s.meter->SetAnimatedPinataFill(c.progress);
        EXPECT_EQ(s.meter->SparklesShown(), c.sparkles);
        EXPECT_TRUE(s.meter->Bumping());
        s.Step(MiniGameProgressFill::kBumpSeconds * 0.5f);
        EXPECT_FLOAT_EQ(s.meter->FillAmount(), before) << "the bar waits for the bump";
        EXPECT_GT(s.meter->Owner().LocalScale().x, 1.0f);
        // With the half already run this makes one and a half bumps, well past the end, so frame
        // rounding cannot decide the result.
        s.Step(MiniGameProgressFill::kBumpSeconds);
        EXPECT_FALSE(s.meter->Bumping());
        EXPECT_FLOAT_EQ(s.meter->FillAmount(), c.progress);
        // The bar is drawn by its right anchor within the track: 0.7 puts its edge at 70% of the
        // track's width.
        EXPECT_FLOAT_EQ(s.meter->fill->Owner().GetComponent<tivra::RectTransform>()->anchorMax.x, c.progress);
        s.Step(0.5f);
        EXPECT_EQ(s.meter->SparklesShown(), 0) << "the sparkles go";
        EXPECT_FLOAT_EQ(s.meter->Owner().LocalScale().x, 1.0f);
    }
    // A rise during a bump starts the bump again about the meter's own size.
    s.meter->SetAnimatedPinataFill(0.2f);
    // Stops halfway, while the meter is still enlarged. If the new bump took that size as its
    // base, the meter would settle above 1.
    s.Step(MiniGameProgressFill::kBumpSeconds * 0.5f);
    s.meter->SetAnimatedPinataFill(0.4f);
    s.Step(1);
    EXPECT_FLOAT_EQ(s.meter->Owner().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(s.meter->FillAmount(), 0.4f);
    // The burst's landing moment lands the bar at once.
    s.meter->SetAnimatedPinataFill(0.9f);
    // No frame is stepped between the new fill and this call, so the landing can only come from
    // the call itself.
    s.moment->AE_Bump();
    EXPECT_FALSE(s.meter->Bumping());
    EXPECT_FLOAT_EQ(s.meter->FillAmount(), 0.9f);
}

TEST(BingoMiniGameMeter, ItStandsForOneBoardOrMoreAndStartsEmpty) {
    MeterScene s;
    s.meter->Initialize(1);
    // Fills the bar to half first, so that the zero checks after the next Initialize show a real
    // reset.
    s.meter->SetAnimatedPinataFill(0.5f);
    s.Step(1);
    s.meter->Initialize(3);
    const auto* rect = s.meter->Owner().GetComponent<tivra::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(s.meter->Owner().LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(s.meter->FillAmount(), 0);
    EXPECT_FLOAT_EQ(s.meter->lastKnownProgress, 0);
    // Going back to one board must undo the other layout: the height is 8 again, not added to the
    // earlier 20, and the scale returns from 0.8 to 1.
    s.meter->Initialize(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 8);
    EXPECT_FLOAT_EQ(s.meter->Owner().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
