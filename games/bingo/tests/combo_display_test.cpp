// The streak readout on the skip button: the bonus chance and its bar, the streak's count-up, the fill of its last
// card, and the cheers of each new level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/run_state.h"
#include "games/bingo/ui/combo_display.h"

namespace Tivra3PrimeLoteria {
namespace {

struct DisplayScene {
    ComboDisplay* display = nullptr;
    std::vector<std::string> sounds;
    std::vector<int> shouts;

    DisplayScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Streak");
        // The skip button's face.
        tivra::Ui button = tivra::Ui::Screen(scene);
        button.Add<tivra::RoundedBox>()->look.border = tivra::Color::Black();
        display = ComboDisplay::Build(button);
        display->playSound = [this](const char* key) { sounds.push_back(key); };
        display->shout = [this](int level) { shouts.push_back(level); };
        // The shipped bands: up to 2 lines, 4, 7, then any.
        display->streakLevel = [](int n) { return n <= 2 ? 0 : n <= 4 ? 1 : n <= 7 ? 2 : 3; };
    }
    ~DisplayScene() { tivra::Engine::Get().Reset(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 0.005f; t += 0.01f) {
            display->Tick(0.01f);
        }
    }
};

TEST(BingoComboDisplay, ABonusChanceThenAStreakCountsUpStepByStepAndCheersEachNewLevelOnce) {
    DisplayScene s;
    s.display->OnStreakUpdate(EStreakState::BonusChance, 1);
    EXPECT_EQ(s.display->ShownCount(), 1);
    EXPECT_FALSE(s.display->IsActive());
    EXPECT_EQ(s.display->txt_Combo->Text(), "BONUS CHANCE");
    EXPECT_FLOAT_EQ(s.display->BarFill(), 1);
    // Its last card's time runs down the bar.
    s.display->OnCardDisplayTime(0.4f, 1, 1);
    EXPECT_FLOAT_EQ(s.display->BarFill(), 0.4f);
    EXPECT_TRUE(s.display->BarOn());
    // Five lines at once: 2 now, then 3, 4 and 5 a step of 0.15 s apart.
    s.display->OnStreakUpdate(EStreakState::Streaking, 5);
    EXPECT_TRUE(s.display->IsActive());
    EXPECT_EQ(s.display->ShownCount(), 2);
    s.Run(0.14f);
    EXPECT_EQ(s.display->ShownCount(), 2);
    s.Run(0.02f);
    EXPECT_EQ(s.display->ShownCount(), 3);
    s.Run(0.3f);
    EXPECT_EQ(s.display->ShownCount(), 5);
    EXPECT_EQ(s.display->txt_Combo2->Text(), "STREAK <size=90%><voffset=8>x</voffset><size=140%><cspace=-5>5");
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"SoundStreakBonusChance", "SoundStreakBonusAcitve"}));
    // Level 2's cheer comes a second after it was reached, and once.
    EXPECT_TRUE(s.shouts.empty());
    s.Run(0.6f);
    EXPECT_EQ(s.shouts, std::vector<int>{2});
    s.display->OnStreakUpdate(EStreakState::Streaking, 6);
    s.Run(1.5f);
    EXPECT_EQ(s.shouts, std::vector<int>{2});
    // Its last card: the count locks and the fill shows the time left, only while a skip would be taken.
    ASSERT_TRUE(s.display->ArrowIcon && s.display->buttonMainAnim);
    EXPECT_FALSE(s.display->IsCombo());
    s.display->OnStreakUpdate(EStreakState::StreakEnding, 6);
    EXPECT_EQ(s.display->txt_Combo2->Text(), "<voffset=4><size=70%>STREAK <voffset=4>x<size=85%>6");
    EXPECT_TRUE(s.display->IsCombo()) << "the button shows the streak ending";
    EXPECT_NE(s.display->buttonMainAnim->look.border, tivra::Color::Black());
    s.display->isButtonReady = false;
    s.display->OnCardDisplayTime(0.5f, 6, 1);
    EXPECT_FLOAT_EQ(s.display->Fill(), 1);
    EXPECT_FALSE(s.display->fillAnim->ActiveSelf());
    EXPECT_TRUE(s.display->ArrowIcon->ActiveSelf());
    s.display->isButtonReady = true;
    s.display->OnCardDisplayTime(0.5f, 6, 1);
    EXPECT_FLOAT_EQ(s.display->Fill(), 0.5f);
    EXPECT_TRUE(s.display->fillAnim->ActiveSelf());
    EXPECT_FALSE(s.display->ArrowIcon->ActiveSelf()) << "the fill stands where the arrow was";
    // The streak becomes a combo: the readout clears, and the next streak sounds and cheers from the start.
    s.display->OnStreakUpdate(EStreakState::StreakBannerActive, 6);
    EXPECT_EQ(s.display->ShownCount(), 0);
    EXPECT_EQ(s.display->LastStreakLevel(), -1);
    EXPECT_TRUE(s.display->ArrowIcon->ActiveSelf());
    EXPECT_FALSE(s.display->IsCombo());
    EXPECT_EQ(s.display->buttonMainAnim->look.border, tivra::Color::Black());
    s.display->OnStreakUpdate(EStreakState::Streaking, 2);
    s.Run(1.1f);
    EXPECT_EQ(s.shouts, (std::vector<int>{2, 0}));
    EXPECT_EQ(s.sounds.back(), "SoundStreakBonusAcitve");
    EXPECT_EQ(s.sounds.size(), 3u);
}

TEST(BingoComboDisplay, TheCountGrowsWithTheStreakUpToEight) {
    DisplayScene s;
    const std::pair<int, const char*> sizes[] = {{1, "100%"}, {3, "120%"}, {8, "170%"}, {9, "170%"}, {20, "170%"}};
    for (const auto& [count, size] : sizes) {
        EXPECT_NE(s.display->StreakBumpText(count).find(std::string("<size=") + size + ">"), std::string::npos)
            << count;
    }
    EXPECT_EQ(s.display->StreakText(2), "STREAK <size=90%><voffset=8>x</voffset><size=110%>2");
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
