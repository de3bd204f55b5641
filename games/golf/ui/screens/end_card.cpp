// The end card: the golfer's reaction by the flag, then the card for the mode with its rows counting in turn, the
// best scores and SUBMIT; the turbo modes' result; and the match's shot report opened from the card.

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/payout_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/loading_icon.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/ui/end_card.h"
#include "games/golf/ui/golf_callouts.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/golf_timer.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/input_forwarder.h"
#include "games/golf/ui/payout_meter.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/shot_sheet_panel.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

Tivra3PrimeCommon::EndScreenOptions EndCardOptions(const EndScreenLayout& layout, bool pn) {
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
    // A course's rows name each hole's result on two lines beside the hole.
    options.detailBeside = layout.mode == EEndScreenMode::Standard_MultiHole;
    options.rowWait = 0.6f;
    options.countTime = 1.5f;
    options.firstWait = 0.65f;
    options.bestScoreAllowance = 5;
    // The best scores are waited for before anything counts, the card's content hidden under the wheel meanwhile;
    // each count eases in and out.
    options.bestScoresFirst = true;
    options.countCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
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

namespace {

// The card's sounds through the interface's player: each key's own, and the tally's tick while the counts run.
void WireCardSounds(Tivra3PrimeCommon::EndScreen& card, tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds,
                    const char* subtotalSound, tivra::Ref<EndCardTally> tally) {
    card.playSound = [player = sounds](const char* key) {
        if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet(); p && !GolfScreens::InterfaceSound(key).empty()) {
            p->Play(GolfScreens::InterfaceSound(key));
        }
    };
    // A count ticks all through: the rows' counts overlap and share the one tally, which stops when the last count
    // running lands. The total's landing sound plays once.
    card.playLoop = [player = sounds, tally, tick = std::string(GolfScreens::InterfaceSound(subtotalSound))](
                        const char* key) -> std::function<void()> {
        const std::string_view sound = GolfScreens::InterfaceSound(key);
        if (sound.empty()) {
            return {};
        }
        if (sound != tick) {
            if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
                p->Play(sound);
            }
            return {};
        }
        EndCardTally* t = tally.TryGet();
        return t ? t->Begin() : std::function<void()>();
    };
}

// The tally's tick through the interface's player, its jitter drawn from the presentation's stream.
EndCardTally* AddCardTally(Tivra3PrimeCommon::EndScreen& card, tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds,
                           GWorld& world, const char* subtotalSound) {
    auto* tally = card.Owner().AddComponent<EndCardTally>();
    tally->play = [player = sounds, tick = std::string(GolfScreens::InterfaceSound(subtotalSound))] {
        if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet(); p && !tick.empty()) {
            p->Play(tick);
        }
    };
    if (world.controller && world.controller->SecondaryRandom()) {
        tally->draw01 = [worldRef = tivra::Ref(&world)]() -> float {
            GWorld* on = worldRef.TryGet();
            Tivra3PrimeAPI::Tivra3PrimeRandom* stream =
                on && on->controller ? on->controller->SecondaryRandom() : nullptr;
            return stream ? float(stream->GetNextRange(0u, 1000u)) / 1000.0f : 0.5f;
        };
    }
    return tally;
}

}  // namespace

void GolfScreens::ShowEndScreen(const MatchResult& result) {
    ui.OnEndGame();
    // The heads-up line is gone: the prize meter goes over the screens' scrims.
    if (Tivra3PrimeCommon::PayoutDisplay* p = payout.TryGet()) {
        MovePayout(*p, payoutAboveScrim.TryGet(), true);
    }
    GWorld* w = world.TryGet();
    if (GolfCallouts* c = callouts.TryGet(); c && w && w->controller) {
        c->EndGame(w->controller->GameMode());
    }
    if (!w) {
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
    EndScreenLayout layout = EndScreenRows::Prepare(result.score, facts);
    // A match whose settings skip the end screen shows no card either: the reaction, then back to the host.
    layout.bypass = layout.bypass || (w->config && w->config->SkipEndScreen.Get());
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
        EndCardOptions(layout, w->config && w->config->Skin() == ESkin::PN);
    tivra::Ui canvas(&Owner());
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    endScreen = tivra::Ref(e);
    EndCardTally* tally = AddCardTally(*e, sounds, *w, options.subtotalSound);
    WireCardSounds(*e, sounds, options.subtotalSound, tivra::Ref(tally));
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
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (endBypass || !e) {
        Show(endSkipSpot, false);
        if (GWorld* w = world.TryGet(); w && endBypass) {
            w->ReturnToHost();
        }
        return;
    }
    // The skip's hint goes; the skip itself stays over the card while it counts, SUBMIT waiting until it has.
    if (tivra::SceneObject* spot = endSkipSpot.TryGet()) {
        if (tivra::SceneObject* hint = spot->Find("CinematicSkipText")) {
            hint->SetActive(false);
        }
    }
    // SUBMIT waits out of sight from the start, so that nothing the card shows again after its wait brings it back.
    if (tivra::SceneObject* submit = e->submitButton.TryGet() ? e->submitButton->Owner().Parent() : nullptr) {
        submit->SetActive(false);
    }
    e->Show(true);
    FollowEndCard();
}

void GolfScreens::FollowEndCard() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!e || !e->Shown()) {
        return;
    }
    const bool counting = e->Counting();
    tivra::SceneObject* submitSpot = e->submitButton.TryGet() ? e->submitButton->Owner().Parent() : nullptr;
    if (tivra::SceneObject* spot = endSkipSpot.TryGet()) {
        if (spot->ActiveSelf() != counting) {
            spot->SetActive(counting);
        }
        if (counting && spot->Parent() == e->Owner().Parent() && spot->SiblingIndex() < e->Owner().SiblingIndex()) {
            spot->SetAsLastSibling();
        }
        // Over the counting card the skip stands where SUBMIT will, as the card lays it out for the screen.
        auto* at = spot->GetComponent<tivra::RectTransform>();
        const auto* to = submitSpot ? submitSpot->GetComponent<tivra::RectTransform>() : nullptr;
        if (counting && at && to) {
            at->anchorMin = to->anchorMin;
            at->anchorMax = to->anchorMax;
            at->pivot = to->pivot;
            at->anchoredPosition = to->anchoredPosition;
            at->sizeDelta = to->sizeDelta;
            spot->SetLocalScale(submitSpot->LocalScale());
        }
    }
    if (submitSpot && submitSpot->ActiveSelf() == counting) {
        submitSpot->SetActive(!counting);
    }
}

}  // namespace Tivra3PrimeGolf
