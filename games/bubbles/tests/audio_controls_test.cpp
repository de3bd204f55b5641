// The audio channel's player and the game's audible controls: what each raises, when, and that a disabled one is
// quiet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/bubbles/world/audio_controls.h"

namespace Tivra3PrimeBubblePopper {
namespace {

class AudioControls : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Audio");
        audio.Sound2DEvent.Add(
            [this](std::string key, float delay) { heard.push_back(key + "@" + std::to_string(int(delay * 10))); });
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    // A control of type T on a fresh object, wired to the channel before it goes live.
    template <typename Control, typename Widget>
    Control* Make(const char* sound, float delay = 0) {
        tivra::Engine::ActivationBatch batch;
        tivra::SceneObject* object = scene->CreateObject(sound);
        object->AddComponent<Widget>();
        auto* control = object->AddComponent<Control>();
        control->audioSO = &audio;
        control->sound = sound;
        control->delay = delay;
        return control;
    }

    tivra::Scene* scene = nullptr;
    AudioSO audio;
    std::vector<std::string> heard;
};

TEST_F(AudioControls, AButtonSoundsOnEveryClickWhileEnabled) {
    auto* button = Make<AudibleButton, tivra::Button>("Click", 0.2f);
    button->Owner().GetComponent<tivra::Button>()->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"Click@2"}));

    // Disabled, it is quiet; enabled again, it sounds.
    button->SetEnabled(false);
    button->Owner().GetComponent<tivra::Button>()->onClick.Raise();
    EXPECT_EQ(heard.size(), 1u);
    button->SetEnabled(true);
    button->Owner().GetComponent<tivra::Button>()->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"Click@2", "Click@2"}));
}

TEST_F(AudioControls, AnObjectThatSoundsOnShowingSoundsEachTimeItIsShownAgain) {
    tivra::SceneObject* popup = nullptr;
    {
        tivra::Engine::ActivationBatch batch;
        popup = scene->CreateObject("Popup");
        popup->SetActive(false);
        auto* trigger = popup->AddComponent<AudioTrigger>();
        trigger->audioSO = &audio;
        trigger->sound = "Chime";
        popup->AddComponent<AudioOnEnable>();  // finds the trigger beside it
    }
    EXPECT_TRUE(heard.empty()) << "a hidden object is quiet";
    for (int shown = 1; shown <= 3; ++shown) {
        popup->SetActive(true);
        popup->SetActive(false);
        EXPECT_EQ(heard.size(), size_t(shown));
    }
    popup->GetComponent<AudioTrigger>()->EmitAudioEvent();
    EXPECT_EQ(heard.back(), "Chime@0");
}

TEST_F(AudioControls, TheControllerPlaysTheChannelOnlyWhileEnabled) {
    SFXController* sfx = nullptr;
    {
        tivra::Engine::ActivationBatch batch;
        sfx = scene->CreateObject("Sfx")->AddComponent<SFXController>();
        sfx->audioSO = &audio;
    }
    // With no sound player the loop cannot play: its asker still hears back, with an empty source.
    int answers = 0;
    bool empty = false;
    auto ask = [&] {
        audio.Sound2DLoopingEvent.Raise("Grease", [&](tivra::Ref<tivra::AudioSource> source) {
            answers += 1;
            empty = !source;
        });
    };
    ask();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(empty);
    sfx->SetEnabled(false);
    ask();
    EXPECT_EQ(answers, 1) << "a disabled controller leaves the channel silent";
    sfx->SetEnabled(true);
    ask();
    EXPECT_EQ(answers, 2) << "enabled again it listens once, not twice";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
