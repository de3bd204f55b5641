// The HUD's clock stages and its spoken last ten seconds, and the press filter's reach from the drag area.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/basketball/arena/bb_arena_reactions.h"
#include "games/basketball/core/bb_drag_markers.h"
#include "games/basketball/tests/rules_fixture.h"
#include "games/basketball/ui/bb_clock_timer.h"
#include "games/basketball/ui/bb_crowd_audio.h"

namespace Tivra3PrimeBasketball {
namespace {

TEST(BasketballClock, StagesFireOnceAndTheLastTenSecondsAreCalledOut) {
    BBClockTimer clock;
    const struct {
        float t;
        const char* trigger;
        const char* sound;
    } steps[] = {
        {90, nullptr, nullptr},
        {30.25f, nullptr, nullptr},  // shows 30.2: nothing yet
        {30.19f, "Seconds30", "ThirtySecTimeSFX"},
        {25, nullptr, nullptr},
        {31, "Reset", nullptr},  // time added back
        {29, "Seconds30", "ThirtySecTimeSFX"},
        {20.2f, nullptr, nullptr},             // 20.2 is still the last 30 seconds' stage
        {20.1f, nullptr, "TwentySecTimeSFX"},  // no trigger for 20 s
        {15, nullptr, nullptr},
        {10.3f, nullptr, nullptr},
        {10.25f, "Seconds10", "TenSecTimeSFX"},
        {9.5f, nullptr, nullptr},
        {9.2f, "Seconds10", "NineSecTimeSFX"},
        {8.2f, "Seconds10", "EightSecTimeSFX"},
        {7.2f, "Seconds10", "SevenSecTimeSFX"},
        {6.2f, "Seconds10", "SixSecTimeSFX"},
        {5.3f, nullptr, nullptr},
        {3.1f, "Seconds10", "ThreeSecTimeSFX"},  // a long frame: five and four are never said
        {2.2f, "Seconds10", "TwoSecTimeSFX"},
        {1.2f, "Seconds10", "OneSecTimeSFX"},
        {0.25f, "Seconds10", nullptr},  // at 0.2 the step says nothing
        {0.1f, nullptr, nullptr},
        {0, "Seconds0", nullptr},
        {0, nullptr, nullptr},
    };
    for (const auto& s : steps) {
        const BBClockTimer::Step got = clock.OnTimeRemainingChanged(s.t);
        EXPECT_EQ(got.trigger ? std::string(got.trigger) : "", s.trigger ? std::string(s.trigger) : "") << s.t;
        EXPECT_EQ(got.sound ? std::string(got.sound) : "", s.sound ? std::string(s.sound) : "") << s.t;
    }
    EXPECT_EQ(clock.State(), BBClockTimer::TimerState::Seconds0);
}

TEST(BasketballPressFilter, APressCountsWithinTheRimsReachOfTheCentresHeight) {
    const tivra::Vec3 centre(270, 400, 0), rim(270, 800, 0);
    const struct {
        tivra::Vec2 press;
        std::optional<tivra::Vec3> marker, perimeter;
        bool passes;
    } cases[] = {
        {{270, 700}, centre, rim, true},
        {{20, 790}, centre, rim, true},  // the press's side plays no part
        {{270, 810}, centre, rim, false},
        {{270, 0}, centre, rim, true},
        {{270, 950}, std::nullopt, rim, true},  // no markers: every press
        {{270, 950}, centre, std::nullopt, true},
        // A marker standing deeper than the screen shortens the reach: sqrt(dy^2 + 300^2) <= 500.
        {{270, 790}, tivra::Vec3(270, 400, 300), tivra::Vec3(270, 900, 300), true},
        {{270, 810}, tivra::Vec3(270, 400, 300), tivra::Vec3(270, 900, 300), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointerFilterTest(c.press, c.marker, c.perimeter), c.passes) << c.press.x << "," << c.press.y;
    }
}

TEST(BasketballCrowd, ALevelIsTheLastWhoseThresholdTheEnergyPasses) {
    const std::vector<CrowdAudioMgr::EnergyLevelAudio> levels{{"a", 10}, {"b", 30}, {"c", 30}, {"d", 80}};
    const struct {
        float energy;
        const char* chosen;
    } cases[] = {{5, nullptr}, {10, nullptr}, {10.5f, "a"}, {30, "a"}, {31, "c"}, {95, "d"}};
    for (const auto& c : cases) {
        const auto* got = CrowdAudioMgr::Select(levels, c.energy);
        EXPECT_EQ(got ? got->SoundKey : "", c.chosen ? c.chosen : "") << c.energy;
    }
}

TEST(BasketballCameraFlashes, AFlurryLiftsTheRateThenTakesOverWhatCameMeanwhile) {
    CameraFlashesController f;
    f.SetFlashIntensity(0.5f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.5f);
    f.StartFlurry(0.25f, true);
    EXPECT_TRUE(f.isFlurrying);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 2.0f) << "four times the intensity";
    f.SetFlashIntensity(0.2f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 2.0f) << "the feed waits";
    f.Advance(0.3f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.5f) << "a quarter of the flurry for a second";
    f.Advance(0.9f);
    EXPECT_TRUE(f.isFlurrying);
    f.Advance(0.2f);
    EXPECT_FALSE(f.isFlurrying);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.2f);
    // A flurry that may not be interrupted keeps its course; hidden stands start none.
    f.StartFlurry(0.25f, false);
    f.SetFlashIntensity(0.9f);
    f.StartFlurry(0.25f, true);
    f.Advance(0.3f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.2f * 4 * 0.25f);
    CameraFlashesController hidden;
    hidden.active = false;
    hidden.StartFlurry(1, true);
    EXPECT_FALSE(hidden.isFlurrying);
}

struct BasketballCrowdGame : Testing::BasketballRules {};

TEST_F(BasketballCrowdGame, MakesCheerByTheCrowdsEnergyAndMissesGroanByTheRim) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Crowd");
    auto* crowd = scene.CreateObject("Crowd")->AddComponent<CrowdAudioMgr>();
    std::vector<std::string> played;
    crowd->playSound = [&](const std::string& key) { played.push_back(key); };
    Testing::RulesGame rules;
    crowd->Attach(*rules.game);
    rules.Start();
    rules.Make(rules.Shoot(BBShotParams::EShotMadeType::Swish));
    ASSERT_FALSE(played.empty());
    // A first make lifts the crowd's long energy past the first level only.
    EXPECT_EQ(played.back(), "CrowdClap");
    played.clear();
    rules.Miss(rules.Shoot(BBShotParams::EShotMadeType::Miss, 0, 0));
    rules.Miss(rules.Shoot(BBShotParams::EShotMadeType::Miss, 0, 2));
    EXPECT_EQ(played, (std::vector<std::string>{"CrowdGroan", "CrowdOoh"}));
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
