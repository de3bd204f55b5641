// The performance card: the name alone in the lobby, a row a round with the player's rank and score (a dash for a
// round not played) between rounds, another token's tap switching the open card, and which events close it.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/super_tournament_analytics.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {
namespace {

using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;

// Opens the performance card on two player tokens and checks its name, rows, placing and closing
// against tournament data held by the fixture. SetUp builds the scene with bare labels, fills in
// two players and two rounds, and hands the card callbacks that read the fixture's members. A test
// can therefore change the data or the state and call Show again to see the effect. The card keeps
// pointers into the fixture, so the scene has to be unloaded before the fixture goes.
struct CardFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("CardTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas", {540, 960});
            for (const char* name : {"TokenA", "TokenB"}) {
                tivra::Ui token = canvas.Child(name);
                token.At({0.5f, 0.5f}, {0, 0}, {100, 100});
                token.Object()->AddComponent<PlayerToken>()->RT = tivra::Ref<tivra::RectTransform>(&token.Rect());
            }
            tivra::Ui overlay = canvas.Child("Card");
            overlay.Rect().Stretch();
            tivra::Ui root = overlay.Child("Root");
            // The card sits on the overlay, outside Root, so switching Root off when it closes
            // leaves the component itself on.
            auto* card = overlay.Object()->AddComponent<PlayerPerformanceCard>();
            card->Root = tivra::Ref<tivra::SceneObject>(root.Object());
            tivra::Ui body = root.Child("Body");
            card->MainRT = tivra::Ref<tivra::RectTransform>(&body.Rect());
            card->NameTxt = body.Child("Name").Text("");
            card->HeaderRow = tivra::Ref<tivra::SceneObject>(body.Child("Header").Object());
            tivra::Ref<tivra::SceneObject> rows(body.Child("Rows").Object());
            // The holder of the rows is captured by value, since the card keeps this callback
            // after the builder's locals are gone.
            card->makeRow = [rows](int) {
                tivra::Ui line = tivra::Ui(rows.TryGet()).Child("Row");
                PlayerPerformanceCardRow row;
                row.root = tivra::Ref<tivra::SceneObject>(line.Object());
                row.RoundTxt = line.Child("Round").Text("");
                row.RankTxt = line.Child("Rank").Text("");
                row.ScoreTxt = line.Child("Score").Text("");
                return row;
            };
        });
        scene = &scenes.LoadNow("CardTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        card = scene->FindComponents<PlayerPerformanceCard>().front();
        tokens = scene->FindComponents<PlayerToken>();
        // Players 1 (the local one) and 2; round 0 ranked both, player 2 sat out round 1.
        for (std::int32_t id : {1, 2}) {
            auto player = std::make_shared<TivProtoBroker::PlayerData>(id, 0);
            player->Name = id == 1 ? "Me" : "Ada";
            data.Players[id] = player;
            // Whichever token was found first goes to player 1, so tokens[0] is the local player's
            // and tokens[1] the other's.
            tokens[static_cast<std::size_t>(id - 1)]->Initialize(id, player, 1);
        }
        for (int r = 0; r < 2; ++r) {
            auto round = std::make_shared<TivProtoBroker::TournamentRoundData>(r, 0);
            for (std::int32_t id : {1, 2}) {
                round->Players.Add(id);
                // Players, scores and states are parallel lists: the same position in each belongs
                // to the same player, so they are filled together.
                round->PlayerScores.Add(id == 2 ? 1200 : 800);
                round->PlayerStates.Add(r == 1 && id == 2 ? RoundState::Idle : RoundState::Complete_MadeCut);
            }
            // Ranks count from 0. Player 2, with 1,200 points against 800, is first, which the
            // card shows as "1 / 2".
            round->PlayerRanks = {1, 0};
            data.Rounds[r] = round;
        }
        card->data = [this] { return &data; };
        // Read through the fixture at each call, so a test that assigns state changes what the
        // next Show sees.
        card->uiState = [this] { return state; };
        card->uiRound = [] { return 1; };
        card->analytics = &analytics;
        card->localPlayerId = 1;
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("CardTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    // A column other than 0 or 1 reads the score. The row isn't checked and must be below
    // Rows.size().
    std::string Cell(std::size_t row, int column) const {
        const PlayerPerformanceCardRow& r = card->Rows[row];
        const auto& label = column == 0 ? r.RoundTxt : (column == 1 ? r.RankTxt : r.ScoreTxt);
        return label->Text();
    }
    tivra::Scene* scene = nullptr;
    PlayerPerformanceCard* card = nullptr;
    std::vector<PlayerToken*> tokens;
    TivProtoBroker::SuperTournamentData data;
    SuperTournamentAnalytics analytics;
    EUIState state = EUIState::InterGame;
};

TEST_F(CardFixture, BetweenRoundsARowARoundAndADashForARoundNotPlayed) {
    card->Show(*tokens[1]);
    EXPECT_TRUE(card->isShown);
    EXPECT_EQ(card->NameTxt->Text(), "Ada");
    ASSERT_EQ(card->ShownRows(), 2);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "1 / 2");
    EXPECT_EQ(Cell(0, 2), "1,200");
    EXPECT_EQ(Cell(1, 0), "2");
    // The round holds a score of 1,200 and a rank for player 2 all the same; the Idle state is
    // what turns both cells into dashes.
    EXPECT_EQ(Cell(1, 1), "-");
    EXPECT_EQ(Cell(1, 2), "-");
    EXPECT_TRUE(card->HeaderRow->ActiveSelf());
    // A tap on the other token switches the open card to it.
    card->Show(*tokens[0]);
    EXPECT_EQ(card->NameTxt->Text(), "Me");
    EXPECT_TRUE(card->IsLocal);
    EXPECT_EQ(Cell(0, 1), "2 / 2");
    // Two calls to Show give "2": switching an open card to another token counts as an opening
    // too.
    EXPECT_EQ(analytics.TournamentReport("1")["Player Performance Card Opened"].StringOr(""), "2");
}

TEST_F(CardFixture, ANameThatChangesWhileOpenShowsAndTheNameOnlyStyleLeavesTheRowsPlain) {
    tivra::Ref<tivra::SceneObject> background(tivra::Ui(card->Root.TryGet()).Child("NameBG").Object());
    card->playerNameBG = background;
    card->styleNameOnly = true;
    const tivra::Color plain(0.2f, 0.3f, 0.4f, 1);
    // Rows[0] exists before the first Show, as the card has made it ahead. Colouring it now
    // reveals whether Show repaints it.
    card->Rows[0].RankTxt->color = plain;
    card->Show(*tokens[0]);
    EXPECT_TRUE(background->ActiveSelf()) << "the local player's name stands on its background";
    EXPECT_EQ(card->Rows[0].RankTxt->color, plain) << "rows keep their own colour";
    data.Players[1]->Name = "Mia";
    // The name is assigned before the signal goes out, since the card takes the new text when it
    // hears it.
    data.Players[1]->NameChanged.Emit();
    EXPECT_EQ(card->NameTxt->Text(), "Mia");
    card->Show(*tokens[1]);
    EXPECT_FALSE(background->ActiveSelf());
    // The card no longer listens to a player it has left.
    data.Players[1]->Name = "Zed";
    data.Players[1]->NameChanged.Emit();
    EXPECT_EQ(card->NameTxt->Text(), "Ada");
    card->Hide(EHideReason::Unselect);
    // Hiding drops the listener on the current player as well, so a closed card isn't called when
    // names change.
    EXPECT_FALSE(data.Players[2]->NameChanged.HasListeners());
}

TEST_F(CardFixture, InTheLobbyTheCardShowsTheNameAlone) {
    state = EUIState::OpenLobby;
    card->Show(*tokens[1]);
    EXPECT_EQ(card->ShownRows(), 0);
    EXPECT_FALSE(card->HeaderRow->ActiveSelf());
    // Back between rounds the state alone would bring the rows back; the variable-prize type is
    // what keeps them away here.
    data.Type = TivProtoBroker::ESuperTournamentType::VariablePrize;
    state = EUIState::InterGame;
    card->Show(*tokens[1]);
    EXPECT_EQ(card->ShownRows(), 0);
}

TEST_F(CardFixture, NearTheTopTheCardHangsBelowItsTokenAndOneThatFitsNowhereCloses) {
    tivra::InterfaceSystem::Install();
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    auto* area = card->Owner().GetComponent<tivra::RectTransform>();
    // The positions below are offsets from the area's middle and need a tall area to leave room on
    // one side of the token.
    ASSERT_GT(area->Rect().height, 400);
    card->OuterRT = tivra::Ref<tivra::RectTransform>(area);
    const float half = area->Rect().height / 2;
    tivra::RectTransform& token = *tokens[1]->RT;
    // Just 60 under the area's top edge, too little for the card to fit above the token.
    token.anchoredPosition = {0, half - 60};
    card->Show(*tokens[1]);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_TRUE(card->isShown);
    EXPECT_TRUE(card->IsFlipped()) << "no room above: it hangs below";
    // Low in the area it hangs above again.
    token.anchoredPosition = {0, -half + 140};
    // Show isn't called again: the open card follows its token as frames run, and chooses its side
    // anew.
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_TRUE(card->isShown);
    EXPECT_FALSE(card->IsFlipped());
    // Below the area's bottom there is no place for it.
    token.anchoredPosition = {0, -half - 200};
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(card->isShown);
}

TEST_F(CardFixture, ADragLeavesTheCardOpenTrackingClosesItAndAnUnknownReasonIsRefused) {
    card->Show(*tokens[1]);
    card->Hide(EHideReason::Drag);
    EXPECT_TRUE(card->isShown);
    // 7 is none of the handled reasons. The throw leaves the card open, so the next Hide still has
    // something to close.
    EXPECT_THROW(card->Hide(static_cast<EHideReason>(7)), std::out_of_range);
    card->Hide(EHideReason::StartTracking);
    // The flag and the token are cleared at once, while Root stays on until the hide has played;
    // hence the 30 frames, half a second, before it is checked.
    EXPECT_FALSE(card->isShown);
    EXPECT_FALSE(card->CurrentPlayerToken.TryGet());
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(card->Root->ActiveSelf()) << "closed once its hide has played";
    // A token that goes closes the card with it.
    card->Show(*tokens[1]);
    // Nobody calls Hide here: the card has to notice by itself, within two frames, that its token
    // was switched off.
    tokens[1]->Owner().SetActive(false);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(card->isShown);
}

}  // namespace
}  // namespace TivSuperTournament
