#include "games/pool/ui/pool_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/picking.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/panel.h"
#include "games/common/systems/skip_overlay.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/scene/ball_texture.h"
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

constexpr float kFlyoutSeconds = 0.9f;

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace

void PoolScreens::Wire() {
    // A press clicks, with the button's own sound where it has one; none for a switch, which sounds its state.
    auto click = [this](tivra::Ref<tivra::Button>& button, auto&& action, const char* sound = "button") {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [this, action, sound] {
                if (*sound) {
                    Sound(sound, 1);
                }
                action();
            });
        }
    };
    auto switched = [this](bool on) { Sound(on ? "toggle_on" : "toggle_off", 1); };
    click(
        playButton,
        [this] {
            SkipMenuIntro();
            // The first game of a player opens with the rules; the game starts when they close.
            auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
            if (sdk && sdk->GetLocalStorage().GetInt("SeenTutorial", 0, Tivra3PrimeAPI::StorageScope::None) != 1) {
                OpenHelp(true);
                return;
            }
            if (PoolWorld* w = world.TryGet()) {
                w->PressStart();
            }
        },
        "start");
    click(helpButton, [this] {
        SkipMenuIntro();
        OpenHelp(false);
    });
    click(pauseHelpButton, [this] { OpenHelp(false); });
    click(pauseButton, [this] { OpenPause(true); });
    click(resumeButton, [this] { OpenPause(false); });
    click(endButton, [this] {
        OpenPause(false);
        if (PoolWorld* w = world.TryGet()) {
            w->input.PlayerWantsToAbortEvent.Raise();
        }
    });
    click(placeButton, [this] {
        if (PoolWorld* w = world.TryGet()) {
            w->tableSO.ConfirmBallPlacementEvent.Raise();
        }
    });
    click(
        submitButton,
        [this] {
            if (PoolWorld* w = world.TryGet()) {
                w->SubmitAndLeave();
            }
        },
        "submit");
    click(cameraButton, [this] { ToggleCamera(); });
    click(leftButton, [this] { Nudge(-0.3f); }, "fine_adjust");
    click(rightButton, [this] { Nudge(0.3f); }, "fine_adjust");
    click(
        soundToggle,
        [this, switched] {
            if (effectsAudio) {
                effectsAudio->isMuted.SetValue(!effectsAudio->isMuted.Value());
                switched(!effectsAudio->isMuted.Value());
            }
        },
        "");
    click(
        musicToggle,
        [this, switched] {
            if (musicAudio) {
                musicAudio->isMuted.SetValue(!musicAudio->isMuted.Value());
                switched(!musicAudio->isMuted.Value());
            }
        },
        "");
    click(
        hapticToggle,
        [this, switched] {
            SetSetting("HapticEnabled", !Setting("HapticEnabled"));
            switched(Setting("HapticEnabled"));
            if (PoolWorld* w = world.TryGet()) {
                w->haptics.IsHapticsEnabledValue.SetValue(Setting("HapticEnabled"));
            }
        },
        "");
    WireAudio();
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
    click(cuePanButton, [this] {
        PoolWorld* w = world.TryGet();
        if (CameraController* c = cameras.TryGet(); c && w) {
            c->perspective.CuePan(w->BallPosition(0));
            w->telemetry.ReportInput("buttonPress", std::nullopt, "panToggleCue", "");
        }
    });
    click(targetPanButton, [this] {
        PoolWorld* w = world.TryGet();
        if (CameraController* c = cameras.TryGet(); c && w) {
            c->perspective.TargetPan();
            w->telemetry.ReportInput("buttonPress", std::nullopt, "panToggleTarget", "");
        }
    });
    if (tivra::SceneObject* layer = flyoutLayer.TryGet()) {
        // The score and life flyouts come and go all game: a few labels, used again.
        auto* pool = layer->AddComponent<Tivra3PrimeCommon::ObjectPool<PooledLabel>>();
        pool->maxPoolSize = 8;
        pool->build = [](tivra::SceneObject* parent) { return PooledLabel::Build(parent); };
        labelPool = tivra::Ref(pool);
    }
    turns.name = "RotationCommandInvoker";
    turns.channel.Add(this, [this](float degrees) {
        PoolWorld* w = world.TryGet();
        if (!w || !w->cueVisible) {
            return;
        }
        // The view takes the turn as it looks: a lock on a ball or a cushion can refuse it.
        CameraController* c = cameras.TryGet();
        const std::optional<float> turn = c ? c->ProcessRawRotation(degrees) : std::optional<float>(degrees);
        if (turn) {
            w->SetAim(w->CueRotation() + *turn);
        }
    });
    if (PoolWorld* w = world.TryGet()) {
        w->score.playerScoreChanged.Add(this, [this](int total) {
            if (UIScoreDisplay* s = score.TryGet()) {
                s->ValueUpdated(total);
            }
        });
        w->audio.Sound2DEvent.Subscribe(this, &PoolScreens::PlaySound);
        w->audio.CoolableSound2DEvent.coolDown = 0.04f;
        w->audio.CoolableSound2DEvent.Subscribe(this, &PoolScreens::PlaySound);
        w->haptics.VibrationFeedbackEvent.Subscribe(this, &PoolScreens::Haptic);
        w->haptics.CooledVibrationFeedbackEvent.Subscribe(this, &PoolScreens::Haptic);
        w->tableSO.BallShootForceEvent.Add(this, [this](Vec3, float power) { ShotTaken(power); });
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
        w->haptics.IsHapticsEnabledValue.SetValue(Setting("HapticEnabled"));
        w->input.IsRotationControls.SetValue(Setting("RotationControls_3"));
        w->input.FineTuningEvent.Add(this, [this] {
            if (GameplayHints* h = hints.TryGet()) {
                h->FineTuningUsed();
            }
        });
    }
}

// --- settings

bool PoolScreens::Setting(const char* key) const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return !sdk || sdk->GetLocalStorage().GetInt(key, 1, Tivra3PrimeAPI::StorageScope::None) != 0;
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
    auto caption = [](tivra::Ref<tivra::Button>& button, const std::string& text) {
        if (auto* b = button.TryGet()) {
            b->label = text;
            if (auto* l = b->Owner().GetComponentInChildren<tivra::Label>()) {
                l->SetText(text);
            }
        }
    };
    const bool soundOn = !effectsAudio || !effectsAudio->isMuted.Value();
    const bool musicOn = !musicAudio || !musicAudio->isMuted.Value();
    caption(soundToggle, soundOn ? "Sound: On" : "Sound: Off");
    caption(musicToggle, musicOn ? "Music: On" : "Music: Off");
    caption(hapticToggle, Setting("HapticEnabled") ? "Vibration: On" : "Vibration: Off");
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

// --- touches

Vec3 PoolScreens::TablePoint(Vec2 screen, bool& hit) const {
    hit = false;
    const tivra::Camera* cam = camera.TryGet();
    if (!cam) {
        return Vec3(0);
    }
    const tivra::Ray ray = tivra::ScreenPointToRay(*cam, screen);
    if (std::abs(ray.direction.y) < 1e-5f) {
        return Vec3(0);
    }
    const float t = (TableInfo::kBallRadius - ray.origin.y) / ray.direction.y;
    if (t <= 0) {
        return Vec3(0);
    }
    hit = true;
    return ray.At(t);
}

void PoolScreens::TableTouch(Vec2 screen, int phase) {
    // The table's touches go to the input group: the cue's aim and the ball in hand hear them there. A press
    // while the ball is in hand picks it up first.
    PoolWorld* w = world.TryGet();
    if (!w || w->State() != FlowState::Gameplay) {
        return;
    }
    if (phase == 0 && w->ballInHand && !w->tableSO.IsBallDraggedValue.Value()) {
        w->tableSO.PlayerWantsToPickUpCueBallEvent.Raise();
    }
    if (phase == 0) {
        w->input.PointerDownEvent.Raise(screen);
    } else if (phase == 1) {
        w->input.PointerDragEvent.Raise(screen);
    } else {
        w->input.PointerUpEvent.Raise(screen);
    }
}

void PoolScreens::SetInputStatus(InputStatus status) {
    // Written only when it changes.
    if (PoolWorld* w = world.TryGet(); w && w->input.InputStatusValue.Value() != status) {
        w->input.InputStatusValue.SetValue(status);
    }
}

bool PoolScreens::BehindTheCue() const {
    const CameraController* c = cameras.TryGet();
    const PoolWorld* w = world.TryGet();
    return c && w && c->ActiveView() == CameraController::PERSPECTIVE && !w->ballInHand;
}

void PoolScreens::TableGesture(const tivra::PointerEvent& e, int phase) {
    // From above a touch aims where it lands. Behind the cue a tap aims at the point, a sideways drag turns the
    // cue and an upright one raises or lowers the camera; the last jerk of a finger leaving the glass is undone.
    if (!BehindTheCue()) {
        TableTouch(e.position, phase);
        return;
    }
    PoolWorld* w = world.TryGet();
    CameraController* c = cameras.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    const Vec2 size = cam ? cam->TargetSize() : Vec2(540, 1170);
    if (phase == 0) {
        gesture = {};
        gesture.started = true;
        turns.ClearCommandHistory();
        if (w) {
            w->ReportControl("cameraAim", e.position, 0);
        }
        return;
    }
    if (phase == 1) {
        const Vec2 moved = e.position - e.pressPosition;
        if (gesture.axis == 0 && glm::length(moved) > 12 * size.y / 1170) {
            gesture.axis = std::abs(moved.x) >= std::abs(moved.y) ? 1 : 2;
        }
        // The stick being pulled holds the camera still.
        if (w && w->input.InputStatusValue.Value() == InputStatus::CuePower) {
            return;
        }
        if (gesture.axis == 1 && w && w->cueVisible) {
            SetInputStatus(InputStatus::CameraRotate);
            turns.Process(e.delta.x / std::max(1.0f, size.x) * turnDegreesPerScreen);
            w->ReportControl("cameraAim", e.position, 1);
        } else if (gesture.axis == 2 && c) {
            SetInputStatus(e.delta.y > 0 ? InputStatus::CameraZoomIn : InputStatus::CameraZoomOut);
            c->perspective.DragUpDown(e.delta.y / std::max(1.0f, size.y));
            if (w) {
                w->ReportControl("cameraZoom", e.position, 1);
            }
        }
        return;
    }
    if (w && gesture.axis != 0) {
        w->ReportControl(gesture.axis == 2 ? "cameraZoom" : "cameraAim", e.position, 2);
    }
    SetInputStatus(InputStatus::Idle);
    if (gesture.axis == 0) {
        // A tap behind the cue aims at the point.
        TableTouch(e.position, 0);
        TableTouch(e.position, 2);
    } else if (gesture.axis == 1) {
        turns.ConsiderUndoLastEvents();
        if (c) {
            c->perspective.DragEnded();
        }
    }
    turns.ClearCommandHistory();
    gesture = {};
}

void PoolScreens::PowerTouch(Vec2 screen, int phase) {
    PoolWorld* w = world.TryGet();
    tivra::RectTransform* bar = RectOf(powerBar.TryGet());
    if (!w || !bar) {
        return;
    }
    // The pull is how far the finger has come down since it pressed, against the stick's length, measured on
    // every touch so that a window that changed size still gives the right power. A tap pulls nothing.
    const tivra::RectF r = bar->ScreenRect();
    const float length = std::max(1.0f, r.height * 0.9f);
    w->ReportControl("cuePower", screen, phase);
    if (phase == 0) {
        // A finger that turns the camera leaves the stick alone.
        const InputStatus status = w->input.InputStatusValue.Value();
        pulling = w->CanShoot() && (status == InputStatus::Idle || status == InputStatus::CuePower);
        pull = 0;
        pressY = screen.y;
    } else if (pulling) {
        SetInputStatus(InputStatus::CuePower);
        pull = std::clamp((pressY - screen.y) / length, 0.0f, 1.0f);
        // The stick creaks at every tenth it is drawn.
        const int step = int(pull * 10);
        if (step > pullStep) {
            Sound("power_pull", 0.5f + 0.5f * pull);
        }
        pullStep = step;
    }
    if (phase == 0) {
        pullStep = 0;
    }
    w->cue.CuePowerValue.SetValue(pulling ? double(pull) : 0.0);
    if (phase == 2 && w->input.InputStatusValue.Value() == InputStatus::CuePower) {
        SetInputStatus(InputStatus::Idle);
    }
    if (phase == 2 && pulling) {
        pulling = false;
        const float power = pull;
        pull = 0;
        if (power >= 0.02f) {
            w->ShootNow(power);
        }
    }
    if (TableView* view = tableView.TryGet()) {
        view->pull = pull;
    }
    if (tivra::Image* fill = powerFill.TryGet()) {
        fill->fillAmount = pull;
    }
}

void PoolScreens::SpinTouch(Vec2 screen) {
    PoolWorld* w = world.TryGet();
    tivra::RectTransform* pad = RectOf(spinPad.TryGet());
    if (!w || !pad || !w->cueVisible) {
        return;
    }
    const tivra::RectF r = pad->ScreenRect();
    Vec2 s = (screen - r.Center()) / (r.width * 0.5f);
    if (glm::length(s) > 0.8f) {
        s = glm::normalize(s) * 0.8f;
    }
    w->cueSpin = s;
    w->cue.CueSpinValue.SetValue(s);
    w->ReportControl("cueSpin", screen, 0);
    if (tivra::Image* dot = spinDot.TryGet()) {
        if (auto* rt = dot->Owner().GetComponent<tivra::RectTransform>()) {
            const float scale = canvas.TryGet() ? canvas.TryGet()->ScaleFactor() : 1;
            rt->anchoredPosition = s * (r.width * 0.5f / scale);
        }
    }
    Sound("spin", 0.5f);
}

void PoolScreens::Nudge(float degrees) {
    if (PoolWorld* w = world.TryGet(); w && w->cueVisible) {
        w->SetAim(w->CueRotation() + degrees);
        w->telemetry.ReportInput("buttonPress", std::nullopt, "fineAdjust", tivra::Format("{0:0.0}", degrees));
        w->input.FineTuningEvent.Raise();
    }
}

void PoolScreens::ToggleCamera() {
    if (PoolWorld* w = world.TryGet()) {
        w->input.OnCameraToggleViewEvent.Raise();
    }
    if (CameraController* c = cameras.TryGet()) {
        c->ToggleCameraPerspective();
    }
}

Vec2 PoolScreens::CanvasPoint(Vec3 p) const {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 585};
    }
    const Vec2 s = cam->WorldToScreen(p);
    return s / c->ScaleFactor();
}

Vec2 PoolScreens::ScoreCanvasPoint() const {
    const tivra::Canvas* c = canvas.TryGet();
    tivra::RectTransform* r = score.TryGet() ? RectOf(&score.TryGet()->Owner()) : nullptr;
    if (!c || !r) {
        return {440, 1100};
    }
    return r->ScreenRect().Center() / c->ScaleFactor();
}

// --- screens

void PoolScreens::ShowMainMenu(const std::string& mode) {
    hudMode = mode;
    // The launch's storage is there now.
    for (auto* audio : {effectsAudio.get(), musicAudio.get()}) {
        if (audio) {
            audio->ReloadValues();
        }
    }
    ApplySettings();
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    if (tivra::Label* t = modeTitle.TryGet()) {
        t->SetText(mode == "Chaos" ? "CHAOS" : mode == "9-Ball" ? "9-BALL" : "8-BALL");
    }
    if (MenuIntro* intro = menuIntro.TryGet()) {
        intro->Play();
    }
}

void PoolScreens::SkipMenuIntro() {
    if (MenuIntro* intro = menuIntro.TryGet()) {
        intro->Skip();
    }
}

void PoolScreens::ShowWaiting(bool on) {
    if (tivra::SceneObject* s = waitPopup.TryGet()) {
        s->SetActive(on);
    }
    if (!on) {
        if (tivra::SceneObject* s = startScreen.TryGet()) {
            s->SetActive(false);
        }
    }
}

void PoolScreens::ShowHud(const std::string& mode, int lives) {
    SkipMenuIntro();
    hudMode = mode;
    livesShown = lives;
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    if (auto* s = score.TryGet()) {
        s->Setup(0);
    }
    LivesChanged(lives);
    RefreshHud();
}

void PoolScreens::HideHud() {
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    CueControls(false);
}

void PoolScreens::LivesChanged(int lives) {
    livesShown = lives;
    if (tivra::Label* l = livesLabel.TryGet()) {
        if (hudMode == "Chaos") {
            l->SetText("");
        } else {
            l->SetText(tivra::Format("LIVES  {0}", std::max(0, lives)));
        }
    }
}

void PoolScreens::BallsOnTableChanged() {
    RefreshHud();
}

void PoolScreens::RefreshHud() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // The balls the player still has to sink: the group in 8-ball, every ball in 9-ball and chaos.
    std::vector<int> show = w->ObjectBallsOnTable();
    if (hudMode == "8-Ball") {
        const PlayerBallType g = w->Group();
        std::vector<int> group;
        for (int id : show) {
            if (g == PlayerBallType::None || (g == PlayerBallType::Solid ? id < 8 : id > 8) ||
                (id == 8 && w->EightBallTarget())) {
                group.push_back(id);
            }
        }
        if (g != PlayerBallType::None && group.empty() && std::find(show.begin(), show.end(), 8) != show.end()) {
            group.push_back(8);
        }
        show = group;
    }
    for (size_t i = 0; i < hudBalls.size(); ++i) {
        HudBall& b = hudBalls[i];
        tivra::SceneObject* o = b.object.TryGet();
        if (!o) {
            continue;
        }
        o->SetActive(i < show.size());
        if (i < show.size()) {
            const int id = show[i];
            if (auto* face = b.face.TryGet()) {
                const Color c = BallColor(id);
                face->look.top = id > 8 ? Color::Hex(0xf7f4ea) : c;
                face->look.bottom = id > 8 ? Color::Hex(0xd9d4c6) : Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
                face->look.border = id > 8 ? c : Color(1, 1, 1, 0.35f);
                face->look.borderWidth = id > 8 ? 6 : 1.5f;
            }
            if (auto* n = b.number.TryGet()) {
                n->SetText(std::to_string(id));
                n->style.color = id > 8 || id == 1 ? Color::Hex(0x14161c) : Color::White();
                n->color = n->style.color;
            }
        }
    }
    if (tivra::Label* info = infoLabel.TryGet()) {
        std::string text;
        if (hudMode == "8-Ball") {
            const PlayerBallType g = w->Group();
            text = w->EightBallTarget()           ? "SINK THE 8-BALL"
                   : g == PlayerBallType::Solid   ? "YOU ARE SOLIDS"
                   : g == PlayerBallType::Stripes ? "YOU ARE STRIPES"
                                                  : "OPEN TABLE";
        } else if (hudMode == "9-Ball") {
            text = "LOWEST BALL FIRST";
        } else {
            text = w->BonusPocket() >= 0 ? "<color=#3cff9a>GREEN +BONUS</color>   <color=#ff5a72>RED NO POINTS</color>"
                                         : "ANY BALL, ANY POCKET";
        }
        info->SetText(text);
    }
}

void PoolScreens::Notify(const GameNotification& line) {
    if (ShotSummary* summary = shotSummary.TryGet()) {
        summary->showHearts = hudMode != "Chaos";
        summary->AddNotification(line);
    }
}

void PoolScreens::Message(const std::string& text, bool good, bool keep) {
    if (tivra::Label* m = messageLabel.TryGet()) {
        m->SetText(text);
        m->effects.gradientTop = good ? Color::Hex(0xfff1a6) : Color::Hex(0xffb0c0);
        m->effects.gradientBottom = good ? Color::Hex(0xffa726) : Color::Hex(0xff3f5e);
        m->Owner().SetActive(true);
        m->Owner().SetLocalScale({0.6f, 0.6f, 1});
    }
    messageKept = keep;
    messageLeft = keep ? 0 : 1.6f;
}

void PoolScreens::ClearMessage() {
    if (tivra::Label* m = messageLabel.TryGet()) {
        m->Owner().SetActive(false);
    }
    messageKept = false;
}

void PoolScreens::ScoreFlyout(int total, Vec3 at) {
    tivra::SceneObject* layer = flyoutLayer.TryGet();
    PoolWorld* w = world.TryGet();
    if (!layer) {
        if (w) {
            w->FlyoutLanded();
        }
        return;
    }
    PooledLabel* flyout = labelPool.TryGet() ? labelPool.TryGet()->GetInstance() : nullptr;
    if (!flyout) {
        if (w) {
            w->FlyoutLanded();
        }
        return;
    }
    tivra::SceneObject* o = &flyout->Owner();
    const Vec2 from = CanvasPoint(at + Vec3(0, 0.05f, 0));
    flyout->Set(total > 0 ? "+" + std::to_string(total) : std::to_string(total), 44,
                total >= 0 ? Color::Hex(0xffd34d) : Color::Hex(0xff6b7d), from, {200, 60});
    flyouts.push_back({tivra::Ref(o), from, ScoreCanvasPoint(), 0, true});
    // A gain chimes from the feedback, which hears the rules' score; a drop sounds here.
    if (total < 0) {
        Sound("penalty", 1);
    }
}

void PoolScreens::LifeFlyout(Vec3 at) {
    tivra::SceneObject* layer = flyoutLayer.TryGet();
    if (!layer || hudMode == "Chaos") {
        return;
    }
    PooledLabel* flyout = labelPool.TryGet() ? labelPool.TryGet()->GetInstance() : nullptr;
    if (!flyout) {
        return;
    }
    tivra::SceneObject* o = &flyout->Owner();
    const Vec2 from = CanvasPoint(at + Vec3(0, 0.05f, 0)) + Vec2(0, 40);
    flyout->Set("-1 LIFE", 34, Color::Hex(0xff5a72), from, {200, 50});
    tivra::RectTransform* lives = RectOf(livesLabel.TryGet() ? &livesLabel.TryGet()->Owner() : nullptr);
    const tivra::Canvas* c = canvas.TryGet();
    const Vec2 to = lives && c ? lives->ScreenRect().Center() / c->ScaleFactor() : Vec2(100, 1100);
    flyouts.push_back({tivra::Ref(o), from, to, 0, false});
    Sound("life_lost", 1);
    Vibrate(3);
}

void PoolScreens::CueControls(bool visible) {
    if (tivra::SceneObject* c = controls.TryGet()) {
        c->SetActive(visible);
    }
    if (!visible) {
        pulling = false;
        pull = 0;
        if (TableView* view = tableView.TryGet()) {
            view->pull = 0;
        }
        if (tivra::Image* fill = powerFill.TryGet()) {
            fill->fillAmount = 0;
        }
    }
}

void PoolScreens::BallInHand(bool active) {
    if (tivra::SceneObject* p = placePanel.TryGet()) {
        p->SetActive(active);
    }
}

void PoolScreens::SkipOverlay(bool visible) {
    Tivra3PrimeCommon::SkipOverlay* overlay = skipOverlay.TryGet();
    if (!overlay) {
        return;
    }
    if (!visible) {
        overlay->HideOverlay();
        return;
    }
    overlay->CoverWithOverlay(
        [this] {
            if (PoolWorld* w = world.TryGet()) {
                w->SkipBreak();
            }
        },
        false);
}

void PoolScreens::Blackout(float seconds, bool fadeIn) {
    blackoutTarget = fadeIn ? 0.85f : 0;
    blackoutSpeed = seconds > 0 ? 0.85f / seconds : 100;
}

void PoolScreens::GroupDecided(PlayerBallType g) {
    Message(g == PlayerBallType::Solid ? "You are\nSOLIDS" : "You are\nSTRIPES", true, false);
    Sound("group", 1);
    RefreshHud();
}

void PoolScreens::EndEffect(GameEndReason reason) {
    effectTime = 0;
    if (reason == GameEndReason::Finished) {
        Sound(FeedbackSounds::EndSound(reason), 1);
        Vibrate(4);
        // Confetti: coloured chips falling from the top of the screen.
        if (tivra::SceneObject* layer = flyoutLayer.TryGet()) {
            for (int i = 0; i < 48; ++i) {
                tivra::SceneObject* o = layer->CreateChild("Confetti");
                auto* rect = o->AddComponent<tivra::RectTransform>();
                rect->anchorMin = rect->anchorMax = {0, 0};
                const float x = float((i * 137) % 540);
                rect->anchoredPosition = {x, 1200 + float((i * 53) % 300)};
                rect->sizeDelta = {12, 18};
                auto* box = o->AddComponent<tivra::RoundedBox>();
                const Color c = BallColor(1 + i % 7);
                box->look = {.top = c, .bottom = c, .radius = 3};
                box->raycastTarget = false;
                flyouts.push_back({tivra::Ref(o),
                                   rect->anchoredPosition,
                                   {x + float((i * 31) % 120) - 60, -60},
                                   -float(i % 12) * 0.08f,
                                   false});
            }
        }
    } else {
        Sound(FeedbackSounds::EndSound(reason), 1);
        Vibrate(3);
    }
}

void PoolScreens::ShowSummary(const SummaryModel& model) {
    summary = model;
    summaryAge = 0;
    summaryShownRows = 0;
    summaryCount = 0;
    if (tivra::SceneObject* s = summaryScreen.TryGet()) {
        s->SetActive(true);
    }
    if (tivra::Label* t = summaryTitle.TryGet()) {
        const GameEndReason reason = world.TryGet() ? world.TryGet()->endReason : GameEndReason::None;
        t->SetText(reason == GameEndReason::Finished ? (model.result.IsPerfectGame ? "PERFECT GAME!" : "TABLE CLEARED!")
                   : reason == GameEndReason::Timeout ? "TIME'S UP!"
                                                      : "GAME OVER");
    }
    for (size_t i = 0; i < summaryRows.size(); ++i) {
        const bool has = i < model.subScores.size();
        if (tivra::SceneObject* row = summaryRows[i].TryGet()) {
            row->SetActive(false);
        }
        if (!has) {
            continue;
        }
        const PoolSubScore& s = model.subScores[i];
        if (auto* n = summaryNames[i].TryGet()) {
            n->SetText(s.name);
        }
        if (auto* d = summaryDetails[i].TryGet()) {
            d->SetText(s.description);
        }
        if (auto* v = summaryValues[i].TryGet()) {
            v->SetText(tivra::Format("{0:N0}", s.value));
            v->style.color = s.value < 0 ? Color::Hex(0xff8a9a) : Color::White();
            v->color = v->style.color;
        }
    }
    if (tivra::Label* total = summaryTotal.TryGet()) {
        total->SetText("0");
    }
    if (tivra::Label* best = summaryBest.TryGet()) {
        std::string text;
        if (model.lifetimeHighscore && model.totalScore > *model.lifetimeHighscore) {
            text = "New best ever!";
            Sound("high_score", 1);
        } else if (model.dailyHighscore && model.totalScore > *model.dailyHighscore) {
            text = "Best today!";
            Sound("high_score", 1);
        } else if (model.longestStreak >= 2) {
            text = tivra::Format("Longest streak: {0}", model.longestStreak);
        }
        best->SetText(text);
        best->Owner().SetActive(!text.empty());
    }
}

void PoolScreens::ChangeView(const std::string& view) {
    if (CameraController* c = cameras.TryGet()) {
        if (view == CameraController::TOP_DOWN) {
            c->ChangeToTopView();
        } else if (view == CameraController::INTRO) {
            c->ChangeToIntro();
        } else if (view == CameraController::POCKET_BALL) {
            c->ChangeToPocketBall();
        } else if (view == CameraController::OUTRO) {
            c->ChangeToOutro();
        } else if (view == CameraController::MENU) {
            c->ChangeToMenu();
        } else if (view == CameraController::PERSPECTIVE) {
            c->ChangeToPerspective();
        }
    }
}

void PoolScreens::CameraViewChanged(std::string view) {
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

void PoolScreens::PlaySound(std::string key, float volume) {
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
    Tivra3PrimeCommon::HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType(kind), Setting("HapticEnabled"));
}

void PoolScreens::OpenPause(bool open) {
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
        p->SetActive(true);
        if (animation) {
            animation->ShowPanel();
        }
    } else if (p) {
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

void PoolScreens::OpenHelp(bool firstGame) {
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
    if (firstGame) {
        onClose = [this] {
            if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
                sdk->GetLocalStorage().SetInt("SeenTutorial", 1, Tivra3PrimeAPI::StorageScope::None);
            }
            if (PoolWorld* pw = world.TryGet()) {
                pw->PressStart();
            }
        };
    } else if (playing) {
        onClose = [] {};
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
            const float bob = 4 * std::sin(float(tivra::Time::UnscaledNow()) * 3);
            // Kept clear of the screen's edges and of the power stick at the right.
            Vec2 at = CanvasPoint(mouth + inward * 0.22f + Vec3(0, 0.05f, 0)) + Vec2(0, bob);
            const tivra::RectTransform* area = canvas.TryGet() ? RectOf(&canvas.TryGet()->Owner()) : nullptr;
            const float width = area ? area->ScreenRect().width / canvas.TryGet()->ScaleFactor() : 540;
            at.x = std::clamp(at.x, 115.0f, std::max(115.0f, width - 160));
            rect->anchoredPosition = at - rect->sizeDelta * 0.5f;
        }
    }
}

void PoolScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    PlacePocketLabels();
    // The tuning tools' keys.
    if (tivra::Input::KeyPressed("F9")) {
        if (auto* b = bulletTime.TryGet()) {
            b->SetEnabled(!b->Enabled());
        }
    }
    if (tivra::Input::KeyPressed("F11")) {
        if (PoolWorld* w = world.TryGet(); w && w->ghostCueBall.TryGet()) {
            GhostCueBallSystem& g = *w->ghostCueBall.TryGet();
            g.SetPreviewWanted(!g.PreviewWanted());
        }
    }
    if (tivra::Input::KeyPressed("F10")) {
        if (auto* c = collisionDebug.TryGet()) {
            c->SetEnabled(!c->Enabled());
        }
    }
    // The zoom follows the upright drags too.
    if (tivra::Slider* zoom = zoomSlider.TryGet(); zoom && cameras.TryGet()) {
        zoom->SetValue(cameras.TryGet()->perspective.ZoomInput(), false);
    }
    PoolWorld* w = world.TryGet();
    if (w) {
        if (tivra::Label* t = timeLabel.TryGet()) {
            t->SetText(Tivra3PrimeCommon::GameTimerDisplay::Text(float(w->clock.GetGameTimeLeft())));
            const bool low = w->clock.GetGameTimeLeft() <= 10 && w->State() == FlowState::Gameplay;
            t->style.color = low ? Color::Hex(0xff5a72) : Color::White();
            t->color = t->style.color;
        }
        // The cue controls show while the player may shoot, whatever asked for them last.
        if (tivra::SceneObject* c = controls.TryGet()) {
            const bool show = w->cueControlsVisible && w->CanShoot();
            if (c->ActiveSelf() != show) {
                CueControls(show);
            }
        }
        if (tivra::SceneObject* panel = quickPanel.TryGet()) {
            panel->SetActive(w->cueVisible && w->State() == FlowState::Gameplay);
        }
        if (tivra::Label* q = quickLabel.TryGet()) {
            const int bonus = w->score.ShotTimerBonusValue;
            q->SetText(w->cueVisible ? tivra::Format("QUICK SHOT +{0}", bonus) : "");
            if (tivra::Image* fill = quickFill.TryGet()) {
                const float max = w->mode ? w->mode->GetQuickShotBonusMaxPoints() : 0;
                fill->fillAmount = w->cueVisible && max > 0 ? float(bonus) / max : 0;
            }
        }
        if (tivra::Label* s = streakLabel.TryGet()) {
            const int streak = w->score.StreakBonusCounterValue;
            s->SetText(streak >= 1 ? tivra::Format("STREAK x{0}", streak + 1) : "");
        }
        if (tivra::SceneObject* p = pauseScreen.TryGet(); p && p->ActiveSelf()) {
            if (tivra::Label* c = pauseClock.TryGet()) {
                c->SetText(tivra::Format("Pause time left {0}", Tivra3PrimeCommon::GameTimerDisplay::Text(
                                                                    float(w->clock.GetRemainingPauseTime()))));
            }
            if (!w->IsPaused()) {
                p->SetActive(false);
            }
        }
    }
    // Flyouts rise a little, then fly to the score (or the lives) and land.
    for (size_t i = 0; i < flyouts.size();) {
        Flyout& f = flyouts[i];
        f.age += dt;
        tivra::SceneObject* o = f.object.TryGet();
        const float total = f.score ? kFlyoutSeconds : 1.4f;
        if (!o || f.age >= total) {
            if (PooledLabel* pooled = o ? o->GetComponent<PooledLabel>() : nullptr) {
                pooled->ReturnToPool();
            } else if (o) {
                tivra::Destroy(o);
            }
            if (f.score && w) {
                w->FlyoutLanded();
            }
            flyouts.erase(flyouts.begin() + long(i));
            continue;
        }
        if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
            const float t = std::clamp(f.age / total, 0.0f, 1.0f);
            const float rise = std::clamp(t * 3, 0.0f, 1.0f);
            const float travel = std::clamp((t - 0.35f) / 0.65f, 0.0f, 1.0f);
            const float eased = travel * travel * (3 - 2 * travel);
            rect->anchoredPosition = f.from + Vec2(0, 30 * rise) + (f.to - f.from - Vec2(0, 30 * rise)) * eased;
            const float s = f.score ? 1.0f - 0.4f * eased : 1.0f;
            o->SetLocalScale({s, s, 1});
        }
        ++i;
    }
    if (tivra::Label* m = messageLabel.TryGet(); m && m->Owner().ActiveSelf()) {
        const float s = m->Owner().LocalScale().x;
        m->Owner().SetLocalScale(Vec3(s + (1 - s) * std::min(1.0f, dt * 10), s + (1 - s) * std::min(1.0f, dt * 10), 1));
        if (!messageKept) {
            messageLeft -= dt;
            if (messageLeft <= 0) {
                m->Owner().SetActive(false);
            }
        }
    }
    if (tivra::Image* b = blackout.TryGet()) {
        const float a = b->color.a;
        const float step = blackoutSpeed * dt;
        b->color.a = a < blackoutTarget ? std::min(blackoutTarget, a + step) : std::max(blackoutTarget, a - step);
        b->Owner().SetActive(b->color.a > 0.001f);
    }
    // The summary's rows come in one by one, then the total counts up.
    if (summaryAge >= 0) {
        summaryAge += dt;
        const int rows = std::min(int(summary.subScores.size()), int(summaryAge / 0.25f));
        for (; summaryShownRows < rows && summaryShownRows < int(summaryRows.size()); ++summaryShownRows) {
            if (tivra::SceneObject* row = summaryRows[size_t(summaryShownRows)].TryGet()) {
                row->SetActive(true);
                row->SetLocalScale({0.9f, 0.9f, 1});
            }
            Sound("row", 1);
        }
        for (auto& rowRef : summaryRows) {
            if (tivra::SceneObject* row = rowRef.TryGet(); row && row->ActiveSelf()) {
                const float s = row->LocalScale().x;
                row->SetLocalScale(
                    Vec3(s + (1 - s) * std::min(1.0f, dt * 12), s + (1 - s) * std::min(1.0f, dt * 12), 1));
            }
        }
        if (rows >= int(summary.subScores.size())) {
            const float target = float(summary.totalScore);
            summaryCount = std::min(target, summaryCount + std::max(8.0f, target * dt * 1.2f));
            if (tivra::Label* total = summaryTotal.TryGet()) {
                total->SetText(tivra::Format("{0:N0}", int(summaryCount)));
            }
        }
    }
}

// --- input areas

void TableTouchArea::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 0);
    }
}
void TableTouchArea::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 1);
    }
}
void TableTouchArea::OnPointerUp(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 2);
    }
}

void PowerStick::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 0);
    }
}
void PowerStick::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 1);
    }
}
void PowerStick::OnPointerUp(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 1);
        s->PowerTouch(e.position, 2);
    }
}

void SpinPad::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->SpinTouch(e.position);
    }
}
void SpinPad::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->SpinTouch(e.position);
    }
}

PooledLabel* PooledLabel::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("Flyout");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    auto* label = o->AddComponent<tivra::Label>();
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Black;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color::Hex(0x1a0a20);
    label->effects.shadow = true;
    label->raycastTarget = false;
    auto* pooled = o->AddComponent<PooledLabel>();
    pooled->label = tivra::Ref(label);
    return pooled;
}

void PooledLabel::Set(const std::string& text, float size, Color colour, Vec2 at, Vec2 box) {
    Owner().SetLocalScale({1, 1, 1});
    if (auto* rect = GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = at;
        rect->sizeDelta = box;
    }
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
        l->style.size = size;
        l->style.color = colour;
        l->color = colour;
    }
}

}  // namespace Tivra3PrimePool
