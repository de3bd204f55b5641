// The report's sheets: distances by their size, the rows of a tee shot, a strike and a putt, and the points block by
// the kinds of points a shot earned.

#include <gtest/gtest.h>

#include "engine/text/rich_text.h"
#include "games/golf/tests/test_hole.h"
#include "games/golf/ui/shot_sheets.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfShotSheets, DistancesReadInYardsFeetOrInchesBySize) {
    using S = BetweenShotSheet;
    // 0.66 m is 0.72 yd and reads as one yard, while 0.58 m, or 0.63 yd, drops to feet. With the
    // first flag on, the same 0.66 m reads in feet, and its 2.17 ft are rounded up to 3. The
    // second flag adds the unit and the third shortens it.
    EXPECT_EQ(S::GetDistanceString(0.66f, false, true, false, false, false), "1Yard");
    EXPECT_EQ(S::GetDistanceString(0.66f, false, true, true, false, false), "1yd");
    EXPECT_EQ(S::GetDistanceString(0.58f, false, true, false, false, false), "2Feet");
    EXPECT_EQ(S::GetDistanceString(0.66f, true, true, false, false, false), "3Feet");
    EXPECT_EQ(S::GetDistanceString(8 / 39.37008f, true, false, false, false, false), "8");
    // 39.37008 inches make a metre, so this is 8 inches. With the last two flags on, the unit
    // comes alone and in the singular, whatever the number.
    EXPECT_EQ(S::GetDistanceString(8 / 39.37008f, true, true, false, true, true), "Inch");
    EXPECT_EQ(S::GetDistanceString(30 / 39.37008f, true, false, false, false, false), "3");
    EXPECT_EQ(S::GetDistanceString(30 / 39.37008f, true, true, false, true, true), "Foot");
    EXPECT_EQ(S::GetDistanceString(0, true, true, false, false, false), "1Inch") << "never below an inch";
    // Infinity falls to the same one inch as 0. It has to be caught before any conversion to an
    // integer, which C++ leaves undefined for it.
    EXPECT_EQ(S::GetDistanceString(std::numeric_limits<float>::infinity(), true, true, true, false, false), "1in");
    // Difficulty 9 is past the end of the two colours, so the last one, blue, is used.
    EXPECT_EQ(S::GetDifficultyColorHex(9, {tivra::Color(1, 0, 0, 1), tivra::Color(0, 0, 1, 1)}), "<color #0000FF>");
    EXPECT_EQ(S::PenaltyHeading(3, 4), "Stroke 3 | Par 4");
}

class GolfShotSheet : public ::testing::Test {
protected:
    GolfTuningSet tunings;
    std::unique_ptr<Hole> hole = testing::MakeTestHole();
    PlayerHoleData record;
    ShotSheetFacts facts;

    void SetUp() override {
        record.par = 4;
        // facts points at the fixture's own members, so a test may change record afterwards and
        // Fill sees the change.
        facts.hole = hole.get();
        facts.holeRecord = &record;
        facts.tunings = &tunings;
    }
    // A shot from the tee towards +z that carries and stops the given yards from its start.
    PlayerShotData Shot(EShotType type, float carryYards, float totalYards) {
        PlayerShotData shot;
        shot.complete = true;
        shot.shotParams.shotContext = {type, type == EShotType::Tee ? ESurfaceType::Fairway : ESurfaceType::Rough};
        shot.shotParams.startPosition = Vec3(0, 12, -80);
        auto at = [&](float yards) { return Vec3(0, 12, -80 + yards * 0.9144f); };
        // A carry of 0 leaves the carry moment unset, which stands for a shot without a carry.
        if (carryYards > 0) {
            shot.ballCarryMoment = BallMoment();
            shot.ballCarryMoment->position = at(carryYards);
            // Falling as fast as it moves forward gives the 45 degree land angle that the tee
            // shot's test expects.
            shot.ballCarryMoment->velocity = Vec3(0, -10, 10);
        }
        shot.ballIdleMoment = BallMoment();
        shot.ballIdleMoment->position = at(totalYards);
        // Building a shot also moves the ball in facts to its resting place. Build each shot just
        // before filling its sheet, and when a test moves the idle position, move this one with
        // it.
        facts.ballPosition = at(totalYards);
        return shot;
    }
};

TEST_F(GolfShotSheet, ATeeShotShowsItsDriveCarryAndRun) {
    PlayerShotData shot = Shot(EShotType::Tee, 220, 244.6f);
    shot.drivePoints = 245;
    const BetweenShotSheetView v = BetweenShotSheet::Fill(shot, facts);
    EXPECT_EQ(v.strokeParTxt, "Stroke 1 | Par 4");
    EXPECT_EQ(v.hitSummaryRow.num, "<color=#B25C22>245");
    EXPECT_EQ(v.hitSummaryRow.txt, " Yard drive off the tee");
    EXPECT_EQ(v.hitSummaryRow.numColor, BetweenShotSheet::kPointValue);
    EXPECT_TRUE(v.carryDistRow.shown);
    EXPECT_EQ(v.carryDistRow.num, "220");
    // The run is the total less the carry, 244.6 - 220 = 24.6, shown as 25.
    EXPECT_EQ(v.carryDistRow.txt, "Yard Carry / <#707ed2>25</color> Yard Run");
    EXPECT_EQ(v.landAngleRow.txt, "45 Deg Land Angle");
    EXPECT_EQ(v.landAngleRow.num, "45");
    EXPECT_FALSE(v.apexRow.shown);
    EXPECT_TRUE(v.distRemainingRow.shown);
    EXPECT_EQ(v.distRemainingRow.txt, " to pin");
    // One kind of points: the solo backing, the value in the scoring colour, no total.
    EXPECT_TRUE(v.soloBacking);
    EXPECT_FALSE(v.totalShown);
    EXPECT_EQ(v.points[1].text, "245 <size=75%>pts");
    EXPECT_EQ(v.points[1].color, BetweenShotSheet::kScoringPoints);
}

TEST_F(GolfShotSheet, RollsShorterThanAYardAndShotsWithoutACarryShowLess) {
    // The run is 0.4 yd, less than a yard, so the carry is shown without it.
    const BetweenShotSheetView shortRun = BetweenShotSheet::Fill(Shot(EShotType::Strike, 100.2f, 100.6f), facts);
    EXPECT_EQ(shortRun.carryDistRow.txt, "Yard Carry");
    // The tags are stripped so that just the wording counts; its middle comes from the surface
    // tuning.
    EXPECT_EQ(tivra::StripTags(shortRun.hitSummaryRow.txt),
              "Yard hit " + tunings.surfaces.GetSurfaceTuning(ESurfaceType::Rough).displayTermOutOf + " Rough");
    EXPECT_EQ(shortRun.hitSummaryRow.numColor, BetweenShotSheet::kNoPointValue);
    const BetweenShotSheetView noCarry = BetweenShotSheet::Fill(Shot(EShotType::Strike, 0, 30), facts);
    EXPECT_FALSE(noCarry.carryDistRow.shown);
    EXPECT_FALSE(noCarry.pointsShown) << "no points: the block is hidden";
    // 30/36 yd is 30 inches, or 2.5 ft, which reads as 3. The summary row is hidden for a putt,
    // but its number and text are still filled in.
    PlayerShotData putt = Shot(EShotType::Putt, 0, 30 / 36.0f);
    const BetweenShotSheetView p = BetweenShotSheet::Fill(putt, facts);
    EXPECT_FALSE(p.hitSummaryRow.shown);
    EXPECT_EQ(p.hitSummaryRow.num, "3");
    EXPECT_EQ(p.hitSummaryRow.txt, "Foot putt");
    PlayerShotData bad = Shot(EShotType::Strike, 0, 30);
    bad.shotParams.shotContext.type = EShotType(9);
    EXPECT_THROW(BetweenShotSheet::Fill(bad, facts), std::out_of_range);
}

TEST_F(GolfShotSheet, AHoledShotAddsItsStrokePointsAndSaysSo) {
    // Three recorded shots on a par 4 make the result one under par. The expected points are asked
    // of GolfScoring, so a change to its values does not break this test.
    record.shots.resize(3);
    PlayerShotData shot = Shot(EShotType::Strike, 120, 140);
    shot.onGreenPoints = 400;
    shot.ballIdleMoment->position = hole->CurrentFlag().position;
    facts.ballPosition = hole->CurrentFlag().position;
    const BetweenShotSheetView v = BetweenShotSheet::Fill(shot, facts);
    EXPECT_FALSE(v.distRemainingRow.shown);
    EXPECT_TRUE(v.newContextRow.shown);
    EXPECT_EQ(v.newContextRow.txt, "In the Hole");
    const int strokes = GolfScoring::StrokesVersusParPoints(3, 4);
    EXPECT_EQ(v.points[0].label, GolfScoring::StrokesVersusParText(3, 4));
    EXPECT_EQ(v.points[0].text, tivra::Format("{0} pts", strokes));
    EXPECT_TRUE(v.totalShown);
    EXPECT_EQ(v.total, tivra::Format("{0} pts", strokes + 400));
    EXPECT_EQ(v.points[3].color, tivra::Color::White()) << "two kinds: the values are white";
    // In a putting round a holed putt adds no stroke points.
    facts.mode = EGameMode::PuttingGreen;
    // Only the mode differs from the fill above. Without stroke points the 400 is the sole kind
    // left, so the solo backing comes back.
    const BetweenShotSheetView putting = BetweenShotSheet::Fill(shot, facts);
    EXPECT_FALSE(putting.points[0].shown);
    EXPECT_TRUE(putting.soloBacking);
}

// A putting round names each putt's result by its quality's tier: a holed putt by the top tier, a miss by its
// closeness (2 ft from a 10 ft putt earns 716, a good putt).
TEST_F(GolfShotSheet, APuttsResultIsNamedByItsQuality) {
    facts.mode = EGameMode::PuttingGreen;
    facts.puttSequence = {PuttSequenceData{0, 0, 10, EPuttingGreenDifficulty::Near}};
    PlayerShotData putt = Shot(EShotType::Putt, 0, 3);
    putt.shotIndex = 0;
    putt.puttingGreenHoled = true;
    putt.ballIdleMoment->position = hole->CurrentFlag().position;
    facts.ballPosition = hole->CurrentFlag().position;
    // A tag comes before the words, so just the end of the text is compared.
    EXPECT_TRUE(BetweenShotSheet::Fill(putt, facts).puttedSuccess.ends_with(">Sunk It!"));
    putt.puttingGreenHoled = false;
    const Vec3 miss = hole->CurrentFlag().position + Vec3(0, 0, 24 / 39.37008f + 0.101891f);
    putt.ballIdleMoment->position = miss;
    facts.ballPosition = miss;
    EXPECT_TRUE(BetweenShotSheet::Fill(putt, facts).puttedSuccess.ends_with(">Good Putt"));
}

TEST(GolfAfterHoleSheet, TheHoleSheetTotalsItsFivePoints) {
    PlayerHoleData hole;
    hole.par = 4;
    hole.shots.resize(5);
    hole.strokesTakenPoints = 9000;
    hole.drivePoints = 250;
    hole.driveDistYards = 250;
    hole.onGreenPoints = 300;
    const AfterHoleSheetView v = AfterHoleSheet::Fill(hole, "Willow Bend", 2, "Fairway");
    EXPECT_EQ(v.titleTxt, "Willow Bend | STR 5/4 PAR");
    EXPECT_TRUE(v.drivePointsShown);
    EXPECT_TRUE(v.greenPointsShown);
    EXPECT_FALSE(v.bonusShown);
    // 9000 + 250 + 300 = 9550: the drive's 250 yards are a distance and must not be added to its
    // 250 points. The bonus is left at its default, so it is not shown.
    EXPECT_EQ(v.total, "9550 pts");
}

}  // namespace
}  // namespace Tivra3PrimeGolf
