/*
 * Drives SoundManager, BundleSoundOutput and the static ContainerInterface settings calls against
 * a fake store and a captured log, both supplied by the fixture. Sound tests call Build first,
 * then in most cases OnAssetsReady, which brings the stored channel settings in; the two
 * storage-failure tests need no sound manager and call MakeRuntime alone. Time moves by the frames
 * a test asks for, 16 ms each in the multi-frame steps. Values meant to be found at load are put
 * in the store before OnAssetsReady or AddChannel reads them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "legacy/bundle_sound_output.h"
#include "legacy/sound_manager.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

class SoundTest : public testing::RuntimeFixture {
protected:
    // The clip lists are filled before the runtime is made. The second number of a clip is its
    // length in seconds, which decides when an unlooped sound stops by itself. Stored settings are
    // not loaded here, so a test can see the state before OnAssetsReady.
    void Build() {
        sound = scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        sound->SoundFXClips = {{"click", 0.2f}, {"clear", 0.5f}};
        sound->MusicClips = {{"tune", 30.0f}};
        MakeRuntime();
    }
    // Reads the volume that reached the source, after channel, master and play volume have been
    // combined, not the channel's own setting. The sound must exist: GetSound gives null for an
    // unknown one and the result is not checked.
    float SourceVolume(const char* name, int channel) { return sound->GetSound(name, channel)->Source().volume; }
    // Null until Build runs, so tests that skip Build must not touch it.
    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, StoredSettingsDefaultToHalfAndMultiply) {
    Build();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 1.0f);  // nothing loaded yet
    sound->OnAssetsReady();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Music), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Master), 0.5f);
    // The source gets play volume times channel times master: 1 * 0.5 * 0.5 = 0.25.
    sound->Play("click", AudioChannel::Sfx, 0, false, 1);
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.25f);
    EXPECT_TRUE(sound->IsPlaying("click", AudioChannel::Sfx));
    // 20 frames are 320 ms, past the 200 ms clip, so the sound has ended without a Stop.
    Frames(20);
    EXPECT_FALSE(sound->IsPlaying("click", AudioChannel::Sfx));
    // The master channel is never written back.
    EXPECT_FALSE(sdk->storage.floats.contains("blockstivra3prime_1_volume"));
}

// Where a sound's clip is looked for: the game's bundle unless the clip names its own (a theme's), by the sound's
// name; or, for a game whose bundle keeps its names in lower case, always its bundle, by the clip's own name.
TEST_F(SoundTest, TheBundleOutputLooksForTheClipWhereTheGameKeepsIt) {
    Build();
    // The sound and its clip carry different names, which shows which of the two each lookup uses.
    // The last field, empty here, is the clip's own bundle.
    Sound* own = sound->CreateSound("Click_Big", {"Click_Alt", 0.2f, ""}, AudioChannel::Sfx, false, 1);
    Sound* themed = sound->CreateSound("Tune", {"", 30.0f, "theme_night"}, AudioChannel::Music, false, 1);
    ASSERT_TRUE(own && themed);
    const BundleSoundOutput plain({.bundle = "game"});
    EXPECT_EQ(plain.Find(*own).bundle, "game");
    EXPECT_EQ(plain.Find(*own).name, "Click_Big");
    EXPECT_EQ(plain.Find(*themed).bundle, "theme_night");
    EXPECT_EQ(plain.Find(*themed).name, "Tune");
    const BundleSoundOutput lowerCase({.bundle = "game", .bundleOnly = true, .clipNameLowerCase = true});
    // With bundleOnly and clipNameLowerCase set, the clip's name wins over the sound's: Click_Alt
    // becomes click_alt, not click_big.
    EXPECT_EQ(lowerCase.Find(*own).name, "click_alt");
    EXPECT_EQ(lowerCase.Find(*themed).bundle, "game");
    // This clip has no name of its own, so the sound's name Tune stands in and is lowered as well.
    // Its theme_night bundle is passed over because of bundleOnly.
    EXPECT_EQ(lowerCase.Find(*themed).name, "tune");
}

TEST_F(SoundTest, AStoredMuteSilencesTheChannel) {
    // Stored before Build and OnAssetsReady so that the mute is already there when the settings
    // are loaded.
    sdk->storage.ints["blockstivra3prime_SFXMute"] = 1;
    Build();
    sound->OnAssetsReady();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Sfx), 0.0f);
    EXPECT_TRUE(sound->GetSound("click", AudioChannel::Sfx)->Source().mute);
    // Playing on a muted channel must not bring the volume back, even with a play volume of 1.
    sound->Play("click", AudioChannel::Sfx, 0, false, 1);
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.0f);
}

TEST_F(SoundTest, AChannelVolumeGoesStraightToItsSounds) {
    Build();
    sound->OnAssetsReady();
    sound->SetChannelVolume(AudioChannel::Sfx, 0.8f, true);
    // Setting a channel's volume writes the bare 0.8 to its sounds, without the master's 0.5. The
    // master enters the product when a sound is played, as the next play shows.
    EXPECT_FLOAT_EQ(SourceVolume("click", AudioChannel::Sfx), 0.8f);
    EXPECT_FLOAT_EQ(sdk->storage.floats["blockstivra3prime_SFXVolume"], 0.8f);
    sound->Play("clear", AudioChannel::Sfx, 0, false, 0.5f);
    // Channel 0.8, master 0.5 and play volume 0.5 multiply to 0.2.
    EXPECT_FLOAT_EQ(SourceVolume("clear", AudioChannel::Sfx), 0.8f * 0.5f * 0.5f);
}

TEST_F(SoundTest, AFadeFollowsGameTimeAndStopsAtItsEnd) {
    Build();
    Start();
    sound->Play("tune", AudioChannel::Music, 0, true, 1);
    Frame(16);
    // The fade is measured against the level the source really has after a frame, so the test does
    // not depend on the default volumes.
    float start = SourceVolume("tune", AudioChannel::Music);
    sound->Stop("tune", AudioChannel::Music, 1.0f);
    Frames(31);  // 496 ms of game time
    // After 496 of 1000 ms a linear fade has 0.504 of its start left; the tolerance of 0.04 covers
    // that and a frame or two of offset.
    EXPECT_NEAR(SourceVolume("tune", AudioChannel::Music), start * 0.5f, start * 0.04f);
    runtime->GetPauseHandler().Pause(true);
    Frames(30);  // paused: the fade waits
    EXPECT_TRUE(sound->IsPlaying("tune", AudioChannel::Music));
    runtime->GetPauseHandler().Resume(true);
    // 40 frames add 640 ms to the 496 ms already faded, 1136 ms in all, so the one-second fade is
    // over, the sound has stopped and its volume rests at exactly 0.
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
    // A missing sound on a known channel is passed over without an exception, while a missing
    // channel makes Play throw. DestroySound accepts a missing channel quietly.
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
    // A store that fails gives full volume, unlike a store that works but holds no value, which
    // gives 0.5.
    EXPECT_FLOAT_EQ(ContainerInterface::GetChannelVolume(2), 1.0f);
    EXPECT_FALSE(ContainerInterface::GetChannelMuteState(2));
    EXPECT_EQ(ContainerInterface::GetGamesPlayed(), -1);
    // The default "d" is not handed back on failure; an empty optional lets the caller tell a
    // failure from a missing value.
    EXPECT_FALSE(ContainerInterface::GetGlobalValueAsString("k", "d").has_value());
    // Unlike the reads above, the increase lets the failure out to its caller.
    EXPECT_THROW(ContainerInterface::IncreaseGamesPlayed(), std::exception);
    EXPECT_TRUE(log.Contains("Unable to use local storage"));
    sdk->storage.failing = false;
    sdk->storage.ints["blockstivra3prime_flag"] = 2;
    // A stored 2 reads as false although the default is true: a value that is present overrides
    // the default, and being nonzero does not make it true.
    EXPECT_FALSE(ContainerInterface::GetGameValueAsbool("_flag", true));
    ContainerInterface::IncreaseGamesPlayed();
    // The failed increase left nothing behind, neither a count nor the -1 fallback, so the first
    // one that works gives 1.
    EXPECT_EQ(ContainerInterface::GetGamesPlayed(), 1);
}

// Every store operation that fails says so in its own words and leaves the store as it was.
TEST_F(SoundTest, EachStorageFailureSaysSoInItsOwnWords) {
    MakeRuntime();
    sdk->storage.failing = true;
    const std::string failed = "Unable to use local storage";
    const struct {
        const char* call;
        std::function<void()> run;
        std::string line;
    } cases[] = {
        {"SetChannelMuteState", [] { ContainerInterface::SetChannelMuteState(4, true); }, failed},
        {"SetChannelVolume", [] { ContainerInterface::SetChannelVolume(4, 0.3f); }, failed},
        {"SetPlayerFirstTimePlaying", [] { ContainerInterface::SetPlayerFirstTimePlaying(false); }, failed},
        {"SetGameValueAsbool", [] { ContainerInterface::SetGameValueAsbool("_seen", true); }, failed},
        {"SetGlobalValueAsString", [] { ContainerInterface::SetGlobalValueAsString("k", "v"); }, failed},
        {"GetChannelMuteState", [] { EXPECT_FALSE(ContainerInterface::GetChannelMuteState(4)); }, failed},
        {"GetChannelVolume", [] { EXPECT_FLOAT_EQ(ContainerInterface::GetChannelVolume(4), 1.0f); }, failed},
        {"IsPlayerFirstTimePlaying", [] { EXPECT_FALSE(ContainerInterface::IsPlayerFirstTimePlaying()); }, failed},
        {"GetGamesPlayed", [] { EXPECT_EQ(ContainerInterface::GetGamesPlayed(), -1); }, failed},
        {"GetGlobalValueAsString", [] { EXPECT_FALSE(ContainerInterface::GetGlobalValueAsString("k", "d")); },
         failed + ": storage is broken"},
    };
    // The log is cleared before each call so that exactly one line can be demanded; a call that
    // logs twice or stays silent fails under its own name.
    for (const auto& c : cases) {
        log.Clear();
        c.run();
        ASSERT_EQ(log.Lines().size(), 1u) << c.call;
        EXPECT_EQ(log.Lines()[0].level, tivra::LogLevel::Error) << c.call;
        EXPECT_EQ(log.Lines()[0].text, c.line) << c.call;
    }
    // A flag read names the failure in full, then where it was caught.
    log.Clear();
    EXPECT_FALSE(ContainerInterface::GetGameValueAsbool("_seen", true));
    ASSERT_EQ(log.Lines().size(), 1u);
    // Only the start is compared, because the text after the blank line says where the failure was
    // caught.
    EXPECT_TRUE(log.Lines()[0].text.starts_with(failed + " std::runtime_error: storage is broken\n\n"))
        << log.Lines()[0].text;
    sdk->storage.failing = false;
    // The maps are read directly, so a write that slipped through while the store was failing
    // would show up here.
    EXPECT_TRUE(sdk->storage.ints.empty());
    EXPECT_TRUE(sdk->storage.floats.empty());
    EXPECT_TRUE(sdk->storage.strings.empty());
}

// A channel a game adds keeps its switch and volume under its number, the master channel its volume alone.
TEST_F(SoundTest, AnAddedChannelKeepsItsSettingsUnderItsNumber) {
    // All three values are stored first: the master's is read by OnAssetsReady and channel 5's by
    // AddChannel.
    sdk->storage.floats["blockstivra3prime_1_volume"] = 0.8f;
    sdk->storage.floats["blockstivra3prime_5_volume"] = 0.3f;
    sdk->storage.ints["blockstivra3prime_5_mute"] = 1;
    Build();
    sound->OnAssetsReady();
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(AudioChannel::Master), 0.8f);
    sound->AddChannel(5);
    EXPECT_TRUE(sound->IsChannelMuted(5));
    // The stored volume stays readable while the channel is muted, so unmuting has a level to
    // return to.
    EXPECT_FLOAT_EQ(sound->GetChannelStoredVolume(5), 0.3f);
    sound->UnmuteChannel(5);
    sound->SetChannelVolume(5, 0.6f, true);
    EXPECT_EQ(sdk->storage.ints["blockstivra3prime_5_mute"], 0);
    EXPECT_FLOAT_EQ(sdk->storage.floats["blockstivra3prime_5_volume"], 0.6f);
    // A channel's volume is its own setting: 0.6, not 0.6 times the master's 0.8.
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(5), 0.6f);
    // An unknown channel reads its defaults by the same keys.
    EXPECT_FALSE(ContainerInterface::GetChannelMuteState(7));
    EXPECT_FLOAT_EQ(ContainerInterface::GetChannelVolume(7), 0.5f);
    EXPECT_EQ(ContainerInterface::MuteKey(7), "blockstivra3prime_7_mute");
    EXPECT_EQ(ContainerInterface::VolumeKey(7), "blockstivra3prime_7_volume");
    EXPECT_EQ(ContainerInterface::VolumeKey(AudioChannel::Sfx), "blockstivra3prime_SFXVolume");
    EXPECT_EQ(ContainerInterface::MuteKey(AudioChannel::Music), "blockstivra3prime_MusicMute");
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
