/*
 * Exercises pooled objects from spawn to reuse, with prefabs built in code and a PoolsManager on a
 * scene object. Spawn runs the caller's callback, fires the spawn events and returns a PoolRef,
 * whose handle is valid only for that one spawn. Despawning ends in two stages: the object
 * finishes its own despawn, then the pool takes it back on its next pass, which Step or UpdateAll
 * runs, and only then does the handle go stale. Transitions can stretch either end. The journal
 * records the order of events across the callback and the object.
 */
#include <gtest/gtest.h>

#include "framework/core/proto_world.h"
#include "framework/pools/particle_transition_out.h"
#include "framework/pools/pools_manager.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

// A pool object that records its events and can hold its spawn or despawn open through a transition.
class Card : public PoolObject {
public:
    // Stays null until a spawn callback sets it, so Note has to check it: a card spawned without
    // that callback records nothing.
    std::vector<std::string>* journal = nullptr;
    int ticks = 0;

protected:
    void OnCreate() override {
        PoolObject::OnCreate();
        SpawnStart.Add(this, [this] { Note("spawnStart"); });
        SpawnDone.Add(this, [this] { Note("spawnDone"); });
        DespawnStart.Add(this, [this] { Note("despawnStart"); });
        DespawnDone.Add(this, [this] { Note("despawnDone"); });
        Tick.Add(this, [this](float) { ++ticks; });
    }
    void Note(const char* what) {
        if (journal) {
            journal->push_back(what);
        }
    }
};

// Holds a card in its spawning or despawning state for as long as open is false; the one flag
// answers for both directions.
class Gate : public PooledComponent, public PoolObjectTransitionIn, public PoolObjectTransitionOut {
public:
    bool open = false;
    void TransitionIn() override {}
    bool IsTransitionInDone() override { return open; }
    void TransitionOut() override {}
    bool IsTransitionOutDone() override { return open; }
};

class PoolsTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        root = scene->CreateObject("Root");
        manager = root->AddComponent<PoolsManager>();
        cards = MakePrefab("Card", [](tivra::SceneObject* parent) {
            tivra::SceneObject* card = parent->CreateChild("Card");
            card->AddComponent<Card>();
            return card;
        });
        gated = MakePrefab("Gated", [](tivra::SceneObject* parent) {
            tivra::SceneObject* card = parent->CreateChild("Gated");
            Card* object = card->AddComponent<Card>();
            Gate* gate = card->AddComponent<Gate>();
            // The same gate is listed on both sides, so a closed gate delays the end of the spawn
            // and of the despawn alike.
            object->transitionsInComponents.emplace_back(gate);
            object->transitionsOutComponents.emplace_back(gate);
            return card;
        });
    }
    PoolRef<Card> SpawnCard(const PrefabPtr& prefab) {
        return manager->Spawn<Card>(prefab, [this](Card* c) {
            // The callback runs before SpawnStart fires, so setting the journal here is early
            // enough to catch the first event.
            c->journal = &journal;
            journal.push_back("callback");
        });
    }

    tivra::SceneObject* root = nullptr;
    PoolsManager* manager = nullptr;
    PrefabPtr cards, gated;
    std::vector<std::string> journal;
};

TEST_F(PoolsTest, AnObjectWithoutTransitionsIsActiveWhenSpawnReturns) {
    auto a = SpawnCard(cards);
    EXPECT_EQ(a.handle, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "spawnStart", "spawnDone"}));
    EXPECT_EQ(a->lifeCycle, LifeCycle::active);
    EXPECT_TRUE(a.sceneObject()->ActiveInHierarchy());
    EXPECT_EQ(SpawnCard(cards).handle, 2);
    manager->currentHandle = INT32_MAX;
    // After the largest value the count wraps to 1, skipping the negatives and 0, which a ref
    // holds once it has forgotten its object.
    EXPECT_EQ(manager->GetNextHandle(), 1);
}

TEST_F(PoolsTest, ADespawnedObjectIsTakenBackOnThePoolsNextPass) {
    auto a = SpawnCard(cards);
    a->PoolDespawnStart();
    // With no transition to wait for, the object is switched off at once, yet the ref stays valid
    // until the pool's pass.
    EXPECT_TRUE(a.isValid());
    EXPECT_FALSE(a.sceneObject()->ActiveSelf());
    Step();
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(a.poolObject(), nullptr);
    // The scene object is kept for reuse, so the stale ref can still reach it although poolObject
    // already gives null.
    EXPECT_NE(a.sceneObject(), nullptr);
    a.Despawn();  // stale: only forgets the handle
    EXPECT_EQ(a.handle, 0);
}

TEST_F(PoolsTest, SwapRemovalReusesTheFirstFreeObject) {
    auto a = SpawnCard(cards);
    auto b = SpawnCard(cards);
    auto c = SpawnCard(cards);
    PrefabPool* pool = manager->FindPool(cards);
    ASSERT_EQ(pool->objects.size(), 3u);
    // Fetched before the kill, since a stale ref no longer gives its pool object.
    Card* first = a.poolObject();
    a->Kill();
    manager->UpdateAll();
    // Active objects fill the front of the list. From a, b, c, removing a swaps it with the last
    // active one, giving c, b, a with two active, so the next spawn takes a again from slot 2.
    EXPECT_EQ(pool->activecount, 2);
    EXPECT_EQ(pool->objects[0].TryGet(), c.poolObject());
    EXPECT_EQ(pool->objects[2].TryGet(), first);
    auto d = SpawnCard(cards);
    EXPECT_EQ(d.poolObject(), first);
    EXPECT_EQ(pool->objects.size(), 3u);
    EXPECT_TRUE(b.isValid());
    EXPECT_TRUE(c.isValid());
}

TEST_F(PoolsTest, TransitionsHoldTheStatesUntilTheyAreDone) {
    auto a = SpawnCard(gated);
    EXPECT_EQ(a->lifeCycle, LifeCycle::spawning);
    journal.clear();
    a->PoolDespawnStart();  // completes the spawn first
    EXPECT_EQ(journal, (std::vector<std::string>{"spawnDone", "despawnStart"}));
    EXPECT_EQ(a->lifeCycle, LifeCycle::despawning);
    Step();
    EXPECT_TRUE(a.isValid());
    a.sceneObject()->GetComponent<Gate>()->open = true;
    Step();
    EXPECT_FALSE(a.isValid());

    auto b = SpawnCard(gated);
    journal.clear();
    b->Kill();  // no SpawnDone, and the despawn is not waited for
    EXPECT_EQ(journal, (std::vector<std::string>{"despawnStart", "despawnDone"}));
}

TEST_F(PoolsTest, AParticleDespawnStopsEveryEmitterAndWaitsForTheLastParticle) {
    // The listed emitter and one on a child of it: both stop emitting, and the despawn ends only when the
    // longer-lived particles of the child have run out.
    PrefabPtr sparks = MakePrefab("Sparks", [](tivra::SceneObject* parent) {
        tivra::SceneObject* object = parent->CreateChild("Sparks");
        Card* card = object->AddComponent<Card>();
        auto* main = object->AddComponent<tivra::ParticleSystem>();
        main->lifetime = {0.2f, 0.2f};
        auto* trail = object->CreateChild("Trail")->AddComponent<tivra::ParticleSystem>();
        trail->lifetime = {0.5f, 0.5f};
        // At 60 particles a second, the 30 steps below, half a second, leave some alive in both
        // systems when the despawn starts.
        for (auto* system : {main, trail}) {
            system->rate = 60;
            system->playOnStart = true;
        }
        auto* out = object->AddComponent<ParticleTransitionOut>();
        // Only the main system is listed; the one on the child has to be found through it.
        out->particleSystems.emplace_back(main);
        card->transitionsOutComponents.emplace_back(out);
        return object;
    });
    auto a = SpawnCard(sparks);
    Step(30);
    auto* trail = a.sceneObject()->Child(0)->GetComponent<tivra::ParticleSystem>();
    ASSERT_GT(trail->ParticleCount(), 0);
    a->PoolDespawnStart();
    EXPECT_FALSE(trail->IsPlaying());
    EXPECT_FALSE(a.sceneObject()->GetComponent<tivra::ParticleSystem>()->IsPlaying());
    Step(24);  // 0.4 s: the child's particles still show
    EXPECT_TRUE(a.isValid());
    // The child's last particle lives 0.5 s after emission stops. The 24 steps before reach 0.4 s,
    // well past the main system's 0.2 s, and these 12 bring it to 0.6 s.
    Step(12);
    EXPECT_FALSE(a.isValid());

    // Nothing listed: nothing to wait for.
    EXPECT_TRUE(scene->CreateObject("Empty")->AddComponent<ParticleTransitionOut>()->IsTransitionOutDone());
}

TEST_F(PoolsTest, RefsSpawnAgainOnlyWhenStale) {
    auto a = SpawnCard(cards);
    int32_t handle = a.handle;
    // Spawning through a ref that is still valid does nothing; once it is stale, the same call
    // spawns again under a new handle.
    a.Spawn();
    EXPECT_EQ(a.handle, handle);
    a.Kill();
    Step();
    a.Spawn();
    EXPECT_NE(a.handle, handle);
    EXPECT_TRUE(a.isValid());
}

TEST_F(PoolsTest, SpawnsDuringResetComeBackEmptyAndFailuresAreLogged) {
    auto a = SpawnCard(cards);
    bool called = false;
    // This listener runs inside Reset, where a spawn is refused: the ref comes back empty and the
    // callback is never called.
    a->DespawnDone.Add(a.poolObject(), [&] {
        auto during = manager->Spawn<Card>(cards, [&](Card*) { called = true; });
        EXPECT_FALSE(during.isValid());
    });
    manager->Reset();
    EXPECT_FALSE(called);
    EXPECT_FALSE(a.isValid());
    EXPECT_FALSE(manager->resetting);

    // An exception from the callback does not leave Spawn; it is logged with its message and the
    // ref comes back empty.
    auto failing = manager->Spawn<Card>(cards, [](Card*) { throw std::runtime_error("boom"); });
    EXPECT_FALSE(failing.isValid());
    EXPECT_TRUE(log.Contains("failed to spawn pool object Card boom"));
    auto wrongType = manager->Spawn<OneShot>(cards);
    EXPECT_FALSE(wrongType.isValid());
    EXPECT_TRUE(log.Contains("type mismatch pool object Card"));
}

TEST_F(PoolsTest, UnspawnPoolWarnsOnlyWhenAskedAndNotQuitting) {
    manager->UnspawnPool(cards, false, false);
    EXPECT_FALSE(log.Contains("Failed to find pool"));
    manager->UnspawnPool(cards, false, true);
    EXPECT_TRUE(log.Contains("PoolsMgr.UnspawnPool Failed to find pool for Card"));
    // The earlier warning would still match, so the log is emptied before checking that the same
    // call is silent after Quit.
    log.Clear();
    manager->Quit();
    manager->UnspawnPool(cards, false, true);
    EXPECT_FALSE(log.Contains("Failed to find pool"));
}

TEST_F(PoolsTest, AOneShotReturnsAfterItsScaledLifetime) {
    auto shots = MakePrefab("Shot", [](tivra::SceneObject* parent) {
        tivra::SceneObject* shot = parent->CreateChild("Shot");
        shot->AddComponent<OneShot>();
        return shot;
    });
    auto a = manager->Spawn<OneShot>(shots);
    // 59 steps make 0.983 s and two more make 1.017 s, so the default lifetime has to end between
    // them, at about one second.
    Step(59, 1.0f / 60);
    EXPECT_TRUE(a.isValid());
    Step(2, 1.0f / 60);
    EXPECT_FALSE(a.isValid());
    // At time scale 0 the lifetime stands still, however many steps pass. The scale is global, so
    // it is set back to 1 for later tests.
    tivra::Time::SetTimeScale(0);
    auto b = manager->Spawn<OneShot>(shots);
    Step(200);
    EXPECT_TRUE(b.isValid());
    tivra::Time::SetTimeScale(1);
}

// A scene unloaded takes every object along, those spawned under its other roots too, in whatever order its roots
// go: that is no error.
TEST_F(PoolsTest, ObjectsGoingWithTheirSceneGoQuietly) {
    tivra::SceneObject* shelf = scene->CreateObject("Shelf");
    auto a = manager->Spawn<Card>(cards, {}, shelf);
    ASSERT_TRUE(a.isValid());
    Step();
    tivra::Engine::Get().Scenes().Unload("Test");
    Step(2);
    // Makes sure the scene has really gone, as otherwise the missing log line would prove nothing.
    ASSERT_EQ(tivra::Engine::Get().Scenes().Find("Test"), nullptr);
    EXPECT_FALSE(log.Contains("destroying pool object"));
}

TEST_F(PoolsTest, SanitizeDropsObjectsDestroyedBehindThePoolsBack) {
    auto a = SpawnCard(cards);
    auto b = SpawnCard(cards);
    tivra::Destroy(a.sceneObject());
    Step();
    EXPECT_TRUE(log.Contains("destroying pool object"));
    // Destroying the object directly leaves its slot in the pool. Sanitizing drops that slot,
    // taking the list from two to one, and corrects the active count, while the other card's ref
    // stays valid.
    manager->SanitizeAll();
    PrefabPool* pool = manager->FindPool(cards);
    EXPECT_EQ(pool->objects.size(), 1u);
    EXPECT_EQ(pool->activecount, 1);
    EXPECT_FALSE(manager->HandleIsValid(a.handle));
    EXPECT_TRUE(b.isValid());
}

}  // namespace
}  // namespace TivProto
