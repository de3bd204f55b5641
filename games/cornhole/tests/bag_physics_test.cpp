// The soft bag on the field: thrown onto the deck it boards and comes to rest; dropped through the hole it is holed;
// thrown where it touches nothing it is floored by its flight limit instead of keeping the turn waiting for ever.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/field_layout.h"
#include "games/cornhole/scene/bag_builder.h"
#include "games/cornhole/scene/cornhole_scene.h"
#include "games/cornhole/scene/field_builder.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_state.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {
namespace {

using tivra::Vec3;

class CornholeBagPhysics : public ::testing::Test {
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
    Bag* Throw(Vec3 from, Vec3 target, float loftN, float seconds, const BagTuning& tuning = {}) {
        hand->SetPosition(from);
        Bag* bag = MakeBag(*scene->CreateObject("Bags"), *world, tuning);
        ThrowData t;
        t.SetThrowPoint(target);
        t.SetWorkingLoftN(loftN);
        t.SetWorkingTwist(0);
        bag->InitializeInHand(*hand, EOwner::Player, t, 0);
        bag->Throw();
        Settle(bag, seconds);
        return bag;
    }

    // Steps a thrown bag until it rests or dies, at most `seconds`.
    void Settle(Bag* bag, float seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            tivra::Engine::Get().RunFrame(1.0f / 60);
            bag->FixedTick(tivra::Time::FixedDeltaTime());
            bag->Tick(1.0f / 60);
            if (bag->State() == Bag::EState::Idle || bag->State() == Bag::EState::Dead) {
                return;
            }
        }
    }

    // Launches a recorded throw from Thokk's hand on the east end as his turn does, on a clear field, and returns
    // where its bag came to rest in the board root's frame.
    Vec3 RestOfRecordedThrow(const ThrowData& recorded, EScoreState* scored = nullptr) {
        world->SetSeed(7);
        ThrowData t(recorded);
        tivra::SceneObject* bags = scene->CreateObject("Bags");
        world->spawnBag = [this, bags] { return MakeBag(*bags, *world); };
        OpponentJig& jig = *world->opponentJig;
        jig.EnsureBagInHand(EOwner::Opponent, t);
        Bag* bag = jig.ThrowBagInHand();
        Settle(bag, 12);
        const Vec3 rest = world->board->MainBoardRoot->InverseTransformPoint(bag->Position());
        if (scored) {
            *scored = bag->ScoreState();
        }
        tivra::Destroy(bags);
        tivra::Engine::Get().RunFrame(1.0f / 60);
        return rest;
    }

    tivra::Scene* scene = nullptr;
    CHWorld* world = nullptr;
    tivra::SceneObject* hand = nullptr;
};

TEST_F(CornholeBagPhysics, OnTheDeckItBoardsAndComesToRest) {
    const FieldLayout field(world->Tuning());
    Bag* bag = Throw({-75, 100, -458}, field.DeckPoint(0, -50), 0.5f, 10);
    EXPECT_EQ(bag->State(), Bag::EState::Idle);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Board);
    EXPECT_LT(std::fabs(bag->Position().x), field.halfWidth);
}

TEST_F(CornholeBagPhysics, DroppedThroughTheHoleItIsHoled) {
    const FieldLayout field(world->Tuning());
    const Vec3 hole = field.HoleCentre();
    Bag* bag = Throw(hole + Vec3(0, 60, -2), hole, 1, 10);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Holed);
}

// The centred build: a solid block of capsules on the bag's own body (one shape of several parts) and a ring of
// sub-bodies each joined to that body. Thrown onto the deck, the ring stays around its block and the bag boards and
// rests; joining a sub-body to the bag's body is refused in any other build.
TEST_F(CornholeBagPhysics, TheCentredBuildCarriesItsBlockOnTheBagsOwnBody) {
    BagTuning tuning;
    tuning.AssemblagePattern = BagTuning::EAssemblagePattern::V5_Centered;
    tuning.AssemblageResolution = 5;
    tuning.CenterResolution = 3;
    const FieldLayout field(world->Tuning());
    Bag* bag = Throw({-75, 100, -458}, field.DeckPoint(0, -50), 0.5f, 10, tuning);
    ASSERT_TRUE(bag->RigidbodyComp);
    EXPECT_TRUE(bag->RigidbodyComp->CompoundShape());
    const auto blocks = bag->Owner().GetComponents<tivra::CapsuleCollider>();
    ASSERT_EQ(blocks.size(), 3u);
    const float h = tuning.BagSize() / 2 - tuning.BagColliderRadius();  // 5.08: the cells sit h/2 apart
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->AttachedBody(), bag->RigidbodyComp.TryGet());
        EXPECT_EQ(blocks[i]->Axis(), tivra::CapsuleCollider::Direction::Z);
        EXPECT_NEAR(blocks[i]->Center().x, (float(i) - 1) * h / 2, 1e-4f);
        EXPECT_NEAR(blocks[i]->Center().z, 0, 1e-4f);
        EXPECT_NEAR(blocks[i]->Height(), h + 2 * tuning.BagColliderRadius(), 1e-4f);
    }
    ASSERT_EQ(bag->BagSubs.size(), 16u);
    EXPECT_EQ(bag->BagSubsReduced.size(), 16u);
    for (const auto& sub : bag->BagSubs) {
        ASSERT_EQ(sub->Joints.size(), 1u) << sub->Owner().Name();
        EXPECT_EQ(sub->Joints[0]->ConnectedBody().TryGet(), bag->RigidbodyComp.TryGet());
        EXPECT_LT(glm::length(sub->Owner().Position() - bag->Position()), tuning.BagSize()) << sub->Owner().Name();
    }
    EXPECT_EQ(bag->BagSubs[6]->Owner().Name(), "BagSub_1_4");  // (1, 1) to (1, 3) lie in the block
    EXPECT_EQ(bag->State(), Bag::EState::Idle);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Board);

    Bag* plain = MakeBag(*scene->CreateObject("Plain"), *world);
    EXPECT_FALSE(plain->RigidbodyComp);
    EXPECT_THROW(plain->AddJointCore(*plain->BagSubs[0], plain->MasterJoint.data()), std::out_of_range);
}

// The two sub-body builds: the hinged plane's nine spheres on twelve joints, each held by the pair's member nearer
// the middle; the truss's eighteen on fifty-three, grown from the middle, its vertical joints running from the top
// layer down and each kind of joint made from its own template, whose settings it takes, with the template joint's
// motion modes, once the bag loosens.
TEST_F(CornholeBagPhysics, TheBuildsLayTheirSubBodiesAndJoinThemFromTheirTemplates) {
    BagTuning plane;
    Bag* flat = MakeBag(*scene->CreateObject("Flat"), *world, plane);
    ASSERT_EQ(flat->BagSubs.size(), 9u);
    size_t joints = 0;
    for (size_t i = 0; i < flat->BagSubs.size(); ++i) {
        const BagSub& sub = *flat->BagSubs[i];
        joints += sub.Joints.size();
        const int x = int(i) / 3, z = int(i) % 3;
        // Only the middle row and column hold joints: the corners hold none.
        if (x != 1 && z != 1) {
            EXPECT_TRUE(sub.Joints.empty()) << sub.Owner().Name();
        }
    }
    EXPECT_EQ(joints, 12u);

    BagTuning truss;
    truss.AssemblagePattern = BagTuning::EAssemblagePattern::V6_Truss2;
    tivra::SceneObject* parent = scene->CreateObject("Truss");
    Bag* box = MakeBag(*parent, *world, truss);
    ASSERT_EQ(box->BagSubs.size(), 18u);
    // Marks on the three templates, to tell which one each joint was made from.
    box->MasterJoint[0].upper = 0.31f;
    box->MasterJointVertical = box->MasterJoint;
    box->MasterJointVertical[0].upper = 0.32f;
    box->MasterJointOutside = box->MasterJoint;
    box->MasterJointOutside[0].upper = 0.33f;
    box->JointSpring = 500;
    box->JointDamper = 5;
    box->Generate();
    tivra::Engine::Get().RunFrame(1.0f / 60);
    ASSERT_EQ(box->BagSubs.size(), 18u);
    joints = 0;
    int vertical = 0;
    for (const auto& ref : box->BagSubs) {
        const BagSub& sub = *ref;
        ASSERT_EQ(sub.Joints.size(), sub.jointTemplates.size());
        for (size_t k = 0; k < sub.Joints.size(); ++k) {
            ++joints;
            // "BagSub_x_y_z": the cells of the two ends.
            const std::string own = sub.Owner().Name();
            const std::string other = sub.Joints[k]->ConnectedBody()->Owner().Name();
            const int ox = own[7] - '0', oy = own[9] - '0', oz = own[11] - '0';
            const int nx = other[7] - '0', ny = other[9] - '0', nz = other[11] - '0';
            const float mark = sub.jointTemplates[k][0].upper;
            EXPECT_EQ(sub.jointTemplates[k][0].limitSpring, 500);
            if (ox == nx && oz == nz) {
                ++vertical;
                EXPECT_EQ(oy, 1) << own << " to " << other;
                EXPECT_EQ(ny, 0) << own << " to " << other;
                EXPECT_FLOAT_EQ(mark, 0.32f);
            } else {
                const bool rim = nx == 0 || nx == 2 || nz == 0 || nz == 2;
                EXPECT_FLOAT_EQ(mark, rim ? 0.33f : 0.31f) << own << " to " << other;
            }
        }
    }
    EXPECT_EQ(joints, 53u);
    EXPECT_EQ(vertical, 9);
    box->SetPhysicsState(Bag::EPhysicsState::Locked);
    EXPECT_EQ(box->BagSubs[10]->Joints[0]->GetAxis(0).motion, tivra::JointMotion::Locked);  // (1, 1, 1)
    box->SetPhysicsState(Bag::EPhysicsState::Unlocked);
    for (const auto& ref : box->BagSubs) {
        for (size_t k = 0; k < ref->Joints.size(); ++k) {
            EXPECT_FLOAT_EQ(ref->Joints[k]->GetAxis(0).upper, ref->jointTemplates[k][0].upper);
            EXPECT_EQ(ref->Joints[k]->GetAxis(3).motion, box->MasterJoint[3].motion);
        }
    }
}

// The lists made from the build follow its order, and the reduced ones its chosen subset; each sphere of the plain
// build is bound to the cloth's bone of its name and sticks, and the cloth follows its bones: a sphere raised
// raises the cloth over it by as much once the bones are posed again. The truss's spheres find no bone of their
// names and are left without one, its middle layer on the slippery side. The binding is traced only when a
// developer asks for it: a bag made in play writes nothing of it.
TEST_F(CornholeBagPhysics, TheSpheresBindTheClothsBonesAndTheClothFollowsThem) {
    tivra::LogCapture log;
    MakeBag(*scene->CreateObject("Quiet"), *world);
    EXPECT_FALSE(log.Contains(").Bind => "));
    BagSub::debugLog = true;
    Bag* bag = MakeBag(*scene->CreateObject("Plain"), *world);
    ASSERT_EQ(bag->BagSubs.size(), 9u);
    ASSERT_EQ(bag->BagSubRigidBodies.size(), 9u);
    ASSERT_EQ(bag->BagSubTransforms.size(), 9u);
    ASSERT_EQ(bag->BagSubRigidBodiesReduced.size(), bag->BagSubsReduced.size());
    for (size_t i = 0; i < bag->BagSubs.size(); ++i) {
        const BagSub& sub = *bag->BagSubs[i];
        EXPECT_EQ(bag->BagSubRigidBodies[i].TryGet(), sub.RigidbodyComp.TryGet());
        EXPECT_EQ(bag->BagSubTransforms[i].TryGet(), &sub.Owner());
        EXPECT_EQ(bag->bagSubInitialPositions[i], sub.Owner().LocalPosition());
        ASSERT_TRUE(sub.BoneTransform) << sub.Owner().Name();
        EXPECT_EQ(sub.BoneTransform->Name(), "Bone" + sub.Owner().Name().substr(6));
        EXPECT_EQ(sub.BoneTransform->Parent(), bag->SkinnedMeshTransform.TryGet());
        EXPECT_FALSE(sub.isSlippery);
        EXPECT_FLOAT_EQ(sub.Collider->Material().friction, sub.StickyPhysicsMat.friction);
    }
    EXPECT_TRUE(log.Contains("bagSub(BagSub_1_2).Bind => Bone_1_2 => Bone_1_2, isSlippery: False"));
    for (size_t i = 0; i < bag->BagSubsReduced.size(); ++i) {
        EXPECT_EQ(bag->BagSubTransformsReduced[i].TryGet(),
                  bag->BagSubTransforms[size_t(bag->BagSubsReduced[i])].TryGet());
    }

    tivra::Engine::Get().RunFrame(1.0f / 60);
    BagSub& middle = *bag->BagSubs[4];
    EXPECT_LT(glm::length(middle.BoneTransform->Position() - middle.Owner().Position()), 1e-4f);
    const tivra::Quat posed = middle.BoneTransform->Rotation(),
                      expected = middle.Owner().Rotation() * middle.boneAdjust;
    EXPECT_NEAR(std::fabs(glm::dot(posed, expected)), 1, 1e-5f);
    const auto& cloth = bag->SkinnedMesh->mesh->positions;
    ASSERT_GT(cloth.size(), 24u);
    const Vec3 over = cloth[24];  // the top face's middle point
    EXPECT_NEAR(over.y - bag->Owner().InverseTransformPoint(middle.Owner().Position()).y,
                bag->Tuning.BagColliderRadius() * 0.75f, 1e-3f);
    middle.Owner().SetPosition(middle.Owner().Position() + Vec3(0, 3, 0));
    bag->bonesMoved.Raise();
    tivra::Engine::Get().RunFrame(1.0f / 60);
    EXPECT_LT(glm::length(middle.BoneTransform->Position() - middle.Owner().Position()), 1e-4f);
    EXPECT_NEAR(bag->SkinnedMesh->mesh->positions[24].y - over.y, 3, 1e-3f);

    BagTuning truss;
    truss.AssemblagePattern = BagTuning::EAssemblagePattern::V6_Truss2;
    Bag* box = MakeBag(*scene->CreateObject("Truss"), *world, truss);
    ASSERT_EQ(box->BagSubs.size(), 18u);
    for (const auto& sub : box->BagSubs) {
        EXPECT_FALSE(sub->BoneTransform) << sub->Owner().Name();
        const bool slippery = sub->Owner().Name().back() == '1';
        EXPECT_EQ(sub->isSlippery, slippery) << sub->Owner().Name();
        EXPECT_FLOAT_EQ(sub->Collider->Material().friction,
                        slippery ? sub->SlipperyPhysicsMat.friction : sub->StickyPhysicsMat.friction);
    }
    EXPECT_TRUE(log.Contains("bagSub(BagSub_0_0_1).Bind => Bone_0_0_1 => , isSlippery: True"));
    BagSub::debugLog = false;
}

// Thrown past the ground's edge it meets nothing: after the flight limit it is floored and dead, not left flying.
TEST_F(CornholeBagPhysics, ABagThatTouchesNothingIsFlooredByItsFlightLimit) {
    Bag* bag = Throw({0, 100, 0}, {9000, 0, 0}, 0.6f, 12);
    EXPECT_EQ(bag->State(), Bag::EState::Dead);
    EXPECT_EQ(bag->ScoreState(), EScoreState::Floored);
}

// The preview draws a recorded throw's line to where its bag rests: each record's resting place is where our physics
// lays that bag (within a few centimetres: a game's own wobble draws differ). TIVRA_CORNHOLE_PRINT_RESTS=1 prints
// every throw's place as a table row, for when the throws or the physics change.
TEST_F(CornholeBagPhysics, RecordedOpponentThrowsRestWhereTheirRecordsSay) {
    const bool print = std::getenv("TIVRA_CORNHOLE_PRINT_RESTS") != nullptr;
    for (const ThrowData& recorded : world->aiTuning->Throws) {
        EScoreState scored = EScoreState::NoScore;
        const Vec3 rest = RestOfRecordedThrow(recorded, &scored);
        if (print) {
            std::printf("    {\"%s\", %.1ff, %.1ff, %.1ff},  // %d\n", recorded.Name.c_str(), rest.x, rest.y, rest.z,
                        int(scored));
        }
        const Vec3 stored = recorded.FinalDestination();
        EXPECT_NE(stored, Vec3(0)) << recorded.Name;
        EXPECT_LT(glm::length(rest - stored), 3.0f)
            << recorded.Name << " rests at " << rest.x << ", " << rest.y << ", " << rest.z;
    }
}

// A bag hitting another sounds the last entry whose threshold lies below the hit's speed, none below every one.
TEST(CornholeBagSounds, ABagHittingAnotherSoundsByTheSpeedOfTheHit) {
    const std::vector<BagHitsBagSound> sounds = {{"soft", 0}, {"", 100}, {"hard", 200}};
    const struct {
        float speed;
        const char* sound;
    } cases[] = {{0, nullptr}, {0.5f, "soft"}, {100, "soft"}, {150, ""}, {200, ""}, {201, "hard"}};
    for (const auto& c : cases) {
        const BagHitsBagSound* found = BagHitsBagSoundFor(sounds, c.speed);
        if (c.sound) {
            ASSERT_NE(found, nullptr) << c.speed;
            EXPECT_EQ(found->Sound, c.sound) << c.speed;
        } else {
            EXPECT_EQ(found, nullptr) << c.speed;
        }
    }
    EXPECT_EQ(BagHitsBagSoundFor({}, 500), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
