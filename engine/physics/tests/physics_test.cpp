#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/six_axis_joint.h"
#include "engine/physics/tests/test_table.h"

namespace tivra {
namespace {

using test::kBallRadius;
using test::kFullPower;
using test::TestTable;

// Hears every contact of its object, in the order they come.
struct Ear : Component, ContactListener {
    struct Heard {
        std::string what;
        std::string other;
        uint64_t order;
        Vec3 velocity;  // this body's velocity when it heard
    };
    std::vector<Heard>* journal = nullptr;
    void Note(const char* what, const Contact& contact) {
        if (!journal) {
            return;
        }
        Collider* other = contact.other.TryGet();
        Rigidbody* own = Owner().GetComponent<Rigidbody>();
        journal->push_back({Owner().Name() + "." + what, other ? other->Owner().Name() : "(gone)", contact.order,
                            own ? own->Velocity() : Vec3(0)});
    }
    void OnContactBegin(const Contact& contact) override { Note("begin", contact); }
    void OnContactEnd(const Contact& contact) override { Note("end", contact); }
    void OnTriggerEnter(const Contact& contact) override { Note("enter", contact); }
    void OnTriggerExit(const Contact& contact) override { Note("exit", contact); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Table");
    }
    void TearDown() override {
        Engine::Get().Reset();
        PhysicsWorld::Get().Reset();
        EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0u);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
    // A fresh table for each case of a table of cases.
    TestTable& NewTable() {
        table.reset();
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Table");
        table = std::make_unique<TestTable>(*scene);
        return *table;
    }
    static float AngleBetween(Vec3 a, Vec3 b) {
        float c = glm::dot(glm::normalize(a), glm::normalize(b));
        return std::acos(Clamp(c, -1.0f, 1.0f)) * kRadToDeg;
    }

    Scene* scene = nullptr;
    std::unique_ptr<TestTable> table;
    LogCapture log;
};

// The object ball leaves along the line from the ghost ball's centre through its own, and keeps to it.
TEST_F(PhysicsTest, ACutShotFollowsItsAimLineAtEveryPower) {
    for (float cut : {0.0f, 10.0f, 30.0f, 45.0f, 60.0f, 75.0f}) {
        for (float power : {0.7f, 1.5f, 3.0f, 5.0f, kFullPower}) {
            TestTable& t = NewTable();
            Vec3 aim(std::cos(cut * kDegToRad), 0, std::sin(cut * kDegToRad));
            Rigidbody* object = t.AddBall(0, 0);
            Vec3 ghost = object->Position() - aim * (2 * kBallRadius);
            Rigidbody* cue = t.AddBall(ghost.x - 0.25f, ghost.z);
            std::vector<Ear::Heard> heard;
            object->Owner().AddComponent<Ear>()->journal = &heard;
            TestTable::Strike(*cue, Vec3(1, 0, 0), power);
            Vec3 start = object->Position();
            for (int i = 0; i < 300 && glm::length(object->Position() - start) < 0.3f; ++i) {
                PhysicsWorld::Get().Simulate(0.02f);
            }
            std::string where = "cut " + std::to_string(cut) + " power " + std::to_string(power);
            auto left = std::find_if(heard.begin(), heard.end(),
                                     [&](const Ear::Heard& h) { return h.what == "Ball0.end" && h.other == "Ball1"; });
            ASSERT_NE(left, heard.end()) << where;
            EXPECT_LT(AngleBetween(left->velocity, aim), 1.0f) << where;
            Vec3 moved = object->Position() - start;
            if (glm::length(moved) > 0.05f) {
                EXPECT_LT(AngleBetween(moved, aim), 1.0f) << where;
            }
        }
    }
}

// Draw brings the cue ball back from a full hit, follow carries it on, and side spin throws it off a cushion.
TEST_F(PhysicsTest, DrawFollowAndSideSpinWork) {
    auto fullHit = [&](float tipHeight) {
        TestTable& t = NewTable();
        t.AddBall(0, 0);
        Rigidbody* cue = t.AddBall(-0.4f, 0);
        TestTable::Strike(*cue, Vec3(1, 0, 0), 3.0f, Vec2(0, tipHeight));
        EXPECT_GT(t.RunToRest(), 0);
        return cue->Position().x;
    };
    float contact = -2 * kBallRadius;
    float draw = fullHit(-0.6f);
    float center = fullHit(0);
    float follow = fullHit(0.6f);
    EXPECT_LT(draw, contact - 0.1f);
    EXPECT_GT(follow, center + 0.1f);
    EXPECT_GT(center, contact);  // rolling by the time it arrives, so it follows a little

    // Straight into the north cushion: side spin sends the ball back off to its own side.
    auto sideways = [&](float tipSide) {
        TestTable& t = NewTable();
        Rigidbody* cue = t.AddBall(0, 0.2f);
        TestTable::Strike(*cue, Vec3(0, 0, 1), 2.0f, Vec2(tipSide, 0));
        for (int i = 0; i < 100 && cue->Velocity().z >= 0; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        PhysicsWorld::Get().Simulate(0.1f);
        Vec3 v = cue->Velocity();
        EXPECT_LT(v.z, 0);
        return std::atan2(v.x, -v.z) * kRadToDeg;
    };
    float right = sideways(0.6f);
    float none = sideways(0);
    float left = sideways(-0.6f);
    EXPECT_NEAR(none, 0, 0.1f);
    EXPECT_GT(right, 5);
    EXPECT_LT(left, -5);
    EXPECT_NEAR(right, -left, 0.5f);
}

// At full power and at break speed, no ball ends up inside another or beyond a cushion.
TEST_F(PhysicsTest, NoBallPassesThroughABallOrACushionAtFullPower) {
    for (float speed : {kFullPower, test::kBreakSpeed}) {
        for (int direction = 0; direction < 8; ++direction) {
            TestTable& t = NewTable();
            t.AddRack(0.4f);
            Rigidbody* cue = t.AddBall(-0.6f, 0);
            float angle = float(direction) * 45.0f * kDegToRad;
            TestTable::Strike(*cue, Vec3(std::cos(angle), 0, std::sin(angle)), speed);
            float deepest = 0;
            for (int step = 0; step < 150; ++step) {
                PhysicsWorld::Get().Simulate(0.02f);
                for (size_t i = 0; i < t.balls.size(); ++i) {
                    Vec3 p = t.balls[i]->Position();
                    ASSERT_LE(std::abs(p.x), test::kHalfLength - kBallRadius + 0.002f) << "ball " << i;
                    ASSERT_LE(std::abs(p.z), test::kHalfWidth - kBallRadius + 0.002f) << "ball " << i;
                    for (size_t j = i + 1; j < t.balls.size(); ++j) {
                        deepest = std::max(deepest, 2 * kBallRadius - glm::length(p - t.balls[j]->Position()));
                    }
                }
            }
            EXPECT_LT(deepest, 0.001f) << "speed " << speed << " direction " << direction;
        }
    }
    // Head on at break speed: the struck ball takes nearly all of it and the cue ball stays behind it.
    TestTable& t = NewTable();
    Rigidbody* object = t.AddBall(0, 0);
    Rigidbody* cue = t.AddBall(-0.1f, 0);
    TestTable::Strike(*cue, Vec3(1, 0, 0), test::kBreakSpeed);
    PhysicsWorld::Get().Simulate(0.02f);
    EXPECT_GT(object->Velocity().x, 0.85f * test::kBreakSpeed);
    EXPECT_LT(cue->Position().x, object->Position().x - 2 * kBallRadius + 0.001f);
}

// A break and a run of shots, played twice on fresh tables: every shot comes to rest, and both runs end
// with the same table, bit for bit.
TEST_F(PhysicsTest, EveryShotComesToRestAndTheSameShotsGiveTheSameTable) {
    auto play = [&](std::vector<float>& restTimes) {
        TestTable& t = NewTable();
        t.AddRack(0.5f);
        Rigidbody* cue = t.AddBall(-0.6f, 0.01f);
        TestTable::Strike(*cue, Vec3(1, 0, 0), test::kBreakSpeed);
        restTimes.push_back(t.RunToRest());
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int shot = 0; shot < 6; ++shot) {
            float angle = next() * 2 * kPi;
            float power = 1.0f + next() * (kFullPower - 1.0f);
            Vec2 tip(next() * 1.2f - 0.6f, next() * 1.2f - 0.6f);
            TestTable::Strike(*cue, Vec3(std::cos(angle), 0, std::sin(angle)), power, tip);
            restTimes.push_back(t.RunToRest());
        }
        std::vector<float> layout;
        for (Rigidbody* ball : t.balls) {
            Vec3 p = ball->Position();
            Quat q = ball->Rotation();
            layout.insert(layout.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return layout;
    };
    std::vector<float> firstTimes, secondTimes;
    std::vector<float> first = play(firstTimes);
    std::vector<float> second = play(secondTimes);
    for (float seconds : firstTimes) {
        EXPECT_GT(seconds, 0) << "a shot did not come to rest within a minute";
    }
    EXPECT_EQ(firstTimes, secondTimes);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// Each ball hears each of its contacts end once, from its own side, in the order the impacts happened, and
// a contact ends even when the other side leaves the world.
TEST_F(PhysicsTest, ContactsEndOnceFromEachSideInImpactOrder) {
    TestTable& t = NewTable();
    std::vector<Ear::Heard> heard;
    // A row: the cue ball strikes A, A strikes B, B strikes the east cushion. Then a fast thin cut on C.
    Rigidbody* cue = t.AddBall(-0.8f, 0);
    t.AddBall(-0.4f, 0);
    t.AddBall(0.2f, 0);
    Rigidbody* thin = t.AddBall(-0.8f, 0.3f);
    t.AddBall(-0.2f, 0.3f + 2 * kBallRadius - 0.001f);  // overlapped by 1 mm of the passing ball's width
    for (Rigidbody* ball : t.balls) {
        ball->Owner().AddComponent<Ear>()->journal = &heard;
    }
    t.scene.CreateObject("x");  // not a ball, not heard
    TestTable::Strike(*cue, Vec3(1, 0, 0), 4.0f);
    TestTable::Strike(*thin, Vec3(1, 0, 0), kFullPower);
    EXPECT_GT(t.RunToRest(), 0);

    // Contacts with the cloth and the cushions aside, the ball-to-ball ends in the order heard. Each contact
    // (one order number) begins once and ends once on each side.
    std::vector<std::string> ends;
    std::map<uint64_t, std::vector<std::string>> endsOf, beginsOf;
    uint64_t lastOrder = 0;
    bool ordered = true;
    for (const Ear::Heard& h : heard) {
        if (h.other.rfind("Ball", 0) != 0) {
            continue;
        }
        std::string pair = h.what.substr(0, h.what.find('.')) + "-" + h.other;
        if (h.what.ends_with(".begin")) {
            beginsOf[h.order].push_back(pair);
        } else if (h.what.ends_with(".end")) {
            ends.push_back(pair);
            endsOf[h.order].push_back(pair);
            ordered = ordered && h.order >= lastOrder;
            lastOrder = h.order;
        }
    }
    ASSERT_GE(ends.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(ends.begin(), ends.begin() + 6),
              (std::vector<std::string>{"Ball3-Ball4", "Ball4-Ball3", "Ball0-Ball1", "Ball1-Ball0", "Ball1-Ball2",
                                        "Ball2-Ball1"}));
    EXPECT_TRUE(ordered);
    EXPECT_EQ(beginsOf.size(), endsOf.size());
    for (const auto& [order, sides] : endsOf) {
        ASSERT_EQ(sides.size(), 2u) << "contact " << order;
        std::string a = sides[0], b = sides[1];
        EXPECT_EQ(b, a.substr(a.find('-') + 1) + "-" + a.substr(0, a.find('-')));
        EXPECT_EQ(beginsOf[order], sides);
    }

    // Two balls touching; one is destroyed, and the other hears the contact end.
    TestTable& u = NewTable();
    heard.clear();
    Rigidbody* a = u.AddBall(0, 0);
    Rigidbody* b = u.AddBall(2 * kBallRadius - 0.0002f, 0);
    a->Owner().AddComponent<Ear>()->journal = &heard;
    PhysicsWorld::Get().Simulate(0.02f);
    ASSERT_TRUE(
        std::any_of(heard.begin(), heard.end(), [](auto& h) { return h.what == "Ball0.begin" && h.other == "Ball1"; }));
    Destroy(&b->Owner());
    Engine::Get().StepFrames(1);  // the object goes at the end of the frame
    PhysicsWorld::Get().Simulate(0.02f);
    EXPECT_TRUE(
        std::any_of(heard.begin(), heard.end(), [](auto& h) { return h.what == "Ball0.end" && h.other == "(gone)"; }));
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.collider->Owner().Name());
    }
    return names;
}

std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    names.reserve(colliders.size());
    for (const Ref<Collider>& collider : colliders) {
        names.push_back(collider->Owner().Name());
    }
    return names;
}

// Casts return every hit, nearest first, triggers too unless filtered out; overlaps answer in the order the
// colliders joined; and a move made by hand is seen by the very next query.
TEST_F(PhysicsTest, QueriesSeeEverythingInAFixedOrderAndMovesAtOnce) {
    TestTable& t = NewTable();
    Rigidbody* far = t.AddBall(0.6f, 0);     // Ball0
    Rigidbody* near = t.AddBall(0.2f, 0);    // Ball1
    Rigidbody* middle = t.AddBall(0.4f, 0);  // Ball2
    SceneObject* pocket = t.scene.CreateObject("Pocket");
    pocket->SetPosition(Vec3(0.3f, kBallRadius, 0));
    auto* zone = pocket->AddComponent<SphereCollider>();
    zone->SetRadius(0.02f);
    zone->SetTrigger(true);
    middle->Owner().layer = 3;

    PhysicsWorld& world = PhysicsWorld::Get();
    Vec3 from(-0.5f, kBallRadius, 0);
    auto hits = world.RaycastAll(from, Vec3(1, 0, 0), 2.0f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Ball1", "Pocket", "Ball2", "Ball0", "CushionEast"}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_NEAR(hits[0].distance, 0.7f - kBallRadius, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_EQ(hits[0].body, near);
    EXPECT_FALSE(hits[1].body);

    EXPECT_EQ(Names(world.RaycastAll(from, Vec3(1, 0, 0), 2.0f, {.layerMask = ~(1u << 3), .triggers = false})),
              (std::vector<std::string>{"Ball1", "Ball0", "CushionEast"}));

    // A ball-sized sphere from Ball1's own place: it overlaps Ball1 at the start, then meets the rest.
    auto swept = world.SphereCastAll(near->Position(), kBallRadius, Vec3(1, 0, 0), 0.5f, {.triggers = false});
    EXPECT_EQ(Names(swept), (std::vector<std::string>{"Bed", "Ball1", "Ball2", "Ball0"}));
    ASSERT_EQ(swept.size(), 4u);
    EXPECT_EQ(swept[1].distance, 0);
    EXPECT_NEAR(swept[2].distance, 0.2f - 2 * kBallRadius, 1e-3f);
    // Looking through the ball it starts in, the cast meets the rest just as before.
    QueryFilter through{.triggers = false};
    through.ignore = near->Owner().GetComponent<Collider>();
    auto past = world.SphereCastAll(near->Position(), kBallRadius, Vec3(1, 0, 0), 0.5f, through);
    EXPECT_EQ(Names(past), (std::vector<std::string>{"Bed", "Ball2", "Ball0"}));
    ASSERT_EQ(past.size(), 3u);
    EXPECT_EQ(past[1].distance, swept[2].distance);
    EXPECT_EQ(Names(world.RaycastAll(from, Vec3(1, 0, 0), 2.0f, through)),
              (std::vector<std::string>{"Ball2", "Ball0", "CushionEast"}));

    EXPECT_EQ(Names(world.OverlapSphere(Vec3(0.4f, kBallRadius, 0), 0.25f)),
              (std::vector<std::string>{"Bed", "Ball0", "Ball1", "Ball2", "Pocket"}));

    // Moved by hand and by body, and looked for at once, without a step between.
    far->SetPosition(Vec3(-0.8f, kBallRadius, 0.3f));
    near->Owner().SetPosition(Vec3(-0.8f, kBallRadius, -0.3f));
    EXPECT_EQ(Names(world.OverlapSphere(Vec3(-0.8f, kBallRadius, 0.3f), kBallRadius, {.layerMask = ~1u << 0})),
              (std::vector<std::string>{}));
    EXPECT_EQ(Names(world.OverlapSphere(Vec3(-0.8f, kBallRadius + 0.01f, 0.3f), 0.01f)),
              (std::vector<std::string>{"Ball0"}));
    EXPECT_EQ(Names(world.OverlapSphere(Vec3(-0.8f, kBallRadius + 0.01f, -0.3f), 0.01f)),
              (std::vector<std::string>{"Ball1"}));
    EXPECT_EQ(Names(world.OverlapBox(Vec3(0.6f, 0.06f, 0), Vec3(0.05f))), (std::vector<std::string>{}));
    EXPECT_EQ(Names(world.OverlapBox(Vec3(0.4f, 0.06f, 0), Vec3(0.05f))), (std::vector<std::string>{"Ball2"}));
    EXPECT_TRUE(world.RaycastAll(from, Vec3(0), 1).empty());
    EXPECT_TRUE(world.RaycastAll(from, Vec3(1, 0, 0), std::nanf("")).empty());
}

// A trigger reports a ball entering and leaving, once each, to both sides, and never stops it.
TEST_F(PhysicsTest, TriggersReportEntryAndExitWithoutPushing) {
    TestTable& t = NewTable();
    std::vector<Ear::Heard> heard;
    SceneObject* pocket = t.scene.CreateObject("Pocket");
    pocket->SetPosition(Vec3(0, kBallRadius, 0));
    auto* zone = pocket->AddComponent<BoxCollider>();
    zone->SetSize(Vec3(0.1f));
    zone->SetTrigger(true);
    pocket->AddComponent<Ear>()->journal = &heard;
    Rigidbody* ball = t.AddBall(-0.3f, 0);
    ball->Owner().AddComponent<Ear>()->journal = &heard;
    TestTable::Strike(*ball, Vec3(1, 0, 0), 2.0f);
    for (int i = 0; i < 50; ++i) {
        PhysicsWorld::Get().Simulate(0.02f);
    }
    std::vector<std::string> told;
    for (const Ear::Heard& h : heard) {
        if (h.what.find("enter") != std::string::npos || h.what.find("exit") != std::string::npos) {
            told.push_back(h.what + ":" + h.other);
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"Pocket.enter:Ball0", "Ball0.enter:Pocket", "Pocket.exit:Ball0",
                                              "Ball0.exit:Pocket"}));
    EXPECT_GT(ball->Position().x, 0.3f);
}

// Layers that do not collide pass through each other; switching it back makes them meet again.
TEST_F(PhysicsTest, LayersThatDoNotCollidePassThrough) {
    for (bool collide : {false, true}) {
        TestTable& t = NewTable();
        PhysicsWorld::Get().SetLayerCollision(1, 2, collide);
        Rigidbody* a = t.AddBall(-0.2f, 0);
        Rigidbody* b = t.AddBall(0.2f, 0);
        a->Owner().layer = 1;
        b->Owner().layer = 2;
        TestTable::Strike(*a, Vec3(1, 0, 0), 3.0f);
        for (int i = 0; i < 20; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        EXPECT_EQ(a->Position().x > b->Position().x, !collide);
        EXPECT_EQ(PhysicsWorld::Get().LayersCollide(2, 1), collide);
    }
}

// An ignored pair passes through each other without a contact, also a ball resting at the start, and meets again
// once the pair is allowed; the pair outlives a spell out of the world. A third ball still stops the first.
TEST_F(PhysicsTest, IgnoredPairsPassThroughAndHearNothing) {
    for (bool ignore : {true, false}) {
        TestTable& t = NewTable();
        Rigidbody* a = t.AddBall(-0.2f, 0);
        Rigidbody* b = t.AddBall(0.2f, 0);
        Rigidbody* c = t.AddBall(0.6f, 0);
        std::vector<Ear::Heard> heard;
        a->Owner().AddComponent<Ear>()->journal = &heard;
        auto& sa = *a->Owner().GetComponent<SphereCollider>();
        auto& sb = *b->Owner().GetComponent<SphereCollider>();
        PhysicsWorld::Get().IgnoreCollision(sa, sb, true);
        // Out of the world and back: the pair is still ignored until it is allowed.
        b->Owner().SetActive(false);
        b->Owner().SetActive(true);
        PhysicsWorld::Get().IgnoreCollision(sb, sa, ignore);
        EXPECT_EQ(PhysicsWorld::Get().CollisionIgnored(sa, sb), ignore);
        TestTable::Strike(*a, Vec3(1, 0, 0), 3.0f);
        for (int i = 0; i < 20; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        bool metB = false, metC = false;
        for (const Ear::Heard& h : heard) {
            metB |= h.other == b->Owner().Name();
            metC |= h.other == c->Owner().Name();
        }
        EXPECT_EQ(metB, !ignore);
        EXPECT_EQ(a->Position().x > b->Position().x, ignore);
        // Passed through b, a still meets c.
        if (ignore) {
            EXPECT_TRUE(metC);
        }
        EXPECT_LT(a->Position().x, c->Position().x);
    }
    PhysicsWorld::Get().Reset();
    TestTable& t = NewTable();
    Rigidbody* a = t.AddBall(-0.2f, 0);
    Rigidbody* b = t.AddBall(0.2f, 0);
    PhysicsWorld::Get().IgnoreCollision(*a->Owner().GetComponent<SphereCollider>(),
                                        *b->Owner().GetComponent<SphereCollider>());
    PhysicsWorld::Get().Reset();
    EXPECT_FALSE(PhysicsWorld::Get().CollisionIgnored(*a->Owner().GetComponent<SphereCollider>(),
                                                      *b->Owner().GetComponent<SphereCollider>()));
}

// Damping takes v *= 1 - d * dt once a Simulate call, whatever the number of inner steps.
TEST_F(PhysicsTest, DampingFollowsTheGamesPrediction) {
    TestTable& t = NewTable();
    PhysicsWorld::Get().SetGravity(Vec3(0));
    SceneObject* object = t.scene.CreateObject("Puck");
    object->SetPosition(Vec3(0, 1, 0));
    auto* body = object->AddComponent<Rigidbody>();
    body->SetDamping(0.65f, 0.85f);
    body->SetVelocity(Vec3(5, 0, 0));
    body->SetAngularVelocity(Vec3(0, 3, 0));
    float v = 5, w = 3, x = 0;
    for (float dt : {0.02f, 0.02f, 0.005f, 0.04f}) {
        PhysicsWorld::Get().Simulate(dt);
        v *= 1 - 0.65f * dt;
        w *= 1 - 0.85f * dt;
        x += v * dt;
    }
    EXPECT_NEAR(body->Velocity().x, v, 1e-5f);
    EXPECT_NEAR(body->AngularVelocity().y, w, 1e-5f);
    EXPECT_NEAR(object->Position().x, x, 1e-5f);
    EXPECT_GT(PhysicsWorld::Get().LastInnerSteps(), 1);
}

// A torque spins a free ball about its axis by its inertia (a solid sphere's 2/5 m r^2) and leaves it in place.
TEST_F(PhysicsTest, TorqueSpinsABodyByItsInertia) {
    TestTable& t = NewTable();
    PhysicsWorld::Get().SetGravity(Vec3(0));
    SceneObject* object = t.scene.CreateObject("Ball");
    object->SetPosition(Vec3(0, 1, 0));
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(0.12f);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(0.6f);
    body->SetDamping(0, 0);
    const float inertia = 0.4f * 0.6f * 0.12f * 0.12f;
    body->AddTorque(Vec3(0.01f, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(body->AngularVelocity().x, 0.01f / inertia, 1e-3f);
    body->AddTorque(Vec3(0, 0, 2), ForceMode::VelocityChange);
    EXPECT_NEAR(body->AngularVelocity().z, 2, 1e-5f);
    // Newton metres over one step of 20 ms.
    body->AddTorque(Vec3(0, 0.001f, 0));
    PhysicsWorld::Get().Simulate(0.02f);
    EXPECT_NEAR(body->AngularVelocity().y, 0.001f * 0.02f / inertia, 1e-3f);
    EXPECT_NEAR(object->Position().x, 0, 1e-6f);
    EXPECT_THROW(body->AddTorque(Vec3(std::nanf(""), 0, 0)), std::invalid_argument);
}

// A kinematic paddle moved by the game pushes a ball along and feels nothing itself.
TEST_F(PhysicsTest, KinematicBodiesPushAndAreNotPushed) {
    TestTable& t = NewTable();
    Rigidbody* ball = t.AddBall(0.1f, 0);
    SceneObject* paddle = t.scene.CreateObject("Paddle");
    paddle->SetPosition(Vec3(0, kBallRadius, 0));
    auto* box = paddle->AddComponent<BoxCollider>();
    box->SetSize(Vec3(0.02f, 0.04f, 0.2f));
    auto* body = paddle->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        body->MovePosition(Vec3(0.02f * float(i), kBallRadius, 0));
        PhysicsWorld::Get().Simulate(0.02f);
    }
    EXPECT_NEAR(paddle->Position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(paddle->Position().y, kBallRadius, 1e-5f);
    EXPECT_GT(ball->Position().x, 0.2f + 0.01f + kBallRadius - 0.002f);
    // Made dynamic again, it falls onto the cloth.
    body->SetKinematic(false);
    for (int i = 0; i < 20; ++i) {
        PhysicsWorld::Get().Simulate(0.02f);
    }
    EXPECT_LT(paddle->Position().y, 0.021f);
}

// A body hung from the world by a joint with its linear axes locked swings about the anchor; with a linear
// axis free it slides along it.
TEST_F(PhysicsTest, JointsHoldTheirLockedAxes) {
    TestTable& t = NewTable();
    SceneObject* bob = t.scene.CreateObject("Bob");
    bob->SetPosition(Vec3(0.3f, 1, 0));
    bob->AddComponent<SphereCollider>()->SetRadius(0.02f);
    bob->AddComponent<Rigidbody>();
    auto* joint = bob->AddComponent<SixAxisJoint>();
    joint->SetAnchor(Vec3(-0.3f, 0, 0));  // the pivot, 0.3 m to the side
    for (int axis = 3; axis < 6; ++axis) {
        joint->SetAxis(axis, {.motion = JointMotion::Free});
    }
    Vec3 pivot(0, 1, 0);
    float lowest = 1;
    for (int i = 0; i < 30; ++i) {
        PhysicsWorld::Get().Simulate(0.02f);
        EXPECT_NEAR(glm::length(bob->Position() - pivot), 0.3f, 0.003f);
        lowest = std::min(lowest, bob->Position().y);
    }
    EXPECT_LT(lowest, 0.8f);  // it swung down

    // A second body, turned by nothing, may drop 10 cm along the joint's Y axis and no further.
    SceneObject* slider = t.scene.CreateObject("Slider");
    slider->SetPosition(Vec3(-0.5f, 1, 0));
    slider->AddComponent<BoxCollider>()->SetSize(Vec3(0.05f));
    slider->AddComponent<Rigidbody>();
    auto* rail = slider->AddComponent<SixAxisJoint>();
    rail->SetAxis(1, {.motion = JointMotion::Limited, .lower = -0.1f, .upper = 0.1f});
    for (int i = 0; i < 50; ++i) {
        PhysicsWorld::Get().Simulate(0.02f);
    }
    EXPECT_NEAR(slider->Position().y, 0.9f, 0.003f);
    EXPECT_NEAR(slider->Position().x, -0.5f, 0.001f);
    EXPECT_NEAR(rail->Offset(1), -0.1f, 0.003f);

    // A third body locked to the second rides along with it, 10 cm to its side.
    SceneObject* rider = t.scene.CreateObject("Rider");
    rider->SetPosition(slider->Position() + Vec3(0.1f, 0, 0));
    rider->AddComponent<BoxCollider>()->SetSize(Vec3(0.05f));
    rider->AddComponent<Rigidbody>();
    rider->AddComponent<SixAxisJoint>()->SetConnectedBody(slider->GetComponent<Rigidbody>());
    slider->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0.5f, 0));
    float highest = 0;
    for (int i = 0; i < 10; ++i) {
        PhysicsWorld::Get().Simulate(0.02f);
        EXPECT_NEAR(glm::length(rider->Position() - slider->Position() - Vec3(0.1f, 0, 0)), 0, 0.003f);
        highest = std::max(highest, slider->Position().y);
    }
    EXPECT_GT(highest, 0.902f);  // thrown up with its load, and back
    EXPECT_THROW(joint->SetAxis(6, {}), std::out_of_range);
}

// Past a soft limit a body hangs on the limit's spring, about m g / k below it; a drive's spring holds it at its
// target and a motor turns it at its speed; the frame's rotation turns the axes. New axes on a joint in the world
// keep its bodies where they are joined.
TEST_F(PhysicsTest, JointsTakeSoftLimitsDrivesAndATurnedFrame) {
    TestTable& t = NewTable();
    auto hang = [&](const char* name, Vec3 at) {
        SceneObject* o = t.scene.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(0.02f);
        o->AddComponent<Rigidbody>();
        return o;
    };
    auto run = [](int steps) {
        for (int i = 0; i < steps; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
    };
    // Limited to 10 cm either way with a limit spring of 200 N/m: 1 kg sags 4.9 cm past it.
    SceneObject* soft = hang("Soft", Vec3(-1, 1, 0));
    auto* softJoint = soft->AddComponent<SixAxisJoint>();
    softJoint->SetAxis(
        1, {.motion = JointMotion::Limited, .lower = -0.1f, .upper = 0.1f, .limitSpring = 200, .limitDamper = 20});
    // The same stops, hard.
    SceneObject* hard = hang("Hard", Vec3(-0.5f, 1, 0));
    hard->AddComponent<SixAxisJoint>()->SetAxis(1, {.motion = JointMotion::Limited, .lower = -0.1f, .upper = 0.1f});
    // A free axis with a stiff spring whose target is 5 cm up: it holds the body just under the target.
    SceneObject* driven = hang("Driven", Vec3(0, 1, 0));
    auto* drive = driven->AddComponent<SixAxisJoint>();
    drive->SetAxis(1,
                   {.motion = JointMotion::Free, .springStiffness = 5000, .springDamping = 100, .springTarget = 0.05f});
    // Turned about world up at 90 degrees a second by a motor.
    SceneObject* spun = hang("Spun", Vec3(0.5f, 1, 0));
    spun->GetComponent<Rigidbody>()->SetUseGravity(false);
    // A small sphere turning slowly would count as still by the world's energy threshold, and sleep.
    spun->GetComponent<Rigidbody>()->SetSleepThresholds(0.001f, 0.001f);
    spun->AddComponent<SixAxisJoint>()->SetAxis(
        4, {.motion = JointMotion::Free, .motorVelocity = 90, .motorMaxForce = 10});
    // Slid along X at half a metre a second.
    SceneObject* pushed = hang("Pushed", Vec3(1.5f, 1, 0));
    pushed->GetComponent<Rigidbody>()->SetUseGravity(false);
    pushed->GetComponent<Rigidbody>()->SetSleepThresholds(0.001f, 0.001f);
    pushed->AddComponent<SixAxisJoint>()->SetAxis(
        0, {.motion = JointMotion::Free, .motorVelocity = 0.5f, .motorMaxForce = 10});
    // Its only free axis is its local X, turned to point down: it falls.
    SceneObject* turned = hang("Turned", Vec3(1, 1, 0));
    auto* rail = turned->AddComponent<SixAxisJoint>();
    rail->SetFrameRotation(AngleAxis(-90, Vec3(0, 0, 1)));
    rail->SetAxis(0, {.motion = JointMotion::Limited, .lower = -0.3f, .upper = 0.3f});
    run(100);
    EXPECT_NEAR(soft->Position().y, 1 - 0.1f - 9.81f / 200, 0.006f);
    EXPECT_NEAR(hard->Position().y, 0.9f, 0.003f);
    EXPECT_NEAR(driven->Position().y, 1.05f - 9.81f / 5000, 0.003f);
    EXPECT_NEAR(turned->Position().y, 0.7f, 0.005f);
    EXPECT_NEAR(turned->Position().x, 1, 0.001f);
    Vec3 facing = spun->GetComponent<Rigidbody>()->Rotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(spun->GetComponent<Rigidbody>()->AngularVelocity().y, 90 * kDegToRad, 0.05f);
    EXPECT_GT(std::fabs(facing.z), 0.1f);  // it has turned
    EXPECT_NEAR(pushed->GetComponent<Rigidbody>()->Velocity().x, 0.5f, 0.02f);

    // Locked again where it hangs: the soft body goes back to the joint's rest, not to where it was locked.
    softJoint->SetAxis(1, {});
    run(50);
    EXPECT_NEAR(soft->Position().y, 1, 0.003f);
}

// Spheres that keep out of the ball impacts meet through the library's contacts: they still stop each other, but
// the world cuts no inner step at their meeting.
TEST_F(PhysicsTest, SpheresOutOfTheBallImpactsMeetByContactsAlone) {
    auto meet = [&](bool impacts) {
        TestTable& t = NewTable();
        PhysicsWorld::Get().SetGravity(Vec3(0));
        Rigidbody* a = t.AddBall(-0.2f, 0);
        Rigidbody* b = t.AddBall(0.2f, 0);
        a->SetBallImpacts(impacts);
        b->SetBallImpacts(impacts);
        a->SetVelocity(Vec3(2, 0, 0));
        b->SetVelocity(Vec3(-2, 0, 0));
        int steps = 0;
        for (int i = 0; i < 10; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
            steps += PhysicsWorld::Get().LastInnerSteps();
        }
        EXPECT_GT(b->Position().x - a->Position().x, 2 * kBallRadius - 0.005f) << impacts;
        EXPECT_LT(a->Velocity().x, 1) << impacts;
        return steps;
    };
    int cut = meet(true);
    int uncut = meet(false);
    EXPECT_LT(uncut, cut);
}

// The eight corners and twelve triangles of a box, for mesh colliders.
void BoxMesh(Vec3 half, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    vertices.clear();
    for (int i = 0; i < 8; ++i) {
        vertices.push_back(Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
    }
    indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

// A cushion made of triangles turns a full-power ball back like a box does, and a convex hull falls onto the
// cloth and stays there. A mesh index out of range is refused before anything changes.
TEST_F(PhysicsTest, MeshCushionsTurnBallsBackAndConvexBodiesRest) {
    for (float angle : {0.0f, 20.0f, 40.0f}) {
        TestTable& t = NewTable();
        SceneObject* jaw = t.scene.CreateObject("Jaw");
        jaw->SetPosition(Vec3(0.5f, kBallRadius, 0));
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        BoxMesh(Vec3(0.01f, kBallRadius, 0.3f), vertices, indices);
        auto* mesh = jaw->AddComponent<MeshCollider>();
        mesh->SetMesh(vertices, indices);
        mesh->SetMaterial(test::CushionMaterial());
        Rigidbody* ball = t.AddBall(0.2f, -0.1f);
        float radians = angle * kDegToRad;
        TestTable::Strike(*ball, Vec3(std::cos(radians), 0, std::sin(radians)), kFullPower);
        float furthest = 0;
        for (int i = 0; i < 25; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
            furthest = std::max(furthest, ball->Position().x);
        }
        EXPECT_LT(furthest, 0.49f - kBallRadius + 0.002f) << "angle " << angle;
        EXPECT_LT(ball->Position().x, 0.48f - kBallRadius) << "angle " << angle;
        EXPECT_THROW(mesh->SetMesh(vertices, {0, 1, 8}), std::out_of_range);
        EXPECT_EQ(mesh->Indices().size(), indices.size());
    }

    TestTable& t = NewTable();
    SceneObject* crate = t.scene.CreateObject("Crate");
    crate->SetPosition(Vec3(0, 0.3f, 0));
    crate->SetRotation(EulerDegrees(Vec3(20, 30, 10)));
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    BoxMesh(Vec3(0.05f), vertices, indices);
    auto* hull = crate->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetMesh(vertices, indices);
    auto* body = crate->AddComponent<Rigidbody>();
    float seconds = 0;
    for (; seconds < 10 && !body->IsSleeping(); seconds += 0.02f) {
        PhysicsWorld::Get().Simulate(0.02f);
    }
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(crate->Position().y, 0.05f, 0.003f);  // resting on a face
    EXPECT_EQ(hull->AttachedBody(), body);
    Collider::Bounds bounds = hull->WorldBounds();
    EXPECT_NEAR(bounds.min.y, 0, 0.003f);
}

// The world's defaults reach bodies that choose nothing of their own: sleep by energy, top spin, solver passes, and
// queries that see hand moves only after a sync when automatic syncing is off.
TEST_F(PhysicsTest, WorldDefaultsReachBodiesThatSetNoneOfTheirOwn) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // A ball of its own (no thresholds set) drifting slowly and for ever above the table, without gravity.
    auto roller = [&](TestTable& t, bool ownThresholds) {
        SceneObject* o = t.scene.CreateObject("Roller");
        o->SetPosition(Vec3(-0.5f, 0.5f, 0));
        Engine::ActivationBatch batch;
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(kBallRadius);
        sphere->SetMaterial(test::BallMaterial());
        auto* body = o->AddComponent<Rigidbody>();
        body->SetDamping(0, 0);
        body->SetUseGravity(false);
        if (ownThresholds) {
            body->SetSleepThresholds(0.001f, 0.01f);
        }
        return body;
    };
    struct Case {
        float threshold;
        bool own, sleeps;
    };
    for (Case c : {Case{0.005f, false, true}, Case{0.0001f, false, false}, Case{0.005f, true, false}}) {
        TestTable& t = NewTable();
        world.SetSleepThreshold(c.threshold);
        Rigidbody* body = roller(t, c.own);
        body->SetVelocity(Vec3(0.05f, 0, 0));
        body->SetAngularVelocity(Vec3(0, 0, -0.05f / kBallRadius));
        for (int i = 0; i < 100; ++i) {
            world.Simulate(0.02f);
        }
        EXPECT_EQ(body->IsSleeping(), c.sleeps) << c.threshold << (c.own ? " own" : "");
    }

    TestTable& t = NewTable();
    world.SetDefaultMaxAngularVelocity(12);
    Rigidbody* plain = roller(t, false);
    Rigidbody* own = t.AddBall(0.3f, 0);  // sets 200 of its own
    plain->SetAngularVelocity(Vec3(0, 100, 0));
    own->SetAngularVelocity(Vec3(0, 100, 0));
    EXPECT_NEAR(glm::length(plain->AngularVelocity()), 12, 1e-3f);
    EXPECT_NEAR(glm::length(own->AngularVelocity()), 100, 1e-3f);

    // A ball dropped on a ball: one solver pass lets them sink into each other further than twenty.
    auto overlapAfterLanding = [&](int passes) {
        TestTable& table = NewTable();
        world.SetSolverIterations(passes, 0);
        Rigidbody* low = table.AddBall(0, 0);
        Rigidbody* high = table.AddBall(0, 0);
        high->SetPosition(Vec3(0, 3 * kBallRadius + 0.05f, 0));
        high->SetMass(20 * test::kBallMass);
        for (int i = 0; i < 20; ++i) {
            world.Simulate(0.02f);
        }
        return 2 * kBallRadius - glm::length(high->Position() - low->Position());
    };
    EXPECT_GT(overlapAfterLanding(1), overlapAfterLanding(20));
    EXPECT_EQ(overlapAfterLanding(4), overlapAfterLanding(4));

    // A box moved by hand: queries see it at once, or after a sync with automatic syncing off.
    TestTable& last = NewTable();
    SceneObject* block = last.AddBox("Block", Vec3(0, 0.2f, 0), Vec3(0.1f), test::CushionMaterial());
    auto under = [&] {
        auto hits = world.RaycastAll(Vec3(0.5f, 0.2f, 0), Vec3(0, 0, 1), 1.0f);
        return !hits.empty() && hits[0].collider->Owner().Name() == "Block";
    };
    block->SetPosition(Vec3(0.5f, 0.2f, 0.3f));
    EXPECT_TRUE(under());
    world.SetAutoSyncTransforms(false);
    block->SetPosition(Vec3(0, 0.2f, 0));
    EXPECT_TRUE(under());  // not yet seen to go
    world.SyncTransforms();
    EXPECT_FALSE(under());
}

// A ball sunk 15 mm into a cushion: unlimited, the solver throws it out within a few steps; with a maximum
// depenetration speed it comes out no faster than that.
TEST_F(PhysicsTest, AMaximumDepenetrationSpeedHoldsAnOverlapsPushOut) {
    auto movedIn = [&](float limit, float seconds) {
        TestTable& t = NewTable();
        Rigidbody* ball = t.AddBall(test::kHalfLength - kBallRadius + 0.015f, 0);
        ball->SetMaxDepenetrationVelocity(limit);
        EXPECT_EQ(ball->MaxDepenetrationVelocity(), limit < 0 ? -1.0f : limit);
        const float from = ball->Position().x;
        PhysicsWorld::Get().Simulate(seconds);
        return from - ball->Position().x;
    };
    EXPECT_GT(movedIn(-1, 0.02f), 0.012f);
    for (float limit : {0.1f, 0.3f}) {
        const float moved = movedIn(limit, 0.02f);
        EXPECT_GT(moved, 0.5f * limit * 0.02f) << limit;
        EXPECT_LE(moved, 1.05f * limit * 0.02f + 0.001f) << limit;
    }
    // Over time it still comes all the way out.
    EXPECT_GT(movedIn(0.3f, 0.2f), 0.0145f);
}

// With the inner steps held coarse, a fast small ball skips a thin wall unless it sweeps.
TEST_F(PhysicsTest, ContinuousCollisionStopsAFastBallAtAThinWall) {
    for (bool sweep : {false, true}) {
        TestTable& t = NewTable();
        PhysicsWorld::Get().SetMaxInnerSteps(1);
        PhysicsWorld::Get().SetGravity(Vec3(0));
        t.AddBox("Wall", Vec3(0.5f, 0.3f, 0), Vec3(0.002f, 0.2f, 0.2f), test::CushionMaterial());
        SceneObject* shot = t.scene.CreateObject("Shot");
        shot->SetPosition(Vec3(0, 0.3f, 0));
        shot->AddComponent<SphereCollider>()->SetRadius(0.01f);
        auto* body = shot->AddComponent<Rigidbody>();
        body->SetContinuousCollision(sweep);
        body->SetVelocity(Vec3(40, 0, 0));  // 80 cm a step
        for (int i = 0; i < 5; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        EXPECT_EQ(shot->Position().x < 0.5f, sweep) << (sweep ? "sweeping" : "not sweeping");
    }
}

// Ball to ball, a slow full hit still bounces: the struck ball takes nearly all the speed and the cue ball
// stops, where a bounce threshold of 0.2 m/s would send both off at half.
TEST_F(PhysicsTest, ASlowBallPassesItsSpeedOn) {
    for (float threshold : {0.02f, 0.2f}) {
        TestTable& t = NewTable();
        PhysicsWorld::Get().SetBounceThreshold(threshold);
        PhysicsWorld::Get().SetGravity(Vec3(0));  // no cloth in play: only the two balls
        Rigidbody* object = t.AddBall(0, 0.3f);
        Rigidbody* cue = t.AddBall(-0.1f, 0.3f);
        for (Rigidbody* ball : t.balls) {
            ball->Owner().SetPosition(ball->Position() + Vec3(0, 0.2f, 0));  // lifted off the cloth
            ball->SetDamping(0, 0);
        }
        cue->SetVelocity(Vec3(0.15f, 0, 0));
        for (int i = 0; i < 50; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        if (threshold < 0.1f) {
            EXPECT_NEAR(object->Velocity().x, 0.15f * 0.98f, 0.003f);
            EXPECT_NEAR(cue->Velocity().x, 0.15f * 0.02f, 0.003f);
        } else {
            EXPECT_NEAR(object->Velocity().x, cue->Velocity().x, 0.001f);
        }
    }
}

// A rack racked tight and struck square at break speed shares the strike out over the whole rack. When the
// impact step solved a packed rack as one block, the strike ran along its two edges to the back corners alone
// (about 6 m/s) and left the rest at about 0.1 m/s. A straight row of balls still passes the strike on to its
// last ball.
TEST_F(PhysicsTest, AStruckRackSharesTheStrikeOutAndARowPassesItOn) {
    for (float gap : {0.0001f, 0.0002f}) {
        TestTable& t = NewTable();
        float d = 2 * kBallRadius + gap;
        for (int row = 0; row < 5; ++row) {
            for (int i = 0; i <= row; ++i) {
                t.AddBall(0.5f + float(row) * d * std::sqrt(3.0f) / 2, (float(i) - float(row) / 2) * d);
            }
        }
        Rigidbody* cue = t.AddBall(-0.6f, 0);
        for (Rigidbody* ball : t.balls) {
            ball->Sleep();
        }
        TestTable::Strike(*cue, Vec3(1, 0, 0), test::kBreakSpeed);
        std::vector<float> top(15, 0);
        for (int frame = 0; frame < 25; ++frame) {
            PhysicsWorld::Get().Simulate(0.02f);
            for (size_t i = 0; i < top.size(); ++i) {
                top[i] = std::max(top[i], glm::length(t.balls[i]->Velocity()));
            }
        }
        std::vector<float> sorted = top;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_GT(sorted[7], 0.8f) << "the middle ball's speed, gap " << gap;
        EXPECT_GE(std::count_if(top.begin(), top.end(), [](float v) { return v > 0.5f; }), 10) << "gap " << gap;
        EXPECT_LT(sorted.back(), 0.6f * test::kBreakSpeed) << "gap " << gap;
    }
    TestTable& t = NewTable();
    for (int i = 0; i < 4; ++i) {
        t.AddBall(float(i) * (2 * kBallRadius + 0.0001f), 0.2f);
    }
    Rigidbody* cue = t.AddBall(-0.3f, 0.2f);
    std::vector<Ear::Heard> heard;
    for (Rigidbody* ball : t.balls) {
        ball->Owner().AddComponent<Ear>()->journal = &heard;
    }
    TestTable::Strike(*cue, Vec3(1, 0, 0), 3.0f);
    for (int frame = 0; frame < 10; ++frame) {
        PhysicsWorld::Get().Simulate(0.02f);
    }
    // Every press along the row is heard from each side, down the row in order, and none ends more often than
    // it began (the cue ball may still lean on the first ball).
    std::vector<std::string> begins;
    std::map<std::string, int> open;
    for (const Ear::Heard& h : heard) {
        if (h.other.rfind("Ball", 0) != 0) {
            continue;
        }
        std::string pair = h.what.substr(0, h.what.find('.')) + "-" + h.other;
        if (h.what.ends_with(".begin")) {
            begins.push_back(pair);
            ++open[pair];
        } else if (h.what.ends_with(".end")) {
            --open[pair];
        }
    }
    ASSERT_GE(begins.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(begins.begin(), begins.begin() + 8),
              (std::vector<std::string>{"Ball0-Ball4", "Ball4-Ball0", "Ball0-Ball1", "Ball1-Ball0", "Ball1-Ball2",
                                        "Ball2-Ball1", "Ball2-Ball3", "Ball3-Ball2"}));
    for (const auto& [pair, count] : open) {
        EXPECT_TRUE(count == 0 || count == 1) << pair;
    }
    Vec3 last = t.balls[3]->Velocity();
    float total = 0;
    for (Rigidbody* ball : t.balls) {
        total += glm::length(ball->Velocity());
    }
    EXPECT_GT(last.x, 0.85f * total);
    EXPECT_LT(std::abs(last.z), 0.01f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(glm::length(t.balls[size_t(i)]->Velocity()), 0.1f * last.x) << "ball " << i;
    }
}

// Hears which of its object's colliders each contact began on.
struct PartEar : Component, ContactListener {
    std::vector<std::pair<const Collider*, std::string>> begun;
    void OnContactBegin(const Contact& contact) override {
        Collider* other = contact.other.TryGet();
        begun.push_back({contact.collider.TryGet(), other ? other->Owner().Name() : "(gone)"});
    }
};

// A bar of two end spheres and a thinner capsule between them: one body, one shape, every part where it was put.
// By default only the first collider shapes the body; with a compound shape all three do, contacts and queries name
// the part that was touched, and each part meets the table with its own surface.
TEST_F(PhysicsTest, ACompoundShapeCarriesEveryPartAndNamesTheOneTouched) {
    struct Bar {
        SceneObject* object;
        SphereCollider* left;
        SphereCollider* right;
        CapsuleCollider* middle;
        Rigidbody* body;
        PartEar* ear;
    };
    auto makeBar = [&](TestTable& t, bool compound) {
        SceneObject* object = t.scene.CreateObject("Bar");
        object->SetPosition(Vec3(0, 0.1f, 0));
        Bar bar{object, nullptr, nullptr, nullptr, nullptr, nullptr};
        Engine::ActivationBatch batch;
        bar.left = object->AddComponent<SphereCollider>();
        bar.left->SetRadius(0.03f);
        bar.left->SetCenter(Vec3(-0.15f, 0, 0));
        bar.right = object->AddComponent<SphereCollider>();
        bar.right->SetRadius(0.03f);
        bar.right->SetCenter(Vec3(0.15f, 0, 0));
        bar.middle = object->AddComponent<CapsuleCollider>();
        bar.middle->SetSize(0.02f, 0.3f);
        bar.middle->SetDirection(CapsuleCollider::Direction::X);
        bar.body = object->AddComponent<Rigidbody>();
        bar.body->SetCompoundShape(compound);
        bar.ear = object->AddComponent<PartEar>();
        return bar;
    };
    auto settle = [](Rigidbody& body) {
        for (int i = 0; i < 200 && !body.IsSleeping(); ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
    };

    {
        TestTable& t = NewTable();
        Bar bar = makeBar(t, false);
        settle(*bar.body);
        EXPECT_TRUE(bar.left->InWorld());
        EXPECT_FALSE(bar.right->InWorld());
        EXPECT_FALSE(bar.middle->InWorld());
        EXPECT_GE(log.Count(LogLevel::Warning), 2);
    }

    TestTable& t = NewTable();
    Bar bar = makeBar(t, true);
    settle(*bar.body);
    EXPECT_TRUE(bar.body->IsSleeping());
    for (Collider* part : {static_cast<Collider*>(bar.left), static_cast<Collider*>(bar.right)}) {
        EXPECT_EQ(part->AttachedBody(), bar.body);
        EXPECT_NEAR(part->WorldBounds().min.y, 0, 0.002f);  // both ends rest on the cloth
    }
    EXPECT_NEAR(bar.left->WorldBounds().max.x, -0.12f, 0.003f);
    EXPECT_NEAR(bar.middle->WorldBounds().min.y, 0.01f, 0.003f);  // the thin middle hangs clear
    EXPECT_NEAR(bar.object->Position().y, 0.03f, 0.002f);
    // Each end began its own contact with the bed; the middle touched nothing.
    std::map<const Collider*, int> bedContacts;
    for (const auto& [collider, other] : bar.ear->begun) {
        if (other == "Bed") {
            ++bedContacts[collider];
        }
    }
    EXPECT_EQ(bedContacts[bar.left], 1);
    EXPECT_EQ(bedContacts[bar.right], 1);
    EXPECT_EQ(bedContacts.count(bar.middle), 0u);

    PhysicsWorld& world = PhysicsWorld::Get();
    auto firstHit = [&](float x) -> const Collider* {
        std::vector<RaycastHit> hits = world.RaycastAll(Vec3(x, 0.5f, 0), Vec3(0, -1, 0), 1);
        return hits.empty() ? nullptr : hits.front().collider.TryGet();
    };
    EXPECT_EQ(firstHit(0.15f), bar.right);
    EXPECT_EQ(firstHit(-0.15f), bar.left);
    EXPECT_EQ(firstHit(0), bar.middle);
    std::vector<RaycastHit> swept = world.SphereCastAll(Vec3(0.15f, 0.5f, 0), 0.01f, Vec3(0, -1, 0), 1);
    ASSERT_FALSE(swept.empty());
    EXPECT_EQ(swept.front().collider.TryGet(), bar.right);
    std::vector<Ref<Collider>> near = world.OverlapSphere(Vec3(-0.17f, 0.03f, 0), 0.005f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.front().TryGet(), bar.left);

    // A sled on two box feet pushed sideways: a gripping foot and a slippery one turn it, two slippery ones do not.
    auto sledTurn = [&](float leftFriction, float rightFriction) {
        TestTable& table = NewTable();
        SceneObject* sled = table.scene.CreateObject("Sled");
        sled->SetPosition(Vec3(0, 0.02f, 0));
        Rigidbody* body = nullptr;
        {
            Engine::ActivationBatch batch;
            for (float x : {-0.15f, 0.15f}) {
                auto* foot = sled->AddComponent<BoxCollider>();
                foot->SetSize(Vec3(0.04f));
                foot->SetCenter(Vec3(x, 0, 0));
                foot->SetMaterial({.bounce = 0, .friction = x < 0 ? leftFriction : rightFriction});
            }
            body = sled->AddComponent<Rigidbody>();
            body->SetCompoundShape(true);
        }
        for (int i = 0; i < 10; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        body->SetVelocity(Vec3(0, 0, 1.5f));
        for (int i = 0; i < 40; ++i) {
            PhysicsWorld::Get().Simulate(0.02f);
        }
        Vec3 along = sled->Rotation() * Vec3(1, 0, 0);
        return std::abs(std::atan2(along.z, along.x)) * kRadToDeg;
    };
    EXPECT_GT(sledTurn(0, 1), 10.0f);
    EXPECT_LT(sledTurn(0, 0), 1.0f);
}

}  // namespace
}  // namespace tivra
