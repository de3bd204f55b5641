// The rules pop-up of each mode: made once and kept, an unknown mode refused, pages built once however often it is
// shown, the pages turned by buttons or by a swipe of at least 30 pixels and held at both ends with the page sound,
// and the mode's "seen" mark set on the first showing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/ui.h"
#include "framework/tests/framework_fixture.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/how_to_play.h"

namespace Tivra3PrimeBaseball {
namespace {

using TivProto::testing::FrameworkTest;

class HowToPlayTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        tivra::InterfaceSystem::Install();
        tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
        manager = canvas.Object()->AddComponent<HowToPlayPopupManager>();
        manager->canvas = tivra::Ref(canvas.Object());
        manager->templates = {{{"One", "First", "", 0}, {"Two", "Second", "", 1}, {"Three", "Third", "", 2}},
                              {},
                              {{"Turbo", "Fast", "", -1}}};
        manager->translate = [](const std::string& key) { return "[" + key + "]"; };
        manager->playSound = [this](const char* name) { sounds.push_back(name); };
    }
    void TearDown() override {
        tivra::Input::Reset();
        tivra::EventSystem::Reset();
        FrameworkTest::TearDown();
        tivra::InterfaceSystem::Uninstall();
    }
    HowToPlayPopupManager* manager = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(HowToPlayTest, EachModesPopupIsMadeOnceAndAnUnknownModeIsRefused) {
    tivra::LogCapture log;
    manager->Initialize(0);
    HowToPlayUI* first = manager->CurrentHowToPlayPopup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_targetGameMode, GameModeType::Default);
    manager->Initialize(2);
    EXPECT_EQ(manager->CurrentHowToPlayPopup()->_targetGameMode, GameModeType::Turbo);
    manager->Initialize(0);
    EXPECT_EQ(manager->CurrentHowToPlayPopup(), first) << "kept, not made again";
    for (int mode : {-1, 3, 7}) {
        manager->Initialize(mode);
        EXPECT_EQ(manager->CurrentHowToPlayPopup(), first) << mode;
    }
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 3);
    // A mode without pages has no pop-up and leaves the current one as it was.
    manager->Initialize(1);
    EXPECT_EQ(manager->CurrentHowToPlayPopup(), first);
}

TEST_F(HowToPlayTest, PagesAreBuiltOnceTranslatedAndTurnWithinTheirEnds) {
    manager->Initialize(0);
    HowToPlayUI* ui = manager->CurrentHowToPlayPopup();
    ASSERT_NE(ui, nullptr);
    ui->Show();
    EXPECT_TRUE(ui->IsShown());
    ASSERT_EQ(ui->m_contentChildren.size(), 3u);
    EXPECT_EQ(ui->m_contentChildren[0]->m_header->Text(), "[One]");
    EXPECT_EQ(ui->m_contentChildren[2]->m_body1->Text(), "[Third]");
    EXPECT_EQ(ui->m_maxPageNum, 2);
    ui->Hide();
    EXPECT_FALSE(ui->IsShown());
    ui->Show();
    EXPECT_EQ(ui->m_contentChildren.size(), 3u) << "a second showing builds nothing more";
    EXPECT_EQ(ui->m_root->PageCount(), 3);
    EXPECT_EQ(ui->m_currentPage, 0);

    // Drags made by a finger on the pop-up, through the screen's input: the recorder on the pop-up sees them and
    // the pager itself turns nothing.
    Step(2);
    const float x = float(tivra::Display::Width()) / 2, y = float(tivra::Display::Height()) / 2;
    auto drag = [&](float by) {
        tivra::Input::Touch(0, tivra::TouchPhase::Down, x, y);
        Step(2);
        for (int i = 1; i <= 4; ++i) {
            tivra::Input::Touch(0, tivra::TouchPhase::Move, x + by * float(i) / 4, y + float(i));
            Step();
        }
        tivra::Input::Touch(0, tivra::TouchPhase::Up, x + by, y + 4);
        Step(2);
    };
    sounds.clear();
    drag(-29);
    EXPECT_EQ(ui->m_currentPage, 0) << "29 pixels is no swipe";
    EXPECT_TRUE(sounds.empty());
    const auto seen = ui->m_swipeInputController->GetSwipePositions();
    EXPECT_FLOAT_EQ(seen[0].x - seen[1].x, 29) << "the drag counts from where the finger went down";
    drag(-30);
    EXPECT_EQ(ui->m_currentPage, 1) << "30 pixels to the left: the next page";
    EXPECT_EQ(ui->m_root->Page(), 1);
    ui->OnNextPageClicked();
    drag(-40);
    EXPECT_EQ(ui->m_currentPage, 2) << "held on the last page";
    EXPECT_EQ(ui->m_root->Page(), 2);
    drag(200);
    EXPECT_EQ(ui->m_currentPage, 1) << "a swipe to the right goes back";
    EXPECT_EQ(ui->m_root->Page(), 1);
    ui->OnPrevPageClicked();
    ui->OnPrevPageClicked();
    EXPECT_EQ(ui->m_currentPage, 0);
    EXPECT_EQ(sounds, std::vector<std::string>(6, "UI_Forward")) << "each turn sounds, at the ends too";
}

}  // namespace
}  // namespace Tivra3PrimeBaseball
