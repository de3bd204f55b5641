// A screen's clip moments that reach beyond it: the close switches the screen off, the fireworks play their key, a
// bark without a key plays nothing, and without a rain of cards the rain's moments do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/screen_anim_events.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoScreenAnimEvents, TheMomentsReachTheScreenAndTheSoundsAndAMissingRainIsNoHarm) {
    tivra::Engine::Get().Reset();
    tivra::SceneObject* screenObject = tivra::Engine::Get().Scenes().CreateScene("Screens").CreateObject("Screen");
    auto* screen = screenObject->AddComponent<Tivra3PrimeCommon::UIScreen>();
    screen->manager = tivra::Ref(screenObject->AddComponent<Tivra3PrimeCommon::ScreenStack>());
    auto* events = screenObject->CreateChild("Anim")->AddComponent<UIScreenAnimEvents>();
    std::vector<std::string> played;
    events->playSound = [&played](const std::string& key) { played.push_back(key); };

    events->AnimEvent_FireworkSound();
    events->AnimEvent_DogBark();
    const std::string bark = ShippedGlobalConfig().DogBark;
    std::vector<std::string> expected{ShippedGlobalConfig().SoundFireworks};
    if (!bark.empty()) {
        expected.push_back(bark);
    }
    EXPECT_EQ(played, expected);
    events->AnimEvent_StartRainOfCards();
    events->AnimEvent_LogoSpawned();
    events->AnimEvent_DespawnRainOfCards();

    // The close clip's end switches a closed screen off; one open again stays.
    screen->OpenScreen();
    events->AnimEvent_Closed();
    EXPECT_TRUE(screenObject->ActiveSelf());
    screen->CloseScreen();
    ASSERT_TRUE(screenObject->ActiveSelf()) << "until its clip ends";
    events->AnimEvent_Closed();
    EXPECT_FALSE(screenObject->ActiveSelf());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
