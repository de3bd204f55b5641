// The prize meter's place in a game's display: what it stands in for and shows with it, and how each game's options
// shape the animated, immediate and delayed changes of the shown score.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "sdk/bridge/payout_table.h"

namespace Tivra3PrimeCommon {
namespace {

using Options = PayoutDisplayOptions;

// Builds a small display: a meter with its fill image and amount label, an emblem that gives way
// to it, and a partner label that shows with it. The partner and the meter's object start
// inactive, so a test can see Initialize turn them on.
struct PayoutDisplayTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Payout");
        tivra::SceneObject* root = scene.CreateObject("Hud");
        hidden = root->CreateChild("Emblem");
        partner = root->CreateChild("PrizeLabel");
        partner->SetActive(false);
        object = root->CreateChild("Meter");
        fill = object->AddComponent<tivra::Image>();
        meter = object->AddComponent<PrizeMeter>();
        meter->options.placeSteps = true;
        meter->fill = tivra::Ref(fill);
        meter->amount = tivra::Ref(object->CreateChild("Amount")->AddComponent<tivra::Label>());
        display = object->AddComponent<PayoutDisplay>();
        display->meter = tivra::Ref(meter);
        display->objectsToDisable = {tivra::Ref(hidden)};
        display->partnerObject = tivra::Ref(partner);
        object->SetActive(false);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    // Each frame is a sixtieth of a second, so 60 frames make one second of game time.
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    // Place 1 needs 3000 and pays 50, place 2 needs 2000 and pays 20, place 3 needs 1000 and pays 10.
    static Tivra3PrimeAPI::PayoutTable Table() {
        Tivra3PrimeAPI::PayoutTable table;
        table.payouts = {{1, 50, 3000}, {2, 20, 2000}, {3, 10, 1000}};
        return table;
    }

    tivra::SceneObject *object = nullptr, *hidden = nullptr, *partner = nullptr;
    tivra::Image* fill = nullptr;
    PrizeMeter* meter = nullptr;
    PayoutDisplay* display = nullptr;
};

TEST_F(PayoutDisplayTest, ShowsInPlaceOfItsPiecesWithItsPartnerAndClearsAsItsGameAsks) {
    // Both rounds use the same display, so this also checks that Initialize works again after
    // Clear.
    for (const bool restore : {false, true}) {
        display->options.restoreOnClear = restore;
        display->Initialize(Table());
        EXPECT_TRUE(display->Shown());
        EXPECT_TRUE(display->Initialized());
        EXPECT_FALSE(hidden->ActiveSelf());
        EXPECT_TRUE(partner->ActiveSelf());
        // The index counts table rows from 0, best place first. 3 is one past the last row and so
        // means that no place is reached, while 2 is the row of place 3.
        EXPECT_EQ(meter->PayoutIndex(), 3) << "no place reached";
        EXPECT_EQ(meter->amount->Text(), "$0.00");

        display->Clear();
        EXPECT_FALSE(display->Shown());
        EXPECT_FALSE(partner->ActiveSelf());
        EXPECT_EQ(hidden->ActiveSelf(), restore) << "restore " << restore;
        // Shown again by hand, because without restore it is still hidden, and the next round
        // could not tell whether Initialize had hidden it.
        hidden->SetActive(true);
    }
}

TEST_F(PayoutDisplayTest, ADelayedChangeWaitsItsGameTimeEitherWayAndAClearDropsIt) {
    for (const Options::Delay delay : {Options::Delay::GameTime, Options::Delay::Call}) {
        SCOPED_TRACE(delay == Options::Delay::GameTime ? "own list" : "delayed call");
        display->options.delay = delay;
        display->Initialize(Table());
        display->UpdateScoreDisplayDelayed(1500, 1.0f);
        // 54 frames are 0.9 s, and the 12 that follow bring it to 1.1 s, so the one second delay
        // is bracketed with a margin for frame rounding.
        Step(54);
        EXPECT_EQ(meter->TargetFill(), 0) << "not before its second";
        Step(12);
        // With place steps the bar measures the way from one place to the next: 1500 lies halfway
        // between the 1000 of place 3 and the 2000 of place 2, giving 0.5.
        EXPECT_FLOAT_EQ(meter->TargetFill(), 0.5f);
        Step(120);
        EXPECT_EQ(meter->PayoutIndex(), 2) << "the bar ran through place 3";
        EXPECT_FLOAT_EQ(meter->TargetAmount(), 10);

        // The half second delay would run out within the 60 frames stepped below, so a change that
        // outlived the Clear would show up on the newly initialized meter.
        display->UpdateScoreDisplayDelayed(2500, 0.5f);
        display->Clear();
        display->Initialize(Table());
        Step(60);
        EXPECT_EQ(meter->TargetFill(), 0) << "a change made before the clear never lands";
        EXPECT_EQ(display->Pending(), 0);
    }
}

TEST_F(PayoutDisplayTest, ImmediateChangesTakeTheFormTheirGameAsks) {
    struct Case {
        Options::Immediate form;
        bool barAtOnce;
    } cases[] = {
        {Options::Immediate::Show, true}, {Options::Immediate::Follow, true}, {Options::Immediate::Run, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.form));
        display->options.immediate = c.form;
        display->Initialize(Table());
        display->OnScoreDisplayChangedImmediate(2500);
        EXPECT_FLOAT_EQ(meter->TargetFill(), 0.5f);
        // Read before any frame is stepped. The target is 0.5 in all three forms, but only Show
        // and Follow have moved the image by now; Run leaves that to the frames that follow.
        EXPECT_EQ(fill->fillAmount == 0.5f, c.barAtOnce);
        Step(120);
        EXPECT_FLOAT_EQ(meter->TargetAmount(), 20);
        EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);

        display->OnScoreDisplayChangedImmediate(-40);
        Step(120);
        EXPECT_FLOAT_EQ(meter->TargetAmount(), 0) << "a negative score counts as none";
        EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    }
}

TEST_F(PayoutDisplayTest, BeforeItIsSetUpAnImmediateChangeLeavesTheMeterAlone) {
    // The meter is set up directly and made active, so it could take a score. What holds the
    // change back is that the display itself was never initialized.
    meter->Initialize(Table());
    object->SetActive(true);
    display->OnScoreDisplayChangedImmediate(2500);
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(meter->TargetAmount(), 0);
}

TEST_F(PayoutDisplayTest, AHiddenMeterTakesChangesAsItsGameAsks) {
    display->Initialize(Table());
    // Hiding has to come after Initialize, which shows the meter.
    object->SetActive(false);
    display->OnScoreDisplayChangedAnimated(1500);
    EXPECT_FLOAT_EQ(meter->TargetFill(), 0.5f) << "by default the hidden bar still takes its target";

    // Initializing again also clears the 0.5 target left by the first part; otherwise the check
    // for 0 below would fail.
    display->Initialize(Table());
    object->SetActive(false);
    display->options.ignoreWhileHidden = true;
    display->OnScoreDisplayChangedAnimated(1500);
    EXPECT_EQ(meter->TargetFill(), 0);

    // ignoreWhileHidden is still set, yet the change now gets through. The one second delay is
    // dropped as well: the bar stands at 0.5 with no frame stepped, and nothing is left pending.
    display->options.immediateWhileHidden = true;
    display->UpdateScoreDisplayDelayed(1500, 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f) << "shown at once";
    EXPECT_EQ(display->Pending(), 0);
}

TEST_F(PayoutDisplayTest, ARepeatedScoreRunsTheBarAgainUnlessItsGameSkipsRepeats) {
    for (const bool skip : {false, true}) {
        display->options.skipRepeats = skip;
        display->Initialize(Table());
        display->OnScoreDisplayChangedAnimated(1500);
        Step(120);
        // Emptying the bar through the meter goes around the display, for which 1500 is still the
        // last score. The second 1500 is thus a repeat, and the target shows what became of it: 0
        // when skipped, 0.5 when run again.
        meter->ShowImmediately(0);
        display->OnScoreDisplayChangedAnimated(1500);
        EXPECT_EQ(meter->TargetFill(), skip ? 0.0f : 0.5f) << "skip " << skip;
    }
}

}  // namespace
}  // namespace Tivra3PrimeCommon
