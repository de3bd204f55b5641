// Golf's lasting settings and its SDK services: flags that read true only as 1, the hint migration of a returning
// player, drags and the running score in the input log, vibration behind both switches, and best scores that wait
// for the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/clock.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/flow/golf_services.h"
#include "games/golf/tests/round_driver.h"
#include "legacy/tests/fake_sdk.h"

namespace Tivra3PrimeGolf {
namespace {

using Tivra3PrimeLegacy::testing::FakeSdk;
using Status = Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus;
using Vibration = Tivra3PrimeAPI::Tivra3VibrationType;

TEST(GolfLocalStorage, AFreshPlayerReadsTheDefaultsAndOnlyAOneIsTrue) {
    auto sdk = FakeSdk::Install();
    EXPECT_FALSE(GolfLocalStorage::HasMovedAimPointPersistent());
    EXPECT_FALSE(GolfLocalStorage::HasViewedHybridHowToPlay());
    EXPECT_EQ(GolfLocalStorage::ShotCountPersistent(), 0);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 0);
    EXPECT_EQ(GolfLocalStorage::LastOpeningShotReport(), "");
    // Haptics are on until the player turns them off, unlike the other flags read here, which
    // start false.
    EXPECT_TRUE(GolfLocalStorage::LocalHapticsEnabled());

    // Written straight into the storage, past the setter, to show that a stored value other than 1
    // reads as false even when it is not zero.
    sdk->storage.ints["hasMovedTargetPoint"] = 2;
    EXPECT_FALSE(GolfLocalStorage::HasMovedAimPointPersistent());
    GolfLocalStorage::SetHasMovedAimPointPersistent(true);
    // The literal keys here and below are the ones players' values are saved under. Renaming a key
    // in the storage class would make existing players read the default again.
    EXPECT_EQ(sdk->storage.ints["hasMovedTargetPoint"], 1);
    EXPECT_TRUE(GolfLocalStorage::HasMovedAimPointPersistent());
    GolfLocalStorage::SetLocalHapticsEnabled(false);
    EXPECT_EQ(sdk->storage.ints["HapticsSetting_2"], 0);
    GolfLocalStorage::SetGameCountPersistent(4);
    EXPECT_EQ(sdk->storage.ints["kGameCount"], 4);
    GolfLocalStorage::SetLastOpeningShotReport("2027-01-01 15:30:00Z");
    EXPECT_EQ(sdk->storage.strings["LastOpeningShotReport"], "2027-01-01 15:30:00Z");
}

TEST(GolfLocalStorage, TheHintMigrationMarksAReturningPlayersHintsOnce) {
    // The sixth course start marks every hint but the green's second one; the first marks nothing.
    for (const int earlier : {5, 0}) {
        // A new fake for each pass, so that the hints marked for the returning player are not
        // still stored when the fresh player is checked.
        auto sdk = FakeSdk::Install();
        GolfLocalStorage::SetGameCountPersistent(earlier);
        GolfLocalStorage::MigrateHints();
        // The count is raised by the migration itself: 5 earlier starts make this the sixth, 0
        // make it the first.
        const bool marked = earlier == 5;
        EXPECT_EQ(GolfLocalStorage::GameCountPersistent(), earlier + 1);
        // The generation is stored in both cases, even when no hint was marked. A player who began
        // fresh is therefore not migrated on reaching a sixth start later, and keeps the hints not
        // yet completed.
        EXPECT_EQ(GolfLocalStorage::HintGenPersistent(), 1);
        EXPECT_EQ(GolfLocalStorage::HasCompletedAimingHintsPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasMovedCameraPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasCompletedStanceHintsPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasShownStanceUpPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasShownStanceDownPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasCompletedSwingHintsPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasCompletedPuttHintsPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasCompletedWindHintsPersistent(), marked);
        EXPECT_EQ(GolfLocalStorage::HasMovedAimPointPersistent(), marked);
        EXPECT_FALSE(GolfLocalStorage::HasCompletedPuttHintsBPersistent());
    }
    // Once migrated, a later start only counts.
    auto sdk = FakeSdk::Install();
    GolfLocalStorage::SetHintGenPersistent(1);
    // Nine earlier starts would be enough for the marking, so only the stored generation can be
    // what prevents it.
    GolfLocalStorage::SetGameCountPersistent(9);
    GolfLocalStorage::MigrateHints();
    EXPECT_FALSE(GolfLocalStorage::HasCompletedAimingHintsPersistent());
}

TEST(GolfServices, ADragReportsItsStartEveryHalfSecondAndItsEndInWholePixels) {
    auto sdk = FakeSdk::Install();
    // The half-second reports are timed by the global clock, so it is reset before the test, and
    // again at the end to leave nothing behind for other tests.
    tivra::Time::Reset();
    AnticheatEvents events;
    DragReporter drags;
    drags.Update(events, true, {123.6f, 40.2f});
    drags.Update(events, true, {124.0f, 40.4f});  // within a few pixels: still a press
    EXPECT_TRUE(sdk->irs.inputs.empty());
    // Moving every frame for 1.2 s.
    for (int frame = 1; frame <= 72; ++frame) {
        // Starts 10 pixels beyond the press, enough to turn it into a drag on the first frame, and
        // ends at 40.2 + 10 + 72 = 122.2.
        drags.Update(events, true, {123.6f, 40.2f + 10 + float(frame)});
        tivra::Time::BeginFrame(1.0f / 60);
    }
    // The position passed with the release is not the one reported: Drag_End carries the last held
    // point, 124,122, and not 0,0.
    drags.Update(events, false, {0, 0});
    // One start, two ongoing reports and one end: 72 frames at 1/60 s last 1.2 s, which holds two
    // full half seconds.
    ASSERT_EQ(sdk->irs.inputs.size(), 4u);
    // The start is reported where the finger went down, rounded to whole pixels, and not where the
    // movement first counted as a drag.
    EXPECT_EQ(sdk->irs.inputs[0], "Drag_Start,124,40,,");
    // Only the prefix is compared, as the coordinates depend on the frame in which the half second
    // is reached.
    EXPECT_EQ(sdk->irs.inputs[1].substr(0, 13), "Drag_Ongoing,");
    EXPECT_EQ(sdk->irs.inputs[2].substr(0, 13), "Drag_Ongoing,");
    EXPECT_EQ(sdk->irs.inputs[3], "Drag_End,124,122,,");

    // A tap is no drag.
    sdk->irs.inputs.clear();
    drags.Update(events, true, {50, 50});
    drags.Update(events, false, {50, 50});
    EXPECT_TRUE(sdk->irs.inputs.empty());

    events.ReportScoreChange(10932);
    EXPECT_EQ(sdk->irs.scores, std::vector<int32_t>{10932});
    tivra::Time::Reset();
}

TEST(GolfServices, VibrationNeedsBothTheDeviceAndThePlayersSwitch) {
    auto sdk = FakeSdk::Install();
    Haptics::VibrateHeavy();
    EXPECT_EQ(sdk->haptics.vibrations, std::vector<Vibration>{Vibration::Heavy});
    GolfLocalStorage::SetLocalHapticsEnabled(false);
    Haptics::VibrateLight();
    // Still the one Heavy from before: with the player's switch off, the Light request does not
    // reach the device.
    EXPECT_EQ(sdk->haptics.vibrations.size(), 1u);
    // Without an SDK instance the device switch must read as off instead of failing on the missing
    // instance.
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    EXPECT_FALSE(Haptics::GlobalHapticsEnabled());
    Haptics::VibrateSuccess();  // nothing to vibrate with, and no failure
}

TEST(GolfServices, BestScoresWaitForTheHostAndAFailedFetchIsAskedAgain) {
    auto sdk = FakeSdk::Install();
    sdk->highScores.daily = 9000;
    sdk->highScores.lifetime = 12000;
    // The scores are already filled in while the status says they are still being fetched, so this
    // shows that the status decides and not the values.
    sdk->highScores.status = Status::GETTING;
    HighScores scores;
    // FLT_MAX stands for "not known yet". A caller has to tell it apart from a real best score
    // before showing or comparing it.
    EXPECT_EQ(scores.GetDailyHighScore(), FLT_MAX);
    EXPECT_EQ(scores.GetLifetimeHighScore(), 3.4028235e38f);
    sdk->highScores.status = Status::FAILED;
    EXPECT_FALSE(scores.IsLoaded());
    // The same HighScores object now returns the values, so neither the wait nor the failure was
    // remembered as a final answer.
    sdk->highScores.status = Status::COMPLETE;
    EXPECT_EQ(scores.GetDailyHighScore(), 9000);
    EXPECT_EQ(scores.GetLifetimeHighScore(), 12000);
}

TEST(GolfServices, TheRoundReportsItsRunningTotalAndVibratesOnStrikesBouncesAndTheCup) {
    testing::Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<int> totals;
    std::vector<Vibration> vibrations;
    // The controller is built from a reference to this config, so the config comes first and is
    // kept in the round beside it.
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings);
    GameController& c = *round.controller;
    // Both callbacks are set before the assets are reported ready and the game starts, so that no
    // early score or vibration is missed.
    c.reportScoreChange = [&totals](int total) { totals.push_back(total); };
    c.vibrate = [&vibrations](Vibration type) { vibrations.push_back(type); };
    c.OnAssetsReady();
    c.StartGame(42, round.startRecord, round.joinRecord);
    testing::PlayToEnd(c);
    // An unfinished round stops here, since the totals and counts below hold only for a completed
    // hole.
    ASSERT_TRUE(c.Result());
    // The par 3 played in 3 (the hand-worked hole of the round tests): the drive, the green, then the hole's points.
    ASSERT_FALSE(totals.empty());
    // The first report already includes both parts, 385, so no report of 185 alone comes before
    // it.
    EXPECT_EQ(totals.front(), 185 + 200);
    EXPECT_EQ(totals.back(), 10932);
    // Three strokes make three Heavy vibrations. The Light ones need only occur, so their exact
    // number is free to change.
    EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), Vibration::Heavy), 3);
    EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), Vibration::Failure), 1);
    EXPECT_GT(std::count(vibrations.begin(), vibrations.end(), Vibration::Light), 0);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
