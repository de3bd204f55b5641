#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/hint_fx_manager.h"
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
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;

// The bundle's name of a sound or tune key: "ShotKickSound" is shot_kick_sound, "Sound_EndScreen_Points1"
// sound_end_screen_points1.
std::string SoundAssetName(const std::string& key) {
    std::string name;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) {
            const char before = key[i - 1];
            if ((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9')) {
                name += '_';
            }
        }
        if (c == '_' && !name.empty() && name.back() == '_') {
            continue;
        }
        name += upper ? char(c - 'A' + 'a') : c;
    }
    return name;
}

bool FieldGoalSettingsClock::IsPaused() const {
    const FGWorld* w = world.TryGet();
    return w && w->InGameSettings() && w->gameState.PauseTimeRemaining() > 0;
}

float FieldGoalSettingsClock::GameTimeLeft() const {
    const FGWorld* w = world.TryGet();
    return w ? w->gameState.TimeRemaining() : 0;
}

float FieldGoalSettingsClock::PauseTimeLeft() const {
    const FGWorld* w = world.TryGet();
    return w ? std::max(0.0f, w->gameState.PauseTimeRemaining()) : 0;
}

void FieldGoalSettingsClock::Pause() {
    if (FGWorld* w = world.TryGet(); w && w->UIState() == EUIState::Game) {
        w->SettingsPressed();
    }
}

void FieldGoalSettingsClock::Resume() {
    if (FGWorld* w = world.TryGet()) {
        w->GameSettingsScreenClosed();
    }
}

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

void FieldGoalScreens::Wire() {
    tivra::Ref<FieldGoalScreens> self(this);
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
        f->scoreTarget = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
        };
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->options.clock = [self]() -> Tivra3PrimeCommon::SettingsClock* {
            FieldGoalScreens* s = self.TryGet();
            return s && s->world && s->world->gameState.HasGameStarted ? &s->settingsClock : nullptr;
        };
        st->gameRunning = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s && s->world && s->world->controller && s->world->controller->GameStateValue() == EGameState::Game;
        };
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
                s->PlayMusic(SoundAssetName(key));
            }
        };
        end->onSubmit = [self] {
            if (FieldGoalScreens* s = self.TryGet(); s && s->world) {
                s->world->Submit();
            }
        };
        end->loading = loading;
    }
}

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
        if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && !s->IsOpen()) {
            s->Open();
        }
    }
}

void FieldGoalScreens::EnableFrameRateWarning(bool on) {
    Tivra3PrimeCommon::StoredSettings::SetInt(kFrameRateWarningEnabled, on ? 1 : 0);
    if (tivra::Image* f = FrameRateFlasher.TryGet()) {
        f->Owner().SetActive(on);
    }
}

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
        l->Owner().SetActive(!text.empty());
    }
}

void FieldGoalScreens::InitializePayout() {
    Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (!p) {
        return;
    }
    p->Owner().SetActive(payout);
    if (payout) {
        tivra::Ref<FieldGoalScreens> self(this);
        // The meter names its three sounds; the game's keys for them are in its configuration.
        p->playSound = [self](const char* key) {
            FieldGoalScreens* s = self.TryGet();
            const FGWorld* w = s ? s->world.TryGet() : nullptr;
            if (!w) {
                return;
            }
            const GlobalConfig& g = *w->globalConfig;
            const std::string k = key;
            s->PlaySound(k == "SoundPayoutMax"    ? g.SoundPayoutMax
                         : k == "SoundPayoutUp"   ? g.SoundPayoutUp
                         : k == "SoundPayoutDown" ? g.SoundPayoutDown
                                                  : k);
        };
        p->Initialize(info->payoutTable);
    }
}

float FieldGoalScreens::PayoutAnimationTime(int score) {
    const Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet();
    if (!p || !p->Owner().ActiveInHierarchy()) {
        return -1;
    }
    return p->CalculateAnimationTime(score, 0);
}

void FieldGoalScreens::BeforeFirstActionExpired() {
    if (tivra::Image* f = FrameRateFlasher.TryGet(); f && f->Owner().ActiveSelf()) {
        // Lit while the last half second of frames ran slower than 30 a second.
        const float unscaled = tivra::Time::UnscaledDeltaTime();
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

void FieldGoalScreens::FadeBlack(bool toBlack, float seconds) {
    const tivra::SceneObject* f = fade.TryGet();
    const tivra::Image* image = f ? f->GetComponent<tivra::Image>() : nullptr;
    fadeFrom = image ? image->color.a : (toBlack ? 0.0f : 1.0f);
    fadeTo = toBlack ? 1.0f : 0.0f;
    fadeSeconds = seconds;
    fadeTime = 0;
    if (seconds <= 0) {
        fadeFrom = fadeTo;
    }
}

void FieldGoalScreens::Fly(int type, Vec2 from, std::function<Vec2()> to, const std::string& text, float scalar,
                           std::function<void()> landed) {
    Tivra3PrimeCommon::FlyoffManager* f = flyoffs.TryGet();
    if (!f) {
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

void FieldGoalScreens::Announce(const Announcement& announcement, std::function<void(int)> landed) {
    if (CalloutMgr* c = callouts.TryGet()) {
        c->RequestCallout({announcement, std::move(landed)});
        return;
    }
    Presentation::Announce(announcement, std::move(landed));
}

void FieldGoalScreens::BannerShown(const CalloutRequest& request, const CalloutBanner& banner) {
    const Announcement& a = request.announcement;
    const Vec2 centre = CanvasPointOf(tivra::Ref(banner.holder->GetComponent<tivra::RectTransform>()));
    tivra::Ref<FieldGoalScreens> self(this);
    auto toScore = [self] {
        const FieldGoalScreens* s = self.TryGet();
        return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
    };
    auto points = [&](EFlyoffType type, int value, Vec2 at) {
        if (type == EFlyoffType::_INVALID) {
            return;
        }
        std::function<void(int)> landed = request.landed;
        Fly(int(type), centre + at, toScore, tivra::Format("{0}", value), float(value), [landed, value] {
            if (landed) {
                landed(value);
            }
        });
    };
    if (a.secondaryFlyoff == EFlyoffType::_INVALID) {
        points(a.flyoff, a.value, banner.attach);
    } else {
        points(a.flyoff, a.value, banner.tertiaryAttach);
        points(a.secondaryFlyoff, a.secondaryValue, banner.secondaryAttach);
    }
    if (a.timeFlyoff != EFlyoffType::_INVALID) {
        auto toClock = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->timeTarget) : Vec2(100, 1100);
        };
        Fly(int(a.timeFlyoff), centre + banner.attach, toClock, tivra::Format("{0}s", int(std::floor(a.seconds))),
            a.seconds, nullptr);
    }
}

void FieldGoalScreens::FlyTimeBonus(int bonus, std::function<void(int)> landed) {
    tivra::Ref<FieldGoalScreens> self(this);
    Fly(
        int(EFlyoffType::TimeBonus), CanvasPointOf(timeFlyoffOrigin),
        [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
        },
        tivra::Format("{0}", bonus), float(bonus),
        [landed, bonus] {
            if (landed) {
                landed(bonus);
            }
        });
}

void FieldGoalScreens::DisplayMessageLong(const std::string& text, float size) {
    if (tivra::Label* l = message.TryGet()) {
        l->SetText(text);
        messageSize = size;
        messageAge = 0;
        messageLife = 1.8f;
        quickMessage = false;
        l->Owner().SetActive(true);
    }
}

void FieldGoalScreens::DisplayMessageQuick(const std::string& text) {
    if (tivra::Label* l = message.TryGet()) {
        l->SetText(text);
        messageSize = 1.5f;
        messageAge = 0;
        messageLife = 0.7f;
        quickMessage = true;
        l->Owner().SetActive(true);
    }
}

void FieldGoalScreens::ClearMessage() {
    messageAge = messageLife;
    if (tivra::Label* l = message.TryGet()) {
        l->Owner().SetActive(false);
    }
}

void FieldGoalScreens::ShowDailyKickPopup(bool shown) {
    if (tivra::SceneObject* p = dailyPopup.TryGet()) {
        if (!shown && p->ActiveSelf()) {
            PlaySound(Keys().SoundGeneralButtonSound);
        }
        p->SetActive(shown);
    }
}

void FieldGoalScreens::TimeRemainingChanged(float seconds) {
    if (FieldGoalHud* h = counters.TryGet()) {
        h->OnTimeRemainingChanged(seconds);
    }
}

void FieldGoalScreens::ControlStateChanged(EControlState state) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnControlStateChanged(state);
    }
}

void FieldGoalScreens::ShotHudActiveChanged(bool active) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnShotHudActiveChanged();
    }
}

void FieldGoalScreens::NeedleProgressChanged(float needle) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnNeedleProgressChanged(needle);
    }
}

void FieldGoalScreens::PullPositionChanged(Vec2 screen) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnPullPositionChanged(screen);
    }
}

void FieldGoalScreens::PullAimChanged(float degrees) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnPullAimChanged(degrees);
    }
}

void FieldGoalScreens::WindChanged(tivra::Vec3 wind) {
    if (WindArrowRig* a = windArrow.TryGet()) {
        a->OnWindChanged(wind);
    }
    if (WindParticles* p = windParticles.TryGet()) {
        p->OnWindChanged(wind);
    }
    if (WindClouds* c = windClouds.TryGet()) {
        c->OnWindChanged(wind);
    }
}

void FieldGoalScreens::ScoreDisplayedChanged(int score) {
    if (FieldGoalHud* h = counters.TryGet()) {
        h->OnScoreDisplayedChanged(score);
    }
    if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet(); p && p->Owner().ActiveSelf()) {
        Start(UpdateScoreDisplayDelayed(score, kPayoutDelay));
    }
}

tivra::Routine FieldGoalScreens::UpdateScoreDisplayDelayed(int score, double delay) {
    co_await tivra::WaitSeconds(delay);
    if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet()) {
        p->OnScoreDisplayChanged(score);
    }
}

void FieldGoalScreens::ShotMade(tivra::Vec3 at) {
    const FGWorld* w = world.TryGet();
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnShotMadeParticles(at);
    }
    if (FireworksMgr* f = fireworks.TryGet(); f && w) {
        f->OnShotMade(w->gameState.CurrentShotYards(), w->gameState.CurrentStreak());
    }
    if (CameraFlashesMgr* c = cameraFlashes.TryGet(); c && w) {
        c->CurrentStreakChanged(w->gameState.CurrentStreak());
        c->ShotMade();
    }
}

void FieldGoalScreens::ShotMissed(tivra::Vec3 at) {
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnShotMissedParticles(at);
    }
    if (CameraFlashesMgr* c = cameraFlashes.TryGet(); c && world) {
        c->CurrentStreakChanged(world->gameState.CurrentStreak());
    }
}

void FieldGoalScreens::PigeonExploded(tivra::Vec3 at) {
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnPigeonExplosion(at);
    }
}

void FieldGoalScreens::Doink(int count) {
    DisplayMessageLong(count == 1 ? "Doink" : count == 2 ? "Double Doink" : "Multi Doink", 0.6f);
}

void FieldGoalScreens::EndGame2(EEndgameType ending, const GameScore& score) {
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
}

void FieldGoalScreens::ShowEndScreen(const GameScore& score) {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    const FGWorld* w = world.TryGet();
    if (!end || !w) {
        return;
    }
    const std::string timeDetail =
        score.TimeScore >= 1
            ? tivra::Format("<b>{0}s</b><size=80%> X {1}", tivra::FormatNumber(score.TimeRemainingSeconds, "0.0"),
                            w->config ? w->config->ScorePerSecondRemaining.Get() : 10)
            : "";
    end->SetRow(0, score.ShotScore);
    end->SetRow(1, score.StreakScore);
    end->SetRow(2, score.BonusScore);
    end->SetRow(3, score.TimeScore, timeDetail);
    end->SetRow(4, int(score.LongestKick));
    end->SetRow(5, score.LongestStreak);
    end->SetFinal(score.TotalScore);
    PlaySound(Keys().SoundResultsScreenMenuSounds);
    end->Show(true);
}

void FieldGoalScreens::FlyPowerupToSlot(int slot, tivra::Vec3 from, std::function<void()> bound) {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    Vec2 start{270, 700};
    if (cam && c && c->ScaleFactor() > 0) {
        start = cam->WorldToScreen(from) / c->ScaleFactor();
    }
    tivra::Ref<FieldGoalScreens> self(this);
    auto to = [self, slot] {
        const FieldGoalScreens* s = self.TryGet();
        if (!s || slot < 0 || slot >= int(s->slotButtons.size())) {
            return Vec2(480, 400);
        }
        tivra::SceneObject* b = s->slotButtons[size_t(slot)].TryGet();
        return b ? s->CanvasPointOf(tivra::Ref(b->GetComponent<tivra::RectTransform>())) : Vec2(480, 400);
    };
    Fly(int(EFlyoffType::Powerup), start, to, "+", 40, std::move(bound));
}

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
    hub.EndGame3().Add(this, [this](EEndgameType, const GameScore& score) { ShowEndScreen(score); });
}

void FieldGoalScreens::PowerupsChanged() {
    for (const tivra::Ref<PowerupBtn>& b : slotBtns) {
        if (PowerupBtn* btn = b.TryGet()) {
            btn->ShowState();
        }
    }
}

void FieldGoalScreens::CloseSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
}

const GlobalConfig& FieldGoalScreens::Keys() const {
    const FGWorld* w = world.TryGet();
    return w ? *w->globalConfig : ShippedGlobalConfig();
}

void FieldGoalScreens::CleanupToolTips(bool kill) {
    if (Tivra3PrimeCommon::HintFXManager* h = hintFX.TryGet()) {
        h->CleanupToolTips(kill);
    }
}

void FieldGoalScreens::ClearHud() {
    CleanupToolTips(false);
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->Close();
    }
    if (FieldGoalHud* h = counters.TryGet()) {
        h->StopAnimation();
    }
}

void FieldGoalScreens::PlaySound(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet(); s && !key.empty()) {
        s->Play(SoundAssetName(key));
    }
}

void FieldGoalScreens::PlayMusic(const std::string& key) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet(); s && !key.empty()) {
        s->PlayMusic(SoundAssetName(key));
    }
}

void FieldGoalScreens::StopMusic() {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->StopMusic();
    }
}

void FieldGoalScreens::PlayLoop(tivra::Ref<tivra::AudioSource>& slot, bool playing, const std::string& key,
                                double fadeOut) {
    tivra::AudioSource* a = slot.TryGet();
    if (!playing) {
        if (a) {
            a->Stop(fadeOut);
        }
        slot = {};
        return;
    }
    Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    if (a || !s || key.empty()) {
        return;
    }
    if (tivra::AudioSource* source = s->Play(SoundAssetName(key), 0, 0.5f)) {
        source->SetLoop(true);
        slot = tivra::Ref(source);
    }
}

void FieldGoalScreens::SetAmbience(bool playing) {
    PlayLoop(ambience, playing, Keys().GameAmbient, 0.5);
}

void FieldGoalScreens::SetStartScreenLoop(bool playing) {
    const FGWorld* w = world.TryGet();
    PlayLoop(startScreenLoop, playing, w ? w->globalConfig->SoundStartScreenLoop : std::string(), 0.5);
}

void FieldGoalScreens::SetGoldenBallLoop(bool playing) {
    const FGWorld* w = world.TryGet();
    PlayLoop(goldenLoop, playing, w ? w->globalConfig->GoldenBallLoop : std::string(), 0.2);
}

void FieldGoalScreens::SetPullSound(bool playing, float volume, float pitch) {
    tivra::AudioSource* p = pullSound.TryGet();
    if (!playing) {
        if (p) {
            p->Stop(0.05);
        }
        pullSound = {};
        return;
    }
    if (!p) {
        if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
            p = s->Play(SoundAssetName(Keys().ShotPullSound), 0, volume, pitch);
            if (p) {
                p->SetLoop(true);
                pullSound = tivra::Ref(p);
            }
        }
    }
    if (p) {
        p->SetVolume(std::clamp(volume * 0.5f, 0.0f, 1.0f));
        p->SetPitch(pitch);
    }
}

void FieldGoalScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (tivra::SceneObject* f = fade.TryGet()) {
        fadeTime += dt;
        const float t = fadeSeconds > 0 ? std::clamp(fadeTime / fadeSeconds, 0.0f, 1.0f) : 1.0f;
        const float alpha = fadeFrom + (fadeTo - fadeFrom) * t;
        if (auto* image = f->GetComponent<tivra::Image>()) {
            image->color.a = alpha;
            image->raycastTarget = alpha > 0.5f;
        }
        f->SetActive(alpha > 0.001f);
    }
    if (tivra::Label* l = message.TryGet(); l && l->Owner().ActiveSelf()) {
        messageAge += dt;
        const float pop = std::min(1.0f, messageAge / 0.15f);
        const float out = std::clamp((messageLife - messageAge) / 0.25f, 0.0f, 1.0f);
        l->Owner().SetLocalScale(messageSize * (0.7f + 0.3f * pop) * (quickMessage ? 1 + 0.3f * (1 - out) : 1));
        l->color.a = out;
        if (messageAge > messageLife) {
            l->Owner().SetActive(false);
        }
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->IsOpen()) {
        s->Refresh();
    }
    // While power-ups are active the screen pulses in the mean of their colours, the pulse quickening over the
    // mean of their active times from the moment the tint first showed.
    if (tivra::Image* t = tint.TryGet()) {
        const PowerupMgr* m = powerups.TryGet();
        const std::vector<EPowerupType> active = m ? m->GetActivePowerupTypes() : std::vector<EPowerupType>{};
        const bool wasShown = t->Owner().ActiveSelf();
        t->Owner().SetActive(!active.empty());
        if (!active.empty() && world) {
            tivra::Color sum(0, 0, 0, 1);
            float ramp = 0;
            for (EPowerupType type : active) {
                const PowerupTuning& tuning = world->powerupLibrary->GetTuning(world->Config().GameMode(), type);
                const tivra::Color c = tuning.fxColor;
                sum.r += c.r * FXColorMult / float(active.size());
                sum.g += c.g * FXColorMult / float(active.size());
                sum.b += c.b * FXColorMult / float(active.size());
                ramp += tuning.SecondsActive / float(active.size());
            }
            if (!wasShown) {
                tintTime = 0;
                pulsePhase = 0;
            }
            tintTime += dt;
            const float progress = ramp > 0 ? std::clamp(tintTime / ramp, 0.0f, 1.0f) : 1.0f;
            const float period = pulseTimeRange.x + progress * (pulseTimeRange.y - pulseTimeRange.x);
            pulsePhase += period > 0 ? dt / period : 0;
            pulsePhase -= std::floor(pulsePhase);
            sum.a = 0.04f + 0.16f * (0.5f - 0.5f * tivra::exact::Cos(pulsePhase * 6.2831853f));
            t->color = sum;
            // The streaks in the colour moved halfway to white, crossing quicker as the ramp runs.
            const tivra::Color light((sum.r + 1) / 2, (sum.g + 1) / 2, (sum.b + 1) / 2, 0.333f);
            const float crossing = scrollTimeRange.x + progress * (scrollTimeRange.y - scrollTimeRange.x);
            for (size_t i = 0; i < funnels.size(); ++i) {
                if (tivra::Image* f = funnels[i].TryGet()) {
                    f->color = light;
                }
                if (i < funnelScrolls.size() && crossing > 0) {
                    if (Tivra3PrimeCommon::MaterialBasicScroll* s = funnelScrolls[i].TryGet()) {
                        s->scrollVector = {(i == 0 ? 1.0f : -0.7f) / crossing, 0};
                    }
                }
            }
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
