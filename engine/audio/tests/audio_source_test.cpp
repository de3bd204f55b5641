/*
 * Drives AudioSource components through engine frames on a virtual clock and checks their state,
 * the mixer's voice count and the rendered levels. The fixture resets engine and audio around a
 * test, so scenes and voices do not carry over. A test builds sources in one scene, starts them
 * and steps frames; sound time moves with those steps rather than with real time, which makes
 * exact sample positions possible. Levels are read by asking the mixer for a few more frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

constexpr int kFrame = Mixer::kRate / 60;  // samples in a frame of 1/60 s

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        Audio::Reset();
        scene = &Engine::Get().Scenes().CreateScene("Sound");
    }
    void TearDown() override {
        Engine::Get().Reset();
        Audio::Reset();
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames); }

    // The clip is mono at the mixer's own rate, so at pitch 1 one clip frame lasts one output
    // frame. Its constant 0.5 lets a test read gain straight from the output.
    AudioSource* MakeSource(const char* name, int64_t frames, Vec3 position = {0, 0, 0}) {
        auto* object = scene->CreateObject(name);
        object->SetPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::make_shared<const AudioClip>(name, Mixer::kRate, 1,
                                                          std::vector<float>(static_cast<size_t>(frames), 0.5f)));
        return source;
    }

    Scene* scene = nullptr;
    // A member, so it exists before SetUp and still in TearDown, where one logged exception fails
    // the test.
    LogCapture log;
};

TEST_F(AudioSourceTest, ASoundEndsWithTheFrameThatPlaysItsLastSample) {
    AudioSource* source = MakeSource("Click", 2 * kFrame + 1);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->SamplePosition(), 0);
    Step(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->SamplePosition(), 2 * kFrame);
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), 2.0 / 60.0);
    Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->SamplePosition(), 0);
}

TEST_F(AudioSourceTest, PitchDelaysLoopsAndPausesFollowTheClock) {
    AudioSource* fast = MakeSource("Fast", 4 * kFrame);
    fast->SetPitch(2.0f);
    fast->Play();
    AudioSource* later = MakeSource("Later", kFrame);
    later->PlayDelayed(3.0 / 60.0);
    // With 735 samples in a frame the loop is 745 long: two steps play 1470, which wraps to 725.
    // The 20 samples left then run out once looping is turned off.
    AudioSource* loop = MakeSource("Loop", kFrame + 10);
    loop->SetLoop(true);
    loop->Play();
    Step(2);
    EXPECT_FALSE(fast->IsPlaying());  // four frames of sound at twice the speed
    EXPECT_TRUE(later->IsPlaying());  // scheduled
    EXPECT_EQ(later->SamplePosition(), 0);
    EXPECT_EQ(loop->SamplePosition(), 2 * kFrame % (kFrame + 10));
    loop->Pause();
    Step(3);
    EXPECT_EQ(loop->SamplePosition(), 2 * kFrame % (kFrame + 10));
    EXPECT_FALSE(later->IsPlaying());  // started after frame three, ended a frame later
    loop->UnPause();
    loop->SetLoop(false);
    Step(2);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingTheObjectStopsItsSound) {
    AudioSource* a = MakeSource("A", Mixer::kRate);
    AudioSource* b = MakeSource("B", Mixer::kRate);
    a->Play();
    b->Play();
    // The source is already enabled and playing, so this must not start a second voice: the count
    // below stays at two.
    b->SetPlayOnEnable(true);
    Step();
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 2);
    a->Owner().SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    Destroy(&b->Owner());
    Step();
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 0);
    a->SetPlayOnEnable(true);
    a->Owner().SetActive(true);
    EXPECT_TRUE(a->IsPlaying());
    // The source still refers to a voice the reset has removed, and must report that as not
    // playing.
    Audio::Reset();
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioSourceTest, PositionalSoundFollowsItsObjectAndTheListener) {
    auto* ears = scene->CreateObject("Ears");
    ears->SetPosition({10, 0, 0});
    ears->AddComponent<AudioListener>();
    AudioSource* source = MakeSource("Bird", Mixer::kRate, {14, 0, 0});
    source->SetSpatial(true, 2.0f, 100.0f);
    source->SetLoop(true);
    source->Play();
    Step();
    // Four stereo frames, left before right. The last pair is read because gains glide to a new
    // level across a block.
    float out[8];
    Audio::GetMixer().Mix(out, 4);
    EXPECT_NEAR(out[6], 0.0f, 1e-6);  // four to the right, at twice the minimum distance
    EXPECT_NEAR(out[7], 0.25f, 1e-6);
    source->Owner().SetPosition({4, 0, 0});
    Step();
    Audio::GetMixer().Mix(out, 4);
    EXPECT_NEAR(out[6], 0.5f / 3.0f, 1e-6);  // now six to the left
    EXPECT_NEAR(out[7], 0.0f, 1e-6);
}

}  // namespace
}  // namespace tivra
