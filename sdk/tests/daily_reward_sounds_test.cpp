/*
 * Runs DailyRewardSounds in a real scene with clips from the built bundles, on a virtual clock
 * that StepFrames moves on. The tests call its play and stop methods, then count the pool's
 * playing sources and read their clips and levels. Two rules matter most here. The pool holds
 * eight sources, and a ninth sound is dropped while all of them play. A hide stops the sound a
 * little later, so that delay must neither let a fade run on nor silence music started in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bundles/daily_reward.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/container/daily_reward_sounds.h"

using Container::DailyRewardSounds;
using Tivra3PrimeAPI::Tivra3VibrationType;
namespace assets = tivra::bundles::daily_reward;

namespace {

struct RecordingHaptics : Tivra3PrimeAPI::Tivra3PrimeHaptics {
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3VibrationType type) override { kinds.push_back(type); }
    std::vector<Tivra3VibrationType> kinds;
};

class DailyRewardSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Test");
        tivra::SceneObject* object = scene.CreateObject("Sounds");
        // The object stays inactive until its haptics and clips are set, so that its activation
        // finds the component complete.
        object->SetActive(false);
        sounds = object->AddComponent<DailyRewardSounds>();
        sounds->haptics = haptics;
        sounds->buttonClick = tivra::Bundles::Get(assets::sounds::dr_button_click);
        sounds->risingSFX = tivra::Bundles::Get(assets::sounds::dr_rising);
        sounds->musicLoop = tivra::Bundles::Get(assets::music::dr_theme);
        sounds->ambientLoop = tivra::Bundles::Get(assets::music::dr_ambience);
        sounds->lockerSpawns = {tivra::Bundles::Get(assets::sounds::dr_locker_spawn_1),
                                tivra::Bundles::Get(assets::sounds::dr_locker_spawn_2),
                                tivra::Bundles::Get(assets::sounds::dr_locker_spawn_3)};
        object->SetActive(true);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    int Playing() const {
        int n = 0;
        for (auto* source : sounds->Pool()) {
            n += source->IsPlaying();
        }
        return n;
    }

    // Shared with the component, so a test can read here which vibrations it asked for.
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    DailyRewardSounds* sounds = nullptr;
};

}  // namespace

TEST_F(DailyRewardSoundsTest, EightSourcesAtFixedLevelsAndTheNinthIsDropped) {
    ASSERT_EQ(sounds->Pool().size(), 8u);
    tivra::AudioSource* spawn = nullptr;
    sounds->PlayLockerSpawn(1, 3);
    for (auto* source : sounds->Pool()) {
        if (source->IsPlaying()) {
            spawn = source;
        }
    }
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->Clip(), sounds->lockerSpawns[1]);
    // The spawn's own level of 0.4 is scaled by the factor 0.7, which gives 0.28.
    EXPECT_FLOAT_EQ(spawn->Volume(), 0.4f * 0.7f);
    // Loops do not run out, so together with the spawn sound they keep all eight sources busy for
    // the rest of the test.
    for (int i = 0; i < 7; ++i) {
        sounds->PlayInternal(sounds->musicLoop, true, 0.8f);
    }
    EXPECT_EQ(Playing(), 8);
    // All eight play: the click is dropped, its vibration is not.
    EXPECT_EQ(sounds->PlayInternal(sounds->buttonClick), nullptr);
    sounds->PlayButtonSFX();
    EXPECT_EQ(Playing(), 8);
    EXPECT_EQ(haptics->kinds, std::vector<Tivra3VibrationType>{Tivra3VibrationType::Light});
}

TEST_F(DailyRewardSoundsTest, TheAmbienceFadesInAndAHideStopsItAFrameLater) {
    sounds->PlayFromDaySelected();
    ASSERT_NE(sounds->Ambience(), nullptr);
    // The fade sets the level itself, from 0.1 to 0.25 (the start's 0.7 factor is left behind at once).
    EXPECT_FLOAT_EQ(sounds->Ambience()->Volume(), 0.1f);
    tivra::Engine::Get().StepFrames(15);  // a quarter of a second: half way up
    // Half of the way from 0.1 to 0.25 is 0.175. The whole fade takes 30 frames, or 0.005 a frame,
    // so the tolerance allows for two frames.
    EXPECT_NEAR(sounds->Ambience()->Volume(), 0.175f, 0.01f);
    // Held on to, because the level of this very source is compared again after the stop.
    tivra::AudioSource* ambience = sounds->Ambience();
    sounds->StopAllSound();
    EXPECT_TRUE(ambience->IsPlaying());
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(Playing(), 0);
    float stoppedAt = ambience->Volume();
    tivra::Engine::Get().StepFrames(30);
    EXPECT_EQ(ambience->Volume(), stoppedAt) << "the fade went on after the stop";

    // The tap stops the music and the ambience and starts the rising sound in their place.
    sounds->PlayMusic();
    sounds->PlayFromDaySelected();
    sounds->PlayFromLockerTap();
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(sounds->Music()->Clip(), sounds->risingSFX);
}

TEST_F(DailyRewardSoundsTest, AReShowInTheFrameOfAHidePlaysOneMusicLoop) {
    sounds->PlayMusic();
    sounds->StopAllSound();     // the hide of a reload
    // The first stop is still pending here. Unless this call also settles it, it would fall due
    // within the three frames below and silence the loop started next.
    sounds->StopAllSoundNow();  // and its show, before it plays the music again
    sounds->PlayMusic();
    tivra::Engine::Get().StepFrames(3);
    EXPECT_EQ(Playing(), 1);
    EXPECT_TRUE(sounds->Music()->IsPlaying());
}
