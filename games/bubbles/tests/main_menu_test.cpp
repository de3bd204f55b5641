// The start screen's buttons: dead until its show has ended and after the player has started, a buzz before each
// action; its body put away under a window and back with its demo from the start; the hide's callback once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/bubbles/ui/main_menu_panel.h"
#include "games/bubbles/ui/menu_bubble_field.h"

namespace Tivra3PrimeBubblePopper {
namespace {

// Builds a small menu screen in a freshly reset engine and drives it by hand: the tests raise
// button clicks, step frames, and call the show and hide callbacks that an animation would
// otherwise call. The panel's buzz and the model's actions all append to one list, so a single
// comparison checks both what ran and in what order. A click counts only after Setup and then
// Anim_OnShowFinished, so tests that expect one make both calls first.
struct BubblesMainMenu : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Menu");
        tivra::SceneObject* root = scene->CreateObject("Start");
        panel = root->AddComponent<UIMainMenuPanel>();
        panel->mainButtonsGroup = tivra::Ref(root->AddComponent<tivra::CanvasGroup>());
        body = root->CreateChild("Body");
        panel->bodyGroup = tivra::Ref(body);
        field = body->AddComponent<MenuBubbleField>();
        panel->animator_BubbleField = tivra::Ref(field);
        start = body->CreateChild("Play")->AddComponent<tivra::Button>();
        settings = body->CreateChild("Settings")->AddComponent<tivra::Button>();
        panel->startButton = tivra::Ref(start);
        panel->settingsButton = tivra::Ref(settings);  // no how-to-play or tips buttons: they may be absent
        panel->vibrate = [this] { heard.push_back("buzz"); };
    }
    // The panel's callbacks hold this fixture's address and the engine outlasts the fixture, so
    // the reset comes while the members are still alive.
    void TearDown() override { tivra::Engine::Get().Reset(); }
    UIMainMenuPanelDM Model() {
        UIMainMenuPanelDM model;
        model.OnStartClicked = [this] { heard.push_back("start"); };
        model.OnSettingsClicked = [this] { heard.push_back("settings"); };
        // Handed over by address: models from repeated calls share the one event, and the fixture
        // must keep it alive while a panel uses it.
        model.OnStartedGame = &startedGame;
        return model;
    }
    tivra::Scene* scene = nullptr;
    UIMainMenuPanel* panel = nullptr;
    tivra::SceneObject* body = nullptr;
    MenuBubbleField* field = nullptr;
    tivra::Button* start = nullptr;
    tivra::Button* settings = nullptr;
    tivra::Event<> startedGame;
    std::vector<std::string> heard;
};

TEST_F(BubblesMainMenu, ButtonsLiveOnlyBetweenTheShowsEndAndTheStart) {
    panel->Setup(Model());
    start->onClick.Raise();
    EXPECT_TRUE(heard.empty()) << "before the show has ended";
    panel->Anim_OnShowFinished();
    settings->onClick.Raise();
    start->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"buzz", "settings", "buzz", "start"}));
    startedGame.Raise();
    heard.clear();
    start->onClick.Raise();
    EXPECT_TRUE(heard.empty()) << "after the started-game event";

    // Shown again, the listeners are not doubled; a button whose action is missing only buzzes.
    UIMainMenuPanelDM model = Model();
    model.OnSettingsClicked = nullptr;
    panel->Setup(std::move(model));
    // Set up twice with no hide between: if listeners piled up, the single click below would
    // record four entries instead of two.
    panel->Setup(Model());
    panel->Anim_OnShowFinished();
    start->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"buzz", "start"}));
}

TEST_F(BubblesMainMenu, HideTurnsInputOffAndRunsItsCallbackOnceAtTheEnd) {
    panel->Setup(Model());
    panel->Anim_OnShowFinished();
    int hidden = 0;
    panel->Hide([&] { ++hidden; });
    EXPECT_FALSE(panel->Interactive());
    // Raised on the button's own event, so this tests that the listener is gone, not merely that
    // input is off.
    start->onClick.Raise();
    EXPECT_TRUE(heard.empty()) << "the listeners went with the hide";
    EXPECT_EQ(hidden, 0) << "not before the hide has ended";
    panel->Anim_OnHideFinished();
    // A second end of the same hide: a callback still kept would bring the count to 2.
    panel->Anim_OnHideFinished();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "the screen stays until the menu is let go";
}

TEST_F(BubblesMainMenu, AWindowPutsTheBodyAwayAndItsDemoStartsAgainAsItCloses) {
    std::vector<std::string> sounds;
    field->playSound = [&](const char* key) { sounds.push_back(key); };
    // 150 frames at 1/60 s make 2.5 s, far enough in that a demo merely resumed would fail the
    // check for under 0.1 s below.
    tivra::Engine::Get().StepFrames(150, 1.0f / 60);
    ASSERT_GT(field->Time(), 2.0f);
    panel->ToggleContent(false);
    EXPECT_FALSE(body->ActiveSelf());
    sounds.clear();
    tivra::Engine::Get().StepFrames(300, 1.0f / 60);
    EXPECT_TRUE(sounds.empty()) << "nothing plays under a window";
    panel->ToggleContent(true);
    EXPECT_TRUE(body->ActiveSelf());
    // Read before another frame is stepped, so the restart must come with the toggle itself.
    EXPECT_LT(field->Time(), 0.1f) << "the loop starts over";
    // Ten frames are about 0.17 s, in which the restarted demo plays exactly one sound.
    tivra::Engine::Get().StepFrames(10, 1.0f / 60);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Shot"}));
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
