// The perfect game's panel: its three seconds of fireworks by phase, the voice, the one fly-off of its points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/perfect_game_panel.h"

namespace Tivra3PrimeLoteria {
namespace {

struct PanelScene {
    PerfectGamePanel* panel = nullptr;
    std::vector<int> flyouts;
    int voices = 0, loopsStarted = 0;
    std::vector<tivra::AudioSource*> loops;

    PanelScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Perfect");
        panel = PerfectGamePanel::Build(tivra::Ui::Screen(scene));
        panel->flyout = [this](int points, tivra::Vec2) { flyouts.push_back(points); };
        panel->voiceLine = [this] { ++voices; };
        // Each crackle on a source of its own, looping as the game's do.
        panel->playFireworksLoop = [this, &scene]() {
            auto* source = scene.CreateObject("Crackle")->AddComponent<tivra::AudioSource>();
            source->SetLoop(true);
            ++loopsStarted;
            loops.push_back(source);
            return tivra::Ref<tivra::AudioSource>(source);
        };
    }
    ~PanelScene() { tivra::Engine::Get().Reset(); }
    // Steps of a sixtieth of a second; the most fireworks alight at once along the way.
    int Run(float seconds) {
        int most = 0;
        for (float t = 0; t < seconds - 0.001f; t += 1.0f / 60) {
            panel->Tick(1.0f / 60);
            int lit = 0;
            for (const auto& f : panel->_fireworks) {
                lit += f->life > 0 ? 1 : 0;
            }
            most = std::max(most, lit);
        }
        return most;
    }
};

TEST(BingoPerfectGamePanel, ThreeSecondsOfFireworksThenThePointsFlyOnce) {
    PanelScene s;
    s.panel->StartAnim(2000);
    EXPECT_TRUE(s.panel->Running());
    EXPECT_EQ(s.panel->SequenceIndex(), 1);
    // Firing up: a few, the pauses shortening from 0.3 s.
    s.Run(0.98f);
    EXPECT_EQ(s.panel->SequenceIndex(), 1);
    EXPECT_GE(s.panel->FireworksFired(), 2);
    EXPECT_LE(s.panel->FireworksFired(), 4);
    s.Run(0.05f);
    EXPECT_EQ(s.panel->SequenceIndex(), 2);
    const int mostAlight = s.Run(0.9f);
    EXPECT_EQ(s.panel->SequenceIndex(), 2);
    // At full pace every free firework is alight, and never more than the handful there are.
    EXPECT_EQ(mostAlight, int(s.panel->_fireworks.size()));
    EXPECT_GT(s.panel->FireworksFired(), 25);
    EXPECT_EQ(s.voices, 0);
    s.Run(0.1f);
    EXPECT_EQ(s.panel->SequenceIndex(), 3);
    EXPECT_EQ(s.voices, 1);
    EXPECT_TRUE(s.flyouts.empty());
    s.Run(1.05f);
    EXPECT_EQ(s.panel->SequenceIndex(), 4);
    EXPECT_EQ(s.flyouts, std::vector<int>{2000});
    // However many fireworks went up, four crackles play, still playing as the points fly.
    EXPECT_EQ(s.loopsStarted, 4);
    EXPECT_EQ(s.panel->_loopingFireworksAudioSource.size(), 4u);
    s.Run(1.05f);
    EXPECT_FALSE(s.panel->Running());
    // A second later the show is over and its crackles are stopped.
    EXPECT_TRUE(s.panel->_loopingFireworksAudioSource.empty());
    // A skip once it has flown sends nothing more.
    s.panel->Skip();
    EXPECT_EQ(s.flyouts.size(), 1u);
}

TEST(BingoPerfectGamePanel, ASkipEndsTheShowAndStillSendsThePoints) {
    PanelScene s;
    s.panel->StartAnim(1500);
    s.Run(0.5f);
    ASSERT_FALSE(s.panel->_loopingFireworksAudioSource.empty());
    s.panel->Skip();
    EXPECT_FALSE(s.panel->Running());
    EXPECT_EQ(s.flyouts, std::vector<int>{1500});
    // Put away, the panel stops its crackles.
    EXPECT_TRUE(s.panel->_loopingFireworksAudioSource.empty());
}

TEST(BingoPerfectGamePanel, ItsTrySwitchStartsTheShowWithATrialScore) {
    PanelScene s;
    s.panel->TEST = true;
    s.Run(4.2f);
    EXPECT_FALSE(s.panel->TEST);
    EXPECT_EQ(s.flyouts, std::vector<int>{123456});
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
