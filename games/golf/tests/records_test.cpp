// The match's records: the final score holds the round's own hole records, each shot knows its hole, and a record
// keeps its place and its listeners while later holes are added.

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace Tivra3PrimeGolf
