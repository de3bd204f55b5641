// Score fly-offs kind by kind: the wait, the flight, the linger and the landing told once; the sizes the points
// choose and the shrink on the way; the spread of random start offsets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/flyoffs.h"

namespace Tivra3PrimeLoteria {
namespace {

struct FlyoffScene {
    FlyoffManager* manager = nullptr;
    std::vector<std::string> sounds;

    FlyoffScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Flyoffs");
        tivra::Ui layer = tivra::Ui::Screen(scene).Child("Flyoffs");
        layer.Fill();
        manager = layer.Add<FlyoffManager>().Get();
        UseBingoFlyoffs(*manager);
        manager->scoreTarget = [] { return tivra::Vec2{270, 1100}; };
        manager->playSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    ~FlyoffScene() { tivra::Engine::Get().Reset(); }
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(seconds * 100 + 0.5f), 0.01f); }
    // The fly-off's text as it stands, found among the layer's children.
    const tivra::Label* Text() const {
        for (size_t i = 0; i < manager->Owner().ChildCount(); ++i) {
            if (tivra::SceneObject* child = manager->Owner().Child(i); child->ActiveInHierarchy()) {
                return child->GetComponent<tivra::Label>();
            }
        }
        return nullptr;
    }
};

FlyoffTuning Kind(EFlyoffType type, float delay, float duration, float linger) {
    return FlyoffTuning{.Type = type,
                        .Duration = duration,
                        .LingerTime = linger,
                        .MoveStartDelay = delay,
                        .LerpXCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1),
                        .LerpYCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1),
                        .StartSound = "start",
                        .StartMovingSound = "moving",
                        .FinishSound = "finish"};
}

TEST(BingoFlyoffs, AKindWaitsItsDelayFliesItsDurationLandsOnceAndLingers) {
    FlyoffScene s;
    s.manager->library.Flyoffs = {Kind(EFlyoffType::ScoreBuena, 0.5f, 1.0f, 0.5f),
                                  Kind(EFlyoffType::Generic, 0, 0.2f, 0)};
    int landed = 0;
    s.manager->TriggerFlyoff({.Type = EFlyoffType::ScoreBuena,
                              .StartPosition = {100, 100},
                              .Str = "1000",
                              .Scalar = 1000,
                              .FontSize = 60,
                              .FontShrink = 0.5f,
                              .OnFinish = [&] { ++landed; }});
    ASSERT_NE(s.Text(), nullptr);
    EXPECT_EQ(s.Text()->Text(), "1000");
    EXPECT_EQ(s.Text()->style.size, 60);
    // It waits where it was won...
    s.Run(0.4f);
    EXPECT_EQ(s.sounds, std::vector<std::string>{"start"});
    EXPECT_EQ(s.Text()->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition, (tivra::Vec2{100, 100}));
    // ...then flies, shrinking towards half its size on the way...
    s.Run(0.65f);
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"start", "moving"}));
    EXPECT_LT(s.Text()->style.size, 60);
    EXPECT_GT(s.Text()->style.size, 30);
    EXPECT_EQ(landed, 0);
    // ...lands once after its duration, and stays for its linger before it goes.
    s.Run(0.5f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(s.sounds.back(), "finish");
    EXPECT_EQ(s.manager->LiveCount(), 1u);
    s.Run(0.6f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(s.manager->LiveCount(), 0u);
    // A kind without a linger is gone as it lands; an invalid kind is no fly-off at all.
    s.manager->TriggerFlyoff({.Type = EFlyoffType::_INVALID, .OnFinish = [&] { ++landed; }});
    EXPECT_EQ(s.manager->LiveCount(), 0u);
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic, .Str = "5", .OnFinish = [&] { ++landed; }});
    s.Run(0.25f);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(s.manager->LiveCount(), 0u);
}

TEST(BingoFlyoffs, ThePointsChooseTheSizeASkippedDelayFliesAtOnceAndAnAbortStillLands) {
    FlyoffScene s;
    s.manager->library.Flyoffs = {Kind(EFlyoffType::Generic, 1.0f, 1.0f, 0)};
    struct Case {
        float points;
        float size;
    };
    // 20 points or fewer the smallest, 80 or more the largest, halves rounded to even.
    for (const Case& c : std::vector<Case>{{10, 21}, {50, 32}, {80, 42}, {500, 42}}) {
        s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic, .Str = "x", .Scalar = c.points});
        EXPECT_EQ(s.Text()->style.size, c.size) << c.points;
        s.manager->AbortAllFlyoffs(false);
    }
    int landed = 0;
    s.manager->TriggerFlyoff(
        {.Type = EFlyoffType::Generic, .Str = "7", .SkipStartDelay = true, .OnFinish = [&] { ++landed; }});
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic, .Str = "8", .OnFinish = [&] { ++landed; }});
    s.Run(1.05f);
    EXPECT_EQ(landed, 1);
    // The one still waiting is told as everything is put away.
    s.manager->AbortAllFlyoffs(true);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(s.manager->LiveCount(), 0u);
}

TEST(BingoFlyoffs, RandomOffsetsTakeEachQuadrantOnceARoundAndKeepTheLastSix) {
    FlyoffScene s;
    std::set<std::pair<bool, bool>> quadrants;
    for (int i = 0; i < 4; ++i) {
        const tivra::Vec2 o = s.manager->GetValidRandomOffset();
        quadrants.insert({o.x > 0, o.y > 0});
    }
    EXPECT_EQ(quadrants.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        s.manager->GetValidRandomOffset();
    }
    EXPECT_EQ(s.manager->UsedOffsets().size(), 6u);
}

TEST(BingoFlyoffs, EachFlyoffIsAPooledElementThatMovesThroughItsStatesAndGoesBackToItsPool) {
    FlyoffScene s;
    s.manager->library.Flyoffs = {Kind(EFlyoffType::Generic, 0.5f, 0.2f, 0)};
    int landed = 0;
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic,
                              .StartPosition = {100, 100},
                              .Str = "5",
                              .SkipStartDelay = true,
                              .OnFinish = [&] { ++landed; }});
    ASSERT_EQ(s.manager->LiveFlyoffs.size(), 1u);
    Flyoff* f = s.manager->LiveFlyoffs.front().TryGet();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Mgr, s.manager);
    EXPECT_EQ(f->State, Flyoff::EState::Init);
    EXPECT_TRUE(f->isSkippingStartDelay);
    // A skipped delay sets off in its first frame.
    s.Run(0.01f);
    EXPECT_EQ(f->State, Flyoff::EState::Move);
    // Without a linger it lands and goes in the frame its duration runs out, back to the pool.
    s.Run(0.2f);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(s.manager->LiveFlyoffs.empty());
    EXPECT_FALSE(f->Owner().ActiveSelf());

    // The pool gives the same element again. One that stays in place never moves; an abort ends it untold.
    s.manager->TriggerFlyoff(
        {.Type = EFlyoffType::Generic, .StartPosition = {40, 60}, .Str = "9", .SkipStartDelay = true, .OnFinish = [&] {
             ++landed;
         }});
    ASSERT_EQ(s.manager->LiveFlyoffs.size(), 1u);
    EXPECT_EQ(s.manager->LiveFlyoffs.front().TryGet(), f);
    EXPECT_EQ(f->txt_Points->Text(), "9");
    f->staysInPlace = true;
    s.Run(0.1f);
    EXPECT_EQ(f->State, Flyoff::EState::Move);
    EXPECT_EQ(f->rectTransformComp->anchoredPosition, (tivra::Vec2{40, 60}));
    f->Abort();
    EXPECT_EQ(f->State, Flyoff::EState::Finished);
    EXPECT_TRUE(s.manager->LiveFlyoffs.empty());
    EXPECT_EQ(landed, 1);
    f->staysInPlace = false;

    // Told to finish or to linger by hand, it tells its requester once.
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic, .Str = "3", .OnFinish = [&] { ++landed; }});
    f->Linger();
    EXPECT_EQ(f->State, Flyoff::EState::Lingering);
    EXPECT_EQ(landed, 2);
    f->Finish();
    EXPECT_EQ(landed, 2);
    EXPECT_TRUE(s.manager->LiveFlyoffs.empty());
}

TEST(BingoFlyoffs, StartsAndDestinationsAreGivenByObjectsOrPointsOfTheWorldOrTheInterface) {
    FlyoffScene s;
    s.manager->library.Flyoffs = {Kind(EFlyoffType::Generic, 1.0f, 1.0f, 0)};
    // The world seen through a camera that doubles it and moves it up by 100.
    s.manager->worldToCanvas = [](tivra::Vec3 w) { return tivra::Vec2{w.x * 2, w.y * 2 + 100}; };
    const auto at = [&s] { return s.Text()->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition; };

    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic,
                              .StartPattern = EFlyoffPointPattern::WorldPosition,
                              .StartPosition = {10, 20},
                              .Str = "1"});
    EXPECT_EQ(at(), (tivra::Vec2{20, 140}));
    s.manager->AbortAllFlyoffs(false);

    // A world object is followed while the fly-off waits.
    tivra::SceneObject* piece = tivra::Engine::Get().Scenes().CreateScene("World").CreateObject("Piece");
    piece->SetLocalPosition({5, 5, 0});
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic,
                              .StartPattern = EFlyoffPointPattern::WorldTransform,
                              .StartTransform = tivra::Ref(piece),
                              .Str = "2"});
    EXPECT_EQ(at(), (tivra::Vec2{10, 110}));
    piece->SetLocalPosition({50, 0, 0});
    s.Run(0.1f);
    EXPECT_EQ(at(), (tivra::Vec2{100, 100}));
    s.manager->AbortAllFlyoffs(false);

    // An interface object gives its middle; a destination point of the canvas is where it lands.
    tivra::Ui badge = tivra::Ui(&s.manager->Owner()).Child("Badge");  // 40 by 40 from (300, 400)
    badge.At({0, 0}, {300, 400}, {40, 40});
    tivra::InterfaceSystem::Layout();
    s.manager->TriggerFlyoff({.Type = EFlyoffType::Generic,
                              .StartPattern = EFlyoffPointPattern::UITransform,
                              .StartTransform = tivra::Ref(badge.Object()),
                              .DestPattern = EFlyoffPointPattern::UIPosition,
                              .DestPosition = {60, 70},
                              .Str = "3",
                              .SkipStartDelay = true});
    const tivra::Vec2 start = at();
    EXPECT_NEAR(start.x, 320, 1);
    EXPECT_NEAR(start.y, 420, 1);
    // Nearly there as its second of flight ends.
    s.Run(0.99f);
    EXPECT_NEAR(at().x, 60, 10);
    EXPECT_NEAR(at().y, 70, 10);
    s.manager->AbortAllFlyoffs(false);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
