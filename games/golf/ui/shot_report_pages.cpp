/*
 * Chooses the report's caption and layers from its cause and mode, and runs the pager over its
 * pages. The Add methods push a page and its pip together, and OpenAtLastPage then recounts the
 * pips and shows the newest page. A drag runs StartDrag, Drag and PageSnap in that order, after
 * which Update, called with each time step, eases the position to the chosen page. The page index,
 * the position from 0 to 1 and the filled pip are separate state, brought together when a snap
 * lands.
 */
#include "games/golf/ui/shot_report_pages.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tivra3PrimeGolf {

const char* ReportButtonCaption(EOpenReportCause cause) {
    switch (cause) {
        case EOpenReportCause::BeforeShot:
        case EOpenReportCause::BeforePutt:
        case EOpenReportCause::InterHole:
            return "Continue";
        case EOpenReportCause::BeforeFirstShot:
            return "Start";
        case EOpenReportCause::BeforeGimme:
            return "Gimme";
        case EOpenReportCause::InfoButtonClicked:
        case EOpenReportCause::EndScreen:
            return "Close";
    }
    // The switch has no default, so a value outside the enumeration drops out of it and throws
    // here.
    throw std::out_of_range("openReportCause");
}

bool ReportCloseBlocked(EOpenReportCause cause) {
    return cause == EOpenReportCause::BeforeFirstShot || cause == EOpenReportCause::InterHole;
}

std::vector<std::string> ReportLayerNames(EOpenReportCause cause, EGameMode mode, bool holeHint) {
    const bool puttingShot =
        mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt || mode == EGameMode::TurboPutt;
    const std::string shot = puttingShot ? "TL_PuttingGreenShot" : "Tl_StandardShot";
    switch (cause) {
        case EOpenReportCause::BeforeShot:
        case EOpenReportCause::BeforePutt:
        case EOpenReportCause::BeforeGimme:
        case EOpenReportCause::InfoButtonClicked:
        case EOpenReportCause::InterHole:
            return {shot};
        case EOpenReportCause::EndScreen:
            return {"TL_EndScreen"};
        case EOpenReportCause::BeforeFirstShot:
            // Only this cause goes on to the second switch, where the mode picks the opening
            // layer.
            break;
        default:
            throw std::out_of_range("openReportCause");
    }
    switch (mode) {
        case EGameMode::SpeedGolf:
            return {"TL_BeginSpeedGolf"};
        case EGameMode::PuttingGreen:
            return {"TL_BeginPuttingGreen"};
        case EGameMode::DailyPutt:
            return {"TL_BeginDailyPutt"};
        case EGameMode::TurboDrive:
        case EGameMode::TurboPutt:
            return {"TL_BeginTurboDrive"};
        case EGameMode::Standard:
        case EGameMode::Hybrid:
            // These two modes share the standard opening and are the only ones listed here that
            // can show the hole's hint.
            break;
    }
    if (holeHint) {
        return {"TL_BeginStandard", "TL_BeginHoleHint"};
    }
    return {"TL_BeginStandard"};
}

bool ReportCompletesShot(EOpenReportCause cause) {
    switch (cause) {
        case EOpenReportCause::BeforeShot:
        case EOpenReportCause::BeforeFirstShot:
        case EOpenReportCause::BeforeGimme:
        case EOpenReportCause::InterHole:
        case EOpenReportCause::BeforePutt:
            return true;
        case EOpenReportCause::InfoButtonClicked:
        case EOpenReportCause::EndScreen:
            return false;
    }
    throw std::out_of_range("openReportCause");
}

void ShotReportPages::AddShot(const BetweenShotSheetView& view, int shotIndex) {
    ShotReportPage page;
    page.shot = view;
    pages.push_back(std::move(page));
    // Pages and pips are pushed in step, so one index finds both. The name is made after the page
    // is added, so the first pip is pip_1.
    pips.push_back({ShotReportPip::Kind::Stroke, NextPipName(), 0});
    ++pipElementsCount;
    lastStrokeNUm = shotIndex;
}

void ShotReportPages::AddPenalty(int par) {
    ShotReportPage page;
    page.kind = ShotReportPage::Kind::Penalty;
    // The last stroke's index counts from 0, so its number is the index plus 1 and the penalty's
    // is plus 2: after index 2, the third stroke, the heading is for stroke 4.
    page.penaltyHeading = BetweenShotSheet::PenaltyHeading(lastStrokeNUm + 2, par);
    pages.push_back(std::move(page));
    pips.push_back({ShotReportPip::Kind::Stroke, NextPipName(), 0});
    ++pipElementsCount;
}

void ShotReportPages::AddAfterHole(const AfterHoleSheetView& view, int holeIndex) {
    ShotReportPage page;
    page.kind = ShotReportPage::Kind::AfterHole;
    page.afterHole = view;
    pages.push_back(std::move(page));
    pips.push_back({ShotReportPip::Kind::HoleComplete, NextPipName(), holeIndex + 1});
    ++pipElementsCount;
    if (!pipsNotStarted.empty()) {
        // Not-started pips are made in hole order, so the front one belongs to the earliest hole
        // still waiting.
        pipsNotStarted.erase(pipsNotStarted.begin());
    }
    shouldDestroyLastHolesPagesOnClose = true;
}

void ShotReportPages::CreateNotStartedPips(int holes) {
    if (!pipsNotStarted.empty()) {
        return;
    }
    for (int i = 1; i <= holes; ++i) {
        pipsNotStarted.push_back({ShotReportPip::Kind::HoleNotStarted, NextPipName(), i});
    }
}

void ShotReportPages::DestroyLastHolesPages() {
    const int n = int(pages.size());
    if (n < 2) {
        return;
    }
    std::vector<int> doomed;
    // The scan starts one before the last page, which is the finished hole's own and stays. With
    // shot, after-hole, shot, penalty, after-hole it removes indices 3 and 2 and stops at 1.
    for (int i = n - 2; i >= 0; --i) {
        if (pages[size_t(i)].kind == ShotReportPage::Kind::AfterHole) {
            break;
        }
        doomed.push_back(i);  // highest first, so erasing keeps the lower indices in place
    }
    for (int i : doomed) {
        pages.erase(pages.begin() + i);
        if (size_t(i) < pips.size()) {
            pips.erase(pips.begin() + i);
        }
    }
    // The count stands until the next opening counts the pips again.
}

void ShotReportPages::OpenAtLastPage() {
    pipElementsCount = int(pips.size());
    dragging = false;
    snapping = false;
    position = 1;
    // With no pips this is -1, and no pip is filled.
    currentPage = pipElementsCount - 1;
    UpdatePagePipsByIndex(currentPage);
}

float ShotReportPages::PagePosition(int page, int count) {
    // A single page has no span to divide by, so it sits at 0. Page 2 of 5 sits at 2 / 4 = 0.5.
    return page <= 0 || count < 2 ? 0.0f : float(page) / float(count - 1);
}

void ShotReportPages::StartDrag(float gameTime) {
    dragStartTime = gameTime;
    // A new drag stops an ease under way, otherwise Update would go on pulling the position
    // towards the old target.
    snapping = false;
    dragging = true;
}

void ShotReportPages::Drag(float newPosition) {
    if (!std::isfinite(newPosition)) {
        return;
    }
    // The position may run past 0 or 1 while dragging; it is clamped only where a page is worked
    // out from it.
    position = newPosition;
    // The pips follow the drag while it is within a quarter page of a page.
    const float m = float(pipElementsCount - 1);
    // Adding a quarter turns "within a quarter page" into one test. With five pips, 0.55 gives 2.2
    // + 0.25, fraction 0.45, and fills pip 2; 0.6 gives fraction 0.65 and leaves the pips alone.
    if (dragging && std::fmod(position * m + 0.25f, 1.0f) < 0.5f) {
        UpdatePagePips();
    }
}

int ShotReportPages::PageSnap(float gameTime) {
    dragging = false;
    const int n = int(pages.size());
    const int c = currentPage;
    int target = c;
    if (n > 1) {
        // The distance dragged from the current page, in pages. From page 4 of five, position 0.95
        // gives about -0.2: a quick flick goes to page 3, while a slow drag rounds 3.8 back to
        // page 4.
        const float d = (position - float(c) / float(std::max(n - 1, 1))) * float(n - 1);
        if (std::abs(d) > 1 || gameTime - dragStartTime > kFlickSeconds) {
            target = int(std::floor(std::clamp(position, 0.0f, 1.0f) * float(n - 1) + 0.5f));
        } else if (d > kFlickPages) {
            target = c + 1;
        } else if (d < -kFlickPages) {
            target = c - 1;
        }
    }
    // The outer max comes last, so a flick past either end stays on the end page and an empty
    // report gives 0.
    target = std::max(std::min(target, n - 1), 0);
    currentPage = target;
    if (n >= 2) {
        snapping = true;
        snapStart = position;
        snapTarget = PagePosition(target, n);
        snapT = 1;
    }
    return target;
}

void ShotReportPages::Update(float dt) {
    if (!snapping) {
        return;
    }
    // The landing is a step of its own: it sets the target exactly, so no rounding is left over,
    // and only then moves the filled pip.
    if (snapT <= 0) {
        position = snapTarget;
        snapping = false;
        UpdatePagePips();
        return;
    }
    // snapT falls from 1 to 0 in half a second. Its cube is the share of the way still to go: at
    // 0.5 only 0.125 is left, so the pages start fast and slow down.
    snapT -= 2 * dt;
    const float t = std::clamp(snapT * snapT * snapT, 0.0f, 1.0f);
    position = snapTarget + t * (snapStart - snapTarget);
}

void ShotReportPages::UpdatePagePips() {
    const int page = std::min(int(std::floor(std::clamp(position, 0.0f, 1.0f) * float(pipElementsCount - 1) + 0.5f)),
                              pipElementsCount - 1);
    UpdatePagePipsByIndex(page);
}

void ShotReportPages::UpdatePagePipsByIndex(int index) {
    // An index without a pip stores -1, which matches no pip when the row is drawn.
    filledPip = index >= 0 && index < int(pips.size()) ? index : -1;
}

}  // namespace Tivra3PrimeGolf
