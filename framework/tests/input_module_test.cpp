#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/platform/android_link.h"
#include "framework/tests/framework_fixture.h"
#include "framework/ui/custom_input_module.h"

namespace TivProto {
namespace {

class InputModuleTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        tivra::InterfaceSystem::Install();
        tivra::Display::SetSize(540, 960);
        tivra::Ui screen = tivra::Ui::Screen(*scene, "Canvas", {540, 960});
        left = screen.Child("LeftRow").At({0.25f, 0.5f}, {0, 0}, {200, 120}).PrimaryButton("LEFT");
        right = screen.Child("RightRow").At({0.75f, 0.5f}, {0, 0}, {200, 120}).PrimaryButton("RIGHT");
        left->onClick.Add([this] { ++leftClicks; });
        right->onClick.Add([this] { ++rightClicks; });
        module = scene->CreateObject("EventSystem")->AddComponent<CustomInputModule>();
        Step();
    }
    void TearDown() override {
        tivra::Input::Reset();
        tivra::EventSystem::Reset();
        FrameworkTest::TearDown();
        tivra::InterfaceSystem::Uninstall();
        tivra::Display::SetSize(540, 1170);
    }
    tivra::Ref<tivra::Button> left, right;
    CustomInputModule* module = nullptr;
    int leftClicks = 0, rightClicks = 0;
};

TEST_F(InputModuleTest, ASecondFingerOnAnotherButtonPressesNothing) {
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 135, 480);
    Step();
    // The first finger is up but the second still holds the focus: a third finger elsewhere is refused too.
    tivra::Input::Touch(2, tivra::TouchPhase::Down, 405, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Up, 405, 480);
    tivra::Input::Touch(2, tivra::TouchPhase::Up, 405, 480);
    Step(3);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    // With no finger down the focus is free again.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 405, 480);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 405, 480);
    Step(3);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(module->totalTouchPointerCount, 0);
}

// The count follows the fingers as the event system sees them, within a frame: a finger on nothing is a finger
// down, and one lifted frees the focus at once for a press later in the same frame.
TEST_F(InputModuleTest, FingersCountAsTheyLandAndLiftWithinAFrame) {
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 270, 100);  // below both buttons
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 135, 480);
    Step();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_EQ(module->totalTouchPointerCount, 2);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 270, 100);
    tivra::Input::Touch(2, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_FALSE(right->IsPressed());  // the finger on the left button still holds the focus
    tivra::Input::Touch(1, tivra::TouchPhase::Up, 135, 480);
    tivra::Input::Touch(2, tivra::TouchPhase::Up, 405, 480);
    Step();
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    // A quick tap on one button and then on the other, both in one frame.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    Step();
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 135, 480);
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 405, 480);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 405, 480);
    Step();
    EXPECT_EQ(leftClicks, 2);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(module->totalTouchPointerCount, 0);
}

TEST_F(InputModuleTest, EachFingerMayPressItsOwnButtonWhenAllowed) {
    module->m_AllowMultipleSimultaneousReceivers = true;
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
}

TEST_F(InputModuleTest, AFocusedButtonSwitchedOffLetsGo) {
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    Step();
    left->Owner().Parent()->SetActive(false);
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_TRUE(right->IsPressed());
    tivra::Engine::Get().SetFocus(false);
    EXPECT_EQ(module->totalTouchPointerCount, 0);
    tivra::Engine::Get().SetFocus(true);
}

}  // namespace
}  // namespace TivProto

namespace TivProto {
namespace {

// A handler that takes the Escape key.
class Back : public tivra::Component, public CancelHandler {
public:
    int cancels = 0;
    bool OnCancel() override {
        ++cancels;
        return true;
    }
};

TEST_F(InputModuleTest, ArrowKeysMoveTheSelectionAndReturnClicksIt) {
    auto key = [this](const char* name) {
        tivra::Input::Key(name, true);
        Step();
        tivra::Input::Key(name, false);
        Step();
    };
    // The first move selects the first control; Right moves to the one on the right, Left back.
    key("Right");
    EXPECT_EQ(module->selected.TryGet(), &left->Owner());
    ASSERT_NE(left->Owner().Find("Selection"), nullptr);
    key("Right");
    EXPECT_EQ(module->selected.TryGet(), &right->Owner());
    key("Return");
    EXPECT_EQ(rightClicks, 1);
    key("A");
    EXPECT_EQ(module->selected.TryGet(), &left->Owner());
    // Nothing lies above: the selection stays.
    key("Up");
    EXPECT_EQ(module->selected.TryGet(), &left->Owner());
    key("Space");
    EXPECT_EQ(leftClicks, 1);

    // Escape goes to the selected object's nearest cancel handler.
    Back* back = left->Owner().Parent()->AddComponent<Back>();
    key("Escape");
    EXPECT_EQ(back->cancels, 1);

    // A held key moves once, then again after the repeat delay, then at the repeat rate.
    module->SetSelectedGameObject(&left->Owner());
    tivra::Input::Key("Right", true);
    Step();
    EXPECT_EQ(module->selected.TryGet(), &right->Owner());
    module->SetSelectedGameObject(&left->Owner());
    Step(20);  // a third of a second: under the half-second delay
    EXPECT_EQ(module->selected.TryGet(), &left->Owner());
    Step(12);
    EXPECT_EQ(module->selected.TryGet(), &right->Owner());
    tivra::Input::Key("Right", false);
    Step();

    // A touch elsewhere ends the selection.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 135, 480);
    Step(2);
    EXPECT_EQ(module->selected.TryGet(), nullptr);
    EXPECT_EQ(right->Owner().Find("Selection"), nullptr);
}

// The selection is one rounded ring just outside the control: its face stays in sight, the ring's corners follow
// the button's rounding, and touches go through it to the control.
TEST_F(InputModuleTest, TheSelectionIsARoundedRingThatLeavesTheControlInSight) {
    struct OpenDisplay {
        OpenDisplay() { EXPECT_TRUE(tivra::Display::Open({.width = 540, .height = 960})); }
        ~OpenDisplay() { tivra::Display::Close(); }
    } display;
    auto frame = [this] {
        Step();
        tivra::Graphics::DrawFrame();
        tivra::Bitmap image;
        EXPECT_TRUE(tivra::CaptureFrame(image));
        return image;
    };
    const tivra::Bitmap plain = frame();
    tivra::Input::Key("Right", true);
    Step();
    tivra::Input::Key("Right", false);
    ASSERT_EQ(module->selected.TryGet(), &left->Owner());
    const tivra::Bitmap shown = frame();

    // The left button's edges in the picture's pixels, from the top left; the right button covers its right end.
    const tivra::RectF r = left->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const int x0 = int(r.x), top = 960 - int(r.y + r.height), bottom = 960 - int(r.y);
    const int band = 4;  // the ring lies within the six pixels outside the control
    const tivra::Color colour = tivra::Theme::Current().primary.look.top;
    auto inRingColour = [colour](uint32_t p) {
        const float channels[] = {colour.r, colour.g, colour.b};
        for (int i = 0; i < 3; ++i) {
            if (std::abs(int((p >> (24 - 8 * i)) & 0xff) - int(channels[i] * 255)) > 24) {
                return false;
            }
        }
        return true;
    };
    const int quarter = x0 + int(r.width / 4), middle = (top + bottom) / 2;
    for (auto [x, y] : {std::pair{quarter, top - band}, {quarter, bottom + band}, {x0 - band, middle}}) {
        EXPECT_TRUE(inRingColour(shown.At(x, y))) << "the ring at " << x << ", " << y;
        EXPECT_FALSE(inRingColour(plain.At(x, y))) << "nothing there without a selection, at " << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{quarter, middle}, {x0 + 20, top + 12}, {x0 + 20, bottom - 12}}) {
        EXPECT_EQ(shown.At(x, y), plain.At(x, y)) << "the button's face in sight at " << x << ", " << y;
    }
    // Rounded: the ring's outer corners show what lies behind, as without a selection.
    for (auto [x, y] : {std::pair{x0 - 5, top - 5}, {x0 - 5, bottom + 4}}) {
        EXPECT_EQ(shown.At(x, y), plain.At(x, y)) << "a square corner at " << x << ", " << y;
    }
    const tivra::SceneObject* selection = left->Owner().Find("Selection");
    ASSERT_NE(selection, nullptr);
    const auto pictures = selection->GetComponentsInChildren<tivra::Graphic>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FALSE(pictures.front()->raycastTarget);
}

TEST_F(InputModuleTest, KeysTypedIntoAFieldOrReadByTheGameMoveNothing) {
    auto key = [this](const char* name) {
        tivra::Input::Key(name, true);
        Step();
        tivra::Input::Key(name, false);
        Step();
    };
    tivra::Ui screen(scene->Find("Canvas"));
    auto field = screen.Child("Name").At({0.5f, 0.8f}, {0, 0}, {300, 60}).TextInput("Name");
    field->Focus();
    key("D");
    key("Return");
    EXPECT_EQ(module->selected.TryGet(), nullptr);
    EXPECT_EQ(leftClicks + rightClicks, 0);
    field->Blur();
    key("D");
    ASSERT_NE(module->selected.TryGet(), nullptr);

    // A game that reads the keys itself turns the navigation off.
    module->SetSelectedGameObject(&left->Owner());
    module->sendNavigationEvents = false;
    key("Right");
    key("Space");
    EXPECT_EQ(module->selected.TryGet(), &left->Owner());
    EXPECT_EQ(leftClicks, 0);
}

// A registered game's scene gets its module from the registry, set as the game asks; with a second game's scene
// loaded beside it, the later one has the input until it goes.
TEST_F(InputModuleTest, EveryRegisteredScenePlacesItsModule) {
    module->Owner().SetActive(false);
    GameRegistry registry;
    auto make = [&](const char* name, bool multiple) {
        auto game = std::make_shared<GameData>();
        game->gameName = name;
        game->sceneBuilder = [](tivra::Scene& built) { built.CreateObject("Board"); };
        game->inputModule.allowMultipleSimultaneousReceivers = multiple;
        game->inputModule.sendNavigationEvents = !multiple;
        registry.Add(game);
    };
    make("firstgame", false);
    make("secondgame", true);
    auto& scenes = tivra::Engine::Get().Scenes();
    tivra::Scene& first = scenes.LoadNow("firstgame", tivra::LoadMode::Additive);
    Step();
    tivra::SceneObject* placed = first.Find("EventSystem");
    ASSERT_NE(placed, nullptr);
    auto* firstModule = placed->GetComponent<CustomInputModule>();
    ASSERT_NE(firstModule, nullptr);
    EXPECT_FALSE(firstModule->m_AllowMultipleSimultaneousReceivers);
    EXPECT_EQ(CustomInputModule::Current(), firstModule);

    tivra::Scene& second = scenes.LoadNow("secondgame", tivra::LoadMode::Additive);
    Step();
    auto* secondModule = second.Find("EventSystem")->GetComponent<CustomInputModule>();
    EXPECT_TRUE(secondModule->m_AllowMultipleSimultaneousReceivers);
    EXPECT_FALSE(secondModule->sendNavigationEvents);
    EXPECT_EQ(CustomInputModule::Current(), secondModule);
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Up, 405, 480);
    Step();

    scenes.Unload("secondgame");
    Step(2);
    EXPECT_EQ(CustomInputModule::Current(), firstModule);
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Down, 405, 480);
    Step();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 135, 480);
    tivra::Input::Touch(1, tivra::TouchPhase::Up, 405, 480);
    scenes.Unload("firstgame");
    Step(2);
    EXPECT_EQ(CustomInputModule::Current(), nullptr);
    EXPECT_FALSE(tivra::EventSystem::pressFilter);
}

// A phone's module may set the drag threshold as its scene asks; elsewhere, or asked for none, it stays.
TEST_F(InputModuleTest, APhonesSceneMaySetTheDragThreshold) {
    struct Phone : AndroidLink {
        std::string OperatingSystem() override { return "Android OS 13 / API-33"; }
        bool HasVibrator() override { return false; }
        void VibrateWaveform(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) override {}
        void VibratePattern(const std::vector<int64_t>&, int32_t) override {}
        void ShareFile(const std::string&) override {}
        void OpenURL(const std::string&) override {}
    };
    const struct {
        bool android;
        int threshold;
        float expected;
    } cases[] = {{true, 20, 20}, {true, -1, 10}, {true, 0, 10}, {false, 20, 10}};
    for (const auto& c : cases) {
        tivra::EventSystem::dragThreshold = 10;
        AndroidLink::Install(c.android ? std::make_shared<Phone>() : nullptr);
        PlaceInputModule(*scene, {.androidDragThreshold = c.threshold});
        EXPECT_EQ(tivra::EventSystem::dragThreshold, c.expected) << c.android << " " << c.threshold;
    }
    AndroidLink::Install(nullptr);
    tivra::EventSystem::dragThreshold = 10;
}

// With a mouse, the module's focus is what lies under the pointer.
TEST_F(InputModuleTest, TheMousesFocusIsWhatLiesUnderIt) {
    auto within = [](const tivra::SceneObject* object, const tivra::SceneObject& button) {
        for (; object; object = object->Parent()) {
            if (object == &button) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(module->mousePresent());
    tivra::Input::MouseMove(405, 480);
    Step();
    EXPECT_TRUE(module->mousePresent());
    EXPECT_TRUE(within(module->GetCurrentFocusedObject(), right->Owner())) << "the right button or a part of it";
    tivra::Input::MouseMove(135, 480);
    Step();
    EXPECT_TRUE(within(module->GetCurrentFocusedObject(), left->Owner()));
    tivra::Input::MouseMove(270, 100);
    Step();
    EXPECT_EQ(module->GetCurrentFocusedObject(), nullptr);
}

TEST_F(InputModuleTest, ADesktopWithoutFocusIgnoresTheKeys) {
    tivra::Engine::Get().SetFocus(false);
    tivra::Input::Key("Right", true);
    Step();
    EXPECT_EQ(module->selected.TryGet(), nullptr);
    tivra::Input::Key("Right", false);
    tivra::Engine::Get().SetFocus(true);
}

}  // namespace
}  // namespace TivProto
