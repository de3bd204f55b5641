#include "games/golf/ui/golf_screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/payout_display.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/ui/accel_button.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/anim_trigger_main_menu.h"
#include "games/golf/ui/bottom_buttons_panel.h"
#include "games/golf/ui/cinema_wipe.h"
#include "games/golf/ui/end_screen_rows.h"
#include "games/golf/ui/execute_hud.h"
#include "games/golf/ui/full_screen_fx.h"
#include "games/golf/ui/golf_callouts.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/golf_timer.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/how_to_play_advanced.h"
#include "games/golf/ui/how_to_play_pop_up.h"
#include "games/golf/ui/input_blockers.h"
#include "games/golf/ui/input_forwarder.h"
#include "games/golf/ui/loading_progress_dialog.h"
#include "games/golf/ui/payout_meter.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/ui/putting_camera_hint_panel.h"
#include "games/golf/ui/putting_hud.h"
#include "games/golf/ui/score_text.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/shot_history_indicator.h"
#include "games/golf/ui/shot_report_summary.h"
#include "games/golf/ui/shot_sheet_panel.h"
#include "games/golf/ui/skinned_object.h"
#include "games/golf/ui/spin_panel.h"
#include "games/golf/ui/stance_slider.h"
#include "games/golf/ui/start_screen.h"
#include "games/golf/ui/target_plates.h"
#include "games/golf/ui/top_buttons_panel.h"
#include "games/golf/ui/world_plates.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::Color;
using tivra::Ui;

// The stroke counter's colours: within the hole's allowance, and past it.
const Color kStrokesUnderOn = Color::Hex(0xffffff);
const Color kStrokesOver = Color::Hex(0xff8a6a);

std::string WindText(const GameController& c);
std::string HoleText(GameController& c);
std::string PinText(const WindIndicatorPanel& panel);
// The ball's distance to the pin of the hole being played, none without a hole.
std::optional<float> PinDistance(const GameController& c);

}  // namespace

GolfScreens* GolfScreens::Build(Ui canvas, GWorld& world, tivra::Camera& camera) {
    auto* screens = canvas.Object()->AddComponent<GolfScreens>();
    screens->world = tivra::Ref<GWorld>(&world);
    world.interfaceRunsEnd = true;  // the reaction plays before a skipped end screen hands back
    // Behind everything: the course itself, where a tap while planning moves the aim.
    Ui course = canvas.Child("AimTouch");
    course.Fill();
    course.Box(tivra::BoxLook{.top = Color::Clear(), .bottom = Color::Clear(), .radius = 0});
    auto* aimTouch = course.Object()->AddComponent<AimTouch>();
    aimTouch->world = tivra::Ref<GWorld>(&world);
    aimTouch->camera = tivra::Ref<tivra::Camera>(&camera);

    // The range targets' plates stand under the aim's, the flag's and the ball's.
    screens->targetPlates = tivra::Ref(TargetPlateMgr::Build(canvas, world, camera));
    WorldPlates* plates = WorldPlates::Build(canvas, world, camera);

    screens->BuildHudLine(canvas, world, camera, *plates);
    Ui calloutSpot = canvas.Child("Callout");
    calloutSpot.At({0.5f, 0.5f}, {0, 180}, {500, 90});
    screens->calloutLine =
        Tivra3PrimeCommon::TextLabel(calloutSpot, "Label", "", 40, Color::White(), tivra::TextAlign::Center);
    screens->callouts = tivra::Ref(GolfCallouts::Build(canvas, [self = tivra::Ref(screens)] {
        const GolfScreens* s = self.TryGet();
        return s ? s->ScoreTarget() : tivra::Vec2{0, 0};
    }));
    screens->callouts->addPoints = [self = tivra::Ref(screens)](int points) {
        if (GolfScreens* s = self.TryGet()) {
            s->AddShownPoints(points);
        }
    };

    screens->BuildShotControls(canvas, world);
    screens->BuildReport(canvas);
    screens->accel = tivra::Ref(AccelButton::Build(canvas, world));
    GolfHints* hints = GolfHints::Build(canvas, world);
    hints->swingButton =
        screens->bottomButtons ? screens->bottomButtons->SwingButtonToolTipPoint : screens->swingButtonSpot;
    hints->pullPad = screens->padSpot;
    hints->stanceSlider = screens->stanceSpot;
    hints->windDisplay = tivra::Ref(&screens->windLine->Owner());
    hints->aimRings = tivra::Ref(canvas.Object()->FindDeep("AimPlate"));
    hints->puttingCameraHint = tivra::Ref(PuttingCameraHintPanel::Build(canvas));
    hints->camera = tivra::Ref(&camera);
    screens->hints = tivra::Ref(hints);
    hints->covered = [self = tivra::Ref(screens)] {
        const GolfScreens* s = self.TryGet();
        const GWorld* w = s ? s->world.TryGet() : nullptr;
        return s && (s->reportWasShown || (w && !w->interfaceInGame));
    };

    // The start panel, and the skip of the opening.
    StartScreen* start = StartScreen::Build(canvas, world);
    screens->startScreen = tivra::Ref(start);
    screens->Skinned(start->panelBox, 0x2e7a3e, 0x174d24, 0x1b8a94, 0x0d5560);
    screens->startPanel = start->panel;
    screens->logoLabel = start->logo;
    screens->playButton = start->StartButton;
    screens->howToPlayButton = start->HowToPlayButton;
    screens->advancedTipsButton = start->HowToPlayAdvancedButton;
    screens->advancedTipsNotification = start->advancedTipsNotification;

    // The points fly over the report and the start panel, under the settings.
    if (Tivra3PrimeCommon::FlyoffManager* f = screens->callouts->flyoffs.TryGet()) {
        f->Owner().SetSiblingIndex(int(canvas.Object()->ChildCount()) - 1);
    }

    screens->BuildSettings(canvas);
    screens->wipe = tivra::Ref(CinemaWipe::Build(canvas, "CinemaWipe", Color::White(), 0));
    start->wipe = screens->wipe;
    screens->blackCover = tivra::Ref(CinemaWipe::Build(canvas, "FadeToBlack", Color::Hex(0x000000), 1));
    screens->loading = tivra::Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    start->mainMenu->loading = screens->loading;
    screens->BuildEndSkip(canvas);
    screens->loadingDialog = tivra::Ref(LoadingProgressDialog::Build(canvas, world));
    screens->blockers = tivra::Ref(InputBlockers::Build(canvas));
    screens->Wire();
    screens->WireInterfaceState();
    // The rules pages of the entry's mode are made as the assets come, for their clips to be prepared then.
    world.controllerMade.Add(screens, [self = tivra::Ref(screens)](GameController& controller) {
        if (GolfScreens* s = self.TryGet()) {
            s->PrepareRulesClips(controller);
        }
    });
    // A launch that skips the start screen asks for the same wipe as PLAY, the black cover fading out under it.
    world.delegates->beginStartTransition.Subscribe([self = tivra::Ref(screens)] {
        GolfScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        if (CinemaWipe* b = s->blackCover.TryGet(); b && b->Covered()) {
            b->FadeFrom(1.0f);
        }
        s->BeginStartTransition();
    });
    world.delegates->settingsButtonClicked.Subscribe([self = tivra::Ref(screens)] {
        if (GolfScreens* s = self.TryGet(); s && s->settings) {
            s->settings->Open();
        }
    });
    world.delegates->howToPlayStartClicked.Subscribe([self = tivra::Ref(screens)] {
        GolfScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        try {
            s->ui.OnHowToPlayStartClicked();
        } catch (const std::logic_error& e) {
            tivra::Log::Error(e.what());  // the pages' PLAY still does what it offers
        }
        s->BeginStartTransition();
    });
    // The interface's state follows the pop-ups back once their closing is done.
    world.delegates->settingsScreenClosed.Subscribe([self = tivra::Ref(screens)] {
        if (GolfScreens* s = self.TryGet()) {
            s->ui.OnSettingsScreenClosed();
        }
    });
    world.delegates->howToPlayClosed.Subscribe([self = tivra::Ref(screens)] {
        if (GolfScreens* s = self.TryGet()) {
            try {
                s->ui.OnHowToPlayClosed();
            } catch (const std::out_of_range& e) {
                tivra::Log::Error(e.what());
            }
        }
    });
    if (Tivra3PrimeCommon::SettingsScreen* st = screens->settings.TryGet()) {
        st->onClosed = [self = tivra::Ref(screens)] { ClosedPopup(self, false); };
    }
    return screens;
}

void GolfScreens::BuildHowToPlay(Ui canvas) {
    GWorld* w = world.TryGet();
    const EGameMode mode = w && w->config ? w->config->GameMode() : EGameMode::Standard;
    Tivra3PrimeCommon::HowToPlayOptions options;
    options.slideIn = true;
    Tivra3PrimeCommon::HowToPlayPager* pager = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, options);
    howToPlay = tivra::Ref(pager);
    rulesClips = HowToPlayPopUp::GetPages(*pager, mode);
}

void GolfScreens::PrepareRulesClips(GameController& controller) {
    MakeHowToPlay();
    GWorld* w = world.TryGet();
    TivProto::VideoPreloadManager* preloader = controller.videoPreloader.TryGet();
    if (!w || !w->config || !preloader) {
        return;
    }
    HowToPlayPopUp::GivePreloadLists(*preloader, w->config->GameMode(), rulesClips);
    controller.preloadListName = HowToPlayPopUp::GetPreloadListName;
}

void GolfScreens::OpenHowToPlay() {
    GWorld* w = world.TryGet();
    Tivra3PrimeCommon::StoredSettings::SetFlag(kViewedHowToPlayKey, true);
    if (w && w->config && w->config->GameMode() == EGameMode::Hybrid) {
        Tivra3PrimeCommon::StoredSettings::SetFlag(kViewedHybridHowToPlayKey, true);
    }
    EnsureHowToPlay();
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet(); pager && !pager->IsOpen()) {
        if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet()) {
            p->Play(InterfaceSound("SoundHowToPlayButton"));
        }
        // Before the round the last page's button starts it; in play it only closes the rules, from any page.
        const bool inPlay = w && w->StartRequested();
        pager->options.last = inPlay ? kHowToPlayClose : kHowToPlayPlay;
        pager->options.lastOnEveryPage = inPlay;
        // Before the round PLAY closes the rules as a menu closes; in play CLOSE only clicks.
        pager->options.finishSound = inPlay ? nullptr : "SoundSettingsMenuClose";
        ui.OnHowToPlayOpened(false, w && !w->StartRequested());
        pager->Open();
    }
}

void GolfScreens::ClosedPopup(const tivra::Ref<GolfScreens>& self, bool howToPlay) {
    GolfScreens* s = self.TryGet();
    if (!s) {
        return;
    }
    // Its closing ends on the next frame, after the press that closed it has done its work (the rules' PLAY).
    (howToPlay ? s->howToPlayClosing : s->settingsClosing) = true;
}

void GolfScreens::RaiseClosedPopups() {
    GWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // A pop-up the player closed hands the state back; one that a change of state took down has nothing to hand.
    const UI::EState state = ui.State();
    if (std::exchange(settingsClosing, false) &&
        (state == UI::EState::InGameSettings || state == UI::EState::StartScreenSettings)) {
        w->delegates->settingsScreenClosed.Raise();
    }
    if (std::exchange(howToPlayClosing, false) && UI::IsHowToPlayState(ui.State())) {
        w->delegates->howToPlayClosed.Raise();
    }
}

void GolfScreens::EnsureHowToPlay() {
    MakeHowToPlay();
    // The pages were made as the assets came: at their first opening they come over what was made since.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
        pager && !std::exchange(howToPlayFronted, true)) {
        if (const tivra::SceneObject* parent = pager->Owner().Parent()) {
            pager->Owner().SetSiblingIndex(int(parent->ChildCount()) - 1);
        }
    }
}

void GolfScreens::MakeHowToPlay() {
    // Made once the join record has said which mode's pages to show.
    if (!howToPlay.TryGet()) {
        BuildHowToPlay(Ui(&Owner()));
        tivra::Ref<GolfScreens> self(this);
        howToPlay->onHidden = [self] { ClosedPopup(self, true); };
        WirePopupSounds(*howToPlay);
        // The last page's PLAY starts a round that has not started.
        howToPlay->onPlay = [self] {
            GolfScreens* s = self.TryGet();
            if (GWorld* w = s ? s->world.TryGet() : nullptr; w && w->delegates) {
                w->delegates->howToPlayStartClicked.Raise();
            }
        };
    }
}

void GolfScreens::WirePopupSounds(Tivra3PrimeCommon::HowToPlayPager& pager) {
    tivra::Ref<GolfScreens> self(this);
    pager.playSound = [self](const char* key) {
        if (Tivra3PrimeCommon::SoundPlayer* p = self.TryGet() ? self->sounds.TryGet() : nullptr;
            p && !InterfaceSound(key).empty()) {
            p->Play(InterfaceSound(key));
        }
    };
    pager.options.badPageWarning = "ERROR? Invalid HTP page index or there are no HTP pages?";
    // The corner button clicks as any button and closes without the menu's closing sound.
    pager.onCloseButton = [at = tivra::Ref(&pager)] {
        Tivra3PrimeCommon::HowToPlayPager* p = at.TryGet();
        if (!p) {
            return;
        }
        if (p->playSound && p->options.pageSound) {
            p->playSound(p->options.pageSound);
        }
        p->CloseQuietly();
    };
}

HowToPlayPopUpAdvanced& GolfScreens::AdvancedTips() {
    if (!advancedTips.TryGet()) {
        GWorld* w = world.TryGet();
        HowToPlayPopUpAdvanced* tips = HowToPlayPopUpAdvanced::Build(Ui(&Owner()));
        if (Tivra3PrimeCommon::HowToPlayPager* p = tips->pager.TryGet()) {
            p->onHidden = [self = tivra::Ref(this)] { ClosedPopup(self, true); };
            WirePopupSounds(*p);
            // The dimmed screen beside the tips closes them as the corner button does.
            p->options.closeOnBackdrop = true;
        }
        tips->pnSkin = w && w->config && w->config->Skin() == ESkin::PN;
        tips->showNewVideoNotification = [mark = advancedTipsNotification](bool shown) { Show(mark, shown); };
        advancedTips = tivra::Ref(tips);
    }
    return *advancedTips;
}

void GolfScreens::BeginStartTransition() {
    GWorld* w = world.TryGet();
    if (!w || w->StartRequested() || startTransition) {
        return;
    }
    Show(startPanel, false);
    CinemaWipe* white = wipe.TryGet();
    if (!white) {
        w->delegates->completeStartTransition.Raise();
        w->StartPressed();
        return;
    }
    startTransition = true;
    white->FadeTo(kWipeSeconds);
}

void GolfScreens::OpenAdvancedTips() {
    HowToPlayPopUpAdvanced& tips = AdvancedTips();
    if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet()) {
        p->Play(InterfaceSound("SoundHowToPlayButton"));
    }
    const GWorld* w = world.TryGet();
    ui.OnHowToPlayOpened(true, w && !w->StartRequested());
    tips.BeginFetchingVideos(*this);
    tips.Open();
}

void GolfScreens::Wire() {
    tivra::Ref<GolfScreens> self(this);
    endSkipButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        // The reaction's skip; once the card counts, it finishes every count at once.
        if (Tivra3PrimeCommon::EndScreen* e = s->endScreen.TryGet(); e && s->endCinematicEnded) {
            e->FinishNow();
        } else {
            s->EndCinematic();
        }
    });
    advancedTipsButton->onClick.Add([self] {
        if (GolfScreens* s = self.TryGet()) {
            s->OpenAdvancedTips();
        }
    });
    howToPlayButton->onClick.Add([self] {
        if (GolfScreens* s = self.TryGet()) {
            s->OpenHowToPlay();
        }
    });

    playButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        GWorld* w = s ? s->world.TryGet() : nullptr;
        if (!w) {
            return;
        }
        if (Tivra3PrimeCommon::SoundPlayer* p = s->sounds.TryGet()) {
            p->Play(InterfaceSound("SoundStartButton"));
        }
        // A player who has never opened the rules (of Hybrid, in Hybrid) is shown them first; their last page's
        // PLAY starts the round.
        const bool hybrid = w->config && w->config->GameMode() == EGameMode::Hybrid;
        if (!Tivra3PrimeCommon::StoredSettings::GetFlag(hybrid ? kViewedHybridHowToPlayKey : kViewedHowToPlayKey, 0)) {
            s->OpenHowToPlay();
            return;
        }
        s->BeginStartTransition();
    });
    continueButton->onClick.Add([self] {
        if (GolfScreens* s = self.TryGet()) {
            s->RequestReportClose();
        }
    });
    WireReportPages();
    WireStance();
    skipPracticeButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        // Only while the golfer stands at address: not mid-swing, nor over a practice swing's result.
        if (GWorld* w = s ? s->world.TryGet() : nullptr;
            w && w->controller && w->controller->State() == EState::ExecuteIdle) {
            w->controller->Delegates().practiceSwingSkipBtnClicked.Raise();
        }
    });
    infoButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        GWorld* w = s ? s->world.TryGet() : nullptr;
        if (!w || !w->controller || !InfoShownIn(w->controller->State())) {
            return;
        }
        if (Tivra3PrimeCommon::SoundPlayer* p = s->sounds.TryGet()) {
            p->Play(InterfaceSound("SoundGeneralButtonSound"));
        }
        // The report of the coming shot or putt; its Continue closes it and the round goes on as it stood.
        s->infoReportOpen = true;
        s->ShowReport(w->controller->State() == EState::PuttingIdle ? EState::PuttingIntro : EState::ShotIntro,
                      EOpenReportCause::InfoButtonClicked);
    });
    swingButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        if (GWorld* w = s ? s->world.TryGet() : nullptr; w && w->controller) {
            w->controller->Delegates().swingButtonClicked.Raise();
        }
    });
    aimButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        if (GWorld* w = s ? s->world.TryGet() : nullptr; w && w->controller) {
            w->controller->Delegates().aimButtonClicked.Raise();
        }
    });
    // The settings button and the rules' PLAY speak on the hub; the interface opens or starts from there.
    settingsButton->onClick.Add([self] {
        GolfScreens* s = self.TryGet();
        if (GWorld* w = s ? s->world.TryGet() : nullptr; w && w->delegates) {
            w->delegates->settingsButtonClicked.Raise();
        }
    });
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->gameRunning = [self] {
            GolfScreens* s = self.TryGet();
            GWorld* w = s ? s->world.TryGet() : nullptr;
            return w && w->controller && int(w->controller->State()) >= int(EState::LoadingHole) &&
                   w->controller->State() != EState::Fini;
        };
        st->allowedToOpen = [self] {
            GolfScreens* s = self.TryGet();
            GWorld* w = s ? s->world.TryGet() : nullptr;
            return s && w && w->controller && s->SettingsMayOpen(s->openingOnFocusLoss) &&
                   s->ui.OnSettingsButtonClicked(w->controller->State(), s->openingOnFocusLoss);
        };
        st->onEndGame = [self] {
            GolfScreens* s = self.TryGet();
            if (!s) {
                return;
            }
            if (s->settings) {
                s->settings->CloseQuietly();
            }
            if (GWorld* w = s->world.TryGet(); w && w->controller) {
                w->controller->AbortGame();
            }
        };
    }
}

bool GolfScreens::SettingsMayOpen(bool onFocusLoss) const {
    const GWorld* w = world.TryGet();
    if (!w || !w->controller || w->controller->HasSoftTimeoutOccurred()) {
        return false;
    }
    if (const Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet(); pager && pager->IsOpen()) {
        return false;
    }
    if (const HowToPlayPopUpAdvanced* tips = advancedTips.TryGet(); tips && tips->IsOpen()) {
        return false;
    }
    const EState state = w->controller->State();
    return state == EState::PlanningIdle || state == EState::ExecuteIdle || state == EState::PuttingIdle ||
           state == EState::LiveShot || (onFocusLoss && state == EState::PuttingCameraDrag);
}

void GolfScreens::OnApplicationFocus(bool focused) {
    Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    if (focused || !st || st->IsOpen()) {
        return;
    }
    openingOnFocusLoss = true;
    st->Open();
    openingOnFocusLoss = false;
}

void GolfScreens::AddShownPoints(int points) {
    // The shown score is the round's: its every change comes back through the hub.
    GWorld* w = world.TryGet();
    if (w && w->controller) {
        w->controller->SetScoreDisplayed(w->controller->ScoreDisplayed() + float(points));
    } else {
        scoreShown += points;
    }
}

void GolfScreens::Attach(GameController& controller) {
    tivra::Ref<GolfScreens> self(this);
    controller.Delegates().scoreDisplayedChanged.Subscribe([self](float value) {
        if (GolfScreens* s = self.TryGet()) {
            s->scoreShown = std::isfinite(value) ? int(std::lround(value)) : 0;
        }
    });
    controller.Delegates().beginShot.Subscribe([self] {
        GolfScreens* s = self.TryGet();
        GWorld* w = s ? s->world.TryGet() : nullptr;
        if (w && w->controller) {
            if (const std::optional<float> d = PinDistance(*w->controller)) {
                s->windPanel.OnBeginShot(*d);
            }
        }
    });
    controller.interfaceOpensTurboReport = true;
    if (PullPad* p = pad.TryGet()) {
        p->world = world;
        p->Attach(controller);
    }
    // A planning drag holds the front plane's blocker from its start to its end.
    controller.pushInputBlocker = [self](int& handle) {
        if (GolfScreens* s = self.TryGet(); s && s->blockers.TryGet()) {
            s->blockers->PushInputBlocker(handle);
        }
    };
    controller.popInputBlocker = [self](int& handle) {
        if (GolfScreens* s = self.TryGet(); s && s->blockers.TryGet()) {
            s->blockers->PopInputBlocker(handle);
        }
    };
    if (TargetPlateMgr* t = targetPlates.TryGet()) {
        t->Attach(controller);
    }
    if (LoadingProgressDialog* d = loadingDialog.TryGet()) {
        d->Attach(controller);
    }
    if (TopButtonsPanel* t = topButtons.TryGet()) {
        t->Attach(controller);
    }
    if (ShotHistoryIndicator* h = shotHistory.TryGet()) {
        h->Attach(controller);
    }
    if (BottomButtonsPanel* b = bottomButtons.TryGet()) {
        b->Attach(controller);
    }
    // Between holes the white wipe covers the change: the next hole is made at its end, and it clears once the
    // hole has begun.
    controller.beginHoleTransition.Subscribe([self] {
        GolfScreens* s = self.TryGet();
        if (CinemaWipe* wipe = s ? s->wipe.TryGet() : nullptr) {
            s->holeTransition = true;
            wipe->FadeTo(kWipeSeconds);
        }
    });
    controller.completeInterhole.Subscribe([self] {
        GolfScreens* s = self.TryGet();
        if (CinemaWipe* wipe = s ? s->wipe.TryGet() : nullptr; wipe && wipe->Covered()) {
            wipe->FadeFrom(kWipeSeconds);
        }
    });
    // A practice swing's result plays on the meter, whose end brings the swing back to rest; the pull's states
    // bring the practice swings' advice.
    if (ExecuteHUD* h = executeHud.TryGet()) {
        h->executeStateChanged.Subscribe([self](ExecuteHUD::ExecuteState state) {
            GolfScreens* s = self.TryGet();
            if (GolfHints* hints = s ? s->hints.TryGet() : nullptr) {
                hints->PullStateChanged(state == ExecuteHUD::ExecuteState::ShortPull,
                                        state == ExecuteHUD::ExecuteState::ValidPull,
                                        state == ExecuteHUD::ExecuteState::Idle);
            }
        });
        controller.practiceAnimationShown = true;
        h->practiceAnimationSeconds = controller.Tunings().flow.practiceSwingTime;
        h->FinishTutorialMiss.Subscribe([w = world] {
            if (GWorld* g = w.TryGet(); g && g->controller) {
                g->controller->OnFinishTutorialMiss();
            }
        });
    }
    controller.workingClubChanged.Subscribe([self](int, const ClubTuning& club, const ClubSubTuning& subTuning) {
        GolfScreens* s = self.TryGet();
        if (StanceSlider* st = s ? s->stance.TryGet() : nullptr) {
            st->OnWorkingClubChanged(club, subTuning);
        }
    });
    controller.callout.Subscribe([self](const CalloutRequest& callout) {
        if (GolfScreens* s = self.TryGet()) {
            s->OnCallout(callout);
        }
    });
    controller.liveCallout.Subscribe([self](const LiveCalloutUpdate& update) {
        if (GolfScreens* s = self.TryGet()) {
            if (GolfCallouts* c = s->callouts.TryGet()) {
                c->UpdateLive(update);
            }
        }
    });
    controller.speedGolfPenaltyCallout.Subscribe([self](const std::string& text, bool served) {
        if (GolfScreens* s = self.TryGet()) {
            if (GolfCallouts* c = s->callouts.TryGet()) {
                c->UpdatePenalty(text, served);
            }
        }
    });
    controller.gameControllerStateChanged.Subscribe([self](EState state) {
        if (GolfScreens* s = self.TryGet()) {
            s->OnStateChanged(state);
        }
    });
    controller.endGame.Subscribe([self](const MatchResult& result) {
        if (GolfScreens* s = self.TryGet()) {
            s->ShowEndScreen(result);
        }
    });
    controller.timeout.Subscribe([self] {
        if (GolfScreens* s = self.TryGet(); s && s->settings) {
            s->settings->CloseQuietly();
            s->ui.OnTimeout();
        }
    });
    controller.softTimeout.Subscribe([self] {
        if (GolfScreens* s = self.TryGet()) {
            s->ui.OnSoftTimeout();
        }
    });
}

void GolfScreens::OnCallout(const CalloutRequest& callout) {
    // The live distance gives way to the banner while it shows.
    Say(calloutLine, "");
    calloutLeft = kCalloutTime;
    if (GolfCallouts* c = callouts.TryGet()) {
        c->Request(callout);
    } else if (callout.points) {
        AddShownPoints(*callout.points);
    }
}

tivra::Vec2 GolfScreens::ScoreTarget() const {
    const tivra::Label* label = scoreLine.TryGet();
    const tivra::RectTransform* r = label ? label->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Canvas* canvas = label ? label->Owner().GetComponentInParent<tivra::Canvas>() : nullptr;
    if (!r || !canvas) {
        return {0, 0};
    }
    const tivra::RectF rect = r->ScreenRect();
    const float scale = canvas->ScaleFactor();
    return {(rect.x + rect.width / 2) / scale, (rect.y + rect.height / 2) / scale};
}

void GolfScreens::OnStateChanged(EState state) {
    ui.OnGameControllerStateChanged(state);
    if (GWorld* w = world.TryGet(); w && w->controller) {
        // Turning to the distance takes it at once: a ball left within a gimme of the cup putts on without a
        // shot's start of its own being seen here first.
        if (windPanel.OnGameControllerStateChanged(int(state), w->controller->GameMode())) {
            windPanel.puttClosenessFeetLast = windPanel.puttClosenessInchesLast = -1;
            if (const std::optional<float> d = PinDistance(*w->controller)) {
                windPanel.OnBeginShot(*d);
            }
        }
    }
    if (GWorld* w = world.TryGet(); w && w->controller && w->controller->CurrentHole() &&
                                    w->controller->CurrentHoleData() && state == EState::ShotIntro) {
        const int index = w->controller->CurrentHoleData()->holeIndex;
        const std::string& name = w->controller->CurrentHole()->Layout().tuning.fancyName;
        if (std::none_of(holeNames.begin(), holeNames.end(), [&](const auto& n) { return n.first == index; })) {
            holeNames.emplace_back(index, name);
        }
    }
    if (state == EState::Interhole) {
        // The hole's end plays out before its report rises.
        interholeReportIn = kInterholeReportWait;
        reportHeld = false;
    } else if (state == EState::ShotIntro || state == EState::PuttingIntro || state == EState::PuttingAutoIntro) {
        GWorld* w = world.TryGet();
        const EGameMode mode = w && w->controller ? w->controller->GameMode() : EGameMode::Standard;
        // The turbo putt goes straight on; the turbo drive's opening report follows its own rule.
        reportHeld = mode == EGameMode::TurboPutt;
        if (mode == EGameMode::TurboDrive && state == EState::ShotIntro) {
            TurboFirstShotRule();
        } else if (!reportHeld) {
            ShowReport(state);
        }
    } else {
        ReportClosed();  // the round moved past its report
    }
    if (StanceSlider* st = stance.TryGet()) {
        GWorld* w = world.TryGet();
        const GameController* c = w ? w->controller.get() : nullptr;
        // Each shot shows its lie and starts from the spin it was given.
        if (c && (state == EState::ShotIntro || state == EState::PuttingIntro)) {
            st->OnBeginShot(c->CurrentShotParams().shotContext, c->Tunings().surfaces);
            ShowSpin(c->CurrentShotParams().spin);
        }
        st->OnGameStateChanged(state);
    }
    // The spin is chosen while planning, as the stance is.
    Show(spinPadSpot,
         state == EState::PlanningIdle || state == EState::PlanningCameraDrag || state == EState::PlanningAimPointDrag);
}

void GolfScreens::ShowSpin(tivra::Vec2 spin) {
    if (StanceSlider* st = stance.TryGet()) {
        st->OnCurrentSpinChanged(spin);
    }
    if (SpinPanel* p = spinPad.TryGet()) {
        p->OnCurrentSpinChanged(spin);
    }
}

void GolfScreens::ShowReport(EState state, std::optional<EOpenReportCause> cause) {
    GWorld* w = world.TryGet();
    if (!w || !w->controller || !w->controller->CurrentHole()) {
        return;
    }
    const GameController& c = *w->controller;
    const PlayerHoleData* record = c.CurrentHoleData();
    OpenedReport(cause ? *cause : CauseFor(state, c.GameMode(), record), c);
    ShowReportPage();
    PlaceReport(sheet && sheet->Shown());
    const ShotReportSummary summary = ShotReportSummary::Of(c, state);
    Say(val_CourseName, summary.courseName);
    Say(val_MultiHole, summary.counter);
    // The counter's holder shows on a course of holes and on the putting green; the daily and turbo putts name
    // themselves in its text only.
    const EGameMode mode = c.GameMode();
    Show(go_MultiHole, c.HoleCount() > 1 || mode == EGameMode::PuttingGreen || summary.holeDone);
    const bool holeDone = state == EState::Interhole && record;
    const bool putt = !holeDone && summary.putting && !summary.puttDistance.empty();
    Show(holeResult, holeDone);
    Show(go_CurrentPutt, putt);
    Show(go_CurrentShot, !holeDone && !putt);
    if (holeDone) {
        ShowHoleResult(
            {GolfScoring::StrokesVersusParText(record->StrokesTaken(), record->par),
             tivra::Format("<size=125%>{0}</size><br><size=60%>strokes, par {1}", record->StrokesTaken(), record->par),
             tivra::Format("<size=110%>{0:N0}</size><br><size=60%>points", record->totalPoints)});
    } else if (putt) {
        Say(val_PuttDistance, summary.puttDistance + "<br><size=60%>putt");
        Say(val_PuttElevation, summary.puttSlope + "<br><size=60%>slope");
        Show(elevArrowUp, summary.slope > 0);
        Show(elevArrowDn, summary.slope < 0);
        Say(val_PuttDifficulty, summary.puttDifficulty);
    } else {
        Say(val_Ground, summary.ground);
        Say(val_YardsToPin, summary.toPin);
        Show(beginHoleFacts, summary.firstShot);
        Say(val_BeginHolePar, summary.par);
        Say(val_BeginHoleWind, summary.wind);
        if (tivra::Label* l = strokeFact.TryGet()) {
            l->Owner().SetActive(!summary.firstShot);
            l->SetText(tivra::Format("<size=125%>{0}</size><br><size=60%>stroke",
                                     record ? std::max(record->ShotRecordCount(), 1) : 1));
        }
    }
    // The ground's fact carries the lie's picture over its name.
    ShowPicture(TerrainTypeImage,
                !holeDone && !putt
                    ? StanceSlider::LiePicture(c.CurrentShotParams().shotContext, c.Tunings().surfaces).value_or("")
                    : "");
    if (tivra::Label* l = val_Ground.TryGet(); l && l->Owner().Parent()) {
        const tivra::Image* icon = TerrainTypeImage.TryGet();
        l->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(
            6, 6, 6, icon && icon->Owner().ActiveSelf() ? 46.0f : 6.0f);
    }
    ShowPagesPlaceholder(holeDone);
}

void GolfScreens::ShowHoleResult(const std::array<std::string, 3>& facts) {
    Show(holeResult, true);
    Show(go_CurrentShot, false);
    Show(go_CurrentPutt, false);
    for (size_t i = 0; i < facts.size(); ++i) {
        Say(holeResultFacts[i], facts[i]);
    }
}

void GolfScreens::ShowPagesPlaceholder(bool holeJustCompleted) {
    // No page yet: the line says where they will be. The divider stands over a page; after a hole, whose page
    // stands alone, it goes.
    const bool pages = !reportPages.pages.empty();
    Show(go_NoContent, !pages);
    Show(go_SheetDiv, pages && !holeJustCompleted);
}

void GolfScreens::PlacePracticePanel() {
    // On a short screen (the 3:4 tablet) the panel's two rows would reach down over the meter's top: the line and
    // SKIP go side by side in one row under the heads-up line.
    // On a tall one (9:21) it stands lower, clear of the pause button beside the heads-up line.
    const tivra::RectTransform* canvasRect = Owner().GetComponent<tivra::RectTransform>();
    const float height = canvasRect ? canvasRect->Rect().height : 0;
    const int shape = height < kCompactPracticeHeight ? 0 : height >= kTallPracticeHeight ? 2 : 1;
    tivra::SceneObject* panel = practicePanel.TryGet();
    if (!panel || practiceShape == shape) {
        return;
    }
    practiceShape = shape;
    const bool compact = shape == 0;
    tivra::Label* line = practiceLine.TryGet();
    tivra::Button* skip = skipPracticeButton.TryGet();
    auto* skipRect =
        skip && skip->Owner().Parent() ? skip->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* lineRect =
        line && line->Owner().Parent() ? line->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (auto* rect = panel->GetComponent<tivra::RectTransform>()) {
        rect->Place({0.5f, 1},
                    {0, compact      ? -200.0f
                        : shape == 2 ? -280.0f
                                     : -220.0f},
                    {compact ? 460.0f : 420.0f, compact ? 72.0f : 120.0f});
    }
    if (line) {
        line->style.size = compact ? 19.0f : 24.0f;
    }
    if (lineRect) {
        if (compact) {
            lineRect->Place({0, 0.5f}, {12, 0}, {320, 62});
        } else {
            lineRect->Place({0.5f, 1}, {0, -10}, {400, 56});
        }
    }
    if (skipRect) {
        if (compact) {
            skipRect->Place({1, 0.5f}, {-12, 0}, {110, 46});
        } else {
            skipRect->Place({0.5f, 0}, {0, 10}, {160, 50});
        }
    }
}

void GolfScreens::PlaceReport(bool withSheet) {
    std::vector<ToggleLayer> layers = openLayers;
    if (withSheet) {
        layers.push_back(sheetLayer);
    }
    reportLayers.PopAndPush(layers);
    // The report steps down to make room for its sheet under the heads-up line, its top just under the sheet's
    // bottom whatever the screen's height.
    float y = -40;
    if (withSheet) {
        const tivra::RectTransform* canvasRect = Owner().GetComponent<tivra::RectTransform>();
        const float height = canvasRect ? canvasRect->Rect().height : 1067.0f;
        y = std::min(-40.0f, height / 2 - (ShotSheetPanel::kTop + ShotSheetPanel::kHeight +
                                           ShotSheetPanel::kPipsHeight + 12 + kReportHeight / 2));
    }
    const tivra::Vec2 place{0, y};
    if (GPopup* p = reportPopup.TryGet()) {
        p->initialAnchor = place;
    }
    if (tivra::SceneObject* r = report.TryGet()) {
        if (auto* rect = r->GetComponent<tivra::RectTransform>(); rect && !(reportPopup && reportPopup->Animating())) {
            rect->anchoredPosition = place;
        }
    }
}

void GolfScreens::Refresh() {
    GWorld* w = world.TryGet();
    GameController* c = w ? w->controller.get() : nullptr;
    const EState state = c ? c->State() : EState::Init;
    const bool started = w && (w->StartRequested() || startTransition);
    const bool skipStart = w && w->config && w->config->BypassesStartScreen();
    const StartScreen* start = startScreen.TryGet();
    Show(startPanel, !started && !skipStart && (!start || start->PanelShown()));
    const bool playing =
        c && c->CurrentHole() && state != EState::Fini && state != EState::StartScreen && state != EState::Ready;
    if (Tivra3PrimeCommon::PayoutDisplay* p = payout.TryGet(); p && payoutRead) {
        ShowPayout(*p, playing);
    }
    // The settings open only where play waits on the player or the ball flies, and never after the clock ran out.
    const bool settingsAllowed = state == EState::PlanningIdle || state == EState::ExecuteIdle ||
                                 state == EState::PuttingIdle || state == EState::LiveShot;
    Show(settingsSpot, playing && settingsAllowed && !c->HasSoftTimeoutOccurred());
    if (infoReportOpen && !InfoShownIn(state)) {
        infoReportOpen = false;  // the round moved on (the clock ran out): the report goes with it
    }
    Show(infoButtonSpot, playing && InfoShownIn(state) && !infoReportOpen);
    const bool reportShown =
        endReportOpen || infoReportOpen ||
        (playing && (state == EState::ShotIntro || state == EState::PuttingIntro || state == EState::PuttingAutoIntro ||
                     (state == EState::Interhole && interholeReportIn <= 0)));
    FollowEndCard();
    // The end card's report opens once the card has counted.
    if (tivra::Button* b = endReportButton.TryGet()) {
        const Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
        b->interactable = e && e->Shown() && !e->Counting() && !endReportOpen;
    }
    if (GPopup* p = reportPopup.TryGet()) {
        if (reportShown && (!p->IsMenuOpen() || p->Closing())) {
            p->CloseMenu(true);
            p->OpenMenu();
        } else if (!reportShown && p->IsMenuOpen() && !p->Closing()) {
            p->CloseMenu(false);
        } else if (!reportShown && !p->IsMenuOpen()) {
            Show(report, false);
        }
    } else {
        Show(report, reportShown);
    }
    if (ShotSheetPanel* s = sheet.TryGet(); s && !reportShown && s->Shown()) {
        s->Hide();
    }
    if (reportWasShown && !reportShown) {
        ReportClosed();
    }
    reportWasShown = reportShown;
    if (InputForwarder* plane = Backplane.TryGet()) {
        plane->Owner().SetActive(reportShown);
    }
    const BottomButtonsPanel* bottom = bottomButtons.TryGet();
    Show(swingButtonSpot, playing && bottom && bottom->SwingShown());
    if (AccelButton* a = accel.TryGet()) {
        Show(tivra::Ref<tivra::SceneObject>(&a->Owner()), playing && AccelButton::ShownIn(state));
    }
    if (!playing) {
        Show(stanceSpot, false);
        if (StanceSlider* st = stance.TryGet()) {
            Show(st->plate, false);
        }
    }
    Show(aimButtonSpot, playing && bottom && bottom->AimShown());
    const bool putting = state == EState::PuttingIdle || state == EState::PuttingEngaged;
    // The meter stays up over a released swing to show its result, but takes no touch then.
    const bool addressing = state == EState::ExecuteIdle || state == EState::ExecuteEngaged;
    const bool result =
        state == EState::PreShot || state == EState::PracticeSwingSuccess || state == EState::PracticeSwingFail;
    Show(padSpot, playing && (putting || addressing || result));
    if (tivra::SceneObject* spot = padSpot.TryGet()) {
        if (auto* box = spot->GetComponent<tivra::RoundedBox>()) {
            box->raycastTarget = putting || addressing;
        }
    }
    if (PuttingHUD* h = puttingHud.TryGet()) {
        h->Owner().SetActive(playing && putting && PuttingHUD::ShownIn(state));
    }
    if (PullPad* p = pad.TryGet(); p && c) {
        p->puttMode = putting;
        ExecuteTuning tuning = c->Tunings().flow.baseExecuteTuning;
        tuning.Apply(c->CurrentClub().GetSubTuning(c->CurrentShotParams().shotContext.surfaceType).executeTuning);
        p->rainbowWidth = std::clamp(tuning.rainbowWidth, 0.02f, 1.0f);
    }
    // Under the pull: the club in hand and where the ball lies ("TEE" on the tee).
    std::string lie;
    if (c) {
        const ShotContext& context = c->CurrentShotParams().shotContext;
        if (context.type == EShotType::Tee) {
            lie = "TEE";
        } else if (context.type == EShotType::Putt) {
            lie = "GREEN";
        } else if (context.type == EShotType::Strike) {
            try {
                lie = c->Tunings().surfaces.GetSurfaceTuning(context.surfaceType).verboseName;
            } catch (const std::out_of_range&) {
                lie.clear();  // a lie the library has no entry for shows no name
            }
        }
    }
    const std::string club = c ? c->CurrentClub().name : "";
    Say(padCaption, std::string(putting ? "PULL TO PUTT" : "PULL DOWN") +
                        (club.empty() ? "" : "\n<size=70%>" + club + (lie.empty() ? "" : "  \u00b7  " + lie)));
    const bool practising = c && c->PracticeSwingCount() > 0 &&
                            (state == EState::ExecuteIdle || state == EState::ExecuteEngaged ||
                             state == EState::PracticeSwingSuccess || state == EState::PracticeSwingFail);
    Show(practicePanel, playing && practising);
    if (playing && practising) {
        PlacePracticePanel();
    }
    if (practising) {
        Say(practiceLine,
            state == EState::PracticeSwingFail
                ? "Let go on the green band!"
                : tivra::Format("Take a practice swing: {0}/3\n<size=70%>Pull all the way, let go on the green",
                                std::clamp(GWorld::kPracticeSwings - c->PracticeSwingCount() + 1, 1, 3)));
    }
    if (!playing) {
        return;
    }
    Say(holeLine, HoleText(*c));
    ShowScore(*c, w->config && w->config->IsSuperTournament.Get());
    if (Tivra3PrimeCommon::PayoutDisplay* p = payout.TryGet()) {
        if (!payoutRead) {
            payoutRead = true;
            InitializePayout(*p, payoutBehindHud.TryGet());
        }
        p->OnScoreDisplayChangedAnimated(scoreShown);
    }
    if (Timer* t = timer.TryGet()) {
        t->UpdateTime(float(c->TimeRemaining()));
    }
    const bool toPin = windPanel.inDistanceToPinMode;
    Say(windLine, toPin ? PinText(windPanel) : WindText(*c));
    Show(windArrow, !toPin);
}

void GolfScreens::ShowScore(GameController& c, bool tournament) {
    const PlayerHoleData* record = c.CurrentHoleData();
    const EState state = c.State();
    // A tournament round shows the time left until the hole's first shot; otherwise the points count up to the
    // shown score over half a second, and a lower score shows at once.
    const bool timeLeft =
        tournament && record && !c.Holes().empty() &&
        (record->ShotRecordCount() == 0 || (record->ShotRecordCount() == 1 && int(state) < int(EState::PreShot)));
    if (scoreShown != countTo) {
        const bool up = scoreShown > displayed;
        countFrom = up ? displayed : scoreShown;
        countProgress = up ? 0.0f : 1.0f;
        countTo = scoreShown;
    }
    if (countProgress < 1) {
        countProgress += 2 * tivra::Time::DeltaTime();
        // The count ticks as it runs, each gap jittered from the presentation's own stream.
        const double realNow = tivra::Time::UnscaledNow();
        if (realNow >= nextCountupTick) {
            Tivra3PrimeAPI::Tivra3PrimeRandom* secondary = c.SecondaryRandom();
            Tivra3PrimeCommon::SoundPlayer* player = sounds.TryGet();
            if (secondary && player) {
                player->Play(InterfaceSound("SoundScoreSubtotal"));
                const float draw = float(secondary->GetNextRange(0u, 1000u)) / 1000.0f;
                nextCountupTick =
                    ScoreText::NextCountupTick(realNow, countTo - countFrom, ScoreText::kCountupJitter, draw);
            }
        }
    }
    displayed = ScoreText::CountUp(countFrom, countTo, countProgress);
    Say(scoreLine, timeLeft ? ScoreText::TimeLeft(c.TimeRemaining()) : ScoreText::Points(displayed));
    if (int(timeLeft) != scoreIconMode) {
        scoreIconMode = int(timeLeft);
        ShowPicture(pointsIcon, timeLeft ? "" : "icon_points");
        ShowPicture(timeIcon, timeLeft ? "icon_time" : "");
    }
}

namespace {

// The hole's line: in the turbo modes the ball's live distance to the cup; in the putting rounds the putt against
// the round's putts; in speed golf the hole's clock against its par time; else the hole, its par, the club and the
// stroke, which turns to the over-par colour past the allowance.
std::string HoleText(GameController& c) {
    const PlayerHoleData* record = c.CurrentHoleData();
    const Hole* hole = c.CurrentHole();
    const EGameMode mode = c.GameMode();
    const int par = record ? record->par : 0;
    const int strokes = record ? record->ShotRecordCount() : 0;
    if (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
        int inches = 0;
        if (hole && c.Ball().state != BallMoment::EState::Holed) {
            const float metres = GolfScoring::CalcBallToHoleDistance(c.Ball().position, hole->CurrentFlag().position);
            inches = std::max(GolfScoring::RoundUp(metres * HolePanels::kInchesPerMetre), 1);
        }
        return "<size=60%>TO THE CUP</size>\n" + HolePanels::ForDisplay(HolePanels::ShowCloseness(inches));
    }
    const int allowance = HolePanels::StrokeAllowance(mode, c.Config().PuttingGreenCount.Get(), par);
    const std::string count =
        tivra::Format("<color=#{0}>{1}</color>",
                      ArtTuning::GetColorHex(strokes > allowance ? kStrokesOver : kStrokesUnderOn), strokes);
    if (IsPuttingMode(mode)) {
        return tivra::Format("PUTT {0} / {1}\n<size=70%>{2}", count, allowance,
                             mode == EGameMode::DailyPutt ? "DAILY PUTT" : "PUTTING GREEN");
    }
    const std::string head = tivra::Format("HOLE {0}/{1}  PAR {2}\n", c.CurrentHoleIndex() + 1, c.HoleCount(), par);
    if (mode == EGameMode::SpeedGolf && record) {
        const float error = record->parTimeError;
        return head + tivra::Format("<size=80%><color=#{0}>{1}</color>",
                                    ArtTuning::GetColorHex(HolePanels::SpeedClockColor(error)),
                                    HolePanels::SpeedClockText(error));
    }
    return head + tivra::Format("<size=70%>{0}  STROKE {1}", c.CurrentClub().name, count);
}

// While putting, the wind's readout gives the ball's distance to the pin, as taken at the shot's start.
std::string PinText(const WindIndicatorPanel& panel) {
    if (panel.puttClosenessFeetLast < 0) {
        return "";
    }
    return tivra::Format("{0}<size=60%>ft</size> {1}<size=60%>in</size>\n<size=70%>to the pin",
                         panel.puttClosenessFeetLast, panel.puttClosenessInchesLast);
}

std::optional<float> PinDistance(const GameController& c) {
    const Hole* hole = c.CurrentHole();
    if (!hole) {
        return std::nullopt;
    }
    return GolfScoring::CalcBallToHoleDistance(c.Ball().position, hole->CurrentFlag().position);
}

// The wind's strength and where it blows from, as the player faces the aim.
std::string WindText(const GameController& c) {
    const Vec3 wind = c.Wind();
    const int mph = int(std::lround(Length(wind) * 2.236936f));
    if (mph == 0) {
        return "No wind";
    }
    Vec3 line = c.CurrentShotParams().aimPoint - c.Ball().position;
    line.y = 0;
    const Vec3 dir = Normalized(line);
    const Vec3 right(dir.z, 0, -dir.x);
    const float along = Dot(Normalized(wind), dir), across = Dot(Normalized(wind), right);
    const char* from = along <= -0.7f  ? "into you"
                       : along >= 0.7f ? "behind you"
                       : across > 0    ? "from the left"
                                       : "from the right";
    return tivra::Format("Wind {0} mph\n<size=70%>{1}", mph, from);
}

}  // namespace

void GolfScreens::Skinned(tivra::Ref<tivra::RoundedBox> box, uint32_t zwTop, uint32_t zwBottom, uint32_t pnTop,
                          uint32_t pnBottom) {
    skinned.push_back({std::move(box), zwTop, zwBottom, pnTop, pnBottom});
}

void GolfScreens::ApplySkin() {
    GWorld* w = world.TryGet();
    if (skinApplied || !w || !w->config) {
        return;
    }
    skinApplied = true;
    const bool pn = w->config->Skin() == ESkin::PN;
    for (const SkinnedBox& s : skinned) {
        if (tivra::RoundedBox* box = s.box.TryGet()) {
            box->look.top = Color::Hex(pn ? s.pnTop : s.zwTop, box->look.top.a);
            box->look.bottom = Color::Hex(pn ? s.pnBottom : s.zwBottom, box->look.bottom.a);
        }
    }
    if (StartScreen* start = startScreen.TryGet()) {
        Say(start->logo, kLogoZW);
        Say(start->logoPN, kLogoPN);
        logoLabel = pn ? start->logoPN : start->logo;
        // Before the round has seen a touch the controls are the mouse's.
        if (SkinnedObject* s = start->skinned.TryGet()) {
            const GolfHints* h = hints.TryGet();
            s->ApplySkin(pn ? 1 : 0, h && h->HasSeenTouch() ? 0 : 1);
        }
    }
    if (BottomButtonsPanel* b = bottomButtons.TryGet()) {
        b->pnSkin = pn;
    }
    if (GolfCallouts* c = callouts.TryGet()) {
        c->pnSkin = pn;
    }
    if (StanceSlider* st = stance.TryGet()) {
        st->ApplySkin(pn);
    }
}

void GolfScreens::UpdateCovers(float dt) {
    GWorld* w = world.TryGet();
    const EState state = w && w->controller ? w->controller->State() : EState::Init;
    // Between PLAY and the first hole the wheel says the game is being made ready.
    const bool waiting =
        w && w->StartRequested() && (state == EState::StartScreen || state == EState::Ready || state == EState::Init);
    if (waiting != waitingForStart) {
        waitingForStart = waiting;
        if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
            l->Show(waiting, true);
        }
    }
    // The course fades in from black once the start screen's hole (or the first hole) is in place.
    if (CinemaWipe* b = blackCover.TryGet();
        b && b->Covered() && !b->Fading() && ((state != EState::Init && state != EState::Ready) || now > 5)) {
        b->FadeFrom(state == EState::StartScreen ? 1.0f : 0.4f);
    }
    // Nothing is pressed while the wipe is more than half white.
    if (InputBlockers* b = blockers.TryGet(); b && wipe.TryGet()) {
        // A failed download's dialog stands over the wipe and takes its RETRY.
        const LoadingProgressDialog* dialog = loadingDialog.TryGet();
        const bool covered = wipe.TryGet()->Alpha() > 0.5f && !(dialog && dialog->Shown());
        if (covered && wipeBlocker == 0) {
            b->PushInputBlocker(wipeBlocker);
        } else if (!covered && wipeBlocker != 0) {
            b->PopInputBlocker(wipeBlocker);
        }
    }
    // The white wipe holds while the next hole is made, then clears from it (and never stays for long).
    const StartScreen* start = startScreen.TryGet();
    if (CinemaWipe* wipe = this->wipe.TryGet();
        wipe && wipe->Covered() && !wipe->Fading() && !(start && start->HoldsWipe())) {
        coveredFor += dt;
        const bool changing = state == EState::Interhole || state == EState::LoadingHole ||
                              state == EState::StartScreen || state == EState::Ready || state == EState::Init;
        if (!changing || coveredFor > 3) {
            wipe->FadeFrom(kWipeSeconds);
            coveredFor = 0;
        }
    }
}

std::string_view GolfScreens::InterfaceSound(std::string_view key) {
    // The report's rise sounds as a menu opening.
    if (key == "SoundPopUpAppearing") {
        key = "SoundSettingsMenuOpen";
    }
    // The rules' buttons sound as the family's other buttons do.
    if (key == "SoundHowToPlayButton") {
        key = "SoundGeneralButtonSound";
    }
    return Tivra3PrimeCommon::CardGameSounds({}).Sound(key);
}

std::string GolfScreens::GameDetails(const GameController& c, int scoreShown) {
    const PlayerHoleData* record = c.CurrentHoleData();
    const Hole* hole = c.CurrentHole();
    if (!record || !hole) {
        return kRunningBody;
    }
    const Vec3 ball = c.Ball().position, flag = hole->CurrentFlag().position;
    const float yards = Length(flag - ball) / 0.9144f;
    std::string details =
        tivra::Format("{0}  Par {1}  Stroke {2}  {3}\n{4:F0}yds to pin", hole->Layout().tuning.fancyName, record->par,
                      record->ShotRecordCount(), c.CurrentClub().name, std::isfinite(yards) ? yards : 0.0f);
    if (scoreShown >= 0) {
        details += tivra::Format("  Score {0}", scoreShown);
    }
    const double left = c.TimeRemaining();
    const long long seconds = std::isfinite(left) && left > 0 ? (long long)std::min(std::ceil(left), 1e9) : 0;
    return details + tivra::Format("\n{0}:{1} remaining to complete the tournament.", seconds / 60,
                                   tivra::Format("{0:D2}", seconds % 60));
}

void GolfScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    now += dt;
    UpdateCovers(dt);
    ApplySkin();
    // The settings in play tell where the round stands: the hole, the stroke, the pin and the time left.
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet(); st && st->IsOpen()) {
        GWorld* w = world.TryGet();
        st->options.runningBody =
            w && w->controller ? GameDetails(*w->controller, scoreShown) : std::string(kRunningBody);
    }
    if (endCinematicLeft > 0) {
        // The fallback counts game time, as the reaction itself does.
        if (endCinematicLeft <= tivra::Time::DeltaTime()) {
            EndCinematic();
        } else {
            endCinematicLeft -= tivra::Time::DeltaTime();
        }
    }
    if (calloutLeft > 0) {
        calloutLeft -= dt;
        if (calloutLeft <= 0) {
            Say(calloutLine, "");
        }
    }
    if (GWorld* w = world.TryGet()) {
        Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
        Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
        const HowToPlayPopUpAdvanced* tips = advancedTips.TryGet();
        w->interfaceInGame = !(st && st->IsOpen()) && !(pager && pager->IsOpen()) && !(tips && tips->IsOpen());
    }
    RaiseClosedPopups();
    FollowInterfaceState();
    if (turboHowToPlayPending) {
        turboHowToPlayPending = false;
        OpenTurboHowToPlay();
    }
    if (interholeReportIn > 0) {
        interholeReportIn -= tivra::Time::DeltaTime();
        if (GWorld* w = world.TryGet();
            interholeReportIn <= 0 && w && w->controller && w->controller->State() == EState::Interhole) {
            ShowReport(EState::Interhole);
        }
    }
    if (reportPages.Snapping()) {
        reportPages.Update(tivra::Time::DeltaTime());
        ShowReportPage();
    }
    Refresh();
}

void GolfScreens::WireStance() {
    tivra::Ref<GolfScreens> self(this);
    // Every accepted stance is the shot's vertical spin, held to the club's range, which the slider then shows; only
    // the player's own changes reach the hints.
    stance->hub->stanceSliderChanged.Subscribe([self](float value) {
        GolfScreens* s = self.TryGet();
        GWorld* w = s ? s->world.TryGet() : nullptr;
        if (!w || !w->controller) {
            return;
        }
        GameController& c = *w->controller;
        c.OnStanceSliderChanged(value);
        s->ShowSpin(c.CurrentShotParams().spin);
    });
    // The spin pad's choice is the shot's spin, its vertical part held to the club's range like the slider's.
    if (SpinPanel* pad = spinPad.TryGet()) {
        pad->spinChosen = [self](tivra::Vec2 spin) {
            GolfScreens* s = self.TryGet();
            GWorld* w = s ? s->world.TryGet() : nullptr;
            if (!w || !w->controller) {
                return;
            }
            w->controller->SetCurrentSpin(spin);
            s->ShowSpin(w->controller->CurrentShotParams().spin);
        };
    }
    stance->hub->stanceSliderUIChanged.Subscribe([self](float value) {
        GolfScreens* s = self.TryGet();
        if (GolfHints* h = s ? s->hints.TryGet() : nullptr) {
            h->StanceChanged(value);
        }
    });
}

void GolfScreens::WireInterfaceState() {
    tivra::Ref<GolfScreens> self(this);
    // Every change of state takes the wait pop-up down.
    ui.showLoading = [self](bool shown) {
        GolfScreens* s = self.TryGet();
        if (Tivra3PrimeCommon::LoadingIcon* l = s ? s->loading.TryGet() : nullptr; l && !shown) {
            l->Show(false, false);
        }
    };
    // The wipe to white has ended: the start request goes out and the course begins, or the next hole is made
    // under it.
    if (CinemaWipe* w = wipe.TryGet()) {
        w->fadeToEnded.Add([self] {
            GolfScreens* s = self.TryGet();
            GWorld* world = s ? s->world.TryGet() : nullptr;
            if (!world) {
                return;
            }
            if (s->startTransition) {
                s->startTransition = false;
                world->delegates->completeStartTransition.Raise();
                if (!world->StartRequested()) {
                    world->StartPressed();
                }
            }
            if (s->holeTransition) {
                s->holeTransition = false;
                if (world->controller && world->controller->State() == EState::Interhole) {
                    world->controller->Delegates().completeHoleTransition.Raise();
                }
            }
            if (world->StartRequested() && s->ui.State() == UI::EState::StartScreen) {
                s->ui.OnBeginCourse();
            }
        });
    }
    // A state with no place for a pop-up closes it.
    ui.showSettings = [self](bool shown) {
        GolfScreens* s = self.TryGet();
        if (Tivra3PrimeCommon::SettingsScreen* st = s ? s->settings.TryGet() : nullptr; st && !shown && st->IsOpen()) {
            st->CloseQuietly();
        }
    };
    ui.showHowToPlay = [self](bool shown) {
        GolfScreens* s = self.TryGet();
        if (Tivra3PrimeCommon::HowToPlayPager* p = s ? s->howToPlay.TryGet() : nullptr; p && !shown && p->IsOpen()) {
            p->CloseQuietly();
        }
    };
}

void GolfScreens::FollowInterfaceState() {
    // The pop-ups close themselves; the state follows them back to where they were opened from.
    const Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    const Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    const HowToPlayPopUpAdvanced* tips = advancedTips.TryGet();
    const UI::EState state = ui.State();
    // Their closes come through the hub; a state entered with nothing open (a pop-up that never opened) goes
    // back here.
    if ((state == UI::EState::InGameSettings || state == UI::EState::StartScreenSettings) && !(st && st->IsOpen())) {
        ui.OnSettingsScreenClosed();
    }
    if (UI::IsHowToPlayState(state) && !(pager && pager->IsOpen()) && !(tips && tips->IsOpen())) {
        ui.OnHowToPlayClosed();
    }
    // The start panel keeps the focus only while no pop-up of its own stands over it.
    if (StartScreen* start = startScreen.TryGet()) {
        const UI::EState now = ui.State();
        const bool popup = now == UI::EState::StartScreenSettings || now == UI::EState::StartScreenHowToPlay ||
                           now == UI::EState::StartScreenHowToPlayAdvanced;
        if (popup && start->InFocus()) {
            start->LoseFocus();
        } else if (!popup && !start->InFocus()) {
            start->Focus();
        }
    }
}

}  // namespace Tivra3PrimeGolf
