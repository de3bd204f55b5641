// The HUD's clock stages and its spoken last ten seconds, and the press filter's reach from the drag area.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/basketball/arena/bb_anim_loop.h"
#include "games/basketball/arena/bb_arena.h"
#include "games/basketball/arena/bb_arena_reactions.h"
#include "games/basketball/arena/bb_auto_line.h"
#include "games/basketball/arena/bb_game_view.h"
#include "games/basketball/arena/bb_rack_view.h"
#include "games/basketball/arena/bb_skins.h"
#include "games/basketball/arena/bb_start_menu_character.h"
#include "games/basketball/core/bb_drag_markers.h"
#include "games/basketball/play/bb_player_character.h"
#include "games/basketball/tests/rules_fixture.h"
#include "games/basketball/ui/bb_clock_timer.h"
#include "games/basketball/ui/bb_crowd_audio.h"

namespace Tivra3PrimeBasketball {
namespace {

TEST(BasketballClock, StagesFireOnceAndTheLastTenSecondsAreCalledOut) {
    BBClockTimer clock;
    const struct {
        float t;
        const char* trigger;
        const char* sound;
    } steps[] = {
        {90, nullptr, nullptr},
        {30.25f, nullptr, nullptr},  // shows 30.2: nothing yet
        {30.19f, "Seconds30", "ThirtySecTimeSFX"},
        {25, nullptr, nullptr},
        {31, "Reset", nullptr},  // time added back
        {29, "Seconds30", "ThirtySecTimeSFX"},
        {20.2f, nullptr, nullptr},             // 20.2 is still the last 30 seconds' stage
        {20.1f, nullptr, "TwentySecTimeSFX"},  // no trigger for 20 s
        {15, nullptr, nullptr},
        {10.3f, nullptr, nullptr},
        {10.25f, "Seconds10", "TenSecTimeSFX"},
        {9.5f, nullptr, nullptr},
        {9.2f, "Seconds10", "NineSecTimeSFX"},
        {8.2f, "Seconds10", "EightSecTimeSFX"},
        {7.2f, "Seconds10", "SevenSecTimeSFX"},
        {6.2f, "Seconds10", "SixSecTimeSFX"},
        {5.3f, nullptr, nullptr},
        {3.1f, "Seconds10", "ThreeSecTimeSFX"},  // a long frame: five and four are never said
        {2.2f, "Seconds10", "TwoSecTimeSFX"},
        {1.2f, "Seconds10", "OneSecTimeSFX"},
        {0.25f, "Seconds10", nullptr},  // at 0.2 the step says nothing
        {0.1f, nullptr, nullptr},
        {0, "Seconds0", nullptr},
        {0, nullptr, nullptr},
    };
    for (const auto& s : steps) {
        const BBClockTimer::Step got = clock.OnTimeRemainingChanged(s.t);
        EXPECT_EQ(got.trigger ? std::string(got.trigger) : "", s.trigger ? std::string(s.trigger) : "") << s.t;
        EXPECT_EQ(got.sound ? std::string(got.sound) : "", s.sound ? std::string(s.sound) : "") << s.t;
    }
    EXPECT_EQ(clock.State(), BBClockTimer::TimerState::Seconds0);
}

TEST(BasketballPressFilter, APressCountsWithinTheRimsReachOfTheCentresHeight) {
    const tivra::Vec3 centre(270, 400, 0), rim(270, 800, 0);
    const struct {
        tivra::Vec2 press;
        std::optional<tivra::Vec3> marker, perimeter;
        bool passes;
    } cases[] = {
        {{270, 700}, centre, rim, true},
        {{20, 790}, centre, rim, true},  // the press's side plays no part
        {{270, 810}, centre, rim, false},
        {{270, 0}, centre, rim, true},
        {{270, 950}, std::nullopt, rim, true},  // no markers: every press
        {{270, 950}, centre, std::nullopt, true},
        // A marker standing deeper than the screen shortens the reach: sqrt(dy^2 + 300^2) <= 500.
        {{270, 790}, tivra::Vec3(270, 400, 300), tivra::Vec3(270, 900, 300), true},
        {{270, 810}, tivra::Vec3(270, 400, 300), tivra::Vec3(270, 900, 300), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointerFilterTest(c.press, c.marker, c.perimeter), c.passes) << c.press.x << "," << c.press.y;
    }
}

TEST(BasketballCrowd, ALevelIsTheLastWhoseThresholdTheEnergyPasses) {
    const std::vector<CrowdAudioMgr::EnergyLevelAudio> levels{{"a", 10}, {"b", 30}, {"c", 30}, {"d", 80}};
    const struct {
        float energy;
        const char* chosen;
    } cases[] = {{5, nullptr}, {10, nullptr}, {10.5f, "a"}, {30, "a"}, {31, "c"}, {95, "d"}};
    for (const auto& c : cases) {
        const auto* got = CrowdAudioMgr::Select(levels, c.energy);
        EXPECT_EQ(got ? got->SoundKey : "", c.chosen ? c.chosen : "") << c.energy;
    }
}

TEST(BasketballCameraFlashes, AFlurryLiftsTheRateThenTakesOverWhatCameMeanwhile) {
    CameraFlashesController f;
    f.SetFlashIntensity(0.5f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.5f);
    f.StartFlurry(0.25f, true);
    EXPECT_TRUE(f.isFlurrying);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 2.0f) << "four times the intensity";
    f.SetFlashIntensity(0.2f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 2.0f) << "the feed waits";
    f.Advance(0.3f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.5f) << "a quarter of the flurry for a second";
    f.Advance(0.9f);
    EXPECT_TRUE(f.isFlurrying);
    f.Advance(0.2f);
    EXPECT_FALSE(f.isFlurrying);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.2f);
    // A flurry that may not be interrupted keeps its course; hidden stands start none.
    f.StartFlurry(0.25f, false);
    f.SetFlashIntensity(0.9f);
    f.StartFlurry(0.25f, true);
    f.Advance(0.3f);
    EXPECT_FLOAT_EQ(f.Rate(), 1 + 11 * 0.2f * 4 * 0.25f);
    CameraFlashesController hidden;
    hidden.active = false;
    hidden.StartFlurry(1, true);
    EXPECT_FALSE(hidden.isFlurrying);
}

struct BasketballCrowdGame : Testing::BasketballRules {};

TEST_F(BasketballCrowdGame, MakesCheerByTheCrowdsEnergyAndMissesGroanByTheRim) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Crowd");
    auto* crowd = scene.CreateObject("Crowd")->AddComponent<CrowdAudioMgr>();
    std::vector<std::string> played;
    crowd->playSound = [&](const std::string& key) { played.push_back(key); };
    Testing::RulesGame rules;
    crowd->Attach(*rules.game);
    rules.Start();
    rules.Make(rules.Shoot(BBShotParams::EShotMadeType::Swish));
    ASSERT_FALSE(played.empty());
    // A first make lifts the crowd's long energy past the first level only.
    EXPECT_EQ(played.back(), "CrowdClap");
    played.clear();
    rules.Miss(rules.Shoot(BBShotParams::EShotMadeType::Miss, 0, 0));
    rules.Miss(rules.Shoot(BBShotParams::EShotMadeType::Miss, 0, 2));
    EXPECT_EQ(played, (std::vector<std::string>{"CrowdGroan", "CrowdOoh"}));
    tivra::Engine::Get().Reset();
}

// Only "PN" is the maker's skin. A follower made before the skin is set waits for it, one made after applies it at
// its start without waiting, one destroyed while waiting leaves nothing behind, and a follower that fails leaves
// the skin applied for the rest.
struct ThrowingSkin : BBSkinSetter {
    void SetSkin(bool) override { throw std::runtime_error("no sprite"); }
};
struct RecordedSkin : BBSkinSetter {
    std::vector<bool> seen;
    void SetSkin(bool isPN) override { seen.push_back(isPN); }
};

TEST(BasketballSkins, FollowersApplyTheSkinOnceItIsSetAndWaitingOnesLeaveNoneBehind) {
    for (const char* name : {"PN", "ZW", "", "pn", "XX"}) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Skins");
        auto* skins = scene.CreateObject("Skins")->AddComponent<BBSkinManager>();
        skins->SkinName = name;
        const bool pn = std::string(name) == "PN";
        tivra::SceneObject* zw = scene.CreateObject("ZW");
        tivra::SceneObject* pnMark = scene.CreateObject("PN");
        skins->ZorwickObjects = {tivra::Ref(zw)};
        skins->PNObjects = {tivra::Ref(pnMark), tivra::Ref<tivra::SceneObject>()};
        auto* early = scene.CreateObject("Early")->AddComponent<RecordedSkin>();
        early->skins = tivra::Ref(skins);
        auto* failing = scene.CreateObject("Failing")->AddComponent<ThrowingSkin>();
        failing->skins = tivra::Ref(skins);
        tivra::SceneObject* gone = scene.CreateObject("Gone");
        gone->AddComponent<RecordedSkin>()->skins = tivra::Ref(skins);
        auto* marks = scene.CreateObject("Marks")->AddComponent<BBSkinObjectActive>();
        marks->skins = tivra::Ref(skins);
        marks->ZW_Objects = {tivra::Ref(scene.CreateObject("ZW mark"))};
        marks->PN_Objects = {tivra::Ref(scene.CreateObject("PN mark"))};
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        EXPECT_TRUE(early->WaitingForSkinSet()) << name;
        EXPECT_EQ(skins->OnSkinChanged.Count(), 4u) << name;
        tivra::Destroy(gone);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        EXPECT_EQ(skins->OnSkinChanged.Count(), 3u) << name;
        skins->SetSkins();
        EXPECT_TRUE(skins->IsSkinSet());
        EXPECT_EQ(early->seen, std::vector<bool>{pn}) << name;
        EXPECT_FALSE(early->WaitingForSkinSet());
        EXPECT_EQ(skins->OnSkinChanged.Count(), 0u) << name;
        EXPECT_EQ(zw->ActiveSelf(), !pn) << name;
        EXPECT_EQ(pnMark->ActiveSelf(), pn) << name;
        EXPECT_EQ(marks->ZW_Objects[0]->ActiveSelf(), !pn) << name;
        EXPECT_EQ(marks->PN_Objects[0]->ActiveSelf(), pn) << name;
        auto* late = scene.CreateObject("Late")->AddComponent<RecordedSkin>();
        late->skins = tivra::Ref(skins);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        EXPECT_EQ(late->seen, std::vector<bool>{pn}) << name;
        EXPECT_EQ(skins->OnSkinChanged.Count(), 0u) << name;
    }
    tivra::Engine::Get().Reset();
}

// Each round's choice moves the chances away from what was chosen, unclamped: a gesture while dribbling takes 0.3
// off the gesture's chance and 0.2 off the dribble's. A gesture begins in the other stance, and the end of a game
// hides the ball for the sad emote.
TEST(BasketballMenuCharacter, ARoundsChoiceShiftsTheChancesAndTheEndCelebratesOrHangsItsHead) {
    const struct {
        float r1, r2;
        bool looping, gesture;
        float loop, gestureChance;
    } rounds[] = {
        {0.1f, 0.1f, true, true, 0.5f, 0.0f},
        {0.9f, 0.9f, false, false, 0.8f, 0.4f},
        {0.9f, 0.1f, false, true, 0.8f, 0.1f},
        {0.1f, 0.9f, true, false, 0.6f, 0.4f},
    };
    for (const auto& r : rounds) {
        BBStartMenuCharacter c;
        c.ShuffleAnimations(r.r1, r.r2);
        EXPECT_EQ(c.isLooping, r.looping) << r.r1 << " " << r.r2;
        EXPECT_EQ(c.doGesture, r.gesture) << r.r1 << " " << r.r2;
        EXPECT_NEAR(c.loopChance, r.loop, 1e-6f) << r.r1 << " " << r.r2;
        EXPECT_NEAR(c.gestureChance, r.gestureChance, 1e-6f) << r.r1 << " " << r.r2;
    }
    BBStartMenuCharacter twice;
    twice.ShuffleAnimations(0.1f, 0.1f);
    twice.ShuffleAnimations(0.1f, 0.9f);
    EXPECT_FALSE(twice.doGesture);  // the chance fell to nothing
    EXPECT_NEAR(twice.loopChance, 0.4f, 1e-6f);

    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Menu");
    auto* figure = scene.CreateObject("Figure")->AddComponent<BBStartMenuCharacter>();
    tivra::SceneObject* ball = scene.CreateObject("Ball");
    figure->ball = tivra::Ref(ball);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    const bool stance = figure->poseSwitch;
    figure->gestureChance = 2;  // every round gestures
    tivra::Engine::Get().StepFrames(int(BBStartMenuCharacter::kRound * 60) + 1, 1.0f / 60);
    EXPECT_TRUE(figure->doGesture);
    EXPECT_EQ(figure->CurrentMotion(), BBStartMenuCharacter::Motion::Gesture);
    EXPECT_NE(figure->poseSwitch, stance);
    EXPECT_LT(figure->RoundClock(), 0.5f);
    // A dribble bounces every 0.6 s, each bounce heard; a change of stance squeaks.
    std::vector<std::string> heard;
    figure->playSound = [&](const std::string& key) { heard.push_back(key); };
    figure->gestureChance = -1;
    figure->loopChance = 2;
    figure->ShuffleAnimations(0.5f, 0.5f);
    ASSERT_EQ(figure->CurrentMotion(), BBStartMenuCharacter::Motion::Dribble);
    tivra::Engine::Get().StepFrames(72, 1.0f / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"DribbleSfx", "DribbleSfx"}));
    figure->EnteringPose();
    EXPECT_EQ(heard.back(), "ShoeSqueak");
    figure->FailAnimation();
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(figure->CurrentMotion(), BBStartMenuCharacter::Motion::Sad);
    tivra::Engine::Get().Reset();
}

// A looping position animation, each time it is shown, starts from its last place and moves to the first over
// that leg's time, then on round its places for ever; hidden, it stops where it is.
TEST(BasketballDecor, ALoopStartsFromItsLastPlaceAndGoesRoundItsPlaces) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Loop");
    tivra::SceneObject* sign = scene.CreateObject("Sign");
    sign->SetActive(false);
    auto* loop = sign->AddComponent<SimpleAnimLoop>();
    loop->localPosList = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}};
    loop->animTimes = {0.5f, 1, 1};
    sign->SetActive(true);
    EXPECT_EQ(sign->LocalPosition(), tivra::Vec3(2, 1, 0)) << "from the last place";
    tivra::Engine::Get().StepFrames(31, 1.0f / 60);
    // Just past its half second it has reached the first place and set off towards the second.
    EXPECT_NEAR(sign->LocalPosition().x, 0, 1e-4f);
    EXPECT_LT(sign->LocalPosition().y, 0.1f);
    EXPECT_EQ(loop->currentIndex, 1);
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(sign->LocalPosition().y, 1, 1e-4f);
    EXPECT_EQ(loop->currentIndex, 2);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    const tivra::Vec3 halfway = sign->LocalPosition();
    EXPECT_GT(halfway.x, 0.2f);
    EXPECT_LT(halfway.x, 1.8f);
    sign->SetActive(false);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_EQ(sign->LocalPosition(), halfway) << "hidden, it stands still";
    tivra::Engine::Get().Reset();
}

// A circle line: its points round the circle in the object's XY plane, the first not repeated at the end, laid as
// the object first wakes; no points for no resolution, and a pattern it does not know is an error.
TEST(BasketballDecor, ACircleLineLaysItsPointsRoundItsCircleOnce) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Circle");
    tivra::SceneObject* o = scene.CreateObject("Circle");
    o->SetActive(false);
    auto* line = o->AddComponent<tivra::LineRenderer>();
    auto* circle = o->AddComponent<AutoLine>();
    circle->lineRenderer = tivra::Ref(line);
    circle->Resolution = 4;
    circle->Radius = 2;
    o->SetActive(true);
    ASSERT_EQ(line->points.size(), 4u);
    const tivra::Vec3 expected[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->points[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(line->points[i].y, expected[i].y, 1e-6f) << i;
        EXPECT_EQ(line->points[i].z, 0) << i;
    }
    circle->Resolution = 0;
    circle->Init();
    EXPECT_TRUE(line->points.empty());
    circle->Resolution = -3;
    circle->Init();
    EXPECT_TRUE(line->points.empty());
    circle->Pattern = AutoLine::EPattern(7);
    EXPECT_THROW(circle->Init(), std::out_of_range);
    tivra::Engine::Get().Reset();
}

// The jump's progress stops at 1 after two seconds while the hop runs on; a release after a tenth of a second
// falls from 0.233 s, so the fall takes about a tenth; the shot's layer rises over the shot and eases off over the
// fall, ending at nothing; with "QP" off the fall runs at 1.5 times.
TEST(BasketballShooter, TheJumpShotAndFallRunTheirClocksAndTheShotLayerRisesAndEasesOff) {
    constexpr float kDt = 1.0f / 60;
    {
        CharacterShootController c;
        c.StartJump();
        for (int i = 0; i < 150; ++i) {
            c.Step(kDt);
        }
        EXPECT_EQ(c.JumpProgress(), 1);
        EXPECT_LT(c.HopOffset(), c.hopHeight);  // the hop's curve runs to three seconds
        EXPECT_EQ(c.LayerWeight(1), 0);
        c.StartShoot();
        float peak = 0;
        int frames = 0;
        while (c.CurrentPhase() == CharacterShootController::Phase::Shooting && frames < 60) {
            c.Step(kDt);
            peak = std::max(peak, c.LayerWeight(1));
            ++frames;
        }
        EXPECT_EQ(peak, 1);
        EXPECT_EQ(c.CurrentPhase(), CharacterShootController::Phase::Falling);
        float last = 1;
        bool eased = true;
        while (c.CurrentPhase() == CharacterShootController::Phase::Falling && frames < 200) {
            c.Step(kDt);
            eased = eased && c.LayerWeight(1) <= last;
            last = c.LayerWeight(1);
            ++frames;
        }
        EXPECT_TRUE(eased);
        EXPECT_EQ(c.LayerWeight(1), 0);
        EXPECT_EQ(c.LayerWeight(0), 1);
    }
    for (const bool quick : {true, false}) {
        CharacterShootController c;
        c.enableQuickPickup = quick;
        c.StartJump();
        for (int i = 0; i < 6; ++i) {
            c.Step(kDt);
        }
        c.StartShoot();
        int shot = 0, fall = 0;
        while (c.CurrentPhase() == CharacterShootController::Phase::Shooting && shot < 60) {
            c.Step(kDt);
            ++shot;
        }
        EXPECT_NEAR(c.fallSpeed, quick ? 1.0f : 1.5f, 1e-6f);
        while (c.CurrentPhase() == CharacterShootController::Phase::Falling && fall < 60) {
            c.Step(kDt);
            ++fall;
        }
        // About a tenth of a second, a third less at 1.5 times.
        EXPECT_NEAR(float(fall) * kDt, quick ? 0.1f : 0.067f, 0.025f) << quick;
        EXPECT_FALSE(c.StartPickupFast());
        EXPECT_EQ(c.fallSpeed, 3);
        EXPECT_EQ(c.reloadSpeed, 2.2f);
        EXPECT_TRUE(c.WasPickupSpedUp());
    }
}

// A shot's clips run in order, the reload named by the rack's side, and the reload's grab is heard once, at its end.
TEST(BasketballShooter, TheShotRunsThroughItsNamedClipsAndTheReloadGrabsOnce) {
    constexpr float kDt = 1.0f / 60;
    for (const bool left : {false, true}) {
        CharacterShootController c;
        bool holds = true;
        int grabs = 0;
        c.wantsBall = [&] { return !holds; };
        c.onGrab = [&] {
            ++grabs;
            holds = true;
        };
        std::vector<std::string> clips{c.ClipName(holds)};
        auto seen = [&] {
            if (const std::string n = c.ClipName(holds); n != clips.back()) {
                clips.push_back(n);
            }
        };
        c.EnableReload(true, false, left);
        c.StartJump();
        for (int i = 0; i < 20; ++i) {
            c.Step(kDt);
            seen();
        }
        c.StartShoot();
        holds = false;
        for (int i = 0; i < 240; ++i) {
            c.Step(kDt);
            seen();
        }
        const std::string reload = left ? "reload_left" : "reload";
        EXPECT_EQ(clips, (std::vector<std::string>{"ready_to_shoot", "JumpUp", "FallDown", reload, "ready_to_shoot"}))
            << left;
        EXPECT_EQ(grabs, 1) << left;
    }
    CharacterShootController c;
    EXPECT_EQ(c.ClipName(false), "idle");
}

// A coarser mesh that casts a piece's shadow stands for the whole piece: the same box, so the shadow falls as far,
// in fewer triangles.
TEST(BasketballArena, EachCoarserShadowMeshFillsItsPiecesBoxInFewerTriangles) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Arena");
    BBArenaParts parts;
    tivra::SceneObject* court = scene.CreateObject("Arena");
    BuildArenaCourt(*court, parts);
    BuildShooterAndRack(*court, parts, 5);
    std::vector<std::string> coarse;
    for (const tivra::MeshRenderer* r : scene.FindComponents<tivra::MeshRenderer>(true)) {
        if (!r->shadowMesh) {
            continue;
        }
        coarse.push_back(r->Owner().Name());
        const tivra::Bounds fine = r->mesh->LocalBounds(), cast = r->shadowMesh->LocalBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(cast.min[axis], fine.min[axis], 1e-3f) << r->Owner().Name();
            EXPECT_NEAR(cast.max[axis], fine.max[axis], 1e-3f) << r->Owner().Name();
        }
        EXPECT_LT(r->shadowMesh->indices.size(), r->mesh->indices.size()) << r->Owner().Name();
    }
    for (const char* piece : {"Post Pad", "Arm", "Rim", "Shorts", "Shoe", "Ball Rack", "Regular"}) {
        EXPECT_NE(std::find(coarse.begin(), coarse.end(), piece), coarse.end()) << piece;
    }
}

// A plain ball is cold at no heat, warms between (its glow half the hot colour as it starts, all of it at the top)
// and is on fire at 1; money and power balls keep their looks whatever the heat.
TEST(BasketballBallLooks, APlainBallWarmsWithTheStreakAndCatchesFire) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Ball");
    const BBBallLooks looks = DressBall(*scene.CreateObject("Ball"));
    const struct {
        bool money, power;
        float heat;
        bool regular, heating, fire, moneyLook, powerLook;
    } cases[] = {
        {false, false, 0, true, false, false, false, false},   {false, false, 0.5f, false, true, false, false, false},
        {false, false, 1, false, false, true, false, false},   {true, false, 1, false, false, false, true, false},
        {false, true, 0.5f, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SetLooks(looks, c.money, c.power, c.heat);
        EXPECT_EQ(looks.regular->ActiveSelf(), c.regular) << c.heat;
        EXPECT_EQ(looks.heating->ActiveSelf(), c.heating) << c.heat;
        EXPECT_EQ(looks.fire->ActiveSelf(), c.fire) << c.heat;
        EXPECT_EQ(looks.money->ActiveSelf(), c.moneyLook) << c.heat;
        EXPECT_EQ(looks.power->ActiveSelf(), c.powerLook) << c.heat;
    }
    // The halo: warm short of fire, or warm and money or power.
    for (const auto& [money, heat, shown] : std::vector<std::tuple<bool, float, bool>>{
             {false, 0, false}, {false, 0.5f, true}, {false, 1, false}, {true, 1, true}, {true, 0, false}}) {
        SetLooks(looks, money, false, heat);
        EXPECT_EQ(looks.haloFX->ActiveSelf(), shown) << money << " " << heat;
    }
    SetLooks(looks, false, false, 0.5f);
    EXPECT_FLOAT_EQ(looks.haloMaterial->baseColor.a, 0.75f * 0.35f);
    EXPECT_FLOAT_EQ(looks.heatingMaterial->emissive.r, looks.hotEmissionColor.r * 0.75f);
    EXPECT_FLOAT_EQ(looks.heatingMaterial->emissive.g, looks.hotEmissionColor.g * 0.75f);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

// The rack's balls leave their places in pickup order and an emptied place stays empty; under the infinite rack the
// place of the ball picked up takes the new ball, in a burst, 0.3 s later when the rack has room and 0.8 s before
// that when it is full. More balls than places lie on the last one.
TEST_F(BasketballCrowdGame, RackBallsLeaveTheirPlacesAndTheInfiniteRackRefillsThemInTime) {
    struct Case {
        int places;
        float burstAfter;
    };
    for (const Case c : {Case{10, 0.0f}, Case{2, 0.8f}}) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Rack");
        BBArenaParts parts;
        for (int i = 0; i < c.places; ++i) {
            tivra::SceneObject* holder = scene.CreateObject("Place");
            BBBallLooks looks;
            looks.regular = tivra::Ref(holder->CreateChild("Regular"));
            parts.rackBalls.push_back(looks);
        }
        Testing::RulesGame rules;
        rules.Start();
        const int balls = int(rules.game->gameState.CurrentRackDescr->Shots.size());
        ASSERT_GE(balls, 3) << c.places;
        BBRackView view;
        int bursts = 0;
        view.refillEffect = [&bursts](tivra::Vec3) { ++bursts; };
        view.Show(*rules.game, parts, 0.016f);
        for (int place = 0; place < c.places; ++place) {
            EXPECT_EQ(view.ShotAt(place), place < balls ? std::min(place, balls - 1) : -1) << c.places;
            EXPECT_EQ(parts.rackBalls[size_t(place)].regular->Parent()->ActiveSelf(), place < balls);
        }
        rules.Make(rules.Shoot(BBShotParams::EShotMadeType::Swish));
        view.Show(*rules.game, parts, 0.016f);
        EXPECT_EQ(view.ShotAt(0), -1);
        EXPECT_FALSE(parts.rackBalls[0].regular->Parent()->ActiveSelf());
        EXPECT_EQ(view.ShotAt(1), 1);
        // The infinite rack: the next pickup's place takes the rack's new ball.
        auto& slot = rules.game->playerState.powerupSlot;
        slot.Clear();
        slot.Assign(EPowerupType::InfiniteRack, rules.game->powerups);
        slot.Enable();
        ASSERT_TRUE(rules.game->ActivatePowerup());
        rules.game->GrabBall(true);
        const int added = int(rules.game->gameState.CurrentRackDescr->Shots.size()) - 1;
        ASSERT_EQ(added, balls);
        view.Show(*rules.game, parts, 0.016f);
        float clock = 0.016f;
        while (bursts == 0 && clock < 3) {
            view.Show(*rules.game, parts, 0.05f);
            clock += 0.05f;
        }
        EXPECT_EQ(bursts, 1) << c.places;
        EXPECT_NEAR(clock, c.burstAfter + 0.016f, 0.06f) << c.places;
        EXPECT_EQ(view.ShotAt(0), -1) << "the new ball is on its way in";
        for (int i = 0; i < 7; ++i) {
            view.Show(*rules.game, parts, 0.05f);
        }
        EXPECT_EQ(view.ShotAt(0), added) << c.places;
        EXPECT_TRUE(parts.rackBalls[0].regular->Parent()->ActiveSelf());
        EXPECT_EQ(bursts, 1);
    }
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
