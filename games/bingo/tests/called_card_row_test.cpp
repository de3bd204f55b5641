// The row of cards called before the current one: each call slides the card just passed on into the first slot and
// moves the others one slot along, the oldest leaving; instant calls deal their own centred row, one card after
// another from the last dealt, bumping the history off; a missed card flashes and a daubed one keeps its daub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/tests/rules_fixture.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/called_card_row.h"

namespace Tivra3PrimeLoteria {
namespace {

struct RowScene {
    std::vector<CardFace> faces;
    CalledCardRow* row = nullptr;
    std::set<int> used;

    RowScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Row");
        tivra::Ui shelf = tivra::Ui::Screen(scene).Child("Shelf");
        shelf.At({0.5f, 0.5f}, {0, 0}, {182, 150});
        for (int i = 0; i < 7; ++i) {
            CardFace face;
            tivra::Ui slot = shelf.Child("History" + std::to_string(i));
            slot.At({0.5f, 0.5f}, {0, 0}, {58, 78});
            BingoScreens::BuildFace(slot, face, {58, 78}, false);
            slot.Object()->SetActive(false);
            faces.push_back(face);
        }
        row = shelf.Add<CalledCardRow>().Get();
        row->_newCardPosition = {56, 4};
        row->_spacing = 38;
        row->_direction = ERevealDirection::RightToLeft;
        row->instantSpacing = 58;
        row->faces = &faces;
        row->showFace = [](CardFace& face, int id) {
            face.cardID = id;
            face.root->SetActive(id >= 0);
        };
        row->currentCardPoint = [] { return tivra::Vec2{150, 0}; };
        row->isUsed = [this](int id) { return used.count(id) > 0; };
    }
    ~RowScene() { tivra::Engine::Get().Reset(); }

    const tivra::SceneObject* Slot(int id) const {
        const CardFace* face = row->FaceOf(id);
        return face ? face->root->Parent() : nullptr;
    }
    tivra::Vec2 At(int id) const { return Slot(id)->GetComponent<tivra::RectTransform>()->anchoredPosition; }
    bool Visible(int id) const { return Slot(id) && Slot(id)->ActiveSelf(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
            row->Tick(1.0f / 60);
        }
    }
    int FacesInUse() const {
        return int(std::count_if(faces.begin(), faces.end(), [](const CardFace& f) { return f.cardID >= 0; }));
    }
};

void ExpectAt(const RowScene& s, int id, tivra::Vec2 at) {
    EXPECT_NEAR(s.At(id).x, at.x, 0.01f) << "card " << id;
    EXPECT_NEAR(s.At(id).y, at.y, 0.01f) << "card " << id;
}

TEST(BingoCalledCardRow, ACallSlidesTheCardPassedOnIntoTheFirstSlotAndMovesTheOthersOneAlong) {
    RowScene s;
    s.row->Show({4, 3, 2, 1}, false);
    s.Run(0.5f);
    for (int slot = 0; slot < 4; ++slot) {
        ExpectAt(s, 4 - slot, s.row->GetHistoryCardPosition(slot));
        // Each card leans a little, never more than the row's largest tilt.
        float tilt = tivra::ToEulerDegrees(s.Slot(4 - slot)->LocalRotation()).z;
        tilt = tilt > 180 ? tilt - 360 : tilt;
        EXPECT_LE(std::abs(tilt), s.row->_randomRot + 1e-3f);
    }
    // The next call: card 5 starts where the current card stands, large, and every other card moves one slot.
    s.row->Show({5, 4, 3, 2}, false);
    ExpectAt(s, 5, {150, 0});
    EXPECT_GT(s.Slot(5)->LocalScale().x, 2);
    s.Run(0.2f);
    EXPECT_LT(s.At(5).x, 150);
    EXPECT_GT(s.At(5).x, s.row->GetHistoryCardPosition(0).x);
    EXPECT_TRUE(s.row->Moving());
    s.Run(0.2f);
    EXPECT_FALSE(s.row->Moving());
    for (int slot = 0; slot < 4; ++slot) {
        ExpectAt(s, 5 - slot, s.row->GetHistoryCardPosition(slot));
        EXPECT_FLOAT_EQ(s.Slot(5 - slot)->LocalScale().x, 1);
    }
    // The oldest has gone one slot further, shrunk away and given its face back.
    EXPECT_EQ(s.row->FaceOf(1), nullptr);
    EXPECT_EQ(s.FacesInUse(), 4);
    // The same cards again move nothing.
    s.row->Show({5, 4, 3, 2}, false);
    EXPECT_FALSE(s.row->Moving());
    // The row runs to the left here; run to the right, its slots mirror about the first, and an instant row of
    // three stands centred on the shelf either way.
    EXPECT_FLOAT_EQ(s.row->GetHistoryCardPosition(3).x, 56 - 3 * 38);
    s.row->_direction = ERevealDirection::LeftToRight;
    EXPECT_FLOAT_EQ(s.row->GetHistoryCardPosition(3).x, 56 + 3 * 38);
    EXPECT_FLOAT_EQ(s.row->GetLayoutStartPosition(3).x, -58);
    EXPECT_FLOAT_EQ(s.row->GetInstantCardPosition(2, 3).x, 58);
}

TEST(BingoCalledCardRow, InstantCallsDealTheirOwnRowFromTheLastDealtAndTheHistoryIsBumpedOff) {
    RowScene s;
    s.row->Show({4, 3, 2, 1}, false);
    s.Run(0.5f);
    s.row->Show({10, 11, 12}, true);
    EXPECT_TRUE(s.row->InstantRow());
    // Dealt cards wait their turn: the last dealt shows after a tenth of a second, the others 0.07 s apart.
    EXPECT_FALSE(s.Visible(10) || s.Visible(11) || s.Visible(12));
    s.Run(0.12f);
    EXPECT_TRUE(s.Visible(12));
    EXPECT_FALSE(s.Visible(11));
    // Each reveals its face as it is dealt; one still waiting has not.
    EXPECT_GE(s.row->FaceOf(12)->celebrateAge, 0);
    EXPECT_LT(s.row->FaceOf(11)->celebrateAge, 0);
    s.Run(0.07f);
    EXPECT_TRUE(s.Visible(11));
    EXPECT_FALSE(s.Visible(10));
    // The history is bumped off one after another: the first within 0.1 s, the last within 0.55 s.
    EXPECT_LT(s.FacesInUse(), 7);
    s.Run(0.6f);
    EXPECT_EQ(s.FacesInUse(), 3);
    // Centred on the shelf, first dealt on the left, at full size.
    ExpectAt(s, 10, {-58, 4});
    ExpectAt(s, 11, {0, 4});
    ExpectAt(s, 12, {58, 4});
    EXPECT_FLOAT_EQ(s.Slot(10)->LocalScale().x, 1);
    // As the power-up ends they join the history where the rules put them, moving from their places.
    s.row->Show({12, 11, 10, 9}, false);
    EXPECT_FALSE(s.row->InstantRow());
    ExpectAt(s, 12, {58, 4});
    s.Run(0.4f);
    for (int slot = 0; slot < 3; ++slot) {
        ExpectAt(s, 12 - slot, s.row->GetHistoryCardPosition(slot));
    }
}

TEST(BingoCalledCardRow, AMissedCardFlashesAsItComesAndADaubedOneKeepsItsDaub) {
    RowScene s;
    s.row->Show({2, 1}, false);
    // Missed as the next card is called: it flashes once it joins the row.
    s.row->HighlightMissCard(3);
    s.used.insert(2);
    s.row->Show({3, 2, 1}, false);
    s.Run(1.0f / 60);
    EXPECT_TRUE(s.row->FaceOf(3)->glow->Owner().ActiveSelf());
    EXPECT_FALSE(s.row->FaceOf(1)->glow->Owner().ActiveSelf());
    EXPECT_TRUE(s.row->FaceOf(2)->daub->ActiveSelf());
    EXPECT_FALSE(s.row->FaceOf(3)->daub->ActiveSelf());
    s.Run(1);
    EXPECT_FALSE(s.row->FaceOf(3)->glow->Owner().ActiveSelf());
}

// A called wild card is highlighted, the highlight fading in after the tuning's delay over its length; once used it
// loses the highlight and takes its mark, and shows it until the face is given another card. A standard card has
// neither.
TEST(BingoCalledCardRow, AWildCardsHighlightFadesInAndGivesWayToItsMarkOnceUsed) {
    RowScene s;
    const DeckManager deck = BuiltDeck();
    ASSERT_FALSE(deck.WildCardIDs().empty());
    const int wild = deck.WildCardIDs().front();
    CardFace& face = s.faces[0];
    BingoScreens::ShowFaceOf(face, deck, wild);
    ASSERT_TRUE(face.isWild);
    ASSERT_TRUE(face.highlight->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(face.highlight->look.border.a, 0);
    face.TickHighlight(0.1f, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(face.highlight->look.border.a, 0);
    face.TickHighlight(0.1f, 0.1f, 0.2f);
    EXPECT_NEAR(face.highlight->look.border.a, 0.5f, 1e-4f);
    face.TickHighlight(0.5f, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(face.highlight->look.border.a, 1);
    // Shown again as the same wild card, the highlight already on runs on.
    BingoScreens::ShowFaceOf(face, deck, wild);
    EXPECT_FLOAT_EQ(face.highlight->look.border.a, 1);
    EXPECT_FALSE(face.wildUsed->ActiveSelf());
    face.SetWildUsed();
    EXPECT_FALSE(face.highlight->Owner().ActiveSelf());
    EXPECT_TRUE(face.wildUsed->ActiveSelf());
    EXPECT_FALSE(face.isWild);
    // A standard card: no highlight, and using it marks nothing.
    BingoScreens::ShowFaceOf(face, deck, 5);
    EXPECT_FALSE(face.highlight->Owner().ActiveSelf());
    EXPECT_FALSE(face.wildUsed->ActiveSelf());
    face.SetWildUsed();
    EXPECT_FALSE(face.wildUsed->ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
