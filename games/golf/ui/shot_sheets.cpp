/*
 * Turns the record of a shot or a finished hole into display text, colours and shown flags, and
 * draws nothing itself. For a shot, `BetweenShotSheet::Fill` writes the heading first, then stops
 * there unless the shot is complete and the hole and tunings are present. Otherwise it works out
 * the distance left to the pin and hands it to `Rows` and `Points`, which write into the same view
 * and rely on its `puttingGreenMode` being set already. A distance of zero or less means holed in
 * both. `AfterHoleSheet::Fill` works from the hole's stored points alone.
 */
#include "games/golf/ui/shot_sheets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/flow/golf_scoring.h"
#include "games/golf/ui/end_screen_rows.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kYardsPerMetre = 1 / 0.9144f;
constexpr float kFeetPerMetre = 3.28084f;
constexpr float kInchesPerMetre = 39.37008f;
// Opened without a closing tag, so the colour runs over whatever follows it in the same string; it
// therefore goes at the front of a row's `num`, not of its `txt`.
constexpr const char* kScoredTag = "<color=#B25C22>";

// Height is left out, so a shot up or down a slope reads as its length over the ground.
float Horizontal(Vec3 a, Vec3 b) {
    return DistanceXZ(a, b);
}

int Up(float v) {
    return GolfScoring::RoundUp(v);
}

std::string Pts(int points) {
    return tivra::Format("{0} <size=75%>pts", points);
}

// Declared ahead because `Fill` calls them before their bodies, which sit in the reopened unnamed
// namespace below.
void Rows(const PlayerShotData& shot, const ShotSheetFacts& f, float toPin, BetweenShotSheetView& v);
void Points(const PlayerShotData& shot, const ShotSheetFacts& f, float toPin, BetweenShotSheetView& v);

}  // namespace

const tivra::Color BetweenShotSheet::kPointValue = tivra::Color::Hex(0xffd75e);
const tivra::Color BetweenShotSheet::kNoPointValue = tivra::Color::Hex(0xffffff);
const tivra::Color BetweenShotSheet::kScoringPoints = tivra::Color::Hex(0xffd75e);

std::string BetweenShotSheet::GetDistanceString(float distInMeters, bool puttingContext, bool includeSuffix,
                                                bool abbreviatedSuffix, bool forceSingularSuffix,
                                                bool justReturnSuffix) {
    // NaN and infinity count as 0 and the upper bound keeps the inches within an int. The next
    // line lifts the result to at least 1, so a zero distance reads as "1 Inch".
    const float metres = std::isfinite(distInMeters) ? std::clamp(distInMeters, 0.0f, 1e6f) : 0.0f;
    const int i = std::max(Up(metres * kInchesPerMetre), 1);
    // Feet and yards come from the inches already rounded, not from the metres, so the three units
    // agree with each other.
    const int f = Up(float(i) / 12), y = Up(float(i) / 36);
    int number = i;
    const char *shortUnit = "in", *one = "Inch", *many = "Inches";
    // From 3 feet up a distance is told in yards, except for a putt, which stays in feet. With i =
    // 36, f is 3 and y is 1: a putt gives "3 Feet", another shot "1 Yard". Below 12 inches the
    // inches stand.
    if (f >= 3 && !puttingContext) {
        number = y;
        shortUnit = "yd", one = "Yard", many = "Yards";
    } else if (i >= 12) {
        number = f;
        shortUnit = "ft", one = "Foot", many = "Feet";
    }
    // The short unit wins over both long forms; `forceSingularSuffix` matters only when the suffix
    // is not abbreviated.
    const std::string suffix = abbreviatedSuffix ? shortUnit : (forceSingularSuffix || number < 2) ? one : many;
    return (justReturnSuffix ? std::string() : std::to_string(number)) + (includeSuffix ? suffix : std::string());
}

std::string BetweenShotSheet::GetDifficultyColorHex(int index, const std::vector<tivra::Color>& range) {
    if (range.empty()) {
        return ArtTuning::GetColorHexTMPTag(tivra::Color::White());
    }
    return ArtTuning::GetColorHexTMPTag(range[size_t(std::clamp(index, 0, int(range.size()) - 1))]);
}

// `strokeIndex` is printed as given, while `Fill` adds 1 to the shot's zero-based index, so the
// caller passes the number to be read.
std::string BetweenShotSheet::PenaltyHeading(int strokeIndex, int par) {
    return tivra::Format("Stroke {0} | Par {1}", strokeIndex, par);
}

BetweenShotSheetView BetweenShotSheet::Fill(const PlayerShotData& shot, const ShotSheetFacts& f) {
    BetweenShotSheetView v;
    const int par = f.holeRecord ? f.holeRecord->par : 0;
    v.puttingGreenMode = IsPuttingMode(f.mode);
    const size_t putt = size_t(std::max(shot.shotIndex.Get(), 0));
    // The putt's own heading needs an entry in the sequence for this index; without one, or
    // without the hole or tunings, the stroke and par heading is used even in putting mode.
    if (v.puttingGreenMode && f.hole && f.tunings && putt < f.puttSequence.size()) {
        const PuttSequenceData& p = f.puttSequence[putt];
        const auto& starts = f.hole->Layout().puttingStarts;
        // The cast turns a negative index into a huge one, so a single comparison catches both
        // ends and falls back to the ball's position.
        const Vec3 start = size_t(p.startIndex) < starts.size() ? starts[size_t(p.startIndex)] : f.ballPosition;
        const Vec3 flag = f.hole->CurrentFlag().position;
        // The gap is held at zero before the conversion, then between 1 inch and a bound that fits
        // an int. A gap of 50 inches prints as 4 ft 2 in: 50 / 12 is 4 and 50 % 12 is 2.
        const double gap = std::max(double(Length(flag - start)) - 0.101891, 0.0) * kInchesPerMetre;
        const int inches = std::max(int(std::nearbyint(std::min(gap, 1e8))), 1);
        v.puttDistance = tivra::Format("{0,2}<size=80%>ft</size> {1,2}<size=80%>in</size>", inches / 12, inches % 12);
        // Only the size of the height difference is shown; a flag above the start and one below it
        // read alike.
        v.puttElevation = tivra::Format("{0}<size=80%>in</size>", std::abs(Up((flag.y - start.y) * kInchesPerMetre)));
        const auto& bands = f.tunings->flow.puttingGreenDifficulties;
        const int band = int(p.difficulty);
        // A difficulty without a band of its own counts as a multiplier of 1.
        const float mult = size_t(band) < bands.size() ? bands[size_t(band)].scoreMult : 1;
        v.strokeParTxt = tivra::Format("Putt {0} | Difficulty: {1}{2}", shot.shotIndex + 1,
                                       GetDifficultyColorHex(band, GameArt().clrDifficultyRangeDark), mult);
    } else {
        v.strokeParTxt = tivra::Format("Stroke {0} | Par {1}", shot.shotIndex + 1, par);
    }
    // An unfinished shot keeps the heading and any putt distance already written. Past this point
    // `Rows` and `Points` may use the hole and tunings without testing them.
    if (!shot.complete || !f.hole || !f.tunings) {
        return v;
    }
    const Vec3 flag = f.hole->CurrentFlag().position;
    // The resting place in the shot's record is preferred; the ball's present position stands in
    // when no idle moment was recorded.
    const float toPin = shot.ballIdleMoment ? GolfScoring::CalcBallToHoleDistance(shot.ballIdleMoment->position, flag)
                                            : GolfScoring::CalcBallToHoleDistance(f.ballPosition, flag);
    Rows(shot, f, toPin, v);
    Points(shot, f, toPin, v);
    return v;
}

namespace {

void Rows(const PlayerShotData& shot, const ShotSheetFacts& f, float toPin, BetweenShotSheetView& v) {
    const Vec3 s = shot.shotParams.startPosition;
    const Vec3 idle = shot.ballIdleMoment ? shot.ballIdleMoment->position : f.ballPosition;
    const int total = Up(Horizontal(s, idle) * kYardsPerMetre);
    const std::string prefix = shot.drivePoints >= 1 ? kScoredTag : "";
    const SurfaceTuning& lie = f.tunings->surfaces.GetSurfaceTuning(shot.shotParams.shotContext.surfaceType);
    v.hitSummaryRow.shown = true;
    switch (shot.shotParams.shotContext.type) {
        case EShotType::None:
            break;
        case EShotType::Tee:
            v.hitSummaryRow.num = prefix + std::to_string(total);
            v.hitSummaryRow.txt = " Yard drive off the tee";
            break;
        case EShotType::Strike:
            v.hitSummaryRow.num = prefix + std::to_string(total);
            v.hitSummaryRow.txt = tivra::Format("Yard hit {0} {1}", lie.displayTermOutOf,
                                                SurfaceName(shot.shotParams.shotContext.surfaceType));
            break;
        // The number and its unit are fetched by two calls so that they land in separate fields.
        // The unit is forced to the singular: at 36 inches the row holds "3" and "Foot putt". It
        // is filled but kept hidden.
        case EShotType::Putt: {
            const float d = Horizontal(s, idle);
            v.hitSummaryRow.num = BetweenShotSheet::GetDistanceString(d, true, false, false, false, false);
            v.hitSummaryRow.txt = BetweenShotSheet::GetDistanceString(d, true, true, false, true, true) + " putt";
            v.hitSummaryRow.shown = false;
            break;
        }
        default:
            throw std::out_of_range("shotContext.type");
    }
    v.hitSummaryRow.numColor =
        !v.puttingGreenMode && shot.drivePoints > 0 ? BetweenShotSheet::kPointValue : BetweenShotSheet::kNoPointValue;
    const int carry = shot.ballCarryMoment ? Up(Horizontal(s, shot.ballCarryMoment->position) * kYardsPerMetre) : 0;
    // Run is what remains of the total after the carry: 215 yards with a 200 yard carry leaves 15.
    // A ball that rolls back can make it negative, and then only the carry is named.
    const int run = total - carry;
    v.carryDistRow.shown = carry >= 1;
    if (carry >= 1) {
        v.carryDistRow.num = tivra::Format("{0}", carry);
        v.carryDistRow.txt =
            run >= 1 ? tivra::Format("Yard Carry / <#707ed2>{0:F0}</color> Yard Run", run) : "Yard Carry";
    }
    if (shot.ballApexMoment) {
        const Vec3 a = shot.ballApexMoment->position;
        // Ground below a height of 9 counts as 9, so the apex is not measured down into anything
        // deeper.
        const float height = a.y - std::max(f.hole->Terrain().WorldHeight(a), 9.0f);
        // Written for a sheet that shows it; the shot sheet keeps the row hidden.
        if (height > 0.05f) {
            v.apexRow.num = std::to_string(Up(height * kFeetPerMetre));
            v.apexRow.txt = "Ft apex";
        }
    }
    if (shot.ballCarryMoment) {
        const Vec3 vel = shot.ballCarryMoment->velocity;
        // Negated so that a falling ball gives a positive angle: dropping 10 for every 10
        // travelled gives 45 degrees. The factor turns radians into degrees.
        const float angle = -std::atan2(vel.y, LengthXZ(vel)) * 57.29578f;
        v.landAngleRow.num = std::to_string(int(std::trunc(angle)));
        v.landAngleRow.txt = tivra::Format("{0:F0} Deg Land Angle", angle);
        v.landAngleRow.shown = true;
    }
    v.distRemainingRow.shown = toPin > 0;
    if (toPin > 0) {
        const float feet =
            GolfScoring::CalcBallToHoleDistance(f.ballPosition, f.hole->CurrentFlag().position) * kFeetPerMetre;
        v.distRemainingRow.num = (shot.onGreenPoints >= 1 ? kScoredTag : "") + EndScreenRows::FeetText(feet);
        v.distRemainingRow.txt = " to pin";
        v.distRemainingRow.numColor =
            v.puttingGreenMode ? BetweenShotSheet::kPointValue : BetweenShotSheet::kNoPointValue;
    }
    // In putting mode this row appears only for a holed ball; elsewhere it names the new lie.
    // Either way it needs an idle moment to show, though its text may be filled while hidden.
    v.newContextRow.shown = (toPin <= 0 || !v.puttingGreenMode) && shot.ballIdleMoment;
    if (toPin <= 0) {
        v.newContextRow.txt = "In the Hole";
        v.newContextRow.numColor = BetweenShotSheet::kPointValue;
    } else if (shot.ballIdleMoment) {
        const SurfaceTuning& now =
            f.tunings->surfaces.GetSurfaceTuning(f.hole->GetSurface(idle, true, f.tunings->colliders));
        v.newContextRow.txt = now.displayTermInto + " " + now.verboseName;
    }
    if (v.puttingGreenMode) {
        const size_t putt = size_t(std::max(shot.shotIndex.Get(), 0));
        if (putt < f.puttSequence.size()) {
            // A holed putt is judged as holed, whatever its last step left of the distance; the tier names it.
            const PuttingScore q = GolfScoring::PuttingGreen_CalculateScore(
                f.puttSequence[putt], f.tunings->flow.puttingGreenDifficulties, f.tunings->flow.puttingGreenQualities,
                shot.puttingGreenHoled ? 0.0f : toPin * kInchesPerMetre);
            std::string text;
            // A quality with no matching tuning leaves the text empty, and only the colour tag is
            // written.
            for (const PuttingGreenQualityTuning& t : f.tunings->flow.puttingGreenQualities) {
                if (t.type == q.quality) {
                    text = t.text;
                }
            }
            v.puttedSuccess =
                BetweenShotSheet::GetDifficultyColorHex(int(q.quality), GameArt().clrSuccessRangeDark) + text;
        }
    }
}

void Points(const PlayerShotData& shot, const ShotSheetFacts& f, float toPin, BetweenShotSheetView& v) {
    const int d = shot.drivePoints, b = shot.driveBonusPoints, g = shot.onGreenPoints, e = shot.onGreenBonusPoints,
              x = shot.bonusPoints, p = shot.puttingGreenPoints;
    // `kinds` counts the sorts of award earned and decides the layout, while `sum` leaves out
    // negative values. A drive worth 50 and a green worth 25 give two kinds, so both lines are
    // white and the total reads "75 pts". With the drive alone there is one kind: its line takes
    // the scoring colour, the solo backing shows and no total is written.
    int kinds = int(d > 0) + int(b >= 1) + int(g > 0) + int(e > 0) + int(x > 0) + int(p > 0);
    int sum = std::max(d, 0) + (b >= 1 ? b : 0) + std::max(g, 0) + std::max(e, 0) + std::max(x, 0) + std::max(p, 0);
    ShotSheetPoints stroke;
    bool strokeOnly = false;
    // The award for strokes against par comes only with a holed ball outside putting mode, and is
    // worked out here from the hole's record.
    if (toPin <= 0 && !v.puttingGreenMode && f.holeRecord) {
        const int strokes = f.holeRecord->StrokesTaken(), par = f.holeRecord->par;
        const int s = GolfScoring::StrokesVersusParPoints(strokes, par);
        stroke = {GolfScoring::StrokesVersusParText(strokes, par), tivra::Format("{0} pts", s), s > 0};
        // Must be read before `kinds` is raised below, since it asks whether any other award was
        // earned.
        strokeOnly = kinds == 0;
        sum += s;
        ++kinds;
    }
    const bool single = kinds < 2;
    stroke.color = strokeOnly ? BetweenShotSheet::kScoringPoints : tivra::Color::White();
    const tivra::Color each = single ? BetweenShotSheet::kScoringPoints : tivra::Color::White();
    // The surface comes from the hole's record, with fairway as the fallback when there is none.
    const std::string bonusLabel =
        b >= 1 && f.tunings ? "Drive Onto " + f.tunings->surfaces
                                                  .GetSurfaceTuning(f.holeRecord ? f.holeRecord->driveBonusSurface
                                                                                 : ESurfaceType::Fairway)
                                                  .verboseName
                            : "";
    // Awards that were not earned stay in the list with `shown` false, so each sort keeps its
    // fixed position.
    v.points = {stroke,
                {"", d > 0 ? Pts(d) : "", d > 0, each},
                {bonusLabel, b >= 1 ? Pts(b) : "", b > 0, each},
                {g >= 1 ? "On Green" : "", g >= 1 ? Pts(g) : "", g > 0, each},
                {GolfScoring::DetermineEarlyOnString(f.generation, e), e > 0 ? Pts(e) : "", e > 0, each},
                {"", x > 0 ? Pts(x) : "", x > 0, each},
                {"", p > 0 ? Pts(p) : "", p > 0, each}};
    v.totalShown = kinds > 1;
    v.soloBacking = kinds == 1;
    v.pointsShown = kinds > 0;
    if (kinds >= 2) {
        v.total = tivra::Format("{0} pts", sum);
    }
}

}  // namespace

AfterHoleSheetView AfterHoleSheet::Fill(const PlayerHoleData& hole, const std::string& fancyName, int generation,
                                        const std::string& driveBonusSurfaceName) {
    AfterHoleSheetView v;
    const int strokes = hole.StrokesTaken(), par = hole.par;
    v.titleTxt = tivra::Format("{0} | STR {1}/{2} PAR", fancyName, strokes, par);
    v.strokesTitle = GolfScoring::StrokesVersusParText(strokes, par);
    v.strokes = tivra::Format("{0} pts", hole.strokesTakenPoints);
    v.drivePointsShown = hole.drivePoints > 0;
    v.driveTitle = tivra::Format("{0} Yard Drive", hole.driveDistYards);
    v.drive = tivra::Format("{0} pts", hole.drivePoints);
    // On-green points take precedence and chip-in points fill the same row only when those are
    // zero. The title below makes the same test, so the two must change together.
    const int green = hole.onGreenPoints != 0 ? hole.onGreenPoints : hole.chipInBonusPoints;
    v.greenPointsShown = green > 0;
    v.greenTitle = hole.onGreenPoints != 0 ? "On Green" : "Chip In";
    v.green = tivra::Format("{0} pts", green);
    v.driveBonusShown = hole.driveBonusPoints > 0;
    v.greenBonusShown = hole.onGreenBonusPoints > 0;
    v.bonusShown = v.driveBonusShown || v.greenBonusShown;
    v.driveBonusTitle = "Drive Onto " + driveBonusSurfaceName;
    v.driveBonus = tivra::Format("{0} pts", hole.driveBonusPoints);
    v.greenBonusTitle = GolfScoring::DetermineEarlyOnString(generation, hole.onGreenBonusPoints);
    v.greenBonus = tivra::Format("{0} pts", hole.onGreenBonusPoints);
    // Adds the chosen `green` value, not both of its sources. Strokes 100, drive 50, no on-green
    // points and a chip-in of 30 give "180 pts" when there are no bonuses.
    const int sum =
        hole.strokesTakenPoints + hole.drivePoints + green + hole.driveBonusPoints + hole.onGreenBonusPoints;
    v.total = tivra::Format("{0} pts", sum);
    return v;
}

}  // namespace Tivra3PrimeGolf
