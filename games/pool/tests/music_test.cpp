// The music as a player hears it: the menu's loop, the table's layered music that rises with the balls in the
// tray and never falls back, a short fade at the end, the results' loop, and all of it in the music group that
// the player's music volume sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "games/pool/audio/adaptive_music.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

struct PoolMusic : PoolLaunchFixture {
    void SetUp() override {
        PoolLaunchFixture::SetUp();
        Value start = Value::MakeObject();
        start["Seed"] = 11;
        ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
        music = FindInScenes<MusicController>();
        adaptive = FindInScenes<AdaptiveMusic>();
        ASSERT_TRUE(music && adaptive);
    }
    // The layers of the stage playing now.
    std::vector<tivra::AudioSource*> StageSources() const {
        std::vector<tivra::AudioSource*> out;
        const size_t count = adaptive->CurrentIntensity() ? adaptive->CurrentIntensity()->Tracks.size() : 0;
        std::vector<tivra::AudioSource*> all = adaptive->PlayingSources();
        out.assign(all.begin(), all.begin() + std::min(count, all.size()));
        return out;
    }
    MusicController* music = nullptr;
    AdaptiveMusic* adaptive = nullptr;
};

TEST_F(PoolMusic, TheMenusLoopStopsWhenTheGameIsAskedFor) {
    EXPECT_EQ(music->PlayingLoop(), "menu");
    PoolWorld* world = FindInScenes<PoolWorld>();
    ASSERT_TRUE(world);
    world->PressStart();
    EXPECT_EQ(music->PlayingLoop(), "");
    EXPECT_FALSE(adaptive->IsPlaying());
}

TEST_F(PoolMusic, TheTableMusicRisesWithTheTrayAndKeepsItsBeat) {
    EXPECT_EQ(music->PlayingLoop(), "menu");
    ASSERT_TRUE(PressPlay(player));
    ReadTheRules(player);
    PoolWorld* world = FindInScenes<PoolWorld>();
    for (int i = 0; i < 600 && world->State() != FlowState::Gameplay; ++i) {
        player.Step(6);
    }
    ASSERT_EQ(world->State(), FlowState::Gameplay);
    // The menu's loop has gone; the stage the tray calls for plays, in the music group, faded in.
    EXPECT_EQ(music->PlayingLoop(), "");
    ASSERT_TRUE(adaptive->IsPlaying());
    const AdaptiveMusic::Intensity* stage = adaptive->CurrentIntensity();
    ASSERT_TRUE(stage);
    std::vector<tivra::AudioSource*> layers = StageSources();
    ASSERT_EQ(layers.size(), 1u);
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    EXPECT_TRUE(layers[0]->IsPlaying());
    EXPECT_TRUE(mixer.IsPlaying(layers[0]->CurrentVoice()));
    EXPECT_FLOAT_EQ(layers[0]->Volume(), stage->Tracks[0].Volume);
    const int startStage = stage->MinBallsSunk;

    // Three solids and a stripe down: the larger group counts, three balls. The next stage starts at the sample
    // where the old one plays, and the old one fades out over a second and goes.
    player.Step(37);
    const int64_t before = layers[0]->SamplePosition();
    adaptive->OnBallsInPipeChanged({1, 2, 3, 9});
    ASSERT_TRUE(adaptive->CurrentIntensity());
    EXPECT_EQ(adaptive->CurrentIntensity()->Name, "Groove");
    std::vector<tivra::AudioSource*> groove = StageSources();
    ASSERT_EQ(groove.size(), 1u);
    EXPECT_NEAR(double(groove[0]->SamplePosition()), double(before), 1.0);
    EXPECT_EQ(adaptive->LayerCount(), 2);
    player.Step(30);
    EXPECT_GT(groove[0]->Volume(), 0.2f);
    EXPECT_LT(layers[0]->Volume(), 0.5f * stage->Tracks[0].Volume);
    player.Step(35);
    EXPECT_EQ(adaptive->LayerCount(), 1);

    // The same stage again does not restart it; fewer balls do not bring the music down.
    tivra::AudioSource* held = StageSources()[0];
    adaptive->OnBallsInPipeChanged({1, 2, 9, 10});
    adaptive->OnBallsInPipeChanged({1});
    EXPECT_EQ(adaptive->CurrentIntensity()->Name, "Groove");
    EXPECT_EQ(StageSources()[0], held);
    EXPECT_EQ(adaptive->LayerCount(), 1);
    // Seven stripes: the last stage.
    adaptive->OnBallsInPipeChanged({9, 10, 11, 12, 13, 14, 15});
    EXPECT_EQ(adaptive->CurrentIntensity()->Name, "Finale");
    EXPECT_GT(adaptive->CurrentIntensity()->MinBallsSunk, startStage);

    // The end of play: a fade of 0.3 s, then nothing of the table's music is left.
    music->StopGameplayMusic();
    EXPECT_FALSE(adaptive->IsPlaying());
    player.Step(12);
    EXPECT_GT(adaptive->LayerCount(), 0);
    player.Step(12);
    EXPECT_EQ(adaptive->LayerCount(), 0);
    music->PlayResultMusic();
    EXPECT_EQ(music->PlayingLoop(), "results");
}

TEST_F(PoolMusic, EveryLoopPlaysInTheMusicGroup) {
    // The player's music volume is the music group's level: with the effects silenced, every loop is still heard.
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    auto heard = [&mixer] {
        std::vector<float> out(2 * 4096);
        mixer.Mix(out.data(), 4096);
        float peak = 0;
        for (float v : out) {
            peak = std::max(peak, std::abs(v));
        }
        return peak;
    };
    mixer.SetGroupVolumeDb(mixer.Effects(), tivra::Mixer::kSilentDb);
    player.Step(40);
    EXPECT_GT(heard(), 1e-3f) << "the menu's loop";
    music->StopPlaying();
    player.Step(40);
    adaptive->PlayMusic();
    player.Step(70);
    EXPECT_GT(heard(), 1e-3f) << "the table's layers";
    adaptive->StopMusic(true);
    music->PlayResultMusic();
    player.Step(40);
    EXPECT_GT(heard(), 1e-3f) << "the results' loop";
    // And the music group's own level silences them all.
    mixer.SetGroupVolumeDb(mixer.Music(), tivra::Mixer::kSilentDb);
    player.Step(2);
    EXPECT_LT(heard(), 1e-6f);
    mixer.SetGroupVolumeDb(mixer.Effects(), 0);
    mixer.SetGroupVolumeDb(mixer.Music(), 0);

    // With no stages there is no table music, and the tray changes nothing.
    music->StopPlaying();
    adaptive->intensities.clear();
    adaptive->PlayMusic();
    adaptive->OnBallsInPipeChanged({1, 2, 3});
    EXPECT_EQ(adaptive->LayerCount(), 0);
    EXPECT_EQ(adaptive->CurrentIntensity(), nullptr);
}

TEST_F(PoolMusic, EachHitSoundsByItsStrengthAndEverySoundIsInTheBundle) {
    FeedbackSounds f;
    struct Case {
        const char* key;
        float volume;
        const char* sound;
    };
    // At a threshold a hit is the harder kind. A cue strike's volume is 0.4 + 0.6 x power.
    const Case cases[] = {
        {"cue_strike", 0.4f + 0.6f * 0.49f, "cue_strike_soft"},
        {"cue_strike", 0.4f + 0.6f * 0.5f, "cue_strike_hard"},
        {"ball_hit", 0.34f, "ball_hit_soft"},
        {"ball_hit", 0.35f, "ball_hit_medium"},
        {"ball_hit", 0.69f, "ball_hit_medium"},
        {"ball_hit", 0.7f, "ball_hit_hard"},
        {"cushion", 0.49f, "cushion_soft"},
        {"cushion", 0.5f, "cushion_hard"},
        {"pocket", 1, "pocket"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Resolve(c.key, c.volume), c.sound) << c.key << " at " << c.volume;
    }
    // The clock's warnings rise, and the fourth is the third again.
    EXPECT_EQ(f.Resolve("clock_warning", 1), "clock_warning_1");
    EXPECT_EQ(f.Resolve("clock_warning", 1), "clock_warning_2");
    EXPECT_EQ(f.Resolve("clock_warning", 1), "clock_warning_3");
    EXPECT_EQ(f.Resolve("clock_warning", 1), "clock_warning_3");
    // The score's chime by the streak counter plus one, held within the list (-1 is no streak).
    EXPECT_EQ(f.ScoreSound(-1), "score");
    EXPECT_EQ(f.ScoreSound(0), "score_2");
    EXPECT_EQ(f.ScoreSound(9), "score_4");
    f.soundsScore.resize(3);
    EXPECT_EQ(f.ScoreSound(5), "score_3");
    EXPECT_EQ(FeedbackSounds::EndSound(GameEndReason::Sunk8BallEarly), "disqualified");
    EXPECT_EQ(FeedbackSounds::EndSound(GameEndReason::TooManyFouls), "lose");
    EXPECT_EQ(FeedbackSounds::EndSound(GameEndReason::None), "");

    // Every sound the table and the screens can ask for is baked: a missing one would play nothing.
    auto bundle = tivra::Bundles::Find("pooltivra3prime_scene");
    ASSERT_TRUE(bundle);
    std::vector<std::string> sounds;
    FeedbackSounds all;
    for (const Case& c : cases) {
        sounds.push_back(all.Resolve(c.key, c.volume));
    }
    for (int i = 0; i < 3; ++i) {
        sounds.push_back(all.Resolve("clock_warning", 1));
    }
    for (int streak = -1; streak < 4; ++streak) {
        sounds.push_back(all.ScoreSound(streak));
    }
    for (int r = 1; r <= 9; ++r) {
        sounds.push_back(FeedbackSounds::EndSound(GameEndReason(r)));
    }
    for (const char* key :
         {"rack",       "break_shot", "ball_place",  "pocket_move", "jaw",       "button",     "spin",
          "penalty",    "life_lost",  "group",       "row",         "menu_open", "menu_close", "toggle_on",
          "toggle_off", "start",      "fine_adjust", "power_pull",  "submit",    "high_score"}) {
        sounds.push_back(key);
    }
    for (const std::string& sound : sounds) {
        EXPECT_TRUE(bundle->HasSound(sound)) << sound;
    }
    for (const char* music : {"menu", "results", "game_1", "game_2", "game_3", "game_4"}) {
        EXPECT_TRUE(bundle->HasMusic(music)) << music;
    }
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
