/*
 * A small world with pools, a data library and a SoundManager is built around generated tones, and
 * its effect is read from the mixer's group levels, the stored settings and the state of the
 * pooled audio sources. Tests of volume settings call Ready to start the manager directly, while
 * playback tests step two frames so that it initializes by itself. Play calls return handles that
 * turn invalid when the sound goes back to its pool, which is how the tests see that it has ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "framework/core/proto_world.h"
#include "framework/sound/sound_manager.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

// Makes a mono clip of a constant level, 44100 samples for each second, so 0.1 s gives 4410. The
// name is what tests use to tell which clip is playing.
AudioClipPtr Tone(const std::string& name, double seconds) {
    return std::make_shared<tivra::AudioClip>(name, 44100, 1, std::vector<float>(size_t(44100 * seconds), 0.25f));
}

class SoundTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The audio state is static and shared with other tests, so it is reset before the levels
        // and the Voice group are set up.
        tivra::Audio::Reset();
        mixer = &tivra::Audio::GetMixer();
        // Authored levels that the settings attenuate around.
        mixer->SetGroupVolumeDb(mixer->Effects(), -6);
        mixer->SetGroupVolumeDb(mixer->Music(), -10);
        voice = mixer->AddGroup("Voice");
        mixer->SetGroupVolumeDb(voice, -3);

        sounds = std::make_shared<Sound2dLibrary>();
        music = std::make_shared<MusicLibrary>();
        auto click = std::make_shared<Sound2d>();
        click->id = "click";
        click->soundVariations = {{Tone("click", 0.1)}};
        auto alert = std::make_shared<Sound2d>();
        alert->id = "alert";
        alert->priority = 10;
        alert->soundVariations = {{Tone("alert", 0.1)}};
        auto later = std::make_shared<Sound2d>();
        later->id = "later";
        // This delay and the 0.2 s retrigger time below are the figures the frame counts in the
        // timing test are built on.
        later->delay = 0.3f;
        later->soundVariations = {{Tone("later", 0.1)}};
        auto bag = std::make_shared<Sound2d>();
        bag->id = "bag";
        bag->randomShuffle = true;
        bag->soundVariations = {{Tone("a", 0.1)}, {Tone("b", 0.1)}, {Tone("c", 0.1)}};
        auto rapid = std::make_shared<Sound2d>();
        rapid->id = "rapid";
        rapid->retriggerDelay = 0.2f;
        rapid->soundVariations = {{Tone("rapid", 0.05)}};
        auto empty = std::make_shared<Sound2d>();
        empty->id = "empty";
        sounds->records = {click, alert, later, bag, rapid, empty};
        for (const char* name : {"menu", "game"}) {
            auto track = std::make_shared<Music>();
            track->id = name;
            track->clip = Tone(name, 2);
            track->defaultFadeIn = 0.5f;
            music->records.push_back(track);
        }

        // The batch lasts until the end of SetUp, so the libraries and the sound config can be
        // filled in before the new components become active. Without it, a manager could start
        // without its config.
        tivra::Engine::ActivationBatch batch;
        tivra::SceneObject* root = scene->CreateObject("World");
        world = root->AddComponent<ProtoWorld>();
        root->CreateChild("Pools")->AddComponent<PoolsManager>();
        auto* data = root->CreateChild("Data")->AddComponent<ProtoDataManager>();
        data->masterProtoDataLibrary = std::make_shared<MasterProtoDataLibrary>();
        data->masterProtoDataLibrary->protoDataLibraries = {sounds, music};
        manager = root->CreateChild("Sound")->AddComponent<SoundManager>();
        manager->globalSoundConfig = GlobalSoundConfig::MakeDefault();
        manager->globalSoundConfig->musicCrossFadeTime = 1;
        manager->globalSoundConfig->CustomSoundGroups = {{"Voice", voice}};
    }
    // Hands the stored settings to the manager at once, without waiting for the frames it would
    // otherwise need.
    void Ready() { manager->OnAssetsReady(sdk->GetLocalStorage()); }
    // The next launch: the old manager puts the mixer back as it found it, a new one reads the settings.
    void Relaunch() {
        // The config is held here because the old manager is destroyed before the new one can
        // receive it.
        auto config = manager->globalSoundConfig;
        tivra::SceneObject* parent = manager->Owner().Parent();
        tivra::Destroy(&manager->Owner());
        // The old manager must be gone before its successor starts. If the successor found a muted
        // group at -80 dB, it would take that for the authored level.
        Step();
        tivra::Engine::ActivationBatch batch;
        manager = parent->CreateChild("Sound")->AddComponent<SoundManager>();
        manager->globalSoundConfig = config;
    }
    // Gives -1 when nothing is stored, a value no volume setting has, so "never saved" can be told
    // from a saved 0.
    float Stored(const char* key) { return sdk->storage.GetFloat(key, -1, Tivra3PrimeAPI::StorageScope::Mobile); }

    tivra::Mixer* mixer = nullptr;
    tivra::MixerGroupId voice;
    std::shared_ptr<Sound2dLibrary> sounds;
    std::shared_ptr<MusicLibrary> music;
    ProtoWorld* world = nullptr;
    SoundManager* manager = nullptr;
};

// The result is the authored level plus 20 * log10(volume): 0.5 gives -6.02 dB and 0.1 gives -20
// dB. The logarithm has no value at 0, so silence is a fixed -80 dB whatever the authored level.
TEST_F(SoundTest, AttenuationAroundTheAuthoredLevel) {
    EXPECT_EQ(SoundManager::ConvertToAttentuationScale(1, 0), 0.0f);
    EXPECT_NEAR(SoundManager::ConvertToAttentuationScale(0.5f, 0), -6.0206f, 1e-4);
    EXPECT_NEAR(SoundManager::ConvertToAttentuationScale(0.1f, 0), -20.0f, 1e-4);
    EXPECT_NEAR(SoundManager::ConvertToAttentuationScale(0.01f, 0), -40.0f, 1e-4);
    EXPECT_EQ(SoundManager::ConvertToAttentuationScale(0, -6), -80.0f);
    EXPECT_EQ(SoundManager::ConvertToAttentuationScale(1, -6), -6.0f);
}

TEST_F(SoundTest, FreshSettingsLeaveTheAuthoredLevelsAndMutingGoesToSilence) {
    EXPECT_TRUE(SoundManager::SoundEnabled());
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    Ready();
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Effects()), -6.0f);
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Music()), -10.0f);
    EXPECT_EQ(mixer->GroupVolumeDb(voice), -3.0f);
    manager->SetSoundVolume(0);
    EXPECT_FALSE(SoundManager::SoundEnabled());
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Effects()), -80.0f);
    // The volume was set to 0 itself, so there is no audible level to return to; enabling the
    // sound then stores and applies full volume.
    manager->SetSoundEnabled(true);
    EXPECT_EQ(Stored("SoundVolume"), 1.0f);
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Effects()), -6.0f);
}

// Muting differs from a volume of 0: the stored 0.7 stays untouched while SoundVolume() reports 0,
// and unmuting brings 0.7 back.
TEST_F(SoundTest, MutingKeepsTheChosenVolumeAcrossALaunch) {
    Ready();
    manager->SetSoundVolume(0.7f);
    manager->SetSoundEnabled(false);
    EXPECT_EQ(Stored("SoundVolume"), 0.7f);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    manager->SetCustomSoundMixerEnabled("Voice", false);
    EXPECT_EQ(mixer->GroupVolumeDb(voice), -80.0f);
    // A relaunch in the muted state applies silence but stores nothing.
    Relaunch();
    // Checked before Ready: the old manager has undone its muting, so the new one starts from the
    // authored -6 dB.
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Effects()), -6.0f);
    Ready();
    EXPECT_EQ(Stored("SoundVolume"), 0.7f);
    // The Voice group was muted without a volume ever being chosen for it, so none may be stored.
    // Enabling it later therefore returns it to its authored -3 dB.
    EXPECT_EQ(Stored("VoiceSoundVolume"), -1.0f);
    EXPECT_EQ(mixer->GroupVolumeDb(mixer->Effects()), -80.0f);
    manager->SetSoundEnabled(true);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.7f);
    manager->SetCustomSoundMixerEnabled("Voice", true);
    EXPECT_EQ(mixer->GroupVolumeDb(voice), -3.0f);
}

TEST_F(SoundTest, SoundsPlayedInTheFirstFrameWaitForTheSecond) {
    // The handle is valid at once, so a caller can keep it, but the source stays silent until the
    // manager is initialized.
    auto early = manager->PlaySound2d("click");
    ASSERT_TRUE(early.isValid());
    EXPECT_FALSE(early->audioSource->IsPlaying());
    EXPECT_TRUE(early->pendingInitialization);
    // Two requests for music before the start: the later one replaces the earlier, and "game" is
    // what plays.
    manager->PlayMusic("menu", false);
    manager->PlayMusic("game", false);
    Step();
    EXPECT_TRUE(manager->IsInitialized());
    Step();
    EXPECT_TRUE(early.isValid());
    EXPECT_TRUE(early->audioSource->IsPlaying());
    ASSERT_TRUE(manager->musicPoolRef.isValid());
    EXPECT_EQ(manager->musicPoolRef->audioSource->Clip()->Name(), "game");
    EXPECT_TRUE(manager->musicPoolRef->audioSource->Loop());
    // The one-shot goes back to its pool once its tenth of a second has played.
    Step(10);
    EXPECT_FALSE(early.isValid());
}

TEST_F(SoundTest, DelaysRunInRealTimeAndRetriggersAreDropped) {
    Step(2);
    // With game time stopped, a delay counted in scaled time would never run out.
    tivra::Time::SetTimeScale(0);
    // No pooled object is taken until the delay is over, so there is no handle to return yet, and
    // the pool's set of handles stays empty.
    EXPECT_FALSE(manager->PlaySound2d("later").isValid());
    Step(17);  // 0.283 s
    PoolsManager* pools = world->poolsManager.TryGet();
    EXPECT_TRUE(pools->handleSet.empty());
    // 19 frames make 0.317 s, just past the delay of 0.3 s.
    Step(2);
    EXPECT_EQ(pools->handleSet.size(), 1u);
    tivra::Time::SetTimeScale(1);

    // The clock is moved by hand between plays, at 0, 0.1, 0.15 and 0.25 s. The last is accepted
    // because 0.25 s have passed since the first play; measured from the dropped one at 0.15 s it
    // would be just 0.1 s and be refused.
    EXPECT_TRUE(manager->PlaySound2d("rapid").isValid());
    tivra::Clock::Get().Advance(0.1);
    EXPECT_FALSE(manager->PlaySound2d("rapid").isValid());
    tivra::Clock::Get().Advance(0.05);
    EXPECT_FALSE(manager->PlaySound2d("rapid").isValid());  // the dropped play did not move the time
    tivra::Clock::Get().Advance(0.1);
    EXPECT_TRUE(manager->PlaySound2d("rapid").isValid());
}

// Volume and pitch come from the call, the priority of 10 from the sound's record. A record that
// sets no priority plays at 128.
TEST_F(SoundTest, AOneShotTakesItsOverridesAndItsOwnPriority) {
    Step(2);
    auto first = manager->PlaySound2d("alert", 0, 0.4f, 1.5f);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first->audioSource->Volume(), 0.4f);
    EXPECT_EQ(first->audioSource->Pitch(), 1.5f);
    EXPECT_EQ(first->audioSource->Priority(), 10);
    EXPECT_EQ(first->audioSource->Group(), mixer->Effects());
    // The same pooled object, reused by a sound of the common priority, doesn't keep the alert's.
    Step(10);
    ASSERT_FALSE(first.isValid());
    auto second = manager->PlaySound2d("click");
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second->audioSource->Priority(), 128);
    EXPECT_EQ(second->audioSource->Volume(), 1.0f);
}

TEST_F(SoundTest, AShuffledSoundPlaysEachVariationOncePerBag) {
    Step(2);
    std::set<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto played = manager->PlaySound2d("bag");
        heard.insert(played->audioSource->Clip()->Name());
    }
    // Three plays give three different names only if none repeats. Independent random picks would
    // manage that in just 6 of 27 cases.
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(SoundTest, MissingSoundsAndEmptyListsPlayNothingAndSay) {
    Step(2);
    EXPECT_FALSE(manager->PlaySound2d("nope").isValid());
    EXPECT_TRUE(log.Contains("failed to get audio source"));
    EXPECT_FALSE(manager->PlaySound2d("empty").isValid());
    EXPECT_TRUE(log.Contains("sound empty has no variations"));
    // The safe variant reports a key without a sound as no value at all, where PlaySound2d returns
    // an invalid handle.
    EXPECT_FALSE(manager->PlaySound2dSafe(Sound2dKey()).has_value());
    manager->PlayMusicAsPlaylist({}, 1);
    EXPECT_TRUE(log.Contains("the playlist is empty"));
    // Comes last because it silences the manager altogether, even for "click", which plays
    // normally elsewhere.
    manager->DebugSoundDisabled = true;
    EXPECT_FALSE(manager->PlaySound2d("click").isValid());
}

// The fade-in time depends on what came before: a track's own 0.5 s when nothing was playing, the
// config's 1 s when one track replaces another, and the track's override if it has one.
TEST_F(SoundTest, MusicCrossFadesAndAPlaylistAlternates) {
    Step(2);
    manager->PlayMusic("menu", true);
    auto first = manager->musicPoolRef;
    EXPECT_EQ(first->fadeInAudioSource->fadeInTime, 0.5f);  // nothing was playing
    manager->PlayMusic("game", true);
    EXPECT_EQ(manager->musicPoolRef->fadeInAudioSource->fadeInTime, 1.0f);
    // The old track is still held while it fades out. The 70 frames below last 1.17 s, longer than
    // the 1 s crossfade, after which its handle is invalid.
    EXPECT_EQ(first->lifeCycle, LifeCycle::despawning);
    Step(70);
    EXPECT_FALSE(first.isValid());

    // The record is shared with the library, so changing it here affects the next play of "menu".
    // The override belongs to the incoming track and wins over the config's 1 s.
    auto quick = std::static_pointer_cast<Music>(music->records[0]);
    quick->useCrossfadeOverride = true;
    quick->crossFadeOverride = 0.25f;
    manager->PlayMusic("menu", true);
    EXPECT_EQ(manager->musicPoolRef->fadeInAudioSource->fadeInTime, 0.25f);

    manager->StopMusic();
    Step(60);
    manager->PlayMusicAsPlaylist({"menu", "game"}, 0.5f);
    std::string a = manager->musicPoolRef->audioSource->Clip()->Name();
    // Three seconds outlast a clip of 2 s, so the first track has given way to the other. Its name
    // was read beforehand because the test doesn't assume which one starts.
    Step(60 * 3);
    ASSERT_TRUE(manager->musicPoolRef.isValid());
    EXPECT_NE(manager->musicPoolRef->audioSource->Clip()->Name(), a);
}

TEST_F(SoundTest, AFadeInStartsWhenItsDelayIsOver) {
    Step(2);
    tivra::SceneObject* object = scene->CreateObject("Fade");
    auto* source = object->AddComponent<tivra::AudioSource>();
    source->SetClip(Tone("fade", 5));
    auto* fade = object->AddComponent<FadeInAudioSource>();
    fade->audioSource = tivra::Ref<tivra::AudioSource>(source);
    // Half a second of delay, a fade of 1 s and a target volume of 0.8.
    fade->Init(0.5f, 1, 0.8f, TransitionUpdateMode::Normal);
    // Makes 0.2 s the current frame time, which TransitionIn already takes off the delay when it
    // is called.
    Step(1, 0.2f);
    fade->TransitionIn();  // delay 0.5 -> 0.3
    Step(1, 0.2f);         // 0.1
    Step(1, 0.2f);         // -0.1
    EXPECT_FALSE(source->IsPlaying());
    // The source starts in the frame after the delay has dropped below zero, and starts at volume
    // 0.
    Step(1, 0.2f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(fade->IsTransitionInDone());
    // Six frames of 0.2 s are 1.2 s, more than the fade needs; the volume must stop exactly at the
    // target.
    Step(6, 0.2f);
    EXPECT_TRUE(fade->IsTransitionInDone());
    EXPECT_EQ(source->Volume(), 0.8f);
}

}  // namespace
}  // namespace TivProto
