// Golf played by touches alone through the host's protocol: a hole from the start panel, through the first-time
// rules, to SUBMIT, its points added up by hand, and the ends of a match the host must hear about.

#include <gtest/gtest.h>

#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

tivra::Value Join(const std::string& mode, const std::string& holes, int count, const std::string& pardist) {
    return Record({{"GM", mode}, {"PH", holes}, {"NH", count}, {"PARDIST", pardist}});
}

TEST(GolfTouchPlay, AStandardHoleByTouchesFromPlayToSubmitScoresWhatItsRecordsAddUpTo) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Join("STANDARD", "Meadowbrook", 1, "3,100"),
                         Record({{"Seed", 42}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(30);
    // The opening plays with only its skip over it; the skip brings the panel's buttons at once.
    EXPECT_TRUE(player.Find("PLAY GAME").IsNull());
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("PLAY GAME"));
    player.Step(30);
    // A fresh player is shown the rules first; their last page's PLAY starts the round.
    EXPECT_TRUE(player.Called("startGame").empty());
    // The rules' own way on: "Next", and on their last page "PLAY GAME".
    auto rulesButton = [&]() -> tivra::Value {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("/NextSpot/") != std::string::npos && !node["label"].IsNull()) {
                return node;
            }
        }
        return {};
    };
    int pages = 0;
    bool played = false;
    for (; pages < 12 && !played; ++pages) {
        const tivra::Value button = rulesButton();
        ASSERT_FALSE(button.IsNull()) << pages;
        played = button["label"].StringOr("") == "PLAY GAME";
        player.Tap(Player::Centre(button));
        player.Step(played ? 6 : 30);
    }
    EXPECT_GE(pages, 2);
    // The round is asked for once the white wipe has covered the screen.
    EXPECT_TRUE(player.Called("startGame").empty());
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    player.Step(30);
    TouchGolfer golfer{player};
    // A fresh player's first round opens with three practice swings; swung on the needle's centre, each counts.
    EXPECT_EQ(golfer.Game().PracticeSwingCount(), 3);
    int practised = 0;
    golfer.Game().gameControllerStateChanged.Subscribe(
        [&](EState state) { practised += state == EState::PracticeSwingSuccess; });
    for (int moves = 0; moves < 400 && golfer.Act(); ++moves) {
    }
    GameController& c = golfer.Game();
    EXPECT_EQ(practised, 3);
    EXPECT_EQ(c.PracticeSwingCount(), 0);
    ASSERT_EQ(c.State(), EState::Fini);
    ASSERT_TRUE(c.Result());
    const PlayerHoleData& hole = c.Holes().at(0);
    // The hole's points as the end screen's row shows them: strokes against par, the drive and its surface, the
    // green and how early and close it was reached.
    const int byHand = hole.strokesTakenPoints + hole.drivePoints + hole.driveBonusPoints + hole.onGreenPoints +
                       hole.onGreenBonusPoints;
    EXPECT_EQ(hole.strokesTakenPoints, GolfScoring::StrokesVersusParPoints(hole.StrokesTaken(), 3));
    EXPECT_EQ(hole.drivePoints, hole.driveDistYards);
    EXPECT_EQ(c.Result()->score.totalScore, byHand);
    EXPECT_GE(c.Result()->score.totalScore, 10000);  // par or better for a player who swings on the centre
    // Every callout's points flew into the score shown.
    EXPECT_EQ(Find<GolfScreens>()->ScoreShown(), byHand);
    // The end screen's rows, one a scoring item of the hole, add up to the same.
    const auto& layout = Find<GolfScreens>()->EndLayout();
    ASSERT_TRUE(layout.has_value());
    int rows = 0;
    for (const EndScreenRow& row : layout->rows) {
        rows += row.points;
    }
    EXPECT_EQ(rows, byHand);
    EXPECT_EQ(layout->mode, EEndScreenMode::Standard_SingleHole);
    const tivra::Value* update = player.Until("scoreUpdate", 5);
    ASSERT_NE(update, nullptr);
    // The golfer reacts by the flag before the card: nothing of it shows until the skip.
    EXPECT_TRUE(player.Find("SUBMIT").IsNull());
    EXPECT_TRUE(player.Find("  Total Score").IsNull());
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(200);
    // The card's shot report: the hole's totals over the card, closed again by its Close.
    // Its button takes touches once the card has counted.
    for (int i = 0; i < 20 && !player.Find("SHOT REPORT")["control"].IsString(); ++i) {
        player.Step(30);
    }
    ASSERT_TRUE(player.Tap("SHOT REPORT"));
    player.Step(40);
    EXPECT_FALSE(player.Find("HOLE COMPLETE").IsNull());
    EXPECT_FALSE(player.Find(tivra::Format("{0:N0}\npoints", byHand)).IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(40);
    EXPECT_TRUE(player.Find("HOLE COMPLETE").IsNull());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 5), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST(GolfTouchPlay, EndGameFromTheSettingsSubmitsAnAbortedScore) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "_CATA"}, {"NH", 3}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    golfer.UntilPlanning(600);
    player.Tap(golfer.Spot("SettingsSpot"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    ASSERT_TRUE(golfer.Game().Result());
    EXPECT_TRUE(golfer.Game().Result()->aborted);
    ASSERT_FALSE(player.Called("scoreUpdate").empty());
}

TEST(GolfTouchPlay, ABadSeedTakesTheErrorRoad) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 0}})));
    StepAnswering(player, 120);
    EXPECT_FALSE(player.Called("containerError").empty());
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// The plain golfer reads each putt: where the green's slope would carry a putt struck straight at the cup away from
// it, the aim it reads lets the roll come back to the cup, and it never finishes farther off than the straight putt.
TEST(GolfTouchPlay, ThePlainGolferReadsTheBreakOfEachPutt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    int putts = 0, broken = 0;
    EState last = EState::Init;
    while (golfer.frames < 12000 && golfer.Act()) {
        GameController& c = golfer.Game();
        if (c.State() != EState::PuttingIdle || last == EState::PuttingIdle) {
            last = c.State();
            continue;
        }
        last = c.State();
        ++putts;
        const Vec3 start = c.Ball().position, cup = c.CurrentHole()->CurrentFlag().position;
        Vec3 line = cup - start;
        line.y = 0;
        Vec3 straight = cup + Normalized(line) * 0.3f;
        straight.y = c.CurrentHole()->Terrain().WorldHeight(straight);
        // How far from the cup each comes to rest (0: it drops).
        auto miss = [&](Vec3 aim) {
            bool holed = false;
            const Vec3 rest = PuttRest(c, aim, holed);
            return holed ? 0.0f : DistanceXZ(rest, cup);
        };
        const Vec3 read = ReadPutt(c);
        const float straightMiss = miss(straight), readMiss = miss(read);
        EXPECT_LE(readMiss, straightMiss + 1e-3f) << "putt " << putts;
        if (straightMiss > 0.5f) {
            ++broken;
            // The read aims off the straight line, to the side the slope comes back from.
            Vec3 across = straight - read;
            across.y = 0;
            EXPECT_GT(Length(across), 0.1f) << "putt " << putts;
            EXPECT_LT(readMiss, straightMiss * 0.5f) << "putt " << putts;
        }
    }
    EXPECT_GE(putts, 3);
    EXPECT_GE(broken, 1) << "no putt on these greens breaks: the test shows nothing";
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
