// The two skins: the manager's own lists follow the skin at once, and every follower takes it whether it started
// before the skin was set or after; one follower's failure is logged and spoils nothing else.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/decor/skins.h"

namespace Tivra3PrimeCommon {
namespace {

// The exception text matters: the failure test expects it in the log, right after the manager's
// own prefix.
struct Failing : SkinSetter {
    void SetSkin(bool) override { throw std::runtime_error("no paint"); }
};

// Engine::Get() is shared by the whole process, so it is reset on entry and on exit to keep one
// test's objects out of the next. The raw pointers are never deleted here and must not be used
// after the fixture ends.
struct SkinScene {
    SkinManager* skins = nullptr;
    tivra::SceneObject* root = nullptr;

    explicit SkinScene(const char* name) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Skins");
        root = scene.CreateObject("World");
        skins = root->AddComponent<SkinManager>();
        skins->SkinName = name;
    }
    ~SkinScene() { tivra::Engine::Get().Reset(); }

    // A follower with one object for each skin, both shown until the skin says otherwise.
    SkinObjectActive* Follower(const char* name) {
        tivra::SceneObject* o = root->CreateChild(name);
        auto* s = o->AddComponent<SkinObjectActive>();
        // Linked before the caller steps a frame, so the follower already has its manager when it
        // starts.
        s->skins = tivra::Ref(skins);
        s->ZW_Objects.push_back(tivra::Ref(o->CreateChild("Day")));
        s->PN_Objects.push_back(tivra::Ref(o->CreateChild("Night")));
        return s;
    }
    // Checks both lists, because a follower the skin has not reached still shows both objects and
    // must fail for either value. With pn true, Night must be active and Day inactive. Index 0
    // relies on Follower() having filled each list.
    static bool Shows(const SkinObjectActive* s, bool pn) {
        return s->PN_Objects[0]->ActiveSelf() == pn && s->ZW_Objects[0]->ActiveSelf() == !pn;
    }
};

TEST(Skins, EveryFollowerTakesTheSkinWhenEverItStarts) {
    for (const bool pn : {false, true}) {
        SkinScene scene(pn ? "PN" : "ZW");
        tivra::SceneObject* zw = scene.root->CreateChild("ZwOnly");
        tivra::SceneObject* night = scene.root->CreateChild("PnOnly");
        scene.skins->ZorwickObjects.push_back(tivra::Ref(zw));
        scene.skins->PNObjects.push_back(tivra::Ref(night));
        SkinObjectActive* early = scene.Follower("Early");
        tivra::Engine::Get().StepFrames(1);
        EXPECT_TRUE(early->WaitingForSkinSet());
        EXPECT_FALSE(scene.skins->IsSkinSet());
        // No frame is stepped between this call and the checks below, so the lists and the waiting
        // follower must change within the call itself.
        scene.skins->SetSkins();
        EXPECT_EQ(scene.skins->isPN(), pn);
        EXPECT_EQ(zw->ActiveSelf(), !pn);
        EXPECT_EQ(night->ActiveSelf(), pn);
        EXPECT_FALSE(early->WaitingForSkinSet());
        EXPECT_TRUE(SkinScene::Shows(early, pn)) << pn;
        SkinObjectActive* late = scene.Follower("Late");
        // SetSkins is not called again, so the late follower has to pick up the skin already set
        // during this one frame.
        tivra::Engine::Get().StepFrames(1);
        EXPECT_TRUE(SkinScene::Shows(late, pn)) << "a follower started after the skin, " << pn;
    }
}

TEST(Skins, AFollowerThatFailsIsLoggedAndTheOthersStillApply) {
    SkinScene scene("PN");
    auto* failing = scene.root->CreateChild("Failing")->AddComponent<Failing>();
    failing->skins = tivra::Ref(scene.skins);
    SkinObjectActive* after = scene.Follower("After");
    tivra::Engine::Get().StepFrames(1);
    // Opened just before SetSkins so that the capture covers the call that logs the error.
    tivra::LogCapture log;
    scene.skins->SetSkins();
    EXPECT_TRUE(log.Contains("Error while setting skin: no paint"));
    EXPECT_TRUE(SkinScene::Shows(after, true));
}

}  // namespace
}  // namespace Tivra3PrimeCommon
