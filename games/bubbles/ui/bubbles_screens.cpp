#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_timer.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/skip_overlay.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

std::string BubblesScreens::ModeTitle(EGameMode mode) {
    switch (mode) {
        case EGameMode::Beginner:
            return "BEGINNER";
        case EGameMode::SuddenDeath:
            return "SUDDEN DEATH";
        case EGameMode::Puzzle:
            return "PUZZLE";
        case EGameMode::Blitz:
            return "BLITZ";
        case EGameMode::Time:
            return "TIME ATTACK";
        case EGameMode::Daily:
            return "DAILY PUZZLE";
        case EGameMode::TurboDaily:
            return "TURBO DAILY";
        default:
            return "CLASSIC";
    }
}

std::pair<std::string, std::string> BubblesScreens::ModePopupText(EGameMode mode) {
    switch (mode) {
        case EGameMode::SuddenDeath:
            return {"SUDDEN DEATH", "Every shot pushes a new row in from the top. Keep the board off the line!"};
        case EGameMode::Blitz:
            return {"BLITZ", "Rows drop on a timer that speeds up as the game goes on. Shoot fast!"};
        case EGameMode::Puzzle:
            return {"PUZZLE", "One hopper of bubbles, no new rows. Clear the whole board for a time bonus."};
        case EGameMode::Daily:
            return {"DAILY PUZZLE", "Today's board is the same for everyone. Clear it with the bubbles you have."};
        case EGameMode::TurboDaily:
            return {"TURBO DAILY", "Today's board against the clock: clear it fast, every second left scores."};
        default:
            return {ModeTitle(mode), "Pop groups of three or more of a colour before the board reaches the line."};
    }
}

std::string BubblesScreens::FlyoutText(int points) {
    if (points <= 999) {
        return tivra::Format("{0:N0}", points);
    }
    const int64_t tenths = (int64_t(points) + 50) / 100;
    return tenths % 10 == 0 ? tivra::Format("{0:N0}K", int(tenths / 10))
                            : tivra::Format("{0:N0}.{1}K", int(tenths / 10), int(tenths % 10));
}

const std::vector<BubblesScreens::FlyoutStyle>& BubblesScreens::FlyoutStyles() {
    // Every number goes a second after it shows; the bigger ones take longer over their fade.
    static const std::vector<FlyoutStyle> kStyles{{0, {.textScale = 0.8f, .lifeTime = 0.85f, .fadeOut = 0.15f}},
                                                  {40, {.textScale = 0.95f, .lifeTime = 0.85f, .fadeOut = 0.15f}},
                                                  {100, {.textScale = 1.1f, .lifeTime = 0.8f, .fadeOut = 0.2f}},
                                                  {1000, {.textScale = 1.3f, .lifeTime = 0.75f, .fadeOut = 0.25f}},
                                                  {5000, {.textScale = 1.5f, .lifeTime = 0.7f, .fadeOut = 0.3f}}};
    return kStyles;
}

Tivra3PrimeCommon::FlyoutLook BubblesScreens::FlyoutLookOf(int points, int styleOverride) {
    const std::vector<FlyoutStyle>& styles = FlyoutStyles();
    if (styleOverride >= 0) {
        return styles[size_t(std::min(styleOverride, int(styles.size()) - 1))].look;
    }
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) {
        if (it->breakpoint < points) {
            return it->look;
        }
    }
    return styles.front().look;
}

void BubblesScreens::OnStart() {
    Wire();
    GiveButtonsHaptics();
    // The flyouts warm up as the bubbles do: a big shot's burst then makes no objects during play.
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->WarmUp(kFlyoutsWarmedUp);
    }
    if (BoardCameraFit* fit = cameraFit.TryGet()) {
        // The board fills the screen under the heads-up panel, whether it shows or not.
        fit->topInset = [self = Ref<BubblesScreens>(this)]() -> float {
            BubblesScreens* s = self.TryGet();
            // Under the colours' row when it shows.
            tivra::SceneObject* top = !s                                                      ? nullptr
                                      : s->colorsPanel && s->colorsPanel->ActiveInHierarchy() ? s->colorsPanel.TryGet()
                                                                                              : s->hudTop.TryGet();
            const auto* rect = top ? top->GetComponent<tivra::RectTransform>() : nullptr;
            if (!rect) {
                return -1;
            }
            // Down to the panel's foot, with a little room under it.
            const tivra::RectF r = rect->ScreenRect();
            return r.height > 0 ? float(tivra::Display::Height()) - r.y + r.height * 0.1f : -1.0f;
        };
    }
}

void BubblesScreens::Wire() {
    if (wired) {
        return;
    }
    wired = true;
    WireStartButtons();
    WireSettings();
    WireHelpers();
    WirePopupAndTutorial();
    WireRoundSummary();
}

void BubblesScreens::WireStartButtons() {
    using Tivra3PrimeCommon::WhileAlive;
    if (tivra::Button* b = pauseButton.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [](BubblesScreens& s) { s.PausePressed(); }));
    }
}

void BubblesScreens::WireSettings() {
    using Tivra3PrimeCommon::WhileAlive;
    auto play = WhileAlive(this, [](BubblesScreens& s, const char* key) { s.PlaySound(key); });
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->playSound = play;
        st->clock = WhileAlive(this, [](BubblesScreens& s) -> TivProto::ProtoTimer* {
            BubblePopperWorld* w = s.World();
            return w && w->match ? w->gameTimer.TryGet() : nullptr;
        });
        st->options.clock = WhileAlive(this, [](BubblesScreens& s) -> Tivra3PrimeCommon::SettingsClock* {
            BubblePopperWorld* w = s.World();
            TivProto::ProtoTimer* t = w && w->match ? w->gameTimer.TryGet() : nullptr;
            if (!t || !t->IsConfigured()) {
                return nullptr;
            }
            s.pauseScreenClock.timer = t;
            s.pauseScreenClock.screens = &s;
            return &s.pauseScreenClock;
        });
        st->gameRunning = WhileAlive(this, [](BubblesScreens& s) {
            BubblePopperWorld* w = s.World();
            return w && w->CurrentPhase() == BubblePopperWorld::Phase::Playing;
        });
        st->pauseLimit = WhileAlive(this, [](BubblesScreens& s) {
            BubblePopperWorld* w = s.World();
            return w && w->settings ? int(w->settings->PauseLimit) : 99999;
        });
        st->allowedToOpen = WhileAlive(this, [](BubblesScreens& s) {
            BubblePopperWorld* w = s.World();
            // Not once the round is over, nor over the tutorial, a powerup's explanation or the mode's popup, which
            // hold the clock themselves, but when focus loss opens it.
            const bool held =
                !s.pauseOverHolders && ((s.tutorial && s.tutorial->ActiveSelf()) || (s.popup && s.popup->ActiveSelf()));
            return !w || (w->CurrentPhase() != BubblePopperWorld::Phase::Outro &&
                          (s.pauseOverHolders || !w->InTutorial()) && !held);
        });
        st->onOpened = WhileAlive(this, [](BubblesScreens& s) {
            BubblePopperWorld* w = s.World();
            if (!w) {
                return;
            }
            if (InputHandler* i = s.input.TryGet()) {
                i->Cancel();
            }
            w->PauseOpened();
            // The one track of play holds under the pause tune while the game is paused.
            TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
            if (GameplayMusicController* m = s.gameplayMusic.TryGet(); m && clock && clock->IsPaused()) {
                m->OnApplicationPauseStateChange(true);
            }
        });
        st->onClosed = WhileAlive(this, [](BubblesScreens& s) {
            if (GameplayMusicController* m = s.gameplayMusic.TryGet()) {
                m->OnApplicationPauseStateChange(false);
            }
            // What stands over the pause screen goes with it.
            if (Tivra3PrimeCommon::HowToPlayPager* pager = s.howToPlay.TryGet();
                pager && s.pagerOverPause && pager->IsOpen()) {
                pager->CloseQuietly();
            }
            // What was put off comes now, if the round still runs.
            if (auto show = std::exchange(s.afterPause, nullptr);
                show && s.World() && s.World()->CurrentPhase() == BubblePopperWorld::Phase::Playing) {
                show();
            }
        });
        st->onEndGame = WhileAlive(this, [](BubblesScreens& s) {
            if (s.confirm) {
                s.confirm->Open();
            }
        });
        st->volumesChanged = WhileAlive(this, [](BubblesScreens& s) {
            if (s.sound) {
                s.sound->ApplyVolumes();
            }
        });
        st->choices.clear();
    }
}

void BubblesScreens::WireHelpers() {
    using Tivra3PrimeCommon::WhileAlive;
    auto play = WhileAlive(this, [](BubblesScreens& s, const char* key) { s.PlaySound(key); });
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet()) {
        c->playSound = play;
        c->onConfirm = WhileAlive(this, [](BubblesScreens& s) {
            if (s.settings) {
                s.settings->CloseQuietly();
            }
            if (s.World()) {
                s.World()->AbortPressed();
            }
        });
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->playSound = play;
    }
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->timeLeft = WhileAlive(this, [](BubblesScreens& s) -> float {
            BubblePopperWorld* w = s.World();
            if (!w || !w->settings) {
                return 300;
            }
            TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
            const double left = clock && clock->IsConfigured() ? double(clock->TimeRemainingSecondsUnprotected())
                                                               : double(int(w->settings->Time));
            // The display rounds a time up to its whole seconds: half a second under ours reads as ours.
            return ShownTimeLeft(left);
        });
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->options.text = FlyoutText;
        f->target =
            WhileAlive(this, [](BubblesScreens& s) { return Tivra3PrimeCommon::ScoreOnCanvas(s.score, s.canvas); });
    }
}

void BubblesScreens::WirePopupAndTutorial() {
    using Tivra3PrimeCommon::WhileAlive;
    if (tivra::Button* b = popupClose.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [](BubblesScreens& s) {
                           s.PlaySound("SoundGeneralButtonSound");
                           if (tivra::SceneObject* p = s.popup.TryGet()) {
                               p->SetActive(false);
                           }
                           s.ReleaseClock(ClockHolder::Popup);
                           if (auto done = std::exchange(s.popupClosed, nullptr)) {
                               done();
                           }
                       }));
    }
    if (tivra::Button* b = tutorialContinue.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [](BubblesScreens& s) {
                           if (!s.walk.OnContinue(tivra::Time::UnscaledNow())) {
                               return;
                           }
                           s.PlaySound("SoundGeneralButtonSound");
                           if (s.walk.Active()) {
                               s.ShowTutorialPage();
                           } else {
                               s.EndTutorial();
                           }
                       }));
    }
    if (tivra::Button* b = tutorialSkip.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [](BubblesScreens& s) {
                           if (!s.walk.OnSkip(tivra::Time::UnscaledNow())) {
                               return;
                           }
                           s.PlaySound("SoundGeneralButtonSound");
                           // A skipped tutorial offers no more explanations, in this game or later ones.
                           Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kSkipTutorial, 1);
                           s.EndTutorial();
                       }));
    }
}

void BubblesScreens::WireRoundSummary() {
    using Tivra3PrimeCommon::WhileAlive;
    // Either button of the rounds' summary closes it, its count finished, and goes on its own way.
    const auto closeRoundSummary = [](BubblesScreens& s, const char* sound) {
        s.PlaySound(sound);
        if (s.roundCountClock >= 0) {
            s.CountRoundSummary(60);
        }
        if (tivra::SceneObject* r = s.roundSummary.TryGet()) {
            r->SetActive(false);
        }
    };
    if (tivra::Button* b = nextRoundButton.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [closeRoundSummary](BubblesScreens& s) {
                           closeRoundSummary(s, "SoundStartButton");
                           if (auto next = std::exchange(s.nextRound, nullptr)) {
                               s.submitRounds = nullptr;
                               next();
                           }
                       }));
    }
    if (tivra::Button* b = submitRoundsButton.TryGet()) {
        b->onClick.Add(this, WhileAlive(this, [closeRoundSummary](BubblesScreens& s) {
                           closeRoundSummary(s, "SoundSubmitScoreButton");
                           if (auto submit = std::exchange(s.submitRounds, nullptr)) {
                               s.nextRound = nullptr;
                               submit();
                           }
                       }));
    }
}

void BubblesScreens::PlaySound(const std::string& key, float delay) {
    const std::string_view asset = SoundAssetFor(key);
    if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet(); p && !asset.empty()) {
        p->Play(asset, delay);
    }
}

void BubblesScreens::PlayMusic(const std::string& key) {
    BubblePopperWorld* w = World();
    GameplayMusicController* layered = gameplayMusic.TryGet();
    // Play's music is the layered sets, or the one track when the music's record asks for it.
    const tivra::Value* multi = w && w->tracksRecord.IsObject() ? w->tracksRecord.Find("multiTrack") : nullptr;
    if (key == "MusicInGame" && layered && w && w->match) {
        if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet()) {
            p->StopMusic();
        }
        musicPlaying = key;
        if (!layered->IsPlaying()) {
            const bool single = multi && multi->IsBool() && !multi->AsBool();
            const tivra::Value* warn =
                w->tracksRecord.IsObject() ? w->tracksRecord.Find("lastTrackIsWarning") : nullptr;
            layered->singleTrack = single;
            layered->lastTrackIsWarning = !single && !(warn && warn->IsBool() && !warn->AsBool());
            layered->sets = single ? DynamicMusicTune::SingleTrack(std::string(MusicAssetFor(key)))
                                   : DynamicMusicTune::FromRecord(w->tracksRecord);
            layered->Begin();
            mood.Start(MoodTuning::FromRecord(w->moodRecord), int(w->match->Settings().Colors));
            layered->TensionChanged(mood.TensionLevel());
            layered->ExcitementChanged(mood.ExcitementLevel(), mood.Warning());
        }
        return;
    }
    musicPlaying = key;
    const std::string_view asset = MusicAssetFor(key);
    if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet(); p && !asset.empty()) {
        p->PlayMusic(asset);
    }
}

void BubblesScreens::StopMusic() {
    musicPlaying.clear();
    mood.Stop();
    if (GameplayMusicController* layered = gameplayMusic.TryGet()) {
        layered->Stop();
    }
    if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet()) {
        p->StopMusic();
    }
}

// ---- The menu ----

void BubblesScreens::ApplySkin() {
    BubblePopperWorld* w = World();
    const bool pn = w && w->settings && w->settings->Skin() == ESkin::PN;
    // The skin's record names its pictures; without one the skin's own pair stands.
    auto named = [&](const char* key, const char* fallback) {
        const tivra::Value* v = w && w->skinRecord.IsObject() ? w->skinRecord.Find(key) : nullptr;
        return v && v->IsString() ? v->AsString() : std::string(fallback);
    };
    if (tivra::SpriteRenderer* b = backdrop.TryGet()) {
        b->sprite = Tivra3PrimeCommon::ArtLibrary::World(named("backdrop", pn ? "bg_board_pn" : "bg_board_zw"));
    }
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(named("logo", pn ? "logo_pn" : "logo_zw"));
    }
    if (BoardView* v = board.TryGet()) {
        v->skinPN = pn;
    }
}

void BubblesScreens::SetupMainMenu() {
    using Tivra3PrimeCommon::WhileAlive;
    UIMainMenuPanel* panel = mainMenu.TryGet();
    if (!panel) {
        return;
    }
    UIMainMenuPanelDM model;
    model.OnStartClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            s.PlaySound("SoundStartButton");
            w->StartPressed();
            if (w->UserStartedTheGame()) {
                s.onStartedGame.Raise();
            }
        }
    });
    model.OnHowToPlayClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            s.PlaySound("SoundHowToPlayButton");
            w->ShowTutorialPressed();
        }
    });
    model.OnProTipsClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            s.PlaySound("SoundHowToPlayButton");
            w->ShowProTipsPressed();
        }
    });
    model.OnSettingsClicked = WhileAlive(this, [](BubblesScreens& s) { s.ShowSettingsWindow(); });
    model.OnStartedGame = &onStartedGame;
    panel->vibrate = WhileAlive(this, [](BubblesScreens& s) { s.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); });
    panel->Setup(std::move(model));
}

void BubblesScreens::ShowSettingsWindow() {
    // A settings window opened over an instruction window closes that one first.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet(); pager && pager->IsOpen()) {
        pager->Close();
    }
    if (settings) {
        settings->Open();
    }
}

void BubblesScreens::ShowMainMenu() {
    Wire();
    ApplySkin();
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
        SetupMainMenu();
        menuShowClock = 0;
        menuHideClock = -1;
        AnimateMenu(0);
    }
    BubblePopperWorld* w = World();
    if (w && w->settings) {
        if (tivra::Label* m = modeName.TryGet()) {
            m->SetText(ModeTitle(w->settings->GameMode()));
        }
        pagerPages = PagerPages::None;
        FillPager(PagerPages::Rules);
    }
}

void BubblesScreens::FillPager(PagerPages pages) {
    BubblePopperWorld* w = World();
    if (pages == pagerPages || !w || !w->settings) {
        return;
    }
    const auto& build = pages == PagerPages::Tips ? buildProTips : buildHowToPlay;
    if (build) {
        build(*this, w->settings->GameMode());
        pagerPages = pages;
    }
}

void BubblesScreens::ShowProTipsWindow(std::function<void()> onPlay) {
    Wire();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        onPlay();
        return;
    }
    FillPager(PagerPages::Tips);
    pager->onPlay = [onPlay] { onPlay(); };
    pager->Open();
    GiveButtonsHaptics();
}

void BubblesScreens::HideContent(std::function<void()> onHidden) {
    // Once: the board's arrival asks again while the screen fades.
    if (tivra::SceneObject* s = startScreen.TryGet(); s && s->ActiveSelf() && menuHideClock < 0) {
        if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
            panel->Hide(std::move(onHidden));
        }
        menuShowClock = -1;
        menuHideClock = 0;
        AnimateMenu(0);
    } else if (onHidden && menuHideClock < 0) {
        onHidden();  // nothing stands to hide
    }
}

void BubblesScreens::AnimateMenu(float dt) {
    tivra::SceneObject* s = startScreen.TryGet();
    if (!s || (menuShowClock < 0 && menuHideClock < 0)) {
        return;
    }
    auto* group = s->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = s->AddComponent<tivra::CanvasGroup>();
    }
    tivra::SceneObject* mark = logo ? &logo->Owner() : nullptr;
    if (menuShowClock >= 0) {
        menuShowClock += dt;
        const float t = std::clamp(menuShowClock / kMenuShowSeconds, 0.0f, 1.0f);
        const float eased = 1 - (1 - t) * (1 - t);
        group->alpha = eased;
        if (mark) {
            const float k = 1.12f - 0.12f * eased;
            mark->SetLocalScale({k, k, 1});
        }
        if (t >= 1) {
            menuShowClock = -1;
            // Buttons wake once the screen stands.
            if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
                panel->Anim_OnShowFinished();
            }
        }
        return;
    }
    menuHideClock += dt;
    const float t = std::clamp(menuHideClock / kMenuHideSeconds, 0.0f, 1.0f);
    group->alpha = 1 - t * t;
    if (mark) {
        const float k = 1 - 0.08f * t;
        mark->SetLocalScale({k, k, 1});
    }
    if (t >= 1) {
        menuHideClock = -1;
        if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
            panel->Anim_OnHideFinished();
        }
        s->SetActive(false);
        group->alpha = 1;
        if (mark) {
            mark->SetLocalScale({1, 1, 1});
        }
    }
}

void BubblesScreens::HideBackgroundAndDisengage() {
    HideContent();
    if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
        panel->OnHide();
    }
}

void BubblesScreens::ShowTutorialWindow(std::function<void()> onPlay, bool didSkipStartScreen) {
    Wire();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        onPlay();
        return;
    }
    FillPager(PagerPages::Rules);
    pager->onPlay = [onPlay] { onPlay(); };
    // With no menu behind the window, closing it starts the game as its PLAY does.
    if (!pager->Open(didSkipStartScreen ? std::function<void()>([onPlay] { onPlay(); }) : nullptr)) {
        onPlay();
    }
    GiveButtonsHaptics();
}

bool BubblesScreens::PutOffWhilePaused(std::function<void()> show) {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet(); st && st->IsOpen()) {
        afterPause = std::move(show);
        return true;
    }
    return false;
}

void BubblesScreens::ShowTutorial(std::function<void()> onClose) {
    BubblePopperWorld* w = World();
    if (!tutorial.TryGet() || !w || !w->match) {
        onClose();
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, onClose] {
            if (BubblesScreens* s = later.TryGet()) {
                s->ShowTutorial(onClose);
            }
        })) {
        return;
    }
    tutorialFinished = std::move(onClose);
    // A page about the board's powerups shows only while a bubble carries one.
    Ref<BubblesScreens> self(this);
    walk.canShow = [self](const TutorialPage& page) {
        BubblesScreens* s = self.TryGet();
        return page.target != TutorialTarget::Collectables || (s && !s->TutorialTargets(page.target).empty());
    };
    walk.Start(TutorialPages(w->match->Mode()), tivra::Time::UnscaledNow());
    if (!walk.Active()) {
        EndTutorial();
        return;
    }
    HoldClock(ClockHolder::Tutorial);
    PlaySound("PopupMessage");
    tutorial->SetActive(true);
    ShowTutorialPage();
}

void BubblesScreens::OfferPowerupTutorial(int definitionId) {
    BubblePopperWorld* w = World();
    // An entry that skips the rules skips these explanations too.
    if (!w || !w->match || !w->settings || w->settings->SkipRules || !tutorial.TryGet() || tutorial->ActiveSelf() ||
        walk.Active() || Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerFlags::kSkipTutorial, 0)) {
        return;
    }
    const PowerupDefinition* definition = w->match->Config().GetPowerupDefinition(definitionId);
    if (!definition) {
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, definitionId] {
            if (BubblesScreens* s = later.TryGet()) {
                s->OfferPowerupTutorial(definitionId);
            }
        })) {
        return;
    }
    const std::string key = PowerupTutorialKey(definition->DisplayName);
    if (Tivra3PrimeCommon::StoredSettings::GetFlag(key.c_str(), 0)) {
        return;
    }
    Tivra3PrimeCommon::StoredSettings::SetInt(key.c_str(), 1);
    walk.canShow = nullptr;
    walk.Start({PowerupTutorialPage(*definition)}, tivra::Time::UnscaledNow());
    tutorialFinished = nullptr;
    HoldClock(ClockHolder::Tutorial);
    tutorial->SetActive(true);
    ShowTutorialPage();
}

void BubblesScreens::ShowTutorialPage() {
    const TutorialPage* page = walk.Page();
    if (!page) {
        return;
    }
    tutorialTitle->SetText(page->title);
    tutorialText->SetText(page->text);
    tutorialCounter->SetText(walk.PageCount() > 1 ? tivra::Format("{0} / {1}", walk.CurrentPage() + 1, walk.PageCount())
                                                  : std::string("NEW POWERUP"));
    if (tivra::Label* caption =
            tutorialContinue.TryGet() ? tutorialContinue->Owner().GetComponentInChildren<tivra::Label>() : nullptr) {
        // A lone explanation is closed; the tutorial's last page starts play.
        caption->SetText(walk.PageCount() == 1                        ? "GOT IT"
                         : walk.CurrentPage() + 1 >= walk.PageCount() ? "PLAY"
                                                                      : "CONTINUE");
    }
    pointerPhase = 0;
    PlaceTutorialMarks(0);
}

void BubblesScreens::EndTutorial() {
    walk.Close();
    if (tivra::SceneObject* t = tutorial.TryGet()) {
        t->SetActive(false);
    }
    ReleaseClock(ClockHolder::Tutorial);
    if (auto done = std::exchange(tutorialFinished, nullptr)) {
        done();
    }
}

std::vector<glm::vec2> BubblesScreens::TutorialTargets(TutorialTarget target) const {
    BubblePopperWorld* w = World();
    const BoardView* view = board.TryGet();
    if (!w || !w->match || !view) {
        return {};
    }
    const Match& m = *w->match;
    switch (target) {
        case TutorialTarget::Launcher:
            return {view->Muzzle()};
        case TutorialTarget::Hopper: {
            // The slot under the rack's centre.
            const Hopper& h = m.GetHopper();
            if (h.SlotCount() == 0) {
                return {h.centre};
            }
            return {h.SlotPosition(h.GetClosestPositionIndex(h.centre + glm::vec2(0, -1)))};
        }
        case TutorialTarget::Powerups:
            return view->inventorySlots.empty() ? std::vector<glm::vec2>{} : std::vector{view->inventorySlots[0]};
        case TutorialTarget::Collectables: {
            std::vector<glm::vec2> out;
            const GameGrid& b = m.GetBoard();
            for (BubbleId id : b.GetRemainingBubbles()) {
                const Bubble& s = b.Get(id);
                if (s.circleCollider.enabled && s.CollectableId) {
                    out.push_back(b.GridPosition() + b.GridToLocal(s.GridPosition));
                }
            }
            return out;
        }
        case TutorialTarget::None:
            break;
    }
    return {};
}

BubblesScreens::TutorialPanelPlace BubblesScreens::PlaceTutorialPanel(TutorialTarget target,
                                                                      const std::vector<tivra::Vec2>& marks,
                                                                      tivra::Vec2 room, tivra::Vec2 panel,
                                                                      tivra::Vec2 launcher, tivra::Vec2 rackTop,
                                                                      float boardX, float boardRight) {
    // A wide window leaves the sea beside the column: the panel stands there, level with what its page is about,
    // a little smaller where the room is narrower than the panel.
    const float side = room.x - boardRight - 32;
    if (side >= panel.x * 0.6f) {
        const float scale = std::min(1.0f, side / panel.x);
        float y = launcher.y;
        if (!marks.empty()) {
            y = 0;
            for (const tivra::Vec2& m : marks) {
                y += m.y / float(marks.size());
            }
        }
        const float low = panel.y * scale / 2 + 8, high = room.y - panel.y * scale / 2 - 8;
        return {{(boardRight + room.x) / 2, high > low ? std::clamp(y, low, high) : room.y / 2}, scale};
    }
    tivra::Vec2 centre{boardX, 0};
    if (target == TutorialTarget::Collectables && !marks.empty()) {
        // Under the lowest of the bubbles it rings.
        float lowest = marks[0].y;
        for (const tivra::Vec2& m : marks) {
            lowest = std::min(lowest, m.y);
        }
        centre.y = lowest - 70 - panel.y / 2;
    } else if (!marks.empty() && (target == TutorialTarget::Hopper || target == TutorialTarget::Powerups)) {
        // Just above the rack or the slot it points at, over the empty foot of the well.
        centre.y = std::max(marks[0].y + 64, rackTop.y + 40) + panel.y / 2;
    } else if (target == TutorialTarget::Launcher) {
        // The aim: at the top, over the heads-up panel, so that the launcher, the pointer's sweep above it and the
        // board under it stay in view.
        centre.y = room.y - panel.y / 2;
    } else {
        // A page about the board as a whole: over the rack, under the board.
        centre.y = std::min(rackTop.y, launcher.y - 40) - panel.y / 2;
    }
    const float low = panel.y / 2 + 8, high = room.y - panel.y / 2 - 8;
    centre.y = high > low ? std::clamp(centre.y, low, high) : room.y / 2;
    return {centre, 1};
}

void BubblesScreens::PlaceTutorialMarks(float dt) {
    const TutorialPage* page = walk.Page();
    const std::vector<glm::vec2> targets = page ? TutorialTargets(page->target) : std::vector<glm::vec2>{};
    // The panel stands beside what its page is about, so that the board stays in view, and wholly on the screen.
    tivra::SceneObject* panel = tutorialPanel.TryGet();
    BubblePopperWorld* w = World();
    if (panel && page && w) {
        tivra::RectTransform* r = panel->GetComponent<tivra::RectTransform>();
        tivra::SceneObject* parent = panel->Parent();
        tivra::RectTransform* room = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
        if (r && room) {
            std::vector<tivra::Vec2> marks;
            for (const glm::vec2& t : targets) {
                marks.push_back(OnCanvas(t));
            }
            const BoardView* view = board.TryGet();
            const glm::vec2 hopper = w->match ? w->match->GetHopper().centre : w->hopperCentre;
            const tivra::Vec2 launcher = OnCanvas(view ? view->Muzzle() : hopper);
            const tivra::Vec2 rackTop = OnCanvas(hopper + glm::vec2(0, 2.3f));
            const float boardX = OnCanvas({(w->frame.left + w->frame.right) / 2, 0}).x;
            const float boardRight = OnCanvas({w->frame.right + 0.4f, 0}).x;
            const TutorialPanelPlace place =
                PlaceTutorialPanel(page->target, marks, room->Size(), r->Size(), launcher, rackTop, boardX, boardRight);
            r->anchoredPosition = place.centre - room->Size() / 2.0f;
            panel->SetLocalScale({place.scale, place.scale, 1});
        }
    }
    pointerPhase += dt;
    // A ring comes in from five times its size onto what it marks over a fifth of a second, fading in, then
    // pulses there.
    const float in = std::clamp(pointerPhase / 0.2f, 0.0f, 1.0f);
    const float pulse = in < 1 ? 5 + in * (1 - 5) : 1.0f + 0.08f * tivra::exact::Sin((pointerPhase - 0.2f) * 6.0f);
    for (size_t i = 0; i < tutorialHighlights.size(); ++i) {
        tivra::SceneObject* ring = tutorialHighlights[i].TryGet();
        if (!ring) {
            continue;
        }
        const bool on = i < targets.size();
        ring->SetActive(on);
        if (on) {
            tivra::RectTransform* r = ring->GetComponent<tivra::RectTransform>();
            // A ring round a board bubble fits the bubble; the others ring the launcher, the rack or a slot.
            float size = 104;
            if (page && page->target == TutorialTarget::Collectables) {
                BubblePopperWorld* cw = World();
                const float bubble = cw && cw->match ? cw->match->Config().BubbleSize : 1.0f;
                size = 1.45f * (OnCanvas(targets[i] + glm::vec2(bubble, 0)).x - OnCanvas(targets[i]).x);
            }
            // It stays wholly on the screen, pulse and all: one round a slot at the screen's foot stands just
            // inside it.
            tivra::Vec2 at = OnCanvas(targets[i]);
            const tivra::SceneObject* dim = ring->Parent();
            if (const tivra::RectTransform* room = dim ? dim->GetComponent<tivra::RectTransform>() : nullptr) {
                const float half = size * 0.55f;
                const tivra::Vec2 extent = room->Size();
                if (extent.x > 2 * half && extent.y > 2 * half) {
                    at = {std::clamp(at.x, half, extent.x - half), std::clamp(at.y, half, extent.y - half)};
                }
            }
            r->anchoredPosition = at;
            r->sizeDelta = {size, size};
            ring->SetLocalScale({pulse, pulse, 1});
            if (tivra::Image* image = ring->GetComponentInChildren<tivra::Image>()) {
                image->color.a = in;
            }
        }
    }
    tivra::SceneObject* pointer = tutorialPointer.TryGet();
    if (!pointer) {
        return;
    }
    const bool shown = page && page->pointer != PointerState::Hidden && !targets.empty();
    pointer->SetActive(shown);
    if (!shown) {
        return;
    }
    // A tap bobs on the spot; a drag runs from the slot to the rack; an aim sweeps above the launcher.
    const tivra::Vec2 at = OnCanvas(targets[0]);
    const float t = pointerPhase - 1.6f * float(int(pointerPhase / 1.6f));
    tivra::Vec2 offset{0, 0};
    switch (page->pointer) {
        case PointerState::Tap:
            // Under what it taps, or over it where the screen ends below.
            offset = {0, (at.y < 80 ? 30.0f : -30.0f) + 12 * tivra::exact::Sin(pointerPhase * 5.0f)};
            break;
        case PointerState::Drag: {
            BubblePopperWorld* w = World();
            const tivra::Vec2 rack = w && w->match ? OnCanvas(w->match->GetHopper().centre) : at;
            offset = (rack - at) * std::min(t / 1.2f, 1.0f);
            break;
        }
        case PointerState::Aim:
            offset = {120 * tivra::exact::Sin(pointerPhase * 1.8f), 150};
            break;
        case PointerState::Hidden:
            break;
    }
    pointer->GetComponent<tivra::RectTransform>()->anchoredPosition = at + offset;
}

// ---- Play ----

void BubblesScreens::BoardReady(Match& m) {
    Wire();
    ApplySkin();
    // The pause screen counts the pauses left only where the limit is a small number (99 at most).
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        BubblePopperWorld* w = World();
        const bool counted = w && w->settings && int(w->settings->PauseLimit) <= 99;
        st->options.pauseCountShownBelow = counted ? std::numeric_limits<int>::max() : -1;
    }
    BoardView* view = board.TryGet();
    if (!view) {
        return;
    }
    view->match = [w = world] { return w ? w->match.get() : nullptr; };
    // A collected powerup is announced by its name, in its colour, once it is in its slot.
    view->powerupLanded = [self = Ref<BubblesScreens>(this)](int definitionId) {
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        const PowerupDefinition* d = w && w->match ? w->match->Config().GetPowerupDefinition(definitionId) : nullptr;
        if (!s) {
            return;
        }
        // It sounds as collected when its name shows.
        if (d && w->match->Playing()) {
            s->EnqueuePowerupMessage(
                {.text = tivra::Format("<color=#{0}>{1}</color>", AnnouncementColor(d->Color.rgb), d->DisplayName),
                 .collected = true});
        }
        s->TriggerDelayedMessageAction();
    };
    ResetRoundMessages();
    view->Build(m);
    PrepareQuotaPanel(m);
    ListenToBoard(m.events);
    ListenToRound(m.events);
    ResetScore(m);
    if (InputHandler* i = input.TryGet()) {
        i->world = World();
        if (UIPowerupsPanel* panel = i->powerupsPanel.TryGet()) {
            panel->world = World();
        }
        if (BubblePopperWorld* w = World()) {
            w->autoFire = [in = input] {
                if (InputHandler* h = in.TryGet()) {
                    h->TriggerAutoFire();
                }
            };
        }
    }
}

void BubblesScreens::ResetRoundMessages() {
    for (TimeWarning& warning : warnings) {
        warning.triggered = false;
    }
    // A new round drops what the last one left queued.
    colorMessages.clear();
    colorMessageSpeeds = {};
    powerupMessages.clear();
    powerupMessageSpeeds = {};
    powerupNoticeShown = false;
    shownPowerupMessage.reset();
    delayedMessageAction.clear();
    shownColorMessage = -1;
    colorMessageLeft = 0;
    lastRemaining = -1;
    timerStartedShown = false;
    clockHolders.clear();
}

void BubblesScreens::ListenToBoard(MatchEvents& e) {
    Ref<BoardView> b = board;
    Ref<BubblesScreens> self(this);
    e.bubbleChanged = [b](BubbleId id) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleChanged(id);
        }
    };
    e.bubbleFreed = [b](BubbleId id) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleFreed(id);
        }
    };
    e.wallBounce = [b, self](glm::vec2 p) {
        if (BoardView* v = b.TryGet()) {
            v->WallBounce(p);
        }
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound("WallImpact");
            s->Vibrate(kVibrations.WallImpact);
        }
    };
    e.shot = [self](BubbleId, glm::vec2) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound("Shot");
            s->Vibrate(kVibrations.BubbleShot);
        }
    };
    e.reaching = [b, self](BubbleId id, const MoveEndResult& result) {
        if (BoardView* v = b.TryGet()) {
            v->Reaching(id, result);
        }
        // A wild bubble rings as it takes the colour of what it met.
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        if (w && w->match && w->match->GetBoard().Get(id).Count(EPowerup::Wild) > 0) {
            s->PlaySound("Wild");
        }
    };
    e.landed = [b, self](BubbleId id, const ShotResolution& r, const MoveEndResult&) {
        if (BoardView* v = b.TryGet()) {
            v->Landed(id, r);
        }
        if (BubblesScreens* s = self.TryGet()) {
            // A bomb or a lightning lands with its own feel.
            BubblePopperWorld* w = s->World();
            const std::optional<FeedbackData> own =
                w && w->match ? GetFeedbackOverride(w->match->Config(), w->match->GetBoard().Get(id).ColorId)
                              : std::nullopt;
            const std::string_view impact =
                own && !own->SoundBubbleImpact.empty() ? own->SoundBubbleImpact : std::string_view("BubbleImpact");
            s->PlaySound(r.Matches.empty() ? std::string(impact) : (r.Matches.size() > 5 ? "PopBig" : "Pop"));
            s->Vibrate(own                 ? own->BubbleImpact
                       : r.Matches.empty() ? kVibrations.BubbleImpact
                                           : kVibrations.poppingImpact);
            if (!r.Floaters.empty()) {
                s->PlaySound("Drop", 0.1f);
            }
        }
    };
    e.flyouts = [self](const std::vector<Flyout>& shown) {
        if (BubblesScreens* s = self.TryGet()) {
            s->Flyouts(shown);
        }
    };
    e.points = [self](int points) {
        if (BubblesScreens* s = self.TryGet(); s && s->score) {
            s->score->Add(points);
        }
    };
    e.rowsPushed = [b, self](int rows, float t) {
        if (BoardView* v = b.TryGet()) {
            v->RowsPushed(rows, t);
        }
        if (BubblesScreens* s = self.TryGet(); s && rows > 0) {
            s->PlaySound("RowDrop", 0.15f);
        }
    };
    e.hopperReloaded = [self, b] {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound("HopperReload");
            s->Vibrate(kVibrations.HopperReload);
        }
        if (BoardView* v = b.TryGet()) {
            v->HopperReloaded(0.25f);
        }
    };
    e.hopperRotated = [self] {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound("HopperRotate");
            s->Vibrate(kVibrations.HopperRotate);
        }
    };
}

void BubblesScreens::ListenToRound(MatchEvents& e) {
    Ref<BoardView> b = board;
    Ref<BubblesScreens> self(this);
    e.quota = [b, self](const char* what) {
        if (BoardView* v = b.TryGet()) {
            v->Quota(what);
        }
        BubblesScreens* s = self.TryGet();
        UIQuotaPanel* panel = s ? s->quotaPanel.TryGet() : nullptr;
        BubblePopperWorld* w = s ? s->World() : nullptr;
        if (!panel || !w || !w->match) {
            return;
        }
        const std::string event = what;
        if (event == "success") {
            panel->TriggerQuotaSuccess();
        } else if (event == "failed") {
            panel->TriggerQuotaFailed();
        } else if (event == "reload") {
            panel->TriggerQuotaReload(w->match->RoundQuota(), 0.25f);
        } else if (event == "drop") {
            panel->QuickRowDrop();
        }
    };
    e.dropLine = [b](int rows, bool instantly) {
        if (BoardView* v = b.TryGet()) {
            v->DropLine(rows, instantly);
        }
    };
    e.colorsCleared = [self](const std::vector<int>& colors, int points) {
        BubblesScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        s->HandleColorsCleared(colors, points);
    };
    e.powerupStored = [self](int slot, int definitionId, glm::vec2 from) {
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        if (!w || !w->match || !w->match->Playing()) {
            return;
        }
        if (BoardView* v = s->board.TryGet()) {
            v->PowerupCollected(slot, definitionId, from);
        }
        // The first powerup of each kind a player collects is explained, once, unless the tutorials were skipped.
        s->OfferPowerupTutorial(definitionId);
    };
    e.bubbleReplaced = [b](int slot, int oldColor) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleReplaced(slot, oldColor);
        }
    };
    e.powerupActivated = [self](int definitionId, int) {
        if (BubblesScreens* s = self.TryGet()) {
            // The powerup's sparkle on the bubble it went onto.
            BubblePopperWorld* w = s->World();
            BoardView* v = s->board.TryGet();
            const PowerupDefinition* d =
                w && w->match ? w->match->Config().GetPowerupDefinition(definitionId) : nullptr;
            if (v && d && w->match->GetHopper().SlotCount() > 0) {
                const Hopper& h = w->match->GetHopper();
                v->PowerupParticles(d->Powerup, h.SlotPosition(h.PositionIndex()));
            }
        }
    };
    // A stacked powerup's level: its own sound is the one of the powerup going on.
    e.message = [self](const std::string& text) {
        if (BubblesScreens* s = self.TryGet()) {
            s->QueuePowerupMessage(text, false);
        }
    };
    e.appliedAtOnce = [self](const std::string& text) {
        if (BubblesScreens* s = self.TryGet()) {
            s->EnqueuePowerupMessage({.text = text, .collected = true});
        }
    };
    e.overflowMessage = [self](const std::string& text, int points) {
        if (BubblesScreens* s = self.TryGet()) {
            s->ChainPowerupMessage({.text = text, .collected = true, .points = points});
        }
    };
    e.sound = [self](const char* key) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    e.shake = [b, self](EPowerup kind, float strength) {
        if (BoardView* v = b.TryGet()) {
            v->Shake(strength);
        }
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound(kind == EPowerup::Bomb ? "Bomb" : "Lightning");
        }
    };
}

void BubblesScreens::ResetScore(const Match& m) {
    Ref<BubblesScreens> self(this);
    if (Tivra3PrimeCommon::ScoreDisplay* sc = score.TryGet()) {
        // The puzzle family's score is the share of its board cleared: the label shows that share of the round,
        // read as it counts.
        sc->format = nullptr;
        if (IsPuzzleFamily(m.Mode())) {
            sc->format = [self](int) {
                BubblesScreens* s = self.TryGet();
                BubblePopperWorld* w = s ? s->World() : nullptr;
                return PuzzleScoreText(w && w->match ? w->match->GetScore().GetRoundScore().PuzzleModePercentage10 : 0);
            };
        }
        // Each round's count starts from 0 and eases out half a second after each change (a second in the outro).
        sc->countSpeed = scoreUpdateSpeedRegular;
        sc->UpdateScoreNow(0);
        sc->Refresh();
    }
}

void BubblesScreens::ShowGameplay(bool instantly, std::function<void()> onVisible) {
    HideBackgroundAndDisengage();
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(true);
        v->Slide(true, instantly ? 0.01f : 0.45f);
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (prizeMeter) {
        prizeMeter->Owner().SetActive(payout);
        if (payout) {
            prizeMeter->Initialize(info->payoutTable);
        }
    }
    // The prize follows each new score the HUD is to reach, as it is set.
    if (Tivra3PrimeCommon::ScoreDisplay* sc = score.TryGet()) {
        Ref<BubblesScreens> self(this);
        sc->targetChanged = [self](int target) {
            BubblesScreens* s = self.TryGet();
            Tivra3PrimeCommon::PrizeMeter* meter = s ? s->prizeMeter.TryGet() : nullptr;
            if (meter && meter->Owner().ActiveInHierarchy()) {
                meter->OnScoreDisplayChanged(target);
            }
        };
    }
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!payout);
    }
    GenerateIndicators();
    if (BubblePopperWorld* w = World(); w && w->match && roundLabel) {
        const int rounds = w->settings->RoundCount();
        roundLabel->SetText(
            rounds > 1 ? tivra::Format("{0}  ·  ROUND {1}/{2}", ModeTitle(w->match->Mode()), w->match->Round(), rounds)
                       : ModeTitle(w->match->Mode()));
    }
    onVisible();
}

void BubblesScreens::HideLayout() {
    if (BoardView* v = board.TryGet()) {
        v->HideAim();
        v->Slide(false, 0.45f);
    }
}

void BubblesScreens::HideGameplay() {
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    DestroyIndicators();
    if (BoardView* v = board.TryGet()) {
        v->HideAim();
    }
}

void BubblesScreens::ShowModePopup(EGameMode mode, std::function<void()> onClose) {
    tivra::SceneObject* p = popup.TryGet();
    if (!p) {
        onClose();
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, mode, onClose] {
            if (BubblesScreens* s = later.TryGet()) {
                s->ShowModePopup(mode, onClose);
            }
        })) {
        return;
    }
    const auto [title, text] = ModePopupText(mode);
    popupTitle->SetText(title);
    popupText->SetText(text);
    popupClosed = std::move(onClose);
    HoldClock(ClockHolder::Popup);
    PlaySound("PopupMessage");
    p->SetActive(true);
}

void BubblesScreens::Flyouts(const std::vector<Flyout>& shown) {
    Ref<BubblesScreens> self(this);
    for (const Flyout& f : shown) {
        const tivra::Vec2 at = OnCanvas(f.position);
        const int points = f.points;
        const Tivra3PrimeCommon::FlyoutLook look = FlyoutLookOf(f.points, f.styleOverride);
        tivra::DelayedCall(this, f.delay, [self, at, points, look] {
            if (BubblesScreens* s = self.TryGet(); s && s->flyouts) {
                s->flyouts->Spawn(points, at, false, false, look);
                const double now = tivra::Time::UnscaledNow();
                if (s->lastPop < 0 || now - s->lastPop >= s->popCooldown) {
                    s->lastPop = now;
                    s->PlaySound("Pop");
                }
            }
        });
    }
}

tivra::Vec2 BubblesScreens::OnCanvas(glm::vec2 p) const {
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, {p.x, p.y, 0});
}

void BubblesScreens::RefreshQuota() {
    BubblePopperWorld* w = World();
    UIQuotaPanel* panel = quotaPanel.TryGet();
    if (!w || !w->match || !panel) {
        return;
    }
    Match& m = *w->match;
    std::string caption = "POPS TO SAFETY";
    if (m.Mode() == EGameMode::Blitz) {
        caption = "NEXT DROP";
        panel->SetTimer(m.BlitzFraction());
    } else if (m.Mode() == EGameMode::SuddenDeath) {
        caption = "EVERY SHOT DROPS";
    } else if (IsPuzzleFamily(m.Mode())) {
        caption = "NO REFILLS";
    } else if (panel->Met()) {
        caption = "QUOTA MET";
    }
    panel->ShowCounter(m.RoundQuota(), m.RoundQuotaCounter());
    if (tivra::Label* c = quotaCaption.TryGet()) {
        c->SetText(caption);
    }
}

// The quota panel's look for the mode: the count of the standard family, the chevron where no quota holds rows
// back, the timer bar of blitz.
void BubblesScreens::PrepareQuotaPanel(const Match& m) {
    UIQuotaPanel* panel = quotaPanel.TryGet();
    if (!panel) {
        return;
    }
    panel->Reset();
    if (m.Mode() == EGameMode::Blitz) {
        panel->SetHasTimer();
    } else if (m.Mode() == EGameMode::SuddenDeath || IsPuzzleFamily(m.Mode())) {
        panel->ToggleChevronVisibility(true);
    }
}

void BubblesScreens::PlaceBesideRack() {
    BubblePopperWorld* w = World();
    const tivra::Canvas* c = canvas.TryGet();
    if (!w || !c) {
        return;
    }
    // Right of the rack, between it and the frame's right wall; smaller where the heads-up display stands larger
    // beside the board than it was drawn for (a low screen), so that they keep inside the frame.
    const float rackRight = w->hopperCentre.x + 1.9f;
    const float x = (w->frame.right + rackRight) / 2 + 0.15f;
    const float shrink = hud ? std::max(hud->LocalScale().x, 0.01f) : 1.0f;
    const float room = (OnCanvas({w->frame.right, 0}).x - OnCanvas({rackRight, 0}).x) / shrink;
    const float fit = std::clamp(room / 150.0f, 0.5f, 1.0f);
    auto place = [&](const Ref<tivra::SceneObject>& spot, float y) {
        tivra::SceneObject* o = spot.TryGet();
        if (!o) {
            return;
        }
        auto* rect = o->GetComponent<tivra::RectTransform>();
        tivra::Vec2 at = OnCanvas({x, y});
        // In the parent's own points: the HUD is a portrait column, shrunk whole on a low screen.
        if (const auto* parent = o->Parent() ? o->Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
            const tivra::RectF r = parent->ScreenRect();
            const float scale = c->ScaleFactor();
            at = (at - tivra::Vec2(r.x / scale, r.y / scale)) / shrink;
        }
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = at;
        o->SetLocalScale({fit, fit, 1});
    };
    place(quotaSpot, w->hopperCentre.y + 0.95f);
    place(pauseSpot, w->hopperCentre.y - 1.25f);
}

void BubblesScreens::GiveButtonsHaptics() {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        return;
    }
    Ref<BubblesScreens> self(this);
    for (tivra::Button* b : c->Owner().GetComponentsInChildren<tivra::Button>(true)) {
        if (b->Owner().GetComponent<ButtonHaptics>()) {
            continue;
        }
        b->Owner().AddComponent<ButtonHaptics>();
        b->onClick.Add(this, [self] {
            if (BubblesScreens* s = self.TryGet()) {
                s->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
            }
        });
    }
}

void BubblesScreens::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    Tivra3PrimeCommon::HapticsGate::Vibrate(type, Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerFlags::kHaptics, 1));
}

int BubblesScreens::PulseStep(const std::vector<float>& breakpoints, double remaining) {
    return int(std::count_if(breakpoints.begin(), breakpoints.end(),
                             [remaining](float point) { return double(point) > remaining; }));
}

void BubblesScreens::TrackClock() {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::GameTimerDisplay* display = timer.TryGet();
    const bool playing = w && w->match && w->match->Playing() && w->CurrentPhase() == BubblePopperWorld::Phase::Playing;
    if (!playing) {
        if (display && display->LookStep() > 0) {
            display->SetLookStep(0);
        }
        return;
    }
    TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
    if (!clock || !clock->IsConfigured()) {
        return;
    }
    if (display) {
        display->SetLookStep(PulseStep(pulseBreakpoints, double(clock->TimeRemainingSecondsUnprotected())));
    }
    // The countdown before the clock ends with the first shot (or pause): the clock starts, and says so, unless
    // the game is paused then (the first pause ends it under the pause screen).
    if (!timerStartedShown && clock->PreGameTimeRemainingUnprotected() <= 0) {
        timerStartedShown = true;
        if (!clock->IsPaused()) {
            if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
                t->DisplayMessageLong("TIMER STARTED!", 1.2f);
            }
            PlaySound("QuotaNew");
        }
    }
    const float remaining = clock->TimeRemainingSecondsUnprotected();
    if (lastRemaining >= 0) {
        for (TimeWarning& warning : warnings) {
            if (warning.triggered || !(remaining < warning.remainingTime)) {
                continue;
            }
            warning.triggered = true;
            // A threshold passed by a jump (time away, a penalty) is used up without a word.
            if (warning.remainingTime - remaining < 1.0f && lastRemaining >= warning.remainingTime) {
                if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
                    float seconds = 0;
                    const std::string text = TimeWarningText(warning.message, &seconds);
                    t->DisplayMessageLong(text, seconds);
                }
                if (!warning.soundKey.empty()) {
                    PlaySound(warning.soundKey);
                }
                Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Warning);
            }
        }
    }
    lastRemaining = remaining;
}

void BubblesScreens::FollowPager() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    if (pager->IsOpen() && pager->Page() != shownHelpPage) {
        shownHelpPage = pager->Page();
        if (shownHelpPage >= 0 && shownHelpPage < int(helpPages.size())) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = helpPages[size_t(shownHelpPage)].TryGet()) {
                page->OnShow();
            }
        }
    }
    if (helpOpen && !pager->IsOpen()) {
        shownHelpPage = -1;
        for (auto& p : helpPages) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = p.TryGet()) {
                page->StopVideo();
            }
        }
    }
    helpOpen = pager->IsOpen();
}

void BubblesScreens::TimeChanged(double penalty) {
    timeEventAccumulated -= penalty;
    timeEventPending = true;
    // Time given (the clock powerup) chimes.
    if (penalty < 0) {
        PlaySound("ClockBonus");
    }
}

void BubblesScreens::SoundSlide(float dt) {
    BubblePopperWorld* w = World();
    const Match* m = w ? w->match.get() : nullptr;
    const std::optional<BubbleId> f = m ? m->FlyingBubble() : std::nullopt;
    // A greased shot hisses on as it glides up through the board, while the game runs.
    if (!f || !m->GetBoard().Get(*f).sliding || dt <= 0) {
        slideSoundLeft = 0;
        return;
    }
    slideSoundLeft -= dt;
    if (slideSoundLeft <= 0) {
        PlaySound("Grease");
        slideSoundLeft = kSlideSoundEvery;
    }
}

std::string BubblesScreens::PuzzleScoreText(int percentage10) {
    return tivra::Format("{0:N1} %", double(percentage10) / 10.0);
}

std::string BubblesScreens::TimeEventText(double seconds) {
    return seconds >= 0 ? "+" + tivra::ShortestDouble(seconds) : tivra::ShortestDouble(seconds);
}

void BubblesScreens::ShowTimeEvent() {
    if (timeEventPending) {
        timeEventPending = false;
        if (tivra::Label* label = timeEvent.TryGet()) {
            label->SetText(TimeEventText(timeEventAccumulated));
            label->color = timeEventAccumulated >= 0 ? tivra::Color::Hex(0x7dff9a) : tivra::Color::Hex(0xff6b6b);
            label->Owner().SetActive(true);
            timeEventLeft = 1.4f;
        }
        timeEventAccumulated = 0;
    }
    if (timeEventLeft > 0) {
        timeEventLeft -= tivra::Time::UnscaledDeltaTime();
        if (tivra::Label* label = timeEvent.TryGet()) {
            // Rises a little and fades over its last half second.
            label->effects.alpha = std::clamp(timeEventLeft / 0.5f, 0.0f, 1.0f);
            label->Owner().SetLocalPosition({0, 10 * (1.4f - std::max(timeEventLeft, 0.0f)), 0});
            if (timeEventLeft <= 0) {
                label->Owner().SetActive(false);
            }
        }
    }
}

int BubblesScreens::ClockSeconds(double remaining) {
    const float tenths = float(remaining) * 10.0f;
    const double rounded = tivra::RoundHalfEven(double(tenths));
    return rounded > 0 ? tivra::SaturatingToInt(std::floor(rounded / 10)) : 0;
}

std::string BubblesScreens::TimeWarningText(const std::string& message, float* seconds) {
    const bool quick = message.size() <= 1;
    if (seconds) {
        // A countdown's digits come a second apart: each is gone before the next.
        *seconds = quick ? 0.8f : 1.6f;
    }
    return quick ? message : message + "\n<size=30%>seconds</size>";
}

void BubblesScreens::TrackMood() {
    BubblePopperWorld* w = World();
    if (!w || !w->match || w->CurrentPhase() != BubblePopperWorld::Phase::Playing || !w->match->IntroDone()) {
        return;
    }
    Match& m = *w->match;
    // Tension from the colours gone, excitement from the round's score and the rows left above the line.
    GameplayMusicController* layered = gameplayMusic.TryGet();
    if (!layered || !mood.Playing()) {
        return;
    }
    const GameGrid& board = m.GetBoard();
    if (mood.TryUpdateTensionLevel(board.ClearedColorsCount())) {
        layered->TensionChanged(mood.TensionLevel());
    }
    const int roundScore = m.GetScore().GetScore().GetRoundScore(m.Round()).TotalScore();
    if (mood.TryUpdateExcitementLevel(roundScore, board.BottomEmptyRows())) {
        layered->ExcitementChanged(mood.ExcitementLevel(), mood.Warning());
    }
}

void BubblesScreens::OnLateUpdate() {
    // After the frame's updates, so that the frame's changes of the clock show as one.
    ShowTimeEvent();
}

void BubblesScreens::OnUpdate() {
    const float dt = float(tivra::Time::DeltaTime());
    if (!loseRockets.empty()) {
        rocketWait -= dt;
        Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet();
        if (f && rocketWait <= 0) {
            f->options.colours = {loseRockets.front()};
            f->Launch(1);
            loseRockets.erase(loseRockets.begin());
            rocketWait = kRocketInterval;
        } else if (!f) {
            loseRockets.clear();
        }
    }
    if (tivra::SceneObject* t = tutorial.TryGet(); t && t->ActiveSelf()) {
        // The buttons wake once the page has stood for the input delay.
        const bool ready = walk.InputReady(tivra::Time::UnscaledNow());
        for (tivra::Button* b : {tutorialSkip.TryGet(), tutorialContinue.TryGet()}) {
            if (b) {
                b->interactable = ready;
            }
        }
        PlaceTutorialMarks(tivra::Time::UnscaledDeltaTime());
    }
    if (tivra::Button* b = pauseButton.TryGet()) {
        BubblePopperWorld* w = World();
        b->interactable = w && w->match && w->match->Playing();
    }
    WatchForcedUnpause();
    RefreshPagerClock();
    CountRoundSummary(tivra::Time::UnscaledDeltaTime());
    // A window the family builds as it opens (a confirmation) has its buttons given their buzz within a second.
    hapticsLookLeft -= tivra::Time::UnscaledDeltaTime();
    if (hapticsLookLeft <= 0) {
        hapticsLookLeft = 1;
        GiveButtonsHaptics();
    }
    AnimateMenu(tivra::Time::UnscaledDeltaTime());
    SoundSlide(dt);
    FollowPager();
    // A window over the menu puts its body away; the body comes back, its demo from the start, as it closes.
    if (UIMainMenuPanel* panel = mainMenu.TryGet(); panel && startScreen && startScreen->ActiveSelf()) {
        const bool covered = (howToPlay && howToPlay->IsOpen()) || (settings && settings->IsOpen());
        panel->ToggleContent(!covered);
    }
    // A pause that runs out while its screen stays open lets play's track go on.
    if (GameplayMusicController* m = gameplayMusic.TryGet(); m && m->Held()) {
        BubblePopperWorld* w = World();
        TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
        if (!clock || !clock->IsPaused()) {
            m->OnApplicationPauseStateChange(false);
        }
    }
    RefreshQuota();
    PlaceBesideRack();
    TrackClock();
    TrackMood();
    RunColorMessages(dt);
    if (const BoardView* v = board.TryGet(); !delayedMessageAction.empty() && !(v && v->PowerupsInFlight())) {
        TriggerDelayedMessageAction();
    }
    RunPowerupMessages(dt);
    AnimateIndicators(dt);
    if (noticeLeft > 0) {
        noticeLeft -= dt;
        if (noticeLeft <= 0) {
            if (tivra::SceneObject* n = notice.TryGet()) {
                n->SetActive(false);
            }
        }
    }
    if (gameOverLeft > 0) {
        gameOverLeft -= dt;
        if (gameOverLeft <= 0) {
            if (tivra::SceneObject* g = gameOver.TryGet()) {
                g->SetActive(false);
            }
        }
    }
}

void BubblesScreens::PausePressed() {
    // The button pauses a running game only: not under the mode's popup or the tutorial, nor once it has ended.
    BubblePopperWorld* w = World();
    if (w && w->match && w->match->Playing()) {
        OpenPauseScreen(false);
    }
}

void BubblesScreens::OpenPause() {
    OpenPauseScreen(true);
}

void BubblesScreens::OpenPauseScreen(bool overHolders) {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!w || w->CurrentPhase() != BubblePopperWorld::Phase::Playing || !s) {
        return;
    }
    pauseOverHolders = overHolders;
    const bool opened = s->Open();
    pauseOverHolders = false;
    if (!opened) {
        return;
    }
    GiveButtonsHaptics();
    // In front of the tutorial or the popup it opened over.
    for (tivra::SceneObject* under : {tutorial.TryGet(), popup.TryGet()}) {
        if (under && under->ActiveSelf() && under->Parent() == s->Owner().Parent() &&
            s->Owner().SiblingIndex() < under->SiblingIndex()) {
            s->Owner().SetSiblingIndex(under->SiblingIndex());
        }
    }
}

void BubblesScreens::HoldClock(ClockHolder who) {
    BubblePopperWorld* w = World();
    TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
    if (!clock || !clockHolders.insert(who).second || clockHolders.size() > 1) {
        return;
    }
    clock->PauseTimer();
}

void BubblesScreens::ReleaseClock(ClockHolder who) {
    if (clockHolders.erase(who) == 0 || !clockHolders.empty()) {
        return;
    }
    BubblePopperWorld* w = World();
    if (TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr; clock && clock->IsPaused()) {
        clock->ResumeTimer();
    }
}

void BubblesScreens::WatchForcedUnpause() {
    BubblePopperWorld* w = World();
    const TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
    const bool paused = clock && clock->IsPaused();
    const bool forced = clockWasPaused && !paused && !clockHolders.empty();
    // An aim, or a powerup held out of its slot, is let go whenever the game stops or starts again.
    if (paused != clockWasPaused) {
        if (InputHandler* i = input.TryGet()) {
            if (UIPowerupsPanel* panel = i->powerupsPanel.TryGet()) {
                panel->OnPause(paused);
            }
            if (i->IsAiming()) {
                i->Cancel();
            }
        }
    }
    clockWasPaused = paused;
    if (forced) {
        OnForceUnpause();
    }
}

void BubblesScreens::OnForceUnpause() {
    tivra::SceneObject* t = tutorial.TryGet();
    if (t && t->ActiveSelf() && clockHolders.contains(ClockHolder::Tutorial)) {
        EndTutorial();
    }
}

float BubblesScreens::PauseScreenClock::GameTimeLeft() const {
    return ShownTimeLeft(double(timer->TimeRemainingSecondsUnprotected()));
}

void BubblesScreens::PauseScreenClock::Pause() {
    if (screens) {
        screens->HoldClock(ClockHolder::PauseScreen);
    }
}

void BubblesScreens::PauseScreenClock::Resume() {
    if (screens) {
        screens->ReleaseClock(ClockHolder::PauseScreen);
    }
}

void BubblesScreens::RoundEnding() {
    if (InputHandler* i = input.TryGet()) {
        i->InputCanceled();
    }
    if (BoardView* v = board.TryGet()) {
        v->FadeOutLauncher();
    }
    if (Tivra3PrimeCommon::ScoreDisplay* sc = score.TryGet()) {
        sc->countSpeed = scoreUpdateSpeedOutro;
    }
}

void BubblesScreens::ClosePause() {
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet(); c && c->IsOpen()) {
        c->Close();
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
}

void BubblesScreens::OpenInstructionsFromPause(bool tips) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    BubblePopperWorld* w = World();
    if (!pager || !pause || !pause->IsOpen() || pager->IsOpen() || !w) {
        return;
    }
    FillPager(tips ? PagerPages::Tips : PagerPages::Rules);
    // In front of the pause screen, whatever was built between them.
    if (pager->Owner().SiblingIndex() < pause->Owner().SiblingIndex()) {
        pager->Owner().SetSiblingIndex(pause->Owner().SiblingIndex());
    }
    // No PLAY here: the last page's button closes the window back onto the pause screen.
    pager->options.last = "DONE";
    pager->onPlay = nullptr;
    pagerOverPause = true;
    pagerClockPausedShown.reset();
    FadePauseBody(false);
    Ref<BubblesScreens> self(this);
    const bool opened = pager->Open([self] {
        BubblesScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        s->pagerOverPause = false;
        if (Tivra3PrimeCommon::HowToPlayPager* p = s->howToPlay.TryGet()) {
            p->options.last = "PLAY";
            p->entranceScale = 1;
        }
        if (tivra::SceneObject* c = s->pagerClock.TryGet()) {
            c->SetActive(false);
        }
        s->FadePauseBody(true);
    });
    if (!opened) {
        pagerOverPause = false;
        pager->options.last = "PLAY";
        FadePauseBody(true);
        return;
    }
    if (tivra::SceneObject* c = pagerClock.TryGet()) {
        c->SetActive(true);
    }
    RefreshPagerClock();
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(tips ? "ProTipsOpened" : "HowToPlayOpened", tivra::Value::MakeObject());
    }
}

// The window over the pause screen is made smaller where the clock above it would leave a low screen.
void BubblesScreens::FitPagerWithClock() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    tivra::SceneObject* panel = pager ? pager->panel.TryGet() : nullptr;
    const auto* screen = pager ? pager->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::SceneObject* clock = pagerClock.TryGet();
    if (!panel || !screen || !clock) {
        return;
    }
    const float height = panel->GetComponent<tivra::RectTransform>()->Rect().Size().y;
    const auto* clockRect = clock->GetComponent<tivra::RectTransform>();
    // How far the clock stands out above the panel, kept as room on both sides of the centred panel.
    const float overhang = std::max(0.0f, clockRect->anchoredPosition.y + clockRect->Rect().Size().y / 2);
    const float room = screen->Rect().Size().y - 16;
    if (height <= 0 || room <= 0) {
        return;
    }
    const float plain = std::min(1.0f, room / height);
    const float withClock = std::min(1.0f, room / (height + 2 * overhang));
    pager->entranceScale = withClock / plain;
}

void BubblesScreens::FadePauseBody(bool shown) {
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    tivra::SceneObject* body = pause ? pause->panel.TryGet() : nullptr;
    if (!body) {
        return;
    }
    auto* group = body->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = body->AddComponent<tivra::CanvasGroup>();
    }
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// The window's clock over the pause screen: the pause time left while it holds, then the game's own time.
void BubblesScreens::RefreshPagerClock() {
    BubblePopperWorld* w = World();
    TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
    if (!pagerOverPause || !clock || !clock->IsConfigured()) {
        return;
    }
    FitPagerWithClock();
    auto clockText = [](int seconds) {
        seconds = std::max(seconds, 0);
        return tivra::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
    };
    const int pauseLeft = int(clock->PauseTimeRemainingUnprotected());
    const bool paused = pauseLeft >= 1;
    if (pagerClockPausedShown != paused) {
        pagerClockPausedShown = paused;
        if (tivra::SceneObject* o = pagerClockPaused.TryGet()) {
            o->SetActive(paused);
        }
        if (tivra::SceneObject* o = pagerClockRunning.TryGet()) {
            o->SetActive(!paused);
        }
    }
    if (paused) {
        if (tivra::Label* l = pagerPausedTime.TryGet()) {
            l->SetText(clockText(pauseLeft));
        }
    } else if (tivra::Label* l = pagerRunningTime.TryGet()) {
        l->SetText(clockText(ClockSeconds(double(clock->TimeRemainingSecondsUnprotected()))));
    }
}

bool BubblesScreens::MenuOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    return s && s->IsOpen();
}

// ---- The outro ----

void BubblesScreens::AddPoints(int points) {
    if (Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
        s->Add(points);
    }
}

void BubblesScreens::ShowNewScore(int value) {
    if (Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
        s->SetTarget(value);
    }
}

void BubblesScreens::HandleColorsCleared(const std::vector<int>& colors, int points) {
    BubblePopperWorld* w = World();
    if (colors.empty() || !w || !w->match) {
        return;
    }
    const GridConfigSO& config = w->match->Config();
    for (size_t i = 0; i < colors.size(); ++i) {
        ColorMessage m;
        const int c = colors[i];
        m.id = c;
        m.name = c >= 0 && c < int(config.BubbleColors.size()) ? config.BubbleColors[size_t(c)].Name : "";
        m.target = w->settings->ColorClearBonusFor(int(i) + 1);
        m.counted = points >= 1;
        m.first = i == 0;
        m.last = i + 1 == colors.size();
        m.count = int(colors.size());
        m.rgb = config.ColorOf(c);
        if (colorMessageSpeeds.Arrive()) {
            StartColorMessage(m);
        } else {
            colorMessages.push_back(m);
            // The strike-out on screen keeps pace with its message.
            if (UIColorIndicator* shown = FindIndicator(shownColorMessage)) {
                shown->speed = colorMessageSpeeds.Showing();
            }
        }
    }
}

void BubblesScreens::RunColorMessages(float dt) {
    // Messages that queue up go quicker, and the counter with them.
    const float speed = colorMessageSpeeds.Showing();
    counter.Update(dt, speed);
    if (tivra::SceneObject* box = counterBox.TryGet()) {
        box->SetActive(counter.Visible());
        if (counter.Visible()) {
            counterLabel->SetText(counter.Markup());
            counterLabel->color.a = 1;
        }
    }
    if (!colorMessageSpeeds.Active()) {
        return;
    }
    colorMessageLeft -= dt * speed;
    if (colorMessageLeft > 0) {
        return;
    }
    if (!colorMessageSpeeds.Next() || colorMessages.empty()) {
        shownColorMessage = -1;
        return;
    }
    const ColorMessage m = colorMessages.front();
    colorMessages.erase(colorMessages.begin());
    StartColorMessage(m);
}

void BubblesScreens::StartColorMessage(const ColorMessage& m) {
    const float speed = colorMessageSpeeds.Showing();
    shownColorMessage = m.id;
    if (m.counted) {
        if (m.first) {
            counter.Start(m.count > 1 ? "MULTICLEAR" : "CLEAR");
        }
        counter.SetScoreTarget(m.target, m.last, m.rgb);
    }
    // The sound follows how many colours the round has cleared so far.
    BubblePopperWorld* w = World();
    const int cleared = w && w->match ? w->match->GetBoard().ClearedColorsCount() : 1;
    PlaySound(tivra::Format("ColorCleared{0}", std::clamp(cleared, 1, 3)));
    SetIndicatorCleared(m.id, speed);
    ShowNotice("COLOR CLEARED", m.name, 0.9f);
    colorMessageLeft = 0.7f;
}

void BubblesScreens::GenerateIndicators() {
    DestroyIndicators();
    BubblePopperWorld* w = World();
    tivra::SceneObject* root = indicatorsRoot.TryGet();
    if (!w || !w->match || !root) {
        return;
    }
    const Match& m = *w->match;
    // The puzzle shows the panel's quiet face and no row; its daily forms keep the row.
    const bool puzzle = m.Mode() == EGameMode::Puzzle;
    if (tivra::RoundedBox* b = colorsBackground.TryGet()) {
        b->look.top = puzzle ? tivra::Color(0.05f, 0.12f, 0.24f, 0.5f) : tivra::Color(0.08f, 0.22f, 0.42f, 0.9f);
        b->look.bottom = puzzle ? tivra::Color(0.02f, 0.07f, 0.16f, 0.5f) : tivra::Color(0.03f, 0.12f, 0.28f, 0.9f);
    }
    if (tivra::Label* c = colorsCaption.TryGet()) {
        c->Owner().SetActive(!puzzle);
    }
    if (tivra::Label* n = colorsPuzzleNote.TryGet()) {
        n->Owner().Parent()->SetActive(puzzle);
    }
    root->SetActive(!puzzle);
    const GridConfigSO& config = m.Config();
    for (int id : m.GetBoard().AvailableColors()) {
        tivra::Ui slot = tivra::Ui(root).Child("Color");
        slot.Width(34);
        UIColorIndicator indicator;
        indicator.id = id;
        indicator.object = tivra::Ref(slot.Object());
        tivra::Ui face = slot.Child("Face");
        face.At({0.5f, 0.5f}, {0, 0}, {32, 32});
        indicator.face = face.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(config, id)), "Face");
        indicator.face->raycastTarget = false;
        tivra::Ui strike = slot.Child("Strike");
        strike.At({0.5f, 0.5f}, {0, 0}, {40, 5});
        strike.Box({.top = tivra::Color::Hex(0xfff1a6), .bottom = tivra::Color::Hex(0xffa726), .radius = 2.5f})
            ->raycastTarget = false;
        strike.Object()->SetLocalRotation(tivra::AngleAxis(-35, {0, 0, 1}));
        strike.Object()->SetActive(false);
        indicator.strike = tivra::Ref(strike.Object());
        // Its colour's name, for the pipe's readers; "cleared" once struck out.
        if (auto* inspectable = indicator.face->Owner().AddComponent<tivra::Inspectable>()) {
            inspectable->label = IndicatorLabel(config, id, false);
            inspectable->takesTouches = false;
        }
        indicators.push_back(indicator);
    }
}

void BubblesScreens::DestroyIndicators() {
    for (UIColorIndicator& indicator : indicators) {
        if (tivra::SceneObject* o = indicator.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    indicators.clear();
}

BubblesScreens::UIColorIndicator* BubblesScreens::FindIndicator(int colorId) {
    for (UIColorIndicator& indicator : indicators) {
        if (indicator.id == colorId) {
            return &indicator;
        }
    }
    return nullptr;
}

std::string BubblesScreens::IndicatorLabel(const GridConfigSO& config, int colorId, bool cleared) {
    const std::string name =
        colorId >= 0 && colorId < int(config.BubbleColors.size()) ? config.BubbleColors[size_t(colorId)].Name : "";
    return name + (cleared ? " colour, cleared" : " colour");
}

void BubblesScreens::SetIndicatorCleared(int colorId, float speed) {
    UIColorIndicator* indicator = FindIndicator(colorId);
    if (!indicator || indicator->clearing >= 0) {
        return;
    }
    indicator->clearing = 0;
    indicator->speed = speed;
    BubblePopperWorld* w = World();
    tivra::Image* face = indicator->face.TryGet();
    if (auto* inspectable = face ? face->Owner().GetComponent<tivra::Inspectable>() : nullptr;
        inspectable && w && w->match) {
        inspectable->label = IndicatorLabel(w->match->Config(), colorId, true);
    }
}

// A cleared colour's indicator swells, then shrinks and dims as the strike crosses it.
void BubblesScreens::AnimateIndicators(float dt) {
    for (UIColorIndicator& indicator : indicators) {
        if (indicator.clearing < 0 || indicator.clearing >= 1) {
            continue;
        }
        // At the pace of its message.
        indicator.clearing = std::min(1.0f, indicator.clearing + dt * 2.0f * indicator.speed);
        const float t = indicator.clearing;
        const float scale = t < 0.35f ? 1.0f + 0.3f * (t / 0.35f) : 1.3f - 0.5f * ((t - 0.35f) / 0.65f);
        if (tivra::Image* face = indicator.face.TryGet()) {
            face->Owner().SetLocalScale({scale, scale, 1});
            face->color.a = 1.0f - 0.65f * t;
        }
        if (tivra::SceneObject* strike = indicator.strike.TryGet()) {
            strike->SetActive(t >= 0.35f);
            const float across = std::clamp((t - 0.35f) / 0.4f, 0.0f, 1.0f);
            strike->SetLocalScale({across, 1, 1});
        }
    }
}

void BubblesScreens::EnqueuePowerupMessage(const PowerupMessage& m) {
    if (powerupMessageSpeeds.Arrive()) {
        ShowPowerupMessage(m);
    } else {
        powerupMessages.push_back(m);
    }
}

void BubblesScreens::ChainPowerupMessage(const PowerupMessage& m) {
    const BoardView* v = board.TryGet();
    if ((v && v->PowerupsInFlight()) || !delayedMessageAction.empty()) {
        delayedMessageAction.push_back(m);
    } else {
        EnqueuePowerupMessage(m);
    }
}

void BubblesScreens::TriggerDelayedMessageAction() {
    std::vector<PowerupMessage> waiting = std::exchange(delayedMessageAction, {});
    for (const PowerupMessage& m : waiting) {
        EnqueuePowerupMessage(m);
    }
}

void BubblesScreens::ShowPowerupMessage(const PowerupMessage& m) {
    // Kept up until its time has run at the queue's speed.
    ShowNotice(m.text, "", kPowerupMessageSeconds * 4);
    powerupNoticeShown = true;
    powerupMessageLeft = kPowerupMessageSeconds;
    shownPowerupMessage = m;
    if (m.collected) {
        PlaySound("PowerupAcquired");
        Vibrate(kVibrations.PowerupAcquired);
    } else if (m.sound) {
        PlaySound("PopupMessage");
    }
    if (m.popsInventory) {
        PopInventory();
    }
}

void BubblesScreens::PowerupMessageGone() {
    if (std::optional<PowerupMessage> gone = std::exchange(shownPowerupMessage, std::nullopt); gone && gone->points) {
        AddPoints(gone->points);
    }
}

void BubblesScreens::RunPowerupMessages(float dt) {
    if (!powerupMessageSpeeds.Active()) {
        return;
    }
    powerupMessageLeft -= dt * powerupMessageSpeeds.Showing();
    if (powerupMessageLeft > 0) {
        return;
    }
    PowerupMessageGone();
    if (powerupMessageSpeeds.Next() && !powerupMessages.empty()) {
        const PowerupMessage next = powerupMessages.front();
        powerupMessages.erase(powerupMessages.begin());
        ShowPowerupMessage(next);
        return;
    }
    powerupMessages.clear();
    powerupMessageSpeeds = {};
    // The last one goes, unless another notice has taken its place.
    if (powerupNoticeShown) {
        powerupNoticeShown = false;
        if (tivra::SceneObject* n = notice.TryGet()) {
            n->SetActive(false);
        }
        noticeLeft = 0;
    }
}

void BubblesScreens::ShowNotice(const std::string& title, const std::string& text, float seconds) {
    tivra::SceneObject* n = notice.TryGet();
    if (!n) {
        return;
    }
    powerupNoticeShown = false;
    noticeTitle->SetText(title);
    noticeText->SetText(text);
    noticeText->Owner().SetActive(!text.empty());
    if (tivra::SceneObject* icons = noticeIcons.TryGet()) {
        icons->SetActive(false);
    }
    n->SetActive(true);
    noticeLeft = seconds;
}

void BubblesScreens::ShowColorBonus(int points, const std::vector<int>& colors) {
    ShowNotice("COLOR CLEAR BONUS", tivra::Format("+{0:N0}", points), 1.6f);
    tivra::SceneObject* icons = noticeIcons.TryGet();
    BubblePopperWorld* w = World();
    if (!icons || !w || !w->match) {
        return;
    }
    for (size_t i = icons->ChildCount(); i-- > 0;) {
        tivra::Destroy(icons->Child(i));
    }
    for (int id : colors) {
        tivra::Ui icon = tivra::Ui(icons).Child("Color");
        icon.Width(30);
        icon.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(w->match->Config(), id)), "Face")->raycastTarget =
            false;
    }
    icons->SetActive(!colors.empty());
}

void BubblesScreens::ShowGameOver(const std::string& message) {
    if (tivra::SceneObject* g = gameOver.TryGet()) {
        gameOverText->SetText(message);
        g->SetActive(true);
        gameOverLeft = 2.2f;
    }
}

namespace {

// A win's fireworks grow with the score: a modest round gets a few bursts, a great one a long show.
constexpr BubblesScreens::FireworksLevel kWinFireworks[] = {{0, 4}, {5000, 6}, {20000, 9}, {60000, 12}, {150000, 16}};

std::vector<uint32_t> DisplayColours(const GridConfigSO& config, const std::vector<int>& colors) {
    std::vector<uint32_t> out;
    for (int id : colors) {
        out.push_back(config.ColorOf(id));
    }
    return out;
}

}  // namespace

const BubblesScreens::FireworksLevel& BubblesScreens::WinFireworks(int score) {
    for (size_t i = std::size(kWinFireworks); i-- > 0;) {
        if (kWinFireworks[i].scoreBreakpoint <= score) {
            return kWinFireworks[i];
        }
    }
    return kWinFireworks[0];
}

float BubblesScreens::PlayWinEffect(int score, const std::vector<int>& colors) {
    Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet();
    BubblePopperWorld* w = World();
    if (!f) {
        return 0;
    }
    if (w && w->match && !colors.empty()) {
        f->options.colours = DisplayColours(w->match->Config(), colors);
    }
    const int bursts = WinFireworks(score).bursts;
    f->Launch(bursts);
    return f->options.interval * float(bursts + 1) + f->options.life / 2;
}

float BubblesScreens::PlayLoseEffect(const std::vector<int>& colors) {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet();
    if (colors.empty() || !w || !w->match || !f) {
        return 0;
    }
    loseRockets = DisplayColours(w->match->Config(), colors);
    rocketWait = 0;
    return (float(colors.size()) - 0.5f) * kRocketInterval + f->options.life / 2;
}

void BubblesScreens::PowerupSelected() {
    PlaySound("PowerupSelected");
    Vibrate(kVibrations.PowerupSelected);
}

void BubblesScreens::PowerupReleased(PowerupRelease state) {
    if (state == PowerupRelease::Valid) {
        PlaySound("PowerupCombined");
    } else if (state == PowerupRelease::Invalid) {
        PlaySound("PowerupError");
    } else if (state == PowerupRelease::Drop) {
        PlaySound("PowerupDropped");
    }
    Vibrate(kVibrations.PowerupCombined);
}

void BubblesScreens::ShowRemainingPowerups(int points) {
    ChainPowerupMessage(
        {.text = tivra::Format("+{0}PTS", points), .collected = true, .points = points, .popsInventory = true});
}

void BubblesScreens::PopInventory() {
    if (BoardView* v = board.TryGet(); v && !v->InventoryPopped()) {
        v->PopInventory();
        PlaySound("Pop");
    }
}

float BubblesScreens::DropAllBubbles() {
    BoardView* v = board.TryGet();
    return v ? v->DropAll() : 0;
}

void BubblesScreens::CoverWithSkipOverlay(std::function<void()> onTap) {
    if (Tivra3PrimeCommon::SkipOverlay* s = skipOverlay.TryGet()) {
        s->CoverWithOverlay(std::move(onTap), true);
    }
}

void BubblesScreens::HideSkipOverlay() {
    if (Tivra3PrimeCommon::SkipOverlay* s = skipOverlay.TryGet()) {
        s->HideOverlay();
    }
}

// ---- Summaries ----

SummaryLines::Terms BubblesScreens::SummaryTerms() const {
    SummaryLines::Terms terms;
    BubblePopperWorld* w = World();
    if (w && w->settings) {
        terms.colors = int(w->settings->Colors);
        terms.timeBonusPerSecond = int(w->settings->TimeBonus);
        terms.powerupPoints = int(w->settings->PowerupPoints);
    }
    if (w && w->match) {
        terms.clearedColors = w->match->GetBoard().ClearedColorsCount();
    }
    return terms;
}

void BubblesScreens::ShowRoundSummary(const GameScore& gameScore, int round, std::function<void()> next,
                                      std::function<void()> submit) {
    tivra::SceneObject* r = roundSummary.TryGet();
    BubblePopperWorld* w = World();
    if (!r || !w || !w->match || !w->settings) {
        next();
        return;
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(false);
    }
    roundTitle->SetText(tivra::Format("Round {0} / {1}", round, w->settings->RoundCount()));
    // After the last round there is only the score to submit.
    const bool last = round >= w->settings->RoundCount();
    if (tivra::Button* b = nextRoundButton.TryGet()) {
        b->Owner().SetActive(!last);
    }
    if (tivra::Button* b = submitRoundsButton.TryGet()) {
        // Alone after the last round it is the screen's one way on, in the primary look; beside NEXT ROUND the
        // secondary one.
        const tivra::ButtonTheme& theme = last ? tivra::Theme::Current().primary : tivra::Theme::Current().secondary;
        if (auto* box = b->Owner().GetComponent<tivra::RoundedBox>()) {
            box->look = theme.look;
        }
        tivra::Ui(&b->Owner()).Width(last ? 300.0f : 200.0f);
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->style.color = theme.text.color;
            caption->color = theme.text.color;
            caption->style.weight = theme.text.weight;
            caption->style.size = theme.text.size;
            caption->SetText(last ? "SUBMIT" : "SUBMIT NOW");
        }
    }
    if (tivra::Label* t = roundTime.TryGet()) {
        t->SetText(SummaryLines::RoundTime(int(w->settings->Time), w->Clock().RemainingGameTime()));
    }
    // This round's breakdown, one line each, counted up from 0.
    roundLines = SummaryLines::SetupScoresSingleRound(gameScore.GetRoundScore(round), w->match->Mode(), SummaryTerms());
    roundGameTotal = gameScore.TotalScore();
    for (size_t i = 0; i < roundRows.size(); ++i) {
        const bool shown = i < roundLines.size();
        roundRows[i]->Owner().SetActive(shown);
        if (shown) {
            WriteRoundLine(i, 0, false);
        }
    }
    roundTotal->SetText("0");
    roundCountClock = 0;
    roundLinesStarted = 0;
    nextRound = std::move(next);
    submitRounds = std::move(submit);
    PlaySound("ResultsAppear");
    r->SetActive(true);
}

void BubblesScreens::WriteRoundLine(size_t line, int value, bool started) {
    if (line >= roundLines.size() || line >= roundRows.size()) {
        return;
    }
    const SummaryLine& l = roundLines[line];
    // The explanation comes with the count; a line to 0 never counts.
    const bool explain = started && l.value != 0 && !l.description.empty();
    roundRows[line]->SetText(tivra::Format("{0}  <b>{1:N0}</b>", l.title, value) +
                             (explain ? "\n<size=16>" + l.description + "</size>" : ""));
}

void BubblesScreens::CountRoundSummary(float dt) {
    if (roundCountClock < 0) {
        return;
    }
    const tivra::SceneObject* r = roundSummary.TryGet();
    if (!r || !r->ActiveSelf()) {
        roundCountClock = -1;
        return;
    }
    roundCountClock += dt;
    // The lines, then the game's total as one more.
    const size_t count = std::min(roundLines.size(), roundRows.size());
    bool done = true;
    for (size_t i = 0; i <= count; ++i) {
        const float since = roundCountClock - kRoundLineWait * float(i);
        const int target = i < count ? roundLines[i].value : roundGameTotal;
        const float t = std::clamp(since / kRoundLineCount, 0.0f, 1.0f);
        done = done && t >= 1;
        if (since < 0) {
            continue;
        }
        if (i >= roundLinesStarted) {
            roundLinesStarted = i + 1;
            if (target != 0) {
                PlaySound(i < count ? "SoundScoreSubtotal" : "SoundScoreFinal");
            }
        }
        const int value = target == 0 ? 0 : tivra::SaturatingToInt(std::floor(double(t) * double(target)));
        if (i < count) {
            WriteRoundLine(i, value, true);
        } else if (tivra::Label* total = roundTotal.TryGet()) {
            total->SetText(tivra::Format("{0:N0}", value));
        }
    }
    if (done) {
        roundCountClock = -1;
    }
}

void BubblesScreens::ShowSummary(const GameScore& gameScore, const std::vector<ResultSubScore>& subScores,
                                 std::function<void()> submit, std::function<void()> playAgain) {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        submit();
        return;
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(false);
    }
    // Each round's total after several rounds, else the breakdown of the one round.
    const int rounds = int(gameScore.Rounds.size());
    BubblePopperWorld* w = World();
    const EGameMode mode = w && w->match ? w->match->Mode() : EGameMode::Standard;
    const std::vector<SummaryLine> lines =
        rounds > 1 ? SummaryLines::SetupScoresMultiRound(gameScore)
                   : SummaryLines::SetupScoresSingleRound(gameScore.GetRoundScore(1), mode, SummaryTerms());
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows.clear();
    for (const SummaryLine& line : lines) {
        options.rows.push_back(line.title);
    }
    options.panel.top = tivra::Color::Hex(0x123a6b);
    options.panel.bottom = tivra::Color::Hex(0x081b3a);
    options.panel.border = tivra::Color::Hex(0x7fd6ff);
    // The bests count up after the final score as the rows do, and one the game beats shows the game's score.
    options.newBestShown = true;
    // Bests the SDK does not know yet as the summary opens read 0, and nothing waits for them.
    options.bestScoreAllowance = 0;
    options.unknownBest = "0";
    options.bestSound = options.subtotalSound;
    options.detailWithCount = true;
    options.newDailySound = "SoundNewDailyHighScoreReached";
    options.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(tivra::Ui(&c->Owner()), options);
    endScreen = Ref(e);
    Ref<BubblesScreens> self(this);
    e->playSound = [self](const char* key) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    e->playMusic = [self](const char* music) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlayMusic(music);
        }
    };
    const bool won = w && w->match && w->match->EndReason() == GameEndReason::Finish;
    e->SetTitle(won ? "BOARD CLEARED!" : "GAME OVER");
    for (size_t row = 0; row < lines.size(); ++row) {
        // A line that counts shows its description as its count starts; one to 0 keeps none.
        e->SetRow(row, lines[row].value, lines[row].value != 0 ? lines[row].description : "");
    }
    e->SetFinal(gameScore.TotalScore());
    e->onSubmit = [submit] { submit(); };
    // The host says whether another entry may be bought here at once, and at what price.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk && playAgain && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        e->onPlayAgain = playAgain;
        sdk->AddReentryDismissedListener([self] {
            if (BubblesScreens* s = self.TryGet()) {
                s->EnableSummaryButtons();
            }
        });
    }
    e->Show(true);
    GiveButtonsHaptics();
}

void BubblesScreens::EnableSummaryButtons() {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->EnableButtons(true);
    }
}

}  // namespace Tivra3PrimeBubblePopper
