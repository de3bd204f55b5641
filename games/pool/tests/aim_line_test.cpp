// The aiming line on the real table: what it draws for a full hit, a cut, a shot too soft to arrive, a ball the rules
// forbid and a line that would run into a cushion; and a shot taken from a ball the cue ball touches.

#include <gtest/gtest.h>

#include <cmath>

#include "games/pool/shooting/aim_line.h"
#include "games/pool/tests/table_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Vec3;

// Counts what the table passes on to the rules.
struct CountingListener : TableListener {
    void BallsStartedMoving() override {}
    void BallsStoppedMoving() override {}
    void BallCollision(BallInfo&, BallInfo&, float) override {
        ++collisions;
        railsBeforeBall = railsBeforeBall < 0 ? rails : railsBeforeBall;
    }
    void BallRailCollision(BallInfo&, float) override { ++rails; }
    void BallPocketRailCollision(BallInfo&) override {}
    void BallInPocket(BallInfo&, int) override {}
    void BallOutOfTable(BallInfo&) override {}
    void CueBallReturnedToTable(BallInfo&) override {}
    void FinishEarly() override {}
    bool GameIsAboutToEnd() const override { return false; }
    bool GameEnded() const override { return false; }
    double TimeScale() const override { return 1; }
    int collisions = 0;
    int rails = 0;
    int railsBeforeBall = -1;
};

struct AimTable : TwoBallTable {
    AimDrawing drawing;
    AimLineTuning tuning;

    AimCollision Aim(Vec3 direction, float power = -1, const GameMode* mode = nullptr) {
        return power < 0 ? CalculateAimLine(*movement, direction, mode, &drawing)
                         : CalculateAimLineWithPower(*movement, direction, power, mode, &drawing);
    }
};

TEST_F(AimTable, AFullHitWithoutPowerDrawsTheWholeLinesAtFullSpeed) {
    const AimCollision aim = Aim({0, 0, 1});
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(aim.TargetBall, 1);
    // The cue ball's centre at contact is two radii short of the object ball's.
    EXPECT_NEAR(aim.HitPosition.z, -2 * TableInfo::kBallRadius, 1e-3f);
    EXPECT_NEAR(aim.DistanceToHitFromCueball, 0.4f - 2 * TableInfo::kBallRadius, 1e-3f);
    EXPECT_NEAR(aim.OtherBallReflect.z, 1, 1e-4f);
    // Straight on: the cue ball's line is the shortest share of the base, the struck ball's the whole of it.
    EXPECT_NEAR(drawing.reflection.Length(), tuning.minimalMainReflectionLineLenghtScalar * tuning.lineLength, 1e-4f);
    EXPECT_NEAR(drawing.target.Length(), tuning.lineLength, 1e-4f);
    EXPECT_EQ(drawing.target.colour, AimColour::TargetMax);
    EXPECT_EQ(drawing.markerColour, AimColour::TargetMax);
    EXPECT_EQ(drawing.main.colour, AimColour::Main);
    EXPECT_FALSE(drawing.railFan.shown);
    // The struck ball's line always has at least one arrow; whole arrows only.
    EXPECT_GT(drawing.target.arrows, 0);
    EXPECT_NEAR(std::fmod(drawing.target.arrows + 1e-5f, tuning.arrowTile), 0, 1e-4f);
}

TEST_F(AimTable, TheLinesFollowTheCutAndTheArrivalSpeed) {
    // Half a ball to the right: a cut of 30 degrees.
    Place(object, {TableInfo::kBallRadius, 0, 0});
    const AimCollision full = Aim({0, 0, 1});
    ASSERT_EQ(full.kind, AimCollision::Kind::Ball);
    const float cut = std::abs(glm::dot(Vec3(0, 0, 1), full.CueReflect));
    EXPECT_NEAR(cut, 0.5f, 0.02f);
    const float cueLine = drawing.reflection.Length(), struckLine = drawing.target.Length();
    EXPECT_NEAR(cueLine, (0.2f + 0.8f * cut) * tuning.lineLength, 1e-3f);
    EXPECT_NEAR(struckLine, (0.3f + 0.7f * (1 - cut)) * tuning.lineLength, 1e-3f);
    // The cue ball leaves to the left, away from the ball it cut to the right.
    EXPECT_LT(full.CueReflect.x, 0);
    EXPECT_GT(full.OtherBallReflect.x, 0);

    // A soft shot arrives slower than full speed: both lines shrink by the same share.
    const AimCollision soft = Aim({0, 0, 1}, 0.3f);
    ASSERT_EQ(soft.kind, AimCollision::Kind::Ball);
    const float arrival = CalculateSpeedAtDistance(movement->config, {0, 0, 1}, ShootSpeed(movement->config, 0.3f),
                                                   soft.DistanceToHitFromCueball);
    const float share = arrival / tuning.powerScalar;
    ASSERT_LT(share, 1);
    EXPECT_NEAR(drawing.reflection.Length(), cueLine * share, 1e-3f);
    EXPECT_NEAR(drawing.target.Length(), struckLine * share, 1e-3f);
    EXPECT_EQ(drawing.target.colour, AimColour::Target);
}

TEST_F(AimTable, AShotTooSoftToArriveEndsWhereTheCueBallStops) {
    const float power = 0.03f;
    const AimCollision aim = Aim({0, 0, 1}, power);
    ASSERT_EQ(aim.kind, AimCollision::Kind::Stop);
    EXPECT_EQ(aim.TargetBall, -1);
    const Vec3 travel = CalculateShootDistance(movement->config, {0, 0, 1}, ShootSpeed(movement->config, power), 0.01f);
    EXPECT_NEAR(aim.HitPosition.z, -0.4f + travel.z, 1e-4f);
    EXPECT_LT(aim.HitPosition.z, -2 * TableInfo::kBallRadius);
    EXPECT_TRUE(drawing.main.shown && drawing.ghostShown);
    EXPECT_NEAR(drawing.main.to.z, aim.HitPosition.z, 1e-4f);
    EXPECT_FALSE(drawing.reflection.shown || drawing.target.shown || drawing.markerShown || drawing.railFan.shown);
    // Without power the same aim meets the ball.
    EXPECT_EQ(Aim({0, 0, 1}).kind, AimCollision::Kind::Ball);
}

TEST_F(AimTable, AForbiddenBallIsShownInTheWrongColourAndStillPredicted) {
    Game game("_NINEBALL", tivra::Value::MakeObject(), 2);
    game.Shot(1, {});
    ASSERT_FALSE(game.mode->CanHitBall(2));
    object->id = 2;
    const AimCollision aim = Aim({0, 0, 1}, -1, game.mode.get());
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(aim.TargetBall, 2);
    EXPECT_GT(glm::length(aim.OtherBallReflect), 0.9f);
    for (AimColour c : {drawing.main.colour, drawing.reflection.colour, drawing.target.colour, drawing.ghostColour,
                        drawing.markerColour}) {
        EXPECT_EQ(c, AimColour::Wrong);
    }
    EXPECT_TRUE(drawing.target.shown && drawing.reflection.shown && drawing.markerShown);
}

TEST_F(AimTable, LinesAreCutJustPastACushionAndARailShowsItsFan) {
    // The object ball 2 cm from the far cushion: its line stops a little past the cushion.
    const float gap = 0.02f;
    Place(object, {0, 0, TableInfo::kHalfLength - TableInfo::kBallRadius - gap});
    Place(cue, {0, 0, 0.6f});
    Aim({0, 0, 1});
    EXPECT_NEAR(drawing.target.Length(), gap + tuning.additionalReflectCollisionLength, 2e-3f);

    // Aimed at the side cushion: the rebound fan, half as long as the line would be.
    const AimCollision rail = Aim({1, 0, 0});
    ASSERT_EQ(rail.kind, AimCollision::Kind::Rail);
    EXPECT_LT(rail.CueReflect.x, 0);
    EXPECT_TRUE(drawing.railFan.shown);
    EXPECT_NEAR(drawing.railFan.Length(), tuning.lineLength * 0.5f, 1e-3f);
    EXPECT_FALSE(drawing.target.shown);
}

TEST_F(AimTable, ABallTheCueBallTouchesCountsOnlyWhenTheCuePointsAtIt) {
    Place(object, {0, 0, -0.4f + 2 * TableInfo::kBallRadius});
    const AimCollision towards = Aim(glm::normalize(Vec3(0.3f, 0, 1)));
    ASSERT_EQ(towards.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(towards.TargetBall, 1);
    EXPECT_NEAR(towards.DistanceToHitFromCueball, 0, 1e-5f);
    const AimCollision away = Aim({0, 0, -1});
    EXPECT_NE(away.kind, AimCollision::Kind::Ball);

    // Struck away from it, the touch as the ball leaves is no first contact.
    CountingListener listener;
    movement->listener = &listener;
    movement->AttachGroups(&table, nullptr);
    ASSERT_TRUE(Shoot(*movement, {0, 0, -1}, 0.3f, {0, 0}, away));
    movement->BallsCollidedRaw(*cue, *object, 0.01f);
    EXPECT_EQ(listener.collisions, 0);
    // Pointed at it, the same touch counts.
    ASSERT_TRUE(Shoot(*movement, glm::normalize(Vec3(0.3f, 0, 1)), 0.3f, {0, 0}, towards));
    movement->BallsCollidedRaw(*cue, *object, 0.01f);
    EXPECT_EQ(listener.collisions, 1);
    movement->listener = nullptr;
}

TEST_F(AimTable, ACueBallLeavingTheCushionItRestsOnMeetsTheAimedBallFirst) {
    Place(cue, {0.1f, 0, -(TableInfo::kHalfLength - TableInfo::kBallRadius)});
    Place(object, {0.1f + TableInfo::kBallRadius * 0.6f, 0, -0.6f});
    CountingListener listener;
    movement->listener = &listener;
    const AimCollision aim = Aim({0, 0, 1}, 0.4f);
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    ASSERT_TRUE(Shoot(*movement, {0, 0, 1}, 0.4f, {0, 0}, aim));
    for (int i = 0; i < 120 && listener.collisions == 0; ++i) {
        movement->Step(tivra::Time::FixedDeltaTime());
    }
    // Each ball reports the touch.
    ASSERT_GE(listener.collisions, 1);
    EXPECT_EQ(listener.railsBeforeBall, 0);
    // The contact was bent onto the drawn line: the struck ball runs along it.
    const Vec3 v = object->rb.TryGet()->Velocity();
    EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), aim.OtherBallReflect), 0.9999f);
    movement->listener = nullptr;
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
