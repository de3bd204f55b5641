/*
 * Reads the game's current state and turns it into the finished texts of the report's summary. Of
 * fills a fresh ShotReportSummary from top to bottom: name and counter, par and wind, ground,
 * distance to the pin, then the putt's details. A field that does not apply keeps its empty
 * default. It changes nothing in the controller, so the result is a snapshot to be made again for
 * each opening.
 */
#include "games/golf/ui/shot_report_summary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "games/golf/flow/golf_scoring.h"
#include "games/golf/ui/end_screen_rows.h"

namespace Tivra3PrimeGolf {
namespace {

// Half to the even neighbour, within the int range.
int RoundEven(double value) {
    // Converting a non-finite or too large double to int is undefined, hence this test and the
    // clamp after it.
    if (!std::isfinite(value)) {
        return 0;
    }
    value = std::clamp(value, -2e9, 2e9);
    return int(std::nearbyint(value));
}

}  // namespace

std::string ShotReportSummary::PuttLength(float metres) {
    // 3 m less the radius is 2.898 m, or 114 inches, which reads 9 ft 6 in. A start inside the
    // cup's radius gives 0 and is raised to 1 inch.
    const int inches = std::max(RoundEven(std::max(double(metres) - 0.101891, 0.0) * 39.37008), 1);
    return tivra::Format("{0,2}<size=80%>ft</size> {1,2}<size=80%>in</size>", inches / 12, inches % 12);
}

ShotReportSummary ShotReportSummary::Of(const GameController& c, EState state) {
    ShotReportSummary s;
    const Hole* hole = c.CurrentHole();
    const PlayerHoleData* record = c.CurrentHoleData();
    if (!hole) {
        return s;
    }
    const EGameMode mode = c.GameMode();
    s.courseName = hole->Layout().tuning.fancyName;
    s.holeDone = state == EState::Interhole;
    // The record may be null, so each later use of it is guarded too.
    s.putting = IsPuttingMode(mode);
    // The coming shot's record is already on the hole's list when its report opens.
    s.firstShot = !s.holeDone && record && record->ShotRecordCount() <= 1;
    const int holes = c.HoleCount();
    if (s.holeDone) {
        // The putting modes are tested first, so they read GREEN COMPLETE whatever the hole count;
        // COURSE COMPLETE needs more than one hole and the last index.
        s.counter = s.putting                                        ? "GREEN COMPLETE"
                    : holes > 1 && c.CurrentHoleIndex() >= holes - 1 ? "COURSE COMPLETE"
                                                                     : "HOLE COMPLETE";
    } else if (holes > 1) {
        s.counter = tivra::Format("Hole {0} of {1}", c.CurrentHoleIndex() + 1, holes);
    } else if (mode == EGameMode::TurboPutt) {
        s.counter = "Turbo Putt";
    } else if (mode == EGameMode::DailyPutt) {
        s.counter = "Daily Putt";
    } else if (mode == EGameMode::PuttingGreen) {
        // At least 1, because std::clamp below needs its upper bound to be no less than its lower
        // one.
        const int count = std::max(int(c.PuttSequence().size()), 1);
        s.counter =
            tivra::Format("Putt {0} of {1}", std::clamp(record ? record->ShotRecordCount() : 1, 1, count), count);
    }
    if (s.firstShot && record) {
        s.par = tivra::Format("Par {0}", record->par);
        // Only the level part of the wind counts. With x = 3 and z = 4 the speed is 5 m/s, shown
        // as 11 MPH.
        const float mph = std::sqrt(c.Wind().x * c.Wind().x + c.Wind().z * c.Wind().z) * 2.236936f;
        s.wind = tivra::Format("<size=125%>{0:F0}</size> MPH<br>wind", std::isfinite(mph) ? mph : 0.0f);
    }
    const ShotContext& context = c.CurrentShotParams().shotContext;
    switch (context.type) {
        case EShotType::Tee:
            s.ground = "<size=60%>on the</size><br>Tee";
            break;
        case EShotType::Strike: {
            const SurfaceTuning& lie = c.Tunings().surfaces.GetSurfaceTuning(context.surfaceType);
            // A surface with no lead-in term shows its name alone, without the small first line.
            s.ground = lie.displayTermInto.empty() ? lie.verboseName
                                                   : "<size=60%>" + lie.displayTermInto + "</size> " + lie.verboseName;
            break;
        }
        case EShotType::Putt:
            s.ground = "Green";
            break;
        case EShotType::None:
            break;
    }
    const Vec3 ball = c.Ball().position, flag = hole->CurrentFlag().position;
    s.toPin =
        EndScreenRows::FeetText(GolfScoring::CalcBallToHoleDistance(ball, flag) * 3.28084f) + "<br><size=60%>to pin";
    if (s.putting && !s.holeDone) {
        const size_t index = size_t(std::max(c.PuttingSequenceIndex(), 0));
        // An index past the sequence means no putt is left, and the else branch then replaces the
        // "Putt n of n" counter set above.
        if (index < c.PuttSequence().size()) {
            s.puttDistance = PuttLength(DistanceXZ(ball, flag));
            const float rise = (flag.y - ball.y) * 39.37008f;
            // Rounded down to a whole inch: a rise of 0.02 m is 0.79 inches, becomes 0 and shows
            // as "--". The clamp keeps the value within int.
            s.slope = std::isfinite(rise) ? int(std::floor(std::clamp(rise, -1e6f, 1e6f))) : 0;
            // The text drops the sign, so the direction is found only in slope.
            s.puttSlope = s.slope != 0 ? tivra::Format("{0}<size=80%>in</size>", std::abs(s.slope)) : "--";
            const int band = int(c.PuttSequence()[index].difficulty);
            const auto& bands = c.Tunings().flow.puttingGreenDifficulties;
            // A difficulty without a tuning entry scores times 1, and its colour index is clamped
            // to the four colours below.
            const float mult = size_t(band) < bands.size() ? bands[size_t(band)].scoreMult : 1;
            static const char* const kColours[] = {"#7cff6b", "#ffe066", "#ff9f1a", "#ff5a4a"};
            s.puttDifficulty = tivra::Format(
                "Difficulty: <mspace=36><color={0}>{1:F0}</color><size=75%><mspace=32>/"
                "<mspace=36>4",
                kColours[std::clamp(band, 0, 3)], mult);
        } else {
            s.counter = "GREEN COMPLETE";
        }
    }
    return s;
}

}  // namespace Tivra3PrimeGolf
