// The rows of called cards: each call moves the history one slot along and takes the new card from the pool into
// the new-card slot, the oldest going back; a card withdrawn at once leaves the history as it stood; the card power-
// ups shrink the current card aside; instant calls bump the history and deal their own centred row, which joins the
// history as they end.
#include "games/bingo/ui/card_revealer_containers.h"
#include "games/bingo/ui/card_revealer_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_world.h"
#include "framework/pools/pools_manager.h"

namespace Tivra3PrimeLoteria {
namespace {

using TivProto::PoolRef;
using tivra::Vec2;

class CardRevealerRows : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::InterfaceSystem::Install();
        tivra::Display::SetSize(540, 960);
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Rows");
        tivra::SceneObject* root = scene.CreateObject("World");
        auto* pools = root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
        world = root->AddComponent<TivProto::ProtoWorld>();
        world->poolsManager = tivra::Ref(pools);
        spawner = CardRevealerSpawner(world, RevealerCard::Template(nullptr, {1, 1.3f}));
        tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
        tivra::Ui table = canvas.Child("Table");
        table.At({0.5f, 0.5f}, {0, 0}, {6, 2});
        tivra::Ui cards = table.Child("Cards");
        cards.Fill();
        tivra::Ui holder = table.Child("Holder");
        holder.Fill();
        holder.Object()->SetActive(false);
        row = table.Add<DefaultCardRevealerContainer>().Get();
        row->_cardContainer = tivra::Ref(cards.Object());
        row->_tempCallHolder = tivra::Ref(holder.Object());
        row->currentState = [this] { return state; };
        row->Initialize(&spawner);
        tivra::Ui instantRow = table.Child("Instant");
        instantRow.At({0.5f, 0.5f}, {0.5f, 0.25f}, {3, 1});
        instant = instantRow.Add<InstantCardRevealerContainer>().Get();
        instant->_cardContainer = tivra::Ref(instantRow.Object());
        instant->Initialize(&spawner);
        instant->Toggle(false);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    static void Run(float seconds) { tivra::Engine::Get().StepFrames(int(std::lround(seconds * 60)), 1.0f / 60); }

    // The row's cards by identifier, oldest first.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const PoolRef<RevealerCard>& ref : row->Cards()) {
            ids.push_back(ref ? ref->CardID() : -100);
        }
        return ids;
    }
    RevealerCard& At(size_t i) const { return *row->Cards()[i].poolObject(); }
    void Call(int cardID) { row->ShowCard(cardID); }

    TivProto::ProtoWorld* world = nullptr;
    CardRevealerSpawner spawner;
    DefaultCardRevealerContainer* row = nullptr;
    InstantCardRevealerContainer* instant = nullptr;
    EGameState state = EGameState::Core;
};

void ExpectAt(const RevealerCard& card, Vec2 at) {
    EXPECT_NEAR(card.Position().x, at.x, 1e-3f) << "card " << card.CardID();
    EXPECT_NEAR(card.Position().y, at.y, 1e-3f) << "card " << card.CardID();
}

TEST_F(CardRevealerRows, ACallMovesTheHistoryOneSlotAlongAndTheSixthSendsTheOldestBackToThePool) {
    // The new card stands 1.42 left of the container, the history's slots follow to its right.
    EXPECT_FLOAT_EQ(row->NewCardPosition().x, -1.42f);
    const float fromNew[] = {0.958f, 1.692f, 2.426f, 3.16f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(row->GetHistoryCardPosition(i).x - row->NewCardPosition().x, fromNew[i], 1e-4f);
        EXPECT_NEAR(row->GetHistoryCardPosition(i).y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(row->TimerPosition().x, -1.892f, 1e-4f);
    for (int id = 1; id <= 5; ++id) {
        Call(id);
        Run(0.5f);
    }
    ASSERT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    const PoolRef<RevealerCard> oldest = row->Cards().front();
    Call(6);
    // The card in slot 3 went back; the new card takes the new-card slot at its larger size.
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_FALSE(oldest.sceneObject()->ActiveSelf());
    EXPECT_TRUE(row->IsShowingNewCard());
    EXPECT_EQ(row->CurrentCard()->CardID(), 6);
    EXPECT_FLOAT_EQ(row->CurrentCard()->Size(), 1.1f);
    EXPECT_EQ(row->CurrentCard()->State(), ECardState::Reveal);
    ExpectAt(*row->CurrentCard(), row->NewCardPosition());
    // The others move in 0.4 s, smaller: the card just shown to slot 0, the oldest kept to slot 3.
    Run(0.2f);
    EXPECT_GT(At(3).Position().x, row->NewCardPosition().x);
    EXPECT_LT(At(3).Position().x, row->GetHistoryCardPosition(0).x - 1e-3f);
    Run(0.25f);
    for (size_t k = 0; k < 4; ++k) {
        ExpectAt(At(k), row->GetHistoryCardPosition(int(3 - k)));
        EXPECT_FLOAT_EQ(At(k).Size(), 0.75f);
    }
    // Its tilt stays within the largest; with none allowed a new card stands straight.
    auto tilt = [](const RevealerCard& card) {
        float z = tivra::ToEulerDegrees(card.Owner().LocalRotation()).z;
        return std::abs(z > 180 ? z - 360 : z);
    };
    EXPECT_LE(tilt(*row->CurrentCard()), row->_randomRot + 1e-3f);
    row->_randomRot = 0;
    Call(7);
    EXPECT_NEAR(tilt(*row->CurrentCard()), 0, 1e-4f);
}

TEST_F(CardRevealerRows, ACardWithdrawnRightAfterItsCallLeavesTheHistoryAsItStood) {
    Call(1);
    Run(0.5f);
    Call(2);
    // Just called: not on screen yet up to 0.07 s.
    EXPECT_TRUE(row->IsCurrentCardNotShowingYet());
    Run(0.05f);
    EXPECT_TRUE(row->IsCurrentCardNotShowingYet());
    const PoolRef<RevealerCard> withdrawn = row->Cards().back();
    EXPECT_TRUE(row->TryAbortCurrentCard());
    EXPECT_FALSE(withdrawn.sceneObject()->ActiveSelf());
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_FALSE(row->IsShowingNewCard());
    EXPECT_EQ(row->CurrentCard(), nullptr);
    EXPECT_FALSE(row->IsCurrentCardNotShowingYet());
    // The card before it keeps to slot 0; a second withdrawal finds nothing.
    Run(0.5f);
    ExpectAt(At(0), row->GetHistoryCardPosition(0));
    EXPECT_FALSE(row->TryAbortCurrentCard());
    EXPECT_EQ(Shown(), std::vector<int>{1});
    // A card shown longer than 0.07 s is on screen.
    Call(3);
    Run(0.1f);
    EXPECT_FALSE(row->IsCurrentCardNotShowingYet());
}

TEST_F(CardRevealerRows, TheCardPowerUpsShrinkTheNewestCardAsideAndItGrowsBack) {
    Call(1);
    Run(0.5f);
    row->HideCurrentCard();
    Run(0.5f);
    // A free pick with no new card showing leaves the row alone; instant calls shrink the newest card anyway.
    row->ShrinkCurrentCard(false);
    EXPECT_EQ(row->ShrankCard(), nullptr);
    row->ShrinkCurrentCard(true);
    ASSERT_EQ(row->ShrankCard(), &At(0));
    Run(0.3f);
    EXPECT_NEAR(At(0).Owner().LocalScale().x, 0.7f, 1e-4f);
    ExpectAt(At(0), {row->NewCardPosition().x - 0.3f, row->NewCardPosition().y});
    row->GrowCurrentCard();
    Run(0.3f);
    EXPECT_EQ(row->ShrankCard(), nullptr);
    EXPECT_NEAR(At(0).Owner().LocalScale().x, 1, 1e-4f);
    ExpectAt(At(0), row->NewCardPosition());
    // A free pick over a card being shown moves it down and along.
    Call(2);
    row->ShrinkCurrentCard(false);
    Run(0.3f);
    ExpectAt(*row->CurrentCard(), {row->NewCardPosition().x + 0.2f, row->NewCardPosition().y - 0.05f});
}

TEST_F(CardRevealerRows, InstantCallsBumpTheHistoryDealTheirRowAndHandItOver) {
    for (int id = 1; id <= 5; ++id) {
        Call(id);
        Run(0.5f);
    }
    std::vector<PoolRef<RevealerCard>> before = row->Cards();
    state = EGameState::InstantCardsPowerUp;
    row->BumpHistoryCards();
    // Three fly off past slot 3 in 0.1, 0.25 and 0.4 s; the clean-up after 0.31 s takes the last back early.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5}));
    EXPECT_EQ(row->BumpedCount(), 3u);
    Run(0.12f);
    EXPECT_FALSE(before[0].sceneObject()->ActiveSelf());
    EXPECT_TRUE(before[1].sceneObject()->ActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(before[1].sceneObject()->ActiveSelf());
    EXPECT_TRUE(before[2].sceneObject()->ActiveSelf());
    Run(0.06f);
    EXPECT_FALSE(before[2].sceneObject()->ActiveSelf());
    EXPECT_EQ(row->BumpedCount(), 0u);
    // The older of the two left goes past slot 3 too, in 0.3 s under instant calls.
    Run(0.3f);
    ExpectAt(At(0), {row->GetHistoryCardPosition(3).x + 0.15f, 0});

    // Three dealt cards stand centred at -0.734, 0 and +0.734, revealed from the last 0.07 s apart after 0.1 s.
    instant->Toggle(true);
    instant->ShowCards({20, 21, 22});
    std::vector<PoolRef<RevealerCard>> dealt = instant->GetDisplayedCards();
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_FLOAT_EQ(instant->GetLayoutStartPosition(3).x, -0.734f);
    Run(0.12f);
    EXPECT_EQ(dealt[2]->State(), ECardState::InstantReveal);
    EXPECT_EQ(dealt[1]->State(), ECardState::_INVALID);
    Run(0.07f);
    EXPECT_EQ(dealt[1]->State(), ECardState::InstantReveal);
    EXPECT_EQ(dealt[0]->State(), ECardState::_INVALID);
    Run(0.6f);
    for (int i = 0; i < 3; ++i) {
        ExpectAt(*dealt[size_t(i)].poolObject(), {-0.734f + 0.734f * float(i), 0});
        EXPECT_NEAR(dealt[size_t(i)]->Owner().LocalScale().x, 1, 1e-4f);
    }
    // As the power-up ends the history adopts them, the views staying spawned: each goes in before the current card,
    // the last dealt first, so that the first dealt stands next to it.
    state = EGameState::Core;
    const std::vector<PoolRef<RevealerCard>> handed = instant->GetDisplayedCards();
    instant->ClearHistory();
    EXPECT_TRUE(instant->GetDisplayedCards().empty());
    row->AddCardToHistory(handed);
    EXPECT_EQ(Shown(), (std::vector<int>{4, 22, 21, 20, 5}));
    // Each moves to its slot from where it stood, over the row at first and among its cards after 0.3 s.
    EXPECT_EQ(At(3).Owner().Parent(), row->_tempCallHolder.TryGet());
    ExpectAt(At(3), {0.5f - 0.734f, 0.25f});
    Run(0.5f);
    for (size_t k = 0; k < 4; ++k) {
        ExpectAt(At(k), row->GetHistoryCardPosition(int(3 - k)));
        EXPECT_EQ(At(k).Owner().Parent(), row->_cardContainer.TryGet());
    }
    EXPECT_FALSE(row->_tempCallHolder->ActiveSelf());
    // A sixth card sends the oldest back.
    row->AddCardToHistory({});
    Call(30);
    EXPECT_EQ(Shown(), (std::vector<int>{22, 21, 20, 5, 30}));
}

TEST_F(CardRevealerRows, MarksFindTheirCardsInTheRow) {
    for (int id : {3, 4, 3}) {
        Call(id);
    }
    // A daub marks the first card of that identifier only.
    row->SetCardUsed(3);
    EXPECT_TRUE(At(0).IsUsed());
    EXPECT_FALSE(At(2).IsUsed());
    EXPECT_EQ(row->GetCardTransform(4), &At(1).Owner());
    EXPECT_EQ(row->GetCardTransform(9), nullptr);
    // A miss flashes every card of it, briefly, while the row shows.
    row->HighlightMissCard(3);
    EXPECT_TRUE(At(0).MissHighlighted());
    EXPECT_TRUE(At(2).MissHighlighted());
    EXPECT_FALSE(At(1).MissHighlighted());
    for (int i = 0; i < 12; ++i) {
        row->Tick(1.0f / 60, nullptr);
    }
    EXPECT_FALSE(At(0).MissHighlighted());
    row->Hide();
    row->HighlightMissCard(4);
    EXPECT_FALSE(At(1).MissHighlighted());
}

TEST_F(CardRevealerRows, TheConveyorSetsItsRowsAndCoverForEachStateAndHandsTheInstantCardsOver) {
    CardRevealerManager conveyor;
    conveyor._defaultContainer = tivra::Ref(row);
    conveyor._instantCardContainer = tivra::Ref(instant);
    tivra::SceneObject* table = row->Owner().Parent();
    tivra::SceneObject* cover = table->CreateChild("Cover");
    cover->AddComponent<tivra::CanvasGroup>();
    cover->SetActive(false);
    tivra::SceneObject* mask = table->CreateChild("Mask");
    conveyor._cardCover = tivra::Ref(cover);
    conveyor._cardCoverMask = tivra::Ref(mask);
    for (int id = 1; id <= 4; ++id) {
        Call(id);
        Run(0.5f);
    }
    // Entering instant calls: their row shows, the cover lies over the card in its masked form, the history makes
    // room; the current card shrinks aside as their cards are dealt.
    state = EGameState::InstantCardsPowerUp;
    conveyor.OnGameStateChanged(EGameState::Core, state);
    EXPECT_TRUE(instant->Owner().ActiveSelf());
    EXPECT_TRUE(conveyor.CardCoverShown());
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4}));
    conveyor.ShowInstantCard({7, 8, 9});
    EXPECT_EQ(row->ShrankCard(), row->CurrentCard());
    Run(0.6f);
    // Leaving them: the instant cards join the history, the current card grows back and the cover goes.
    state = EGameState::Core;
    conveyor.OnGameStateChanged(EGameState::InstantCardsPowerUp, state);
    EXPECT_FALSE(instant->Owner().ActiveSelf());
    EXPECT_TRUE(instant->GetDisplayedCards().empty());
    EXPECT_EQ(Shown(), (std::vector<int>{3, 9, 8, 7, 4}));
    EXPECT_EQ(row->ShrankCard(), nullptr);
    EXPECT_FALSE(conveyor.CardCoverShown());
    EXPECT_FALSE(mask->ActiveSelf());
    // A free pick covers the card plainly; the end takes the rows away for good.
    conveyor.OnGameStateChanged(EGameState::Core, EGameState::FreeImagePowerUp);
    EXPECT_TRUE(conveyor.CardCoverShown());
    EXPECT_FALSE(mask->ActiveSelf());
    conveyor.OnGameStateChanged(EGameState::FreeImagePowerUp, EGameState::EndGameSequence);
    EXPECT_FALSE(row->_cardContainer->ActiveSelf());
    EXPECT_FALSE(instant->Owner().ActiveSelf());
    EXPECT_FALSE(conveyor.CardCoverShown());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
