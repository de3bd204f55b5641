// The sky behind the board: which picture a level shows, the warp through party time, the wrapping mode's scrub,
// and the pictures covering the view on either shape of screen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/diorama_controller.h"
#include "games/match3/world/particle_attractor.h"
#include "games/match3/world/rotate_z.h"
#include "games/match3/world/scroll_uv.h"
#include "games/match3/world/sprite_mover.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

struct Match3Diorama : ::testing::Test {
    Player player;
    DioramaController* diorama = nullptr;
    void SetUp() override {
        Register();
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        Match3Screens* screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->diorama);
        diorama = screens->diorama.TryGet();
    }
    int Shown() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < diorama->backgrounds.size(); ++i) {
            if (diorama->backgrounds[i]->Owner().ActiveSelf()) {
                shown = int(i);
                ++count;
            }
        }
        return count > 1 ? -2 : shown;
    }
    bool WarpShown() const { return diorama->warpFX->Owner().ActiveInHierarchy(); }
};

TEST_F(Match3Diorama, EachSkinAndRuleSetMapsLevelsOntoItsBackgrounds) {
    struct Case {
        bool jewel, legacy;
        int maxLevel;
        std::vector<int> backgrounds;  // of levels 0 to 7 (past the last, the last)
    };
    for (const Case& c :
         {Case{true, false, 5, {0, 2, 3, 4, 5, 6, 6, 6}}, Case{false, false, 5, {0, 1, 2, 3, 5, 6, 6, 6}},
          Case{true, true, 8, {0, 1, 2, 3, 4, 5, 6, 6}}, Case{false, true, 8, {0, 1, 2, 3, 4, 5, 6, 6}}}) {
        diorama->Initialize(c.jewel, c.legacy, c.maxLevel, false);
        std::vector<int> got;
        for (int level = 0; level < 8; ++level) {
            got.push_back(diorama->BackgroundIndexOf(level));
        }
        EXPECT_EQ(got, c.backgrounds) << c.jewel << c.legacy << c.maxLevel;
        EXPECT_EQ(Shown(), -1);
        EXPECT_FALSE(WarpShown());
    }
    EXPECT_EQ(diorama->BackgroundIndexOf(-3), 0);
}

TEST_F(Match3Diorama, PartyTimeWarpsAwayFromTheLevelAndItsEndWarpsInTheNext) {
    diorama->Initialize(true, false, 5, false);
    diorama->GoToBackground(1);
    player.Step(90);
    EXPECT_EQ(Shown(), 2);
    // Into party time: the picture goes out through the warp, and the warp drifts on with no picture.
    diorama->GoToBackground(1, true, false);
    player.Step(30);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(WarpShown());
    player.Step(30);
    EXPECT_EQ(Shown(), -1);
    player.Step(60 * 10);
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(WarpShown());
    EXPECT_TRUE(diorama->warpFX->IsPlaying());
    EXPECT_GT(diorama->warpFX->ParticleCount(), 0);
    // Its end: the next level's picture comes straight in, and the warp streams away and goes.
    diorama->GoToBackground(2, false, true);
    player.Step(1);
    EXPECT_EQ(Shown(), 3);
    player.Step(60 * 4);
    EXPECT_EQ(Shown(), 3);
    EXPECT_FALSE(WarpShown());
    EXPECT_FALSE(diorama->IsWarping());
}

TEST_F(Match3Diorama, TheWrappingPictureScrubsDeeperWithTheBoardsStage) {
    diorama->Initialize(true, false, 5, false);
    diorama->GoToBackground(0);
    player.Step(60);
    diorama->SetWrappingBackround(0, 8, false, false);
    player.Step(1);
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(diorama->wrappingBackground->Owner().ActiveSelf());
    EXPECT_TRUE(diorama->wrappingBackground->ScrubMotion());
    // A stage's move takes two seconds to the far end of its range; at rest it breathes inside the range.
    diorama->SetWrappingBackround(2, 8, false, false);
    player.Step(125);
    EXPECT_NEAR(diorama->currentPct, 3.0f / 8, 0.002f);
    EXPECT_FLOAT_EQ(diorama->wrappingBackground->Scrub(), diorama->currentPct);
    for (int i = 0; i < 20; ++i) {
        player.Step(60 * 3);
        EXPECT_GE(diorama->currentPct, 2.0f / 8 - 1e-4f);
        EXPECT_LE(diorama->currentPct, 3.0f / 8 + 1e-4f);
    }
    // The final party time's stage stays at its far end; a wrap now takes a quarter second.
    diorama->SetWrappingBackround(6, 8, true, false);
    player.Step(60 * 3);
    EXPECT_NEAR(diorama->currentPct, 7.0f / 8, 1e-5f);
    player.Step(60 * 5);
    EXPECT_NEAR(diorama->currentPct, 7.0f / 8, 1e-5f);
    diorama->SetWrappingBackround(1, 8, false, true);
    player.Step(20);
    EXPECT_NEAR(diorama->currentPct, 2.0f / 8, 0.01f);
}

TEST_F(Match3Diorama, ThePicturesCoverTheViewOnEitherShape) {
    diorama->Initialize(true, false, 5, false);
    diorama->GoToBackground(0);
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}, std::pair{720, 960}}) {
        player.Session().Resize(width, height);
        player.Step(5);
        const tivra::Camera& cam = *Find<GameProtoWorld>()->camera.TryGet();
        const float viewHeight = 2 * cam.orthographicSize, viewWidth = viewHeight * cam.Aspect();
        const tivra::SceneObject& scaler = *diorama->scaler.TryGet();
        const bool turned = width > height;
        const float scale = scaler.LocalScale().x;
        EXPECT_GE(scale * (turned ? 11.7f : 5.4f), viewWidth) << width << "x" << height;
        EXPECT_GE(scale * (turned ? 5.4f : 11.7f), viewHeight) << width << "x" << height;
        EXPECT_NEAR(diorama->Owner().Position().x, cam.Owner().Position().x, 1e-4f);
    }
}

TEST_F(Match3Diorama, TheHintRingTurnsClockwiseAndStartsAgainEachTurn) {
    tivra::SceneObject* spinner = diorama->Owner().CreateChild("Spinner");
    auto* turn = spinner->AddComponent<RotateZ>();
    turn->rotSpeed = 2;
    // Where the object's x axis points, in degrees: a quarter turn clockwise after half a second.
    auto pointing = [spinner] {
        const tivra::Vec3 x = spinner->LocalRotation() * tivra::Vec3(1, 0, 0);
        return std::atan2(x.y, x.x) * 180 / 3.14159265f;
    };
    player.Step(30);
    EXPECT_NEAR(pointing(), -90, 2);
    player.Step(60);
    EXPECT_NEAR(pointing(), 90, 2);  // three quarters round
    player.Step(31);
    EXPECT_NEAR(turn->time, 0, 0.05f);  // a turn done: from no turn again
    player.Step(30);
    EXPECT_NEAR(pointing(), -90, 3);
}

// A sprite mover slides its sprite from start to end, holds it there, then slides it from the start again; the sky's
// shooting star is one. Without a sprite it says so and stands still.
TEST_F(Match3Diorama, ASpriteSlidesWaitsAndStartsOverFromItsStart) {
    const tivra::SceneObject* sky = diorama->Owner().Find("ShootingStar");
    ASSERT_TRUE(sky);
    const SpriteMover* star = sky->GetComponent<SpriteMover>();
    ASSERT_TRUE(star && star->sprite && star->Enabled());

    tivra::SceneObject* holder = diorama->Owner().CreateChild("Mover");
    tivra::SceneObject* moved = holder->CreateChild("Moved");
    auto* mover = holder->AddComponent<SpriteMover>();
    mover->sprite = tivra::Ref(moved);
    player.Step(1);
    player.Step(59);  // a second of the two-second slide: half way
    EXPECT_NEAR(moved->LocalPosition().x, 0, 0.05f);
    EXPECT_NEAR(moved->LocalPosition().y, 0, 0.05f);
    EXPECT_TRUE(mover->isMoving);
    player.Step(62);  // at the end, waiting
    EXPECT_TRUE(mover->isWaiting);
    EXPECT_NEAR(moved->LocalPosition().x, -1.5f, 1e-4f);
    player.Step(50);
    EXPECT_NEAR(moved->LocalPosition().x, -1.5f, 1e-4f) << "still waiting";
    player.Step(15);  // the wait is up: the next slide starts from the start
    EXPECT_TRUE(mover->isMoving);
    EXPECT_GT(moved->LocalPosition().x, 1.2f);

    tivra::LogCapture log;
    tivra::SceneObject* idle = diorama->Owner().CreateChild("Idle");
    auto* empty = idle->AddComponent<SpriteMover>();
    player.Step(2);
    EXPECT_TRUE(log.Contains("no sprite"));
    EXPECT_FALSE(empty->Enabled());
}

// A star's own while past, it warps: the warp effect comes where it stands, it shrinks away, bursts as it vanishes,
// and then it and its burst are gone. Every picture of the sky carries a few.
TEST_F(Match3Diorama, AStarCollapsesIntoItselfBurstsAndIsGone) {
    int carried = 0;
    for (const auto& background : diorama->backgrounds) {
        for (size_t i = 0; i < background->Owner().ChildCount(); ++i) {
            carried += background->Owner().Child(i)->GetComponent<ParticleAttractor>() ? 1 : 0;
        }
    }
    EXPECT_EQ(carried, 3 * int(diorama->backgrounds.size()));

    tivra::SceneObject* holder = diorama->Owner().CreateChild("Holder");
    tivra::SceneObject* star = holder->CreateChild("Star");
    star->AddComponent<tivra::SpriteRenderer>()->sprite = Tivra3PrimeCommon::ArtLibrary::World("fx_glow");
    auto* attractor = star->AddComponent<ParticleAttractor>();
    attractor->minTimer = attractor->maxTimer = 0.5f;
    auto effect = [](const char* name) {
        return TivProto::MakePrefab(name, [name](tivra::SceneObject* parent) {
            tivra::SceneObject* o = parent->CreateChild(name);
            o->AddComponent<tivra::ParticleSystem>()->duration = 0.5f;
            return o;
        });
    };
    attractor->warpParticleSystem = effect("Warp");
    attractor->ExplosionParticleSystem = effect("Burst");
    tivra::Ref<tivra::SceneObject> alive(star);
    player.Step(20);
    EXPECT_FALSE(attractor->isWarping);
    EXPECT_FLOAT_EQ(star->LocalScale().x, 1);
    player.Step(20);  // past half a second, and the warp's tenth
    EXPECT_TRUE(attractor->isWarping);
    EXPECT_NE(holder->Find("Warp"), nullptr);
    EXPECT_LT(star->LocalScale().x, 1);
    EXPECT_EQ(holder->Find("Burst"), nullptr);
    player.Step(100);  // shrunk past a tenth, and the burst's fifth of a second
    EXPECT_NE(holder->Find("Burst"), nullptr);
    player.Step(60);  // the burst's half second
    EXPECT_FALSE(alive.TryGet());
    EXPECT_EQ(holder->Find("Burst"), nullptr);
    EXPECT_EQ(holder->Find("Warp"), nullptr);
}

// The nearer dust streams sideways: its picture's shift grows with the time and wraps back past one, and its renderer
// draws through the shifting material.
TEST_F(Match3Diorama, TheNearDustStreamsSidewaysAndWraps) {
    tivra::SceneObject* veil = diorama->Owner().FindDeep("NearDust");
    ASSERT_TRUE(veil);
    ScrollUV* scroll = veil->GetComponent<ScrollUV>();
    ASSERT_TRUE(scroll && scroll->MyRenderer);
    scroll->ScrollSpeed = 0.5f;
    scroll->offset = 0;
    player.Step(60);
    EXPECT_NEAR(scroll->offset, 0.5f, 0.02f);
    EXPECT_NE(scroll->MyRenderer->material, nullptr);
    EXPECT_EQ(scroll->MyRenderer->material->GetShader(), Tivra3PrimeCommon::ImageScrollShader());
    player.Step(64);
    EXPECT_LT(scroll->offset, 0.1f) << "wrapped past one";
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
