// The stroke's control on the plain layout: the swing's pull read into sub-state, power, twist and handle, the
// needle caught at the centre, practice pulls, the putt's pull and aim, the glides back to rest and the pointer's
// fix-up.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf::testing {
namespace {

// Plays the plain player until the state comes; false when it never does.
bool Reach(GameController& c, EState wanted, int maxFrames = 60 * 120) {
    for (int frame = 0; frame < maxFrames && c.State() != EState::Fini; ++frame) {
        if (c.State() == wanted) {
            return true;
        }
        PlayFrame(c);
    }
    return c.State() == wanted;
}

// A controller at the swing's rest on the first tee.
struct SwingRound {
    Round round{"STANDARD", "Meadowbrook", 1, "3,100", 42};
    std::vector<EExecuteState> states;
    int predictions = 0;
    GameController& c;
    SwingRound() : c(round.Start()) {
        c.Delegates().gameControllerExecuteStateChanged.Subscribe([this](EExecuteState s) { states.push_back(s); });
        c.Delegates().perfectNeedlePredicted.Subscribe([this] { ++predictions; });
        EXPECT_TRUE(Reach(c, EState::PlanningIdle));
        c.SwingButtonClicked();
    }
    // The pointer at `share` of a full pull from the area, `degrees` from straight down (right positive).
    void PullTo(float share, float degrees) {
        const float a = degrees * 0.017453292f;
        const Vec2 area = PlainPullLayout::Area();
        c.OnPullHandleDrag(area + share * PlainPullLayout::kFullPull * Vec2(std::sin(a), -std::cos(a)));
    }
};

TEST(GolfSwingControl, APullIsReadIntoItsStatePowerTwistAndHandle) {
    SwingRound s;
    GameController& c = s.c;
    ASSERT_EQ(c.State(), EState::ExecuteIdle);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::Idle);
    const FlowTuning& flow = c.Tunings().flow;
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    ASSERT_EQ(c.State(), EState::ExecuteEngaged);
    struct Case {
        float share, degrees;
        EExecuteState state;
        float twist;
        float handleShare, handleDegrees;  // where the handle stands, from the area
    };
    const Case cases[] = {
        {0.5f, 0, EExecuteState::ValidPull, 0, 0.5f, 0},
        {0.95f, 0, EExecuteState::ValidPull, 0, 0.95f, 0},
        {0.96f, 0, EExecuteState::Overpull, 0, 0.96f, 0},
        // Past the marker: held on the circle of the full pull, at the full pull's power.
        {1.6f, 0, EExecuteState::Overpull, 0, 1, 0},
        // Leaning: the twist follows the angle up to the clamp; up to the invalid angle the handle keeps the clamp.
        {0.8f, 22.5f, EExecuteState::ValidPull, 0.5f, 0.8f, 22.5f},
        {0.8f, 60, EExecuteState::ValidPull, 1, 0.8f, 45},
        {0.8f, -60, EExecuteState::ValidPull, -1, 0.8f, -45},
        // Past it the pull is refused, the twist full and the handle under the finger.
        {0.8f, 61, EExecuteState::InvalidPull, 1, 0.8f, 61},
        {0.8f, -61, EExecuteState::InvalidPull, -1, 0.8f, -61},
    };
    for (const Case& k : cases) {
        s.PullTo(k.share, k.degrees);
        EXPECT_EQ(c.ExecuteState(), k.state) << k.share << " at " << k.degrees;
        EXPECT_NEAR(c.CurrentTwist(), k.twist, 1e-4f) << k.share << " at " << k.degrees;
        EXPECT_NEAR(c.CurrentPower(), flow.executePullToPowerCurve.Evaluate(std::min(k.share, 1.0f)), 1e-4f);
        const float a = k.handleDegrees * 0.017453292f;
        const Vec2 handle = k.handleShare * PlainPullLayout::kFullPull * Vec2(std::sin(a), -std::cos(a));
        EXPECT_NEAR(c.PullHandleLocation().x, handle.x, 0.05f) << k.share << " at " << k.degrees;
        EXPECT_NEAR(c.PullHandleLocation().y, handle.y, 0.05f) << k.share << " at " << k.degrees;
    }
    // Every step writes the sub-state, also unchanged.
    EXPECT_GE(s.states.size(), 9u);
    // A release of a refused pull goes back to rest with no shot.
    s.PullTo(0.8f, 80);
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    EXPECT_EQ(c.State(), EState::ExecuteIdle);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::Idle);
    EXPECT_EQ(c.PullHandleLocation(), c.IdlePullHandleLocation());
    EXPECT_EQ(c.CurrentHoleData()->StrokesTaken(), 0);
    // A release before any drag step stays engaged, waiting for the next.
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    EXPECT_EQ(c.State(), EState::ExecuteEngaged);
    // Drag steps outside the engaged swing do nothing.
    c.ForceDropPlayerActivity();
    ASSERT_EQ(c.State(), EState::ExecuteIdle);
    const size_t written = s.states.size();
    s.PullTo(0.5f, 0);
    EXPECT_EQ(s.states.size(), written);
}

TEST(GolfSwingControl, TheNeedleIsCaughtAtTheCentreOnceAPassAtAnySpeed) {
    for (const float dt : {1.0f / 60, 1.0f / 30, 0.013f}) {
        SwingRound s;
        GameController& c = s.c;
        c.OnPullHandleBeginDrag(PlainPullLayout::Area());
        s.PullTo(1, 0);
        int caught = 0;
        float last = 0;
        float least = 1, most = -1;
        for (int frame = 0; frame < 600; ++frame) {
            Tick(c, dt);
            const float n = c.CurrentNeedle();
            least = std::min(least, n);
            most = std::max(most, n);
            if (n == 0) {
                ++caught;
                EXPECT_NE(last, 0.0f) << "caught for one frame only";
            }
            last = n;
        }
        // Ten seconds of a needle sweeping both ways: it is caught each time it crosses, and the arrows are told
        // of each crossing once.
        EXPECT_LT(least, -0.9f);
        EXPECT_GT(most, 0.9f);
        EXPECT_GE(caught, 10) << dt;
        EXPECT_GE(s.predictions, caught - 1) << dt;
        EXPECT_LE(s.predictions, caught + 1) << dt;
        // Let go on the caught frame: a perfect swing, the golfer strikes after the handle has glided home.
        while (c.CurrentNeedle() != 0) {
            Tick(c, dt);
        }
        c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
        ASSERT_EQ(c.State(), EState::PreShot) << dt;
        EXPECT_EQ(c.CurrentShotParams().needle, 0.0f);
        EXPECT_EQ(c.ExecuteState(), EExecuteState::Idle);
        ASSERT_NE(c.CurrentShotData(), nullptr);
        EXPECT_GT(c.CurrentShotData()->takeShotTime, 0.0f);
    }
}

TEST(GolfSwingControl, TheHandleGlidesHomeInAStraightLineOverThePreShot) {
    SwingRound s;
    GameController& c = s.c;
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    s.PullTo(1, 30);
    Tick(c);
    const Vec2 from = c.PullHandleLocation();
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    ASSERT_EQ(c.State(), EState::PreShot);
    const float glide = c.Tunings().flow.preShotTime;
    for (int frame = 1; float(frame) / 60 < glide - 0.02f; ++frame) {
        Tick(c);
        const Vec2 at = c.PullHandleLocation();
        // On the line from where it was let go to rest, and further along each frame.
        EXPECT_NEAR(at.x * from.y - at.y * from.x, 0, 0.05f);
        EXPECT_NEAR(glm::length(at), glm::length(from) * (1 - float(frame) / 60 / glide), 0.5f) << frame;
    }
    for (int frame = 0; frame < 4; ++frame) {
        Tick(c);
    }
    EXPECT_EQ(c.PullHandleLocation(), c.IdlePullHandleLocation());
}

TEST(GolfSwingControl, PracticeSwingsTakeOnlyTheTutorialsPullAndCountOnlyCentredNeedles) {
    SwingRound s;
    GameController& c = s.c;
    const FlowTuning& flow = c.Tunings().flow;
    c.SetPracticeSwingCount(3);
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    // Short of the tutorial's window, and leaning past its angle: short, and let go back to rest.
    s.PullTo(flow.tutorialShortPullThreshold - 0.05f, 0);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::ShortPull);
    s.PullTo(0.9f, flow.tutorialMaxPullThetaInvalid + 2);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::ShortPull);
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    EXPECT_EQ(c.State(), EState::ExecuteIdle);
    EXPECT_EQ(c.PracticeSwingCount(), 3);
    // Within it, let go off the centre: a missed practice swing, the count kept.
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    s.PullTo(0.9f, 0);
    EXPECT_EQ(c.ExecuteState(), EExecuteState::ValidPull);
    Tick(c);
    ASSERT_GT(std::fabs(c.CurrentNeedle()), flow.calloutNeedleTolerance);
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    EXPECT_EQ(c.State(), EState::PracticeSwingFail);
    ASSERT_TRUE(Reach(c, EState::ExecuteIdle, 600));
    EXPECT_EQ(c.PracticeSwingCount(), 3);
    // Let go on the centre: a good one, counted at the golfer's strike.
    c.OnPullHandleBeginDrag(PlainPullLayout::Area());
    s.PullTo(0.9f, 0);
    do {
        Tick(c);
    } while (c.CurrentNeedle() != 0);
    c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
    EXPECT_EQ(c.State(), EState::PracticeSwingSuccess);
    for (int frame = 0; frame < 120; ++frame) {
        Tick(c);
    }
    EXPECT_EQ(c.PracticeSwingCount(), 2);
    EXPECT_EQ(c.CurrentHoleData()->StrokesTaken(), 0) << "practice swings strike nothing";
}

TEST(GolfSwingControl, APointerPastTheEdgesOrHighUpActsAsOnThatEdge) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    const Vec2 screen = PlainPullLayout::Screen(), centre = screen * 0.5f;
    struct Case {
        Vec2 in, out;
    };
    const Case cases[] = {
        {{100, 500}, {100, 500}},                              // inside: as it is
        {{270, screen.y}, {270, centre.y + 0.8f * centre.y}},  // the top: down to 90 % of the height
        {{270, -200}, {270, 0}},                               // below the bottom: on it
        {{-270, centre.y}, {0, centre.y}},                     // past the left edge
        {{screen.x + 270, centre.y}, {screen.x, centre.y}},    // past the right edge
        {{270 + 540, centre.y + 0.8f * centre.y * 2}, {270 + 270, centre.y + 0.8f * centre.y}},
    };
    for (const Case& k : cases) {
        const Vec2 got = c.FixupInteractionPosition(k.in);
        EXPECT_NEAR(got.x, k.out.x, 1e-3f) << k.in.x << "," << k.in.y;
        EXPECT_NEAR(got.y, k.out.y, 1e-3f) << k.in.x << "," << k.in.y;
    }
}

TEST(GolfSwingControl, APuttsPullSetsItsReachAndLineAndOnlyAValidPullMovesTheAim) {
    Round round("PUTTING", "Meadowbrook", 1, "3,100", 21);
    GameController& c = round.Start();
    std::vector<EPuttingState> states;
    c.Delegates().gameControllerPuttingStateChanged.Subscribe([&](EPuttingState s) { states.push_back(s); });
    ASSERT_TRUE(Reach(c, EState::PuttingIdle));
    const FlowTuning& flow = c.Tunings().flow;
    const Vec2 area = PlainPullLayout::Area();
    const float minD = area.y * flow.puttingPullDistMin, maxD = area.y * flow.puttingPullDistMax;
    const Vec3 ball = c.Ball().position, first = c.CurrentShotParams().aimPoint;
    c.OnPuttingPullHandleBeginDrag(area);
    ASSERT_EQ(c.State(), EState::PuttingEngaged);
    EXPECT_EQ(c.InitialAimPoint(), first);
    // Exactly the least length: short, and the aim stays.
    c.OnPuttingPullHandleDrag(area - Vec2(0, minD));
    EXPECT_EQ(c.PuttingState(), EPuttingState::ShortPull);
    EXPECT_EQ(c.CurrentShotParams().aimPoint, first);
    // Leaning past the invalid angle: refused, and the aim stays.
    c.OnPuttingPullHandleDrag(area + 150.0f * Vec2(std::sin(1.2f), -std::cos(1.2f)));
    EXPECT_EQ(c.PuttingState(), EPuttingState::InvalidPull);
    EXPECT_EQ(c.CurrentShotParams().aimPoint, first);
    // Half the pull straight down: half-way power along the line to the first aim, at the reach for its distance.
    c.OnPuttingPullHandleDrag(area - Vec2(0, minD + 0.5f * (maxD - minD)));
    EXPECT_EQ(c.PuttingState(), EPuttingState::ValidPull);
    const float feet = DistanceXZ(ball, first) * 3.28084f;
    const float longest = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(feet) / 3.28084f;
    EXPECT_NEAR(c.MaxPuttDistance(), longest, 1e-4f);
    EXPECT_NEAR(c.PuttingPower(), flow.puttingPullDistToPower.Evaluate(0.5f), 1e-5f);
    const Vec3 aim = c.CurrentShotParams().aimPoint;
    EXPECT_NEAR(DistanceXZ(ball, aim), longest * c.PuttingPower(), 1e-3f);
    Vec3 along = first - ball, to = aim - ball;
    along.y = to.y = 0;
    EXPECT_NEAR(Dot(Normalized(along), Normalized(to)), 1, 1e-5f);
    EXPECT_GE(aim.y, GameTuning::kWaterHeight);
    // Leaning turns the line; past the longest pull the handle stops while the pull goes on growing.
    c.OnPuttingPullHandleDrag(area + 1.05f * maxD * Vec2(std::sin(0.3f), -std::cos(0.3f)));
    EXPECT_EQ(c.PuttingState(), EPuttingState::ValidPull);
    EXPECT_NEAR(glm::length(c.PuttingPullHandleLocation()), maxD, 1e-2f);
    const float pull = (1.05f * maxD - minD) / (maxD - minD);
    ASSERT_GT(pull, 1);
    EXPECT_NEAR(c.PuttingAim(),
                flow.puttingPullAngleToAim.Evaluate(0.3f * 57.29578f) * flow.puttingPullDistToAimCoef.Evaluate(pull),
                1e-3f);
    EXPECT_GT(std::fabs(c.PuttingAim()), 1.0f);
    // A short release goes back to rest and forgets the putt's aim.
    c.OnPuttingPullHandleDrag(area - Vec2(0, minD * 0.5f));
    c.OnPuttingPullHandleEndDrag(area);
    EXPECT_EQ(c.State(), EState::PuttingIdle);
    EXPECT_EQ(c.PuttingState(), EPuttingState::Idle);
    EXPECT_EQ(c.CurrentShotParams().aimPoint, first);
    EXPECT_EQ(c.PuttingPullHandleLocation(), c.IdlePuttingPullHandleLocation());
    // A valid release putts: the pre-putt begins and the handle glides home.
    c.OnPuttingPullHandleBeginDrag(area);
    c.OnPuttingPullHandleDrag(area - Vec2(0, minD + 0.4f * (maxD - minD)));
    c.OnPuttingPullHandleEndDrag(area);
    EXPECT_EQ(c.State(), EState::PrePutt);
    for (int frame = 0; frame < 70; ++frame) {
        Tick(c);
    }
    EXPECT_EQ(c.PuttingPullHandleLocation(), c.IdlePuttingPullHandleLocation());
    EXPECT_GE(states.size(), 6u);
    // The next putt is set up at rest, before its report: the let-go's valid pull is not carried over.
    ASSERT_EQ(c.PuttingState(), EPuttingState::ValidPull);
    for (int frame = 0; frame < 3000 && c.State() != EState::PuttingIntro && c.State() != EState::PuttingAutoIntro;
         ++frame) {
        Tick(c);
    }
    ASSERT_TRUE(c.State() == EState::PuttingIntro || c.State() == EState::PuttingAutoIntro) << StateName(c.State());
    EXPECT_EQ(c.PuttingState(), EPuttingState::Idle);
    EXPECT_EQ(c.PuttingPullHandleLocation(), c.IdlePuttingPullHandleLocation());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
