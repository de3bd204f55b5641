// The record keys, the score's arithmetic, the clock, the path and the seeded level, checked by hand.

#include <cmath>
#include <memory>

#include "engine/core/format.h"
#include "games/hiddenobject/rules/camera_logic.h"
#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/rules/score.h"
#include "games/hiddenobject/rules/timer.h"
#include "games/hiddenobject/tests/rules_fixture.h"

namespace Tivra3PrimeHiddenObject {

using ConfigTest = RulesFixture;

TEST_F(ConfigTest, DefaultsAndRecordValues) {
    Configure(R"({"Seed": 5})");
    EXPECT_EQ(int(config->Time), 300);
    EXPECT_EQ(int(config->RoundTime), 50);
    EXPECT_EQ(int(config->PauseTime), 30) << "a default game may pause for half a minute";
    EXPECT_EQ(config->MaxGoals(), 20);
    EXPECT_EQ(config->RoundCount(), 5);
    EXPECT_TRUE(bool(config->AutoEndRound));
    EXPECT_FALSE(bool(config->MultipliersAffectMistakes));
    EXPECT_DOUBLE_EQ(double(config->HiddenObjectDensity), 0.26);
    EXPECT_EQ(int(config->GridSize), 46);
    EXPECT_EQ(int(config->TotalGoals), 20);
    Configure(R"({"R": "3,3,3", "PO": "70", "MAM": 1, "PD": "0.5", "PT": 0})");
    EXPECT_EQ(config->MaxGoals(), 9);
    EXPECT_EQ(int(config->PauseTime), 0) << "a record's 0 is no pause at all";
    EXPECT_EQ(config->PointsPerObject.Length(), 1);
    EXPECT_TRUE(bool(config->MultipliersAffectMistakes));
    EXPECT_DOUBLE_EQ(double(config->PropDensity), 0.5);
}

// The camera's pan is a protected vector: it reads back what was set, through three protected numbers, writes as
// "(x, y, z)" by a number format, and a value set without a notice makes its holder and tells no listener.
TEST_F(ConfigTest, TheCameraPanIsAProtectedVector) {
    CameraSO camera;
    std::vector<glm::vec3> heard;
    camera.CameraPan.OnValueChanged.Add([&](glm::vec3 v) { heard.push_back(v); });
    EXPECT_FALSE(camera.CameraPan.HasHolder());
    camera.CameraPan.SetValueWithoutNotify({1.5f, 0, -2.25f});
    EXPECT_TRUE(camera.CameraPan.HasHolder());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(camera.CameraPan.Value(), glm::vec3(1.5f, 0, -2.25f));
    camera.CameraPan.SetValue({-0.1f, 3, 0.7f});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(camera.CameraPan.Value(), glm::vec3(-0.1f, 3, 0.7f)) << "a float reads back as it was set";

    DataLockerVector3 v({1, -2.5f, 0.125f});
    EXPECT_EQ(v.ToString("0.00"), "(1.00, -2.50, 0.13)");
    v.Set({4, 5, 6});
    EXPECT_EQ(v.Get(), glm::vec3(4, 5, 6));
    EXPECT_EQ(v.UnsafeString("0"), "(4, 5, 6)");
}

// Values that cannot make a playable game keep their defaults.
TEST_F(ConfigTest, UnplayableValuesKeepTheirDefaults) {
    struct Case {
        const char* record;
        const char* key;
    };
    const Case cases[] = {
        {R"({"R": "2,3,4,5,6,7,8"})", "R"},
        {R"({"R": "2,99"})", "R"},
        {R"({"R": "2,0,4"})", "R"},
        {R"({"R": "3,-1"})", "R"},
        {R"({"G": 4})", "G"},
        {R"({"G": 5000})", "G"},
        {R"({"PR": 0})", "PR"},
        {R"({"PR": -1})", "PR"},
        {R"({"PR": 1e9})", "PR"},
        {R"({"IGR": 0})", "IGR"},
        {R"({"MGR": -0.5})", "MGR"},
        {R"({"TG": 0})", "TG"},
        {R"({"TG": 99})", "TG"},
        {R"({"GCT": 0})", "GCT"},
        {R"({"T": -600})", "T"},
        {R"({"T": 0})", "T"},
        {R"({"RT": 0})", "RT"},
        {R"({"RT": -50})", "RT"},
        {R"({"PT": -1})", "PT"},
        {R"({"HT": -10})", "HT"},
        {R"({"PO": "200,-100,50"})", "PO"},
        {R"({"MTB": -500})", "MTB"},
        {R"({"PSO": -50})", "PSO"},
        {R"({"PPG": -1})", "PPG"},
        {R"({"MP": -5})", "MP"},
        {R"({"MIO": -1})", "MIO"},
        {R"({"RP": -3})", "RP"},
        {R"({"BPM": 0})", "BPM"},
        {R"({"GPM": -3})", "GPM"},
        {R"({"CD": 0})", "CD"},
        {R"({"CD": -55})", "CD"},
        {R"({"CD": 1e6})", "CD"},
        {R"({"MZ": -1})", "MZ"},
        {R"({"MGZ": 0})", "MGZ"},
        {R"({"MGS": -1000})", "MGS"},
    };
    for (const Case& c : cases) {
        config = std::make_unique<HODataLockerConfig>(tivra::Value::MakeObject());
        config->OverrideStartRecordDefaults(tivra::ParseJson(c.record));
        const std::vector<std::string> refused = config->RefuseUnplayable(Limits());
        ASSERT_EQ(refused.size(), 1u) << c.record;
        EXPECT_EQ(refused.front(), c.key) << c.record;
    }
    Configure(R"({"R": "2,99", "G": 4, "PR": 0, "TG": 0, "GCT": -3})");
    EXPECT_EQ(config->MaxGoals(), 20);
    EXPECT_EQ(int(config->GridSize), 46);
    EXPECT_DOUBLE_EQ(double(config->PowerupRate), 0.05);
    EXPECT_EQ(int(config->TotalGoals), 20);
    EXPECT_EQ(int(config->GoalCollectTimes), 1);
    // A zoom that would reach the floor: which of the two is wrong cannot be told, so both go back.
    for (const char* record : {R"({"MZ": 60})", R"({"CD": 10})", R"({"CD": 30, "MZ": 30})"}) {
        config = std::make_unique<HODataLockerConfig>(tivra::Value::MakeObject());
        config->OverrideStartRecordDefaults(tivra::ParseJson(record));
        EXPECT_EQ(config->RefuseUnplayable(Limits()), (std::vector<std::string>{"MZ", "CD"})) << record;
        EXPECT_DOUBLE_EQ(double(config->DefaultCameraDistance), 55) << record;
        EXPECT_DOUBLE_EQ(double(config->MaxZoom), 20) << record;
    }
    // What is playable stays as given.
    Configure(R"({"R": "6,6,6,6,6,6", "G": 40, "TG": 24, "GCT": 3, "PR": 0.5})");
    EXPECT_EQ(config->MaxGoals(), 36);
    EXPECT_EQ(int(config->GridSize), 40);
    EXPECT_EQ(int(config->TotalGoals), 24);
    Configure(R"({"PO": "0", "MTB": 0, "MP": 0, "HT": 0, "BPM": 1, "CD": 30, "MZ": 29.5, "RT": 1, "MIO": 0})");
    EXPECT_EQ(config->PointsPerObject.Get(0), 0);
    EXPECT_EQ(int(config->MaxTimeBonus), 0);
    EXPECT_EQ(int(config->MistakePenalty), 0);
    EXPECT_EQ(int(config->HintTime), 0);
    EXPECT_DOUBLE_EQ(double(config->DefaultCameraDistance), 30);
    EXPECT_DOUBLE_EQ(double(config->MaxZoom), 29.5);
    EXPECT_EQ(int(config->RoundTime), 1);
    EXPECT_EQ(int(config->MaxInteractiveObjects), 0);
}

class ScoreTest : public RulesFixture {
protected:
    void Make(const std::string& start = "{}") {
        Configure(start);
        score = std::make_unique<ScoreSO>();
        score->InitializeSO();
        game = std::make_unique<GameScore>();
        rules = std::make_unique<ScoreRules>(*config, *score, *game);
    }
    void TearDown() override {
        rules.reset();
        game.reset();
        score.reset();
        RulesFixture::TearDown();
    }
    std::unique_ptr<ScoreSO> score;
    std::unique_ptr<GameScore> game;
    std::unique_ptr<ScoreRules> rules;
};

TEST_F(ScoreTest, RepeatFindsEarnLessAndCountAsExtras) {
    Make();
    const int expected[] = {200, 100, 50, 25, 25};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rules->AddRegular(i, false), expected[i]);
    }
    EXPECT_EQ(game->GoalObjectScore.Get(), 200);
    EXPECT_EQ(game->ExtraGoalObjectScore.Get(), 100 + 50 + 25 + 25);
    EXPECT_EQ(score->GoalsCompletedCount.Value(), 1);
    EXPECT_EQ(score->ExtraGoalObjectCount.Value(), 4);
    EXPECT_EQ(score->MultipleGoalObjectCount.Value(), 4);
    EXPECT_EQ(game->TotalScore(), 400);
}

TEST_F(ScoreTest, GoalsNeedingTwoFinds) {
    Make(R"({"GCT": 2})");
    EXPECT_EQ(rules->AddRegular(0, false), 200);
    EXPECT_EQ(score->GoalsCompletedCount.Value(), 0);
    EXPECT_EQ(rules->AddRegular(1, false), 200);
    EXPECT_EQ(score->GoalsCompletedCount.Value(), 1);
    EXPECT_EQ(rules->AddRegular(2, false), 100);
    EXPECT_EQ(game->GoalObjectScore.Get(), 400);
    EXPECT_EQ(game->ExtraGoalObjectScore.Get(), 100);
}

TEST_F(ScoreTest, MultipliersMistakesAndBonuses) {
    Make(R"({"BPM": 2})");
    score->PowerUpMultiplier.SetValue(3);
    EXPECT_EQ(rules->AddRegular(0, true), 6 * 200);
    EXPECT_EQ(rules->AddSpecial(false), 3 * 50);
    // Mistakes cost seconds, never points, and the multiplier leaves them alone unless "MAM" says so.
    EXPECT_DOUBLE_EQ(rules->AddMistake(true), 5);
    EXPECT_DOUBLE_EQ(rules->AddMistake(false), 5);
    EXPECT_DOUBLE_EQ(rules->AddMistake(false), 5);
    EXPECT_EQ(game->MistakePenalty.Get(), 15);
    EXPECT_EQ(game->TotalScore(), 1200 + 150);
    EXPECT_EQ(rules->CalculateTimeBonus(0.333), 167);
    Make(R"({"MAM": 1})");
    score->PowerUpMultiplier.SetValue(3);
    EXPECT_DOUBLE_EQ(rules->AddMistake(false), 15);
    // The path's bonus: 15 of 20 first finds.
    Make();
    for (int i = 0; i < 15; ++i) {
        rules->AddRegular(0, false);
    }
    rules->AddRegular(1, false);
    EXPECT_DOUBLE_EQ(rules->MeanderTimeBonusFraction(), 0.75);
    EXPECT_EQ(rules->CalculateTimeBonus(rules->MeanderTimeBonusFraction()), 375);
    // An empty "R" or "PO" does not convert: the defaults stay.
    Make(R"({"PO": "", "R": ""})");
    EXPECT_EQ(rules->AddRegular(0, false), 200);
    EXPECT_EQ(config->MaxGoals(), 20);
}

// The largest values a record may hold saturate at an int's range instead of wrapping the score around.
TEST_F(ScoreTest, TheLargestRecordValuesSaturateTheScore) {
    Make(R"({"PO": 2147483647, "BPM": 2, "PSO": 2000000000, "MTB": 2147483647, "MP": 2000000000, "MAM": 1})");
    score->PowerUpMultiplier.SetValue(3);
    EXPECT_EQ(rules->AddRegular(0, true), INT32_MAX);
    EXPECT_EQ(rules->AddRegular(0, false), INT32_MAX);
    EXPECT_EQ(game->GoalObjectScore.Get(), INT32_MAX);
    EXPECT_EQ(rules->AddSpecial(false), INT32_MAX);
    EXPECT_EQ(rules->CalculateTimeBonus(1), INT32_MAX);
    EXPECT_EQ(game->TimeBonus.Get(), INT32_MAX);
    EXPECT_DOUBLE_EQ(rules->AddMistake(true), double(INT32_MAX));
    EXPECT_EQ(game->MistakePenalty.Get(), INT32_MAX);
    EXPECT_EQ(game->TotalScore(), INT32_MAX);
    EXPECT_EQ(config->MaxTimeBonusOfGame(), INT32_MAX);
    EXPECT_EQ(game->GetSubScores(*config, *score, true)[3].description, tivra::Format("Out of {0}", INT32_MAX));
}

TEST_F(ScoreTest, SubScoreLines) {
    Make();
    rules->AddRegular(0, false);
    rules->AddSpecial(false);
    const std::vector<SubScoreLine> lines = game->GetSubScores(*config, *score, true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].name, "GOAL OBJECT\nSCORE");
    EXPECT_EQ(lines[0].description, "1 / 20");
    EXPECT_EQ(lines[1].description, "");
    EXPECT_EQ(lines[2].description, "1");
    EXPECT_EQ(lines[3].description, "Out of 2500");
    EXPECT_EQ(game->GetSubScores(*config, *score, false)[3].description, "");
}

class ClockTest : public RulesFixture {
protected:
    void Make(const std::string& start = "{}") {
        clock.reset();
        Configure(start);
        timer = std::make_unique<TimerSO>();
        timer->config = config.get();
        timer->InitializeSO();
        clock = std::make_unique<GameClock>(*timer, [this] { return inRound; });
        clock->InitializeSystem();
        timer->IsGameTimerStarted.SetValue(true);
        timer->GameTimeEnded.Add([this] { ended += 1; });
    }
    void TearDown() override {
        clock.reset();
        timer.reset();
        RulesFixture::TearDown();
    }
    void Run(double seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            clock->Tick(1.0 / 60);
        }
    }
    std::unique_ptr<TimerSO> timer;
    std::unique_ptr<GameClock> clock;
    bool inRound = false;
    int ended = 0;
};

TEST_F(ClockTest, PauseAllowanceAndTimeScales) {
    Make(R"({"PT": 0})");
    timer->IsGamePaused.SetValue(true);
    Run(1);
    EXPECT_NEAR(timer->ElapsedGameTime.Value(), 1, 1e-9);
    Make(R"({"PT": 10})");
    timer->IsGamePaused.SetValue(true);
    Run(15);
    EXPECT_GT(timer->ElapsedPauseTime.Value(), 10);
    EXPECT_NEAR(timer->ElapsedPauseTime.Value(), 10, 1e-6);
    EXPECT_NEAR(timer->ElapsedGameTime.Value(), 5, 1e-6);
    timer->IsGamePaused.SetValue(false);
    timer->TimeScale.SetValue(0);
    Run(3);
    EXPECT_NEAR(timer->ElapsedGameTime.Value(), 5, 1e-6);
    timer->TimeScale.SetValue(1);
    timer->PowerupTimeScale.SetValue(0.5);
    Run(2);
    EXPECT_NEAR(timer->ElapsedGameTime.Value(), 6, 1e-6);
}

TEST_F(ClockTest, PenaltiesRoundsAndTheEnd) {
    Make();
    inRound = true;
    int roundEnds = 0, hints = 0;
    timer->RoundTimeEnded.Add([&] { roundEnds += 1; });
    timer->HintTimeEnded.Add([&] { hints += 1; });
    // The hint moment exists only in a round started with a reset.
    Run(11);
    EXPECT_EQ(hints, 0);
    clock->ResetRoundTimer();
    Run(10.5);
    EXPECT_EQ(hints, 1);
    timer->OnTimePenalty.Raise(5);
    EXPECT_NEAR(timer->ElapsedRoundTime.Value(), 15.5, 1e-6);
    Run(296 - timer->ElapsedGameTime.Value());
    EXPECT_EQ(roundEnds, 1);
    EXPECT_EQ(ended, 0);
    timer->OnTimePenalty.Raise(5);
    clock->Tick(1.0 / 60);
    EXPECT_EQ(ended, 1);
    timer->OnTimePenalty.Raise(5);
    clock->Tick(1.0 / 60);
    EXPECT_EQ(ended, 1);
}

TEST_F(ClockTest, WarningsFireOnceAndJumpsPassSilently) {
    Make();
    TimeWarningTracker warnings(*timer);
    warnings.warnings = {{30, "30 seconds left!", false}, {10, "Time is running out!", false}};
    warnings.InitializeSystem();
    std::vector<std::string> shown;
    timer->StringTimeWarning.Add([&](const std::string& text, int) { shown.push_back(text); });
    Run(265);
    timer->OnTimePenalty.Raise(5);  // 35 seconds left: 30 crossed by nothing
    EXPECT_TRUE(shown.empty());
    Run(6);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "30 seconds left!");
    Run(11);                        // 13 left
    timer->OnTimePenalty.Raise(5);  // 8 left: the 10-second warning is used up without showing
    Run(1);
    EXPECT_EQ(shown.size(), 1u);
}

// A zoom the player leaves alone eases back out in the round mode; the path's camera keeps it.
using CameraTest = RulesFixture;
TEST_F(CameraTest, OnlyTheRoundCameraZoomsBackOutByItself) {
    for (const bool path : {false, true}) {
        SCOPED_TRACE(path ? "path" : "rounds");
        CameraSO camera;
        camera.InitializeSO();
        TimerSO timer;
        timer.InitializeSO();
        std::unique_ptr<CameraLogicSO> logic = path ? std::make_unique<MeanderCameraLogicSO>(camera, timer)
                                                    : std::make_unique<CameraLogicSO>(camera, timer);
        const glm::vec3 forward{0, -0.8f, 0.6f};
        logic->SetDefaults(-forward * 55.0f, glm::vec3(0));
        auto run = [&](double seconds) {
            for (int i = 0; i < int(seconds * 60); ++i) {
                logic->Update(1.0 / 60, forward, 20, 0);
            }
        };
        logic->OnHoldStarted({0.5f, 0, 0.5f});
        run(1.5);
        logic->OnInputEnded();
        const double held = camera.CameraZoom.Value();
        ASSERT_GT(held, 0.5);
        run(15);
        if (path) {
            EXPECT_DOUBLE_EQ(camera.CameraZoom.Value(), held);
        } else {
            EXPECT_NEAR(camera.CameraZoom.Value(), 0, 1e-6);
        }
    }
}

struct PathTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        camera.InitializeSO();
        timer.InitializeSO();
    }
    CameraSO camera;
    TimerSO timer;
};

TEST_F(PathTest, DefaultPathAndDistances) {
    MeanderCameraLogicSO path(camera, timer);
    path.circleOffset = 10;
    Tivra3PrimeRandom random(11);
    path.Initialize(46, random);
    ASSERT_EQ(path.sections.size(), 20u);
    EXPECT_FLOAT_EQ(path.circleCenter.x, 13);
    EXPECT_NEAR(path.sections[0].Start.x, 28, 1e-4);
    EXPECT_NEAR(path.sections[19].End.x, path.sections[0].Start.x, 1e-4);
    // The path starts slowly from its start, and the camera group knows the regular speed as the least.
    EXPECT_FLOAT_EQ(path.speed(), path.startSpeed);
    EXPECT_EQ(path.elapsedDistance(), 0);
    EXPECT_FLOAT_EQ(float(camera.CameraMinSpeed.Value()), path.regularSpeed);
    // Even arcs bulge out, odd ones in.
    const auto bulge = [&](int i) {
        const Section& s = path.sections[size_t(i)];
        const glm::vec3 mid = (s.Start + s.End) * 0.5f;
        return glm::length(glm::vec2(s.Control.x - 13, s.Control.z - 13)) /
               glm::length(glm::vec2(mid.x - 13, mid.z - 13));
    };
    EXPECT_GT(bulge(0), 1.14f);
    EXPECT_LT(bulge(1), 0.86f);
    const float d = 17.5f;
    const glm::vec3 a = path.GetPosition(d), b = path.GetPosition(path.TotalDistance + d);
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
    EXPECT_NEAR(path.MinimumCoverableDistance(300), 894.07f, 0.01f);
    // Braking from 3 at 1 a second takes 4.5 units.
    path.accelerationRate = 1;
    path.speed(3);
    EXPECT_FLOAT_EQ(path.StoppingDistance(), 4.5f);
}

// The path's speed rises at the start-up rate until it first reaches the regular speed, and at the regular rate from
// then on; a target set from outside is eased towards the same way. Each frame the rig moves on by the speed, and
// the distance travelled grows with it.
TEST_F(PathTest, StartUpRateHoldsUntilTheRegularSpeed) {
    MeanderCameraLogicSO path(camera, timer);
    path.initialAccelerationRate = 0.5f;
    path.regularAccelerationRate = 2;
    Tivra3PrimeRandom random(11);
    path.Initialize(46, random);
    glm::vec3 rig{0};
    path.Travel(1, rig);
    EXPECT_FLOAT_EQ(path.speed(), 1);
    EXPECT_NEAR(path.elapsedDistance(), 1, 1e-9);
    EXPECT_EQ(rig, path.GetPosition(1));
    EXPECT_FLOAT_EQ(path.accelerationRate, 0.5f);
    path.speed(2.9f);
    EXPECT_FLOAT_EQ(path.accelerationRate, 0.5f);
    path.speed(1);
    for (int i = 0; i < 4; ++i) {
        path.Travel(1, rig);
    }
    EXPECT_FLOAT_EQ(path.speed(), 3);
    EXPECT_FLOAT_EQ(path.accelerationRate, 2);
    path.OverrideCameraSpeed(0);
    path.Travel(1, rig);
    EXPECT_FLOAT_EQ(path.speed(), 1);
    // Passing the regular speed again changes nothing.
    path.accelerationRate = 5;
    path.speed(3);
    EXPECT_FLOAT_EQ(path.accelerationRate, 5);
}

// The mode button's press raises the target and switches to the regular rate at once, so that a release before the
// regular speed was reached lets the start-up go on at the regular rate.
TEST_F(PathTest, TheSpeedButtonHurriesAndItsReleaseKeepsTheRegularRate) {
    MeanderCameraLogicSO path(camera, timer);
    path.initialAccelerationRate = 0.5f;
    path.regularAccelerationRate = 2;
    Tivra3PrimeRandom random(11);
    path.Initialize(46, random);
    glm::vec3 rig{0};
    path.SpeedButtonPressed();
    EXPECT_FLOAT_EQ(path.targetSpeed, path.highSpeed);
    path.Travel(0.5, rig);
    EXPECT_FLOAT_EQ(path.speed(), 1.5f);
    path.SpeedButtonReleased();
    EXPECT_FLOAT_EQ(path.targetSpeed, path.regularSpeed);
    path.Travel(0.5, rig);
    EXPECT_FLOAT_EQ(path.speed(), 2.5f);
    // After the game the speed is heard no more.
    path.OnGameEnded();
    path.accelerationRate = 7;
    path.speed(3);
    EXPECT_FLOAT_EQ(path.accelerationRate, 7);
}

// The round camera's hop: the first flight takes its intro time whatever the distance, a later one its distance over
// the flight speed; it rises to its height at half time and lands on the spot; a held game time stands it still,
// and the landing stops the camera and says so once.
using RoundCameraTest = RulesFixture;
TEST_F(RoundCameraTest, FlightsTakeTheirTimeHopAndStandStillWhileTheGameIsHeld) {
    CameraSO camera;
    camera.InitializeSO();
    TimerSO timer;
    timer.InitializeSO();
    glm::vec3 rig{40, 0, 40};
    NarwhalCameraLogicSO logic(camera, timer, rig);
    logic.Initialize();
    int landings = 0;
    camera.CameraMoveFinished.Add([&] { landings += 1; });
    const auto fly = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            logic.UpdateFlight(1.0 / 60);
        }
    };

    logic.StartMove(0, {10, 0, 10});
    EXPECT_FLOAT_EQ(logic.MoveTime(), logic.introPanDuration);
    EXPECT_TRUE(camera.IsCameraMoving.Value());
    fly(2.5);
    EXPECT_NEAR(rig.y, logic.introPanHeight, 1e-3);
    timer.TimeScale.SetValue(0);
    const glm::vec3 held = rig;
    fly(3);
    EXPECT_EQ(rig, held) << "the flight stands still while the game is held";
    timer.TimeScale.SetValue(1);
    fly(2.5);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(camera.IsCameraMoving.Value());
    EXPECT_EQ(rig, glm::vec3(10, 0, 10));

    // A spot 7 units away takes 5 seconds at 1.4 units a second.
    logic.StartMove(1, {17, 0, 10});
    EXPECT_NEAR(logic.MoveTime(), 5, 1e-5);
    fly(2.5);
    EXPECT_NEAR(rig.y, logic.moveHeight, 1e-3);
    fly(2.4);
    EXPECT_EQ(landings, 1);
    fly(0.2);
    EXPECT_EQ(landings, 2);
    fly(1);
    EXPECT_EQ(landings, 2) << "a landed camera does not land again";

    // Once put away, it no longer hears the game's time scale and a flight is cancelled.
    logic.StartMove(2, {10, 0, 10});
    logic.Deinitialize();
    timer.TimeScale.SetValue(0);
    EXPECT_FALSE(logic.Paused());
    fly(10);
    EXPECT_EQ(landings, 2);
}

// The view's trapezoid from a screen box cast onto the floor: narrow near and wide far, its edges inside, moved
// whole by its position; screen points that never reach the floor map to the origin; a picture is in it
// completely only when both corners of its box are, and partly when one of them or its middle is.
// A tap reaches a picture only when enough of it lies in the play area: a share of its screen box above the
// threshold, which a wrong object passes sooner than a goal.
TEST(ViewTest, APictureCountsAsOnScreenByTheShareOfItInTheArea) {
    ViewCamera camera;
    camera.position = {0, 30, -20};
    const SpriteBox sprite{{0, 0, 0}, {2, 2}, 55};
    const std::optional<glm::vec2> a = camera.WorldToScreen(sprite.Local(sprite.LocalMin()));
    const std::optional<glm::vec2> b = camera.WorldToScreen(sprite.Local(sprite.LocalMax()));
    ASSERT_TRUE(a && b);
    const glm::vec2 lo = glm::min(*a, *b), hi = glm::max(*a, *b);
    ASSERT_GT(hi.x - lo.x, 1);
    // The area covers the picture's full height and this share of its width, from its left edge.
    auto area = [&](float share) {
        return ScreenBox::FromCorners({lo.x - 500, lo.y - 500}, {lo.x + (hi.x - lo.x) * share, hi.y + 500});
    };
    struct Case {
        float share, threshold;
        bool seen;
    };
    for (const Case& c : {Case{0.35f, 0.25f, true}, Case{0.35f, 0.45f, false}, Case{0.5f, 0.45f, true},
                          Case{0.2f, 0.25f, false}, Case{1.0f, 0.45f, true}}) {
        SCOPED_TRACE(testing::Message() << c.share << " of it, threshold " << c.threshold);
        EXPECT_EQ(IsObjectOnScreen(sprite, camera, area(c.share), c.threshold), c.seen);
    }
    EXPECT_FALSE(IsObjectOnScreen(sprite, camera, ScreenBox::FromCorners(hi + 10.0f, hi + 400.0f), 0))
        << "an area beside the picture";
}

TEST(ViewTest, TrapezoidEdgesMovesAndPictures) {
    ViewCamera camera;
    camera.position = {10, 30, -10};
    const Trapezoid t = TrapezoidUtilities::CalculateTrapezoidFromBounds(ScreenBox::FromCorners({40, 200}, {500, 1000}),
                                                                         {10, 0, 0}, camera);
    EXPECT_LT(t.SizeMin.x, t.SizeMax.x);
    EXPECT_LT(t.GetPoint(0).z, t.GetPoint(1).z) << "the near edge is nearer the camera";
    glm::vec3 centre{0};
    for (int i = 0; i < 4; ++i) {
        centre += t.GetPoint(i) * 0.25f;
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A corner lies on two edges exactly.
        EXPECT_TRUE(t.Contains(t.GetPoint(i))) << "on the edge";
        const glm::vec3 mid = (t.GetPoint(i) + t.GetPoint((i + 1) % 4)) * 0.5f;
        EXPECT_TRUE(t.Contains(mid + (centre - mid) * 0.02f)) << "just inside it";
        EXPECT_FALSE(t.Contains(mid + (mid - centre) * 0.02f)) << "just past it";
    }
    Trapezoid moved = t;
    moved.Position += glm::vec3(5, 0, 7);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moved.GetPoint(i), t.GetPoint(i) + glm::vec3(5, 0, 7));
    }
    EXPECT_TRUE(moved.Contains(centre + glm::vec3(5, 0, 7)));

    // Level with the floor, and a floor above the camera.
    ViewCamera level = camera;
    level.pitch = 0;
    EXPECT_EQ(TrapezoidUtilities::ScreenPointOnPlane({270, 587}, level, 0), glm::vec3(0));
    EXPECT_EQ(TrapezoidUtilities::ScreenPointOnPlane({270, 587}, camera, 40), glm::vec3(0));

    // A picture standing just inside the far edge: its foot is in, its top seen beyond the edge.
    const glm::vec3 far = (t.GetPoint(1) + t.GetPoint(2)) * 0.5f, near = (t.GetPoint(0) + t.GetPoint(3)) * 0.5f;
    const SpriteBox atFarEdge{far + (near - far) * 0.03f, {1, 2}, 55};
    EXPECT_FALSE(TrapezoidUtilities::IsSpriteInTrapezoid(t, atFarEdge, camera, true));
    EXPECT_TRUE(TrapezoidUtilities::IsSpriteInTrapezoid(t, atFarEdge, camera, false));
    const SpriteBox inside{centre, {1, 2}, 55};
    EXPECT_TRUE(TrapezoidUtilities::IsSpriteInTrapezoid(t, inside, camera, true));
    const SpriteBox beyond{far + (far - near), {1, 2}, 55};
    EXPECT_FALSE(TrapezoidUtilities::IsSpriteInTrapezoid(t, beyond, camera, false));
}

using LevelTest = RulesFixture;

TEST_F(LevelTest, SameSeedSameLevel) {
    Configure();
    Build(4242);
    std::vector<std::pair<std::string, glm::vec3>> first;
    for (int o : level->HiddenObjects) {
        first.push_back({level->objects[size_t(o)].ObjectInfo.Sprite, level->objects[size_t(o)].position});
    }
    const size_t props = level->props.size();
    Build(4242);
    ASSERT_EQ(level->HiddenObjects.size(), first.size());
    EXPECT_EQ(level->props.size(), props);
    for (size_t i = 0; i < first.size(); ++i) {
        const HiddenObject& o = level->objects[size_t(level->HiddenObjects[i])];
        EXPECT_EQ(o.ObjectInfo.Sprite, first[i].first);
        EXPECT_EQ(o.position, first[i].second);
    }
    Build(4243);
    bool differs = level->HiddenObjects.size() != first.size();
    for (size_t i = 0; !differs && i < first.size(); ++i) {
        differs = level->objects[size_t(level->HiddenObjects[i])].ObjectInfo.Sprite != first[i].first;
    }
    EXPECT_TRUE(differs);
    // A fair share of the points hold objects, and the rooms keep off the border ring.
    EXPECT_GT(level->HiddenObjects.size(), 400u);
    for (size_t p = 0; p < level->props.size(); ++p) {
        const PlacedTemplate& t = level->props[p];
        if (t.grid->size.x > 1 && p > 0) {
            EXPECT_GE(t.origin.x, 1);
            EXPECT_GE(t.origin.z, 1);
            EXPECT_LE(t.origin.x + t.grid->size.x, 45);
            EXPECT_LE(t.origin.z + t.grid->size.y, 45);
        }
    }
}

// The grid's stream starts once a game: a level turned down and built again is another level of the same seed,
// and the grid started afresh from that seed builds the first one again.
TEST_F(LevelTest, AnotherAttemptIsAnotherLevelOfTheSameSeed) {
    Configure();
    Build(77);
    auto sprites = [&] {
        std::vector<std::string> out;
        for (int o : level->HiddenObjects) {
            out.push_back(level->objects[size_t(o)].ObjectInfo.Sprite);
        }
        return out;
    };
    const std::vector<std::string> first = sprites();
    builder->DeinitializeSystem();
    EXPECT_TRUE(level->HiddenObjects.empty());
    builder->Generate();
    EXPECT_NE(sprites(), first);
    Build(77);
    EXPECT_EQ(sprites(), first);
}

TEST_F(LevelTest, DensitiesAndOccupiedPoints) {
    Configure(R"({"PD": 0, "HD": 0, "BD": 0, "RP": 0})");
    Build(9);
    for (const PlacedTemplate& t : level->props) {
        EXPECT_TRUE(t.grid->name == "Empty" || t.grid->size.x > 1);
    }
    // Only the lone room's and the empty cells' points: none filled but by the filler pass.
    EXPECT_TRUE(level->HiddenObjects.empty());
    EXPECT_FALSE(level->emptySpawnPositions.empty());
    builder->SpawnFillerGoalObjects();
    EXPECT_FALSE(level->HiddenObjects.empty());
    const int taken = level->objects[size_t(level->HiddenObjects.front())].spawnPoint;
    int object = -1;
    EXPECT_FALSE(builder->SpawnHiddenObject(taken, ShippedKinds().HiddenObjects, object));
}

}  // namespace Tivra3PrimeHiddenObject
