// The match's records: the final score holds the round's own hole records, each shot knows its hole, a record keeps
// its place and its listeners while later holes are added, and its points live in the launch's protected store.

#include <gtest/gtest.h>

#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf {
namespace {

using testing::PlayFrame;
using testing::PlayToEnd;
using testing::Round;

TEST(GolfRecords, TheScoreHoldsTheRoundsOwnRecordsAndEachShotKnowsItsHole) {
    Round round("STANDARD", "_CATA,_CATB,_CATC", 3, "3,100", 4);
    GameController& c = round.Start();
    ASSERT_EQ(c.Holes().size(), 1u);
    // Heard on the first hole's record while it is the only one: it must still be that record once two more holes
    // have been added behind it.
    std::vector<PlayerHoleData::EState> firstHoleStates;
    const PlayerHoleData* first = &c.Holes().front();
    first->changed.Subscribe([&](const PlayerHoleData& record) { firstHoleStates.push_back(record.state); });
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    ASSERT_TRUE(c.Result());
    const GameScore& score = c.Result()->score;
    ASSERT_EQ(score.holes.size(), 3u);
    EXPECT_EQ(&c.Holes().front(), first) << "a record stays where it was made";
    ASSERT_FALSE(firstHoleStates.empty());
    EXPECT_EQ(firstHoleStates.back(), PlayerHoleData::EState::Complete);
    int total = 0;
    for (size_t h = 0; h < score.holes.size(); ++h) {
        const PlayerHoleData& hole = score.holes[h];
        EXPECT_EQ(&hole, &c.Holes()[h]) << "the score's hole " << h << " is the round's own record";
        total += hole.totalPoints;
        ASSERT_FALSE(hole.shots.empty());
        for (const PlayerShotData& shot : hole.shots) {
            EXPECT_EQ(shot.HoleData().get(), &hole) << "hole " << h << ", shot " << shot.shotIndex;
        }
    }
    EXPECT_EQ(total, score.totalScore);
    // A record made outside a round belongs to no hole.
    EXPECT_EQ(PlayerShotData().HoleData(), nullptr);
}

TEST(GolfRecords, PointsLiveInTheLaunchsProtectedStoreAndACopyHasItsOwn) {
    using Tivra3PrimeAPI::Tivra3Prime;
    Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store = Tivra3Prime::Instance()->GetSafeDataLocker();
    PlayerHoleData hole;
    hole.drivePoints = 480;
    hole.drivePoints += 20;
    hole.onGreenFeetToPin = 12.25f;
    ASSERT_TRUE(hole.drivePoints.InProtectedStore());
    EXPECT_EQ(store.GetInt(hole.drivePoints.Slot(), 0), 500);
    EXPECT_EQ(store.GetDouble(hole.onGreenFeetToPin.Slot(), 0), 12.25);
    // Reads go to the store: a value changed there is what the record answers.
    store.SetInt(hole.drivePoints.Slot(), 7);
    EXPECT_EQ(int(hole.drivePoints), 7);
    const PlayerHoleData copy = hole;
    EXPECT_NE(copy.drivePoints.Slot(), hole.drivePoints.Slot());
    hole.drivePoints = 90;
    EXPECT_EQ(int(copy.drivePoints), 7) << "a copy keeps its own container";
    PlayerShotData shot;
    shot.idleSurface = ESurfaceType::Sand;
    EXPECT_EQ(store.GetInt(shot.idleSurface.Slot(), -1), int(ESurfaceType::Sand));
    EXPECT_EQ(shot.turboNearestMoment.Get(), 1e9f);

    // Once the launch's instance has gone, and in a record made without one, the plain copy answers.
    Tivra3Prime::SetInstance(nullptr);
    EXPECT_EQ(int(hole.drivePoints), 90);
    PlayerShotData outside;
    outside.turboDrivePoints = 9000;
    EXPECT_FALSE(outside.turboDrivePoints.InProtectedStore());
    EXPECT_EQ(int(outside.turboDrivePoints), 9000);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
