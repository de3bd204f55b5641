// Golf's banners and their points: the number shows on the banner, leaves it once its delay has passed and joins
// the score shown on arrival; the end of the match stops banners and flights except in the turbo modes, the score shown
// keeping their points.
#include <gtest/gtest.h>

#include "engine/render3d/world_label.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/golf_callouts.h"
#include "games/golf/ui/quick_number.h"
#include "games/golf/ui/score_flyout.h"

namespace Tivra3PrimeGolf {
namespace {

struct CalloutScene {
    GolfCallouts* callouts = nullptr;
    int shown = 0;
    int arrivals = 0;

    CalloutScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Callouts");
        callouts = GolfCallouts::Build(tivra::Ui::Screen(scene), [] { return tivra::Vec2{450, 1100}; });
        callouts->addPoints = [this](int points) {
            shown += points;
            ++arrivals;
        };
    }
    ~CalloutScene() { tivra::Engine::Get().Reset(); }
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(seconds * 100 + 0.5f), 0.01f); }
    static std::string Points(GolfCallout* banner) { return banner->Text2->Text(); }
};

CalloutRequest Score(int points, float delay, const char* type = "PointsFromDrive") {
    return {"ScoreDriveCarry", ECalloutLayout::Middle, "250 Yard Drive", points, type, delay, ""};
}

TEST(GolfCallouts, APointsBannerShowsItsNumberThenFliesItIntoTheScoreOnce) {
    CalloutScene s;
    GolfCallout* banner = s.callouts->Show(Score(-40, 1.5f));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Text->Text(), "250 Yard Drive");
    EXPECT_EQ(CalloutScene::Points(banner), "-40");  // a plain signed integer
    EXPECT_EQ(s.callouts->PointsInFlight(), -40);
    s.Run(1.4f);
    EXPECT_EQ(CalloutScene::Points(banner), "-40");  // still waiting out its delay
    s.Run(0.2f);
    EXPECT_EQ(CalloutScene::Points(banner), "");  // the number has left the banner
    EXPECT_EQ(s.shown, 0);
    s.Run(2);
    EXPECT_EQ(s.shown, -40);
    EXPECT_EQ(s.arrivals, 1);
    EXPECT_EQ(s.callouts->PointsInFlight(), 0);
    EXPECT_EQ(s.callouts->PointsLanded(), -40);
}

// The banner that follows a ball in play stays up however long the ball rolls, takes each new distance, and once
// the ball settles goes at once (a drive's, whose own banner then carries its points) or after its linger (a putt's).
TEST(GolfCallouts, ALiveBannerFollowsItsBallAndGoesOrLingersOnceTheBallSettles) {
    CalloutScene s;
    const LiveCalloutUpdate rolling{"PuttingGreen_Putt", ECalloutLayout::Upper, "", "<size=100%> 3<size=60%>ft"};
    GolfCallout* putt = s.callouts->UpdateLive(rolling);
    ASSERT_NE(putt, nullptr);
    EXPECT_EQ(CalloutScene::Points(putt), "<size=100%> 3<size=60%>ft");
    s.Run(5);
    ASSERT_TRUE(putt->Owner().ActiveInHierarchy());
    LiveCalloutUpdate closer = rolling;
    closer.line = "<size=100%>11<size=60%>in";
    EXPECT_EQ(s.callouts->UpdateLive(closer), putt);
    EXPECT_EQ(CalloutScene::Points(putt), "<size=100%>11<size=60%>in");
    LiveCalloutUpdate scored = closer;
    scored.settled = true;
    scored.linger = 2;
    EXPECT_EQ(s.callouts->UpdateLive(scored), putt);
    s.Run(1.9f);
    EXPECT_TRUE(putt->Owner().ActiveInHierarchy());
    EXPECT_FALSE(putt->Complete());
    s.Run(0.2f);
    EXPECT_FALSE(putt->Owner().ActiveInHierarchy());
    // The next putt has a banner of its own.
    GolfCallout* next = s.callouts->UpdateLive(rolling);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Owner().ActiveInHierarchy());

    GolfCallout* drive =
        s.callouts->UpdateLive({"ScoreDriveCarry", ECalloutLayout::Middle, "Yard Drive", "", false, 0});
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->Text->Text(), "Yard Drive");
    EXPECT_EQ(s.callouts->UpdateLive({"ScoreDriveCarry", ECalloutLayout::Middle, "Yard Drive", "212", true, 0}), drive);
    EXPECT_TRUE(drive->Complete());
    EXPECT_EQ(CalloutScene::Points(drive), "212");
    // A settled step with no banner up shows none.
    EXPECT_EQ(s.callouts->UpdateLive({"ScoreDriveCarry", ECalloutLayout::Middle, "Yard Drive", "212", true, 0}),
              nullptr);
    EXPECT_EQ(s.callouts->PointsInFlight(), 0);  // live banners carry no points
}

TEST(GolfCallouts, BannersWithoutPointsOrOfUnknownKindStillShowAndNoPointsAreLost) {
    CalloutScene s;
    GolfCallout* missed =
        s.callouts->Show({"PuttingGreen_Score", ECalloutLayout::Middle, "MISS", std::nullopt, "", 0, "ff5050"});
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(CalloutScene::Points(missed), "");
    EXPECT_TRUE(missed->Text->effects.gradient);
    EXPECT_EQ(CalloutScene::Points(s.callouts->Show(Score(12000, 0.5f, "NoSuchKind"))), "12000");  // no separator
    s.Run(3);
    EXPECT_EQ(s.shown, 12000);
    EXPECT_EQ(s.arrivals, 1);
}

// The PN skin's banners wear its trim and celebrate a perfect hit and a holed ball; the ZW skin's wear neither. The
// count of kinds and the no-kind mark show nothing.
TEST(GolfCallouts, ThePNSkinsBannersWearItsTrimAndCelebrateThePerfectHitAndTheHoledBall) {
    CalloutScene s;
    struct Case {
        bool pn;
        const char* type;
        bool trim, burst;
    };
    for (const Case& c : {Case{false, "HitPerfect", false, false}, Case{true, "HitPerfect", true, true},
                          Case{true, "BallHoled", true, true}, Case{true, "ShotOnFairway", true, false}}) {
        s.callouts->pnSkin = c.pn;
        GolfCallout* banner = s.callouts->Show({c.type, ECalloutLayout::Middle, "PERFECT", std::nullopt, "", 0, ""});
        ASSERT_NE(banner, nullptr) << c.type;
        EXPECT_EQ(banner->FX_PN->ActiveSelf(), c.trim) << c.pn << " " << c.type;
        EXPECT_EQ(banner->FX_PN_Celebratation->ActiveSelf(), c.burst) << c.pn << " " << c.type;
        s.Run(2);
    }
    for (const char* notAKind : {"_NUM", "_INVALID"}) {
        EXPECT_EQ(s.callouts->Show({notAKind, ECalloutLayout::Middle, "X", 10, "", 0, ""}), nullptr) << notAKind;
    }
    s.Run(3);
    EXPECT_EQ(s.shown, 0) << "no points from a banner that never showed";
}

// A number in flight wears the PN skin's trim in that skin only; the pooled number sheds it in the other.
TEST(GolfCallouts, ThePNSkinsFlyingNumbersWearItsTrim) {
    CalloutScene s;
    for (const bool pn : {true, false, true}) {
        s.callouts->pnSkin = pn;
        s.callouts->Show(Score(100, 0));
        const tivra::SceneObject& layer = s.callouts->flyoffs->Owner();
        const tivra::SceneObject* flying = nullptr;
        for (size_t i = 0; i < layer.ChildCount(); ++i) {
            if (layer.Child(i)->Name() == "Flyoff" && layer.Child(i)->ActiveSelf()) {
                flying = layer.Child(i);
            }
        }
        ASSERT_NE(flying, nullptr) << pn;
        const tivra::SceneObject* trim = flying->FindDeep("FX_PN");
        ASSERT_NE(trim, nullptr) << pn;
        EXPECT_EQ(trim->ActiveSelf(), pn);
        s.Run(3);
    }
    EXPECT_EQ(s.shown, 300);
}

// Every type has its own template, listed at its value under its name; the lies wear their ground's colours, and a
// name the enumeration lacks shows nothing. A library out of shape is brought back to one entry a type.
TEST(GolfCallouts, EachTypeShowsItsOwnTemplate) {
    CalloutScene s;
    const CalloutTuningLibrary& library = s.callouts->library;
    ASSERT_EQ(library.CalloutTunings.size(), 34u);
    for (int i = 0; i < 34; ++i) {
        const CalloutTuning& t = library.GetTuning(ECalloutType(i));
        EXPECT_EQ(int(t.Type), i);
        EXPECT_EQ(CalloutTypeNamed(t.Name), ECalloutType(i)) << t.Name;
    }
    EXPECT_EQ(library.GetTuning(ECalloutType::TurboDrive).Name, "TurboDrive");
    EXPECT_THROW(library.GetTuning(ECalloutType::_NUM), std::out_of_range);
    EXPECT_EQ(CalloutTypeNamed("NoSuchBanner"), ECalloutType::_INVALID);
    auto face = [&](const char* type) {
        GolfCallout* banner = s.callouts->Show({type, ECalloutLayout::Middle, "X", std::nullopt, "", 0, ""});
        const tivra::SceneObject* plate = banner ? banner->Owner().Find("Background") : nullptr;
        const auto* box = plate ? plate->GetComponent<tivra::RoundedBox>() : nullptr;
        return box ? box->look.top : tivra::Color::Clear();
    };
    const tivra::Color water = face("ShotOnWater"), fairway = face("ShotOnFairway"), sand = face("ShotOnSandBunker");
    EXPECT_NE(water, fairway);
    EXPECT_NE(sand, fairway);
    EXPECT_EQ(face("ShotOnWater"), water) << "the same type, the same template";
    EXPECT_EQ(s.callouts->Show({"NoSuchBanner", ECalloutLayout::Middle, "X", 10, "", 0, ""}), nullptr);

    CalloutTuningLibrary broken;
    broken.CalloutTunings.resize(3);
    broken.CalloutTunings[1].Name = "Wrong";
    broken.Validate();
    ASSERT_EQ(broken.CalloutTunings.size(), 34u);
    EXPECT_EQ(broken.GetTuning(ECalloutType::ShotOnRough).Name, "ShotOnRough");
    EXPECT_TRUE(bool(broken.GetTuning(ECalloutType::WalkOff).Prefab));
}

TEST(GolfCallouts, TheEndOfTheMatchStopsTheFlightsExceptInTheTurboModesAndTheScoreShownKeepsTheirPoints) {
    struct Case {
        EGameMode mode;
        bool bannersStay, flightsLand;
    };
    for (const Case c : {Case{EGameMode::Standard, false, false}, Case{EGameMode::TurboPutt, false, true},
                         Case{EGameMode::TurboDrive, true, true}}) {
        CalloutScene s;
        GolfCallout* banner = s.callouts->Show(Score(300, 0));
        s.callouts->Show(Score(200, 1));
        s.Run(0.1f);
        s.callouts->EndGame(c.mode);
        EXPECT_EQ(banner->Owner().ActiveInHierarchy(), c.bannersStay) << int(c.mode);
        EXPECT_EQ(s.shown, c.flightsLand ? 0 : 500) << int(c.mode);  // stopped flights hand their points at once
        s.Run(3);
        EXPECT_EQ(s.shown, 500) << int(c.mode);
        EXPECT_EQ(s.arrivals, c.flightsLand ? 2 : 1) << int(c.mode);
    }
}

TEST(GolfCallouts, RequestsInOneFrameShowInTurnsAndTheEndOfTheMatchKeepsTheirPoints) {
    CalloutScene scene;
    scene.Run(0.5f);
    for (int i = 0; i < 3; ++i) {
        scene.callouts->Request(Score(100 + i, 0.2f));
    }
    Tivra3PrimeCommon::CalloutManager& manager = *scene.callouts->callouts;
    EXPECT_EQ(scene.callouts->PointsInFlight(), 303) << "waiting points count as on their way";
    scene.Run(0.02f);
    EXPECT_EQ(manager.Active().size(), 1u);
    scene.Run(0.34f);
    EXPECT_EQ(manager.Active().size(), 1u) << "the next waits more than 0.35 s";
    scene.Run(0.03f);
    EXPECT_EQ(manager.Active().size(), 2u);
    // The match ends with one still waiting: it shows, and the score shown takes every point.
    scene.callouts->EndGame(EGameMode::Standard);
    EXPECT_EQ(manager.Queued(), 0u);
    scene.Run(3);
    EXPECT_EQ(scene.shown, 303);
}

TEST(GolfCallouts, ACourseScoreLabelWaitsItsLifeThenFliesToTheScoreAndCountsItOnce) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Course");
    auto* pool = scene.CreateObject("ScoreFlyouts")->AddComponent<ScoreFlyoutPool>();
    ScoreFlyout* f = pool->Take();
    int hudScore = 0, counts = 0;
    const ScoreFlyout::Display display{Vec3(10, 20, 5), [&](int points) { hudScore += points; }, [&] { ++counts; }};
    f->DisplayScore(Vec3(0, 0, 0), 250, display);
    EXPECT_EQ(hudScore, 250) << "the display holds the points at once";
    EXPECT_EQ(f->text->text, "250");
    EXPECT_EQ(f->Owner().Position(), Vec3(0, 0.5f, 0));
    f->Step(0.5f);
    f->Step(0.45f);
    EXPECT_EQ(f->Owner().Position(), Vec3(0, 0.5f, 0)) << "it stands for its life first";
    f->Step(0.1f);
    EXPECT_FLOAT_EQ(f->CurrentSpeed(), 5) << "2 x 25 a second from a standstill, from the step its life ends";
    EXPECT_NE(f->Owner().Position(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(f->Owner().Position().z, 0) << "only across and up, never in depth";
    for (int i = 0; i < 200 && f->Owner().ActiveSelf(); ++i) {
        f->Step(0.05f);
    }
    EXPECT_FALSE(f->Owner().ActiveSelf());
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(pool->Idle(), 1u);
    // An effect that does not fly goes at the end of its life, counting nothing; the pool serves it again.
    ScoreFlyout* again = pool->Take();
    EXPECT_EQ(again, f);
    again->Owner().SetActive(true);
    again->DisplayEffect(Vec3(1, 0, 1), false, display);
    EXPECT_EQ(again->Owner().Position(), Vec3(1, 1.1f, 1));
    again->Step(1.01f);
    EXPECT_FALSE(again->Owner().ActiveSelf());
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(hudScore, 250);
    tivra::Engine::Get().Reset();
}

TEST(GolfCallouts, AQuickNumberLightsOneDigitAColumnAndNoLeadingZeros) {
    struct Case {
        int value;
        int hundreds, tens, units;  // -1: the column shows nothing
    };
    const Case cases[] = {{7, -1, -1, 7}, {0, -1, -1, 0}, {1234, 2, 3, 4},
                          {105, 1, 0, 5}, {40, -1, 4, 0}, {-42, -1, 4, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuickNumber::DigitShown(c.value, 2, 3), c.hundreds) << c.value;
        EXPECT_EQ(QuickNumber::DigitShown(c.value, 1, 3), c.tens) << c.value;
        EXPECT_EQ(QuickNumber::DigitShown(c.value, 0, 3), c.units) << c.value;
    }
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Digits");
    tivra::Ui area = tivra::Ui::Screen(scene).Child("Number");
    QuickNumber* q = QuickNumber::Build(area, 3, 40, 30, tivra::Color::White());
    ASSERT_EQ(q->Digits.size(), 30u);
    EXPECT_FALSE(q->FirstDigit->ActiveSelf()) << "the template is hidden";
    EXPECT_EQ(q->Digits[0]->Name(), "digit_0_0");
    EXPECT_EQ(q->PreferredWidth(), 120);
    // Column 0, the units, stands rightmost.
    const auto x = [&](int column) {
        return q->Digits[size_t(column * 10)]->GetComponent<tivra::RectTransform>()->anchoredPosition.x;
    };
    EXPECT_EQ(x(0), 40);
    EXPECT_EQ(x(2), -40);
    q->SetNumber(1234);
    int lit = 0;
    for (size_t i = 0; i < q->Digits.size(); ++i) {
        if (q->Digits[i]->ActiveSelf()) {
            ++lit;
            EXPECT_TRUE(i == 4 || i == 13 || i == 22) << i;
        }
    }
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(q->Number(), 1234);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
