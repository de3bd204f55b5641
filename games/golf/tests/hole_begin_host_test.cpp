// A hole's beginning through the host: the camera shows the hole from on high for a frame and then cuts behind the
// golfer until planning takes it up again; the hole's weather brings or clears the rain.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/biome_view.h"
#include "games/golf/presentation/course_dressing.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/flag_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/presentation/golf_effects.h"
#include "games/golf/presentation/wind_view.h"
#include "games/golf/scene/golf_scene.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfHoleBegin, TheTeeModesShowTheHoleOnceThenCutBehindTheGolfer) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(run.StepUntil(EState::ShotIntro));
    // The frame the hole began draws it from on high; the next one stands behind the golfer.
    EXPECT_EQ(camera->CurrentView(), "overhead");
    run.player.Step(1);
    EXPECT_EQ(camera->CurrentView(), "address");
    run.player.Step(30);
    EXPECT_EQ(camera->CurrentView(), "address");
    // Planning glides back up over the hole.
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle, 3000));
    EXPECT_EQ(camera->CurrentView(), "overhead");
}

// Every wind level's loop and every biome's ambience are read while the game loads: the frame that begins the
// first hole, which builds it, reads none of them (one of each is heard then, which one the round decides).
TEST(GolfHoleBegin, TheCoursesLoopsAreReadBeforePlayBegins) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 5}})));
    player.Step(2);
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find(kGolfBundle);
    ASSERT_TRUE(bundle);
    std::vector<std::string> loops = {"wind_light", "wind_medium", "wind_heavy"};
    for (const BiomeTuning& biome : GameBiomes().biomeTunings) {
        if (!biome.biomeAmbientAudio.empty()) {
            loops.push_back(biome.biomeAmbientAudio);
        }
    }
    EXPECT_GE(loops.size(), 5u);
    for (const std::string& name : loops) {
        ASSERT_TRUE(bundle->HasSound(name)) << name;
        EXPECT_TRUE(bundle->HasRead(name)) << name;
    }
}

// The cup is a hole in the ground: the ground's material is cut at the pin, the liner and the lip stand there.
TEST(GolfHoleBegin, TheGroundIsCutAtThePinWhereTheCupsLinerStands) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    ASSERT_TRUE(run.StepUntil(EState::ShotIntro));
    run.player.Step(1);
    auto* view = Find<CourseView>();
    ASSERT_NE(view, nullptr);
    const Hole* hole = run.Game().CurrentHole();
    ASSERT_NE(hole, nullptr);
    const Vec3 pin = hole->CurrentFlag().position;
    const auto* ground = view->terrain->GetComponent<tivra::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->material->holeRadius, FlagView::kMouthRadius);
    EXPECT_FLOAT_EQ(ground->material->holePosition.x, pin.x);
    EXPECT_FLOAT_EQ(ground->material->holePosition.z, pin.z);
    const auto* liner = view->cupLiner->GetComponent<tivra::MeshRenderer>();
    ASSERT_NE(liner, nullptr);
    EXPECT_GT(liner->mesh->VertexCount(), 40u) << "built for the pin";
    EXPECT_EQ(view->cupLiner->Position(), pin);
}

// The hole's objects show and hide together, the ball and the golfer apart from them; the fill light that helps
// while a hole is made is off once the hole has begun.
TEST(GolfHoleBegin, TheWholeHoleShowsOrHidesAndItsMakersLightIsOff) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    ASSERT_TRUE(run.StepUntil(EState::ShotIntro));
    run.player.Step(1);
    auto* view = Find<CourseView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->editorOnlyLight.TryGet());
    ASSERT_NE(view->editorOnlyLight->GetComponent<tivra::Light>(), nullptr);
    EXPECT_FALSE(view->editorOnlyLight->ActiveSelf());
    for (const auto& part : {view->terrain, view->water, view->flag, view->cup, view->bounds, view->cartPaths}) {
        ASSERT_TRUE(part.TryGet());
        EXPECT_TRUE(part->ActiveInHierarchy()) << part->Name();
    }
    view->SetCurrent(false);
    for (const auto& part : {view->terrain, view->water, view->trees, view->flag, view->cup, view->bounds}) {
        EXPECT_FALSE(part->ActiveInHierarchy()) << part->Name();
    }
    EXPECT_TRUE(view->ball->ActiveSelf() == view->ball->ActiveInHierarchy()) << "the ball stands apart";
    view->SetCurrent(true);
    EXPECT_TRUE(view->terrain->ActiveInHierarchy());
    EXPECT_TRUE(view->water->ActiveInHierarchy());
}

// The hole's cart path is laid on the ground as a ribbon; the record may leave the trees out and draw the water
// with its simple material, and the next round without those keys has them back.
TEST(GolfHoleBegin, TheCartPathIsLaidOnTheGroundAndTheRecordMayHideTreesAndSimplifyTheWater) {
    for (const bool simple : {true, false}) {
        Player player;
        Register();
        tivra::Value join = Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}});
        if (simple) {
            join["SIMPLEWATERMAT"] = tivra::Value(1);
            join["HIDETREES"] = tivra::Value(1);
        }
        ASSERT_TRUE(Launched(player, kGame, join, Record({{"Seed", 5}, {"GMSR", "STANDARD"}, {"T", 300}})));
        GameController& game = *Find<GWorld>()->controller;
        ASSERT_TRUE(StepUntil(player, game, EState::ShotIntro, 2000));
        auto* view = Find<CourseView>();
        ASSERT_NE(view, nullptr);
        const auto* water = view->water->GetComponent<tivra::MeshRenderer>();
        EXPECT_EQ(water->material->mode == tivra::SurfaceMode::Opaque, simple) << simple;
        EXPECT_EQ(view->trees->ActiveSelf(), !simple) << simple;
        // Left out, the trees are not met by the ball either: their solids go with them.
        const bool anyTreeSolid =
            std::any_of(game.CurrentHole()->Colliders().begin(), game.CurrentHole()->Colliders().end(),
                        [](const GolfCollider& c) { return c.type == GolfCollider::EType::Hard_Tree; });
        EXPECT_EQ(anyTreeSolid, !simple) << simple;
        EXPECT_EQ(game.CurrentHole()->Layout().trees.empty(), simple) << simple;
        const auto* paths = view->cartPaths->GetComponent<tivra::MeshRenderer>();
        const Hole* hole = game.CurrentHole();
        ASSERT_TRUE(hole && !hole->Layout().cartPaths.empty());
        ASSERT_GT(paths->mesh->VertexCount(), 2 * hole->Layout().cartPaths[0].lut.size());
        // Every vertex of the ribbon stands its height over the ground, and every triangle faces up, to the light.
        const tivra::Mesh& ribbon = *paths->mesh;
        for (const Vec3& p : ribbon.positions) {
            EXPECT_NEAR(p.y, std::max(hole->Terrain().WorldHeight(p) + 0.1f, 9.0f), 1e-3f);
        }
        int down = 0;
        for (size_t i = 0; i + 2 < ribbon.indices.size(); i += 3) {
            const Vec3 a = ribbon.positions[ribbon.indices[i]], b = ribbon.positions[ribbon.indices[i + 1]],
                       c = ribbon.positions[ribbon.indices[i + 2]];
            down += glm::cross(b - a, c - a).y > 0 ? 0 : 1;
        }
        EXPECT_EQ(down, 0);
    }
}

// Each hole stands in its biome once the round runs: the tropical hole brings its own scenery, sky and afternoon,
// the classic hole its own; the sky the day sets is the biome's, never a bare white.
TEST(GolfHoleBegin, EachHoleStandsInItsBiomeUnderItsSky) {
    struct Case {
        const char* hole;
        BiomeTuning::EType biome;
    };
    for (const Case& k :
         {Case{"PalmCove", BiomeTuning::EType::BTropical}, Case{"Meadowbrook", BiomeTuning::EType::AClassic}}) {
        HoleRun run("STANDARD", k.hole);
        ASSERT_TRUE(run.launched) << k.hole;
        ASSERT_TRUE(run.StepUntil(EState::ShotIntro)) << k.hole;
        auto* biomes = Find<BiomeMgr>();
        auto* sky = Find<tivra::Environment>();
        ASSERT_TRUE(biomes && sky);
        EXPECT_EQ(biomes->CurrentBiome(), k.biome) << k.hole;
        const BiomeTuning& tuning = GameBiomes().GetBiomeTuning(k.biome);
        EXPECT_EQ(sky->skyTop, tuning.skyTop) << k.hole;
        EXPECT_EQ(sky->skyHorizon, tuning.skyHorizon) << k.hole;
    }
}

TEST(GolfHoleBegin, TheBlendsIntoEachViewTakeTheirOwnTime) {
    using S = EState;
    struct Case {
        S from, to;
        EGameMode mode;
        int putt;
        float seconds;
    };
    const Case cases[] = {
        {S::ShotIntro, S::PlanningIdle, EGameMode::Standard, 0, 1.33f},
        {S::ShotIntro, S::PlanningIdle, EGameMode::SpeedGolf, 0, 0.66f},
        {S::ExecuteIdle, S::PlanningIdle, EGameMode::Standard, 0, 0.66f},
        {S::ExecuteIdle, S::PlanningIdle, EGameMode::SpeedGolf, 0, 0.33f},
        {S::PlanningIdle, S::ExecuteIdle, EGameMode::Hybrid, 0, 0.66f},
        {S::PlanningIdle, S::ExecuteIdle, EGameMode::SpeedGolf, 0, 0.33f},
        // The grabbed handle looks down over the ball in every mode; a let-go back to rest looks forward again.
        {S::ExecuteIdle, S::ExecuteEngaged, EGameMode::Standard, 0, 0.66f},
        {S::ExecuteIdle, S::ExecuteEngaged, EGameMode::SpeedGolf, 0, 0.66f},
        {S::ExecuteEngaged, S::ExecuteIdle, EGameMode::SpeedGolf, 0, 0.33f},
        // A dropped ball is looked at from behind over the drop's 1.5 s.
        {S::ShotOutro, S::ShotDrop, EGameMode::Standard, 0, 1.5f},
        {S::ShotOutro, S::ShotDrop, EGameMode::SpeedGolf, 0, 1.5f},
        {S::ShotDrop, S::PuttingIntro, EGameMode::Standard, 0, 0.66f},
        {S::ShotDrop, S::PuttingIntro, EGameMode::SpeedGolf, 0, 0.3f},
        // A putting game's first putt starts in place; its later ones glide in.
        {S::LoadingHole, S::PuttingIntro, EGameMode::PuttingGreen, 0, 0},
        {S::ShotDrop, S::PuttingIntro, EGameMode::PuttingGreen, 1, 0.66f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GolfCamera::BlendSecondsFor(c.from, c.to, c.mode, c.putt), c.seconds)
            << int(c.from) << " to " << int(c.to) << " in mode " << int(c.mode);
    }
}

TEST(GolfHoleBegin, TheGolferStandsAtTheBallFromTheAddressToTheShotsEnd) {
    // Hidden while the hole opens and the player plans, shown from the address to the shot's end, kept as it was
    // between holes.
    for (const EState state :
         {EState::ShotIntro, EState::PlanningIdle, EState::PlanningAimPointDrag, EState::ShotDrop, EState::Fini}) {
        EXPECT_FALSE(CourseView::GolferShown(state, true)) << StateName(state);
    }
    for (const EState state : {EState::ExecuteIdle, EState::PracticeSwingSuccess, EState::PuttingIdle, EState::LiveShot,
                               EState::ShotOutro}) {
        EXPECT_TRUE(CourseView::GolferShown(state, false)) << StateName(state);
    }
    EXPECT_TRUE(CourseView::GolferShown(EState::Interhole, true));
    EXPECT_FALSE(CourseView::GolferShown(EState::Interhole, false));

    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* view = Find<CourseView>();
    ASSERT_NE(view, nullptr);
    // At the address it stands three quarters of a metre from the ball; for practice swings half a metre further
    // off, and back once they are skipped.
    ASSERT_TRUE(run.PlayUntil(EState::ExecuteIdle));
    const int practice = run.Game().PracticeSwingCount();
    auto offBall = [&](int count) {
        run.Game().SetPracticeSwingCount(count);
        run.player.Step(1);
        return DistanceXZ(view->golfer->Position(), run.Game().Ball().position);
    };
    EXPECT_NEAR(offBall(0), 0.75f, 1e-3f);
    EXPECT_NEAR(offBall(2), 1.25f, 1e-3f);
    EXPECT_NEAR(offBall(0), 0.75f, 1e-3f);
    run.Game().SetPracticeSwingCount(practice);
    ASSERT_TRUE(run.PlayUntil(EState::LiveShot));
    run.player.Step(1);
    const Vec3 atStrike = view->golfer->Position();
    EXPECT_TRUE(view->golfer->ActiveSelf());
    EXPECT_LT(DistanceXZ(atStrike, run.Game().CurrentShotParams().startPosition), 1.5f);
    ASSERT_TRUE(run.StepUntil(EState::ShotOutro, 4000));
    run.player.Step(1);
    // The ball is far down the fairway; the golfer is still where it struck.
    EXPECT_GT(DistanceXZ(run.Game().Ball().position, atStrike), 20.0f);
    EXPECT_LT(DistanceXZ(view->golfer->Position(), atStrike), 1e-3f);
    EXPECT_TRUE(view->golfer->ActiveSelf());
}

// Only a real shot's impact shows the strike's effect; a practice swing's impact, which strikes no ball, shows none.
TEST(GolfHoleBegin, TheStrikeEffectShowsOnlyForARealShot) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* effects = Find<VFXMgr>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::ExecuteIdle));
    run.Game().SetPracticeSwingCount(1);
    // Each impact with the round's state then and the effects spawned so far (the golfer shows its effect before
    // it raises the strike).
    std::vector<std::pair<EState, int>> strikes;
    const int before = effects->Spawned();
    run.Game().playerAvatarStrikeBall.Subscribe([&] { strikes.emplace_back(run.Game().State(), effects->Spawned()); });
    ASSERT_TRUE(run.PlayUntil(EState::LiveShot));
    run.player.Step(2);
    ASSERT_GE(strikes.size(), 2u) << "a practice swing and the shot";
    EXPECT_TRUE(strikes.front().first == EState::PracticeSwingSuccess ||
                strikes.front().first == EState::PracticeSwingFail);
    EXPECT_EQ(strikes.front().second, before) << "the practice swing's impact spawned an effect";
    EXPECT_EQ(strikes.back().first, EState::LiveShot) << "the strike launched the shot";
    EXPECT_EQ(strikes.back().second, before + 1) << "the shot's impact spawned none";
}

// The golfer's swing raises the swing's events: its pose entering the swing, the clip's top, impact and finish,
// its pose leaving the swing; the impact launches the ball, and its effect shows where the club head meets it.
TEST(GolfHoleBegin, TheSwingClipRaisesTheSwingsEventsAndItsImpactLaunches) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* effects = Find<VFXMgr>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::ExecuteIdle));
    GameController& game = run.Game();
    game.SetPracticeSwingCount(0);
    std::vector<std::pair<char, EState>> events;
    game.playerAvatarBeginSwing.Subscribe([&] { events.emplace_back('B', game.State()); });
    Vec3 strikeEffectAt(1e9f);
    game.playerAvatarStrikeBall.Subscribe([&] {
        events.emplace_back('S', game.State());
        strikeEffectAt = effects->LastSpawnedAt();
    });
    game.Delegates().playerAvatarCompleteSwing.Subscribe([&] { events.emplace_back('C', game.State()); });
    ASSERT_TRUE(run.PlayUntil(EState::PreShot));
    const Vec3 ball = game.Ball().position;
    ASSERT_TRUE(run.PlayUntil(EState::ShotOutro));
    const std::vector<std::pair<char, EState>> expected = {{'B', EState::PreShot},   // the pose enters the swing
                                                           {'B', EState::PreShot},   // the clip's top
                                                           {'S', EState::LiveShot},  // the strike, launched
                                                           {'C', EState::LiveShot},  // the clip's finish
                                                           {'C', EState::ShotOutro}};
    EXPECT_EQ(events, expected);
    EXPECT_LT(Length(strikeEffectAt - ball), 0.1f) << "the strike effect away from the ball";
}

TEST(GolfHoleBegin, ARainyHoleBringsTheRainAndADryOneClearsIt) {
    struct Case {
        const char* hole;
        bool rain;
    };
    for (const Case c : {Case{"WillowBend", true}, Case{"Meadowbrook", false}, Case{"CoralPoint", true}}) {
        HoleRun run("STANDARD", c.hole);
        ASSERT_TRUE(run.launched);
        ASSERT_TRUE(run.StepUntil(EState::ShotIntro)) << c.hole;
        run.player.Step(2);
        auto* day = Find<DayNightController>();
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->rain, c.rain) << c.hole;
        ASSERT_TRUE(day->rainParticle.TryGet());
        EXPECT_EQ(day->rainParticle->ActiveSelf(), c.rain) << c.hole;
        EXPECT_EQ(day->sunSize == 0, c.rain) << c.hole;
        // Under the rain's overcast the sun casts no shadow and the clouds' shadows are gone.
        ASSERT_TRUE(day->SunLight.TryGet());
        EXPECT_EQ(day->SunLight->castShadows, !c.rain) << c.hole;
        ASSERT_TRUE(day->WindDirrection.TryGet());
        EXPECT_EQ(day->WindDirrection->cloudShadowColor.a, c.rain ? 0.0f : 1.0f) << c.hole;
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
