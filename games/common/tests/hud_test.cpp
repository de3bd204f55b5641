// The shared HUD pieces: the prize meter against a payout table, and the score that counts up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/prize_meter_bar.h"
#include "games/common/hud/score_display.h"

namespace Tivra3PrimeCommon {
namespace {

struct HudTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Hud");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    tivra::Scene* scene = nullptr;
};

// Place 1 needs 3000 and pays 50, place 2 needs 2000 and pays 20, place 3 needs 1000 and pays 10.
Tivra3PrimeAPI::PayoutTable Table() {
    Tivra3PrimeAPI::PayoutTable table;
    table.payouts = {{1, 50, 3000}, {2, 20, 2000}, {3, 10, 1000}};
    return table;
}

TEST_F(HudTest, PrizeMeterJumpsItsBarAndCountsItsAmount) {
    tivra::SceneObject* object = scene->CreateObject("Meter");
    auto* fill = object->AddComponent<tivra::Image>();
    auto* amount = object->CreateChild("Amount")->AddComponent<tivra::Label>();
    auto* meter = object->AddComponent<PrizeMeter>();
    meter->fill = tivra::Ref(fill);
    meter->amount = tivra::Ref(amount);
    std::vector<std::string> sounds;
    meter->playSound = [&](const char* key) { sounds.emplace_back(key); };
    meter->Initialize(Table());
    Step(1);
    EXPECT_EQ(amount->Text(), "$0.00");
    EXPECT_EQ(fill->fillAmount, 0);

    meter->OnScoreDisplayChanged(2500);
    Step(10);
    EXPECT_GT(amount->Owner().LocalScale().x, 1.1f) << "a higher prize swells the amount";
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f) << "the bar jumps";
    EXPECT_NE(amount->Text(), "$20.00") << "the amount counts up over a second";
    Step(70);
    EXPECT_EQ(amount->Text(), "$20.00");
    EXPECT_FLOAT_EQ(amount->Owner().LocalScale().x, 1) << "and settles back";
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundPayoutUp"});

    meter->OnScoreDisplayChanged(3400);
    Step(70);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_EQ(amount->Text(), "$50.00");
    EXPECT_EQ(sounds.back(), "SoundPayoutMax");

    // Exactly place 3's score: its prize, and the start of the way to place 2.
    meter->OnScoreDisplayChanged(1000);
    Step(70);
    EXPECT_EQ(amount->Text(), "$10.00");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(sounds.back(), "SoundPayoutDown");
    const size_t count = sounds.size();
    meter->OnScoreDisplayChanged(1001);
    EXPECT_EQ(sounds.size(), count) << "the same prize again makes no sound";
}

// The bar a HUD builds inside its meter's panel: the track's fill and the amount at the right, wired to the meter,
// which fills the bar and counts the amount as any meter does.
TEST_F(HudTest, APrizeMeterBarIsWiredToItsMeter) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas", {540, 960});
    tivra::Ui panel = canvas.Child("PrizeMeter");
    panel.At({0.5f, 1}, {0, -138}, {516, 44});
    PrizeMeter* meter = BuildPrizeMeterBar(panel, tivra::Color::Hex(0xffd23f));
    ASSERT_NE(meter, nullptr);
    tivra::Image* fill = meter->fill.TryGet();
    tivra::Label* amount = meter->amount.TryGet();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(fill->fill, tivra::FillMethod::Horizontal);
    EXPECT_EQ(fill->color, tivra::Color::Hex(0xffd23f));
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(amount->Text(), "$0.00");
    EXPECT_EQ(fill->Owner().Parent()->Parent(), panel.Object()) << "in the track, inside the panel";
    meter->Initialize(Table());
    meter->OnScoreDisplayChanged(2500);
    Step(80);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(amount->Text(), "$20.00");
}

TEST_F(HudTest, PrizeMeterThatStepsReachesTheTargetOverTime) {
    tivra::SceneObject* object = scene->CreateObject("Meter");
    auto* fill = object->AddComponent<tivra::Image>();
    auto* meter = object->AddComponent<PrizeMeter>();
    meter->fill = tivra::Ref(fill);
    meter->options.stepFill = true;
    meter->Initialize(Table());
    meter->OnScoreDisplayChanged(2500);
    Step(2);
    EXPECT_GT(fill->fillAmount, 0);
    EXPECT_LT(fill->fillAmount, 0.5f);
    Step(60);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

// A prize meter stepping place by place over the table, its sounds kept in order.
struct SteppedMeter {
    tivra::Image* fill;
    tivra::Label* amount;
    PrizeMeter* meter;
    std::shared_ptr<std::vector<std::string>> sounds;
};

SteppedMeter MakeSteppedMeter(tivra::Scene& scene) {
    tivra::SceneObject* object = scene.CreateObject("Meter");
    SteppedMeter made{object->AddComponent<tivra::Image>(), object->CreateChild("Amount")->AddComponent<tivra::Label>(),
                      object->AddComponent<PrizeMeter>(), std::make_shared<std::vector<std::string>>()};
    made.meter->fill = tivra::Ref(made.fill);
    made.meter->amount = tivra::Ref(made.amount);
    made.meter->options.placeSteps = true;
    made.meter->playSound = [sounds = made.sounds](const char* key) { sounds->emplace_back(key); };
    made.meter->Initialize(Table());
    return made;
}

TEST_F(HudTest, PrizeMeterRunsItsBarThroughEveryPlacePassed) {
    SteppedMeter stepped = MakeSteppedMeter(*scene);
    auto* fill = stepped.fill;
    auto* amount = stepped.amount;
    auto* meter = stepped.meter;
    std::vector<std::string>& sounds = *stepped.sounds;
    EXPECT_EQ(meter->PayoutIndex(), 3) << "no place reached";

    // Past places 3 and 2 at once: the bar fills twice at 1.5 a second, the prize stepping at each full bar.
    meter->OnScoreDisplayChanged(2500);
    EXPECT_FLOAT_EQ(meter->AnimDuration(), 2.5f / 1.5f);
    Step(30);
    EXPECT_GT(fill->fillAmount, 0.6f);
    EXPECT_TRUE(sounds.empty());
    Step(12);
    EXPECT_EQ(meter->PayoutIndex(), 2);
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundPayoutUp"});
    Step(60);
    EXPECT_EQ(meter->PayoutIndex(), 1);
    EXPECT_EQ(sounds.size(), 2u);
    Step(60);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f) << "and ends part way to place 1";
    EXPECT_EQ(amount->Text(), "$20.00");

    // Place 1 leaves the bar full; within the same place nothing sounds.
    meter->OnScoreDisplayChanged(3200);
    Step(90);
    EXPECT_EQ(sounds.back(), "SoundPayoutMax");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    const size_t count = sounds.size();
    meter->OnScoreDisplayChanged(3300);
    Step(30);
    EXPECT_EQ(sounds.size(), count);

    // Losing points from place 1 steps down a place at once, then drains to the new share.
    meter->OnScoreDisplayChanged(2250);
    EXPECT_EQ(meter->PayoutIndex(), 1);
    EXPECT_EQ(sounds.back(), "SoundPayoutDown");
    Step(90);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    meter->OnScoreDisplayChanged(-100);
    Step(240);
    EXPECT_EQ(meter->PayoutIndex(), 3) << "a negative score counts as none";
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    Step(60);
    EXPECT_EQ(amount->Text(), "$0.00");
}

// Shown at once: a run under way stops, the bar stands at the score's share, the prize counts to the score's and
// the place shown as reached stays; the next animated change runs on from there.
TEST_F(HudTest, PrizeMeterShownAtOnceSetsItsBarAndPrizeAndKeepsItsPlace) {
    SteppedMeter stepped = MakeSteppedMeter(*scene);
    auto* fill = stepped.fill;
    auto* amount = stepped.amount;
    auto* meter = stepped.meter;
    std::vector<std::string>& sounds = *stepped.sounds;
    meter->OnScoreDisplayChanged(2500);
    Step(10);
    meter->ShowImmediately(2500);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(meter->PayoutIndex(), 3) << "the place is left as it stood";
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundPayoutUp"});
    Step(70);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f) << "the stopped run does not go on";
    EXPECT_EQ(amount->Text(), "$20.00");
    meter->ShowImmediately(3200);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_EQ(sounds.back(), "SoundPayoutMax");
}

// What a game waits for the stepped bar before it ends: places to gain or lose set the speed, and the bar's way
// from where it stands to the score's share, past every place between, takes its time at that speed.
TEST_F(HudTest, PrizeMeterReckonsTheTimeItsBarNeedsToReachAScore) {
    tivra::SceneObject* object = scene->CreateObject("Meter");
    auto* fill = object->AddComponent<tivra::Image>();
    auto* meter = object->AddComponent<PrizeMeter>();
    meter->fill = tivra::Ref(fill);
    meter->options.placeSteps = true;
    meter->Initialize(Table());
    struct Case {
        int score;
        float delay, seconds;
    };
    // From nothing: 2500 gains two places at 1.5 a second, 0.5 of the way to place 1.
    for (const Case& c : std::vector<Case>{{0, 0.5f, 0.5f},
                                           {2500, 0, 1 - 0.5f / 1.5f + 2.5f / 1.5f},
                                           {1500, 0, 1 - 0.5f / 1.25f + 1.5f / 1.25f},
                                           {2500, 1, 2 - 0.5f / 1.5f + 2.5f / 1.5f}}) {
        EXPECT_FLOAT_EQ(meter->CalculateAnimationTime(c.score, c.delay), c.seconds) << c.score;
    }
    meter->OnScoreDisplayChanged(2500);
    Step(180);
    ASSERT_FLOAT_EQ(fill->fillAmount, 0.5f);
    // Within place 2 the bar only moves its share; two places lost drain it twice at 1.5 a second.
    EXPECT_FLOAT_EQ(meter->CalculateAnimationTime(2250, 0), 0.25f);
    EXPECT_FLOAT_EQ(meter->CalculateAnimationTime(500, 0), 1 - 0.5f / 1.5f + 2.0f / 1.5f);
}

TEST_F(HudTest, ScoreCountsTowardsItsTargetAndAnnouncesEachStep) {
    tivra::SceneObject* object = scene->CreateObject("Score");
    auto* label = object->AddComponent<tivra::Label>();
    auto* score = object->AddComponent<ScoreDisplay>();
    score->label = tivra::Ref(label);
    std::vector<int> shown;
    score->ScoreDisplayChanged.Add([&](int s) { shown.push_back(s); });
    score->SetTarget(1240);
    Step(1);
    EXPECT_GT(score->Shown(), 0);
    EXPECT_LT(score->Shown(), 1240);
    Step(120);
    EXPECT_EQ(score->Shown(), 1240);
    EXPECT_EQ(label->Text(), "1,240");
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    score->Add(-40);
    Step(120);
    EXPECT_EQ(label->Text(), "1,200");
    score->UpdateScoreNow(7);
    EXPECT_EQ(label->Text(), "7");
    // A game's own format reads whatever it shows each time the label is written, and Refresh writes it again.
    std::string share = "12.5 %";
    score->format = [&](int) { return share; };
    score->Refresh();
    EXPECT_EQ(label->Text(), "12.5 %");
    share = "40.0 %";
    score->Add(10);
    Step(1);
    EXPECT_EQ(label->Text(), "40.0 %");
}

// With a count speed the number eases out and has landed 1 / speed seconds after the last change, which starts the
// count again from the number shown; a score at or below the one shown shows at once.
TEST_F(HudTest, ScoreWithACountSpeedLandsInTimeAndDropsAtOnce) {
    tivra::SceneObject* object = scene->CreateObject("Score");
    auto* label = object->AddComponent<tivra::Label>();
    auto* score = object->AddComponent<ScoreDisplay>();
    score->label = tivra::Ref(label);
    score->countSpeed = 2;
    score->SetTarget(1000);
    Step(15);  // a quarter of a second: past half way, as each frame closes a growing share of the gap
    EXPECT_GT(score->Shown(), 500);
    EXPECT_LT(score->Shown(), 1000);
    const int halfway = score->Shown();
    score->Add(1000);  // the count starts again from the number shown
    Step(1);
    EXPECT_LT(score->Shown(), halfway + 100);
    Step(14);
    EXPECT_LT(score->Shown(), 2000);
    Step(16);
    EXPECT_EQ(label->Text(), "2,000");
    score->SetTarget(0);
    EXPECT_EQ(label->Text(), "0");
    score->countSpeed = 1;
    score->SetTarget(600);
    Step(20);
    EXPECT_LT(score->Shown(), 600);
    Step(41);
    EXPECT_EQ(score->Shown(), 600);
    // Evenly, a count of few points takes its whole half second too, each value truncated.
    score->countSpeed = 2;
    score->evenCount = true;
    score->SetTarget(602);
    Step(14);
    EXPECT_EQ(score->Shown(), 600);
    Step(2);
    EXPECT_EQ(score->Shown(), 601);
    Step(13);
    EXPECT_EQ(score->Shown(), 601);
    Step(2);
    EXPECT_EQ(score->Shown(), 602);
}

// Counting evenly, the number runs from the one shown at the change to the new score in 1 / speed seconds; the same
// score told again every frame goes on counting, a drop shows at once.
TEST_F(HudTest, ScoreCountingEvenlyRunsFromTheShownNumberInItsTimeAndDropsAtOnce) {
    tivra::SceneObject* object = scene->CreateObject("Score");
    auto* label = object->AddComponent<tivra::Label>();
    auto* score = object->AddComponent<ScoreDisplay>();
    score->label = tivra::Ref(label);
    score->countSpeed = 2;
    score->evenCount = true;
    score->UpdateScoreNow(200);
    score->SetTarget(1400);
    for (int frame = 1; frame <= 30; ++frame) {
        Step(1);
        score->SetTarget(1400);  // as a game that tells its score every frame
        EXPECT_EQ(score->Shown(), int(std::trunc(200 + 1200 * std::min(1.0, frame * 2.0 / 60)))) << frame;
    }
    EXPECT_EQ(label->Text(), "1,400");
    score->SetTarget(900);
    EXPECT_EQ(label->Text(), "900");
}

// The clock's warnings as the seconds run down: each point once, its sound, and the minute's message, which a
// game may keep silent.
TEST_F(HudTest, TimerWarnsOnceAtEachPointAndMayKeepTheMinuteSilent) {
    for (const bool minuteSound : {true, false}) {
        SCOPED_TRACE(minuteSound ? "minute sound" : "silent minute");
        tivra::SceneObject* object = scene->CreateObject("Timer");
        auto* label = object->AddComponent<tivra::Label>();
        tivra::SceneObject* line = scene->CreateObject("Message");
        auto* message = line->AddComponent<tivra::Label>();
        auto* timer = object->AddComponent<GameTimerDisplay>();
        timer->label = tivra::Ref(label);
        timer->message = tivra::Ref(message);
        timer->oneMinuteSound = minuteSound;
        float left = 61.5f;
        std::vector<std::string> played;
        timer->timeLeft = [&] { return left; };
        timer->playSound = [&](const char* key) { played.emplace_back(key); };
        timer->Refresh();
        EXPECT_TRUE(played.empty()) << "the first reading only sets where the clock stands";
        left = 60.0f;
        timer->Refresh();
        timer->Refresh();
        EXPECT_EQ(label->Text(), "1:00");
        EXPECT_EQ(message->Text(), "1 Minute Left!");
        EXPECT_TRUE(line->ActiveSelf());
        const std::vector<std::string> minute =
            minuteSound ? std::vector<std::string>{"SoundClockWarningOneMinute"} : std::vector<std::string>{};
        EXPECT_EQ(played, minute);
        for (const float t : {45.0f, 30.0f, 29.5f, 10.0f, 5.0f, 4.0f}) {
            left = t;
            timer->Refresh();
        }
        std::vector<std::string> expected = minute;
        for (const char* key :
             {"SoundClockWarning30s", "SoundClockWarning10s", "SoundClockWarning5s", "SoundClockWarning5s"}) {
            expected.emplace_back(key);
        }
        EXPECT_EQ(played, expected);
    }
}

// A clock on a warning list, with every sound, warning, count-down number and "Time's Up" it gives logged in turn.
struct WarningClock {
    GameTimerDisplay* timer = nullptr;
    tivra::Label* label = nullptr;
    float left = -1;
    std::vector<std::string> log;

    WarningClock(tivra::Scene& scene, ClockWarnings warnings, bool minuteSound = true) {
        tivra::SceneObject* object = scene.CreateObject("Clock");
        label = object->AddComponent<tivra::Label>();
        timer = object->AddComponent<GameTimerDisplay>();
        timer->label = tivra::Ref(label);
        timer->oneMinuteSound = minuteSound;
        timer->timeLeft = [this] { return left; };
        timer->playSound = [this](const char* key) { log.push_back(std::string("sound ") + key); };
        timer->showWarning = [this](const std::string& text, int) { log.push_back(text); };
        timer->showCountdown = [this](int seconds) { log.push_back("count " + std::to_string(seconds)); };
        timer->showTimesUp = [this](const std::string& text) { log.push_back(text); };
        timer->UseWarnings(std::move(warnings));
    }
    // What reading this time left gives.
    std::vector<std::string> At(float seconds) {
        left = seconds;
        log.clear();
        timer->Refresh();
        return log;
    }
};

using Log = std::vector<std::string>;

// The card games' clock as Spider and Klondike keep it: each point once, its sound by its place in the list, its
// text only on its very second, the count-down's sound only at its first second, and the look stepping to yellow
// at the ten seconds' warning and to red with the count-down.
TEST_F(HudTest, TheCardClockWarnsOnceAtEachPointAndCountsDownFromFive) {
    WarningClock clock(*scene, {});
    struct Step {
        float left;
        const char* text;
        Log events;
        int look;
    };
    const Step steps[] = {
        {125.4f, "2:06", {}, 0},
        {120.0f, "2:00", {"2 Minutes Left!"}, 0},
        {119.5f, "2:00", {}, 0},  // not a whole second less: nothing changes
        {60.0f, "1:00", {"sound SoundClockWarningOneMinute", "1 Minute Left!"}, 0},
        {40.0f, "0:40", {}, 0},
        // A jump past a point takes it at the next second shown, with its sound and without its words.
        {20.0f, "0:20", {"sound SoundClockWarning30s"}, 0},
        {10.0f, "0:10", {"sound SoundClockWarning10s", "10 Seconds Left!"}, 2},
        {9.0f, "0:09", {}, 2},
        {5.0f, "0:05", {"sound SoundClockWarning5s", "count 5"}, 3},
        {4.0f, "0:04", {"count 4"}, 3},
        {3.0f, "0:03", {"count 3"}, 3},
        {2.0f, "0:02", {"count 2"}, 3},
        {1.0f, "0:01", {"count 1"}, 3},
        {0.0f, "0:00", {"Time's Up"}, 3},
        {0.0f, "0:00", {}, 3},
        {30.0f, "0:00", {}, 3},  // time put back never makes the clock count up
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.left);
        EXPECT_EQ(clock.At(step.left), step.events);
        EXPECT_EQ(clock.label->Text(), step.text);
        EXPECT_EQ(clock.timer->PulseIndex(), step.look);
    }
}

// Where a game's minute warning is silent, its text still shows; a point of 90 seconds reads as one minute.
TEST_F(HudTest, TheCardClockMayKeepTheMinuteSilent) {
    ClockWarnings warnings;
    warnings.TimeWarnings = {90, 60, 30};
    warnings.sounds = {};
    WarningClock clock(*scene, warnings, false);
    EXPECT_EQ(clock.At(90), (Log{"1 Minutes Left!"}));
    EXPECT_EQ(clock.At(60), (Log{"1 Minute Left!"}));
    EXPECT_EQ(clock.At(30), (Log{"30 Seconds Left!"}));
}

// FreeCell's clock rounds down and counts down every second from five whatever its list holds, ending on a 0;
// Pyramid's reads every warning in seconds and steps its look with each.
TEST_F(HudTest, TheClockCountsDownToZeroOrStepsWithEachWarningAsItsGameAsks) {
    {
        ClockWarnings warnings;
        warnings.TimeWarnings = {60, 10};
        warnings.sounds = {"SoundClockWarningOneMinute", "SoundClockWarning2"};
        warnings.StartYellowTextIndex = 0;
        warnings.StartRedTextIndex = 1;
        warnings.countdownSound = "SoundClockWarning3";
        warnings.countdownEverySecond = true;
        warnings.roundDown = true;
        warnings.timesUp.clear();
        warnings.countdownAtZero = true;
        WarningClock clock(*scene, warnings, false);
        EXPECT_EQ(clock.At(60.9f), (Log{"sound SoundClockWarningOneMinute", "1 Minute Left!"}));
        EXPECT_EQ(clock.label->Text(), "1:00");
        EXPECT_EQ(clock.timer->PulseIndex(), 2);
        EXPECT_EQ(clock.At(10.5f), (Log{"sound SoundClockWarning2", "10 Seconds Left!"}));
        EXPECT_EQ(clock.timer->PulseIndex(), 3);
        EXPECT_EQ(clock.At(5.2f), (Log{"sound SoundClockWarning3", "count 5"}));
        EXPECT_EQ(clock.At(4.2f), (Log{"count 4"}));
        EXPECT_EQ(clock.At(0.4f), (Log{"count 0"}));
        EXPECT_EQ(clock.label->Text(), "0:00");
        EXPECT_EQ(clock.timer->PulseIndex(), 4);
    }
    {
        ClockWarnings warnings;
        warnings.TimeWarnings = {60, 30, 10, 5, 4};
        warnings.sounds = {"SoundClockWarning1", "SoundClockWarning2"};
        warnings.stepEachWarning = true;
        warnings.countdownSound = "SoundClockWarning3";
        warnings.minuteTexts = false;
        warnings.roundDown = true;
        warnings.timesUp.clear();
        WarningClock clock(*scene, warnings);
        EXPECT_EQ(clock.At(65.4f), Log{});
        EXPECT_EQ(clock.label->Text(), "1:05");
        EXPECT_EQ(clock.At(60.2f), (Log{"sound SoundClockWarning1", "60 Seconds Left!"}));
        EXPECT_EQ(clock.timer->PulseIndex(), 1);
        EXPECT_EQ(clock.At(30.2f), (Log{"sound SoundClockWarning2", "30 Seconds Left!"}));
        EXPECT_EQ(clock.timer->PulseIndex(), 2);
        EXPECT_EQ(clock.At(10.2f), (Log{"10 Seconds Left!"}));
        EXPECT_EQ(clock.timer->PulseIndex(), 3);
        EXPECT_EQ(clock.At(5.5f), (Log{"sound SoundClockWarning3", "count 5"}));
        EXPECT_EQ(clock.At(0.7f), Log{});
        EXPECT_EQ(clock.label->Text(), "0:00");
    }
}

// A stopped clock keeps what it shows; a clock not yet set shows nothing new.
TEST_F(HudTest, TheWarningClockWaitsForItsGameAndStopsForGood) {
    WarningClock clock(*scene, {});
    clock.label->SetText("5:00");
    Step(3);
    EXPECT_EQ(clock.label->Text(), "5:00") << "no clock yet";
    clock.left = 12;
    Step(1);
    EXPECT_EQ(clock.label->Text(), "0:12");
    clock.timer->StopAnimation();
    clock.left = 3;
    Step(3);
    EXPECT_EQ(clock.label->Text(), "0:12");
    EXPECT_EQ(clock.timer->PulseIndex(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCommon {
namespace {

TEST(GameTimerText, WarningsReadInSecondsUnderAMinuteAndInWholeMinutesFromOne) {
    const std::pair<int, const char*> cases[] = {
        {10, "10 Seconds Left!"}, {59, "59 Seconds Left!"}, {60, "1 Minute Left!"}, {120, "2 Minutes Left!"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(GameTimerDisplay::WarningText(seconds), text);
    }
    EXPECT_EQ(GameTimerDisplay::WarningText(60, false), "60 Seconds Left!");
}

TEST(GameTimerText, RoundsUpAndShowsAnOverlongTimeAsTheLongest) {
    EXPECT_EQ(GameTimerDisplay::Text(179.2f), "3:00");
    EXPECT_EQ(GameTimerDisplay::Text(0.01f), "0:01");
    EXPECT_EQ(GameTimerDisplay::Text(-4), "0:00");
    EXPECT_EQ(GameTimerDisplay::Text(1e30f), "35791394:07");
}

}  // namespace
}  // namespace Tivra3PrimeCommon
