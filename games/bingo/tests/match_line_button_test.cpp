// The Buena button's word: the plain word, or the combo a claim would pay from two streak lines behind at least
// one line; and its bounce each time what it offers grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/match_line_button.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoMatchLineButton, ItNamesTheComboFromTwoStreakLinesAndBouncesOnlyWhenItsOfferGrows) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Buttons");
    tivra::Ui face = tivra::Ui::Screen(scene);
    tivra::Button* button = face.Add<tivra::Button>().TryGet();
    face.Child("Label").Add<tivra::Label>();
    MatchLineButton* match = MatchLineButton::On(*button);
    EXPECT_FALSE(button->interactable) << "it starts not taking presses";
    int asked = 0;
    match->onClicked = [&asked] { ++asked; };
    button->onClick.Raise();
    EXPECT_EQ(asked, 1);

    struct Case {
        int buenaLines, comboLines;
        const char* text;
        bool bounce;
    };
    const Case cases[] = {
        {1, 0, "¡BUENA!", true},      // a line to claim
        {1, 1, "¡BUENA!", true},      // one streak line is no combo yet, but more is offered
        {1, 3, "¡COMBO x3!", true},   // a streak of three behind the line
        {2, 2, "¡COMBO x2!", false},  // as much offered as before: no bounce
        {0, 4, "¡BUENA!", false},     // no line to claim: the streak offers nothing
        {2, 0, "¡BUENA!", true},
    };
    for (const Case& c : cases) {
        const int before = match->EffectsPlayed();
        match->UpdateComboText(c.buenaLines, c.comboLines);
        EXPECT_EQ(match->txt_Buena->Text(), c.text) << c.buenaLines << " lines, " << c.comboLines << " streak";
        EXPECT_EQ(match->EffectsPlayed() > before, c.bounce) << c.buenaLines << " lines, " << c.comboLines;
    }
    tivra::Engine::Get().Reset();
}

TEST(BingoMatchLineButton, ItsComboStripCountsThePointsOverTheWordAndSendsThemOff) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Buttons");
    tivra::Ui face = tivra::Ui::Screen(scene);
    tivra::Button* button = face.Add<tivra::Button>().TryGet();
    face.Child("Label").Add<tivra::Label>();
    MatchLineButton* match = MatchLineButton::On(*button);
    tivra::Ui strip = face.Child("ComboScore");
    match->Combo_Backing = tivra::Ref(strip.Object());
    match->txt_Combo = strip.Child("Combo").Add<tivra::Label>();
    match->txt_Score = strip.Child("Score").Add<tivra::Label>();
    match->txt_ScoreGold = strip.Child("ScoreGold").Add<tivra::Label>();
    std::vector<int> flown;
    match->flyout = [&flown](int score, const tivra::SceneObject&) { flown.push_back(score); };
    match->EndComboScoring();
    EXPECT_FALSE(strip.Object()->ActiveSelf());
    EXPECT_TRUE(match->txt_Buena->Owner().ActiveSelf());
    EXPECT_EQ(match->txt_Buena->Text(), "¡BUENA!");

    match->StartComboScoring();
    EXPECT_TRUE(strip.Object()->ActiveSelf());
    EXPECT_FALSE(match->txt_Buena->Owner().ActiveSelf()) << "the strip stands over the word";
    match->UpdateComboText(2, 3);
    EXPECT_EQ(match->txt_Combo->Text(), "¡COMBO x3!");
    // The first bump is a small one, unless the points are already at their most; every later one is full.
    const struct {
        int score, max, bump;
    } steps[] = {{100, 400, 1}, {250, 400, 2}, {400, 400, 2}};
    for (const auto& step : steps) {
        match->UpdateComboScore(step.score, step.max);
        EXPECT_EQ(match->txt_Score->Text(), std::to_string(step.score));
        EXPECT_EQ(match->txt_ScoreGold->Text(), std::to_string(step.score));
        EXPECT_FLOAT_EQ(match->comboScale, float(step.score) / float(step.max));
        EXPECT_EQ(match->LastBump(), step.bump) << step.score;
    }
    match->TriggerFlyout(400);
    EXPECT_EQ(flown, (std::vector<int>{400}));
    match->EndComboScoring();
    EXPECT_FALSE(match->hasDoneFirstBump);
    match->UpdateComboScore(400, 400);
    EXPECT_EQ(match->LastBump(), 2) << "at its most the first bump is full";
    EXPECT_TRUE(match->txt_Buena->Owner().ActiveSelf());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
