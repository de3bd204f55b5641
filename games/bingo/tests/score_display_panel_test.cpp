/*
 * Takes one score panel through a whole showing: hidden, entered with the blackout message,
 * switched to the Buena and speed bonus messages, its score sent flying, then aborted and ticked
 * to its end. The panel's fields are wired by hand to bare scene objects and empty labels, and
 * lambdas take the place of its localizer and flyout so that the test sees what it hands them. All
 * steps share that one panel, so their order matters: each check builds on the message and
 * visibility the calls before it left.
 */
#include "games/bingo/ui/score_display_panel.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {
namespace {

using EMessage = ScoreDisplayPanel::EMessage;

TEST(BingoScoreDisplayPanel, ItShowsItsMessagesWordsAndIconsSendsItsScoreAndRunsUntilItsExitEnds) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Ui canvas = tivra::Ui::Screen(tivra::Engine::Get().Scenes().CreateScene("Panel"), "Canvas");
    tivra::Ui root = canvas.Child("Panel");
    auto* panel = root.Object()->AddComponent<ScoreDisplayPanel>();
    auto text = [&root](const char* name) {
        return Tivra3PrimeCommon::TextLabel(root.Child(name), "Label", "", 20, tivra::Color::White(),
                                            tivra::TextAlign::Center);
    };
    panel->_animRoot = tivra::Ref(root.Object());
    panel->_scoreText = text("Score");
    panel->_buenaText = text("Buena");
    panel->_buenaWideText = text("BuenaWide");
    panel->_buenaCountText = text("Count");
    panel->_speedBonusText = text("Speed");
    panel->_blackoutText = text("Blackout");
    panel->_DiamondRoot = tivra::Ref(root.Child("Diamond").Object());
    panel->_SpeedIconRoot = tivra::Ref(root.Child("SpeedIcon").Object());
    panel->_flyoffTriggerPoint = tivra::Ref(root.Child("From").Object());
    // Only the key "blackout" gets a word of its own; any other key comes back unchanged, so a
    // label localized here shows its key.
    panel->localize = [](const std::string& key) { return key == "blackout" ? std::string("Blackout!") : key; };
    int flown = 0;
    // Adding up instead of storing also catches a score sent twice: two flights of 1000 would make
    // 2000 and fail the check below.
    panel->flyout = [&flown](int score, const tivra::SceneObject&) { flown += score; };
    // Reads the flag of the label's own object, so hiding just a parent would not pass for hidden.
    auto shown = [](const tivra::Ref<tivra::Label>& l) { return l->Owner().ActiveSelf(); };

    // The blackout: its word alone, at nought, then bumped.
    panel->Hide();
    EXPECT_FALSE(root.Object()->ActiveSelf());
    panel->Enter(0, 0, EMessage::Blackout);
    EXPECT_TRUE(panel->Running());
    EXPECT_TRUE(root.Object()->ActiveSelf());
    EXPECT_EQ(panel->_blackoutText->Text(), "Blackout!");
    EXPECT_TRUE(shown(panel->_blackoutText));
    EXPECT_FALSE(shown(panel->_speedBonusText));
    EXPECT_FALSE(shown(panel->_buenaText));
    EXPECT_FALSE(panel->_DiamondRoot->ActiveSelf());
    EXPECT_EQ(panel->_scoreText->Text(), "0");
    panel->BumpBuenaScore(1000);
    EXPECT_EQ(panel->_scoreText->Text(), "1000");
    // A Buena of several lines and of one: the narrow word with its diamond, or the wide one alone.
    panel->ChangeMessage(EMessage::Buena, 0, 3);
    EXPECT_TRUE(shown(panel->_buenaText));
    EXPECT_FALSE(shown(panel->_buenaWideText));
    EXPECT_TRUE(panel->_DiamondRoot->ActiveSelf());
    EXPECT_EQ(panel->_buenaText->Text(), "¡BUENA!");
    panel->ChangeMessage(EMessage::Buena, 0, 1);
    EXPECT_TRUE(shown(panel->_buenaWideText));
    EXPECT_FALSE(panel->_DiamondRoot->ActiveSelf());
    panel->ChangeMessage(EMessage::SpeedBonus, 0, 1);
    EXPECT_EQ(panel->_speedBonusText->Text(), "Speed Bonus");
    EXPECT_TRUE(panel->_SpeedIconRoot->ActiveSelf());
    EXPECT_FALSE(shown(panel->_blackoutText));
    // Its score flies off from its point as it leaves; it runs until its exit has ended.
    panel->TriggerFlyout(1000);
    EXPECT_EQ(flown, 1000);
    EXPECT_FALSE(shown(panel->_scoreText));
    panel->Abort();
    // Half the exit and then a whole one come to one and a half times kExitSeconds, so the last
    // check falls well past the end and not on its edge.
    panel->Tick(ScoreDisplayPanel::kExitSeconds / 2);
    EXPECT_TRUE(panel->Running());
    panel->Tick(ScoreDisplayPanel::kExitSeconds);
    EXPECT_FALSE(panel->Running());
    // EXPECT checks carry on after a failure, so this reset is reached even when one of them
    // fails.
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
