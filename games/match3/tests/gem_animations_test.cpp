// What the board shows of the special gems and of the time's up, driven by the model's events on a resting board:
// gems drawn into a new special gem, overlapping detonations under one darkening, a swap of two power gems going
// off once, and the last tremble and flight of the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

class Match3GemAnimations : public ::testing::Test {
protected:
    Player player;
    GameProtoWorld* world = nullptr;
    Tivra3PrimeLegacy::Tivra3Runtime* runtime = nullptr;
    std::vector<std::string> sounds;

    void Launch(const char* skin = "JWL") {
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SK", skin}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        world = GameProtoWorld::Find();
        runtime = Tivra3PrimeLegacy::Tivra3Runtime::Find();
        ASSERT_TRUE(world && world->gemsWarehouse && world->currentGame && runtime);
        world->soundAsked = [this](std::string_view key) { sounds.emplace_back(key); };
    }
    void TearDown() override {
        if (world) {
            world->soundAsked = nullptr;
        }
    }
    GemPositionVO At(int column, int row) const { return {column, row, world->currentGame->GetGemId(column, row)}; }
    Gem* GemOf(const GemPositionVO& vo) const { return world->gemsWarehouse->GetGem(vo.GemId); }
    int Heard(std::string_view key) const { return int(std::count(sounds.begin(), sounds.end(), key)); }
    float Darkness() const { return world->currentGame->gameboard->foreground->color.a; }
};

// The gems of a match fly into the special gem's cell over 349 ms and only then go; an empty match removes
// nothing, and the special gem itself waits for its own appearance.
TEST_F(Match3GemAnimations, AMatchFliesIntoItsSpecialGemAndGoesWhenItArrives) {
    Launch();
    const GemPositionVO power = At(3, 3), left = At(1, 3), below = At(3, 1);
    runtime->DispatchEvent(PowerGemMatchEvent(power, {left, below}));
    runtime->DispatchEvent(StarGemMatchEvent(At(5, 5), {}));
    player.Step(12);  // 0.2 s: on the way
    ASSERT_TRUE(GemOf(left) && GemOf(below));
    EXPECT_GT(GemOf(left)->currentPositionInCells.x, 1.3f);
    EXPECT_LT(GemOf(left)->currentPositionInCells.x, 3);
    EXPECT_GT(GemOf(below)->currentPositionInCells.y, 1.3f);
    EXPECT_LT(GemOf(below)->currentPositionInCells.y, 3);
    EXPECT_FLOAT_EQ(GemOf(left)->CurrentAlpha, 1);
    player.Step(12);  // 0.4 s: arrived and cleared, to leave the board shortly
    EXPECT_FLOAT_EQ(GemOf(left)->CurrentAlpha, 0);
    EXPECT_FLOAT_EQ(GemOf(below)->CurrentAlpha, 0);
    EXPECT_FLOAT_EQ(GemOf(power)->CurrentAlpha, 1);
    EXPECT_FLOAT_EQ(GemOf(At(5, 5))->CurrentAlpha, 1);
    player.Step(40);
    EXPECT_EQ(GemOf(left), nullptr);
    EXPECT_EQ(GemOf(below), nullptr);
    EXPECT_NE(GemOf(power), nullptr);
    EXPECT_EQ(Heard("SoundPowergemCreation"), 0) << "the making's sound comes with the gem's appearance";
}

// A star and a power gem with a star going off together darken the board once; it lightens only after the last
// of them has ended, whichever kind it was.
TEST_F(Match3GemAnimations, OverlappingDetonationsKeepTheBoardDarkUntilTheLastEnds) {
    Launch();
    runtime->DispatchEvent(StarGemBeginEvent(At(2, 2), 1000, {}, {}));
    runtime->DispatchEvent(StarGemBeginEvent(At(5, 5), 1000, {}, {}));
    runtime->DispatchEvent(PowerStarBeginEvent(At(4, 1), 1000));
    player.Step(40);
    const float dark = Darkness();
    EXPECT_GT(dark, 0);
    runtime->DispatchEvent(StarGemEndEvent());
    runtime->DispatchEvent(PowerStarEndEvent());
    player.Step(40);
    EXPECT_FLOAT_EQ(Darkness(), dark) << "one star is still going off";
    runtime->DispatchEvent(StarGemEndEvent());
    player.Step(40);
    EXPECT_FLOAT_EQ(Darkness(), 0);
}

// A swap of two power gems: the first main gem's fireball, sound and vibration; the second shatters silently.
TEST_F(Match3GemAnimations, TwoSwappedPowerGemsGoOffOnce) {
    Launch();
    const GemPositionVO first = At(3, 3), second = At(4, 3);
    runtime->DispatchEvent(PowerExplodeMainGemEvent(first, true, false));
    runtime->DispatchEvent(PowerExplodeMainGemEvent(second, true, true));
    EXPECT_EQ(Heard("SoundPowergemDetonation"), 1);
    player.Step(40);
    EXPECT_EQ(GemOf(first), nullptr);
    EXPECT_EQ(GemOf(second), nullptr);
}

// A rocket going off shatters and sends its comet to the board's edge it points at, turned a quarter turn for each
// step of its direction; one pointing nowhere sends it to its own cell. The gems the rocket takes only shatter.
TEST_F(Match3GemAnimations, ARocketsCometFliesToTheEdgeItPointsAt) {
    Launch();
    BoardEffects& fx = *world->VFXManager.TryGet();
    auto comet = [&]() -> FlyingComet* {
        FlyingComet* found = nullptr;
        std::function<void(tivra::SceneObject&)> look = [&](tivra::SceneObject& o) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                tivra::SceneObject& c = *o.Child(i);
                if (auto* f = c.GetComponent<FlyingComet>(); f && c.ActiveInHierarchy() && !f->Despawning()) {
                    found = f;
                }
                look(c);
            }
        };
        look(fx.pools->Owner());
        look(fx.Owner());
        return found;
    };
    const GameModelConstants& k = *Model::GameModelConstants();
    struct Case {
        RocketDirection direction;
        int column;  // the rocket's, on row 3
        int toColumn, toRow;
    } cases[] = {{RocketDirection::Up, 1, 1, k.BOARD_ROWS - 1},
                 {RocketDirection::Left, 2, 0, 3},
                 {RocketDirection::Down, 3, 3, 0},
                 {RocketDirection::Right, 4, k.BOARD_COLUMNS - 1, 3},
                 {RocketDirection::None, 5, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        player.Step(60);  // the last comet gone
        sounds.clear();
        const GemPositionVO rocket = At(c.column, 3);
        ASSERT_NE(GemOf(rocket), nullptr);
        runtime->DispatchEvent(RocketExplodeGemEvent(rocket, true, c.direction, false));
        EXPECT_EQ(Heard("SoundPowergemDetonation"), 1);
        FlyingComet* flying = comet();
        ASSERT_NE(flying, nullptr);
        const float turn = glm::degrees(glm::angle(flying->Owner().LocalRotation()));
        EXPECT_NEAR(std::fmod(turn + 360.0f, 360.0f), std::fmod(float(int(c.direction)) * 90.0f, 360.0f), 0.5f);
        // A tenth of a second a cell.
        const int cells = std::abs(c.toColumn - c.column) + std::abs(c.toRow - 3);
        player.Step(6 * cells + 2);
        const tivra::Vec3 target = world->CellToWorld(float(c.toColumn), float(c.toRow));
        EXPECT_NEAR(flying->Owner().Position().x, target.x, 1e-3f);
        EXPECT_NEAR(flying->Owner().Position().y, target.y, 1e-3f);
        // A gem the rocket takes shatters without a comet of its own.
        sounds.clear();
        runtime->DispatchEvent(RocketExplodeGemEvent(At(c.column, 5), false, c.direction, false));
        EXPECT_EQ(Heard("SoundPowergemDetonation"), 0);
    }
}

// Time's up: each gem is put on its cell before it trembles, and ends invisible where its flight took it; in the
// space skin it also shrinks to nothing as the flight ends.
class Match3TimesUp : public Match3GemAnimations, public ::testing::WithParamInterface<const char*> {};

TEST_P(Match3TimesUp, EachGemTremblesAboutItsCellThenFliesAwayFading) {
    const std::string_view skin = GetParam();
    Launch(GetParam());
    const GemPositionVO moved = At(2, 2), still = At(5, 4);
    GemOf(moved)->SetPositionInCells(2.6f, 3.4f);
    const float side = world->CellSize().x;
    runtime->DispatchEvent(TimesUpShakeGemsEvent({moved, still}, 3200, 2200, 1000));
    EXPECT_EQ(Heard("SoundTimesUpExplosion"), 1);
    player.Step(1);
    for (const GemPositionVO& g : {moved, still}) {
        const tivra::Vec2 at = GemOf(g)->currentPositionInCells;
        EXPECT_NEAR(at.x, float(g.Column), 0.35f);
        EXPECT_NEAR(at.y, float(g.Row), 0.35f);
    }
    player.Step(60 * 4);
    for (const GemPositionVO& g : {moved, still}) {
        EXPECT_FLOAT_EQ(GemOf(g)->CurrentAlpha, 0);
        const tivra::Vec2 at = GemOf(g)->currentPositionInCells;
        if (skin == "SPC") {
            EXPECT_LT(GemOf(g)->Owner().LocalScale().x, side * 0.01f);
        } else {
            EXPECT_GT(glm::distance(at, tivra::Vec2(float(g.Column), float(g.Row))), 2) << "flung off the board";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, Match3TimesUp, ::testing::Values("JWL", "SPC"));

// No move left: a gem still moving trembles about where it stood, not about its cell, and every gem of the old
// board leaves once the flight is over.
TEST_F(Match3GemAnimations, AReshuffledBoardTremblesWhereItStandsAndLeavesAfterItsFlight) {
    Launch();
    const GemPositionVO moved = At(2, 2), still = At(5, 4);
    GemOf(moved)->SetPositionInCells(2.6f, 3.4f);
    runtime->DispatchEvent(ReshuffleExplodeGemsEvent({moved.GemId, still.GemId}, 1100, 775));
    EXPECT_EQ(Heard("SoundNoMoreMoves"), 1);
    EXPECT_EQ(Heard("SoundNoMoreMovesExplosion"), 1);
    player.Step(1);
    const tivra::Vec2 at = GemOf(moved)->currentPositionInCells;
    EXPECT_NEAR(at.x, 2.6f, 0.2f);
    EXPECT_NEAR(at.y, 3.4f, 0.2f);
    player.Step(84);  // 1.42 s: the flight under way
    ASSERT_NE(GemOf(still), nullptr);
    EXPECT_GT(GemOf(still)->CurrentAlpha, 0);
    player.Step(30);  // 1.92 s: the flight is over, the gems cleared, and gone half a second later
    ASSERT_NE(GemOf(still), nullptr);
    EXPECT_FLOAT_EQ(GemOf(still)->CurrentAlpha, 0);
    player.Step(40);
    EXPECT_EQ(GemOf(moved), nullptr);
    EXPECT_EQ(GemOf(still), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
