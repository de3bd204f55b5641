// A game of the derby played through its play loop: swings picked by their place in the hit window, the boards
// they reach, the runners and the points, checked against sums worked by hand.

#include <algorithm>

#include "games/homerun/field/environment_audio.h"
#include "games/homerun/field/layout.h"
#include "games/homerun/tests/rules_fixture.h"

namespace Tivra3PrimeBaseball::testing {
namespace {

class PlayTest : public DerbyTest {
protected:
    // One set: singles in the three left slots, home runs in the three right ones (for a right-hander).
    static tivra::Value SinglesAndHomeRuns(std::initializer_list<std::pair<const char*, tivra::Value>> more = {}) {
        tivra::Value start = Record({{"CFGBILLBOARDSETSCOUNT", 1},
                                     {"CFGBILLBOARDSETSA", "cfg_setA"},
                                     {"CFGSETA", "bb1b,bb1b,bb1b,bbhr,bbhr,bbhr"},
                                     {"CFGPIGEONMAXNUM", 0},
                                     {"CFGPOWERUPFREQUENCY", 1000}});
        for (const auto& [k, v] : more) {
            start[k] = v;
        }
        return start;
    }
    void Play(tivra::Value start, tivra::Value join = Record({})) {
        Configure(std::move(start), std::move(join));
        Begin();
    }
    // Waits for the pitch to enter the hit window, swings at `pos`, and waits until the hit is played out.
    bool SwingAt(float pos) {
        if (!StepUntil([&] {
                Ball* ball = loop->Environment().GetBall();
                return loop->State() == SubState::Pitch && ball && ball->CanBeHit();
            })) {
            return false;
        }
        loop->OnHit(pos);
        return StepUntil([&] { return loop->State() != SubState::Hit && loop->State() != SubState::Miss; });
    }
    int Score() { return loop->Score().GetScore(); }
};

// A batter running to first where the camera cannot see him is put on first at once; seen, he runs the whole leg.
TEST_F(PlayTest, AnUnseenBatterIsPutOnFirstAtOnce) {
    Play(SinglesAndHomeRuns({{"CFGBASERUNTIME", 2}}));
    for (const bool unseen : {false, true}) {
        view.offScreen = unseen;
        ASSERT_TRUE(StepUntil([&] {
            Ball* ball = loop->Environment().GetBall();
            return loop->State() == SubState::Pitch && ball && ball->CanBeHit();
        }));
        loop->OnHit(0.1f);
        const tivra::Vec3 first = loop->Environment().Bases().Base(1).position;
        Actor* runner = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            for (Actor* a : loop->Environment().Bases().ActiveRunners()) {
                if (a->InState("ActorRunningState") && a->m_base == &loop->Environment().Bases().Base(1)) {
                    runner = a;
                }
            }
            return runner != nullptr;
        }));
        Step();
        EXPECT_EQ(glm::length(runner->position - first) < 1e-4f, unseen) << unseen;
        int frames = 0;
        ASSERT_TRUE(StepUntil([&] {
            ++frames;
            return !runner->InState("ActorRunningState");
        }));
        // The leg takes 2 s: 120 frames seen; unseen he is there already.
        EXPECT_NEAR(frames, unseen ? 1 : 120, 3) << unseen;
        ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Ready || loop->State() == SubState::Pitch; }));
    }
}

// Each board has the crowd's reaction and the organ's sting: a single and an unknown board the first sting, a home
// run none of the organ's; a board hit plays both.
TEST_F(PlayTest, EachBoardCheersAndStingsByItsKind) {
    using Cheer = EnvironmentAudio::CheerType;
    struct Case {
        const char* id;
        Cheer cheer;
        const char* sting;
    };
    for (const Case& c :
         {Case{"bb1b", Cheer::Small, "Org_B1"}, Case{"bb2b", Cheer::Medium, "Org_B2"},
          Case{"bb3b", Cheer::Medium, "Org_B3"}, Case{"bbhr", Cheer::Large, ""}, Case{"bb-1s", Cheer::Boo, "Org_Neg1"},
          Case{"bbout", Cheer::Boo, "Org_Fail"}, Case{"bbxx", Cheer::None, "Org_B1"}}) {
        EXPECT_EQ(EnvironmentAudio::CheerOf(c.id), c.cheer) << c.id;
        EXPECT_EQ(EnvironmentAudio::OrganSting(c.id), c.sting) << c.id;
    }
    EXPECT_EQ(EnvironmentAudio::CheerSound(Cheer::None), "");
    Play(SinglesAndHomeRuns());
    ASSERT_TRUE(SwingAt(0.1f));
    auto played = [&](const char* name) {
        return std::find(view.sounds.begin(), view.sounds.end(), name) != view.sounds.end();
    };
    EXPECT_TRUE(played("CrowdCheerSmall"));
    EXPECT_TRUE(played("Org_B1"));
    EXPECT_TRUE(played("AmbientOrgan"));
}

// The ball's flight loops: the pitch's from the release until the bat meets it, the hit's until it is back with the
// pitcher; a pitch let by stops its loop at the catch.
TEST_F(PlayTest, TheBallsFlightSoundsLoopOnlyWhileItFlies) {
    Play(SinglesAndHomeRuns());
    ASSERT_TRUE(SwingAt(0.1f));
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Pitch; }));
    ASSERT_TRUE(StepUntil([&] { return loop->State() != SubState::Pitch; }));
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Ready || loop->State() == SubState::Pitch; }));
    const std::vector<std::string> expected = {"+BallThrowLP", "-BallThrowLP", "+BallHitLP",
                                               "-BallHitLP",   "+BallThrowLP", "-BallThrowLP"};
    EXPECT_EQ(view.loopLog, expected);
}

// A tap late in the window, where the ball has passed the point the bat meets it by the time the swing takes its
// timing, still plays the hit out: the picture holds the hit pause and the swing goes on (it froze at contact, and
// the game with it, before).
TEST_F(PlayTest, ALateTapAtTheWindowsEndStillPlaysTheHitOut) {
    Play(SinglesAndHomeRuns({{"CFGSETA", "bb1b,bb1b,bb1b,bb1b,bb1b,bb1b"}}));
    for (const float late : {0.92f, 0.945f}) {
        const int before = Score();
        ASSERT_TRUE(StepUntil([&] {
            Ball* ball = loop->Environment().GetBall();
            return loop->State() == SubState::Pitch && ball && ball->CanBeHit() &&
                   ball->OverallBallPosNormalised() >= late;
        }));
        loop->OnHit(-1);
        ASSERT_EQ(loop->State(), SubState::Hit) << late;
        EXPECT_TRUE(StepUntil([&] { return loop->State() == SubState::Ready || loop->State() == SubState::Pitch; }))
            << "the hit at " << late << " never ended";
        EXPECT_EQ(Score(), before + 1) << late;
    }
}

// The end of the game by its result: what plays at once, the music after its delay and the cheer after its.
TEST(EndGameAudio, EachResultHasItsMusicAndCheer) {
    using End = EnvironmentAudio::EndGameType;
    using Cue = EnvironmentAudio::EndGameCue;
    const float m = EnvironmentAudio::kEndgameMusicDelay, c = EnvironmentAudio::kEndgameCheerDelay;
    const std::pair<End, std::vector<Cue>> table[] = {
        {End::Zero, {{"CrowdBoo", 0, false}, {"Music_EndGamePoor", m, true}}},
        {End::LifetimeHigh, {{"Music_EndGameBestScore", m, true}, {"CrowdCheerLarge", c, false}}},
        {End::DailyHigh, {{"Music_EndGameGoodScore", m, true}, {"CrowdCheerMed", c, false}}},
        {End::Perfect, {{"PerfectGame", 0, false}, {"CrowdCheerLarge", c, false}}},
        {End::DailySwingWin, {{"Music_EndGameStandard", 0, false}, {"CrowdCheerLarge", c, false}}},
        {End::Normal, {{"Music_EndGameStandard", m, true}, {"CrowdCheerSmall", c, false}}},
        {End(9), {{"Music_EndGameStandard", m, true}, {"CrowdCheerSmall", c, false}}},
    };
    for (const auto& [type, cues] : table) {
        EXPECT_EQ(EnvironmentAudio::PlayEndGame(type), cues) << int(type);
    }
}

TEST_F(PlayTest, ThreeSinglesAndAGrandSlamMake33ThenAgain70) {
    Play(SinglesAndHomeRuns());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SwingAt(0.1f));
    }
    EXPECT_EQ(loop->Environment().Bases().LoadedBaseCount(), 3);
    EXPECT_EQ(Score(), 3);
    ASSERT_TRUE(SwingAt(0.9f));
    // 3 billboard points, the grand slam's 4 + 16, the runners' 1 + 2 + 3 + 4.
    EXPECT_EQ(Score(), 33);
    EXPECT_EQ(loop->Score().GrandSlamPoints(), 20);
    EXPECT_EQ(loop->Score().RunnersHomePoints(), 10);
    EXPECT_EQ(loop->Score().GrandSlamStreakPoints(), 0);
    EXPECT_EQ(loop->Environment().Bases().LoadedBaseCount(), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SwingAt(0.1f));
    }
    ASSERT_TRUE(SwingAt(0.9f));
    // The second grand slam in a row: 20 more, the streak's 4, 10 runs and 3 billboard points.
    EXPECT_EQ(Score(), 70);
    EXPECT_EQ(loop->Score().GrandSlamStreakPoints(), 4);
    EXPECT_EQ(loop->Grandslams, 2);
    EXPECT_EQ(loop->HighestGSStreak, 2);
    EXPECT_EQ(loop->Runs, 8);
    bool gsStreak = false;
    for (const auto& [kind, text] : view.flyouts) {
        gsStreak |= kind == FlyoutKind::Streak && text == "GS Streak 2";
    }
    EXPECT_TRUE(gsStreak);
}

TEST_F(PlayTest, SevenGrandSlamsInARowAreAPerfectGame) {
    Play(SinglesAndHomeRuns({{"CFGGAMETIME", 600}}));
    for (int slam = 1; slam <= 7; ++slam) {
        for (int single = 0; single < 3; ++single) {
            ASSERT_TRUE(SwingAt(0.1f));
        }
        ASSERT_TRUE(SwingAt(0.9f));
    }
    EXPECT_EQ(loop->Grandslams, 7);
    EXPECT_EQ(loop->HighestGSStreak, 7);
    // Each round 3 singles, a grand slam's 20 and its four runners' 10; the streak adds 4, 5, 6, 7, 7, 7.
    EXPECT_EQ(Score(), 7 * 33 + 4 + 5 + 6 + 7 + 7 + 7);
    // The clock runs out at the next ready batter: a perfect game, worth 50 more.
    loop->GameTimer()->Pause();
    loop->GameTimer()->Resume(600);
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::RoundEnd; }));
    EXPECT_EQ(loop->EndGame(), EndGameType::PerfectGame);
    EXPECT_EQ(Score(), 267 + 50);
    EXPECT_EQ(loop->Score().PerfectGamePoints(), 50);
}

TEST_F(PlayTest, HomeRunsInARowEarnStreakPoints) {
    Play(SinglesAndHomeRuns());
    ASSERT_TRUE(SwingAt(0.9f));
    EXPECT_EQ(Score(), 5);  // 4 for the board, 1 for the batter coming home
    ASSERT_TRUE(SwingAt(0.9f));
    EXPECT_EQ(Score(), 5 + 4 + 1 + 1);  // the second in a row adds "cfg_streak1_points"
    EXPECT_EQ(loop->HighestStreak, 2);
    EXPECT_EQ(loop->HomerunStreaks, 1);
}

TEST_F(PlayTest, TheMultiplierDoublesPositiveAwardsUntilAHitUsedIt) {
    Play(SinglesAndHomeRuns({{"CFGSETA", "bb2b,bb2b,bb-1s,bb-1s,bb2b,bb2b"}}));
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Pitch; }));
    loop->EnableScoreMultiplier();
    EXPECT_TRUE(loop->Billboards().TrimOn(0));
    EXPECT_FALSE(loop->Billboards().TrimOn(2));  // never on a minus board
    ASSERT_TRUE(SwingAt(0.1f));
    EXPECT_EQ(loop->Score().BillboardPoints(), 2);
    EXPECT_EQ(loop->Score().PowerUpExtraPoints(), 2);
    // The ready state after that hit turned the multiplier off: the next double counts once.
    EXPECT_EQ(Store().GetInt("score_multiplier", 0), 1);
    loop->EnableScoreMultiplier();
    ASSERT_TRUE(SwingAt(0.4f));  // a minus board is never multiplied
    EXPECT_EQ(loop->Score().BillboardPenalty(), -1);
    EXPECT_EQ(loop->Score().PowerUpExtraPoints(), 2);
}

TEST_F(PlayTest, ADailySwingHomeRunMakesFiveAndAPerfectGame) {
    Play(SinglesAndHomeRuns(), Record({{"GM", 1}}));
    ASSERT_TRUE(SwingAt(0.9f));
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::RoundEnd; }));
    EXPECT_EQ(loop->EndGame(), EndGameType::PerfectGame);
    EXPECT_EQ(Score(), 5);
    EXPECT_EQ(loop->Score().PerfectGamePoints(), 0);
}

TEST_F(PlayTest, FiveMissesStrikeOut) {
    Play(SinglesAndHomeRuns());
    for (int out = 1; out <= 5; ++out) {
        ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Pitch; }));
        if (out == 1) {
            loop->OnHit(-1);  // long before the window: an early swing
        }
        ASSERT_TRUE(StepUntil([&] { return loop->Outs() == out; }));
    }
    EXPECT_EQ(loop->State(), SubState::RoundEnd);
    EXPECT_EQ(loop->EndGame(), EndGameType::StrikeOut);
    EXPECT_TRUE(view.Reported("Hit button", "miss", "early"));
    EXPECT_TRUE(view.roundEnded);
}

TEST_F(PlayTest, TapsOutsideAPitchAreReportedAndDoNothing) {
    Play(SinglesAndHomeRuns());
    loop->OnHit(-1);  // the countdown: no batter ready yet
    EXPECT_TRUE(
        view.Reported("Hit button", "invalid state", "currentState:IngamePlayingGettingReadyState, Batter not ready"));
    ASSERT_TRUE(StepUntil([&] {
        return loop->State() == SubState::Ready && loop->Environment().Batter() &&
               loop->Environment().Batter()->IsReadyToBat();
    }));
    loop->OnHit(-1);
    EXPECT_TRUE(
        view.Reported("Hit button", "invalid state", "currentState:IngamePlayingReadyState, Swing not finished"));
    // A late tap: the ball is past the window.
    ASSERT_TRUE(StepUntil([&] {
        Ball* b = loop->Environment().GetBall();
        return b && b->State() == Ball::StateId::Pitched && b->OverallBallPosNormalised() > 0.96f;
    }));
    loop->OnHit(-1);
    EXPECT_TRUE(view.Reported("Hit button", "miss", "late"));
    ASSERT_TRUE(StepUntil([&] { return loop->Outs() == 1; }));
}

TEST_F(PlayTest, TheClockEndsTheGameOnlyAtAReadyState) {
    Play(SinglesAndHomeRuns({{"CFGGAMETIME", 6}}));
    ASSERT_TRUE(SwingAt(0.9f));
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::RoundEnd; }, 20));
    EXPECT_EQ(loop->EndGame(), EndGameType::TimeOut);
    EXPECT_EQ(Score(), 5);
    // The batter closes the game in the game-over state with the time-out as its end; the catcher walks 3 units
    // towards the stands in a second, stops there, and stands at his place again once the walk is left.
    ASSERT_NE(loop->Environment().Batter(), nullptr);
    EXPECT_TRUE(loop->Environment().Batter()->InState("ActorGameOverState"));
    EXPECT_EQ(loop->Environment().Batter()->outType, int(EndGameType::TimeOut));
    Actor* catcher = loop->Environment().Catcher();
    ASSERT_TRUE(catcher && catcher->InState("ActorCatcherTimeOutState"));
    const tivra::Vec3 start = catcher->startPos;
    for (int i = 0; i < 120; ++i) {
        Step();
    }
    EXPECT_NEAR(catcher->position.z, start.z - 3, 1e-4f);
    catcher->SetState("ActorCatcherIdleState");
    EXPECT_NEAR(glm::length(catcher->position - start), 0, 1e-6f);
}

TEST_F(PlayTest, ALoneScorerFromThirdSlidesHomeOnASingle) {
    Play(SinglesAndHomeRuns({{"CFGSETA", "bb3b,bb3b,bb3b,bb1b,bb1b,bb1b"}}));
    ASSERT_TRUE(SwingAt(0.1f));  // a triple: the batter runs round to third and waits there
    EXPECT_EQ(loop->Environment().Bases().ThirdBase().m_batter != nullptr, true);
    EXPECT_EQ(Score(), 3);
    ASSERT_TRUE(SwingAt(0.9f));  // a single: third's runner is the one scorer, the batter stops on first
    EXPECT_EQ(Store().GetInt("runnershome", 0), 1);
    EXPECT_EQ(Score(), 3 + 1 + 1);
    EXPECT_NE(loop->Environment().Bases().FirstBase().m_batter, nullptr);
    EXPECT_EQ(loop->Environment().Bases().ThirdBase().m_batter, nullptr);
    EXPECT_EQ(loop->Runs, 1);
}

TEST_F(PlayTest, APigeonInTheBallsPathGivesFiveSeconds) {
    Play(SinglesAndHomeRuns({{"CFGPIGEONMINNUM", 1}, {"CFGPIGEONMAXNUM", 1}}));
    // The pigeon waits only a moment and hovers where the flight to the third board crosses its depth: the hit
    // ball's sideways travel is even along its depth, and its landing point strays at most 2.6 across the board.
    Store().SetDouble("pigeon1_time", 0.1);
    Pigeon& pigeon = *loop->Environment().GetPigeons().All()[0];
    const tivra::Vec3 board = Layout::BillboardSlot(2);
    pigeon.origin = pigeon.target = {board.x * (48 - Layout::kBallTarget.z) / (board.z - Layout::kBallTarget.z), 7, 48};
    ASSERT_TRUE(StepUntil([&] { return loop->State() == SubState::Pitch && loop->GameTimer(); }));
    ASSERT_TRUE(StepUntil([&] {
        Ball* b = loop->Environment().GetBall();
        return b && b->CanBeHit();
    }));
    const float before = loop->TimeRemaining();
    loop->OnHit(0.4f);  // slot 2
    ASSERT_TRUE(StepUntil([&] { return loop->pigeonsHit == 1; }, 5));
    EXPECT_NEAR(loop->TimeRemaining(), before + 5, 0.05) << "the clock stands still while the hit is scored";
    EXPECT_EQ(pigeon.state, Pigeon::StateId::Hit);
}

TEST(BillboardSlots, HandsReadTheSlotsInMirrorOrder) {
    struct Case {
        float pos;
        int hand, slot;
    } cases[] = {{0.1f, 1, 0}, {0.1f, 0, 5}, {1.0f, 1, 5}, {1.0f, 0, 0}, {0.5f, 1, 3}, {0.5f, 7, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BillboardManager::SlotOf(c.pos, c.hand, 6), c.slot) << c.pos << " hand " << c.hand;
    }
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing
