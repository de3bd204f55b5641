// The goal logics on a seeded level with no scene: the rounds' spots and goals, and the path's schedule.

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <glm/vec4.hpp>

#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/tests/rules_fixture.h"

namespace Tivra3PrimeHiddenObject {
namespace {

// Tests the goal logics on levels built from fixed seeds, with callbacks and raised events
// standing in for the scene. A test configures the rules, builds a level and places the view, then
// joins a GoalsGenerator to a goal logic and asks for rounds or a schedule. The order matters:
// placing the view reads the configuration, and the logic gets its generator before it generates.
// Logics share the fixture's camera and read its rig through a callback, so moving the view also
// moves what they see. Where a seed may not show the wanted case, several are tried and a last
// check demands that one did.
class GoalsTest : public RulesFixture {
protected:
    // Puts the rig at the given place and steps the camera back from it along its view direction,
    // so the rig stays in the middle of the view at the default distance. Pitch has to be set
    // before Forward() is read, and Configure() must have run, since the distance comes from
    // config.
    void Camera(glm::vec3 at) {
        rig = at;
        const Tuning& t = ShippedTuning();
        camera.pitch = t.pitch;
        camera.fieldOfView = t.fieldOfView;
        camera.screen = t.column;
        camera.position = rig - camera.Forward() * float(double(config->DefaultCameraDistance));
    }
    // The seed holder and the goal system a logic starts on, as a mode starts it.
    HiddenObjectRandomSO& Seeds(uint32_t seed) {
        // There is one holder for the whole test, so a later call sets the same object again
        // instead of making a second one. Calling it with the seed used before is how a test
        // replays a run.
        seeds.Initialize(seed);
        return seeds;
    }
    ViewCamera camera;
    glm::vec3 rig{0};
    HiddenObjectRandomSO seeds;
    CameraSO cameraSO;
    TimerSO timerSO;
};

// Each screen area is its marker rectangle as the interface camera shows it, worked out as the handler starts.
TEST(HiddenAreas, EachBoxIsItsMarkerRectangleOnScreen) {
    ValidAreasHandler areas;
    // Each rectangle lies 10 further in on every side than the one before, so a box worked out
    // from the wrong rectangle cannot match its expected corners.
    areas.detectionArea = {{0, 100}, {200, 500}};
    areas.validArea = {{10, 110}, {190, 490}};
    areas.scoreFlyoutArea = {{20, 120}, {180, 480}};
    areas.meanderGoalArea = {{30, 130}, {170, 470}};
    areas.hintsArea = {{40, 140}, {160, 460}};
    // A scale of 2 doubles the corners: the detection area from (0, 100) to (200, 500) is expected
    // as (0, 200) to (400, 1000). The scale and the rectangles must be set before
    // InitializeSystem, which works out the boxes from them.
    areas.uiCameraScale = 2;
    areas.InitializeSystem();
    const std::pair<const ScreenBox*, glm::vec4> expected[] = {
        {&areas.DetectionBounds, {0, 200, 400, 1000}},   {&areas.ValidBounds, {20, 220, 380, 980}},
        {&areas.ScoreFlyoutBounds, {40, 240, 360, 960}}, {&areas.MeanderGoalBounds, {60, 260, 340, 940}},
        {&areas.HintBounds, {80, 280, 320, 920}},
    };
    for (const auto& [box, corners] : expected) {
        EXPECT_EQ(box->Min(), glm::vec2(corners.x, corners.y));
        EXPECT_EQ(box->Max(), glm::vec2(corners.z, corners.w));
    }
    // The shipped areas are set up once, from their rectangles.
    const ValidAreasHandler& shipped = ShippedTuning().areas;
    // These corners are compared without any factor, so the check expects the shipped scale to
    // leave the rectangles as they are.
    EXPECT_EQ(shipped.DetectionBounds.Min(), shipped.detectionArea.lowerLeft);
    EXPECT_EQ(shipped.HintBounds.Max(), shipped.hintsArea.upperRight);
}

TEST_F(GoalsTest, EveryRoundGetsItsGoalsAndNoKindOfTheRoundBefore) {
    Configure();
    Build(31);
    const Tuning& t = ShippedTuning();
    Camera(t.initialCameraPosition);
    GoalsGenerator generator(*builder, t.areas);
    NarwhalGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(31), cameraSO, timerSO);
    generator.InitializeSystem(logic);
    std::vector<RoundInfo> rounds;
    // Rounds count from 0 here, and the same index picks the goal count from config and the
    // nominal spot from the tuning.
    for (int k = 0; k < config->RoundCount(); ++k) {
        RoundInfo info;
        info.Round = k;
        info.GoalCount = config->Rounds.Get(k);
        // Points into the last stored round. The pointer is taken anew on each pass and last used
        // before the push_back below, which may move the vector's elements and leave it dangling.
        const GoalList* previous = k > 0 ? &rounds.back().Goals : nullptr;
        // The last attempt may not fail: every round is filled.
        ASSERT_TRUE(logic.GenerateRoundData(t.roundSpots[size_t(k)], t.roundPositionsRange, previous, false, info));
        ASSERT_EQ(int(info.Goals.size()), info.GoalCount);
        // The spot is a whole-unit place of the search window around the nominal one.
        EXPECT_LE(std::abs(info.Position.x - t.roundSpots[size_t(k)].x), t.roundPositionsRange.x);
        // The range is a flat pair: its x bounds the shift along world x, and its y bounds the
        // shift along world z.
        EXPECT_LE(std::abs(info.Position.z - t.roundSpots[size_t(k)].z), t.roundPositionsRange.y);
        if (previous) {
            // Compares with the round just before and no further back, so a kind from round 0 may
            // return in round 2.
            for (const GoalPtr& g : info.Goals) {
                EXPECT_TRUE(std::none_of(previous->begin(), previous->end(),
                                         [&](const GoalPtr& p) { return p->GoalInfo.Id == g->GoalInfo.Id; }))
                    << "round " << k << " repeats " << g->GoalInfo.Name;
            }
        }
        rounds.push_back(info);
    }
    // The same seed lays the rounds out the same way again.
    Build(31);
    // A replay needs the level, the generator, the logic and the seed holder all started again,
    // because draws already made would shift the ones that follow. Comparing the first round's
    // spot and its goals in order is enough to show that the stream restarted.
    GoalsGenerator againGenerator(*builder, t.areas);
    NarwhalGoalsLogicSO again(*config, camera, [this] { return rig; }, Seeds(31), cameraSO, timerSO);
    againGenerator.InitializeSystem(again);
    RoundInfo first;
    first.GoalCount = config->Rounds.Get(0);
    ASSERT_TRUE(again.GenerateRoundData(t.roundSpots[0], t.roundPositionsRange, nullptr, false, first));
    EXPECT_EQ(first.Position, rounds[0].Position);
    for (size_t i = 0; i < first.Goals.size(); ++i) {
        EXPECT_EQ(first.Goals[i]->GoalInfo.Id, rounds[0].Goals[i]->GoalInfo.Id);
    }
}

// Once a round's hint time has passed the props in view peek; the camera's next start or stop ends the peek, and a
// logic let go of hears neither any more.
TEST_F(GoalsTest, PropsInViewPeekAtTheHintTimeUntilTheCameraMoves) {
    Configure();
    const Tuning& t = ShippedTuning();
    cameraSO.InitializeSO();
    timerSO.InitializeSO();
    std::vector<int> revealed, hidden;
    // Seeds 31 to 40 are tried in turn, because a level may show no interactive prop in any of its
    // rounds. The search ends with the first seed that reveals something.
    for (uint32_t seed = 31; seed < 41 && revealed.empty(); ++seed) {
        Build(seed);
        Camera(t.initialCameraPosition);
        GoalsGenerator generator(*builder, t.areas);
        NarwhalGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(seed), cameraSO, timerSO);
        logic.revealHint = [&](int prop) { revealed.push_back(prop); };
        logic.hideHint = [&](int prop) { hidden.push_back(prop); };
        generator.InitializeSystem(logic);
        for (int k = 0; k < config->RoundCount() && revealed.empty(); ++k) {
            RoundInfo info;
            info.GoalCount = config->Rounds.Get(k);
            ASSERT_TRUE(logic.GenerateRoundData(t.roundSpots[size_t(k)], t.roundPositionsRange, nullptr, false, info));
            // The view has to stand at the round's spot before the hint time is raised, since the
            // props that peek are those in view at that moment.
            Camera(info.Position);
            timerSO.HintTimeEnded.Raise();
        }
        if (revealed.empty()) {
            continue;
        }
        // The callbacks have run by the time Raise returns, so the props revealed can be compared
        // at once, order included, with the logic's own list of props in view.
        EXPECT_EQ(revealed, logic.GetAnimatedObjects(true));
        EXPECT_EQ(logic.animatedObjects, revealed);
        EXPECT_TRUE(hidden.empty());
        cameraSO.IsCameraMoving.SetValue(true);
        EXPECT_EQ(hidden, revealed);
        logic.Deinitialize();
        // A copy is needed because a logic that still listened would append to revealed itself.
        // The hidden list equals it at this point, so one copy serves for both checks.
        const std::vector<int> before = revealed;
        timerSO.HintTimeEnded.Raise();
        cameraSO.IsCameraMoving.SetValue(false);
        EXPECT_EQ(revealed, before);
        EXPECT_EQ(hidden, before);
    }
    // Without this the test would pass with nothing checked if none of the seeds revealed a prop.
    EXPECT_FALSE(revealed.empty()) << "no round showed an interactive prop";
}

// A round records what it hides as its flight starts: whatever its view cuts at the edge, and the interactive props
// in view beyond "MIO", drawn at random; with "MIO" 0 every prop in view goes.
TEST_F(GoalsTest, ARoundHidesWhatItsViewCutsAndThePropsBeyondTheAllowed) {
    const Tuning& t = ShippedTuning();
    for (const int allowed : {3, 0}) {
        SCOPED_TRACE("MIO " + std::to_string(allowed));
        Configure(R"({"MIO": )" + std::to_string(allowed) + "}");
        cameraSO.InitializeSO();
        timerSO.InitializeSO();
        bool crowded = false;
        for (uint32_t seed = 31; seed < 51 && !crowded; ++seed) {
            Build(seed);
            Camera(t.initialCameraPosition);
            GoalsGenerator generator(*builder, t.areas);
            NarwhalGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(seed), cameraSO, timerSO);
            generator.InitializeSystem(logic);
            for (int k = 0; k < config->RoundCount() && !crowded; ++k) {
                RoundInfo info;
                info.GoalCount = config->Rounds.Get(k);
                ASSERT_TRUE(
                    logic.GenerateRoundData(t.roundSpots[size_t(k)], t.roundPositionsRange, nullptr, false, info));
                const std::vector<int> inView = logic.GetAnimatedObjects(false);
                // With 5 props in view and 3 allowed, 2 must be hidden; with 0 allowed, all 5 must
                // be; with 2 in view and 3 allowed, none.
                const int excess = std::max(0, int(inView.size()) - allowed);
                int hiddenInView = 0;
                // InvalidObjects also holds things cut by the view's edge, so only the props in
                // view are looked up in it. The comparison with 0 is made before the addition, so
                // a prop adds at most 1 even if it were recorded twice.
                for (int prop : inView) {
                    hiddenInView += std::count(info.InvalidObjects.begin(), info.InvalidObjects.end(),
                                               LevelThing{ColliderKind::Prop, prop}) > 0;
                }
                EXPECT_EQ(hiddenInView, excess) << "round " << k;
                // The flight's start hides every recorded thing.
                std::vector<LevelThing> hidden;
                logic.hide = [&](const LevelThing& thing) { hidden.push_back(thing); };
                logic.DisableInvalidObjects(info);
                EXPECT_EQ(hidden, info.InvalidObjects);
                // Ends the search once the limit has really been tested: at least 4 props in view
                // when 3 are allowed, and at least 2 when none are.
                crowded = int(inView.size()) > std::max(allowed, 1);
            }
        }
        EXPECT_TRUE(crowded) << "no round saw more interactive props than it allows";
    }
}

// At a round's end the goals still unfound point at every object of their kinds the view touches: those it holds
// whole, and those its edge cuts; a goal found points at none.
TEST_F(GoalsTest, TheMissedGoalsAreThoseInViewAndThoseItsEdgeCuts) {
    Configure();
    const Tuning& t = ShippedTuning();
    cameraSO.InitializeSO();
    timerSO.InitializeSO();
    bool cut = false;
    for (uint32_t seed = 31; seed < 51 && !cut; ++seed) {
        Build(seed);
        Camera(t.initialCameraPosition);
        GoalsGenerator generator(*builder, t.areas);
        NarwhalGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(seed), cameraSO, timerSO);
        generator.InitializeSystem(logic);
        for (int k = 0; k < config->RoundCount() && !cut; ++k) {
            RoundInfo info;
            info.GoalCount = config->Rounds.Get(k);
            ASSERT_TRUE(logic.GenerateRoundData(t.roundSpots[size_t(k)], t.roundPositionsRange, nullptr, false, info));
            Camera(info.Position);
            // Marks the first goal as found. The checks below therefore start at begin() + 1 for
            // the goals still open, and expect no object of the first goal's kind.
            info.Goals.front()->CompletedCount = 1;
            std::vector<int> missed;
            const bool any = logic.GetMissedGoalObjects(info.Goals, missed);
            EXPECT_EQ(any, !missed.empty());
            const std::vector<int> whole = logic.GetObjects(true);
            for (int object : missed) {
                const int id = level->objects[size_t(object)].ObjectInfo.Id;
                EXPECT_NE(id, info.Goals.front()->GoalInfo.Id) << "a found goal is not missed";
                EXPECT_TRUE(std::any_of(info.Goals.begin() + 1, info.Goals.end(),
                                        [id](const GoalPtr& g) { return g->GoalInfo.Id == id; }));
            }
            // The converse of the loop above: that one shows that nothing wrong is listed, this
            // one that no object wholly in view of an open goal's kind is left out.
            for (int object : whole) {
                const int id = level->objects[size_t(object)].ObjectInfo.Id;
                if (std::any_of(info.Goals.begin() + 1, info.Goals.end(),
                                [id](const GoalPtr& g) { return g->GoalInfo.Id == id; })) {
                    EXPECT_NE(std::find(missed.begin(), missed.end(), object), missed.end()) << "in view, not missed";
                }
            }
            // True once a missed object is absent from the list of those wholly in view, which
            // means the edge cuts it. Rounds and seeds are tried until this happens.
            cut = std::any_of(missed.begin(), missed.end(),
                              [&](int object) { return std::find(whole.begin(), whole.end(), object) == whole.end(); });
        }
    }
    EXPECT_TRUE(cut) << "no round's edge cut an object of an unfound goal";
}

TEST_F(GoalsTest, PathScheduleComesCloserAndNeverRepeatsARecentKind) {
    Configure();
    Build(8);
    const Tuning& t = ShippedTuning();
    // This local hides the fixture's member of the same name; the path below is built on it and on
    // the local timer.
    CameraSO cameraSO;
    cameraSO.InitializeSO();
    TimerSO timer;
    timer.InitializeSO();
    MeanderCameraLogicSO path(cameraSO, timer);
    // The offset is set before Initialize lays out the path, and the camera is then placed at the
    // first section that layout produced.
    path.circleOffset = t.circleOffset;
    Tivra3PrimeRandom stream(8);
    path.Initialize(int(config->GridSize), stream);
    Camera(path.sections.front().Start);
    GoalsGenerator generator(*builder, t.areas);
    MeanderGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(8), path);
    generator.InitializeSystem(logic);
    logic.GenerateGoals();
    ASSERT_EQ(logic.Goals.size(), 20u);
    // The gaps shrink by about a twentieth each time: 5.758, then 5.469, then 5.196. Nineteen such
    // gaps add up to the 71.699 expected for the last of the 20 goals.
    const float expected[] = {0, 5.758f, 11.227f, 16.423f, 21.36f, 26.049f, 30.505f, 34.737f, 38.758f, 42.577f};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(logic.Goals[i].AtDistance, expected[i], 0.01f) << i;
    }
    EXPECT_NEAR(logic.Goals.back().AtDistance, 71.699f, 0.01f);
    for (size_t i = 0; i < logic.Goals.size(); ++i) {
        // Compares a goal with the next five, so a kind may come back at the sixth place after it
        // at the earliest: goals 0 and 6 may match, goals 0 and 5 may not.
        for (size_t j = i + 1; j < logic.Goals.size() && j <= i + 5; ++j) {
            EXPECT_NE(logic.Goals[i].Goal->GoalInfo.Id, logic.Goals[j].Goal->GoalInfo.Id) << i << " and " << j;
        }
    }
    // One release a call; the camera that brakes from the regular speed releases the last goal before it halts.
    std::vector<GoalPtr> released;
    logic.newGoalReady = [&](const GoalPtr& g) { released.push_back(g); };
    bool stopping = false;
    logic.lastGoalOnScreen = [&](const GoalPtr&) { stopping = true; };
    // The logic hears each distance the camera group is told.
    path.speed(3);
    // Told twice at distance 0, where the first goal alone is due; the second call must not
    // release it again or bring the next one, due at 5.758, forward.
    path.elapsedDistance(0);
    path.elapsedDistance(0);
    EXPECT_EQ(released.size(), 1u);
    float speed = 3;
    double distance = 0;
    // Matches the braking below, which takes 1/60 off the speed in each frame of 1/60 second. From
    // speed 3 the camera needs about 3 * 3 / 2 = 4.5 units to halt, so the call for the last goal
    // must come about that far before it.
    path.accelerationRate = 1;
    // The limit of 200 seconds only guards against a camera that never stops; at speed 3 the run
    // takes roughly 25 seconds.
    for (int frame = 0; frame < 60 * 200 && speed > 0; ++frame) {
        if (stopping) {
            speed = std::max(0.0f, speed - 1.0f / 60);
        }
        distance += speed / 60.0;
        path.speed(speed);
        path.elapsedDistance(distance);
    }
    EXPECT_TRUE(stopping);
    EXPECT_EQ(released.size(), 20u);
    EXPECT_NEAR(distance, logic.Goals.back().AtDistance, 0.1) << "braking from the last goal's call ends at it";
    // Once put away, the logic hears the camera no more.
    logic.Deinitialize();
    // Adds an entry already due at the distance reached. A logic that still listened would release
    // it on the next call and make the count 21.
    logic.Goals.push_back({logic.Goals.back().Goal, float(distance), false});
    path.elapsedDistance(distance + 1);
    EXPECT_EQ(released.size(), 20u);
}

// Power-ups are offered at every "PR" step of the first lap: each point draws its chance, unless "ASP" makes every
// point try one without a draw.
TEST_F(GoalsTest, PowerUpsAreTriedAtEveryStepOfTheFirstLapByChanceOrAlways) {
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "by chance, never");
        Configure(always ? R"({"ASP": 1, "PC": 0})" : R"({"ASP": 0, "PC": 0})");
        Build(8);
        const Tuning& t = ShippedTuning();
        CameraSO cameraSO;
        cameraSO.InitializeSO();
        TimerSO timer;
        timer.InitializeSO();
        MeanderCameraLogicSO path(cameraSO, timer);
        path.circleOffset = t.circleOffset;
        Tivra3PrimeRandom stream(8);
        path.Initialize(int(config->GridSize), stream);
        Camera(path.sections.front().Start);
        GoalsGenerator generator(*builder, t.areas);
        MeanderGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(8), path);
        generator.InitializeSystem(logic);
        // Both logs are emptied so that the counts below cover GenerateObjectives alone and not
        // the building of the level.
        builder->log.clear();
        logic.log.clear();
        logic.GenerateObjectives();
        const auto count = [](const std::vector<std::string>& log, const std::string& line) {
            return std::count(log.begin(), log.end(), line);
        };
        // Counts the steps of 20 strictly inside the lap, leaving out its start and its end: a lap
        // of 90 gives 5 - 1 = 4 points, at 20, 40, 60 and 80, and a lap of exactly 100 also gives
        // 4.
        const int points = int(std::ceil(path.TotalDistance / 20)) - 1;
        EXPECT_EQ(count(logic.log, "--> Meander Random #2"), points);
        const auto tries = count(builder->log, "--> Spawn PowerUps");
        if (always) {
            // Only a lower bound is asked here, since a point with no free spawn point nearby
            // makes no try.
            EXPECT_GE(tries, points / 2) << "a point with a free spawn point tries one";
        } else {
            EXPECT_EQ(tries, 0) << "a chance of 0 never tries";
        }
    }
}

TEST_F(GoalsTest, AllGoalsAtOnceAreDistinctAndAtMostTheTotal) {
    Configure(R"({"GCT": 2, "TG": 12})");
    Build(19);
    const Tuning& t = ShippedTuning();
    CameraSO cameraSO;
    cameraSO.InitializeSO();
    TimerSO timer;
    timer.InitializeSO();
    MeanderCameraLogicSO path(cameraSO, timer);
    path.circleOffset = t.circleOffset;
    Tivra3PrimeRandom stream(19);
    path.Initialize(int(config->GridSize), stream);
    Camera(path.sections.front().Start);
    GoalsGenerator generator(*builder, t.areas);
    MeanderTwoGoalsLogicSO logic(*config, camera, [this] { return rig; }, Seeds(19), path);
    generator.InitializeSystem(logic);
    logic.GenerateGoals();
    EXPECT_EQ(logic.Goals.size(), 12u);
    // A set drops repeats, so its size equals the number of goals only if no two share a kind.
    std::set<int> kinds;
    for (const GoalPtr& g : logic.Goals) {
        kinds.insert(g->GoalInfo.Id);
        EXPECT_GE(g->GoalInfo.Id, 0);
    }
    EXPECT_EQ(kinds.size(), logic.Goals.size());
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
