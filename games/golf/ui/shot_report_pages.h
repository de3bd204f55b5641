#pragma once
// The shot report's pages, in play order: one for each completed shot or putt, one for each penalty stroke and one
// after each finished hole of a course, each with its pip in the row under the pages; and, on a course, a
// not-started pip for every hole still to come. A drag pages through them: a long or slow drag settles on the
// nearest page, a short quick flick moves one page, and the pages ease into place over half a second.

#include <string>
#include <vector>

#include "games/golf/flow/golf_config.h"
#include "games/golf/ui/shot_sheets.h"

namespace Tivra3PrimeGolf {

// Why the report opened: the round's own openings before shots, putts and gimmes and between holes (whose close
// lets the round go on), and the player's from the info button and the end card (whose close raises nothing).
enum class EOpenReportCause {
    BeforeShot = 0,
    BeforeFirstShot = 1,
    BeforeGimme = 2,
    InfoButtonClicked = 3,
    InterHole = 4,
    BeforePutt = 5,
    EndScreen = 6,
};

// The way-on button's caption for each cause; throws std::out_of_range ("openReportCause") for a value outside
// the enumeration.
const char* ReportButtonCaption(EOpenReportCause cause);
// Whether closing waits out the short block after the opening: before a hole's first shot and between holes.
bool ReportCloseBlocked(EOpenReportCause cause);
// Whether the round waits on this report's close.
bool ReportCompletesShot(EOpenReportCause cause);
// The layers an opening pushes over the report's root, by name, bottom first: the coming shot's layer by mode
// (the putting modes' own), or before a hole's first shot the mode's opening layer with the hole's hint over it
// when the hole has one, or the end screen's alone. Throws std::out_of_range ("openReportCause") for a value
// outside the enumeration.
std::vector<std::string> ReportLayerNames(EOpenReportCause cause, EGameMode mode, bool holeHint);

struct ShotReportPage {
    enum class Kind { Shot, Penalty, AfterHole };
    Kind kind = Kind::Shot;
    BetweenShotSheetView shot;
    std::string penaltyHeading;
    AfterHoleSheetView afterHole;
};

struct ShotReportPip {
    enum class Kind { Stroke, HoleComplete, HoleNotStarted };
    Kind kind = Kind::Stroke;
    std::string name;  // "pip_" and the number of pages when it was made
    int holeNum = 0;   // shown on the hole pips
};

class ShotReportPages {
public:
    static constexpr float kFlickSeconds = 0.5f;
    static constexpr float kFlickPages = 0.1f;

    std::vector<ShotReportPage> pages;
    std::vector<ShotReportPip> pips, pipsNotStarted;
    int lastStrokeNUm = 0;
    int currentPage = -1;
    int pipElementsCount = 0;
    int filledPip = -1;
    bool shouldDestroyLastHolesPagesOnClose = false;
    bool wasHoleJustCompleted = false;

    void AddShot(const BetweenShotSheetView& view, int shotIndex);
    // A penalty page is headed with the stroke after the last completed one.
    void AddPenalty(int par);
    // A finished hole of a course: its page and pip, one not-started pip fewer, and its shots' pages to go when
    // the report closes.
    void AddAfterHole(const AfterHoleSheetView& view, int holeIndex);
    // Once, at the first opening of a course's first hole: a not-started pip for each hole, numbered from 1.
    void CreateNotStartedPips(int holes);
    // The finished hole's shot and penalty pages with their pips, back to the hole before's page; that page stays.
    void DestroyLastHolesPages();
    // Each opening counts the pips again and shows the last page.
    void OpenAtLastPage();

    // The pager's position runs from 0 (the first page) to 1 (the last).
    float Position() const { return position; }
    static float PagePosition(int page, int count);
    void StartDrag(float gameTime);
    void Drag(float newPosition);
    // The end of a drag: the page to settle on; the pages ease there over the next half second.
    int PageSnap(float gameTime);
    void Update(float dt);
    bool Snapping() const { return snapping; }
    void UpdatePagePips();
    void UpdatePagePipsByIndex(int index);

private:
    std::string NextPipName() const { return "pip_" + std::to_string(pages.size()); }
    float position = 1;
    float dragStartTime = 0;
    bool dragging = false, snapping = false;
    float snapStart = 0, snapTarget = 0, snapT = 0;
};

}  // namespace Tivra3PrimeGolf
