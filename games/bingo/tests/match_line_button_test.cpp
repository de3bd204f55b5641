// The Buena button's word: the plain word, or the combo a claim would pay from two streak lines behind at least
// one line; and its bounce each time what it offers grows.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Tivra3PrimeLoteria
