// The effects controller plays what the audio group is asked for and drops the cooled channel's repeats; the music
// controller plays each screen's track.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "games/hiddenobject/world/audio.h"

namespace Tivra3PrimeHiddenObject {
namespace {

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
    audio.CoollableSound2DEvent.Raise("OutroObjectLands", 0);
    EXPECT_EQ(played.size(), 2u);

    effects.OnDisable();
    audio.Sound2DEvent.Raise("SoundGoal2", 0);
    EXPECT_EQ(played.size(), 2u) << "disabled, it hears nothing";
    EXPECT_EQ(audio.Sound2DEvent.ListenerCount(), 0u);
    tivra::Time::Reset();
}

TEST(HiddenAudio, TheMusicControllerPlaysEachScreensTrack) {
    GlobalAudioConfig config;
    MusicController music;
    music.audioConfig = &config;
    std::vector<std::string> heard;
    music.playMusic = [&](const std::string& key) { heard.push_back(key); };
    music.stopMusic = [&] { heard.push_back("stop"); };
    music.PlayMenuMusic();
    music.PlayGameplayMusic();
    music.PlayResultMusic();
    music.StopPlaying();
    EXPECT_EQ(heard, (std::vector<std::string>{config.MusicStartScreen, config.MusicInGame, config.MusicResultsScreen,
                                               "stop"}));
    EXPECT_EQ(music.enabledKey, "MusicEnabled");
    EXPECT_EQ(music.volumeKey, "MusicVolume");
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
