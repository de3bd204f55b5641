// A whole deal won by touches alone, as a player would: the solver picks the moves from the board, and each is
// made by tapping or dragging what the screen shows. No locked cell is opened, so every point counts in full.

#include "engine/core/log.h"
#include "games/freecell/tests/host_fixture.h"

namespace Tivra3PrimeSolitaireFreecell::Testing {
namespace {

TEST(FreecellTouches, ADealWonByTouchesWithNoCellUnlocked) {
    Register();
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 4242}, {"T", "600"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    // A first game: the rules come up before the deal, and closing them starts it.
    player.Step(60);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(180);
    GameProtoWorld* world = Find<GameProtoWorld>();
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(world && screens && world->currentGame && screens->board);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.GameStarted);
    Solver solver = SolverFor(game);
    ASSERT_TRUE(solver.Solve()) << "the deal has no solution the solver finds: " << solver.nodes;
    for (const SolverMove& m : solver.solution) {
        if (game.GameEnded) {
            break;
        }
        Touch(player, *screens, game, m);
        player.Step(16);
    }
    ASSERT_TRUE(game.GameEnded);
    ASSERT_TRUE(game.GameWon);
    EXPECT_FALSE(game.hasUnlockedACell);
    ASSERT_TRUE(world->finalScore);
    const GameScore final = *world->finalScore;
    // 52 cards uncovered at 50, and each suit home at 200 + 100 + 11 x 50 = 850: 2600 + 3400.
    EXPECT_EQ(final.MoveScore, 6000);
    EXPECT_EQ(final.TimeBonus, int(final.TimeRemainingSeconds) * 6);
    EXPECT_GT(final.TimeBonus, 0);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 6000 + int(final.TimeRemainingSeconds) * 6);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    // The cards flying home afterwards add nothing to what was sent.
    player.Step(600);
    EXPECT_EQ(game.MoveScore(), 6000);
    // The end screen comes, and its button returns to the host.
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

// Every picture the table asks for is in the game's own art, and a court card's picture spans its share of the
// card.
TEST(FreecellTouches, TheTableFindsAllItsPicturesAndSizesItsCourtCards) {
    Register();
    tivra::LogCapture log;
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 266}, {"T", "300"}}), 180));
    EXPECT_FALSE(log.Contains("no picture")) << "a card asked for a picture the game does not have";
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(screens && screens->board);
    const std::vector<float> shares = Tivra3PrimeCommon::Testing::CourtWidthShares(screens->board.TryGet()->Owner());
    for (float share : shares) {
        EXPECT_NEAR(share, BoardView::kCourtWidth, 0.01f);
    }
    EXPECT_FALSE(shares.empty()) << "this deal shows its court cards";
}

// Only the first finger plays: a second finger's drag leaves the card where it was, the first's moves it, and the
// key Z takes the move back as the undo button would.
TEST(FreecellTouches, OnlyTheFirstFingerMovesACardAndZUndoesIt) {
    Register();
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 180));
    GameProtoWorld* world = Find<GameProtoWorld>();
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(world && screens && world->currentGame && screens->board);
    const GameLogic& game = *world->currentGame;
    const int card = game.LastCardOfColumn(0);
    ASSERT_GE(card, 0);
    const auto from = CardPoint(player, game.FaceOf(card), 14);
    ASSERT_TRUE(from);
    const auto to = ScreenPoint(*screens, screens->board->SlotPosition(Place::Cell(0)));
    auto drag = [&](int finger) {
        player.Session().Touch("down", from->first, from->second, finger);
        player.Step(2);
        for (int i = 1; i <= 8; ++i) {
            const float t = float(i) / 8;
            player.Session().Touch("move", from->first + (to.first - from->first) * t,
                                   from->second + (to.second - from->second) * t, finger);
            player.Step(1);
        }
        player.Session().Touch("up", to.first, to.second, finger);
        player.Step(40);
    };
    drag(1);
    EXPECT_EQ(game.Card(card).parent.kind, Place::Kind::Card) << "a second finger moves nothing";
    EXPECT_EQ(game.LastCardOfColumn(0), card);
    drag(0);
    ASSERT_EQ(game.Card(card).parent, Place::Cell(0));
    player.Session().Key("Z", true);
    player.Step(1);
    player.Session().Key("Z", false);
    player.Step(40);
    EXPECT_EQ(game.LastCardOfColumn(0), card) << "Z undoes the move";
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell::Testing
