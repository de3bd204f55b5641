// The soft bag on the field: thrown onto the deck it boards and comes to rest; dropped through the hole it is holed;
// thrown where it touches nothing it is floored by its flight limit instead of keeping the turn waiting for ever.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/rules/field_layout.h"
#include "games/cornhole/scene/bag_builder.h"
#include "games/cornhole/scene/cornhole_scene.h"
#include "games/cornhole/scene/field_builder.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {
namespace {

using tivra::Vec3;

class BagPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
        MakeCornholeQualitySetting()->Apply();
        tivra::PhysicsWorld::Get().SetMaxInnerMove(0.5f);
        scene = &tivra::Engine::Get().Scenes().CreateScene("Field");
        tivra::Engine::ActivationBatch batch;
        tivra::SceneObject* root = scene->CreateObject("CHWorld");
        world = root->AddComponent<CHWorld>();
        world->gameState = tivra::Ref(root->CreateChild("GameState")->AddComponent<GameState>());
        world->gameDelegates = tivra::Ref(root->CreateChild("GameDelegates")->AddComponent<GameDelegates>());
        world->SetSeed(7);
        BuildField(*scene, *world);
        hand = scene->CreateObject("Hand");
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }

    // Throws a bag from `from` at `target` with a normalised loft, and steps until it rests (at most `seconds`).
    Bag* Throw(Vec3 from, Vec3 target, float loftN, float seconds) {
        hand->SetPosition(from);
        Bag* bag = MakeBag(*scene->CreateObject("Bags"), *world);
        ThrowData t;
        t.SetThrowPoint(target);
        t.SetWorkingLoftN(loftN);
        t.SetWorkingTwist(0);
        bag->InitializeInHand(*hand, EOwner::Player, t, 0);
        bag->Throw();
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            tivra::Engine::Get().RunFrame(1.0f / 60);
            bag->FixedTick(tivra::Time::FixedDeltaTime());
            bag->Tick(1.0f / 60);
            if (bag->State() == Bag::EState::Idle || bag->State() == Bag::EState::Dead) {
                break;
            }
        }
        return bag;
    }

    tivra::Scene* scene = nullptr;
    CHWorld* world = nullptr;
    tivra::SceneObject* hand = nullptr;
};

TEST_F(BagPhysics, OnTheDeckItBoardsAndComesToRest) {
    const FieldLayout field(world->Tuning());
    Bag* bag = Throw({-75, 100, -458}, field.DeckPoint(0, -50), 0.5f, 10);
    EXPECT_EQ(bag->State(), Bag::EState::Idle);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Board);
    EXPECT_LT(std::fabs(bag->Position().x), field.halfWidth);
}

TEST_F(BagPhysics, DroppedThroughTheHoleItIsHoled) {
    const FieldLayout field(world->Tuning());
    const Vec3 hole = field.HoleCentre();
    Bag* bag = Throw(hole + Vec3(0, 60, -2), hole, 1, 10);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Holed);
}

// Thrown past the ground's edge it meets nothing: after the flight limit it is floored and dead, not left flying.
TEST_F(BagPhysics, ABagThatTouchesNothingIsFlooredByItsFlightLimit) {
    Bag* bag = Throw({0, 100, 0}, {9000, 0, 0}, 0.6f, 12);
    EXPECT_EQ(bag->State(), Bag::EState::Dead);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Floored);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
