// The club's swing trails: their look by the swing's power and needle, the band they sweep and fade, and the round's
// swing starting and stopping them on the tropical skin only.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/club.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfClubTrail, AHarderSwingDrawsAWiderLongerTrailAndADeadCentreNeedleWidensItByAQuarter) {
    struct Case {
        float power, needle, width, time;
    };
    for (const Case& c : {Case{1, 0, 0.3125f, 0.3f}, Case{1, 0.01f, 0.25f, 0.3f}, Case{0, -0.3f, 0.15f, 0.1f},
                          Case{0.5f, 0, 0.25f, 0.2f}}) {
        const Club::TrailLook look = Club::LookFor(c.power, c.needle);
        EXPECT_NEAR(look.width, c.width, 1e-6f) << c.power << " " << c.needle;
        EXPECT_NEAR(look.time, c.time, 1e-6f) << c.power << " " << c.needle;
    }
}

TEST(GolfClubTrail, TheBandNarrowsAndFadesBehindTheHeadAndOutlivesItsStopByItsTime) {
    tivra::Engine::Get().Reset();
    tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Trail").CreateObject("Root");
    SwingTrail* trail = SwingTrail::Build(*root, "Trail");
    trail->time = 0.1f;
    trail->startWidth = 0.2f;
    trail->Sample({0, 0, 0}, {0, 1, 0}, 0.02f);
    EXPECT_EQ(trail->PointCount(), 0u);  // nothing is laid before it emits
    trail->SetEmitting(true);
    for (int i = 0; i < 3; ++i) {
        trail->Sample({float(i), 0, 0}, {float(i), 1, 0}, 0.02f);
    }
    ASSERT_EQ(trail->PointCount(), 3u);
    const tivra::Mesh& band = trail->Band();
    ASSERT_EQ(band.positions.size(), 6u);
    // The newest point reaches the full width up the shaft; the oldest, 0.04 s old, 60 % of it, and fainter.
    EXPECT_NEAR(band.positions[5].y, 0.2f, 1e-6f);
    EXPECT_NEAR(band.positions[1].y, 0.12f, 1e-5f);
    EXPECT_LT(band.colors[0].a, band.colors[4].a);
    EXPECT_FLOAT_EQ(band.colors[4].a, 1.0f);
    // Stopped, it lays nothing more, and what it laid is gone once the last point has aged its time.
    trail->SetEmitting(false);
    trail->Sample({9, 0, 0}, {9, 1, 0}, 0.07f);
    EXPECT_EQ(trail->PointCount(), 2u);
    trail->Sample({9, 0, 0}, {9, 1, 0}, 0.03f);
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_TRUE(trail->Band().positions.empty());
    tivra::Engine::Get().Reset();
}

// The most any trail of the golfer's clubs emitted with, over the tee shot's swing, for a hole of the skin.
struct SwingWatch {
    bool reachedSwing = false;
    float widest = 0;
    float expected = 0;
    int clubsWithTrails = 0;
};

SwingWatch WatchTheTeeShot(const char* skin) {
    using namespace Testing;
    Register();
    Player player;
    SwingWatch watch;
    if (!Launched(player, kGame,
                  Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIN", skin}}),
                  Record({{"Seed", 5}, {"GMSR", "STANDARD"}, {"T", 300}}))) {
        ADD_FAILURE() << "no launch";
        return watch;
    }
    TouchGolfer golfer{player};
    while (golfer.Game().State() != EState::PreShot && golfer.frames < 4000) {
        golfer.Act();
    }
    watch.reachedSwing = golfer.Game().State() == EState::PreShot;
    std::vector<Club*> clubs;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (Club* club : scene->FindComponents<Club>(true)) {
            clubs.push_back(club);
        }
    }
    watch.clubsWithTrails = int(clubs.size());
    for (int frame = 0; frame < 240 && golfer.Game().State() != EState::ShotOutro; ++frame) {
        player.Step(1);
        for (Club* club : clubs) {
            if (SwingTrail* trail = club->swingVFX.TryGet(); trail && trail->Emitting()) {
                watch.widest = std::max(watch.widest, trail->startWidth);
            }
        }
    }
    const ShotParams& shot = golfer.Game().CurrentShotParams();
    watch.expected = Club::LookFor(shot.power, shot.needle).width;
    return watch;
}

TEST(GolfClubTrail, TheTropicalSkinsSwingDrawsItsTrailAndTheClassicSkinsDoesNot) {
    const SwingWatch tropical = WatchTheTeeShot("PN");
    ASSERT_TRUE(tropical.reachedSwing);
    EXPECT_GT(tropical.clubsWithTrails, 0);
    EXPECT_GT(tropical.widest, 0.0f);
    EXPECT_FLOAT_EQ(tropical.widest, tropical.expected);
    const SwingWatch classic = WatchTheTeeShot("ZW");
    ASSERT_TRUE(classic.reachedSwing);
    EXPECT_EQ(classic.widest, 0.0f);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
