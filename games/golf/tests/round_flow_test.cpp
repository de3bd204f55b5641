// The round's own clocks and marks, and the banners that follow a ball in play: the materials' clock, the first
// touch, the hole begun, the shot's taking, the return to planning from the swing, a drive's live yards with their
// count-up ticks, and a putt's live distance that stays up after the putt is scored.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/gfx/material.h"
#include "engine/ui/input.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf {
namespace {

using testing::PlayFrame;
using testing::PlayToEnd;
using testing::Round;
using testing::Tick;

TEST(GolfRoundFlow, TheMaterialsClockRunsOnRealTimeAndFasterOnlyByTheRootOfTheSpeedUp) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    Tick(c, 0.5f);
    const float before = c.RealishTimeAccum();
    EXPECT_FLOAT_EQ(tivra::Material::GetGlobalFloat(GameController::kRealTimeProperty), before);
    Tick(c, 0.5f);
    EXPECT_NEAR(c.RealishTimeAccum() - before, 0.5f, 1e-4f);
    // A shot in flight with the speed-up held runs four times as fast; the materials' clock twice.
    for (int i = 0; i < 60 * 60 && c.State() != EState::LiveShot; ++i) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::LiveShot);
    c.OnAccelButtonActive(true);
    Tick(c, 0.25f);
    ASSERT_EQ(c.TimeScale(), 4.0f);
    const float fast = c.RealishTimeAccum();
    Tick(c, 0.25f);
    EXPECT_NEAR(c.RealishTimeAccum() - fast, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tivra::Material::GetGlobalFloat(GameController::kRealTimeProperty), c.RealishTimeAccum());
}

TEST(GolfRoundFlow, AFingerDownIsSeenForTheRestOfTheMatch) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    Tick(c);
    EXPECT_FALSE(c.HasSeenTouch());
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 100, 100);
    tivra::Input::BeginFrame();
    Tick(c);
    EXPECT_TRUE(c.HasSeenTouch());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 100, 100);
    tivra::Input::BeginFrame();
    tivra::Input::BeginFrame();
    Tick(c);
    EXPECT_EQ(tivra::Input::FingerCount(), 0);
    EXPECT_TRUE(c.HasSeenTouch());
}

// Each hole's load ends with the hole begun and announced; a putt's taking is stamped as its pull is let go,
// before the strike, as a swing's is.
TEST(GolfRoundFlow, HolesAnnounceTheirBeginningAndShotsAreTakenAsThePullIsLetGo) {
    Round round("STANDARD", "_CATA", 2, "3,20,4,39,5,39,6,2", 5);
    std::vector<int> begun;
    std::vector<float> released, struck;
    round.beforeStart = [&](GameController& g) {
        g.completeInterhole.Subscribe([&] {
            EXPECT_NE(g.State(), EState::LoadingHole);
            begun.push_back(g.CurrentHoleIndex());
        });
        g.gameControllerStateChanged.Subscribe([&](EState s) {
            if (s == EState::PreShot || s == EState::PrePutt) {
                released.push_back(g.CurrentShotData()->takeShotTime);
            }
        });
        g.takingShot.Subscribe([&](const ShotParams&) { struck.push_back(g.CurrentShotData()->takeShotTime); });
    };
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    EXPECT_EQ(begun, (std::vector<int>{0, 1}));
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(released, struck);  // the strike leaves the stamp as the release set it
    for (const PlayerHoleData& hole : c.Holes()) {
        for (size_t i = 1; i < hole.shots.size(); ++i) {
            EXPECT_GT(hole.shots[i].takeShotTime, hole.shots[i - 1].takeShotTime);
        }
    }
}

TEST(GolfRoundFlow, TheAimButtonFromTheSwingReentersPlanningAndSaysWhetherToReframe) {
    for (const bool reframe : {false, true}) {
        Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
        round.tunings.flow.resetOverheadCameraOnReenterPlanning = reframe;
        std::vector<bool> heard;
        round.beforeStart = [&](GameController& g) {
            g.reenterPlanning.Subscribe([&](bool r) { heard.push_back(r); });
        };
        GameController& c = round.Start();
        for (int i = 0; i < 600 && c.State() != EState::PlanningIdle; ++i) {
            PlayFrame(c);
        }
        ASSERT_EQ(c.State(), EState::PlanningIdle);
        c.AimButtonClicked();  // nothing to re-enter from planning itself
        EXPECT_TRUE(heard.empty());
        c.SwingButtonClicked();
        c.AimButtonClicked();
        EXPECT_EQ(c.State(), EState::PlanningIdle);
        EXPECT_EQ(heard, std::vector<bool>{reframe});
        // The Meadowbrook tee places no camera of its own.
        EXPECT_FALSE(c.TeeOverheadCameraPoint());
    }
}

TEST(GolfRoundFlow, ADrivesBannerCountsItsYardsUpAndGoesAsTheDriveSettles) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<LiveCalloutUpdate> updates;
    std::vector<int> ticks;
    round.beforeStart = [&](GameController& g) {
        g.liveCallout.Subscribe([&](const LiveCalloutUpdate& u) { updates.push_back(u); });
        g.driveCountupTick.Subscribe([&](int yards) { ticks.push_back(yards); });
    };
    GameController& c = round.Start();
    EXPECT_EQ(c.DriveCountupSoundNext(), 0);
    PlayToEnd(c);
    const PlayerHoleData& hole = c.Holes().at(0);
    ASSERT_GT(hole.driveDistYards, 30);
    const auto drive = [](const LiveCalloutUpdate& u) { return u.type == "ScoreDriveCarry"; };
    ASSERT_GT(std::count_if(updates.begin(), updates.end(), drive), 10);
    EXPECT_EQ(updates.front().text, "Yard Drive");
    EXPECT_EQ(updates.front().line, "");  // shown with the drive's first step, before it has gone anywhere
    // The drive's own banner then carries its points: the live one goes at once.
    const auto settled = std::find_if(updates.begin(), updates.end(), [](const auto& u) { return u.settled; });
    ASSERT_NE(settled, updates.end());
    EXPECT_TRUE(drive(*settled));
    EXPECT_EQ(settled->line, tivra::Format("{0}", hole.driveDistYards));
    EXPECT_EQ(settled->linger, 0);
    EXPECT_EQ(std::count_if(updates.begin(), updates.end(), [](const auto& u) { return u.settled; }), 1);
    // One tick as it leaves, then one at each ten yards it reaches (a frame's steps may pass one; it catches up).
    ASSERT_GE(ticks.size(), size_t(hole.driveDistYards / 10));
    EXPECT_LT(ticks.front(), 10);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i], int(i) * 10) << i;
    }
    EXPECT_EQ(ticks.size(), size_t(hole.driveDistYards / 10 + 1));
}

TEST(GolfRoundFlow, APuttsBannerFollowsItsDistanceAndStaysTwoSecondsOnceScored) {
    Round round("PUTTING", "Meadowbrook", 1, "3,100", 8);
    std::vector<LiveCalloutUpdate> updates;
    round.beforeStart = [&](GameController& g) {
        g.liveCallout.Subscribe([&](const LiveCalloutUpdate& u) { updates.push_back(u); });
    };
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    std::vector<LiveCalloutUpdate> settled;
    for (const LiveCalloutUpdate& u : updates) {
        EXPECT_EQ(u.type, "PuttingGreen_Putt");
        EXPECT_EQ(u.layout, ECalloutLayout::Upper);
        if (u.settled) {
            settled.push_back(u);
        }
    }
    // One settled banner a putt, each standing two seconds more, reading what the putt scored.
    const RecordList<PlayerShotData>& shots = c.Holes().at(0).shots;
    ASSERT_EQ(settled.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(settled[i].linger, 2);
        EXPECT_EQ(settled[i].line,
                  GameController::PuttLiveText(shots[i].puttingGreenCloseness, shots[i].puttingGreenHoled, false))
            << i;
    }
}

TEST(GolfRoundFlow, APuttsLiveDistanceReadsInFeetAndInchesByItsLength) {
    struct Case {
        float inches;
        bool holed, moving;
        const char* text;
    };
    const Case cases[] = {
        {50, true, true, "Holed"},
        {39.5f, false, true, "<size=100%> 3<size=60%>ft"},
        {39.5f, false, false, "<size=100%> 3<size=60%>ft <size=100%> 4<size=60%>in"},
        {34.5f, false, true, "<size=100%> 2<size=60%>ft <size=100%>11<size=60%>in"},
        {11.2f, false, true, "<size=100%> 1<size=60%>ft <size=100%> 0<size=60%>in"},  // 11.2 rounds up to a foot
        {10.5f, false, false, "<size=100%>11<size=60%>in"},
        {0.01f, false, false, "<size=100%> 1<size=60%>in"},  // never under an inch
        {299.5f, false, true, "<size=100%>25<size=60%>ft"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GameController::PuttLiveText(k.inches / 39.37008f, k.holed, k.moving), k.text) << k.inches;
    }
    EXPECT_EQ(GameController::PuttLiveText(NAN, false, false), "<size=100%> 1<size=60%>in");
}

TEST(GolfRoundFlow, TheFirstAimLiesAlongTheHolesPathAtTheFarthestClubsReach) {
    struct Case {
        const char* hole;
        const char* pardist;
        bool flagInReach;
    };
    // A par 3 whose flag every drive reaches, and a par 6 whose flag lies far beyond any club.
    for (const Case& k : {Case{"Meadowbrook", "3,100", true}, Case{"LongValley", "6,100", false}}) {
        SCOPED_TRACE(k.hole);
        Round round("STANDARD", k.hole, 1, k.pardist, 3);
        GameController& c = round.Start();
        ASSERT_EQ(c.State(), EState::ShotIntro);
        const Vec3 ball = c.Ball().position, aim = c.CurrentShotParams().aimPoint;
        const Vec3 flag = c.CurrentHole()->CurrentFlag().position;
        const float reach = c.MaxTargetingRange() * c.Tunings().flow.defaultAimPointDistanceRatio;
        ASSERT_GT(reach, 0.0f);
        if (k.flagInReach) {
            ASSERT_LT(Length(flag - ball), reach);
            EXPECT_LT(DistanceXZ(aim, flag), 0.01f);
        } else {
            ASSERT_GT(Length(flag - ball), reach);
            // On the path at the reach from the ball, not at the reach of the club the flag would ask for.
            EXPECT_NEAR(Length(aim - ball), reach, 3.0f);
            EXPECT_GE(aim.y, GameTuning::kWaterHeight);
        }
    }
}

TEST(GolfRoundFlow, AStrokeCountsWhenStruckAndATapInIsAimedAMetrePastTheFlag) {
    bool sawTapIn = false;
    for (uint32_t seed = 1; seed <= 12 && !sawTapIn; ++seed) {
        Round round("STANDARD", "Meadowbrook", 1, "3,100", seed);
        int frame = 0;
        std::optional<int> autoSince;
        round.beforeStart = [&](GameController& g) {
            g.gameControllerStateChanged.Subscribe([&](EState s) {
                if (s == EState::PuttingAuto) {
                    autoSince = frame;
                }
                if (s != EState::PrePutt || !autoSince) {
                    return;
                }
                sawTapIn = true;
                // Half a second of waiting (the frame that began it ticks too: 30 or 31 ticks of 1/60 s), then a
                // firm putt through the cup.
                EXPECT_GE(frame - *autoSince + 1, 30);
                EXPECT_LE(frame - *autoSince + 1, 31);
                const Vec3 ball = g.Ball().position, flag = g.CurrentHole()->CurrentFlag().position;
                const Vec3 aim = g.CurrentShotParams().aimPoint;
                EXPECT_NEAR(Length(aim - flag), 1.0f, 1e-4f);
                EXPECT_NEAR(Length(aim - ball), Length(flag - ball) + 1.0f, 1e-4f);
                EXPECT_GT(Dot(aim - flag, flag - ball), 0.0f);
                autoSince.reset();
            });
        };
        GameController& c = round.Start();
        // The tee shot is set up and its record listed, but no stroke is taken until the ball is struck.
        ASSERT_NE(c.CurrentHoleData(), nullptr);
        EXPECT_EQ(c.CurrentHoleData()->ShotRecordCount(), 1);
        EXPECT_EQ(c.CurrentHoleData()->StrokesTaken(), 0);
        for (; frame < 60 * 60 * 20 && c.State() != EState::Fini; ++frame) {
            // Soft putts, so that some stop short by the cup.
            PlayFrame(c, -0.25f);
        }
        ASSERT_EQ(c.State(), EState::Fini);
    }
    EXPECT_TRUE(sawTapIn) << "no seed left a putt by the cup";
}

}  // namespace
}  // namespace Tivra3PrimeGolf
