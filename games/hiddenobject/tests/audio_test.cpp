// The effects controller plays what the audio group is asked for and drops the cooled channel's repeats; the music
// controller plays each screen's track; each channel's switch and volume follow each other into storage and the
// mixer; a toggle and an object's enabling raise their sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/hiddenobject/world/audio.h"

namespace Tivra3PrimeHiddenObject {
namespace {

// Drives the effects and music controllers and a volume fade, then reads back what came out:
// recorded callback calls, stored values, mixer decibels or a source's volume. The controllers'
// playback is replaced by lambdas, so keys, delays and order are compared as plain lists. The
// settings test works through Channel, which ties one audio group, storage and mixer to a
// controller and brings it up in a fixed order. Time and the engine are reached through globals,
// so the tests that advance them reset them at both ends.
TEST(HiddenAudio, TheEffectsControllerPlaysTheGroupsSoundsAndDropsCooledRepeats) {
    tivra::Time::Reset();
    tivra::Time::BeginFrame(1);  // the cooled channel's clock starts past its first cool-down
    AudioSO audio;
    audio.InitializeSO();
    SFXController effects;
    std::vector<std::pair<std::string, float>> played;
    std::vector<std::string> loops;
    effects.playSound = [&](const std::string& key, float delay) { played.emplace_back(key, delay); };
    effects.playLoop = [&](const std::string& key) {
        loops.push_back(key);
        // An empty handle stands for a loop that could not start, which is the case the untouched
        // handed counter checks below.
        return LoopingSound();
    };
    effects.OnEnable(audio);

    audio.Sound2DEvent.Raise("SoundGoal1", 0.25f);
    int handed = 0;
    audio.Sound2DLoopingEvent.Raise("SoundBubbleLoopGameplay", [&](LoopingSound) { ++handed; });
    EXPECT_EQ(played, (std::vector<std::pair<std::string, float>>{{"SoundGoal1", 0.25f}}));
    EXPECT_EQ(loops, std::vector<std::string>{"SoundBubbleLoopGameplay"});
    EXPECT_EQ(handed, 0) << "no loop started, no handle to hand";

    // Two landings 0.3 s apart play once, 0.6 s apart twice.
    played.clear();
    audio.CoollableSound2DEvent.Raise("OutroObjectLands", 0);
    tivra::Time::BeginFrame(0.3f);
    audio.CoollableSound2DEvent.Raise("OutroObjectLands", 0);
    EXPECT_EQ(played.size(), 1u);
    tivra::Time::BeginFrame(0.3f);
    // This lands 0.6 s after the first sound but only 0.3 s after the dropped one. It plays, so a
    // dropped repeat does not restart the cool-down.
    audio.CoollableSound2DEvent.Raise("OutroObjectLands", 0);
    EXPECT_EQ(played.size(), 2u);

    effects.OnDisable();
    audio.Sound2DEvent.Raise("SoundGoal2", 0);
    EXPECT_EQ(played.size(), 2u) << "disabled, it hears nothing";
    // Silence alone could come from a flag. The count shows that OnDisable really removes the
    // subscription from the event.
    EXPECT_EQ(audio.Sound2DEvent.ListenerCount(), 0u);
    tivra::Time::Reset();
}

// Local storage in memory.
class MemoryStorage : public Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
public:
    // Ints and floats share one map of doubles, so a test can seed and read either kind by key.
    // The scope is ignored, and strings are not kept.
    std::map<std::string, double> values;
    bool IsInitialized() override { return true; }
    // The contains check comes first because operator[] would insert a 0 for a missing key, and
    // the caller's default would be lost.
    int32_t GetInt(const std::string& k, int32_t d, Tivra3PrimeAPI::StorageScope) override {
        return values.contains(k) ? int32_t(values[k]) : d;
    }
    void SetInt(const std::string& k, int32_t v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
    float GetFloat(const std::string& k, float d, Tivra3PrimeAPI::StorageScope) override {
        return values.contains(k) ? float(values[k]) : d;
    }
    void SetFloat(const std::string& k, float v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
    std::string GetString(const std::string&, const std::string& d, Tivra3PrimeAPI::StorageScope) override { return d; }
    void SetString(const std::string&, const std::string&, Tivra3PrimeAPI::StorageScope) override {}
    void DeleteKey(const std::string& k, Tivra3PrimeAPI::StorageScope) override { values.erase(k); }
};

// A channel brought up as the game does: silent until its stored settings are read.
struct Channel {
    // The controller holds pointers to the three members above it. It is declared last and so
    // destroyed first, while they still exist; a copied Channel would still point into the
    // original.
    AudioSO audio;
    MemoryStorage storage;
    tivra::Mixer mixer;
    SFXController effects;
    // Storage is filled before the controller starts, because OnAssetsReady must find the settings
    // there. The two checks sit between initialising and enabling, the only point where the silent
    // state can be seen.
    explicit Channel(std::map<std::string, double> stored = {}) {
        storage.values = std::move(stored);
        effects.audioSO = &audio;
        effects.storage = &storage;
        effects.audioMixer = &mixer;
        effects.InitializeController();
        EXPECT_TRUE(audio.IsSFXMutedValue.Value()) << "silent before the settings are read";
        EXPECT_DOUBLE_EQ(audio.SFXVolumeValue.Value(), 0);
        effects.Enable();
        effects.OnAssetsReady();
    }
    float Decibels() const { return mixer.GroupVolumeDb(mixer.Effects()); }
};

TEST(HiddenAudio, AChannelsSwitchAndVolumeFollowEachOtherIntoStorageAndTheMixer) {
    {
        Channel fresh;
        EXPECT_FALSE(fresh.audio.IsSFXMutedValue.Value()) << "nothing stored: on, at full volume";
        EXPECT_DOUBLE_EQ(fresh.audio.SFXVolumeValue.Value(), 1);
        EXPECT_FLOAT_EQ(fresh.Decibels(), 0);
        fresh.audio.SFXVolumeValue.SetValue(0.1);
        // Decibels are 20 * log10(volume): 1 gives 0 dB and 0.1 gives -20 dB.
        EXPECT_NEAR(fresh.Decibels(), -20, 1e-4);
        EXPECT_FLOAT_EQ(float(fresh.storage.values["SoundVolume"]), 0.1f);
    }
    {
        Channel stored({{"SoundEnabled", 1}, {"SoundVolume", 0.5}});
        // The channel is on here, so a volume of 0 switches it off. The same call on a muted
        // channel ends differently, as the last block shows.
        stored.audio.SFXVolumeValue.SetValue(0);
        EXPECT_TRUE(stored.audio.IsSFXMutedValue.Value()) << "a volume of 0 mutes";
        EXPECT_EQ(stored.storage.values["SoundEnabled"], 0);
        EXPECT_EQ(stored.storage.values["SoundVolume"], 0);
        EXPECT_FLOAT_EQ(stored.Decibels(), tivra::Mixer::kSilentDb);
        stored.audio.IsSFXMutedValue.SetValue(false);
        EXPECT_DOUBLE_EQ(stored.audio.SFXVolumeValue.Value(), 1) << "unmuted at 0, back at full volume";
        EXPECT_EQ(stored.storage.values["SoundEnabled"], 1);
        EXPECT_FLOAT_EQ(stored.Decibels(), 0);
    }
    {
        Channel muted({{"SoundEnabled", 0}, {"SoundVolume", 0.5}});
        EXPECT_TRUE(muted.audio.IsSFXMutedValue.Value());
        EXPECT_DOUBLE_EQ(muted.audio.SFXVolumeValue.Value(), 0.5) << "muted, the volume is kept";
        EXPECT_FLOAT_EQ(muted.Decibels(), tivra::Mixer::kSilentDb) << "stored muted, it starts silent";
        EXPECT_EQ(muted.storage.values["SoundEnabled"], 0);
        // The stored volume of 0.5 must change for this to count as a new setting; the mixer then
        // leaves silence for about -12.04 dB.
        muted.audio.SFXVolumeValue.SetValue(0.25);
        EXPECT_FALSE(muted.audio.IsSFXMutedValue.Value()) << "a volume set while muted unmutes";
        EXPECT_DOUBLE_EQ(muted.audio.SFXVolumeValue.Value(), 0.25);
        EXPECT_NEAR(muted.Decibels(), 20 * std::log10(0.25f), 1e-4);
    }
    {
        Channel muted({{"SoundEnabled", 0}, {"SoundVolume", 0.5}});
        // Two rules chain here: the change from 0.5 to 0 lifts the mute, and lifting it at 0
        // raises the volume to 1.
        muted.audio.SFXVolumeValue.SetValue(0);
        EXPECT_FALSE(muted.audio.IsSFXMutedValue.Value()) << "0 while muted unmutes, and so comes back at full";
        EXPECT_DOUBLE_EQ(muted.audio.SFXVolumeValue.Value(), 1);
        EXPECT_FLOAT_EQ(muted.Decibels(), 0);
        muted.effects.Disable();
        muted.audio.SFXVolumeValue.SetValue(0.5);
        // Had the controller still been listening, 0.5 would have brought the mixer to about -6
        // dB.
        EXPECT_FLOAT_EQ(muted.Decibels(), 0) << "disabled, it applies nothing";
    }
}

TEST(HiddenAudio, AVolumeChangeRunsItsCourseAfterItsDelayAndAFadeToSilenceStopsTheSound) {
    // Virtual time makes the stepped frames alone decide how far the fade gets, whatever the
    // machine's speed.
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Voices");
    tivra::SceneObject* voice = scene.CreateObject("Voice");
    auto* source = voice->AddComponent<tivra::AudioSource>();
    source->SetVolume(0.8f);
    auto* fade = voice->AddComponent<ChangeClipVolumeAnimation>();
    fade->SetDelay(0.5f);
    // Fades to 0 over one second, starting from the source's own 0.8 once the delay is over.
    fade->StartAnimation(0, 1);
    // 30 frames of 1/60 s are exactly the 0.5 s delay.
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f) << "it waits out its delay";
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    // Half of the one-second fade leaves 0.8 * 0.5 = 0.4. One frame moves the volume by about
    // 0.013, so the tolerance allows for being a frame off.
    EXPECT_NEAR(source->Volume(), 0.4f, 0.02f) << "half way, half the way down";
    tivra::LogCapture log;
    fade->SetDelay(1);
    EXPECT_TRUE(log.Contains("SetDelay(delay) method should be called before starting animation!"));
    // 40 frames are about 0.67 s, enough for the half second left. The late SetDelay therefore
    // only logs and does not hold the fade back.
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(voice->GetComponent<ChangeClipVolumeAnimation>(), nullptr) << "finished, it is gone";

    // The looping sounds stop through such a fade, and their voice goes with it.
    LoopingSound loop = tivra::Ref(source);
    StopLoopingSound(loop);
    // The caller's handle is emptied at once, while the voice itself lives on until its fade ends.
    EXPECT_FALSE(loop);
    EXPECT_NE(voice->GetComponent<ChangeClipVolumeAnimation>(), nullptr);
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    // Looked up by name, because the voice pointer must not be used once the object has gone.
    EXPECT_EQ(scene.Find("Voice"), nullptr);
    tivra::Engine::Get().Reset();
}

TEST(HiddenAudio, TheMusicControllerPlaysEachScreensTrack) {
    GlobalAudioConfig config;
    MusicController music;
    music.audioConfig = &config;
    std::vector<std::string> heard;
    music.playMusic = [&](const std::string& key) { heard.push_back(key); };
    // Stops go into the same list as the tracks, so the comparison also fixes their order.
    music.stopMusic = [&] { heard.push_back("stop"); };
    music.PlayMenuMusic();
    music.PlayGameplayMusic();
    music.PlayResultMusic();
    music.StopPlaying();
    EXPECT_EQ(heard, (std::vector<std::string>{config.MusicStartScreen, config.MusicInGame, config.MusicResultsScreen,
                                               "stop"}));
    // These keys differ from the effects' SoundEnabled and SoundVolume, so neither channel
    // overwrites the other's settings.
    EXPECT_EQ(music.EnabledKey(), "MusicEnabled");
    EXPECT_EQ(music.VolumeKey(), "MusicVolume");
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
