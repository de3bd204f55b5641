#include "games/pool/ui/pool_screens.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/render3d/picking.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/panel.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/skip_overlay.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/table_view.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

// Where a button stands on the screen, in pixels from the lower left as touches are: a press of it is logged there.
std::optional<Tivra3PrimeCommon::TouchPoint> ButtonPoint(const tivra::Ref<tivra::Button>& button) {
    tivra::Button* b = button.TryGet();
    const tivra::RectTransform* r = b ? RectOf(&b->Owner()) : nullptr;
    if (!r) {
        return std::nullopt;
    }
    const Vec2 c = r->ScreenRect().Center();
    return Tivra3PrimeCommon::TouchPoint{c.x, c.y};
}

}  // namespace

void PoolScreens::PlaceViews() {
    auto place = [this](const tivra::Ref<tivra::SceneObject>& screen) {
        tivra::Ref<ScreenController> controller(Owner().AddComponent<ScreenController>());
        if (tivra::SceneObject* o = screen.TryGet()) {
            controller->view = tivra::Ref(o->AddComponent<Tivra3PrimeCommon::View>());
        }
        return controller;
    };
    mainMenuController = place(startScreen);
    waitingController = place(waitPopup);
    gameplayController = place(hud);
    cueControlsController = place(controls);
    placeController = place(placePanel);
    auto* summaryControl = Owner().AddComponent<UISummaryController>();
    if (tivra::SceneObject* o = summaryScreen.TryGet()) {
        auto* panel = o->AddComponent<UISummaryPanel>();
        panel->onSetup = [this](const SummaryModel& model) { FillSummary(model); };
        summaryControl->view = tivra::Ref(panel);
    }
    summaryController = tivra::Ref(summaryControl);
}

void PoolScreens::ShowScreen(const tivra::Ref<ScreenController>& controller, bool on) {
    if (ScreenController* c = controller.TryGet()) {
        if (on) {
            c->EngageController();
        } else {
            c->DisengageController();
        }
    }
}

void PoolScreens::Wire() {
    PlaceViews();
    WireButtons();
    WireSwitches();
    WireAudio();
    WireZoomAndPans();
    WireTouches();
    WireWorld();
}

// A press clicks, with the button's own sound where it has one; none for a switch, which sounds its state.
void PoolScreens::OnPress(tivra::Ref<tivra::Button>& button, std::function<void()> action, const char* sound) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, [this, action = std::move(action), sound] {
            if (*sound) {
                Sound(sound, 1);
            }
            action();
        });
    }
}

void PoolScreens::WireButtons() {
    OnPress(
        playButton,
        [this] {
            if (CardAnimating()) {
                return;
            }
            // A player's first start plays the mode's card first; the game starts when it has played.
            auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
            if (sdk && sdk->GetLocalStorage().GetInt("SeenTutorial", 0, Tivra3PrimeAPI::StorageScope::None) != 1) {
                sdk->GetLocalStorage().SetInt("SeenTutorial", 1, Tivra3PrimeAPI::StorageScope::None);
                ShowHTPWindowAnimation([this] {
                    if (PoolWorld* w = world.TryGet()) {
                        w->PressStart();
                    }
                });
                return;
            }
            if (PoolWorld* w = world.TryGet()) {
                w->PressStart();
            }
        },
        "start");
    OnPress(helpButton, [this] { OpenHelp(); });
    OnPress(pauseHelpButton, [this] { OpenHelp(); });
    OnPress(pauseButton, [this] { OpenPause(true); });
    OnPress(settingsButton, [this] { OpenSettings(true); });
    OnPress(resumeButton, [this] {
        if (settingsFromMenu) {
            OpenSettings(false);
        } else {
            OpenPause(false);
        }
    });
    OnPress(endButton, [this] {
        // The game ends: PLACE stays away.
        placeHiddenByPause = false;
        OpenPause(false);
        if (PoolWorld* w = world.TryGet()) {
            w->input.PlayerWantsToAbortEvent.Raise();
        }
    });
    OnPress(placeButton, [this] {
        if (PoolWorld* w = world.TryGet()) {
            w->tableSO.ConfirmBallPlacementEvent.Raise();
        }
    });
    OnPress(
        submitButton,
        [this] {
            // One press submits: the button takes no more while the game goes back to the host.
            if (tivra::Button* b = submitButton.TryGet()) {
                b->interactable = false;
            }
            if (PoolWorld* w = world.TryGet()) {
                w->SubmitAndLeave();
            }
        },
        "submit");
    OnPress(cameraButton, [this] {
        if (!CameraButtonLive()) {
            return;
        }
        countOfTurnWithoutUsingButton = -1;
        ToggleCamera();
    });
    OnPress(spinDone, [this] { OpenSpinWindow(false); });
    // The caption of the other view switches to it whatever the aim touches, as the camera's own toggle does.
    OnPress(cameraStateButton, [this] { ToggleCamera(); });
    OnPress(pickUpButton, [this] {
        if (PoolWorld* w = world.TryGet(); w && w->ballInHand) {
            w->tableSO.PlayerWantsToPickUpCueBallEvent.Raise();
        }
    });
    OnPress(leftButton, [this] { Nudge(-0.3f); }, "fine_adjust");
    OnPress(rightButton, [this] { Nudge(0.3f); }, "fine_adjust");
}

void PoolScreens::WireSwitches() {
    auto switched = [this](bool on) { Sound(on ? "toggle_on" : "toggle_off", 1); };
    // The switches sound their own state.
    auto flipped = [this, switched](tivra::Ref<tivra::Toggle>& toggle, auto&& action) {
        if (tivra::Toggle* t = toggle.TryGet()) {
            t->onValueChanged.Add(this, [action, switched](bool on) {
                action(on);
                switched(on);
            });
        }
    };
    flipped(soundToggle, [this](bool on) {
        if (effectsAudio) {
            effectsAudio->isMuted.SetValue(!on);
        }
    });
    flipped(musicToggle, [this](bool on) {
        if (musicAudio) {
            musicAudio->isMuted.SetValue(!on);
        }
    });
    flipped(hapticToggle, [this](bool on) {
        SetSetting("HapticEnabled", on);
        if (PoolWorld* w = world.TryGet()) {
            w->haptics.IsHapticsEnabledValue.SetValue(on);
        }
    });
    flipped(rotationToggle, [this](bool on) {
        SetSetting("RotationControls_3", on);
        if (PoolWorld* w = world.TryGet()) {
            w->input.IsRotationControls.SetValue(on);
        }
    });
}

// The zoom bar both ways, and the two looks behind the cue.
void PoolScreens::WireZoomAndPans() {
    if (tivra::Slider* zoom = zoomSlider.TryGet()) {
        zoom->onValueChanged.Add(this, [this](float v) {
            if (PoolWorld* w = world.TryGet()) {
                w->input.ZoomSliderInputEvent.Raise(v);
            }
        });
        if (PoolWorld* w = world.TryGet()) {
            w->input.ZoomSliderInputEvent.Add(this, [this](float v) {
                if (CameraController* c = cameras.TryGet()) {
                    c->perspective.ZoomSlider(v);
                }
            });
        }
    }
    OnPress(cuePanButton, [this] {
        PoolWorld* w = world.TryGet();
        if (w) {
            w->input.CuePanCameraEvent.Raise();
            w->telemetry.ReportInput("buttonPress", ButtonPoint(cuePanButton), "panToggleCue", "");
        }
    });
    OnPress(targetPanButton, [this] {
        PoolWorld* w = world.TryGet();
        if (w) {
            w->input.TargetPanCamera.Raise();
            w->telemetry.ReportInput("buttonPress", ButtonPoint(targetPanButton), "panToggleTarget", "");
        }
    });
}

// The fly-outs' labels, and the drags and turns on the table.
void PoolScreens::WireTouches() {
    if (tivra::SceneObject* layer = flyoutLayer.TryGet()) {
        // The score and life flyouts come and go all game, from pools filled when a game is prepared; the
        // hearts stand over the points.
        auto* scores = layer->CreateChild("Scores")->AddComponent<ScoreFlyoutFactory>();
        scores->maxPoolSize = 8;
        scores->flyoutYOffset = kFlyoutYOffset;
        scores->flyoutPocketYOffset = kFlyoutPocketYOffset;
        scores->offsetBetweenFlyouts = kFlyoutStackStep;
        scores->build = [](tivra::SceneObject* parent) { return ScoreFlyoutPlayer::Build(parent); };
        scores->timerSORef = [this] {
            const PoolWorld* w = world.TryGet();
            return w ? double(w->timer.TimeScaleValue.Value()) : 1.0;
        };
        scores->updateTotalScore = [this] {
            if (PoolWorld* w = world.TryGet()) {
                w->FlyoutLanded();
            }
        };
        // The middle of the score's figures, or of the score where its words are not laid out yet.
        scores->scoreTarget = [this] {
            UIScoreDisplay* display = score.TryGet();
            const tivra::RectF digits = WordsOnCanvas(display ? display->numberLabel.TryGet() : nullptr);
            return digits.width > 0 ? digits.Center() : ScoreCanvasPoint();
        };
        scoreFlyouts = tivra::Ref(scores);
        auto* lives = layer->CreateChild("Lives")->AddComponent<LiveFlyoutFactory>();
        lives->maxPoolSize = 4;
        lives->build = [](tivra::SceneObject* parent) { return LiveFlyoutPlayer::Build(parent); };
        lives->scoreFlyouts = tivra::Ref(scores);
        lives->timeScale = scores->timerSORef;
        lives->livesTarget = [this] {
            const tivra::RectF words = WordsOnCanvas(livesLabel.TryGet());
            return words.width > 0 ? words.Center() : Vec2(100, 1100);
        };
        // While it stands where the life went, the foul's line may drop in over it: it steps down under.
        lives->keepClear = [this](Vec2 at) { return ClearOfNotices(at, Vec2(32, 29) + 4.0f); };
        liveFlyouts = tivra::Ref(lives);
    }
    drags.name = "PointerCommandInvoker";
    drags.channel.Add(this, [this](const Tivra3PrimeCommon::PointerMove& move) { TableTouch(move.position, 1); });
    turns.name = "RotationCommandInvoker";
    // The turns go to the cue's group as they come; the camera lets each through as its view allows.
    turns.channel.Add(this, [this](float degrees) {
        if (PoolWorld* w = world.TryGet(); w && w->cueVisible) {
            w->cue.CueRotationChangedEvent.Raise(degrees);
        }
    });
}

// What the screens hear of the world, and how the world asks them where a point of the screen lies on the table.
void PoolScreens::WireWorld() {
    if (PoolWorld* w = world.TryGet()) {
        w->score.playerScoreChanged.Add(this, [this](int total) {
            if (UIScoreDisplay* s = score.TryGet()) {
                s->ValueUpdated(total);
            }
        });
        w->haptics.VibrationFeedbackEvent.Subscribe(this, &PoolScreens::Haptic);
        w->haptics.CooledVibrationFeedbackEvent.Subscribe(this, &PoolScreens::Haptic);
        w->tableSO.BallShootForceEvent.Add(this, [this](Vec3, float power) { ShotTaken(power); });
        w->tableSO.BallInPocketEvent.Add(this,
                                         [this](BallInfo& ball, int) { openTablePanel.BallGetsToPocket(ball.id); });
        w->tableSO.ReturnSpottedBallToTableEvent.Add(
            this, [this](BallInfo& ball) { openTablePanel.RemoveBallWithId(ball.id); });
        w->tableSO.BallsStoppedMovingEvent.Add(this, [this] {
            countOfTurnWithoutUsingButton = std::min(countOfTurnWithoutUsingButton + 1, maxTurnWithMaxAlpha);
            const PoolWorld* pw = world.TryGet();
            openTablePanel.BallsStoppedMoving(!pw || pw->GameEnded());
        });
        w->cue.IsAimingActive.OnValueChanged.Add(this, [this](bool) { LetGoOfStick(); });
        w->cue.CuePowerValue.OnValueChanged.Add(this, [this](double power) { DrawPower(float(power)); });
        w->tableSO.BallsStartedMovingEvent.Add(this, [this] {
            const PoolWorld* pw = world.TryGet();
            openTablePanel.BallStartMoving(pw && pw->mode && pw->mode->IsBreakTurn());
        });
        w->gameParameters.BallOnIntroPocketed.Add(this, &PoolScreens::Blackout);
        tivra::Ref<PoolScreens> self(this);
        w->screenToTable = [self](Vec2 screen, Vec3& point) {
            const PoolScreens* s = self.TryGet();
            bool hit = false;
            if (s) {
                point = s->TablePoint(screen, hit);
            }
            return hit;
        };
        w->tableToScreen = [self](Vec3 point, Vec2& screen) {
            const PoolScreens* s = self.TryGet();
            const tivra::Camera* cam = s ? s->camera.TryGet() : nullptr;
            if (cam) {
                screen = cam->WorldToScreen(point);
            }
            return cam != nullptr;
        };
        w->haptics.IsHapticsEnabledValue.SetValue(HapticsOn());
        w->input.IsRotationControls.SetValue(Setting("RotationControls_3"));
        // The fine tuning the hint teaches is the view behind the cue: a switch of the view counts as its use.
        w->input.OnCameraToggleViewEvent.Add(this, [this] {
            if (GameplayHints* h = hints.TryGet()) {
                h->FineTuningUsed();
            }
        });
        w->input.SpinWindowEvent.Add(this, [this] { OpenSpinWindow(true); });
    }
}

// --- settings

bool PoolScreens::Setting(const char* key) const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return !sdk || sdk->GetLocalStorage().GetInt(key, 1, Tivra3PrimeAPI::StorageScope::None) != 0;
}

bool PoolScreens::HapticsOn() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return !sdk || sdk->GetLocalStorage().GetInt("HapticEnabled", 1, Tivra3PrimeAPI::StorageScope::None) == 1;
}

void PoolScreens::SetSetting(const char* key, bool on) {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, on ? 1 : 0, Tivra3PrimeAPI::StorageScope::None);
    }
    ApplySettings();
}

void PoolScreens::WireAudio() {
    // Each channel's switch and volume, kept in storage, reach its mixer group; the sliders and switches follow.
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    effectsAudio = std::make_unique<Tivra3PrimeCommon::AudioController>("SoundEnabled", "SoundVolume");
    effectsAudio->applyDecibels = [&mixer](float db) { mixer.SetGroupVolumeDb(mixer.Effects(), db); };
    musicAudio = std::make_unique<Tivra3PrimeCommon::AudioController>("MusicEnabled", "MusicVolume");
    musicAudio->applyDecibels = [&mixer](float db) { mixer.SetGroupVolumeDb(mixer.Music(), db); };
    for (auto* audio : {effectsAudio.get(), musicAudio.get()}) {
        audio->isMuted.OnValueChanged.Add(this, [this](bool) { ApplySettings(); });
        audio->volume.OnValueChanged.Add(this, [this](double) { ApplySettings(); });
    }
    auto slide = [this](tivra::Ref<tivra::Slider>& slider, Tivra3PrimeCommon::AudioController* audio) {
        if (tivra::Slider* sl = slider.TryGet()) {
            sl->onValueChanged.Add(this, [this, audio](float v) {
                audio->volume.SetValue(double(v));
                // A click for the level, not for every step of the drag.
                if (tivra::Time::UnscaledNow() - lastSliderSound > 0.5) {
                    lastSliderSound = tivra::Time::UnscaledNow();
                    Sound("button", 0.6f);
                }
            });
        }
    };
    slide(soundSlider, effectsAudio.get());
    slide(musicSlider, musicAudio.get());
    effectsAudio->Enable();
    musicAudio->Enable();
}

void PoolScreens::ApplySettings() {
    // The audio group shows the player's settings to the rest of the game.
    if (PoolWorld* w = world.TryGet(); w && effectsAudio && musicAudio) {
        w->audio.IsSFXMutedValue.SetValue(effectsAudio->isMuted.Value());
        w->audio.SFXVolumeValue.SetValue(effectsAudio->volume.Value());
        w->audio.IsMusicMutedValue.SetValue(musicAudio->isMuted.Value());
        w->audio.MusicVolumeValue.SetValue(musicAudio->volume.Value());
    }
    // The mixer groups carry the player's levels; the player's own voices play at full.
    Tivra3PrimeCommon::SoundPlayer::SoundVolume = 1;
    Tivra3PrimeCommon::SoundPlayer::MusicVolume = 1;
    if (auto* player = sound.TryGet()) {
        player->ApplyVolumes();
    }
    const bool soundOn = !effectsAudio || !effectsAudio->isMuted.Value();
    const bool musicOn = !musicAudio || !musicAudio->isMuted.Value();
    auto show = [](tivra::Ref<tivra::Toggle>& toggle, bool on) {
        if (tivra::Toggle* t = toggle.TryGet()) {
            t->SetIsOn(on, false);
        }
    };
    show(soundToggle, soundOn);
    show(musicToggle, musicOn);
    show(hapticToggle, HapticsOn());
    show(rotationToggle, Setting("RotationControls_3"));
    if (tivra::Slider* sl = soundSlider.TryGet(); sl && effectsAudio) {
        sl->SetValue(soundOn ? float(effectsAudio->volume.Value()) : 0.0f, false);
    }
    if (tivra::Slider* sl = musicSlider.TryGet(); sl && musicAudio) {
        sl->SetValue(musicOn ? float(musicAudio->volume.Value()) : 0.0f, false);
    }
}

void PoolScreens::OnDestroy() {
    // The levels are this game's: the next launch starts from the mixer's own.
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    mixer.SetGroupVolumeDb(mixer.Effects(), 0);
    mixer.SetGroupVolumeDb(mixer.Music(), 0);
}

void PoolScreens::ChangeView(const std::string& view) {
    if (CameraController* c = cameras.TryGet()) {
        if (view == CameraController::TOP_DOWN) {
            c->ChangeToTopView();
        } else if (view == CameraController::INTRO) {
            c->ChangeToIntro();
        } else if (view == CameraController::POCKET_BALL) {
            c->ChangeToPocketBall();
            // The break's view comes in from black over 0.3 s.
            if (tivra::Image* b = blackout.TryGet()) {
                b->color.a = kBlackoutAlpha;
                b->Owner().SetActive(true);
            }
            Blackout(0.3f, false);
        } else if (view == CameraController::OUTRO) {
            c->ChangeToOutro();
        } else if (view == CameraController::MENU) {
            c->ChangeToMenu();
        } else if (view == CameraController::PERSPECTIVE) {
            c->ChangeToPerspective();
        }
    }
}

void PoolScreens::CameraViewChanged(const std::string& view) {
    if (tivra::SceneObject* p = perspectiveControls.TryGet()) {
        p->SetActive(view == CameraController::PERSPECTIVE);
    }
    // The button names the view it goes to, also while it is hidden between two turns.
    if (tivra::Button* b = cameraButton.TryGet()) {
        if (auto* l = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            if (view == CameraController::TOP_DOWN || view == CameraController::PERSPECTIVE) {
                l->SetText(view == CameraController::TOP_DOWN ? "3D" : "TOP");
            }
        }
    }
    // So does the caption over the foot; behind the cue it stands over the zoom bar.
    if (tivra::Label* l = cameraStateLabel.TryGet();
        l && (view == CameraController::TOP_DOWN || view == CameraController::PERSPECTIVE)) {
        const bool top = view == CameraController::TOP_DOWN;
        l->SetText(top ? kCameraStateText2D : kCameraStateText3D);
        if (auto* rect = l->Owner().Parent()->Parent()->GetComponent<tivra::RectTransform>()) {
            // In a wide window it keeps just over the foot: the zoom bar stands in the left column there.
            rect->anchoredPosition.y = hudWide ? 104.0f : top ? 138.0f : 214.0f;
        }
    }
}

void PoolScreens::WaitToFinishCameraBlend(std::function<void()> then) {
    if (CameraController* c = cameras.TryGet()) {
        c->WaitToFinishCameraBlend(std::move(then));
    } else if (then) {
        then();
    }
}

bool PoolScreens::IsTopView() const {
    const CameraController* c = cameras.TryGet();
    return c ? c->IsCamera2D() : true;
}

void PoolScreens::ShotTaken(float power) {
    if (CameraController* c = cameras.TryGet()) {
        c->BallShot(power);
    }
    if (GameplayHints* h = hints.TryGet()) {
        h->BallsStartedMoving();
    }
}

void PoolScreens::FirstContact() {
    if (CameraController* c = cameras.TryGet()) {
        c->FirstContact();
    }
}

void PoolScreens::BallsStopped() {
    if (CameraController* c = cameras.TryGet()) {
        c->BallsStopped();
    }
    if (GameplayHints* h = hints.TryGet()) {
        h->BallsStoppedMoving();
    }
    if (ShotSummary* summary = shotSummary.TryGet()) {
        summary->OnBallStopped();
    }
    // Spin is set for one shot: when the balls stop the dot goes back to the ball's centre.
    if (PoolWorld* w = world.TryGet()) {
        w->cueSpin = {0, 0};
        w->cue.CueSpinValue.SetValue(Vec2(0, 0));
    }
    if (tivra::Image* dot = spinDot.TryGet()) {
        if (auto* rt = dot->Owner().GetComponent<tivra::RectTransform>()) {
            rt->anchoredPosition = {0, 0};
        }
    }
}

void PoolScreens::CueShown() {
    const PoolWorld* w = world.TryGet();
    if (GameplayHints* h = hints.TryGet(); h && w && !w->IsChaos() && !w->ballInHand) {
        h->StartHints();
    }
}

Vec2 PoolScreens::CanvasCentre(const tivra::SceneObject* object) const {
    const tivra::Canvas* c = canvas.TryGet();
    const tivra::RectTransform* r = object ? object->GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !r) {
        return {270, 585};
    }
    return r->ScreenRect().Center() / c->ScaleFactor();
}

void PoolScreens::Sound(const std::string& key, float volume) {
    // The clicks of balls and cushions come in bursts on a break: a burst plays as one.
    const std::string sound = feedback.Resolve(key, volume);
    PoolWorld* w = world.TryGet();
    if (key == "ball_hit" || key == "cushion") {
        if (w) {
            w->audio.CoolableSound2DEvent.Raise(sound, volume);
        } else {
            PlaySound(sound, volume);
        }
    } else if (!sound.empty()) {
        if (w) {
            w->audio.Sound2DEvent.Raise(sound, volume);
        } else {
            PlaySound(sound, volume);
        }
    }
}

void PoolScreens::PlaySound(const std::string& key, float volume) {
    if (auto* s = sound.TryGet()) {
        s->Play(key, 0, volume);
    }
}

void PoolScreens::Music(const std::string& key) {
    // The flow names the stage: the menu, the game (the table's layered music), the results, or none at the end
    // of play and at the submission.
    MusicController* m = music.TryGet();
    if (!m) {
        return;
    }
    if (key == "menu") {
        m->PlayMenuMusic();
    } else if (key == "game") {
        m->PlayGameplayMusic();
    } else if (key == "results") {
        m->PlayResultMusic();
    } else {
        m->StopGameplayMusic();
        m->StopPlaying();
    }
}

void PoolScreens::Vibrate(int kind) {
    if (PoolWorld* w = world.TryGet()) {
        w->haptics.VibrationFeedbackEvent.Raise(kind);
    } else {
        Haptic(kind);
    }
}

void PoolScreens::Haptic(int kind) {
    Tivra3PrimeCommon::HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType(kind), HapticsOn());
}

void PoolScreens::OnApplicationFocus(bool focused) {
    if (focused) {
        return;
    }
    // Only from play, and only once: an open pause panel stays as it is, and an ended game doesn't pause.
    const PoolWorld* w = world.TryGet();
    const tivra::SceneObject* p = pauseScreen.TryGet();
    if (w && w->State() == FlowState::Gameplay && !w->GameEnded() && !w->IsPaused() && !(p && p->ActiveInHierarchy())) {
        OpenPause(true, true);
    }
}

void PoolScreens::OnApplicationPause(bool paused) {
    if (paused) {
        OnApplicationFocus(false);
    }
}

void PoolScreens::OpenPause(bool open, bool instant) {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (open && (w->State() != FlowState::Gameplay || w->GameEnded())) {
        return;
    }
    w->SetPaused(open);
    tivra::SceneObject* p = pauseScreen.TryGet();
    auto* animation = pauseAnimation.TryGet();
    if (p && open && w->IsPaused()) {
        settingsFromMenu = false;
        ShowPanelAs(true);
        p->SetActive(true);
        if (animation) {
            animation->ShowPanel(instant);
        }
        // The ball in hand's PLACE goes while the game is paused, and comes back with the game.
        if (tivra::SceneObject* place = placePanel.TryGet(); place && place->ActiveInHierarchy()) {
            placeHiddenByPause = true;
            ShowScreen(placeController, false);
        }
    } else if (p) {
        ReturnPlacement();
        // The panel shrinks away; its dimmed cover goes with it.
        tivra::Ref<tivra::SceneObject> cover(p);
        if (animation && p->ActiveInHierarchy()) {
            animation->HidePanel([cover] {
                if (tivra::SceneObject* c = cover.TryGet()) {
                    c->SetActive(false);
                }
            });
        } else {
            p->SetActive(false);
        }
    }
    Sound(open ? "menu_open" : "menu_close", 1);
}

void PoolScreens::ReturnPlacement() {
    const PoolWorld* w = world.TryGet();
    if (placeHiddenByPause && w && w->ballInHand && !w->GameEnded()) {
        ShowScreen(placeController, true);
    }
    placeHiddenByPause = false;
}

void PoolScreens::ShowPanelAs(bool paused) {
    // The pause panel with its clock, the rules and the end of the game; or the settings alone, closed with Close, as
    // the family's settings are before a game.
    if (tivra::Label* t = pauseTitle.TryGet()) {
        t->SetText(paused ? "GAME PAUSED" : "SETTINGS");
    }
    for (tivra::SceneObject* o :
         {pauseClock ? &pauseClock->Owner() : nullptr, pauseHelpButton ? &pauseHelpButton->Owner() : nullptr,
          endButton ? &endButton->Owner() : nullptr}) {
        if (o) {
            o->SetActive(paused);
        }
    }
    // The layout with a vibration switch only where the device can vibrate, the other one elsewhere.
    if (tivra::Toggle* t = hapticToggle.TryGet()) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        t->Owner().SetActive(Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled && sdk &&
                             sdk->GetHaptics().AreHapticsSupported());
    }
    if (tivra::Button* b = resumeButton.TryGet()) {
        b->label = paused ? "Resume" : "Close";
        if (auto* l = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            l->SetText(b->label);
        }
    }
    LayOutPause(true);
}

void PoolScreens::LayOutPause(bool force) {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    tivra::SceneObject* fit = pauseScreen.TryGet() ? pauseScreen.TryGet()->Find("Fit") : nullptr;
    auto* fitRect = fit ? fit->GetComponent<tivra::RectTransform>() : nullptr;
    tivra::SceneObject* panel = pauseAnimation ? &pauseAnimation->Owner() : nullptr;
    auto* column = panel ? panel->GetComponent<tivra::LayoutGroup>() : nullptr;
    if (!fitRect || !column || (!force && pauseWide == wide)) {
        return;
    }
    using Look = Tivra3PrimeCommon::SettingsLook;
    const float side = Look::kWidth - 2 * Look::kPadding;
    if (!pauseSides.Collected()) {
        // Under the title and the pause clock: the sound and music lines and the switches, then from How to play on
        // the buttons. The build line stays at the panel's foot, under both, the two groups' row standing above it.
        const tivra::SceneObject* firstAction = pauseHelpButton ? &pauseHelpButton->Owner() : nullptr;
        pauseSides.Collect(*panel, 2, panel->ChildCount() - 1, firstAction);
    }
    pauseSides.LayOut(*panel, wide, side, Look::kPadding, Look::kGap, 2);
    fitRect->sizeDelta.x = wide ? 2 * side + 3 * Look::kPadding : Look::kWidth;
    // The panel's height follows the lines it shows, so the settings alone leave no empty band under Close. The
    // column fills its holder, which the panel's entrance scales; asked as a fitting column, it says how tall its
    // lines are.
    column->fitHeight = true;
    fitRect->sizeDelta.y = column->PreferredSize(fitRect->sizeDelta.x).y;
    column->fitHeight = false;
    pauseWide = wide;
}

void PoolScreens::OpenSettings(bool open) {
    PoolWorld* w = world.TryGet();
    tivra::SceneObject* p = pauseScreen.TryGet();
    if (!w || !p || (open && (settingsFromMenu || w->State() == FlowState::Gameplay))) {
        return;
    }
    if (!open && !settingsFromMenu) {
        return;
    }
    settingsFromMenu = open;
    auto* animation = pauseAnimation.TryGet();
    if (open) {
        ShowPanelAs(false);
        ApplySettings();
        p->SetActive(true);
        if (animation) {
            animation->ShowPanel();
        }
    } else {
        tivra::Ref<tivra::SceneObject> cover(p);
        if (animation && p->ActiveInHierarchy()) {
            animation->HidePanel([cover] {
                if (tivra::SceneObject* c = cover.TryGet()) {
                    c->SetActive(false);
                }
            });
        } else {
            p->SetActive(false);
        }
    }
    Sound(open ? "menu_open" : "menu_close", 1);
}

void PoolScreens::ShowHTPWindowAnimation(std::function<void()> onFinished) {
    tivra::SceneObject* card = modeCard.TryGet();
    if (!card || CardAnimating()) {
        return;
    }
    for (tivra::Button* b : {playButton.TryGet(), helpButton.TryGet(), settingsButton.TryGet()}) {
        if (b) {
            b->Owner().SetActive(false);
        }
    }
    if (tivra::SceneObject* dots = loadingDots.TryGet()) {
        dots->SetActive(true);
    }
    cardFinished = std::move(onFinished);
    cardAge = 0;
    darkAge = -1;
    StepCardAnimation(0);
}

void PoolScreens::StepCardAnimation(float dt) {
    if (darkAge >= 0) {
        // The dark overlay fades in over the screen, and the start goes on once it covers it whole.
        darkAge += dt;
        const float alpha = std::min(1.0f, darkAge / kDarkOverlaySeconds);
        if (tivra::CanvasGroup* dark = darkOverlay.TryGet()) {
            dark->alpha = alpha;
            dark->Owner().SetActive(true);
        }
        if (alpha >= 1) {
            darkAge = -1;
            if (auto done = std::move(cardFinished)) {
                cardFinished = nullptr;
                done();
            }
        }
        return;
    }
    if (cardAge < 0) {
        return;
    }
    const float before = cardAge;
    cardAge += dt;
    tivra::SceneObject* holder = modeCard.TryGet();
    tivra::SceneObject* face = holder ? holder->Find("Face") : nullptr;
    // The card swells a little, its balls pop one after another as though racked, and it settles back.
    constexpr float kGrow = 0.3f, kRackFrom = 0.35f, kPop = 0.28f;
    const float settleFrom = cardAnimationSeconds - kGrow;
    const float grow = cardAge < kGrow        ? cardAge / kGrow
                       : cardAge > settleFrom ? (cardAnimationSeconds - cardAge) / kGrow
                                              : 1;
    if (face) {
        const float k = 1 + 0.12f * std::clamp(grow, 0.0f, 1.0f);
        face->SetLocalScale({k, k, 1});
        std::vector<tivra::SceneObject*> balls;
        for (size_t i = 0; i < face->ChildCount(); ++i) {
            if (face->Child(i)->Name() == "Ball") {
                balls.push_back(face->Child(i));
            }
        }
        const float span = settleFrom - kRackFrom - kPop;
        const float step = balls.empty() ? 0 : span / float(balls.size());
        for (size_t i = 0; i < balls.size(); ++i) {
            const float at = kRackFrom + step * float(i);
            const float t = (cardAge - at) / kPop;
            const float pop = t > 0 && t < 1 ? 1 + 0.35f * std::sin(t * 3.14159265f) : 1;
            balls[i]->SetLocalScale({pop, pop, 1});
            if (before < at && cardAge >= at) {
                Sound("ball_hit", 0.5f);
            }
        }
    }
    if (tivra::SceneObject* dots = loadingDots.TryGet()) {
        // The three dots brighten in turn.
        for (size_t i = 0; i < dots->ChildCount(); ++i) {
            const float phase = std::fmod(cardAge * 2.5f - float(i) * 0.33f + 3, 1.0f);
            const float k = 0.75f + 0.35f * std::max(0.0f, std::sin(phase * 3.14159265f));
            dots->Child(i)->SetLocalScale({k, k, 1});
        }
    }
    if (cardAge >= cardAnimationSeconds) {
        cardAge = -1;
        if (face) {
            face->SetLocalScale({1, 1, 1});
        }
        darkAge = 0;
        StepCardAnimation(0);
    }
}

void PoolScreens::OpenHelp() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    PoolWorld* w = world.TryGet();
    if (!pager || !w) {
        return;
    }
    const std::string mode = w->ModeName();
    if (helpMode != mode && buildHelp) {
        helpMode = mode;
        buildHelp(*this, mode);
    }
    const bool playing = w->State() == FlowState::Gameplay;
    // From the start screen the last page plays; during a game it only closes.
    pager->options.last = playing ? "Got it!" : "PLAY";
    std::function<void()> onClose;
    if (playing) {
        onClose = [] {};
    } else if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        // Rules read from the start screen count as seen: the next start goes straight to the game.
        sdk->GetLocalStorage().SetInt("SeenTutorial", 1, Tivra3PrimeAPI::StorageScope::None);
    }
    pager->onPlay = [this] {
        if (PoolWorld* pw = world.TryGet()) {
            pw->PressStart();
        }
    };
    if (!pager->Open(std::move(onClose))) {
        return;
    }
    // Reported only during play: the pages opened from the start screen are not.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk && playing) {
        sdk->GetAnalytics().QueueEvent("HowToPlayOpened", tivra::Value::MakeObject());
    }
}

void PoolScreens::PlacePocketLabels() {
    // Over a marked pocket, a little towards the table's middle, while the player lines up a shot.
    const PoolWorld* w = world.TryGet();
    // Seen from above only: behind the cue a pocket may lie behind the camera, and its glowing ring marks it.
    const bool show =
        w && w->IsChaos() && w->State() == FlowState::Gameplay && !w->GameEnded() && w->cueVisible && IsTopView();
    const int pockets[2] = {w ? w->BonusPocket() : -1, w ? w->PenaltyPocket() : -1};
    // The tags bob from the moment they show, so the same game looks the same whenever it is played.
    pocketLabelsShownFor = show ? pocketLabelsShownFor + tivra::Time::UnscaledDeltaTime() : 0;
    for (size_t i = 0; i < pocketLabels.size(); ++i) {
        tivra::Label* label = pocketLabels[i].TryGet();
        tivra::SceneObject* tag = label ? label->Owner().Parent() : nullptr;
        if (!tag) {
            continue;
        }
        const int pocket = pockets[i];
        tag->SetActive(show && pocket >= 0);
        if (!show || pocket < 0) {
            continue;
        }
        if (i == 0 && w->startConfig) {
            label->SetText(tivra::Format("Bonus!\n+{0}", w->startConfig->BonusPocketPoints.Get()));
        }
        const Vec3 mouth = w->PocketPosition(pocket);
        const Vec3 inward = glm::length(mouth) > 1e-4f ? -glm::normalize(Vec3(mouth.x, 0, mouth.z)) : Vec3(0);
        if (auto* rect = RectOf(tag)) {
            const float bob = 4 * std::sin(pocketLabelsShownFor * 3);
            // Kept clear of the screen's edges and of the power stick at the right.
            Vec2 at = CanvasPoint(mouth + inward * 0.22f + Vec3(0, 0.05f, 0)) + Vec2(0, bob);
            const tivra::RectTransform* area = canvas.TryGet() ? RectOf(&canvas.TryGet()->Owner()) : nullptr;
            const float width = area ? area->ScreenRect().width / canvas.TryGet()->ScaleFactor() : 540;
            at.x = std::clamp(at.x, 115.0f, std::max(115.0f, width - 160));
            // Below the shot's lines and the quick-shot meter where a pocket at the top would put it under them.
            const tivra::RectF words = label->Layout().bounds;
            const Vec2 half = Vec2(words.width, words.height) * 0.5f + 4.0f;
            at = ClearOfNotices(at, half);
            // Above the caption at the table's foot, where a pocket at the bottom would put it on it.
            const tivra::Button* caption = cameraStateButton.TryGet();
            const tivra::RectTransform* captionRect = caption ? RectOf(&caption->Owner()) : nullptr;
            if (captionRect && caption->Owner().ActiveInHierarchy() && canvas.TryGet()) {
                const tivra::RectF shown = captionRect->ScreenRect();
                const float k = 1 / canvas.TryGet()->ScaleFactor();
                const tivra::RectF r{shown.x * k, shown.y * k, shown.width * k, shown.height * k};
                if (at.x + half.x > r.x && at.x - half.x < r.XMax() && at.y + half.y > r.y &&
                    at.y - half.y < r.YMax()) {
                    at.y = r.YMax() + half.y;
                }
            }
            rect->anchoredPosition = at - rect->sizeDelta * 0.5f;
        }
    }
}

Vec2 PoolScreens::ClearOfNotices(Vec2 at, Vec2 half) const {
    const std::vector<tivra::RectF> notices = NoticeRects();
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        for (const tivra::RectF& r : notices) {
            if (at.x + half.x > r.x && at.x - half.x < r.XMax() && at.y + half.y > r.y && at.y - half.y < r.YMax()) {
                at.y = r.y - half.y;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return at;
}

std::vector<tivra::RectF> PoolScreens::NoticeRects() const {
    std::vector<tivra::RectF> rects;
    const tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        return rects;
    }
    auto add = [&](const tivra::SceneObject* o) {
        if (const tivra::RectTransform* r =
                o && o->ActiveInHierarchy() ? o->GetComponent<tivra::RectTransform>() : nullptr) {
            const tivra::RectF shown = r->ScreenRect();
            const float k = 1 / c->ScaleFactor();
            rects.push_back({shown.x * k, shown.y * k, shown.width * k, shown.height * k});
        }
    };
    if (const ShotSummary* lines = shotSummary.TryGet()) {
        for (const ShotSummaryMessage* m : lines->Alive()) {
            add(&m->Owner());
        }
    }
    add(quickPanel.TryGet());
    return rects;
}

void PoolScreens::PlaceStartScreen() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    tivra::SceneObject* start = startScreen.TryGet();
    if (!start) {
        return;
    }
    // The start and the results columns fit the width too where the screen is narrower than they are (and the
    // start's halves side by side, where a squarer wide screen is narrower than the two).
    tivra::RectTransform* column = RectOf(start->Find("Column"));
    if (const tivra::Canvas* c = canvas.TryGet()) {
        const bool narrow = c->Size().x < 539;
        tivra::SceneObject* summary = summaryScreen.TryGet();
        tivra::SceneObject* startColumn = column ? &column->Owner() : nullptr;
        for (tivra::SceneObject* o : {startColumn, summary ? summary->Find("Column") : nullptr}) {
            if (auto* fit = o ? o->GetComponent<Tivra3PrimeCommon::FitHeight>() : nullptr) {
                fit->fitWidth = narrow || wide;
            }
        }
    }
    if (wide == startWide) {
        return;
    }
    startWide = wide;
    struct Spot {
        const char* path;
        Vec2 offset, wideOffset;
    };
    // The column shrinks whole to fit the screen's height: beside each other, logo and buttons need less of it.
    const Spot spots[] = {{"Column/Logo", {0, 275}, {-270, 100}},
                          {"Column/Mode", {0, 125}, {-270, -45}},
                          {"Column/Menu/Motto", {0, 69}, {-270, -110}},
                          {"Column/Menu/ModeCard", {0, -58}, {265, -150}},
                          {"Column/Menu/PlaySpot", {0, -204}, {265, 140}},
                          {"Column/Menu/LoadingDots", {0, -204}, {265, 140}},
                          {"Column/Menu/HowToPlaySpot", {-97, -321}, {265 - 97, 28}},
                          {"Column/Menu/SettingsSpot", {97, -321}, {265 + 97, 28}}};
    for (const Spot& spot : spots) {
        if (tivra::RectTransform* r = RectOf(start->Find(spot.path))) {
            r->Place({0.5f, 0.5f}, wide ? spot.wideOffset : spot.offset, r->sizeDelta);
        }
    }
    if (column) {
        column->Place({0.5f, 0.5f}, {0, 0}, wide ? Vec2(1080, 480) : Vec2(540, 790));
    }
}

}  // namespace Tivra3PrimePool
