// The play screen's hole panels: the speed-golf clock, the stroke allowance, the turbo readouts and result card, the
// putting face of the wind readout, the range targets' plates and the round's clock with its warnings.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/text/rich_text.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/discount_vector_list.h"
#include "games/golf/ui/golf_timer.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/spin_panel.h"
#include "games/golf/ui/target_plates.h"

namespace Tivra3PrimeGolf {
namespace {

// The sign is kept apart from the minutes, because a time such as -6 has no whole minutes to carry
// it and must still read "-0:06.00". Hundredths are cut off, not rounded: 65.437 gives 1 minute, 5
// seconds and 43 hundredths.
TEST(GolfHolePanels, TheSpeedClockSplitsTheTimeAndColoursItAgainstPar) {
    const ChoppedTime t = HolePanels::ChopUpTimeTaken(65.437f);
    EXPECT_EQ(t.sign, 1);
    EXPECT_EQ(t.minutes, 1);
    EXPECT_EQ(t.seconds, 5);
    EXPECT_EQ(t.hundredths, 43);
    EXPECT_EQ(HolePanels::SpeedClockText(65.437f),
              "<mspace=25>+1<mspace=10>:<mspace=25>05<mspace=10>.<mspace=36>43<size=75%>s");
    EXPECT_EQ(HolePanels::SpeedClockText(-6),
              "<mspace=25>-0<mspace=10>:<mspace=25>06<mspace=10>.<mspace=36>00<size=75%>s");
    // The checks pin the edges of the yellow band: 5 over is still yellow, while 5 under is
    // already green. A change from an inclusive to an exclusive comparison at either edge fails
    // here.
    const tivra::Color red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), green(0, 1, 0, 1);
    EXPECT_EQ(HolePanels::SpeedClockColor(65.437f), red);
    EXPECT_EQ(HolePanels::SpeedClockColor(3), yellow);
    EXPECT_EQ(HolePanels::SpeedClockColor(5), yellow);
    EXPECT_EQ(HolePanels::SpeedClockColor(-5), green);
    EXPECT_EQ(HolePanels::SpeedClockColor(-6), green);
    // A clock that is no number reads zero, never a wild text.
    EXPECT_EQ(tivra::StripTags(HolePanels::SpeedClockText(std::numeric_limits<float>::quiet_NaN())), "+0:00.00s");
}

TEST(GolfHolePanels, TheAllowanceIsThePuttsOfTheRoundOneDailyPuttOrThePar) {
    // The second argument is the round's putts and the third the hole's par. Three different
    // numbers are used in the first two calls so that picking the wrong argument cannot pass by
    // chance.
    EXPECT_EQ(HolePanels::StrokeAllowance(EGameMode::PuttingGreen, 6, 3), 6);
    EXPECT_EQ(HolePanels::StrokeAllowance(EGameMode::DailyPutt, 6, 3), 1);
    EXPECT_EQ(HolePanels::StrokeAllowance(EGameMode::Standard, 6, 4), 4);
    EXPECT_EQ(HolePanels::StrokeAllowance(EGameMode::Hybrid, 6, 5), 5);
    // The wind readout shows the pin in the putting states, but in the turbo putt.
    EXPECT_FALSE(HolePanels::ShowsDistanceToPin(12, EGameMode::Standard));
    // The range is pinned from both sides: 13 and 19 show the distance, their neighbours 12 and 20
    // do not. These are raw state numbers, so renumbering the states moves the range.
    EXPECT_TRUE(HolePanels::ShowsDistanceToPin(13, EGameMode::Standard));
    EXPECT_TRUE(HolePanels::ShowsDistanceToPin(19, EGameMode::PuttingGreen));
    EXPECT_FALSE(HolePanels::ShowsDistanceToPin(20, EGameMode::PuttingGreen));
    EXPECT_FALSE(HolePanels::ShowsDistanceToPin(15, EGameMode::TurboPutt));
    int feet = 0, inches = 0;
    // The distance goes in as metres, hence the division by 39.37008 inches to the metre. 30.5
    // inches rounds to 30, where rounding halves up would give 31.
    HolePanels::PuttingDistance(30.5f / 39.37008f, feet, inches);
    EXPECT_EQ(feet * 12 + inches, 30) << "halves to the even inch";
    // 31.6 inches rounds to 32, which splits into 2 feet (24 inches) and 8 inches. Rounding comes
    // before the split, so the inches cannot read 12.
    HolePanels::PuttingDistance(31.6f / 39.37008f, feet, inches);
    EXPECT_EQ(feet, 2);
    EXPECT_EQ(inches, 8);
    HolePanels::PuttingDistance(-1, feet, inches);
    EXPECT_EQ(feet + inches, 0);
}

// The readout keeps its face through a putt's roll and the hole's change, and shows the distance the shot began from.
TEST(GolfHolePanels, TheWindReadoutKeepsItsFaceThroughTheRollAndTakesTheDistanceAtTheShot) {
    const float inch = 1 / 39.37008f;
    WindIndicatorPanel panel;
    EXPECT_FALSE(panel.OnBeginShot(30 * inch)) << "the wind face takes no distance";
    // -1 marks that no distance has been taken yet, which keeps it apart from a real reading of 0
    // feet.
    EXPECT_EQ(panel.puttClosenessFeetLast, -1);
    // The result tells whether the face changed, not whether the state was accepted. A later
    // putting state therefore returns false although the panel goes on facing the pin.
    EXPECT_TRUE(panel.OnGameControllerStateChanged(13, EGameMode::Standard));
    EXPECT_TRUE(panel.inDistanceToPinMode);
    EXPECT_TRUE(panel.OnBeginShot(31.6f * inch));
    EXPECT_EQ(panel.puttClosenessFeetLast, 2);
    EXPECT_EQ(panel.puttClosenessInchesLast, 8);
    // The comparison is made on the rounded reading: 31.6 and 32.4 inches both come to 32, so
    // there is nothing to redraw.
    EXPECT_FALSE(panel.OnBeginShot(32.4f * inch)) << "the same feet and inches change nothing";
    EXPECT_FALSE(panel.OnGameControllerStateChanged(15, EGameMode::Standard)) << "already facing the pin";
    // The live putt, its outro, the drop and the hole's change keep the distance face and its numbers.
    for (const int state : {20, 21, 22, 23, 24, 25, 0, 1}) {
        // ShowsDistanceToPin is already false for state 20, so the panel cannot simply follow it.
        // These states leave the present face alone, whichever it is; planning is what turns it
        // back.
        EXPECT_FALSE(panel.OnGameControllerStateChanged(state, EGameMode::Standard));
        EXPECT_TRUE(panel.inDistanceToPinMode) << state;
    }
    EXPECT_EQ(panel.puttClosenessInchesLast, 8);
    panel.OnGameControllerStateChanged(5, EGameMode::Standard);
    EXPECT_FALSE(panel.inDistanceToPinMode) << "planning shows the wind";
    EXPECT_FALSE(panel.OnGameControllerStateChanged(14, EGameMode::TurboPutt));
    EXPECT_FALSE(panel.inDistanceToPinMode) << "the turbo putt keeps the wind";
    // 25 is accepted above and 26 is refused with an exception, instead of being taken as one more
    // state that keeps the face.
    EXPECT_THROW(panel.OnGameControllerStateChanged(26, EGameMode::Standard), std::out_of_range);
}

// The sheets' colour tags in the two shapes the golf texts write them come out as colour, never as text.
TEST(GolfHolePanels, EveryColourTagOfTheGolfTextsIsDrawnAsColour) {
    for (const char* text : {"Putt 1 | Difficulty: <color #2F8F3A>1", "Putt 1 | Difficulty: <#2F8F3A>1"}) {
        const std::string shown = HolePanels::ForDisplay(text);
        // Both checks are needed: this one fails if the tag is merely dropped, the next one if
        // part of it is left standing as text.
        EXPECT_NE(shown.find("<color=#2F8F3A>"), std::string::npos) << text;
        EXPECT_EQ(tivra::StripTags(shown), "Putt 1 | Difficulty: 1") << text;
    }
}

TEST(GolfHolePanels, TheTurboReadoutsGiveFeetAndInchesOrTheirEnd) {
    EXPECT_EQ(HolePanels::ShowCloseness(0), "HOLED");
    // ShowCloseness takes inches, unlike TurboComplete below, which takes metres. Single digits
    // are padded to two places, which is where the leading and the double space come from.
    EXPECT_EQ(tivra::StripTags(HolePanels::ForDisplay(HolePanels::ShowCloseness(30))), " 2 ft  6 in");
    using S = BallMoment::EState;
    struct Case {
        float inches;
        const char* longText;
        const char* shortText;
    };
    // Fractions of an inch go up here, unlike the putting distance, which goes to the nearest: 6.5
    // reads 7 and 1300.2 reads 1,301, or 108 feet (1,296 inches) and 5. Inches that come to
    // nothing are left out, so 23.5 reads "2 ft" in the long form and "24 in" in the short one.
    for (const Case& c : {Case{25.5f, "2 ft 2 in", "26 in"}, Case{23.5f, "2 ft", "24 in"}, Case{6.5f, "7 in", "7 in"},
                          Case{1300.2f, "108 ft 5 in", "1,301 in"}}) {
        const auto r = HolePanels::TurboComplete(S::Idle, c.inches / 39.37008f, 10000, -26, 9974);
        EXPECT_TRUE(r.rowsShown);
        EXPECT_EQ(tivra::StripTags(HolePanels::ForDisplay(r.closenessLong)), c.longText) << c.inches;
        EXPECT_EQ(tivra::StripTags(HolePanels::ForDisplay(r.closenessShort)), c.shortText) << c.inches;
    }
    const std::pair<S, const char*> ends[] = {{S::Holed, "HOLED"},
                                              {S::OOB_Tree, "OUT OF BOUNDS"},
                                              {S::OOB_Terrain, "OUT OF BOUNDS"},
                                              {S::OOB_Water, "WATER HAZARD"}};
    for (const auto& [state, text] : ends) {
        // A distance of 3 metres is passed on purpose: for these endings the state alone decides
        // the text, and neither the rows nor the short closeness may show a distance.
        const auto r = HolePanels::TurboComplete(state, 3, 10000, 0, 0);
        EXPECT_EQ(r.closenessLong, text);
        EXPECT_FALSE(r.rowsShown);
        EXPECT_TRUE(r.closenessShort.empty());
    }
    const auto r = HolePanels::TurboComplete(S::Idle, 1, 10000, -40, 9960);
    EXPECT_EQ(tivra::StripTags(HolePanels::ForDisplay(r.totalScore)), "9, 960");
}

TEST(GolfTargetPlates, APlateShowsTheMostItsTargetPaysThenWhatItPaid) {
    RangeTarget bounceOnly;
    bounceOnly.position = Vec3(10, 0, 40);
    bounceOnly.tuning.bounceValueMax = 300;
    TargetPlate plate;
    plate.Bind(bounceOnly);
    EXPECT_EQ(plate.scoreTxt, "300") << "a bounce target's plate reads what a bounce pays, not its flight's 0";
    EXPECT_EQ(TargetPlate::BackgroundAlpha(plate.state), TargetPlate::kIdleAlpha);
    EXPECT_TRUE(plate.Is(bounceOnly));
    // Only the position differs, so it alone must be enough to tell two targets with the same
    // tuning apart.
    RangeTarget other = bounceOnly;
    other.position.x += 1;
    EXPECT_FALSE(plate.Is(other));
    plate.Collected(212);
    EXPECT_EQ(plate.scoreTxt, "212");
    EXPECT_EQ(TargetPlate::BackgroundAlpha(plate.state), 1);
    EXPECT_THROW(TargetPlate::BackgroundAlpha(TargetPlate::EState(2)), std::out_of_range);
    EXPECT_EQ(TargetPlateMgr::ShownIn(EState::LoadingHole), false);
    EXPECT_EQ(TargetPlateMgr::ShownIn(EState::LiveShot), true);
    // The answer has three values. An empty optional is not equal to false, so this says that the
    // state decides nothing, not that the plates are hidden.
    EXPECT_EQ(TargetPlateMgr::ShownIn(EState::Interhole), std::nullopt);
}

// The engine is one shared instance, so it is reset on both sides of a test: scenes from an
// earlier test are gone before this one builds its own, and none are left for the next.
class GolfTimer : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

TEST_F(GolfTimer, WarningsSayTheSecondsLeftAndTheLastFiveCountDown) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Timer");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui spot = canvas.Child("Clock");
    auto* timer = spot.Object()->AddComponent<Timer>();
    timer->txtTimeLeft =
        Tivra3PrimeCommon::TextLabel(spot, "Label", "", 24, tivra::Color::White(), tivra::TextAlign::Center);
    timer->uiMessage = tivra::Ref(UIBasicMessage::Build(canvas));
    // The warnings stand in descending order, as the clock meets them, and are worked through by
    // index.
    timer->timeWarnings = {30, 10, 5, 4, 3, 2, 1};
    std::vector<std::string> said;
    std::string last;
    for (float t = 62; t > -1; t -= 0.05f) {
        timer->UpdateTime(t);
        const std::string now = timer->uiMessage->Shown();
        // A line counts when it has just changed or while the pulse index is 3. The inner check
        // then drops repeats, so a warning shown over many steps is recorded once.
        if (!now.empty() && (now != last || timer->pulseIndex == 3)) {
            if (said.empty() || said.back() != now) {
                said.push_back(now);
            }
        }
        last = now;
        // Repeated subtraction of 0.05 does not land exactly on 61.2, hence the tolerance. The
        // clock rounds seconds up: 61.2 becomes 62 and reads "1:02".
        if (std::fabs(t - 61.2f) < 0.01f) {
            EXPECT_EQ(timer->txtTimeLeft->Text(), "1:02");
        }
    }
    const std::vector<std::string> expected = {"30 Seconds Left!", "10 Seconds Left!", "5", "4", "3", "2", "1"};
    EXPECT_EQ(said, expected);
    EXPECT_EQ(timer->txtTimeLeft->Text(), "0:00");
    // A clock that jumps past a warning (time away from the app) fires it without its line, one a call.
    timer->StopAnimation();
    timer->UpdateTime(-5);
    EXPECT_EQ(timer->txtTimeLeft->Text(), "0:00") << "stopped, it changes nothing";
    // This timer gets no time label, so UpdateTime has to work without one. It shares the first
    // timer's message, which is cleared beforehand so that a leftover "1" cannot spoil the last
    // check.
    auto* jumping = spot.Object()->AddComponent<Timer>();
    jumping->uiMessage = timer->uiMessage;
    jumping->timeWarnings = {30, 10};
    timer->uiMessage->ClearMessage();
    jumping->UpdateTime(20);
    // At 20 the warning for 30 is behind and the one for 10 still ahead, so the index stops at 1.
    EXPECT_EQ(jumping->warningNum, 1);
    EXPECT_EQ(jumping->pulseIndex, 1);
    EXPECT_EQ(timer->uiMessage->Shown(), "") << "30 passed unseen: the clock pulses without its line";
}

TEST(GolfHolePanels, TheWindArrowTurnsToTheWindAsTheCameraSeesIt) {
    const Vec3 forward(0, 0, 1), right(1, 0, 0);
    const float mps = 10 / HolePanels::kMphPerMetrePerSecond;
    EXPECT_NEAR(WindIndicatorRig::Angle(Vec3(0, 0, mps), forward, right), 0, 1e-5f) << "away: straight up";
    EXPECT_NEAR(WindIndicatorRig::Angle(Vec3(mps, 0, 0), forward, right), 1.5707963f, 1e-5f) << "to the right";
    // Wind straight at the camera may come out as plus or minus pi, which is the same direction,
    // so only the size is compared.
    EXPECT_NEAR(std::fabs(WindIndicatorRig::Angle(Vec3(0, 0, -mps), forward, right)), 3.1415927f, 1e-5f);
    // The camera turned to look along +x: the same wind now blows to its left.
    EXPECT_NEAR(WindIndicatorRig::Angle(Vec3(0, 0, mps), Vec3(1, 0, 0), Vec3(0, 0, -1)), -1.5707963f, 1e-5f);
    // 0.02 metres per second is about 0.045 mph, just under the limit.
    EXPECT_EQ(WindIndicatorRig::Angle(Vec3(0.02f, 0, 0), forward, right), 0) << "below 0.05 mph it does not turn";
}

TEST(GolfHolePanels, TheWindArrowsLightRunsFasterInMoreWindAndStopsInACalm) {
    // 16 mph: 16 x 0.0625 x 1.666 + 0.333 of the arrow a frame over 30, in bands 1 / (speed + 1) apart.
    EXPECT_NEAR(WindIndicatorRig::ScrollSpeed(16), 1.999f, 1e-5f);
    // The formula still gives 0.333 with no wind at all, so a calm has to be told by InNoWind and
    // not by a speed of zero.
    EXPECT_NEAR(WindIndicatorRig::ScrollSpeed(0), 0.333f, 1e-6f);
    std::array<float, WindIndicatorRig::kLightBands> places{};
    // At speed 2 the bands lie a third apart and the offset is scaled by the same third: 0.25,
    // 1.25 and 2.25 thirds fit on the arrow. At speed 0.333 the spacing is about 0.75, so from
    // 0.375 the next band would fall at 1.125, past the end.
    ASSERT_EQ(WindIndicatorRig::BandPlaces(0.25f, 2, places), 3);
    EXPECT_NEAR(places[0], 0.25f / 3, 1e-6f);
    EXPECT_NEAR(places[2], 2.25f / 3, 1e-6f);
    EXPECT_EQ(WindIndicatorRig::BandPlaces(0.5f, 0.333f, places), 1) << "a light wind: one band at a time";
    // The offset keeps growing; what is drawn is taken back by 10 once past it.
    EXPECT_EQ(WindIndicatorRig::LightOffset(10.5f), 0.5f);
    EXPECT_EQ(WindIndicatorRig::LightOffset(10), 10);
    EXPECT_EQ(WindIndicatorRig::BandPlaces(std::numeric_limits<float>::quiet_NaN(), 2, places), 3);

    tivra::Engine::Get().Reset();
    auto& scene = tivra::Engine::Get().Scenes().CreateScene("Wind");
    auto* rig = scene.CreateObject("Rig")->AddComponent<WindIndicatorRig>();
    const float mps = 1 / HolePanels::kMphPerMetrePerSecond;
    rig->OnWindChanged(Vec3(0.9f * mps, 0, 0));
    EXPECT_TRUE(rig->InNoWind()) << "0.9 mph is under the 1 mph threshold";
    rig->OnWindChanged(Vec3(0, 0, 12 * mps));
    EXPECT_FALSE(rig->InNoWind());
    EXPECT_NEAR(rig->ScrollSpeedNow(), WindIndicatorRig::ScrollSpeed(12), 1e-5f);
    rig->OnWindChanged(Vec3(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_TRUE(std::isfinite(rig->ScrollSpeedNow()));
    tivra::Engine::Get().Reset();
}

TEST(GolfHolePanels, APointListGrowsBy128AndKeepsWhatItHeld) {
    DiscountVectorList list(128);
    for (int i = 0; i < 128; ++i) {
        list.Add(Vec3(float(i), 0, 0));
    }
    // Filling the list exactly to its capacity does not grow it; the 129th point does.
    EXPECT_EQ(list.Capacity(), 128);
    list.Add(Vec3(128, 1, 0));
    EXPECT_EQ(list.Capacity(), 256);
    ASSERT_EQ(list.Count(), 129);
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(list[i], Vec3(float(i), 0, 0)) << i;
    }
    EXPECT_EQ(list.Back(), Vec3(128, 1, 0));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 256) << "clearing keeps the storage";
    list.Add(Vec3(5));
    list.Add(Vec3(6));
    list.Truncate(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Back(), Vec3(5));
    // Starting from nothing shows that growth adds 128 and does not double: going from 128 to 256
    // fits both, but doubling 0 would stay at 0.
    DiscountVectorList empty(0);
    empty.Add(Vec3(1));
    EXPECT_EQ(empty.Capacity(), 128);
}

TEST(GolfHolePanels, TheSpinPadMapsItsTouchToTheSpinHeldAtItsEdges) {
    // The rectangle is a corner and a size, so this pad runs from -40 to 40 on both axes with its
    // centre at 0. A touch at -20 is half way to the edge and gives -0.5.
    const TivProto::ProtoRect pad{-40, -40, 80, 80};
    struct Case {
        Vec2 touch, spin;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{40, 40}, {1, 1}},
        {{-20, 10}, {-0.5f, 0.25f}},
        {{200, 0}, {1, 0}},
        {{0, -90}, {0, -1}},
        {{-300, 300}, {-1, 1}},
        {{std::numeric_limits<float>::quiet_NaN(), 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Each axis is held to -1 to 1 by itself, so a touch far outside a corner gives (-1, 1)
        // and is not scaled back to a circle. A touch that is no number gives no spin.
        EXPECT_EQ(SpinPanel::SpinAt(c.touch, pad), c.spin) << c.touch.x << "," << c.touch.y;
    }
    EXPECT_EQ(SpinPanel::SpinAt({10, 10}, TivProto::ProtoRect{0, 0, 0, 0}), Vec2(0)) << "a pad not laid out";
    // The marker sits at the spin's place, as a share of the pad.
    EXPECT_EQ(SpinPanel::PipAnchor({0, 0}), Vec2(0.5f, 0.5f));
    EXPECT_EQ(SpinPanel::PipAnchor({-1, 1}), Vec2(0, 1));
    EXPECT_EQ(SpinPanel::PipAnchor({0.5f, -0.5f}), Vec2(0.75f, 0.25f));
}

}  // namespace
}  // namespace Tivra3PrimeGolf
