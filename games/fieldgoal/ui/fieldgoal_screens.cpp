// The interface root: its wiring to the game and its states (title, play, pause, end), the start flow's pop-ups,
// the fades, the settings clock and the per-frame work; its screens and panels are in screens/.

#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/fieldgoal/ui/callout_mgr.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/camera_flashes.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/particle_effect.h"
#include "games/fieldgoal/world/powerup_mgr.h"
#include "games/fieldgoal/world/wind_display.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;

// Turns false once the pause allowance is used up, even if the world is still in its settings
// state.
bool FieldGoalSettingsClock::IsPaused() const {
    const FGWorld* w = world.TryGet();
    return w && w->InGameSettings() && w->gameState.PauseTimeRemaining() > 0;
}

float FieldGoalSettingsClock::GameTimeLeft() const {
    const FGWorld* w = world.TryGet();
    return w ? w->gameState.TimeRemaining() : 0;
}

// Clamped so that an overrun allowance reads as 0 and not as a negative time.
float FieldGoalSettingsClock::PauseTimeLeft() const {
    const FGWorld* w = world.TryGet();
    return w ? std::max(0.0f, w->gameState.PauseTimeRemaining()) : 0;
}

// Acts only during play, so a pause asked for on the title, in the settings or at the end does
// nothing.
void FieldGoalSettingsClock::Pause() {
    if (FGWorld* w = world.TryGet(); w && w->UIState() == EUIState::Game) {
        w->SettingsPressed();
    }
}

// Makes the same world call as the settings screen's onClosed callback set in Wire.
void FieldGoalSettingsClock::Resume() {
    if (FGWorld* w = world.TryGet()) {
        w->GameSettingsScreenClosed();
    }
}

// Divides the middle of the screen rectangle by the canvas scale: x 100 and width 200 at scale 2
// give 100. A fixed point stands in when the rectangle or the canvas is gone, so callers get a
// usable position either way.
Vec2 FieldGoalScreens::CanvasPointOf(const tivra::Ref<tivra::RectTransform>& rect) const {
    const tivra::RectTransform* r = rect.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!r || !c) {
        return {270, 1000};
    }
    const tivra::RectF box = r->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(box.x + box.width / 2) / scale, (box.y + box.height / 2) / scale};
}

// Each callback holds a reference to these screens and checks it when called, so a call that comes
// after they are gone does nothing or returns a fallback. Parts not set by now are skipped and get
// no callbacks.
void FieldGoalScreens::Wire() {
    tivra::Ref<FieldGoalScreens> self(this);
    // Taken once, so the world must be set before this runs; a world assigned later would not
    // reach the clock.
    settingsClock.world = world;
    if (CalloutMgr* c = callouts.TryGet()) {
        c->onShown = [self](const CalloutRequest& request, const CalloutBanner& banner) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->BannerShown(request, banner);
            }
        };
        c->playSound = [self](const std::string& key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
    }
    if (FieldGoalHud* h = counters.TryGet()) {
        h->playSound = [self](const std::string& key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
        h->banner = [self](const std::string& text, bool quick) {
            if (FieldGoalScreens* s = self.TryGet()) {
                quick ? s->DisplayMessageQuick(text) : s->DisplayMessageLong(text, 1);
            }
        };
    }
    if (Tivra3PrimeCommon::FlyoffManager* f = flyoffs.TryGet()) {
        f->playSound = [self](const std::string& key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
        // Worked out at each call and not stored, so the answer follows the score's place in the
        // current layout.
        f->scoreTarget = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
        };
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        // Gives no clock until the game has started. The pointer is to a member of these screens,
        // so it must not be kept beyond their life.
        st->options.clock = [self]() -> Tivra3PrimeCommon::SettingsClock* {
            FieldGoalScreens* s = self.TryGet();
            return s && s->world && s->world->gameState.HasGameStarted ? &s->settingsClock : nullptr;
        };
        st->gameRunning = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s && s->world && s->world->controller && s->world->controller->GameStateValue() == EGameState::Game;
        };
        // Outside play the settings may open whenever there is a world. In play the controller can
        // refuse, and a missing controller counts as no objection.
        st->allowedToOpen = [self] {
            const FieldGoalScreens* s = self.TryGet();
            if (!s || !s->world) {
                return false;
            }
            const GameController* gc = s->world->controller.TryGet();
            return s->world->UIState() != EUIState::Game || !gc || !gc->BlockSettingsScreen();
        };
        st->playSound = [self](const char* key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
        // The screen is told to close before the world ends the game, so the ending does not begin
        // with the settings still up.
        st->onEndGame = [self] {
            if (FieldGoalScreens* s = self.TryGet()) {
                if (s->settings) {
                    s->settings->CloseQuietly();
                }
                if (s->world) {
                    s->world->EndGameFromSettings();
                }
            }
        };
        st->onClosed = [self] {
            if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
                s->world->GameSettingsScreenClosed();
            }
        };
        st->volumesChanged = [self] {
            if (FieldGoalScreens* s = self.TryGet(); s && s->sound) {
                s->sound->ApplyVolumes();
            }
        };
    }
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->playSound = [self](const char* key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
        // The rules can close without starting anything: the start sound and StartScreenComplete
        // are for the title state alone, so the same button in another state just closes the
        // pager.
        pager->onPlay = [self] {
            if (FieldGoalScreens* s = self.TryGet()) {
                if (s->howToPlay) {
                    s->howToPlay->CloseQuietly();
                }
                if (s->world && s->world->UIState() == EUIState::StartScreen) {
                    s->PlaySound(s->Keys().SoundStartButton);
                    s->world->StartScreenComplete();
                }
            }
        };
    }
    if (Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet()) {
        end->playSound = [self](const char* key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                s->PlaySound(key);
            }
        };
        end->playMusic = [self](const char* key) {
            if (FieldGoalScreens* s = self.TryGet()) {
                // Music is passed on by asset name, converted from the key here, whereas the sound
                // callbacks pass their keys unchanged.
                s->PlayMusic(SoundAssetName(key));
            }
        };
        end->onSubmit = [self] {
            if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
                s->world->Submit();
            }
        };
        // Also copied once, so the loading icon has to exist before wiring.
        end->loading = loading;
    }
}

// States not named for a part leave it as it was. Going from Game to InGameSettings and back
// therefore keeps the heads-up display active throughout, while a move to any other state hides
// it.
void FieldGoalScreens::EnterUIState(EUIState state) {
    if (tivra::SceneObject* start = startScreen.TryGet()) {
        if (state == EUIState::Init || state == EUIState::Game || state == EUIState::EndScreen) {
            start->SetActive(false);
        } else if (state == EUIState::StartScreen) {
            start->SetActive(true);
        }
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        if (state == EUIState::Game) {
            h->SetActive(true);
        } else if (state != EUIState::InGameSettings) {
            h->SetActive(false);
        }
    }
    if (state == EUIState::InGameSettings) {
        // The open check keeps a screen that is already up from being opened a second time when
        // the state catches up with it.
        if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && !s->IsOpen()) {
            s->Open();
        }
    }
}

// Stores the choice first, so it is kept even when there is no flasher to switch.
void FieldGoalScreens::EnableFrameRateWarning(bool on) {
    Tivra3PrimeCommon::StoredSettings::SetInt(kFrameRateWarningEnabled, on ? 1 : 0);
    if (tivra::Image* f = FrameRateFlasher.TryGet()) {
        f->Owner().SetActive(on);
    }
}

// The default of 1 makes a missing entry count as on; a stored value other than 1 is off.
bool FieldGoalScreens::FrameRateWarningEnabled() const {
    return Tivra3PrimeCommon::StoredSettings::GetInt(kFrameRateWarningEnabled, 1) == 1;
}

void FieldGoalScreens::GameStateChanged(EGameState state) {
    if (WindArrowRig* a = windArrow.TryGet()) {
        a->OnGameStateChanged(state);
    }
    if (WindParticles* p = windParticles.TryGet()) {
        p->OnGameStateChanged(state);
    }
}

void FieldGoalScreens::SetGameDescription(const std::string& text) {
    if (tivra::Label* l = gameDescription.TryGet()) {
        l->SetText(text);
        // An empty text hides the label's object, and a later non-empty one brings it back.
        l->Owner().SetActive(!text.empty());
    }
}

void FieldGoalScreens::BeforeFirstActionExpired() {
    if (tivra::Image* f = FrameRateFlasher.TryGet(); f && f->Owner().ActiveSelf()) {
        // Lit while the last half second of frames ran slower than 30 a second.
        const float unscaled = tivra::Time::UnscaledDeltaTime();
        // A slow frame adds its length and a quick one takes its length away, within 0 to 0.5.
        // With 50 ms frames the total reaches 0.30 by the sixth, which is past the 0.25 threshold
        // and lights the flasher. The upper limit bounds the recovery: after a long stall, a
        // little over a quarter second of quick frames dims it again.
        slowFrames = std::clamp(slowFrames + (unscaled > 1.0f / 30 ? unscaled : -unscaled), 0.0f, 0.5f);
        f->color.a = slowFrames > 0.25f ? 0.9f : 0.15f;
    }
}

void FieldGoalScreens::ShowWaitPopup(bool shown, bool startGame) {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(shown, startGame);
    }
}

void FieldGoalScreens::ShowHowToPlay() {
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->Open();
    }
}

// Only sets up the fade; OnUpdate applies it. It starts from the image's present opacity, so
// reversing a fade halfway does not jump: from 0.4 to black, the midpoint is 0.7. Without an image
// it starts from the opposite end.
void FieldGoalScreens::FadeBlack(bool toBlack, float seconds) {
    const tivra::SceneObject* f = fade.TryGet();
    const tivra::Image* image = f ? f->GetComponent<tivra::Image>() : nullptr;
    fadeFrom = image ? image->color.a : (toBlack ? 0.0f : 1.0f);
    fadeTo = toBlack ? 1.0f : 0.0f;
    fadeSeconds = seconds;
    fadeTime = 0;
    if (seconds <= 0) {
        // With no duration both ends are equal, so the next update shows the final opacity
        // straight away.
        fadeFrom = fadeTo;
    }
}

// Launches one fly-off, passing the destination as a function and not as a fixed point. The type
// is cast without a check, so callers must pass a valid EFlyoffType value.
void FieldGoalScreens::Fly(int type, Vec2 from, std::function<Vec2()> to, const std::string& text, float scalar,
                           std::function<void()> landed) {
    Tivra3PrimeCommon::FlyoffManager* f = flyoffs.TryGet();
    if (!f) {
        // With no manager nothing will ever land, so the callback runs at once; otherwise whatever
        // the caller does on landing would be lost.
        if (landed) {
            landed();
        }
        return;
    }
    Tivra3PrimeCommon::FlyoffParameters p;
    p.Type = EFlyoffType(type);
    p.StartPosition = from;
    p.destination = std::move(to);
    p.AddRandomStartOffset = true;
    p.Str = text;
    p.Scalar = scalar;
    p.OnFinish = std::move(landed);
    f->TriggerFlyoff(std::move(p));
}

void FieldGoalScreens::ShowDailyKickPopup(bool shown) {
    if (tivra::SceneObject* p = dailyPopup.TryGet()) {
        // The button sound belongs to closing a visible note, so hiding one that is already hidden
        // stays silent. The check must come before SetActive changes the state.
        if (!shown && p->ActiveSelf()) {
            PlaySound(Keys().SoundGeneralButtonSound);
        }
        p->SetActive(shown);
    }
}

// Connects the hub's events to the same handlers that Presentation declares. The lambdas drop the
// ball, the pigeon or the kind of ending, because those handlers need just the position or the
// score.
void FieldGoalScreens::Listen(GameDelegates& hub) {
    hub.GameStateChanged().Add(this, &FieldGoalScreens::GameStateChanged);
    hub.ControlStateChanged().Add(this, &FieldGoalScreens::ControlStateChanged);
    hub.ShotHudActiveChanged().Add(this, &FieldGoalScreens::ShotHudActiveChanged);
    hub.NeedleProgressChanged().Add(this, &FieldGoalScreens::NeedleProgressChanged);
    hub.PullPositionChanged().Add(this, &FieldGoalScreens::PullPositionChanged);
    hub.PullAimChanged().Add(this, &FieldGoalScreens::PullAimChanged);
    hub.WindChanged().Add(this, &FieldGoalScreens::WindChanged);
    hub.ScoreDisplayedChanged().Add(this, &FieldGoalScreens::ScoreDisplayedChanged);
    hub.TimeRemainingChanged().Add(this, &FieldGoalScreens::TimeRemainingChanged);
    hub.BeforeFirstActionExpired().Add(this, &FieldGoalScreens::BeforeFirstActionExpired);
    hub.ShotMade().Add(this, [this](Ball*, tivra::Vec3 at) { ShotMade(at); });
    hub.ShotMissed().Add(this, [this](Ball*, tivra::Vec3 at) { ShotMissed(at); });
    hub.PigeonExploded().Add(this, [this](Pigeon*, tivra::Vec3 at) { PigeonExploded(at); });
    hub.EndGame2().Add(this, &FieldGoalScreens::EndGame2);
    // The results come up on this later event, while EndGame2 above has its own handler that also
    // receives the kind of ending.
    hub.EndGame3().Add(this, [this](EEndgameType, const GameScore& score) { ShowEndScreen(score); });
}

void FieldGoalScreens::CloseSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
}

// Uses unscaled time throughout, so fades, messages and the tint keep moving when game time is
// slowed or stopped. The fade, the message, the settings and the tint are handled independently; a
// missing part skips only its own block.
void FieldGoalScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (tivra::SceneObject* f = fade.TryGet()) {
        fadeTime += dt;
        // A zero duration counts as finished, which also avoids dividing by zero.
        const float t = fadeSeconds > 0 ? std::clamp(fadeTime / fadeSeconds, 0.0f, 1.0f) : 1.0f;
        const float alpha = fadeFrom + (fadeTo - fadeFrom) * t;
        if (auto* image = f->GetComponent<tivra::Image>()) {
            image->color.a = alpha;
            // The cover takes presses only when more than half opaque, so the controls under it
            // respond again before a fade from black is over.
            image->raycastTarget = alpha > 0.5f;
        }
        // Switched off when practically clear and on again as soon as a new fade raises the
        // opacity.
        f->SetActive(alpha > 0.001f);
    }
    if (tivra::Label* l = message.TryGet(); l && l->Owner().ActiveSelf()) {
        messageAge += dt;
        const float pop = std::min(1.0f, messageAge / 0.15f);
        // Stays at 1 until the last quarter second, then falls to 0. For a quick message with a
        // life of 1 second, at 0.875 this is 0.5, giving half opacity and a scale of 1.15 times
        // messageSize. A long message fades without growing.
        const float out = std::clamp((messageLife - messageAge) / 0.25f, 0.0f, 1.0f);
        l->Owner().SetLocalScale(messageSize * (0.7f + 0.3f * pop) * (quickMessage ? 1 + 0.3f * (1 - out) : 1));
        l->color.a = out;
        if (messageAge > messageLife) {
            l->Owner().SetActive(false);
        }
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->IsOpen()) {
        // Repeated every frame while open, so that what the screen shows can follow the running
        // clocks.
        s->Refresh();
    }
    // While power-ups are active the screen pulses in the mean of their colours, the pulse quickening over the
    // mean of their active times from the moment the tint first showed.
    if (tivra::Image* t = tint.TryGet()) {
        const PowerupMgr* m = powerups.TryGet();
        const std::vector<EPowerupType> active = m ? m->GetActivePowerupTypes() : std::vector<EPowerupType>{};
        // Must be read before the next line changes it; it is how a newly shown tint is told from
        // a continuing one.
        const bool wasShown = t->Owner().ActiveSelf();
        t->Owner().SetActive(!active.empty());
        if (!active.empty() && world) {
            tivra::Color sum(0, 0, 0, 1);
            float ramp = 0;
            for (EPowerupType type : active) {
                const PowerupTuning& tuning = world->powerupLibrary->GetTuning(world->Config().GameMode(), type);
                const tivra::Color c = tuning.fxColor;
                // Dividing each share by the count makes the sum a mean: reds of 1 and 0 at a
                // multiplier of 0.6 give 0.3. The active times are averaged the same way, so 10
                // and 20 seconds give a ramp of 15.
                sum.r += c.r * FXColorMult / float(active.size());
                sum.g += c.g * FXColorMult / float(active.size());
                sum.b += c.b * FXColorMult / float(active.size());
                ramp += tuning.SecondsActive / float(active.size());
            }
            // Restarts only when the tint comes back from hidden. A power-up that joins others
            // changes the ramp's length but keeps the time already run.
            if (!wasShown) {
                tintTime = 0;
                pulsePhase = 0;
            }
            tintTime += dt;
            // With no active time to ramp over, the tint goes straight to its quickest pulse.
            const float progress = ramp > 0 ? std::clamp(tintTime / ramp, 0.0f, 1.0f) : 1.0f;
            // Moves from the range's x to its y: 1.2 to 0.4 seconds gives 0.8 at half progress.
            const float period = pulseTimeRange.x + progress * (pulseTimeRange.y - pulseTimeRange.x);
            // The phase is built up frame by frame, because dividing the total time by a changing
            // period would make the pulse jump. Removing the whole part keeps it from 0 up to 1.
            pulsePhase += period > 0 ? dt / period : 0;
            pulsePhase -= std::floor(pulsePhase);
            // Opacity runs from 0.04 at phase 0 to 0.20 at phase 0.5 and back, so the screen is
            // never fully covered.
            sum.a = 0.04f + 0.16f * (0.5f - 0.5f * tivra::exact::Cos(pulsePhase * 6.2831853f));
            t->color = sum;
            // The streaks in the colour moved halfway to white, crossing quicker as the ramp runs.
            const tivra::Color light((sum.r + 1) / 2, (sum.g + 1) / 2, (sum.b + 1) / 2, 0.333f);
            const float crossing = scrollTimeRange.x + progress * (scrollTimeRange.y - scrollTimeRange.x);
            for (size_t i = 0; i < funnels.size(); ++i) {
                if (tivra::Image* f = funnels[i].TryGet()) {
                    f->color = light;
                }
                // The scroll list may be shorter than the list of veils, and a crossing time of
                // zero would divide by zero below.
                if (i < funnelScrolls.size() && crossing > 0) {
                    if (Tivra3PrimeCommon::MaterialBasicScroll* s = funnelScrolls[i].TryGet()) {
                        // The first veil slides one way at full speed and the others go the
                        // opposite way at 0.7 of it. With a crossing of 0.8 seconds that is 1.25
                        // and -0.875.
                        s->scrollVector = {(i == 0 ? 1.0f : -0.7f) / crossing, 0};
                    }
                }
            }
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
