// Rounds of the flow played by the plain player, their points worked by hand, and the ends a match can take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf::testing {
namespace {

// Plays until the state is reached (or the match ends); false when it never came.
bool PlayUntil(GameController& c, EState wanted, int maxFrames = 60 * 120) {
    for (int frame = 0; frame < maxFrames && c.State() != EState::Fini; ++frame) {
        if (c.State() == wanted) {
            return true;
        }
        PlayFrame(c);
    }
    return c.State() == wanted;
}

TEST(GolfRound, AStandardHoleFromTeeToCupScoresItsDriveGreenAndStrokes) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    ASSERT_TRUE(round.errors.empty());
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    ASSERT_TRUE(c.Result());
    const PlayerHoleData& hole = c.Holes().at(0);
    EXPECT_EQ(hole.par, 3);
    // Par 3 played in 3 from the forward tee, the drive resting on the fringe 63.26 ft from the pin:
    //   par                      10000
    //   drive 185 yards            185
    //   drive onto the fringe      200
    //   green in regulation        400  (on the green in 1, par 3: 1 - 3 = -2)
    //   on the green 63.26 ft      147  (400 x (100 - 63.2614) / 100 = 146.95, rounded up)
    //                            -----
    //                            10932
    EXPECT_EQ(hole.StrokesTaken(), 3);
    EXPECT_EQ(hole.driveDistYards, 185);
    EXPECT_EQ(hole.drivePoints, 185);
    EXPECT_EQ(hole.driveBonusPoints, 200);
    EXPECT_EQ(hole.driveBonusSurface, ESurfaceType::Fringe);
    EXPECT_NEAR(hole.onGreenFeetToPin, 63.2614f, 0.0005f);
    EXPECT_EQ(hole.onGreenPoints, 147);
    EXPECT_EQ(hole.onGreenBonusPoints, 400);
    EXPECT_EQ(hole.strokesTakenPoints, 10000);
    EXPECT_EQ(c.Result()->score.totalScore, 10000 + 185 + 200 + 400 + 147);
    EXPECT_EQ(c.PartialScore(), c.Result()->score.totalScore);
    EXPECT_FALSE(c.Result()->aborted);
    EXPECT_EQ(c.Result()->score.endgameType, EEndgameType::CompleteCourse);
}

TEST(GolfRound, AThreeHoleCourseTimedOutInFlightEndsAtTheNextShotNotAborted) {
    Round round("STANDARD", "_CATA", 3, "3,20,4,39,5,39,6,2", 5);
    round.startRecord["T"] = tivra::Value(3);
    GameController& c = round.Start();
    int softTimeouts = 0, timeouts = 0;
    bool softInFlight = false;
    c.softTimeout.Subscribe([&] {
        ++softTimeouts;
        softInFlight = c.State() == EState::LiveShot;
    });
    c.timeout.Subscribe([&] { ++timeouts; });
    // Out of time while the first drive flies: the flight plays out, the round stops where the player acts next.
    ASSERT_TRUE(PlayUntil(c, EState::LiveShot));
    while (c.State() == EState::LiveShot) {
        c.Update(1.0f / 60, true);
    }
    EXPECT_EQ(softTimeouts, 1);
    EXPECT_TRUE(softInFlight);
    EXPECT_EQ(timeouts, 0);
    EXPECT_TRUE(c.Ball().IsIdle());
    PlayToEnd(c);
    EXPECT_EQ(timeouts, 1);
    ASSERT_TRUE(c.Result());
    EXPECT_FALSE(c.Result()->aborted);
    EXPECT_EQ(c.Result()->score.endgameType, EEndgameType::Timeout);
    EXPECT_EQ(c.Holes().size(), 1u);
    EXPECT_EQ(c.Holes()[0].endgameType, EEndgameType::Timeout);
    // What the hole had settled counts: its drive (and any green points), no strokes points.
    const PlayerHoleData& hole = c.Holes()[0];
    EXPECT_EQ(hole.strokesTakenPoints, 0);
    EXPECT_GT(hole.drivePoints, 0);
    EXPECT_EQ(c.Result()->score.totalScore,
              hole.drivePoints + hole.driveBonusPoints + hole.onGreenPoints + hole.onGreenBonusPoints);
}

TEST(GolfRound, AMatchEndedFromSettingsIsAbortedAndKeepsItsPoints) {
    Round round("STANDARD", "Meadowbrook,BirchHollow,HighRidge", 3, "4,100", 9);
    GameController& c = round.Start();
    ASSERT_TRUE(PlayUntil(c, EState::Interhole));
    ASSERT_TRUE(PlayUntil(c, EState::LiveShot));
    EXPECT_EQ(c.CurrentHoleIndex(), 1);
    const int firstHole = c.Holes()[0].strokesTakenPoints + c.Holes()[0].drivePoints + c.Holes()[0].driveBonusPoints +
                          c.Holes()[0].onGreenPoints + c.Holes()[0].onGreenBonusPoints;
    c.AbortGame();
    EXPECT_EQ(c.State(), EState::Fini);
    ASSERT_TRUE(c.Result());
    EXPECT_TRUE(c.Result()->aborted);
    EXPECT_EQ(c.Result()->score.endgameType, EEndgameType::Abort);
    EXPECT_EQ(c.Holes()[1].endgameType, EEndgameType::Abort);
    EXPECT_EQ(c.Result()->score.totalScore, firstHole + c.Holes()[1].drivePoints);
    c.AbortGame();  // a second end submits nothing more
    EXPECT_TRUE(c.Result()->aborted);
}

TEST(GolfRound, AReportClosedOutsideTheStatesThatWaitForItChangesNothing) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    ASSERT_TRUE(PlayUntil(c, EState::LiveShot));
    c.CompleteBetweenShotReport();
    EXPECT_EQ(c.State(), EState::LiveShot);
    // Timed out in the shot's intro: the time-out's end runs, and a late close of the report cannot reopen play.
    Round late("STANDARD", "Meadowbrook", 1, "3,100", 42);
    late.startRecord["T"] = tivra::Value(1);
    GameController& d = late.Start();
    ASSERT_EQ(d.State(), EState::ShotIntro);
    for (int i = 0; i < 90; ++i) {
        d.Update(1.0f / 60, true);
    }
    EXPECT_EQ(d.State(), EState::PreFini);
    d.CompleteBetweenShotReport();
    EXPECT_EQ(d.State(), EState::PreFini);
    for (int i = 0; i < 180; ++i) {
        d.Update(1.0f / 60, true);
    }
    EXPECT_EQ(d.State(), EState::Fini);
    EXPECT_EQ(d.Result()->score.endgameType, EEndgameType::Timeout);
}

TEST(GolfRound, APauseDuringAPullLetsGoWithoutAShot) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    ASSERT_TRUE(PlayUntil(c, EState::PlanningIdle));
    c.SwingButtonClicked();
    PullSwing(c, 1);
    ASSERT_EQ(c.State(), EState::ExecuteEngaged);
    c.ForceDropPlayerActivity();
    EXPECT_EQ(c.State(), EState::ExecuteIdle);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::Idle);
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());  // the finger that comes up later releases nothing
    EXPECT_EQ(c.State(), EState::ExecuteIdle);
    EXPECT_EQ(c.Holes()[0].StrokesTaken(), 0);
}

TEST(GolfRound, SixPuttsScoreTheirClosenessByBand) {
    Round round("PUTTING", "Meadowbrook", 1, "3,100", 21);
    GameController& c = round.Start();
    ASSERT_EQ(c.PuttSequence().size(), 6u);
    int hard = 0;
    std::set<int> starts;
    for (const PuttSequenceData& putt : c.PuttSequence()) {
        hard += putt.difficulty >= EPuttingGreenDifficulty::Long;
        starts.insert(putt.startIndex);
    }
    EXPECT_GE(hard, 2);
    EXPECT_LE(hard, 3);
    EXPECT_EQ(starts.size(), 6u);  // no start is used twice
    PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    const PlayerHoleData& hole = c.Holes()[0];
    ASSERT_EQ(hole.shots.size(), 6u);
    int total = 0;
    const auto& bands = round.tunings.flow.puttingGreenDifficulties;
    for (size_t i = 0; i < 6; ++i) {
        const PlayerShotData& shot = hole.shots[i];
        const PuttSequenceData& putt = c.PuttSequence()[i];
        const float mult = bands[size_t(putt.difficulty)].scoreMult;
        // Holed: 1500 x the band's multiplier; missed: 1000 x (1 - miss / start distance)^1.5 x the multiplier.
        const double expected =
            shot.puttingGreenHoled
                ? 1500.0 * mult
                : 1000.0 *
                      std::pow(1 - double(shot.puttingGreenCloseness) * 39.37008 / (double(putt.distanceFt) * 12),
                               1.5) *
                      mult;
        EXPECT_NEAR(shot.puttingGreenPoints, expected, 1.01) << i;
        total += shot.puttingGreenPoints;
    }
    EXPECT_EQ(c.Result()->score.totalScore, total);
    EXPECT_GT(total, 0);
    // Each putt's score callout wears its quality tier's colour of the success ramp.
    std::vector<std::string> colours;
    for (const CalloutRequest& r : round.callouts) {
        if (r.type == "PuttingGreen_Score") {
            colours.push_back(r.color);
        }
    }
    ASSERT_EQ(colours.size(), 6u);
    const auto& tiers = round.tunings.flow.puttingGreenQualities;
    for (size_t i = 0; i < 6; ++i) {
        EPuttingGreenQuality quality = EPuttingGreenQuality::Bad;
        for (const PuttingGreenQualityTuning& tier : tiers) {
            if (float(hole.shots[i].puttingGreenPoints) >= tier.scoreThreshold) {
                quality = tier.type;
            }
        }
        EXPECT_EQ(colours[i], ArtTuning::GetColorHex(GameArt().SuccessColor(int(quality)))) << i;
    }
}

TEST(GolfRound, ATurboDriveScoresTenThousandLessItsInchesFromTheCup) {
    Round round("TURBODRIVE", "Meadowbrook", 1, "3,100", 3);
    round.startRecord["TURBOPUTTPROB"] = tivra::Value(0);
    GameController& c = round.Start();
    EXPECT_EQ(c.GameMode(), EGameMode::TurboDrive);
    PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    const PlayerShotData& shot = c.Holes()[0].shots.at(0);
    const int inches = int(std::ceil(shot.turboDriveCloseness * 39.37008f));
    EXPECT_EQ(shot.turboDrivePoints, shot.turboDriveHoled ? 10000 : 10000 - std::max(inches, 1));
    EXPECT_EQ(c.Result()->score.totalScore, shot.turboDrivePoints);
    EXPECT_GT(c.Result()->score.totalScore, 8000);
    // A certain chance plays the putt instead.
    Round putt("TURBODRIVE", "Meadowbrook", 1, "3,100", 3);
    putt.startRecord["TURBOPUTTPROB"] = tivra::Value(1);
    EXPECT_EQ(putt.Start().GameMode(), EGameMode::TurboPutt);
}

TEST(GolfRound, BadRecordValuesPlayTheirDefaultsOrNameTheKey) {
    {
        Round round("PUTTING", "Meadowbrook", 0, "3,100", 8);
        round.joinRecord["PGC"] = tivra::Value(-3);
        round.startRecord["T"] = tivra::Value("soon");
        GameController& c = round.Start();
        EXPECT_EQ(c.HoleCount(), 1);
        EXPECT_EQ(c.PuttSequence().size(), 6u);
        EXPECT_DOUBLE_EQ(c.TimeRemaining(), 300);
    }
    {
        // More putts than a round can hold play the default six too.
        Round round("PUTTING", "Meadowbrook", 1, "3,100", 8);
        round.joinRecord["PGC"] = tivra::Value(500);
        EXPECT_EQ(round.Start().PuttSequence().size(), 6u);
    }
    for (const tivra::Value& t : {tivra::Value(-5), tivra::Value(0), tivra::Value(1e300)}) {
        Round round("STANDARD", "Meadowbrook", 1, "3,100", 8);
        round.startRecord["T"] = t;
        GameController& c = round.Start();
        EXPECT_LE(c.TimeRemaining(), 300) << t.ToText();
        EXPECT_GT(c.TimeRemaining(), 0) << t.ToText();
    }
    Round zero("STANDARD", "Meadowbrook", 1, "3,100", 0);
    zero.Start();
    EXPECT_EQ(zero.errors, std::vector<std::string>{"Seed"});
    Round nowhere("STANDARD", "NoSuchHole", 1, "3,100", 8);
    nowhere.Start();
    EXPECT_EQ(nowhere.errors, std::vector<std::string>{"PH"});
}

TEST(GolfRound, SpeedGolfScoresAHolePlayedOutByItsTimeAndOneTimedOutNothing) {
    Round round("SPEED", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    const PlayerHoleData& hole = c.Holes()[0];
    EXPECT_GT(hole.timeTaken, 5);
    EXPECT_EQ(c.Result()->score.totalScore, int(std::ceil(12000 - 100 * hole.timeTaken)));
    // A poor lie's penalty is served as time on the hole; its callout says how long.
    EXPECT_EQ(GameController::SpeedGolf_CreateCalloutTxt("In The Rough", 3),
              "In The Rough\n<size=80%><mspace=25>3.00</mspace>s Penalty");
    EXPECT_EQ(GameController::SpeedGolf_CreateCalloutTxt("Out Of Bounds", 10.256f),
              "Out Of Bounds\n<size=80%><mspace=25>10.26</mspace>s Penalty");
    // The hole's callout: its time against the par time, sign first.
    for (const auto& [error, text] : std::initializer_list<std::pair<float, const char*>>{
             {-3.5f, "-00:03.50s"}, {0.0f, "+00:00.00s"}, {75.25f, "+01:15.25s"}, {-600.0f, "-10:00.00s"}}) {
        EXPECT_EQ(GameController::SpeedGolf_ParTimeErrorTxt(error), text) << error;
    }
    const auto holed = std::find_if(round.callouts.begin(), round.callouts.end(),
                                    [](const CalloutRequest& r) { return r.type == "BallHoled"; });
    ASSERT_NE(holed, round.callouts.end());
    EXPECT_EQ(holed->text.rfind("<color=#", 0), 0u) << holed->text;
    EXPECT_NE(holed->text.find(GameController::SpeedGolf_ParTimeErrorTxt(hole.parTimeError)), std::string::npos);
    EXPECT_EQ(holed->points, c.Result()->score.totalScore);
    // Idling at the first shot until the clock runs out earns nothing.
    Round idle("SPEED", "Meadowbrook", 1, "3,100", 42);
    idle.startRecord["T"] = tivra::Value(5);
    GameController& d = idle.Start();
    for (int i = 0; i < 60 * 12; ++i) {
        Tick(d);
    }
    ASSERT_TRUE(d.Result());
    EXPECT_EQ(d.Result()->score.totalScore, 0);
}

TEST(GolfRound, SpeedGolfHoleSecondsAreTheRuntimesClockNotTheFrameTimes) {
    Round round("SPEED", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    for (int i = 0; i < 600 && c.State() != EState::PlanningIdle; ++i) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::PlanningIdle);
    const float before = c.Holes().back().timeTaken;
    // A hitch: the clock moves 2 s while the frame reports the engine's cap of 1/3 s.
    tivra::Clock::Get().Advance(2.0);
    c.Update(1.0f / 3.0f, true);
    EXPECT_NEAR(c.Holes().back().timeTaken - before, 2.0f, 1e-4f);
    // Ten seconds in the background count once, not again on the next frame's reading.
    c.AppSuspended(10.0);
    Tick(c);
    EXPECT_NEAR(c.Holes().back().timeTaken - before, 12.0f + 1.0f / 60, 1e-3f);
    EXPECT_NEAR(c.Holes().back().parTimeError, c.Holes().back().timeTaken - c.Holes().back().parTime, 1e-4f);
}

TEST(GolfRound, TheHoleWindTakesTheRecordsCurveRoundedHalfToEvenOrTheTierOrThePuttingStrength) {
    struct Case {
        const char* mode;
        const char* curve;  // nullptr: no "WIND"
        int tier;
        float mph;  // below 0: any strength the tier's curve allows
    };
    const float putting = GolfTuningSet().flow.puttingGreenWindStrength;
    const Case cases[] = {
        {"STANDARD", "0,5;1,5", 0, 5.0f}, {"STANDARD", "0,2.5;1,2.5", 0, 2.0f}, {"STANDARD", "0,3.5;1,3.5", 0, 4.0f},
        {"STANDARD", "0,0;1,0", 4, 0.0f}, {"PUTTING", "0,9;1,9", 0, putting},   {"STANDARD", "five", 0, -1.0f},
        {"STANDARD", "0,5", 99, -1.0f},
    };
    for (const Case& k : cases) {
        Round round(k.mode, "Meadowbrook", 1, "3,100", 17);
        if (k.curve) {
            round.startRecord["WIND"] = tivra::Value(k.curve);
        }
        round.startRecord["WT"] = tivra::Value(k.tier);
        std::vector<Vec3> announced;
        round.beforeStart = [&](GameController& g) {
            g.windChanged.Subscribe([&](Vec3 w) { announced.push_back(w); });
        };
        GameController& c = round.Start();
        const Vec3 wind = c.Wind();
        ASSERT_EQ(announced.size(), 1u) << k.curve;
        EXPECT_EQ(announced[0], wind) << k.curve;
        EXPECT_EQ(wind.y, 0) << k.curve;
        const float mph = Length(wind) * 2.236936f;
        if (k.mph >= 0) {
            EXPECT_NEAR(mph, k.mph, 1e-4f) << k.mode << " " << k.curve;
        } else {
            // An unreadable curve or a tier past the list plays a tier's whole-mile strength.
            EXPECT_NEAR(mph, std::round(mph), 1e-4f) << k.curve;
            EXPECT_TRUE(std::isfinite(mph)) << k.curve;
        }
    }
    // A tier past the list plays the strongest tier's draw: the same wind as the last tier on the same seed.
    const auto windOfTier = [](int tier) {
        Round round("STANDARD", "Meadowbrook", 1, "3,100", 17);
        round.startRecord["WT"] = tivra::Value(tier);
        return round.Start().Wind();
    };
    const int last = int(GolfTuningSet().flow.randomWindDistribution.size()) - 1;
    EXPECT_EQ(windOfTier(99), windOfTier(last));
    EXPECT_NE(windOfTier(0), windOfTier(last));
}

// The hole behind the title carries the title's breeze; the match then draws its own wind, and the course begins
// once, when its first hole is in place and the clock starts, not again at the holes after it.
TEST(GolfRound, TheTitleHasItsBreezeAndTheCourseBeginsOnceWithTheClock) {
    Round round("STANDARD", "_CATA", 3, "3,20,4,39,5,39,6,2", 5);
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    GameController c(*round.config, round.tunings);
    std::vector<Vec3> winds;
    std::vector<double> courseBegunWithSecondsLeft;
    c.windChanged.Subscribe([&](Vec3 w) { winds.push_back(w); });
    c.beginCourse.Subscribe([&] { courseBegunWithSecondsLeft.push_back(c.TimeRemaining()); });
    c.OnAssetsReady();
    c.LoadStartScreenHole();
    for (int frame = 0; frame < 600 && c.State() != EState::StartScreen; ++frame) {
        Tick(c);
    }
    ASSERT_EQ(c.State(), EState::StartScreen);
    const Vec3 title = round.tunings.flow.titleScreenWind;
    EXPECT_GT(Length(title), 0.5f);  // enough to lift the flag
    EXPECT_EQ(c.Wind(), title);
    ASSERT_EQ(winds.size(), 1u);
    EXPECT_EQ(winds[0], title);
    EXPECT_TRUE(courseBegunWithSecondsLeft.empty());

    c.StartGame(uint32_t(round.startRecord["Seed"].AsInt()), round.startRecord, round.joinRecord);
    ASSERT_EQ(courseBegunWithSecondsLeft.size(), 1u);
    EXPECT_NEAR(courseBegunWithSecondsLeft[0], round.config->MatchSeconds(), 1e-6);
    ASSERT_EQ(winds.size(), 2u);
    EXPECT_EQ(winds[1], c.Wind());
    EXPECT_NE(c.Wind(), title);
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    EXPECT_GE(c.Holes().size(), 2u);
    EXPECT_EQ(courseBegunWithSecondsLeft.size(), 1u);
}

// The practice swings still due are told whenever they are set, the skip included; with the log switch on, each
// change of state is logged with its frame, the old state and the new.
TEST(GolfRound, PracticeSwingCountsAreToldAndStateChangesLoggedOnlyWhenAsked) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<int> counts;
    round.beforeStart = [&](GameController& g) {
        g.practiceSwingCountChanged.Subscribe([&](int n) { counts.push_back(n); });
    };
    tivra::LogCapture quiet;
    GameController& c = round.Start();
    EXPECT_FALSE(quiet.Contains("GameController.StateChange"));
    c.SetPracticeSwingCount(3);
    c.OnPracticeSwingSkipBtnClicked();
    EXPECT_EQ(counts, (std::vector<int>{3, 0}));
    EXPECT_EQ(c.PracticeSwingCount(), 0);

    ASSERT_TRUE(PlayUntil(c, EState::PlanningIdle));
    GameController::DbgLogStateChanges = true;
    tivra::LogCapture log;
    c.SwingButtonClicked();
    GameController::DbgLogStateChanges = false;
    c.AimButtonClicked();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              tivra::Format("GameController.StateChange[{0}] PlanningIdle -> ExecuteIdle", tivra::Time::FrameCount()));
}

// A practice swing ended by the meter's own animation leaves no timer of its own behind to end the next one: the
// second swing runs its full time, and its good strike counts.
TEST(GolfRound, APracticeSwingsLeftoverTimerDoesNotCutTheNextShort) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    ASSERT_TRUE(PlayUntil(c, EState::PlanningIdle));
    c.practiceAnimationShown = true;  // the meter ends each practice swing; the flow's own end waits a second more
    c.SetPracticeSwingCount(2);
    c.SwingButtonClicked();
    // A full pull straight down let go with the needle caught at the centre: a good practice swing.
    auto swing = [&] {
        ASSERT_EQ(c.State(), EState::ExecuteIdle);
        const Vec2 area = PlainPullLayout::Area();
        c.OnPullHandleBeginDrag(area);
        c.OnPullHandleDrag(area + 0.9f * PlainPullLayout::kFullPull * Vec2(0, -1));
        for (int frame = 0; frame < 600 && (frame == 0 || c.CurrentNeedle() != 0); ++frame) {
            Tick(c);
        }
        c.OnPullHandleOnEndDrag(area);
        ASSERT_EQ(c.State(), EState::PracticeSwingSuccess);
    };
    swing();
    const float practice = round.tunings.flow.practiceSwingTime;
    for (float t = 0; t < practice; t += 1.0f / 60.0f) {
        Tick(c);
    }
    EXPECT_EQ(c.PracticeSwingCount(), 1);
    c.OnFinishTutorialMiss();  // the meter's animation is over
    swing();
    // Past the first swing's fallback end, the second still swings.
    for (float t = 0; t < 1.2f; t += 1.0f / 60.0f) {
        Tick(c);
    }
    EXPECT_EQ(c.State(), EState::PracticeSwingSuccess);
    EXPECT_EQ(c.PracticeSwingCount(), 0);
}

// A shot's resting callout is named by its surface; in speed golf it also tells the hole's time against its par
// time, and a poor lie's penalty banner stays up counting the penalty down until it is served, then goes.
TEST(GolfRound, RestingCalloutsNameTheirSurfaceAndSpeedGolfsPenaltyBannerCountsDown) {
    using S = ESurfaceType;
    const std::pair<S, const char*> types[] = {
        {S::Dirt, "ShotOnDirt"},
        {S::Rock, "ShotOnDirt"},
        {S::Sand, "ShotOnSandBunker"},
        {S::Green, "ShotOnGreen"},
        {S::Fringe, "ShotOnGreen"},
        {S::Fairway, "ShotOnFairway"},
        {S::LightRough, "ShotOnLightRough"},
        {S::Rough, "ShotOnRough"},
        {S::DeepRough, "ShotOnRough"},
        {S::OutOfBounds, "ShotOutOfBounds"},
        {S::Path, "ShotOnPath"},
    };
    for (const auto& [surface, type] : types) {
        EXPECT_EQ(GameController::RestingCalloutType(surface), type) << int(surface);
    }
    for (const auto& [error, text] : std::initializer_list<std::pair<float, const char*>>{
             {-3.5f, "On The Fairway\n<mspace=25><size=80%>-00:03.50</mspace> seconds"},
             {65.25f, "On The Fairway\n<mspace=25><size=80%>+01:05.25</mspace> seconds"}}) {
        EXPECT_EQ(GameController::SpeedGolfOutroCalloutText("On The Fairway", error), text) << error;
    }

    bool sawPenalty = false;
    for (uint32_t seed = 1; seed <= 12 && !sawPenalty; ++seed) {
        Round round("SPEED", "Meadowbrook", 1, "3,100", seed);
        std::vector<std::pair<std::string, bool>> countdown;
        round.beforeStart = [&](GameController& g) {
            g.speedGolfPenaltyCallout.Subscribe(
                [&](const std::string& text, bool served) { countdown.emplace_back(text, served); });
        };
        GameController& c = round.Start();
        // The drive aimed well off the fairway, the rest played plainly.
        for (int frame = 0; frame < 60 * 60 * 20 && c.State() != EState::Fini; ++frame) {
            if (c.State() == EState::PlanningIdle && c.Holes().back().ShotRecordCount() == 1) {
                const Vec3 ball = c.Ball().position;
                const Vec3 ahead = Normalized(c.CurrentHole()->CurrentFlag().position - ball);
                const Vec3 side(ahead.z, 0, -ahead.x);
                c.SetAimPoint(ball + ahead * 120.0f + side * (seed % 2 ? 45.0f : -45.0f));
                c.SwingButtonClicked();
                Tick(c);
            } else {
                PlayFrame(c);
            }
        }
        ASSERT_TRUE(c.Result());
        for (const CalloutRequest& r : round.callouts) {
            if (r.layout == ECalloutLayout::Lower && r.type != "SpeedGolf_Penalty") {
                EXPECT_NE(r.text.find(" seconds"), std::string::npos) << r.text;
            }
        }
        const auto banner = std::find_if(round.callouts.begin(), round.callouts.end(),
                                         [](const CalloutRequest& r) { return r.type == "SpeedGolf_Penalty"; });
        if (banner == round.callouts.end()) {
            EXPECT_TRUE(countdown.empty());
            continue;
        }
        sawPenalty = true;
        EXPECT_EQ(banner->lifespan, GameController::kPenaltyCalloutLifespan);
        EXPECT_NE(banner->text.find(" seconds"), std::string::npos);
        EXPECT_NE(banner->text.find("s Penalty"), std::string::npos);
        ASSERT_GE(countdown.size(), 30u) << seed;  // a second or more, a text a frame
        EXPECT_NE(countdown.front().first, banner->text);
        EXPECT_TRUE(countdown.back().second);
        EXPECT_NE(countdown.back().first.find("0.00</mspace>s Penalty"), std::string::npos) << countdown.back().first;
        int served = 0;
        for (const auto& step : countdown) {
            served += step.second ? 1 : 0;
        }
        EXPECT_EQ(served, 1);
    }
    EXPECT_TRUE(sawPenalty) << "no seed left the ball on a poor lie";
}
TEST(GolfRound, HoleAndShotRecordsFollowTheRoundAndAnnounceThemselves) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    int holesAdded = 0, shotsAdded = 0;
    std::vector<int> strokes;
    std::vector<PlayerShotData::EState> statesAtStrike;
    round.beforeStart = [&](GameController& c) {
        // Added, then begun: the listeners of the list see it before it goes live.
        c.playerHoleHistoryAdded.Subscribe([&](const PlayerHoleData& h) {
            ++holesAdded;
            EXPECT_EQ(h.state, PlayerHoleData::EState::Init);
        });
        c.playerShotHistoryAdded.Subscribe([&](const PlayerShotData& s) {
            ++shotsAdded;
            EXPECT_EQ(s.state, PlayerShotData::EState::PreShot);
        });
        c.strokesTakenChanged.Subscribe([&](int n) { strokes.push_back(n); });
        c.takingShot.Subscribe([&](const ShotParams&) { statesAtStrike.push_back(c.CurrentShotData()->state); });
    };
    GameController& c = round.Start();
    ASSERT_NE(c.CurrentShotData(), nullptr);  // the tee shot is set up as the hole's intro shows
    EXPECT_EQ(c.CurrentShotData()->state, PlayerShotData::EState::PreShot);
    ASSERT_EQ(holesAdded, 1);
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    const PlayerHoleData& hole = c.Holes().at(0);
    EXPECT_EQ(hole.state, PlayerHoleData::EState::Complete);
    EXPECT_GT(hole.completeTime, hole.beginTime);
    // Three strokes, no penalty: each set up, struck live, then at rest or holed.
    ASSERT_EQ(hole.shots.size(), 3u);
    EXPECT_EQ(shotsAdded, 3);
    EXPECT_EQ(strokes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(statesAtStrike, std::vector<PlayerShotData::EState>(3, PlayerShotData::EState::Live));
    for (size_t i = 0; i < hole.shots.size(); ++i) {
        const PlayerShotData& shot = hole.shots[i];
        EXPECT_EQ(shot.state, PlayerShotData::EState::Complete);
        EXPECT_EQ(shot.shotIndex, int(i));
        EXPECT_EQ(shot.penaltyStrokesTaken, 0);
        EXPECT_GE(shot.takeShotTime, hole.beginTime);
        EXPECT_LE(shot.takeShotTime, hole.completeTime);
    }
    EXPECT_EQ(ShotContextText(hole.shots[0].shotParams.shotContext), "Tee [Fairway]");
    EXPECT_EQ(ShotContextText({EShotType::Putt, ESurfaceType::Fringe}), "Putt [Fringe]");
}
TEST(GolfRound, APenaltyRecordChargesItsStrokeAndStaysSetUp) {
    bool sawPenalty = false;
    for (uint32_t seed = 1; seed <= 12 && !sawPenalty; ++seed) {
        Round round("STANDARD", "Meadowbrook", 1, "3,100", seed);
        std::vector<int> strokes;
        round.beforeStart = [&](GameController& c) {
            c.strokesTakenChanged.Subscribe([&](int n) { strokes.push_back(n); });
        };
        GameController& c = round.Start();
        // The drive sent far off to the side, the rest played plainly.
        for (int frame = 0; frame < 60 * 60 * 20 && c.State() != EState::Fini; ++frame) {
            if (c.State() == EState::PlanningIdle && c.Holes().back().ShotRecordCount() == 1) {
                const Vec3 ball = c.Ball().position;
                const Vec3 ahead = Normalized(c.CurrentHole()->CurrentFlag().position - ball);
                const Vec3 side(ahead.z, 0, -ahead.x);
                c.SetAimPoint(ball + ahead * 60.0f + side * (seed % 2 ? 150.0f : -150.0f));
                c.SwingButtonClicked();
                Tick(c);
            } else {
                PlayFrame(c);
            }
        }
        ASSERT_TRUE(c.Result());
        const PlayerHoleData& hole = c.Holes().at(0);
        // One penalty stroke a lost ball, whatever lost it: right after the shot that went astray, never two.
        for (size_t i = 0; i < hole.shots.size(); ++i) {
            const PlayerShotData& shot = hole.shots[i];
            const bool lost = shot.ballIdleMoment && (shot.ballIdleMoment->state == BallMoment::EState::OOB_Tree ||
                                                      shot.ballIdleMoment->state == BallMoment::EState::OOB_Water ||
                                                      shot.ballIdleMoment->state == BallMoment::EState::OOB_Terrain ||
                                                      shot.idleSurface == ESurfaceType::OutOfBounds);
            const bool penaltyNext = i + 1 < hole.shots.size() && hole.shots[i + 1].isPenaltyStroke;
            if (!shot.isPenaltyStroke) {
                EXPECT_EQ(lost, penaltyNext) << "seed " << seed << ", record " << i;
            } else {
                EXPECT_FALSE(penaltyNext) << "seed " << seed << ": two penalty records after record " << i - 1;
            }
        }
        for (const PlayerShotData& shot : hole.shots) {
            if (!shot.isPenaltyStroke) {
                EXPECT_EQ(shot.penaltyStrokesTaken, 0);
                continue;
            }
            sawPenalty = true;
            EXPECT_EQ(shot.penaltyStrokesTaken, 1);
            EXPECT_EQ(shot.state, PlayerShotData::EState::PreShot);
        }
        // Every stroke, the penalty's among them, was told as it was taken.
        std::vector<int> expected(hole.shots.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(strokes, expected);
    }
    EXPECT_TRUE(sawPenalty) << "no seed sent the drive out of bounds";
}
}  // namespace
}  // namespace Tivra3PrimeGolf::testing
