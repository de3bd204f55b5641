// The blackout's time-bonus count: the clock's seconds run down a hundredth of a second each while the bonus
// counts up, and the whole bonus is handed on once, half a second after the count ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/hud_bonus_animation.h"

namespace Tivra3PrimeLoteria {
namespace {

struct BonusScene {
    HUDBonusAnimation* bonus = nullptr;
    std::vector<int> completed;

    BonusScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Bonus");
        bonus = HUDBonusAnimation::Build(tivra::Ui::Screen(scene));
        bonus->OnComplete = [this](int total) { completed.push_back(total); };
    }
    ~BonusScene() { tivra::Engine::Get().Reset(); }
    void Run(int hundredths) {
        for (int i = 0; i < hundredths; ++i) {
            bonus->Tick(0.01f);
        }
    }
    std::string Time() const { return bonus->_sourceAmountTxt->Text(); }
};

TEST(BingoTimeBonus, SecondsLeftTurnIntoPointsOneAHundredthOfASecond) {
    BonusScene s;
    s.bonus->Play(75, 100, 2.5f, [](int t) { return tivra::Format("{0:0}:{1:00}", t / 60, t % 60); });
    EXPECT_EQ(s.Time(), "1:15");
    EXPECT_EQ(s.bonus->_scoreBonusTxt->Text(), "0");
    s.bonus->Tick(0);
    EXPECT_EQ(s.bonus->Count(), 1);
    s.Run(49);
    EXPECT_EQ(s.bonus->Count(), 50);
    EXPECT_EQ(s.Time(), "0:25");
    EXPECT_EQ(s.bonus->_scoreMultiplierTxt->Text(), "x50");
    EXPECT_EQ(s.bonus->_scoreBonusTxt->Text(), "5000");
    s.Run(25);
    EXPECT_EQ(s.bonus->UnitsLeft(), 0);
    EXPECT_EQ(s.Time(), "0");
    EXPECT_EQ(s.bonus->_scoreBonusTxt->Text(), "7500");
    // Held half a second on the total, then handed on once.
    s.Run(48);
    EXPECT_TRUE(s.completed.empty());
    s.Run(4);
    EXPECT_EQ(s.completed, std::vector<int>{7500});
    EXPECT_FALSE(s.bonus->Running());
    s.Run(100);
    EXPECT_EQ(s.completed.size(), 1u);
}

TEST(BingoTimeBonus, NoSecondsLeftCountsNothingAndHandsOnNothing) {
    BonusScene s;
    s.bonus->Play(0, 100, 2.5f);
    s.Run(1);
    EXPECT_EQ(s.Time(), "0");
    EXPECT_EQ(s.bonus->_scoreMultiplierTxt->Text(), "x0");
    s.Run(52);
    EXPECT_EQ(s.completed, std::vector<int>{0});
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
