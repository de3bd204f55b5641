/*
 * Joins the game's windows, sounds and music to its world. Wiring hands each component the
 * callbacks it needs, and these look up the world, clock or player when they are called, so they
 * follow whatever stands at that moment. OnUpdate then drives what moves by the frame: tutorial,
 * popup, menu, music mood and messages. The notice is shared by two message queues: their fade
 * callbacks set its timers, OnUpdate counts them down and FadeNotice turns them into an alpha.
 * Parts that are not there are passed over.
 */
#include "games/bubbles/ui/bubbles_screens.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/core/proto_timer.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::OnStart() {
    Wire();
    GiveButtonsHaptics();
    // The flyouts warm up as the bubbles do: a big shot's burst then makes no objects during play.
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->WarmUp(kFlyoutsWarmedUp);
    }
    if (CameraController* fit = cameraFit.TryGet()) {
        // The board fills the screen under the heads-up panel, whether it shows or not.
        fit->topInset = [self = Ref<BubblesScreens>(this)]() -> float {
            // The function is kept by the camera's component, so it looks this object up at each
            // call instead of trusting that it still stands; once gone, the answer is -1.
            BubblesScreens* s = self.TryGet();
            // Under the colours' row when it shows.
            tivra::SceneObject* top = !s                                              ? nullptr
                                      : s->colorsPanel && s->colorsPanel->IsVisible() ? &s->colorsPanel->Owner()
                                                                                      : s->hudTop.TryGet();
            const auto* rect = top ? top->GetComponent<tivra::RectTransform>() : nullptr;
            if (!rect) {
                return -1;
            }
            // Down to the panel's foot, with a little room under it.
            const tivra::RectF r = rect->ScreenRect();
            // The rect's y is its foot, measured up from the bottom of the screen. On a screen
            // 2000 high, a panel 200 high with its foot at 1700 gives 2000 - 1700 + 20 = 320. A
            // panel without height gives -1, as a missing one does.
            return r.height > 0 ? float(tivra::Display::Height()) - r.y + r.height * 0.1f : -1.0f;
        };
    }
}

void BubblesScreens::Wire() {
    // Later calls do nothing. The flag goes up before the parts run, so a call coming from inside
    // one of them returns as well.
    if (wired) {
        return;
    }
    wired = true;
    WireFlyouts();
    WireStartButtons();
    WireSettings();
    WireHelpers();
    WirePopupAndTutorial();
    WireRoundSummary();
    WireMessages();
}

void BubblesScreens::WireMessages() {
    if (tivra::SceneObject* n = notice.TryGet()) {
        if (auto* frame = n->GetComponent<tivra::RoundedBox>()) {
            glowImages = {Ref(frame)};
            // The frame's border as it stands at wiring is kept.
            noticeGlow = frame->look.border;
        }
    }
    ColorMessageHandler.message.showSeconds = 0.7f;
    PowerupMessageHandler.message.showSeconds = kPowerupMessageSeconds;
    // Each queue's messages fade the notice in with the first of them (unless it stands already) and out once the
    // last has gone, unless another notice has taken its place by then.
    for (QueuedMessageHandler* queue : {&ColorMessageHandler, &PowerupMessageHandler}) {
        // The queue is captured with the function so that, when its last message has gone, it can
        // be told apart from whoever shows the notice by then.
        queue->fade = [this, queue](float alpha, float seconds) {
            // An alpha above 0 is the way in. The queue calls this before its first message's
            // OnShow, so a notice that this message brings up is still switched off here; one
            // already standing keeps its alpha and does not fade in again.
            if (alpha > 0) {
                if (const tivra::SceneObject* n = notice.TryGet(); n && !n->ActiveSelf()) {
                    // The first number is the time left and counts down; the second stays as the
                    // whole length to divide by.
                    noticeFadeIn = {seconds, seconds};
                }
                return;
            }
            if (noticeShownBy != queue) {
                return;
            }
            noticeShownBy = nullptr;
            // Two numbers for the way out: the whole length, which FadeNotice divides by, and the
            // time left, which OnUpdate counts down before it switches the notice off.
            noticeFadeOut = seconds;
            noticeLeft = seconds;
        };
    }
}

void BubblesScreens::FadeNotice(float dt) {
    tivra::SceneObject* n = notice.TryGet();
    auto* fade = n ? n->GetComponent<tivra::CanvasGroup>() : nullptr;
    if (n && !fade) {
        fade = n->AddComponent<tivra::CanvasGroup>();
    }
    if (!fade) {
        return;
    }
    // Fully shown unless a fade is running.
    float alpha = 1;
    if (noticeFadeIn.first > 0) {
        noticeFadeIn.first = std::max(0.0f, noticeFadeIn.first - dt);
        // With 0.05 s left of 0.15 the alpha is about 0.67. The division is reached just while
        // time is left.
        alpha = 1 - noticeFadeIn.first / noticeFadeIn.second;
    }
    // A notice can have time left without fading, when noticeFadeOut is 0; the check also keeps
    // that 0 out of the division.
    if (noticeFadeOut > 0 && noticeLeft > 0) {
        // The lower of the two wins, so a notice sent away while still coming in does not jump to
        // full brightness first.
        alpha = std::min(alpha, noticeLeft / noticeFadeOut);
    }
    fade->alpha = alpha;
}

void BubblesScreens::WireStartButtons() {
    using Tivra3PrimeCommon::WhileAlive;
    if (UIGameplayPanel* panel = gameplayPanel.TryGet()) {
        panel->vibrate =
            WhileAlive(this, [](BubblesScreens& s) { s.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); });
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
        // The answer is a pointer to this object's own pauseScreenClock, pointed at the current
        // timer on each call, so the caller owns nothing. Without a match or a configured timer it
        // is null.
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
            // Without a world there is no round to guard and the screen may open. pauseOverHolders
            // lifts the checks for the tutorial and the popup, but not the one for the round being
            // over.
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
            // The world hears of the pause before the clock is read below, so a pause this call
            // starts is seen there. If the clock is not paused, the music is left playing.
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
                // Just a pager opened over the pause screen is closed with it; one opened from
                // elsewhere stays.
                pager->CloseQuietly();
            }
            // What was put off comes now, if the round still runs.
            if (auto show = std::exchange(s.afterPause, nullptr);
                show && s.World() && s.World()->CurrentPhase() == BubblePopperWorld::Phase::Playing) {
                // The exchange has emptied afterPause already, so this call may put off something
                // new without losing it. If the round no longer plays, what was waiting is dropped
                // and not kept for the next pause.
                show();
            }
        });
        st->onEndGame = WhileAlive(this, [](BubblesScreens& s) {
            // Nothing ends here: the confirmation opens, and its onConfirm gives up the round.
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
                // The settings close first, and quietly, then exactly one way out is taken: the
                // panel's own abort action if it has one, otherwise the world's.
                s.settings->CloseQuietly();
            }
            const UIGameplayPanel* hud = s.gameplayPanel.TryGet();
            if (hud && hud->dataModel.OnAbortClicked) {
                hud->dataModel.OnAbortClicked();
            } else if (s.World()) {
                s.World()->AbortPressed();
            }
        });
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
        h->onPageShown = WhileAlive(this, [](BubblesScreens& s, int page) {
            if (UIHowToPlayPanel* panel = s.howToPlayPanel.TryGet()) {
                panel->PageShown(page);
            }
        });
    }
    if (UIHowToPlayPanel* panel = howToPlayPanel.TryGet()) {
        // Removed before it is added, so the panel holds this listener once however often the code
        // runs.
        panel->OnPageChanged.Remove(this, &BubblesScreens::PlayHelpPage);
        panel->OnPageChanged.Add(this, &BubblesScreens::PlayHelpPage);
        panel->timerSO = WhileAlive(this, [](BubblesScreens& s) -> TivProto::ProtoTimer* {
            BubblePopperWorld* w = s.World();
            return w ? w->gameTimer.TryGet() : nullptr;
        });
        panel->gameSeconds = [](double left) { return ClockSeconds(left); };
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->playSound = play;
    }
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->timeLeft = WhileAlive(this, [](BubblesScreens& s) -> float {
            BubblePopperWorld* w = s.World();
            if (!w || !w->settings) {
                // Without a world or its settings there is no time to read, so the display is
                // given 300.
                return 300;
            }
            TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
            // Until the timer is configured the round's full time from the settings is shown, cut
            // to whole seconds, so the display does not start from an empty clock.
            const double left = clock && clock->IsConfigured() ? double(clock->TimeRemainingSecondsUnprotected())
                                                               : double(int(w->settings->Time));
            // The display rounds a time up to its whole seconds: half a second under ours reads as ours.
            return ShownTimeLeft(left);
        });
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->options.text = ScoreFlyoutFactory::FormatScore;
        f->target =
            WhileAlive(this, [](BubblesScreens& s) { return Tivra3PrimeCommon::ScoreOnCanvas(s.score, s.canvas); });
    }
}

void BubblesScreens::WirePopupAndTutorial() {
    using Tivra3PrimeCommon::WhileAlive;
    if (UIGameModePopup* p = modePopup.TryGet()) {
        p->pauseGame = WhileAlive(this, [](BubblesScreens& s, bool pause) {
            if (pause) {
                // The popup's hold is taken and given back under the same ClockHolder value, which
                // tells it from holds by others.
                s.HoldClock(ClockHolder::Popup);
            } else {
                s.ReleaseClock(ClockHolder::Popup);
            }
        });
        p->vibrate = WhileAlive(this, [](BubblesScreens& s) {
            s.PlaySound("SoundGeneralButtonSound");
            s.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
        });
    }
    if (UITutorialInputPanel* bar = inputPanel.TryGet()) {
        bar->vibrate =
            WhileAlive(this, [](BubblesScreens& s) { s.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); });
    }
}

void BubblesScreens::WireRoundSummary() {
    using Tivra3PrimeCommon::WhileAlive;
    if (UIRoundSummaryPanel* r = roundSummary.TryGet()) {
        r->playSound = WhileAlive(this, [](BubblesScreens& s, const char* key) { s.PlaySound(key); });
        r->sound2DLoopingEvent =
            WhileAlive(this, [](BubblesScreens& s, const std::string& key) { return s.StartScoreLoop(key); });
    }
}

void BubblesScreens::PlaySound(const std::string& key, float delay) {
    // A key with no asset in the table gives an empty name and makes no sound.
    const std::string_view asset = SoundAssetFor(key);
    if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet(); p && !asset.empty()) {
        p->Play(asset, delay);
    }
}

void BubblesScreens::PlayMusic(const std::string& key) {
    BubblePopperWorld* w = World();
    MusicController& music = musicController;
    // The controller is given its player and callbacks on every call, before any branch below uses
    // them.
    music.gameplayMusicController = gameplayMusic;
    music.playMusic = [self = Ref<BubblesScreens>(this)](const std::string& k) {
        BubblesScreens* s = self.TryGet();
        const std::string_view asset = MusicAssetFor(k);
        if (Tivra3PrimeCommon::SoundPlayer* p = s ? s->sound.TryGet() : nullptr; p && !asset.empty()) {
            p->PlayMusic(asset);
        }
    };
    music.stopMusic = [self = Ref<BubblesScreens>(this)] {
        BubblesScreens* s = self.TryGet();
        if (Tivra3PrimeCommon::SoundPlayer* p = s ? s->sound.TryGet() : nullptr) {
            p->StopMusic();
        }
    };
    // The key is noted before anything is tried, so it stands even when no asset is found and
    // nothing is heard.
    musicPlaying = key;
    // The layered music needs a match, for its number of colours. Without one, or without the
    // layered player, the same key falls through to the last branch and is played as an ordinary
    // track.
    if (key == music.musicTuning.MusicInGameSimulation && gameplayMusic && w && w->match) {
        // Play's music is the layered sets, or the one track when the music's record asks for it.
        if (!music.IsPlayingGameplayMusic()) {
            // The records are read just when play's music is not already running, so music under
            // way keeps the tuning it started with.
            music.musicTuning = MusicTuning::FromRecord(w->tracksRecord);
            music.moodTuning = MoodTuning::FromRecord(w->moodRecord);
        }
        music.PlayGameplayMusic(int(w->match->Settings().Colors));
    } else if (key == music.musicTuning.MusicStartScreen) {
        music.PlayMenuMusic(false);
    } else if (key == music.musicTuning.MusicResultsScreen) {
        music.PlayResultsMusic();
    } else {
        music.playMusic(key);
    }
}

void BubblesScreens::ReadPlayMusicAhead(const tivra::Value& tracksRecord) {
    if (GameplayMusicController* layered = gameplayMusic.TryGet()) {
        if (auto bundle = tivra::Bundles::Find(layered->bundle)) {
            // The namespace is spelled out because inside the class the bare name finds this
            // method, which hides the free function.
            Tivra3PrimeBubblePopper::ReadPlayMusicAhead(*bundle, MusicTuning::FromRecord(tracksRecord));
        }
    }
}

void BubblesScreens::StopMusic() {
    musicPlaying.clear();
    musicController.StopMusic();
    // Before any music has played the controller has no sound player yet.
    if (Tivra3PrimeCommon::SoundPlayer* p = sound.TryGet()) {
        p->StopMusic();
    }
}

void BubblesScreens::GiveButtonsHaptics() {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        return;
    }
    Ref<BubblesScreens> self(this);
    for (tivra::Button* b : c->Owner().GetComponentsInChildren<tivra::Button>(true)) {
        // ButtonHaptics doubles as the mark of a button already seen to. This method runs again
        // about once a second, and without the mark each pass would add one more listener and one
        // more buzz per press.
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
    HapticFeedback::Vibrate(type);
}

void BubblesScreens::TrackMood() {
    BubblePopperWorld* w = World();
    // The mood follows a round really in play: there must be a match, the phase must be Playing
    // and the intro must be over.
    if (!w || !w->match || w->CurrentPhase() != BubblePopperWorld::Phase::Playing || !w->match->IntroDone()) {
        return;
    }
    Match& m = *w->match;
    // Tension from the colours gone, excitement from the round's score and the rows left above the line.
    if (!musicController.IsPlayingGameplayMusic()) {
        return;
    }
    const GameGrid& board = m.GetBoard();
    musicController.TryUpdateTensionLevel(board.ClearedColorsCount());
    // This is the current round's score alone, so points from earlier rounds of the match do not
    // count towards the excitement.
    const int roundScore = m.GetScore().GetScore().GetRoundScore(m.Round()).TotalScore();
    musicController.TryUpdateExcitementLevel(roundScore, board.BottomEmptyRows());
}

void BubblesScreens::OnUpdate() {
    // Scaled time, for what belongs to play. The tutorial, popup and menu below take unscaled
    // time, so they keep moving when the game's time is slowed or stopped.
    const float dt = float(tivra::Time::DeltaTime());
    flyoutFactory.Update(dt);
    if (tivra::SceneObject* t = tutorial.TryGet(); t && t->ActiveSelf()) {
        // The buttons wake once the page has stood for the input delay.
        if (UITutorialInputPanel* bar = inputPanel.TryGet()) {
            bar->Tick(tivra::Time::UnscaledDeltaTime());
        }
        PlaceTutorialMarks(tivra::Time::UnscaledDeltaTime());
    }
    if (UIGameplayPanel* panel = gameplayPanel.TryGet()) {
        BubblePopperWorld* w = World();
        // Without a world or a match the panel is told that no game is running.
        panel->SetGameRunning(w && w->match && w->match->Playing());
    }
    WatchForcedUnpause();
    if (pagerOverPause) {
        FitPagerWithClock();
    }
    if (UIGameModePopup* p = modePopup.TryGet()) {
        p->Tick(tivra::Time::UnscaledDeltaTime());
    }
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
        // Either window is enough to cover the menu, and the state is worked out afresh each
        // frame, so closing one while the other is open keeps the body away.
        const bool covered = (howToPlay && howToPlay->IsOpen()) || (settings && settings->IsOpen());
        panel->ToggleContent(!covered);
    }
    // A pause that runs out while its screen stays open lets play's track go on.
    if (GameplayMusicController* m = gameplayMusic.TryGet(); m && m->Held()) {
        BubblePopperWorld* w = World();
        TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
        // A clock that is gone counts as not paused, so the music is never left held with nothing
        // to release it.
        if (!clock || !clock->IsPaused()) {
            m->OnApplicationPauseStateChange(false);
        }
    }
    RefreshQuota();
    PlaceBesideRack();
    TrackClock();
    TrackMood();
    RunColorMessages(dt);
    // A delayed message waits until no powerup is in flight; without a board there is nothing to
    // wait for and it goes at once.
    if (const BoardView* v = board.TryGet(); !delayedMessageAction.empty() && !(v && v->PowerupsInFlight())) {
        TriggerDelayedMessageAction();
    }
    // The queues run before the countdown below, so a fade out begun in this frame already loses
    // this frame's time.
    PowerupMessageHandler.Update(dt);
    if (noticeLeft > 0) {
        noticeLeft -= dt;
        if (noticeLeft <= 0) {
            // Zeroing the length as the notice goes off makes FadeNotice, just below, put the
            // alpha back to 1, so the next notice does not start out faded.
            noticeFadeOut = 0;
            if (tivra::SceneObject* n = notice.TryGet()) {
                n->SetActive(false);
            }
        }
    }
    // Last of the notice's steps, so the alpha comes from the time left after this frame's
    // countdown. A fade in is counted here, on unscaled time, while the time left above runs on
    // scaled time.
    FadeNotice(tivra::Time::UnscaledDeltaTime());
    // The primary message has a plain countdown and no fade. It is switched off once, in the frame
    // the time runs out; after that the count stays at or below 0 and this is skipped.
    if (primaryMessageLeft > 0) {
        primaryMessageLeft -= dt;
        if (primaryMessageLeft <= 0) {
            if (tivra::SceneObject* g = primaryMessage.TryGet()) {
                g->SetActive(false);
            }
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
