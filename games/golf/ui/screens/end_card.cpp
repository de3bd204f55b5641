// The end card: the golfer's reaction by the flag, then the card for the mode with its rows counting in turn, the
// best scores and SUBMIT; the turbo modes' result; and the match's shot report opened from the card.

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/loading_icon.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/ui/golf_callouts.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/golf_timer.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/input_forwarder.h"
#include "games/golf/ui/payout_display.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/shot_sheet_panel.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::Color;

// The family's card laid out for the mode's rows, in the skin's colours.
Tivra3PrimeCommon::EndScreenOptions CardOptions(const EndScreenLayout& layout, bool pn) {
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows.clear();
    for (const EndScreenRow& row : layout.rows) {
        options.rows.push_back(row.caption);
    }
    if (options.rows.empty()) {
        options.rows.push_back("");  // hybrid: the total alone
    }
    options.finalCaption = "  Total Score";
    options.detailSize = 17;
    options.rowWait = 0.6f;
    options.countTime = 1.5f;
    options.firstWait = 0.65f;
    options.bestScoreAllowance = 5;
    // A row that scored nothing does not hold the next; the best scores come 0.3 s after the total lands, the daily
    // one over 0.6 s, the lifetime one over 0.6 s (1.2 s when the round beat it).
    options.zeroRowsWait = false;
    options.bestAfterFinal = 0.3f;
    options.bestCountTime = 0.6f;
    options.newLifetimeCountTime = 1.2f;
    // Every count ticks, the best scores' too; a best the total beats counts up to the total.
    options.bestSound = options.subtotalSound;
    options.newBestShown = true;
    options.panel.top = Color::Hex(pn ? 0x1b8a94 : 0x2e7a3e);
    options.panel.bottom = Color::Hex(pn ? 0x0d5560 : 0x174d24);
    options.panel.border = Color::Hex(0xd8f2c8);
    if (layout.rows.size() > 5) {
        options.rowHeight = 52;
        options.captionSize = 20;
        options.valueSize = 24;
        options.detailSize = 14;
    }
    return options;
}

// The card's sounds through the interface's player: each key's own, and one tick shared by the counts running.
void WireCardSounds(Tivra3PrimeCommon::EndScreen& card, tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds,
                    const char* subtotalSound) {
    card.playSound = [player = sounds](const char* key) {
        if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet(); p && !GolfScreens::InterfaceSound(key).empty()) {
            p->Play(GolfScreens::InterfaceSound(key));
        }
    };
    // A count ticks all through: the rows' counts overlap and share the one tick, which stops when the last count
    // running lands. The total's landing sound plays once.
    card.playLoop =
        [player = sounds, running = std::make_shared<int>(0),
         tick = std::string(GolfScreens::InterfaceSound(subtotalSound))](const char* key) -> std::function<void()> {
        Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
        const std::string_view sound = GolfScreens::InterfaceSound(key);
        if (p && !sound.empty() && sound != tick) {
            p->Play(sound);
            return {};
        }
        tivra::Ref<tivra::AudioSource> loop =
            p && !sound.empty() ? p->PlayLoop(sound) : tivra::Ref<tivra::AudioSource>();
        if (!loop) {
            return {};
        }
        ++*running;
        return [loop, running] {
            if (--*running == 0) {
                if (tivra::AudioSource* source = loop.TryGet()) {
                    source->Stop();
                }
            }
        };
    };
}

}  // namespace

void GolfScreens::ShowEndScreen(const MatchResult& result) {
    ui.OnEndGame();
    // The heads-up line is gone: the prize meter goes over the screens' scrims.
    if (PayoutDisplay* p = payout.TryGet()) {
        p->SetAboveScrim();
    }
    GWorld* w = world.TryGet();
    if (GolfCallouts* c = callouts.TryGet(); c && w && w->controller) {
        c->EndGame(w->controller->GameMode());
    }
    if (!w || (w->config && w->config->SkipEndScreen.Get())) {
        return;
    }
    const GameController* c = w->controller.get();
    EndScreenFacts facts;
    facts.numberOfHoles = w->config ? w->config->NumberOfHoles.Get() : 1;
    facts.generation = c ? c->Generation() : 1;
    facts.holeName = [names = holeNames](const PlayerHoleData& hole) {
        for (const auto& [index, name] : names) {
            if (index == hole.holeIndex && !name.empty()) {
                return name;
            }
        }
        return tivra::Format("Hole {0}", hole.holeIndex + 1);
    };
    if (c) {
        facts.surfaceName = [c](ESurfaceType surface) {
            return c->Tunings().surfaces.GetSurfaceTuning(surface).verboseName;
        };
        facts.puttSequence = c->PuttSequence();
        facts.difficulties = c->Tunings().flow.puttingGreenDifficulties;
        facts.qualities = c->Tunings().flow.puttingGreenQualities;
    }
    const EndScreenLayout layout = EndScreenRows::Prepare(result.score, facts);
    endLayout = layout;
    if (Timer* t = timer.TryGet()) {
        t->StopAnimation();
    }
    if (GPopup* p = reportPopup.TryGet()) {
        p->CloseMenu(true);
    }
    Show(report, false);
    if (ShotSheetPanel* s = sheet.TryGet()) {
        s->Hide();
    }
    Show(padSpot, false);
    PlayEndingCinematic(layout.bypass);
    if (layout.bypass) {
        // No card in these modes: the golfer's reaction, then back to the host; the turbo modes show their result.
        const EGameMode mode = result.score.mode;
        if (TurboEndScreen* t = turboEnd.TryGet();
            t && (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) && !result.score.holes.empty() &&
            !result.score.holes.back().shots.empty()) {
            const PlayerShotData& shot = result.score.holes.back().shots.back();
            const BallMoment::EState final = shot.turboDriveOOB == 2   ? BallMoment::EState::OOB_Water
                                             : shot.turboDriveOOB == 1 ? BallMoment::EState::OOB_Terrain
                                             : shot.turboDriveHoled    ? BallMoment::EState::Holed
                                                                       : BallMoment::EState::Idle;
            const TurboScore score =
                GolfScoring::TurboDrive_CalculateScore(shot.turboDriveHoled, shot.turboDriveCloseness);
            t->Show(HolePanels::TurboComplete(final, shot.turboDriveCloseness, score.base, -score.deduction,
                                              shot.turboDrivePoints));
        }
        return;
    }
    const Tivra3PrimeCommon::EndScreenOptions options =
        CardOptions(layout, w->config && w->config->Skin() == ESkin::PN);
    tivra::Ui canvas(&Owner());
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    endScreen = tivra::Ref(e);
    WireCardSounds(*e, sounds, options.subtotalSound);
    // The wait for the best scores shows the wheel, without the starting line.
    waitingForStart = false;
    e->loading = loading;
    static const char* const kTitles[] = {"UNDER PAR!", "PAR", "OVER PAR", "ROUND OVER"};
    const bool early = result.aborted || result.score.endgameType != EEndgameType::CompleteCourse;
    e->SetTitle(result.score.endgameType == EEndgameType::Timeout ? "TIME'S UP"
                : result.aborted                                  ? "GAME OVER"
                : IsPuttingMode(result.score.mode) || early       ? "ROUND COMPLETE"
                                                                  : kTitles[int(layout.reaction)]);
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        e->SetRow(i, layout.rows[i].points, layout.rows[i].detail);
    }
    if (layout.rows.empty()) {
        e->SetRow(0, 0, "", false);
    }
    e->SetFinal(result.score.totalScore);
    tivra::Ref<GWorld> worldRef(w);
    e->onSubmit = [worldRef] {
        if (GWorld* on = worldRef.TryGet()) {
            on->ReturnToHost();
        }
    };
    // The match's report from the end card, where the family's card keeps its second button.
    tivra::Ref<tivra::SceneObject> spot;
    endReportButton =
        ButtonAt(tivra::Ui(&e->Owner()), "ShotReportSpot", "SHOT REPORT", false, {0.5f, 0}, {0, 34}, {300, 70}, &spot);
    endReportSpot = spot;
    endReportButton->interactable = false;
    endReportButton->onClick.Add([self = tivra::Ref(this)] {
        if (GolfScreens* s = self.TryGet()) {
            if (Tivra3PrimeCommon::SoundPlayer* p = s->sounds.TryGet()) {
                p->Play(InterfaceSound("SoundSubmitScoreButton"));
            }
            s->OpenEndReport();
        }
    });
}

void GolfScreens::OpenEndReport() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    if (!c || !c->Result() || endReportOpen) {
        return;
    }
    // The course's totals with the last hole's sheet; closing it raises nothing, the card stays.
    endReportOpen = true;
    const MatchResult& result = *c->Result();
    const EGameMode mode = result.score.mode;
    const int holes = int(result.score.holes.size());
    int strokes = 0, par = 0;
    for (const PlayerHoleData& hole : result.score.holes) {
        strokes += hole.StrokesTaken();
        par += hole.par;
    }
    const std::string name = c->CurrentHole() ? c->CurrentHole()->Layout().tuning.fancyName : std::string();
    Say(val_CourseName, holes > 1 ? std::string("SHOT REPORT") : name);
    Say(val_MultiHole, IsPuttingMode(mode) ? "GREEN COMPLETE" : holes > 1 ? "COURSE COMPLETE" : "HOLE COMPLETE");
    Show(go_MultiHole, true);
    ShowHoleResult({tivra::Format("<size=125%>{0}</size><br><size=60%>{1}", holes, holes == 1 ? "hole" : "holes"),
                    tivra::Format("<size=125%>{0}</size><br><size=60%>strokes, par {1}", strokes, par),
                    tivra::Format("<size=110%>{0:N0}</size><br><size=60%>points", result.score.totalScore)});
    // Its pages, from the last; a round that left none shows the last hole's sheet.
    OpenedReport(EOpenReportCause::EndScreen, *c);
    ShowReportPage();
    ShowPagesPlaceholder(false);
    ShotSheetPanel* panel = sheet.TryGet();
    if (const PlayerHoleData* record = c->CurrentHoleData(); panel && !panel->Shown() && record && c->CurrentHole()) {
        const SurfaceTuning& bonus = c->Tunings().surfaces.GetSurfaceTuning(
            record->driveBonusSurface == ESurfaceType::_INVALID ? ESurfaceType::Fairway : record->driveBonusSurface);
        panel->Show(AfterHoleSheet::Fill(*record, name, c->Generation(), bonus.verboseName));
    }
    PlaceReport(panel && panel->Shown());
    // Over the card, whose own buttons wait behind it.
    if (InputForwarder* plane = Backplane.TryGet()) {
        plane->Owner().SetAsLastSibling();
    }
    if (tivra::SceneObject* r = report.TryGet()) {
        r->SetAsLastSibling();
    }
    if (tivra::SceneObject* sh = sheet.TryGet() ? &sheet->Owner() : nullptr) {
        sh->SetAsLastSibling();
    }
    if (tivra::SceneObject* pips = sheet.TryGet() ? sheet->pipRow.TryGet() : nullptr) {
        pips->SetAsLastSibling();
    }
}

void GolfScreens::CloseEndReport() {
    endReportOpen = false;
    if (ShotSheetPanel* panel = sheet.TryGet()) {
        panel->Hide();
    }
    reportLayers.PopToRoot();
}

void GolfScreens::PlayEndingCinematic(bool bypass) {
    // The golfer reacts by the flag with nothing over them; the card (or the way back) follows the reaction's end,
    // the skip, or the fallback in game time, whichever comes first.
    endBypass = bypass;
    endCinematicEnded = false;
    endCinematicLeft = kEndReactionSeconds;
    Show(endSkipSpot, true);
    if (CinemaRigWrapper* r = rigs.TryGet(); r && !endCinematicHeard) {
        endCinematicHeard = true;
        r->endCinematicFinished.Add(this, &GolfScreens::EndCinematic);
    }
}

void GolfScreens::EndCinematic() {
    if (endCinematicEnded || endCinematicLeft <= 0) {
        return;
    }
    endCinematicEnded = true;
    endCinematicLeft = 0;
    Show(endSkipSpot, false);
    if (endBypass) {
        if (GWorld* w = world.TryGet()) {
            w->ReturnToHost();
        }
        return;
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->Show(true);
    }
}

}  // namespace Tivra3PrimeGolf
