// The combo banner's presentation: when each line is counted, what it shows and plays then, the points it sends
// once, and its speed for a short streak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/blackout_pyramid.h"
#include "games/bingo/ui/buena_banner.h"
#include "games/bingo/ui/combo_banner.h"

namespace Tivra3PrimeLoteria {
namespace {

struct BannerScene {
    ComboBanner* banner = nullptr;
    std::vector<std::string> sounds;
    std::vector<int> fireworks, flyouts, voices;
    std::vector<bool> flyoutsAtOnce;
    int ended = 0, loopsStarted = 0;
    float clock = 0;

    BannerScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Combo");
        banner = ComboBanner::Build(tivra::Ui::Screen(scene));
        // The shipped bands: 250 a line for the first two, 500 for the next two, 750 up to seven.
        banner->scoreForStreakCount = [](int n) { return n <= 2 ? 250 : n <= 4 ? 500 : n <= 7 ? 750 : 1000; };
        banner->playSound = [this](const char* key) { sounds.push_back(key); };
        banner->fireworks = [this](int bursts) { fireworks.push_back(bursts); };
        banner->flyout = [this](int points, tivra::Vec2, bool skipStartDelay) {
            flyouts.push_back(points);
            flyoutsAtOnce.push_back(skipStartDelay);
        };
        banner->voiceLine = [this](int streak) { voices.push_back(streak); };
        banner->playFireworksLoop = [this, &scene]() {
            ++loopsStarted;
            return tivra::Ref(scene.CreateObject("Crackle")->AddComponent<tivra::AudioSource>());
        };
    }
    ~BannerScene() { tivra::Engine::Get().Reset(); }

    // Runs the banner until `seconds` after its start, a hundredth of a second at a time.
    void Until(float seconds) {
        while (clock + 0.005f < seconds) {
            banner->Tick(0.01f);
            clock += 0.01f;
        }
    }
    std::string Count() const { return banner->_labelComboCount->Text(); }
};

TEST(BingoComboBanner, AStreakOfFiveCountsEachLineThenSendsItsPointsOnce) {
    BannerScene s;
    ASSERT_TRUE(s.banner->Play(2250, 5, [&s] { ++s.ended; }));
    EXPECT_TRUE(s.banner->Running());
    EXPECT_EQ(s.banner->CurrentCombo(), 1);
    EXPECT_EQ(s.banner->CurrentScore(), 250);
    EXPECT_EQ(s.Count(), "<size=-20><voffset=10>x</voffset></size>1");
    EXPECT_EQ(s.sounds, std::vector<std::string>{"SoundComboBonus1"});
    // A second streak while this one shows is refused.
    EXPECT_FALSE(s.banner->Play(500, 2, nullptr));
    // Each line at its time, with its points added and its own note.
    struct Bump {
        float at;
        int combo, score;
        const char* sound;
    };
    const Bump bumps[] = {{0.5f, 2, 500, "SoundComboBonus3"},
                          {0.75f, 3, 1000, "SoundComboBonus4"},
                          {1.0f, 4, 1500, "SoundComboBonus5"},
                          {1.25f, 5, 2250, "SoundComboBonus6"}};
    for (const Bump& b : bumps) {
        SCOPED_TRACE(b.combo);
        s.Until(b.at - 0.02f);
        EXPECT_EQ(s.banner->CurrentCombo(), b.combo - 1);
        s.Until(b.at + 0.02f);
        EXPECT_EQ(s.banner->CurrentCombo(), b.combo);
        EXPECT_EQ(s.banner->CurrentScore(), b.score);
        EXPECT_EQ(s.sounds.back(), b.sound);
    }
    EXPECT_EQ(s.fireworks.size(), 4u);
    EXPECT_TRUE(s.flyouts.empty());
    // The points fly off with the voice at 1.5 s; the exit starts at 2 s and the banner is gone after it.
    s.Until(1.52f);
    EXPECT_EQ(s.flyouts, std::vector<int>{2250});
    EXPECT_EQ(s.flyoutsAtOnce, std::vector<bool>{false}) << "on time, the fly-off waits as its kind does";
    EXPECT_EQ(s.voices, std::vector<int>{5});
    s.Until(2.2f);
    EXPECT_TRUE(s.banner->Running());
    EXPECT_EQ(s.ended, 0);
    s.Until(2.3f);
    EXPECT_FALSE(s.banner->Running());
    EXPECT_EQ(s.ended, 1);
    EXPECT_EQ(s.flyouts.size(), 1u);
    EXPECT_FALSE(s.banner->_animRoot->ActiveSelf());
    // Its exit's end came through the relay on its animated part, which hands the events to the banner above it.
    AE_ComboScorePanel* relay = s.banner->_animRoot->GetComponent<AE_ComboScorePanel>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->Listener(), static_cast<IBannerAnimationListener*>(s.banner));
}

TEST(BingoComboBanner, AStreakOfTwoBumpsOnceToItsTotalAtDoubleSpeed) {
    BannerScene s;
    ASSERT_TRUE(s.banner->Play(500, 2, [&s] { ++s.ended; }));
    s.Until(0.24f);
    EXPECT_EQ(s.banner->CurrentCombo(), 1);
    s.Until(0.26f);
    EXPECT_EQ(s.banner->CurrentCombo(), 2);
    EXPECT_EQ(s.banner->CurrentScore(), 500);
    // The bump of a short streak plays no note of its own, but its firework of two.
    EXPECT_EQ(s.sounds, std::vector<std::string>{"SoundComboBonus1"});
    EXPECT_EQ(s.fireworks, std::vector<int>{2});
    s.Until(0.39f);
    EXPECT_EQ(s.flyouts, std::vector<int>{500});
    s.Until(0.9f);
    EXPECT_EQ(s.ended, 1);
    // Free again, it takes the next streak.
    EXPECT_TRUE(s.banner->Play(1000, 3, nullptr));
}

TEST(BingoComboBanner, ALongStreaksFireworksCrackleFourAtMostUntilTheBannerLeaves) {
    // Eight lines counted one by one: a firework at each, but no more than four crackles.
    BannerScene s;
    ASSERT_TRUE(s.banner->Play(6000, 9, nullptr));
    s.Until(2.3f);
    EXPECT_EQ(s.fireworks.size(), 8u);
    EXPECT_EQ(s.loopsStarted, 4);
    EXPECT_EQ(s.banner->_loopingFireworksAudioSource.size(), 4u);
    s.Until(4.0f);
    EXPECT_FALSE(s.banner->Running());
    EXPECT_TRUE(s.banner->_loopingFireworksAudioSource.empty());
    // A short streak's own firework has no crackle.
    BannerScene shortStreak;
    shortStreak.banner->Play(750, 3, nullptr);
    shortStreak.Until(1.0f);
    EXPECT_EQ(shortStreak.loopsStarted, 0);
}

TEST(BingoComboBanner, StarsForTheTiersAStreakReachesAndTheBumpNotes) {
    for (const auto& [streak, stars] : {std::pair{2, 0}, {3, 1}, {6, 2}, {9, 3}}) {
        BannerScene s;
        s.banner->Play(100, streak, nullptr);
        int shown = 0;
        for (const auto& tier : s.banner->_tierObj) {
            shown += tier->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, stars) << streak;
    }
    EXPECT_EQ(ComboBanner::BumpSoundKey(0), "");
    EXPECT_EQ(ComboBanner::BumpSoundKey(6), "SoundComboBonus7");
    EXPECT_EQ(ComboBanner::BumpSoundKey(10), "SoundComboBonus11");
    EXPECT_EQ(ComboBanner::BumpSoundKey(11), "SoundComboBonus12");
    EXPECT_EQ(ComboBanner::BumpSoundKey(30), "SoundComboBonus12");
}

TEST(BingoBuenaBanner, ItHoldsItsLabelForItsDelayThenLeavesAndAnAbortSendsItOffAtOnce) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Buena");
    BuenaBanner* banner = BuenaBanner::Build(tivra::Ui::Screen(scene));
    // Hidden from the start.
    EXPECT_FALSE(banner->_animRoot->ActiveSelf());
    EXPECT_FALSE(banner->Running());
    banner->Enter(3, 1.0f);
    EXPECT_EQ(banner->_labelText->Text(), "¡COMBO x3!");
    EXPECT_TRUE(banner->Running());
    EXPECT_TRUE(banner->_animRoot->ActiveSelf());
    // Still up within its delay; gone once the delay and the exit have passed.
    tivra::Engine::Get().StepFrames(54, 1.0f / 60);
    EXPECT_TRUE(banner->Running());
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(banner->Running());
    EXPECT_FALSE(banner->_animRoot->ActiveSelf());
    // An abort skips what is left of the hold.
    banner->Enter(5, 10.0f);
    tivra::Engine::Get().StepFrames(6, 1.0f / 60);
    banner->Abort();
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_FALSE(banner->Running());
    EXPECT_FALSE(banner->_animRoot->ActiveSelf());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoComboBanner, ASkipAfterTheThirdLineShowsTheWholeStreakNextAndDropsTheWaitsBeforeTheExit) {
    BannerScene s;
    // A streak of eight: x2 at 0.5 s, x3 at 0.75 s; the skip comes just after.
    ASSERT_TRUE(s.banner->Play(6000, 8, [&s] { ++s.ended; }));
    s.Until(0.8f);
    ASSERT_EQ(s.banner->CurrentCombo(), 3);
    s.banner->Abort();
    EXPECT_TRUE(s.banner->IsSkipping());
    // The bump under way keeps its time and shows x8 with every line's points; the fly-off and the exit follow
    // at once, the points sent exactly once.
    s.Until(0.98f);
    EXPECT_EQ(s.banner->CurrentCombo(), 3);
    s.Until(1.03f);
    EXPECT_EQ(s.banner->CurrentCombo(), 8);
    EXPECT_EQ(s.banner->CurrentScore(), 250 + 250 + 500 + 500 + 750 + 750 + 750 + 1000);
    EXPECT_EQ(s.flyouts, std::vector<int>{6000});
    EXPECT_EQ(s.voices, std::vector<int>{8});
    s.Until(1.4f);
    EXPECT_FALSE(s.banner->Running());
    EXPECT_EQ(s.ended, 1);
    EXPECT_EQ(s.flyouts.size(), 1u);
    // Once it has begun to leave, an abort changes nothing.
    ASSERT_TRUE(s.banner->Play(500, 2, nullptr));
    s.Until(1.4f + 0.7f);
    ASSERT_TRUE(s.banner->Running());
    s.banner->Abort();
    EXPECT_FALSE(s.banner->IsSkipping());
}

// The end's pyramid rises row by row; once risen it leaves by itself, except in the end sequence, where it stays
// until the end screen takes the play away.
TEST(BingoBlackoutPyramid, OnceRisenItLeavesByItselfOutsideTheEndAndStaysInIt) {
    for (const bool inEnd : {false, true}) {
        SCOPED_TRACE(inEnd);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Pyramid");
        BlacoutPyramid* pyramid = BlacoutPyramid::Build(tivra::Ui::Screen(scene));
        pyramid->inEndSequence = [inEnd] { return inEnd; };
        pyramid->Spawn();
        EXPECT_TRUE(pyramid->Shown());
        for (int frame = 0; frame < 100; ++frame) {
            pyramid->Tick(0.01f);
        }
        EXPECT_TRUE(pyramid->RisenIn());
        EXPECT_EQ(pyramid->Shown(), inEnd);
        // A quick despawn is refused in the end as well.
        pyramid->FastDespawn_Button();
        for (int frame = 0; frame < 20; ++frame) {
            pyramid->Tick(0.01f);
        }
        EXPECT_EQ(pyramid->Shown(), inEnd);
        tivra::Engine::Get().Reset();
    }
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
