// Games played by touches alone through the host's side of the protocol: a default game from the title (the
// how-to-play shown once, the aim dragged, the bag pulled and flicked, the opponent's answers, a double bagger in
// its second round) with its score worked out from every turn's tally by the table; a solo game whose second throw
// holes two bags, a double bagger; a time-out kept as aborted; an end from the pause screen; and start records that end
// the launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/gfx/camera.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/end_screen.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_game_data.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

ThrowHands HandsOf(Player& player) {
    return {[&player](const std::string& phase, float x, float y) { player.Session().Touch(phase, x, y); },
            [&player](int frames) { player.Step(frames); }};
}

// A turn's points by the table, worked out again here: each good event's points times the combo's multiplier, each
// penalty as it stands; the round floored at 0 and the total too.
struct HandScore {
    std::map<int, int> rounds;
    int total = 0;
    void Add(const TurnScoreBlob& b, int round) {
        const int combo = b.playerHoledCount + b.playerBoardedCount + b.playerBumpCount + b.playerBlockCount +
                          b.playerDoubleBaggerCount + b.playerBullyCount + b.playerTripleBaggerCount +
                          b.playerQuadBaggerCount + b.opponentFeedCount;
        const double multiplier = std::max(1.0, 0.5 * combo + 0.5);
        const int good[] = {
            100 * b.playerBoardedCount,      20 * b.playerBumpCount,          50 * b.playerBlockCount,
            100 * b.playerBullyCount,        100 * b.opponentFeedCount,       300 * b.playerHoledCount,
            100 * b.playerDoubleBaggerCount, 300 * b.playerTripleBaggerCount, 500 * b.playerQuadBaggerCount};
        const int bad[] = {-100 * b.playerUnboardedCount, -300 * b.playerFeedCount,
                           -300 * (b.opponentHoledCount - b.playerFeedCount)};
        for (int points : good) {
            Apply(int(points * multiplier), round);
        }
        Apply(bad[0], round);
        Apply(bad[1], round);
        // The opponent's own hole costs the round what it has, no more.
        if (bad[2] < 0 && rounds[round] + bad[2] < 0) {
            ++flooredOpponentHoles;
        }
        Apply(bad[2], round);
    }
    void Apply(int delta, int round) {
        if (delta == 0) {
            return;
        }
        int& r = rounds[round];
        if (r + delta < 0) {
            delta = -r;
        }
        r += delta;
        total = std::max(0, total + delta);
    }
    int flooredOpponentHoles = 0;
};

// Through the title into play: the first start shows how to play (whose last page's button would start the
// tutorial), closed by its corner button; the next press starts.
void IntoPlay(Player& player) {
    ASSERT_TRUE(AtTheTitle(player));
    player.Step(30);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(TapWithin(player, "HowToPlay", "Next"));
        player.Step(20);
    }
    ASSERT_TRUE(TapWithin(player, "HowToPlay", "Close"));
    player.Step(30);
    ASSERT_EQ(Controller()->State(), EState::StartScreen);
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_TRUE(StepUntil(player, EState::BeforeFirstRound, 5));
}

// A throw by hand: the deck point aimed at, across and along from the hole in centimetres, the pull and the slant.
struct HandThrow {
    float across, along, pull, slant;
};

// Plays the player's turns until the game leaves play, those from the `from`th as `opening` says and the rest by a
// fixed round of aims and pulls; every scored turn's tally goes to `hand`.
void PlayOut(Player& player, HandScore& hand, std::vector<TurnScoreBlob>& turns,
             const std::vector<HandThrow>& opening = {}, int from = 0) {
    GameController* c = Controller();
    World()->Delegates().GameControllerStateChanged.Add([&](EState s) {
        if (s == EState::TurnComplete) {
            turns.push_back(c->lastBlob);

            hand.Add(c->lastBlob, World()->State().RoundIndex.Get());
        }
    });
    // Short of the hole by a bag's slide, aside, and long: the turns land on the board, in the hole and off it.
    const float aims[][2] = {{0, -35}, {10, -50}, {-8, -25}, {0, -60}, {25, -40}, {-4, -15}};
    ThrowHands hands = HandsOf(player);
    for (int turn = 0; turn < 40; ++turn) {
        while (c->State() != EState::AimingIdle && c->State() < EState::PreFini) {
            player.Step();
        }
        if (c->State() >= EState::PreFini) {
            return;
        }
        player.Step(20);
        const HandThrow t = turn >= from && size_t(turn - from) < opening.size()
                                ? opening[size_t(turn - from)]
                                : HandThrow{aims[turn % 6][0], aims[turn % 6][1], 0.3f + 0.1f * float(turn % 4),
                                            turn % 3 == 1 ? 0.4f : 0.0f};
        AimAt(hands, *World(), t.across, t.along);
        if (c->State() != EState::AimingIdle) {
            continue;
        }
        ASSERT_TRUE(player.Tap("THROW"));
        if (!StepUntil(player, EState::ThrowIdle, 2)) {
            ASSERT_GE(c->State(), EState::PreFini);
            return;
        }
        player.Step(20);
        PerfectThrow(hands, *World(), t.pull, 0, t.slant);
        // The throw flies, unless the clock ran out while it was being pulled: then the game ends at once.
        for (int frame = 0; frame < 180 && c->State() != EState::LiveThrow && c->State() < EState::PreFini; ++frame) {
            player.Step();
        }
        ASSERT_TRUE(c->State() == EState::LiveThrow || c->State() >= EState::PreFini) << "turn " << turn;
    }
}

TEST(CornholeTouch, ADefaultGameFromTheTitleScoresItsTurnsByTheTable) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}})));
    IntoPlay(player);
    HandScore hand;
    std::vector<TurnScoreBlob> turns;
    // The round's score before each turn is tallied (this listener runs ahead of the tally's own).
    std::vector<int> roundBefore;
    World()->Delegates().GameControllerStateChanged.Add([&](EState s) {
        if (s == EState::TurnComplete) {
            roundBefore.push_back(hand.rounds[World()->State().RoundIndex.Get()]);
        }
    });
    // The second round opens with a bag laid short of the hole, which the next one, after Thokk's answer, carries
    // in with it.
    PlayOut(player, hand, turns, {{5, -90, 0.45f, 0}, {-10, -75, 0.4f, 0}}, 6);
    ASSERT_TRUE(StepUntil(player, EState::Fini, 20));
    ASSERT_EQ(turns.size(), 24u);
    // The game shows boards, holes, a bully, a double bagger and the opponent's own hole floored at its round's
    // score, each turn's points worked out again by the table.
    int boards = 0, holes = 0, bullies = 0;
    for (const TurnScoreBlob& t : turns) {
        boards += t.playerBoardedCount;
        holes += t.playerHoledCount + t.opponentHoledCount;
        bullies += t.playerBullyCount;
    }
    EXPECT_GT(boards, 0);
    EXPECT_GT(holes, 0);
    EXPECT_GT(bullies, 0);
    EXPECT_GT(hand.flooredOpponentHoles, 0);
    size_t doubled = 0;
    while (doubled < turns.size() && turns[doubled].playerDoubleBaggerCount == 0) {
        ++doubled;
    }
    ASSERT_LT(doubled, turns.size()) << "no double bagger";
    const TurnScoreBlob& d = turns[doubled];
    // Two holes and the double bagger make a combo of three, a multiplier of 2: 2 x 300 x 2 + 100 x 2 = 1400 on
    // the round's 0.
    EXPECT_EQ(d.playerHoledCount, 2);
    EXPECT_EQ(d.playerBoardedCount + d.playerBumpCount + d.playerBlockCount + d.playerBullyCount + d.opponentFeedCount,
              0);
    EXPECT_EQ(d.playerUnboardedCount + d.playerFeedCount + d.opponentHoledCount, 0);
    EXPECT_EQ(d.multiplier, 2.0f);
    ASSERT_LT(doubled + 1, roundBefore.size());
    EXPECT_EQ(roundBefore[doubled], 0);
    EXPECT_EQ(roundBefore[doubled + 1], 1400);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), hand.total);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(World()->RunState().RoundScores.Get(0), hand.rounds[0]);
    EXPECT_EQ(World()->RunState().RoundScores.Get(1), hand.rounds[1]);
    // Through the ending to the results, whose counts tick the tally 0.04 to 0.06 s apart while they run.
    CornholeUI* ui = Find<CornholeUI>();
    ui->SkipEndingCinematic();
    int ticks = 0, countingFrames = 0;
    double lastTick = ui->nextSoundTime;
    for (int frame = 0; frame < 600 && (countingFrames == 0 || ui->endScreen->Counting()); ++frame) {
        player.Step(1);
        countingFrames += ui->tallyCounts > 0 ? 1 : 0;
        if (ui->nextSoundTime != lastTick) {
            ++ticks;
            lastTick = ui->nextSoundTime;
        }
    }
    EXPECT_FALSE(ui->endScreen->Counting());
    // Each round's row carries its score in bold under its title.
    for (size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(ui->endScreen->details[r]->Text(), "<size=120%><B>" + std::to_string(hand.rounds[r]) + "</B></size>");
    }
    EXPECT_EQ(ui->endScreen->details[2]->Text(), "") << "a round not played has no row";
    EXPECT_EQ(ui->tallyCounts, 0) << "every count stopped ticking";
    EXPECT_GE(ticks, countingFrames / 4);
    EXPECT_LE(ticks, countingFrames / 2 + 1);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 5), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// A solo game from the title: the first bag stops on the deck short of the hole, and the second, thrown a little
// harder, slides into it and carries both into the hole, a double bagger worked out by the table.
TEST(CornholeTouch, TwoBagsHoledInOneTurnScoreADoubleBagger) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}, {"DISABLEOPPONENT", 1}})));
    IntoPlay(player);
    HandScore hand;
    std::vector<TurnScoreBlob> turns;
    // The first round's score before each turn is tallied (this listener runs ahead of the tally's own).
    std::vector<int> roundBefore;
    World()->Delegates().GameControllerStateChanged.Add([&](EState s) {
        if (s == EState::TurnComplete) {
            roundBefore.push_back(hand.rounds[0]);
        }
    });
    PlayOut(player, hand, turns, {{5, -80, 0.5f, 0}, {5, -75, 0.4f, 0}});
    ASSERT_TRUE(StepUntil(player, EState::Fini, 20));
    ASSERT_EQ(turns.size(), 12u);
    // The first turn boards a bag: 100 at a multiplier of 1.
    EXPECT_EQ(turns[0].playerBoardedCount, 1);
    EXPECT_EQ(roundBefore[1], 100);
    // The second holes both: a combo of three (two holes and the double bagger) multiplies by 2, so
    // 2 x 300 x 2 + 100 x 2 = 1400.
    EXPECT_EQ(turns[1].playerHoledCount, 2);
    EXPECT_EQ(turns[1].playerDoubleBaggerCount, 1);
    EXPECT_EQ(turns[1].playerBoardedCount, 0);
    EXPECT_EQ(turns[1].multiplier, 2.0f);
    EXPECT_EQ(roundBefore[2], 1500);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), hand.total);
    EXPECT_EQ(World()->RunState().RoundScores.Get(0), hand.rounds[0]);
    EXPECT_EQ(World()->RunState().RoundScores.Get(1), hand.rounds[1]);
}

// The catalogue's entry is cornhole's own, which never opens a tournament by itself, and each bag put in a hand
// comes from the world's pools, a new one every throw.
TEST(CornholeTouch, TheEntryIsCornholesAndItsBagsComeFromTheWorldsPools) {
    Register();
    auto entry = std::dynamic_pointer_cast<CHGameData>(TivProto::GameData::GetGameDataForGame(kGame));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->AutoloadFirstTournament());
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}, {"DISABLEOPPONENT", 1}})));
    IntoPlay(player);
    HandScore hand;
    std::vector<TurnScoreBlob> turns;
    std::vector<Bag*> seen;
    World()->Delegates().GameControllerStateChanged.Add([&](EState s) {
        if (s == EState::LiveThrow) {
            seen.push_back(World()->State().LiveBag.Get().TryGet());
        }
    });
    PlayOut(player, hand, turns, {{5, -80, 0.5f, 0}, {5, -75, 0.4f, 0}});
    ASSERT_GE(seen.size(), 3u);
    for (Bag* bag : seen) {
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->World(), World());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), bag), 1) << "a bag is spawned once";
    }
}

// A 20-second game: the clock runs out mid-game, the turn in flight is answered or ends the game at the next turn
// start, and the score is submitted as aborted with the points won so far.
TEST(CornholeTouch, ATimeOutIsSubmittedAsAborted) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 9}, {"T", 20}})));
    IntoPlay(player);
    HandScore hand;
    std::vector<TurnScoreBlob> turns;
    PlayOut(player, hand, turns);
    ASSERT_TRUE(StepUntil(player, EState::Fini, 20));
    EXPECT_LT(turns.size(), 24u);
    Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    EXPECT_EQ(score["score"].AsInt(), hand.total);
}

// The pause screen's End Game while aiming ends at once, submitted as aborted.
TEST(CornholeTouch, EndingFromThePauseScreenSubmitsAsAborted) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}})));
    IntoPlay(player);
    ASSERT_TRUE(StepUntil(player, EState::AimingIdle, 30));
    player.Step(10);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_TRUE(StepUntil(player, EState::Fini, 5));
    Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    EXPECT_EQ(score["score"].AsInt(), 0);
}

// The tutorial starts from the title on its own seed with no start record, and its skip in the pause screen goes
// back to the title: nothing is asked of the host, nothing submitted.
TEST(CornholeTouch, TheTutorialLeavesForTheTitleWithoutAStartRecord) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}})));
    ASSERT_TRUE(AtTheTitle(player));
    player.Step(30);
    ASSERT_TRUE(IntoTheTutorial(player));
    ASSERT_TRUE(StepUntil(player, EState::AimingIdle, 30));
    EXPECT_TRUE(Controller()->IsInTutorial);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("SKIP TUTORIAL"));
    ASSERT_TRUE(AtTheTitle(player));
    EXPECT_FALSE(Controller()->IsInTutorial);
    EXPECT_TRUE(Controller()->AllBags.empty());
    player.Step(30);
    EXPECT_TRUE(player.Find("PLAY").IsObject());
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
    // A game after it: the jigs let go of the tutorial's throws before its rounds are replaced, then play on.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_TRUE(StepUntil(player, EState::BeforeFirstRound, 5));
    EXPECT_EQ(World()->playerJig->CurrentThrowData, nullptr);
    EXPECT_EQ(World()->opponentJig->CurrentThrowData, nullptr);
    ASSERT_TRUE(StepUntil(player, EState::AimingIdle, 20));
    EXPECT_EQ(World()->playerJig->CurrentThrowData, &World()->State().CurrentTurn()->Throw);
}

// A start record without a usable seed, or with a time limit past a day, ends the launch with the error.
TEST(CornholeTouch, BadStartRecordsEndTheLaunch) {
    Register();
    for (Value bad : {Record({{"Seed", 0}}), Record({{"Seed", "soon"}}), Record({{"Seed", 4}, {"T", 1e12}})}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), bad));
        ASSERT_TRUE(AtTheTitle(player));
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
        }
        player.Step(30);
        ASSERT_TRUE(player.Tap("PLAY"));
        ASSERT_NE(player.Until("containerError", 10), nullptr) << tivra::ToJson(bad);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
