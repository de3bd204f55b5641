#include <gtest/gtest.h>

#include "legacy/bundle_sound_output.h"
#include "legacy/sound_manager.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

class SoundTest : public testing::RuntimeFixture {
protected:
    void Build() {
        sound = scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        sound->SoundFXClips = {{"click", 0.2f}, {"clear", 0.5f}};
        sound->MusicClips = {{"tune", 30.0f}};
        MakeRuntime();
    }
    float SourceVolume(const char* name, int channel) { return sound->GetSound(name, channel)->Source().volume; }
    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, StoredSettingsDefaultToHalfAndMultiply) {
    Build();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 1.0f);  // nothing loaded yet
    sound->OnAssetsReady();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Music), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Master), 0.5f);
    sound->Play("click", AudioChannel::Sfx, 0, false, 1);
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.25f);
    EXPECT_TRUE(sound->IsPlaying("click", AudioChannel::Sfx));
    Frames(20);
    EXPECT_FALSE(sound->IsPlaying("click", AudioChannel::Sfx));
    // The master channel is never written back.
    EXPECT_FALSE(sdk->storage.floats.contains("blockstivra3prime_1_volume"));
}

// Where a sound's clip is looked for: the game's bundle unless the clip names its own (a theme's), by the sound's
// name; or, for a game whose bundle keeps its names in lower case, always its bundle, by the clip's own name.
TEST_F(SoundTest, TheBundleOutputLooksForTheClipWhereTheGameKeepsIt) {
    Build();
    Sound* own = sound->CreateSound("Click_Big", {"Click_Alt", 0.2f, ""}, AudioChannel::Sfx, false, 1);
    Sound* themed = sound->CreateSound("Tune", {"", 30.0f, "theme_night"}, AudioChannel::Music, false, 1);
    ASSERT_TRUE(own && themed);
    const BundleSoundOutput plain({.bundle = "game"});
    EXPECT_EQ(plain.Find(*own).bundle, "game");
    EXPECT_EQ(plain.Find(*own).name, "Click_Big");
    EXPECT_EQ(plain.Find(*themed).bundle, "theme_night");
    EXPECT_EQ(plain.Find(*themed).name, "Tune");
    const BundleSoundOutput lowerCase({.bundle = "game", .bundleOnly = true, .clipNameLowerCase = true});
    EXPECT_EQ(lowerCase.Find(*own).name, "click_alt");
    EXPECT_EQ(lowerCase.Find(*themed).bundle, "game");
    EXPECT_EQ(lowerCase.Find(*themed).name, "tune");
}

TEST_F(SoundTest, AStoredMuteSilencesTheChannel) {
    sdk->storage.ints["blockstivra3prime_SFXMute"] = 1;
    Build();
    sound->OnAssetsReady();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 0.0f);
    EXPECT_TRUE(sound->GetSound("click", AudioChannel::Sfx)->Source().mute);
    sound->Play("click", AudioChannel::Sfx, 0, false, 1);
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.0f);
}

TEST_F(SoundTest, AChannelVolumeGoesStraightToItsSounds) {
    Build();
    sound->OnAssetsReady();
    sound->SetChannelVolume(AudioChannel::Sfx, 0.8f, true);
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.8f);
    EXPECT_FLOAT_EQ(sdk->storage.floats["blockstivra3prime_SFXVolume"], 0.8f);
    sound->Play("clear", AudioChannel::Sfx, 0, false, 0.5f);
    EXPECT_FLOAT_EQ(SourceVolume("clear", AudioChannel::Sfx), 0.8f * 0.5f * 0.5f);
}

TEST_F(SoundTest, AFadeFollowsGameTimeAndStopsAtItsEnd) {
    Build();
    Start();
    sound->Play("tune", AudioChannel::Music, 0, true, 1);
    Frame(16);
    float start = SourceVolume("tune", AudioChannel::Music);
    sound->Stop("tune", AudioChannel::Music, 1.0f);
    Frames(31);  // 496 ms of game time
    EXPECT_NEAR(SourceVolume("tune", AudioChannel::Music), start * 0.5f, start * 0.04f);
    runtime->GetPauseHandler().Pause(true);
    Frames(30);  // paused: the fade waits
    EXPECT_TRUE(sound->IsPlaying("tune", AudioChannel::Music));
    runtime->GetPauseHandler().Resume(true);
    Frames(40);
    EXPECT_FALSE(sound->IsPlaying("tune", AudioChannel::Music));
    EXPECT_FLOAT_EQ(SourceVolume("tune", AudioChannel::Music), 0.0f);
}

TEST_F(SoundTest, DestroyedSoundsLeaveTheirChannelAndUnknownChannelsFail) {
    Build();
    sound->DestroySound("click", AudioChannel::Sfx);
    Frame(16);
    EXPECT_EQ(sound->GetSound("click", AudioChannel::Sfx), nullptr);
    EXPECT_FALSE(sound->IsPlaying("click", AudioChannel::Sfx));
    sound->Play("missing", AudioChannel::Sfx, 0, false, 1);
    EXPECT_THROW(sound->Play("click", 9, 0, false, 1), std::out_of_range);
    sound->DestroySound("click", 9);
    sound->AddChannel(9);
    sound->CreateSound("voice", {"voice", 1}, 9, false, 1);
    EXPECT_NE(sound->GetSound("voice", 9), nullptr);
}

TEST_F(SoundTest, StorageFailuresGiveTheDocumentedFallbacks) {
    MakeRuntime();
    sdk->storage.failing = true;
    EXPECT_FLOAT_EQ(ContainerInterface::GetChannelVolume(2), 1.0f);
    EXPECT_FALSE(ContainerInterface::GetChannelMuteState(2));
    EXPECT_EQ(ContainerInterface::GetGamesPlayed(), -1);
    EXPECT_FALSE(ContainerInterface::GetGlobalValueAsString("k", "d").has_value());
    EXPECT_THROW(ContainerInterface::IncreaseGamesPlayed(), std::exception);
    EXPECT_TRUE(log.Contains("Unable to use local storage"));
    sdk->storage.failing = false;
    sdk->storage.ints["blockstivra3prime_flag"] = 2;
    EXPECT_FALSE(ContainerInterface::GetGameValueAsbool("_flag", true));
    ContainerInterface::IncreaseGamesPlayed();
    EXPECT_EQ(ContainerInterface::GetGamesPlayed(), 1);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
