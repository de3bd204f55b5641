// The shot report's openings and closes: why it opened, its button, the short block on closing before a hole's
// first shot and between holes, its pages and pips, and the close that lets the round go on.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/ui/cinema_wipe.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/input_forwarder.h"
#include "games/golf/ui/shot_sheet_panel.h"

namespace Tivra3PrimeGolf {
namespace {

// Local time in the universal sortable pattern ("2027-01-02 07:05:00Z"), and back; nothing for a text that is not
// one.
std::string Sortable(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &local);
    return text;
}

std::optional<std::time_t> FromSortable(const std::string& text) {
    // The seventh conversion takes the closing letter, so a text cut short before it fails the
    // count. The length test then refuses anything after the Z, which sscanf alone would let
    // through. An empty text converts nothing and gives nullopt.
    std::tm local{};
    char zone = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &zone) != 7 ||
        zone != 'Z' || text.size() != 20) {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0, so "2027-01" becomes 127 and 0.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // The text doesn't say whether daylight saving was on; a negative value makes mktime work it
    // out for that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) {
        return std::nullopt;
    }
    return t;
}

bool Blank(const std::string& text) {
    // An empty text counts as blank, since all_of holds for an empty range. The unsigned char
    // matters: isspace is undefined for the negative values a plain char can give for bytes above
    // 127.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The state is asked before the mode, so the first shot on a putting green is BeforeFirstShot and
// only the later ones are BeforePutt. Without a record, ShotIntro falls through to the mode's
// answer.
EOpenReportCause GolfScreens::CauseFor(EState state, EGameMode mode, const PlayerHoleData* record) {
    if (state == EState::Interhole) {
        return EOpenReportCause::InterHole;
    }
    if (state == EState::PuttingAutoIntro) {
        return EOpenReportCause::BeforeGimme;
    }
    // The coming shot's record is already on the hole's list when its report opens.
    if (state == EState::ShotIntro && record && record->ShotRecordCount() <= 1) {
        return EOpenReportCause::BeforeFirstShot;
    }
    if (mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt) {
        return EOpenReportCause::BeforePutt;
    }
    return EOpenReportCause::BeforeShot;
}

// Readies all that the report shows for this cause. The cause is kept because RequestReportClose
// asks it again, together with the time set here, to decide whether a close is still too early.
void GolfScreens::OpenedReport(EOpenReportCause cause, const GameController& c) {
    openReportCause = cause;
    if (ReportCloseBlocked(cause)) {
        blockCloseScreenTime = now + kReportCloseBlock;
    }
    if (tivra::Button* b = continueButton.TryGet()) {
        if (auto* label = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            label->SetText(ReportButtonCaption(cause));
        }
    }
    // The pages must be brought up to date before OpenAtLastPage, or the report would open on the
    // page of an earlier shot.
    SyncReportPages(c);
    const PlayerHoleData* record = c.CurrentHoleData();
    if (c.HoleCount() > 1 && record && record->holeIndex == 0 && cause != EOpenReportCause::EndScreen) {
        reportPages.CreateNotStartedPips(c.HoleCount());
    }
    reportPages.OpenAtLastPage();
    // The hole's hint before its first shot, in the modes that play a course.
    const EGameMode mode = c.GameMode();
    const Hole* hole = c.CurrentHole();
    const bool hint = cause == EOpenReportCause::BeforeFirstShot &&
                      (mode == EGameMode::Standard || mode == EGameMode::Hybrid) && hole &&
                      !Blank(hole->Layout().tuning.hintText);
    // The text is emptied when there is no hint, so an earlier hole's hint can't linger. A true
    // hint already implies a hole, which is why it is dereferenced here without a test.
    if (tivra::Label* l = HoleHintTextTxt.TryGet()) {
        l->SetText(hint ? hole->Layout().tuning.hintText : "");
    }
    openLayers.clear();
    // The layers keep the order in which the names come, not that of reportLayerSet; a name with
    // no layer in the set is passed over.
    for (const std::string& name : ReportLayerNames(cause, mode, hint)) {
        for (const ToggleLayer& layer : reportLayerSet) {
            if (layer.Name == name) {
                openLayers.push_back(layer);
            }
        }
    }
    // The modes that go straight on without a report show nothing and sound nothing.
    const bool straightOn = mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt ||
                            (mode == EGameMode::SpeedGolf && record && record->ShotRecordCount() > 1 &&
                             cause == EOpenReportCause::BeforeShot);
    if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet(); p && !straightOn) {
        p->Play(InterfaceSound("SoundPopUpAppearing"));
    }
}

// Has three ways out: a report opened recently is skipped and the round told at once that it is
// complete; a player who knows the rules gets the report; anyone else gets the rules in its place.
void GolfScreens::TurboFirstShotRule() {
    GWorld* w = world.TryGet();
    if (!w || !w->controller) {
        return;
    }
    GameController& c = *w->controller;
    const std::time_t now = localNow ? localNow() : std::time(nullptr);
    // A last opening that does not read (a fresh player's empty text) counts as long past.
    if (const std::optional<std::time_t> last = FromSortable(GolfLocalStorage::LastOpeningShotReport());
        last && std::difftime(now, *last) <= kTimeBetweenTurboShotReports) {
        reportHeld = true;
        c.Delegates().betweenShotReportComplete.Raise();
        return;
    }
    // Stamped only when something is about to open. The skipping path above leaves the old time
    // alone, so skipped shots don't push the next report further off.
    GolfLocalStorage::SetLastOpeningShotReport(Sortable(now));
    if ((w->config && w->config->SkipRules.Get()) || GolfLocalStorage::HasViewedHowToPlay()) {
        reportHeld = false;
        ShowReport(EState::ShotIntro);
        return;
    }
    GolfLocalStorage::SetHasViewedHowToPlay(true);
    // The report is held back, but completion isn't raised here: the round goes on waiting until
    // the rules are closed, when the callback set in OpenTurboHowToPlay raises it.
    reportHeld = true;
    turboHowToPlayPending = true;  // the next frame
}

void GolfScreens::OpenTurboHowToPlay() {
    EnsureHowToPlay();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    // A pager already open keeps its pages and its closing callback.
    if (!pager || pager->IsOpen()) {
        return;
    }
    ui.OnTurboHowToPlay();
    pager->options.last = kHowToPlayPlay;
    pager->options.lastOnEveryPage = false;
    pager->options.finishSound = nullptr;
    // Closing the rules completes the report they stood in for.
    pager->Open([self = tivra::Ref<GolfScreens>(this)] {
        // The callback may run long after this call, so the screens, the world and the controller
        // are each looked up again at that moment.
        GolfScreens* s = self.TryGet();
        if (GWorld* w = s ? s->world.TryGet() : nullptr; w && w->controller) {
            w->controller->Delegates().betweenShotReportComplete.Raise();
        }
    });
}

// Adds pages only for what is new since the last call, so it can be called at every opening.
// pagedShots holds, for each hole, how many shot records are dealt with; pagedHoles, whether the
// hole's end is.
void GolfScreens::SyncReportPages(const GameController& c) {
    const RecordList<PlayerHoleData>& holes = c.Holes();
    const EGameMode mode = c.GameMode();
    // The lists grow with the holes but never shrink, and new entries start at nothing paged.
    pagedShots.resize(std::max(pagedShots.size(), holes.size()), 0);
    pagedHoles.resize(std::max(pagedHoles.size(), holes.size()), false);
    const Hole* hole = c.CurrentHole();
    for (size_t h = 0; h < holes.size(); ++h) {
        const PlayerHoleData& record = holes[h];
        // done refers to the stored count itself, so progress outlives the call. With two flown
        // shots and a coming one it goes from 0 to 2 and breaks there; the next call resumes at 2.
        // A continue, by contrast, passes the record for good.
        for (size_t& done = pagedShots[h]; done < record.shots.size(); ++done) {
            const PlayerShotData& shot = record.shots[done];
            // Tested before completeness, so a penalty gets its page whether or not its record is
            // marked complete.
            if (shot.isPenaltyStroke) {
                reportPages.AddPenalty(record.par);
                continue;
            }
            if (!shot.complete) {
                if (record.complete) {
                    continue;  // a finished hole's stroke that never flew (a gimme) has no page
                }
                break;  // the coming shot
            }
            if (!hole) {
                continue;
            }
            ShotSheetFacts facts;
            facts.mode = mode;
            facts.generation = c.Generation();
            facts.hole = hole;
            facts.holeRecord = &record;
            facts.tunings = &c.Tunings();
            facts.ballPosition = c.Ball().position;
            facts.puttSequence = c.PuttSequence();
            try {
                // Fill runs before AddShot is entered, so when it throws no page is added.
                reportPages.AddShot(BetweenShotSheet::Fill(shot, facts), shot.shotIndex);
            } catch (const std::out_of_range&) {
                continue;  // a shot of no known kind has no page
            }
        }
        if (!record.complete || pagedHoles[h] || mode == EGameMode::SpeedGolf) {
            continue;
        }
        pagedHoles[h] = true;
        // Set for a finished hole even when no page follows below, as in a one-hole round or a
        // putting mode.
        reportPages.wasHoleJustCompleted = true;
        if (c.HoleCount() > 1 && !IsPuttingMode(mode) && hole) {
            // A hole with no drive bonus surface recorded takes the fairway's name.
            const SurfaceTuning& bonus = c.Tunings().surfaces.GetSurfaceTuning(
                record.driveBonusSurface == ESurfaceType::_INVALID ? ESurfaceType::Fairway : record.driveBonusSurface);
            reportPages.AddAfterHole(
                AfterHoleSheet::Fill(record, hole->Layout().tuning.fancyName, c.Generation(), bonus.verboseName),
                record.holeIndex);
        }
    }
}

void GolfScreens::ShowReportPage() {
    ShotSheetPanel* panel = sheet.TryGet();
    if (!panel) {
        return;
    }
    const int n = int(reportPages.pages.size());
    if (n == 0) {
        panel->Hide();
        return;
    }
    // The position is a share of the way from the first page to the last. With 5 pages and 0.3, at
    // is 1.2: page 1 is the nearest and is shown with an offset of -0.2. A single page always
    // gives 0.
    const float at = reportPages.Position() * float(n - 1);
    const int page = std::clamp(int(std::floor(at + 0.5f)), 0, n - 1);
    panel->Show(reportPages.pages[size_t(page)], float(page) - at);
    panel->ShowPips(reportPages);
}

// Returns whether a close was carried out. The order counts: the block comes first, then the end
// report, then the info report, and only then the report the round waits on.
bool GolfScreens::RequestReportClose() {
    if (ReportCloseBlocked(openReportCause) && now < blockCloseScreenTime) {
        return false;
    }
    GWorld* w = world.TryGet();
    if (!endReportOpen && !infoReportOpen && !reportWasShown) {
        return false;
    }
    if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet()) {
        p->Play(InterfaceSound("SoundSettingsMenuClose"));
    }
    if (endReportOpen) {
        CloseEndReport();
        return true;
    }
    if (infoReportOpen) {
        // Only the flag is dropped; completion isn't raised, because this report is not the one
        // between shots.
        infoReportOpen = false;
        return true;
    }
    // The old pages go before the round is told, so whatever answers the signal finds them already
    // gone.
    ReportClosed();
    if (w && w->controller) {
        // Between holes the round asks for the white wipe, and waits on its end.
        w->controller->Delegates().betweenShotReportComplete.Raise();
    }
    return true;
}

void GolfScreens::ReportClosed() {
    if (reportPages.shouldDestroyLastHolesPagesOnClose) {
        // Cleared so that one request drops the pages once, not at each later close.
        reportPages.shouldDestroyLastHolesPagesOnClose = false;
        reportPages.DestroyLastHolesPages();
    }
}

// The press on the backplane is wired first and works even without a sheet to drag. Each handler
// looks the screens up again when it fires.
void GolfScreens::WireReportPages() {
    tivra::Ref<GolfScreens> self(this);
    if (InputForwarder* plane = Backplane.TryGet()) {
        plane->PointerDown = [self] {
            if (GolfScreens* s = self.TryGet()) {
                s->RequestReportClose();
            }
        };
    }
    ShotSheetPanel* panel = sheet.TryGet();
    ShotReportDragHandler* drag = panel ? panel->drag.TryGet() : nullptr;
    if (!drag) {
        return;
    }
    drag->began = [self] {
        if (GolfScreens* s = self.TryGet()) {
            // The starting position is kept because each drag report is measured from it, not from
            // the one before.
            s->dragFrom = s->reportPages.Position();
            s->reportPages.StartDrag(s->now);
        }
    };
    drag->dragged = [self](float share) {
        GolfScreens* s = self.TryGet();
        const int n = s ? int(s->reportPages.pages.size()) : 0;
        // Two pages are the least that can be dragged: this keeps the divisor n - 1 above zero,
        // and also covers missing screens, which give n = 0. With 5 pages, a share of 1 from
        // position 0.5 leads to 0.75, one page on.
        if (n >= 2) {
            s->reportPages.Drag(s->dragFrom + share / float(n - 1));
            s->ShowReportPage();
        }
    };
    drag->ended = [self] {
        if (GolfScreens* s = self.TryGet()) {
            s->reportPages.PageSnap(s->now);
        }
    };
}

}  // namespace Tivra3PrimeGolf
