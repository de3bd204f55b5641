// The two skins: the join record's "SK" picks the look, the manager's own lists follow it at once, and every skin
// setter takes it whether it started before the skins were set or after; one setter's failure is logged and
// spoils nothing else.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/common/testing/launch_helpers.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/skin_manager.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

using Tivra3PrimeCommon::Testing::Record;

// The settings record's values live in the SDK's store.
struct FieldGoalSkins : ::testing::Test {
    // The store has to be there before a SkinScene hands its join record to the world. A scene is
    // local to the test body, so it is gone before TearDown takes the store away.
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

struct Failing : SkinSetter {
    // Throws whichever skin is asked for, to stand in for a setter that breaks halfway through the
    // round.
    void SetSkin(bool) override { throw std::runtime_error("no paint"); }
};

struct SkinScene {
    FGWorld* world = nullptr;
    SkinManager* skins = nullptr;
    tivra::SceneObject* root = nullptr;

    explicit SkinScene(const tivra::Value& join) {
        // The engine is shared by the whole process, so it is emptied here and again in the
        // destructor. The raw pointers kept in this struct are good only until that second reset.
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Skins");
        root = scene.CreateObject("World");
        world = root->AddComponent<FGWorld>();
        // The join record arrives before the manager exists, so the skin is already decided when
        // SetSkins asks. World and manager are then linked both ways.
        world->OnJoinRecordReceived(join);
        skins = root->AddComponent<SkinManager>();
        skins->world = tivra::Ref(world);
        world->skinManager = tivra::Ref(skins);
    }
    ~SkinScene() { tivra::Engine::Get().Reset(); }

    // A setter with one object for each skin, both shown until the skin says otherwise.
    SkinObjectActive* Setter(const char* name) {
        tivra::SceneObject* o = root->CreateChild(name);
        auto* s = o->AddComponent<SkinObjectActive>();
        s->world = tivra::Ref(world);
        s->ZW_Objects.push_back(tivra::Ref(o->CreateChild("Day")));
        s->PN_Objects.push_back(tivra::Ref(o->CreateChild("Night")));
        return s;
    }
    // Both objects start active, so a setter that hasn't applied a skin is neither Night nor Day.
    // That is why each check looks at both objects.
    static bool Night(const SkinObjectActive* s) {
        return s->PN_Objects[0]->ActiveSelf() && !s->ZW_Objects[0]->ActiveSelf();
    }
    static bool Day(const SkinObjectActive* s) {
        return s->ZW_Objects[0]->ActiveSelf() && !s->PN_Objects[0]->ActiveSelf();
    }
};

TEST_F(FieldGoalSkins, EverySetterTakesTheRecordsSkinWhenEverItStarts) {
    for (const bool pn : {false, true}) {
        SkinScene scene(pn ? Record({{"SK", "PN"}}) : Record({}));
        tivra::SceneObject* zw = scene.root->CreateChild("ZwOnly");
        tivra::SceneObject* night = scene.root->CreateChild("PnOnly");
        scene.skins->ZorwickObjects.push_back(tivra::Ref(zw));
        scene.skins->PNObjects.push_back(tivra::Ref(night));
        SkinObjectActive* early = scene.Setter("Early");
        // This frame starts the early setter while no skin is set. Without it the setter would
        // start after SetSkins and test the same case as the late one.
        tivra::Engine::Get().StepFrames(1);
        EXPECT_TRUE(early->WaitingForSkinSet());
        EXPECT_FALSE(scene.skins->IsSkinSet());
        // No frame is stepped between this call and the checks, so the lists and the waiting
        // setter must change within the call itself.
        scene.skins->SetSkins();
        EXPECT_EQ(scene.skins->isPN(), pn);
        EXPECT_EQ(zw->ActiveSelf(), !pn);
        EXPECT_EQ(night->ActiveSelf(), pn);
        EXPECT_FALSE(early->WaitingForSkinSet());
        EXPECT_TRUE(pn ? SkinScene::Night(early) : SkinScene::Day(early)) << pn;
        SkinObjectActive* late = scene.Setter("Late");
        tivra::Engine::Get().StepFrames(1);
        EXPECT_TRUE(pn ? SkinScene::Night(late) : SkinScene::Day(late)) << "a setter started after the skins, " << pn;
    }
}

TEST_F(FieldGoalSkins, ASetterThatFailsIsLoggedAndTheOthersStillApply) {
    SkinScene scene(Record({{"SK", "PN"}}));
    // The failing setter is made before the good one and both start in the same frame, so the good
    // one has to get its skin despite the exception.
    auto* failing = scene.root->CreateChild("Failing")->AddComponent<Failing>();
    failing->world = tivra::Ref(scene.world);
    SkinObjectActive* after = scene.Setter("After");
    tivra::Engine::Get().StepFrames(1);
    tivra::LogCapture log;
    // The exception must be caught inside SetSkins. If it got out, the test would end here, before
    // either check.
    scene.skins->SetSkins();
    EXPECT_TRUE(log.Contains("Error while setting skin: no paint"));
    EXPECT_TRUE(SkinScene::Night(after));
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
