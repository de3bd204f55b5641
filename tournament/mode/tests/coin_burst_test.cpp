// The payout's coin burst: the slide's radii by the token's scale, directions kept apart, no coin for a count of
// nothing, and a coin that slides out, waits and lands on its target before it goes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/fireworks.h"
#include "tournament/mode/coin_burst.h"

namespace TivSuperTournament {
namespace {

TEST(CoinBurst, TheSlidesRadiiGrowWithTheTokensScaleBetweenTheirEnds) {
    struct Case {
        float scale;
        tivra::Vec4 radii;
    };
    for (const Case& c : {Case{0.1f, {60, 125, 125, 265}}, Case{0.3f, {60, 125, 125, 265}},
                          Case{1.0028f, {125, 265, 345, 540}}, Case{2, {125, 265, 345, 540}}}) {
        const tivra::Vec4 r = SpinnyCoinBurst::Radii(c.scale);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r[i], c.radii[i], 0.05f) << c.scale << " " << i;
        }
    }
}

struct BurstFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("BurstTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui slate = canvas.Child("Slate");
            auto* burst = slate.Object()->AddComponent<SpinnyCoinBurst>();
            burst->slate = tivra::Ref<tivra::SceneObject>(slate.Object());
            burst->makeCoin = [](tivra::SceneObject& parent) {
                tivra::Ui coin = tivra::Ui(&parent).Child("Coin");
                coin.At({0.5f, 0.5f}, {0, 0}, {40, 40});
                return coin.Object()->AddComponent<SpinnyCoin>();
            };
            tivra::Ui fx = slate.Child("FX");
            fx.At({0.5f, 0.5f}, {0, 0}, {100, 100});
            burst->_particles = {tivra::Ref(fx.Object()->AddComponent<Tivra3PrimeCommon::Fireworks>())};
            burst->_particles.front()->options.sound = nullptr;
            burst->fx_Root = tivra::Ref<tivra::SceneObject>(fx.Object());
            fx.Object()->SetActive(false);
        });
        scene = &scenes.LoadNow("BurstTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        burst = scene->FindComponents<SpinnyCoinBurst>().front();
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("BurstTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    tivra::Scene* scene = nullptr;
    SpinnyCoinBurst* burst = nullptr;
};

TEST_F(BurstFixture, TenCoinsTakeDirectionsApartAndACountOfNothingSendsNone) {
    // A count of nothing sends no coin, but the burst still flashes its sparks, at the token's scale.
    burst->SpawnBurst({0.6f, 0.6f, 1}, 0, nullptr);
    EXPECT_TRUE(burst->Coins().empty());
    ASSERT_TRUE(burst->fx_Root->ActiveSelf());
    EXPECT_FLOAT_EQ(burst->fx_Root->LocalScale().x, 0.6f);
    EXPECT_EQ(burst->_particles.front()->Pending(), 1);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_GT(burst->_particles.front()->Sparks(), 0u);
    // Directions whose first draws are clear of each other; every other draw in the middle of its range.
    int angleDraws = 0;
    burst->random = [&](float lo, float hi) {
        return hi == 360 ? static_cast<float>(37 * angleDraws++ % 360) : lo + (hi - lo) * 0.5f;
    };
    burst->SpawnBurst({1, 1, 1}, 10, nullptr);
    ASSERT_EQ(burst->Coins().size(), 10u);
    EXPECT_EQ(angleDraws, 10);
    std::vector<float> angles;
    float lastScale = 0;
    for (const auto& coin : burst->Coins()) {
        for (float a : angles) {
            EXPECT_GE(std::abs(a - coin->newAngle), 15) << "two coins on one direction";
        }
        angles.push_back(coin->newAngle);
        EXPECT_GE(coin->coinScale, lastScale) << "the coins grow one to the next";
        lastScale = coin->coinScale;
        EXPECT_GE(coin->randStart, 125);
        EXPECT_LE(coin->randEnd, 540);
    }
    // Every direction taken: the tenth draw stands.
    std::vector<float> all;
    for (int a = 0; a < 360; a += 10) {
        all.push_back(static_cast<float>(a));
    }
    int draws = 0;
    burst->random = [&](float lo, float hi) {  // every draw lands in the middle, where a coin already is
        ++draws;
        return lo + (hi - lo) * 0.5f;
    };
    EXPECT_EQ(burst->DrawAngle(all), 180);
    EXPECT_EQ(draws, 10);
}

TEST_F(BurstFixture, ACoinSlidesOutWaitsAndLandsOnItsTargetThenGoes) {
    burst->SpawnBurst({0.5f, 0.5f, 1}, 1, nullptr);
    ASSERT_EQ(burst->Coins().size(), 1u);
    SpinnyCoin* coin = burst->Coins().front().TryGet();
    coin->SetupCoin(100, 200, 90, 0.8f, [] { return tivra::Vec2(150, -300); });
    auto* rect = coin->Owner().GetComponent<tivra::RectTransform>();
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_EQ(coin->Phase(), 1) << "the slide lasts 0.4 to 0.6 s";
    EXPECT_NEAR(rect->anchoredPosition.x - coin->origin.x, 0, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y - coin->origin.y, 200, 0.01f);
    int frames = 0;
    while (coin->Flying() && frames < 200) {
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        ++frames;
    }
    EXPECT_FALSE(coin->Flying());
    EXPECT_FALSE(coin->Owner().ActiveSelf());
    EXPECT_EQ(rect->anchoredPosition, tivra::Vec2(150, -300));
    // Its pool takes it back on its next pass, and the same coin serves the next burst.
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_EQ(coin->lifeCycle, TivProto::LifeCycle::inactive);
    burst->SpawnBurst({0.5f, 0.5f, 1}, 1, nullptr);
    EXPECT_EQ(burst->Coins().size(), 1u);
    EXPECT_TRUE(coin->Flying());
}

}  // namespace
}  // namespace TivSuperTournament
