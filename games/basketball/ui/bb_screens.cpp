/*
 * Runs the screens around the basketball game: start menu, rules, settings, countdown, HUD and end
 * screen, with the music and announcer lines that go with them. A single `state` says which screen
 * is up, and the menu's button handlers ignore presses that do not fit it. GameCreated hooks up a
 * new game, so that its callbacks and hub events reach the screens. OnUpdate then does the timed
 * work, such as delayed voice lines, the countdown, the pause freeze and the clock, and stops
 * early while there is no game. Interface pieces are held by reference and looked up with TryGet,
 * so an absent piece is skipped.
 */
#include "games/basketball/ui/bb_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/sound/sound_manager.h"
#include "games/basketball/arena/bb_game_view.h"
#include "games/basketball/arena/bb_start_menu_timelines.h"
#include "games/basketball/play/bb_court.h"
#include "games/basketball/ui/bb_audio_snapshots.h"
#include "games/basketball/ui/bb_end_screen.h"
#include "games/basketball/ui/bb_lens_flare.h"
#include "games/basketball/ui/bb_sound_table.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeBasketball {

using Made = BBShotParams::EShotMadeType;

std::string BBScreens::ClockText(float seconds) {
    // Cut down to a tenth before formatting, so the clock never shows more time than is left: 9.97
    // reads 09.9, where rounding would give 10.0. Negative time reads as zero.
    const float t = std::floor(std::max(0.0f, seconds) * 10.0f) / 10.0f;
    return tivra::Format("{0:00.0}", double(t));
}

std::string BBScreens::PauseClockText(float seconds) {
    // Whole seconds, as far as a pause budget can reach; nothing left (or not a number) reads 00:00.
    const double t = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, 5999999.0) : 0.0;
    // For example 125.7 gives 2 minutes and floor(5.7) seconds, shown as 02:05. The cap above
    // reads 99999:59.
    const double minutes = std::floor(t / 60);
    return tivra::Format("{0:00}:{1:00}", minutes, std::floor(t - 60 * minutes));
}

// Sounds are asked for by key and the table gives the real name; a key whose name is empty stays
// silent.
void BBScreens::PlaySound(const std::string& key) {
    const std::string name = SoundFor(key);
    if (auto* s = sound.TryGet(); s && !name.empty()) {
        s->Play(name);
    }
}

void BBScreens::PlayMusic(const std::string& key) {
    const std::string name = MusicFor(key);
    // A lead-in plays once and hands over to its loop as it ends (see OnUpdate); any other tune cancels that.
    musicAfter = MusicAfter(key);
    if (auto* s = sound.TryGet(); s && !name.empty()) {
        // The second argument asks for looping, which is wanted only when no other tune is due
        // after this one. A looping lead-in would never end, and FollowMusic would wait for good.
        s->PlayMusic(name, musicAfter.empty());
    }
}

// Loads the game's music loop and the countdown's digit before they are needed, so their first
// play does not wait for a read. Without a sound player or its bundle there is nothing to do.
void BBScreens::ReadPlaySoundsAhead() {
    const auto* s = sound.TryGet();
    std::shared_ptr<tivra::Bundle> bundle = s ? tivra::Bundles::Find(s->bundle) : nullptr;
    if (!bundle) {
        return;
    }
    // The bundle keeps what it has read; the first play takes it from there.
    if (const std::string music = MusicFor("MusicGameLoop"); bundle->HasMusic(music)) {
        bundle->LoadMusic(music);
    }
    if (const std::string digit = SoundFor("CountdownDigit"); bundle->HasSound(digit)) {
        bundle->LoadSound(digit);
    }
}

void BBScreens::FollowMusic() {
    const Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    // An empty PlayingMusic is the sign that the lead-in has ended; until then this returns on
    // each frame.
    if (musicAfter.empty() || !s || !s->PlayingMusic().empty()) {
        return;
    }
    // The key is copied because PlayMusic takes it by reference and overwrites musicAfter while it
    // runs.
    const std::string next = musicAfter;
    PlayMusic(next);
}

void BBScreens::SkinChosen(bool pn) {
    // The arena follows the skin manager by itself; the menu's logo is chosen here.
    if (auto* logo = startLogo.TryGet()) {
        logo->SetLogo(pn);
    }
}

void BBScreens::PlayVODelayed(const std::string& key, float odds) {
    // A voice line never interrupts or overlaps another; its odds are the engine's unseeded draw, never the game's.
    if (VOPlaying() || tivra::UnseededRandom::Value() > odds) {
        return;
    }
    const std::string name = SoundFor(key);
    const float volume = VoiceVolume();
    Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    auto bundle = s ? tivra::Bundles::Find(s->bundle) : nullptr;
    // Everything that could keep the line silent is checked before the announcer's source is
    // touched. A line refused here is dropped, not kept for later.
    if (!bundle || name.empty() || volume <= 0 || !bundle->HasSound(name) ||
        Tivra3PrimeCommon::SoundPlayer::SoundVolume <= 0) {
        return;
    }
    // The announcer has a voice of its own, so the balls' and the crowd's sounds never cut a line short.
    tivra::AudioSource* voice = currentlyPlayingVO.TryGet();
    // The source is made on the first line spoken, under the sound player's object, and used again
    // after that; if it has gone, a new one is made.
    if (!voice) {
        voice = s->Owner().CreateChild("Announcer")->AddComponent<tivra::AudioSource>();
        currentlyPlayingVO = tivra::Ref(voice);
    }
    currentLine = bundle->Get(tivra::SoundId{s->bundle, name});
    voice->SetClip(currentLine);
    // The two levels multiply: a voice at 0.5 under a sound volume of 0.8 plays at 0.4.
    voice->SetVolume(volume * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    voice->SetPitch(1);
    voice->Play();
}

namespace {

// The stored sound groups are consulted only when the SDK has an instance, so the voice settings
// below check this before they touch SoundManager.
bool HasSettings() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance() != nullptr;
}

}  // namespace

float BBScreens::VoiceVolume() {
    if (!HasSettings() || !TivProto::SoundManager::GetGroupSoundEnabled(kVoiceGroup)) {
        // Two cases share this branch: without the SDK the voice plays at full level, while a
        // group switched off gives 0.
        return HasSettings() ? 0.0f : 1.0f;
    }
    return std::clamp(TivProto::SoundManager::GetGroupSoundVolume(kVoiceGroup), 0.0f, 1.0f);
}

// A voice group that is on but at level 0 counts as off, so the toggle agrees with what is heard.
// Without the SDK this is false, although VoiceVolume returns 1 there.
bool BBScreens::VoiceEnabled() {
    return HasSettings() && TivProto::SoundManager::GetGroupSoundEnabled(kVoiceGroup) && VoiceVolume() > 0;
}

void BBScreens::SetVoiceVolume(float volume) {
    if (!HasSettings()) {
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    TivProto::SoundManager::SetGroupSoundVolume(kVoiceGroup, volume);
    // The switch follows the level: moving it to 0 turns the group off, and any level above 0
    // turns it on again.
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceGroup, volume > 0);
    // A sample of the voice at its new level, unless one is still speaking.
    PlayVODelayed("VOSwish", 1);
}

void BBScreens::SetVoiceEnabled(bool on) {
    if (!HasSettings()) {
        return;
    }
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceGroup, on);
    // A voice switched on at nothing comes back at full level.
    if (on && TivProto::SoundManager::GetGroupSoundVolume(kVoiceGroup) <= 0) {
        TivProto::SoundManager::SetGroupSoundVolume(kVoiceGroup, 1);
    }
    if (on) {
        PlayVODelayed("VOSwish", 1);
    }
}

void BBScreens::ShowStartScreen() {
    state = UIScreenState::Start;
    if (auto* h = hudRoot.TryGet()) {
        h->SetActive(false);
    }
    if (auto* crowd = crowdAudio.TryGet()) {
        crowd->StartCrowdLoopingAudio();
    }
    // The menu comes in as the opening sweep over the arena ends; until then it is not there to press.
    menuPending = !menuShown && !OpeningDone();
    if (!menuPending) {
        ShowMenu();
    }
}

void BBScreens::ShowMenu() {
    if (auto* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    // The first showing drops the logo in and greets; a return fades it in.
    if (auto* logo = startLogo.TryGet()) {
        if (menuShown) {
            logo->FadeIn();
        } else {
            logo->ShowTitle();
        }
    }
    if (!menuShown) {
        PlayVODelayed("VOStartMenu", 1);
    }
    // Set last, because the logo and the greeting above both need to know whether this is the
    // first showing.
    menuShown = true;
}

void BBScreens::HideStartScreen() {
    // The state changes at once even if the menu stays visible, so its buttons already do nothing;
    // the callback in BlackOut hides it once the screen is dark.
    state = UIScreenState::None;
    // Going into the black, the menu stays in sight until the screen is dark.
    BBBlackOut* b = blackOut.TryGet();
    if (b && b->Darkening()) {
        return;
    }
    if (auto* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
}

void BBScreens::BlackOut(bool on, float seconds, std::function<void()> done) {
    BBBlackOut* b = blackOut.TryGet();
    if (!b) {
        // Without a black-out piece the fade counts as finished, so that whatever waits on `done`
        // still goes on.
        if (done) {
            done();
        }
        return;
    }
    // The fade may end after these screens are gone, so the callback holds a reference it can test
    // instead of `this`. `done` runs either way.
    tivra::Ref<BBScreens> self(this);
    b->BlackOut(on, seconds, [self, on, done = std::move(done)] {
        // Dark: the start menu behind the black is gone.
        BBScreens* s = self.TryGet();
        // The state is read again when the fade ends: if the start screen was opened in the
        // meantime, the menu must stay.
        if (s && on && s->state != UIScreenState::Start) {
            if (auto* start = s->startScreen.TryGet()) {
                start->SetActive(false);
            }
        }
        if (done) {
            done();
        }
    });
}

bool BBScreens::OpeningDone() const {
    const BBWorld* w = world.TryGet();
    const StartMenuTimelineController* menu = w ? w->StartMenuTimelines.TryGet() : nullptr;
    // A missing world or timeline counts as finished; otherwise the menu would stay pending with
    // nothing to release it.
    return !menu || menu->OpeningDone();
}

void BBScreens::SetRenderCamera(const tivra::Ref<tivra::Camera>& camera) {
    renderCamera = camera;
    // Each flare holds its own camera reference, so a new camera has to be handed to every one of
    // them.
    for (const auto& root : lensFlareRoots) {
        if (tivra::SceneObject* r = root.TryGet()) {
            for (BBLensFlare* flare : r->GetComponentsInChildren<BBLensFlare>(true)) {
                flare->camera = camera;
            }
        }
    }
}

void BBScreens::BlackoutInstant() {
    if (BBBlackOut* b = blackOut.TryGet()) {
        b->BlackoutInstant();
    }
}

void BBScreens::ShowFadeIn() {
    if (BBBlackOut* b = blackOut.TryGet()) {
        b->ShowFadeIn();
    }
    if (auto* logo = startLogo.TryGet()) {
        logo->FadeIn();
    }
}

void BBScreens::ShowHowToPlay(std::function<void()> onDone) {
    auto* p = pager.TryGet();
    // With no pager the rules count as read and the caller's next step runs at once.
    if (!p) {
        if (onDone) {
            onDone();
        }
        return;
    }
    // Only Start is worth going back to; opened from anywhere else, closing leads to None.
    const UIScreenState back = state == UIScreenState::Start ? UIScreenState::Start : UIScreenState::None;
    state = UIScreenState::HowToPlay;
    // The rules are marked as seen when they are opened, not when the last page is reached, so
    // closing them early still counts.
    kTutorialSeen.Set(rulesShown);
    tivra::Ref<BBScreens> self(this);
    // Whichever way the popup closes, the screen it was opened over comes back first.
    p->onHidden = [self, back] {
        // The state is put back only if it is still HowToPlay, so a change made by something else
        // while the popup was up is kept.
        if (BBScreens* s = self.TryGet(); s && s->state == UIScreenState::HowToPlay) {
            s->state = back;
            if (auto* logo = s->startLogo.TryGet(); logo && back == UIScreenState::Start) {
                logo->FadeIn();
            }
        }
    };
    // Opened from the start menu, the last page's button starts the game and the corner one goes back to the menu;
    // opened with a close action (a skipped start screen), closing at all runs it.
    p->onPlay = [self] {
        // This needs onHidden to have run already: until it has put Start back, the state is
        // HowToPlay and the press does nothing.
        if (BBScreens* s = self.TryGet(); s && s->state == UIScreenState::Start) {
            s->PlaySound("SoundStartButton");
            if (BBWorld* w = s->world.TryGet()) {
                w->StartScreenComplete.Raise(false);
            }
        }
    };
    // `onDone` is passed as a copy and not moved, because a popup that fails to open leaves it to
    // be run here, after the state is restored.
    if (!p->Open(onDone)) {
        state = back;
        if (onDone) {
            onDone();
        }
    }
}

void BBScreens::OpenRulesFromStart() {
    // The first visit to the rules from the menu is reported as such, once.
    const bool firstTime = Tivra3PrimeCommon::StoredSettings::GetFlag(kFirstTimePlayingKey, 1);
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        tivra::Value event = tivra::Value::MakeObject();
        event["firstTimeOrFreshInstall"] = firstTime;
        sdk->GetAnalytics().QueueEvent("HowToPlayOpened", event);
    }
    Tivra3PrimeCommon::StoredSettings::SetFlag(kFirstTimePlayingKey, false);
    PlaySound("SoundGeneralButtonSound");
    ShowHowToPlay(nullptr);
}

void BBScreens::ShowWaitScreen(bool on) {
    // The spinner shows only once the wait has lasted a tenth of a second: a shorter one never flickers it.
    waitScreenShouldBeVisible = on;
    // The wait is timed on the unscaled clock, so a frozen or slowed game does not hold the
    // spinner back. OnUpdate shows it when this time comes; -1 means nothing is due.
    waitScreenDue = on ? float(tivra::Time::UnscaledNow()) + 0.1f : -1;
    if (!on) {
        if (auto* l = loading.TryGet()) {
            l->Show(false, false);
        }
    }
}

// Tells whether the spinner is really on screen, not whether it was asked for: during the first
// tenth of a second of a wait this is still false.
bool BBScreens::WaitScreenShown() const {
    const auto* l = loading.TryGet();
    return l && l->Owner().ActiveSelf();
}

void BBScreens::OnStartPressed() {
    if (state != UIScreenState::Start) {
        return;
    }
    // A player who never opened these rules sees them first; their last page's button then starts the game.
    if (!kTutorialSeen.Get(rulesShown) && pager.TryGet() && pager->PageCount() > 0) {
        OpenRulesFromStart();
        return;
    }
    PlaySound("SoundStartButton");
    if (BBWorld* w = world.TryGet()) {
        w->StartScreenComplete.Raise(false);
    }
}

void BBScreens::OnRulesPressed() {
    if (state != UIScreenState::Start) {
        return;
    }
    OpenRulesFromStart();
}

void BBScreens::OnSettingsPressed() {
    auto g = game.lock();
    auto* s = settings.TryGet();
    if (!s) {
        return;
    }
    if (state == UIScreenState::Start) {
        // The state moves to Settings only if the screen really opened, so a refused opening
        // leaves the menu working.
        if (s->Open()) {
            state = UIScreenState::Settings;
            SetLensFlares(lensFlareRoots, false);
        }
        return;
    }
    using GS = BBGameController::EGameState;
    // Settings open during play only while no other screen is up, in the three listed game states
    // and not in the middle of an aim. StealInput stands last, so it is called only when all the
    // other tests have passed.
    if (!g || state != UIScreenState::None ||
        (g->GameState() != GS::Live && g->GameState() != GS::FollowCam && g->GameState() != GS::Interrack) ||
        g->State() == BBGameController::EState::Aiming || !g->StealInput()) {
        return;
    }
    if (s->Open()) {
        state = UIScreenState::Settings;
        SetLensFlares(lensFlareRoots, false);
    }
}

void BBScreens::GameCreated(const std::shared_ptr<BBGameController>& created) {
    // Stored before the rest, because UpdateRackText and the handlers wired below get the game
    // from this member.
    game = created;
    WireGameOutputs(*created);
    AttachHud(created);
    StartPrizeMeter();
    state = UIScreenState::None;
    UpdateRackText();
}

// What the game asks of the screens: points flying, callouts, sounds, voice lines, vibrations, the power-ball edge,
// the hype meter and the rack's text.
void BBScreens::WireGameOutputs(BBGameController& g) {
    // The game may still call these after the screens are gone, so each callback holds a reference
    // and looks it up when it runs.
    tivra::Ref<BBScreens> self(this);
    g.out.flyoff = [self](EFlyoffType kind, int points, FlyoffPoint where, EPowerupType) {
        if (BBScreens* s = self.TryGet()) {
            s->Flyoff(kind, points, where);
        }
    };
    g.out.callout = [self](CalloutType type, int streak, EFlyoffType kind, int points) {
        if (BBScreens* s = self.TryGet()) {
            s->Callout(type, streak, kind, points);
        }
    };
    g.out.playSound = [self](const std::string& key) {
        if (BBScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    g.out.playVO = [self](const std::string& key, float odds, float delay) {
        if (BBScreens* s = self.TryGet()) {
            if (delay <= 0) {
                s->PlayVODelayed(key, odds);
            } else {
                // A delayed line waits in pendingVO, where OnUpdate counts it down; its odds are
                // drawn when it comes due, not now.
                s->pendingVO.push_back({key, odds, delay});
            }
        }
    };
    g.out.vibrate = [](const std::string& kind) {
        using V = Tivra3PrimeAPI::Tivra3VibrationType;
        // Any kind other than "Light" or "Heavy" gives the Success vibration.
        const V type = kind == "Light" ? V::Light : (kind == "Heavy" ? V::Heavy : V::Success);
        Tivra3PrimeCommon::HapticsGate::Vibrate(
            type, Tivra3PrimeCommon::StoredSettings::GetFlag(Tivra3PrimeCommon::StoredSettings::kHaptics, 1));
    };
    g.out.powerballEdge = [self](bool on) {
        BBScreens* s = self.TryGet();
        // The full-screen effect is preferred; the plain edge object is switched only when there
        // is no such effect.
        if (FullScreenFX* fx = s ? s->fullScreenFX.TryGet() : nullptr) {
            fx->ActivatePowerballEdge(on);
        } else if (s && s->powerballEdge) {
            s->powerballEdge->SetActive(on);
        }
    };
    g.out.ambience = [self](const std::string& key, bool play) {
        BBScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        if (tivra::AudioSource* playing = s->ambienceLoop.TryGet(); playing && !play) {
            playing->Stop();
        }
        Tivra3PrimeCommon::SoundPlayer* player = s->sound.TryGet();
        if (play && player) {
            s->ambienceLoop = player->PlayLoop(SoundFor(key));
        }
    };
    g.out.audioSnapshot = [](const std::string& snapshot, float seconds) { TransitionToSnapshot(snapshot, seconds); };
    g.out.hypeFill = [self](float fill, bool powerball) {
        if (BBScreens* s = self.TryGet(); s && s->powerBar) {
            s->powerBar->SmoothFillHypebar(fill, powerball);
        }
    };
    g.out.rackTextChanged = [self] {
        if (BBScreens* s = self.TryGet()) {
            s->UpdateRackText();
        }
    };
}

// The HUD's pieces follow the new game.
void BBScreens::AttachHud(const std::shared_ptr<BBGameController>& created) {
    BBGameController& g = *created;
    tivra::Ref<BBScreens> self(this);
    if (FullScreenFX* fx = fullScreenFX.TryGet()) {
        fx->Attach(created);
    }
    if (BBPowerupBtn* b = powerupButton.TryGet()) {
        b->Attach(created);
    }
    g.hub.ShotTaken.Add(this, [this](const BallReport& ball) {
        // The game is looked up instead of capturing `created`: a shared pointer kept inside the
        // game's own hub would hold the game alive for good.
        auto gg = game.lock();
        // The release mark is left out for power balls and in blind mode, where the player is
        // meant to feel the timing.
        if (powerBar && gg && !ball.IsPowerBall() && !gg->config.BlindMode.Get()) {
            powerBar->ShowRelease(ball.shot.ShotMadeType);
        }
    });
    if (auto* crowd = crowdAudio.TryGet()) {
        crowd->Attach(g);
    }
    if (auto* b = powerBar.TryGet()) {
        b->game = created;
        if (BBUIGesturePanel* gesture = b->gesturePanel.TryGet()) {
            // A weak pointer, so that the gesture panel does not keep a finished game alive. With
            // no game or no spot the answer is false.
            gesture->towardsLeft = [weak = std::weak_ptr<BBGameController>(created)] {
                auto g = weak.lock();
                const BBStartPoint* spot = g ? g->CurrentStartPoint() : nullptr;
                return spot && spot->IsRackOnLeft;
            };
        }
    }
    if (auto* r = reticleBinding.TryGet()) {
        r->game = created;
    }
    if (auto* r = rackPanel.TryGet()) {
        r->game = created;
    }
    if (auto* d = dragAreaView.TryGet()) {
        d->game = created;
        // On a press the ring slides into the needle at the foot of the power bar.
        d->reticle = [self]() -> tivra::Vec2 {
            const BBScreens* s = self.TryGet();
            const BBDragAreaView* d = s ? s->dragAreaView.TryGet() : nullptr;
            const PowerBarController* bar = s ? s->powerBar.TryGet() : nullptr;
            const tivra::RectTransform* needle = bar ? bar->WaggerRoot.TryGet() : nullptr;
            const tivra::SceneObject* ring = d ? d->ring.TryGet() : nullptr;
            const tivra::RectTransform* home = ring ? ring->GetComponent<tivra::RectTransform>() : nullptr;
            const tivra::Canvas* c = s ? s->canvas.TryGet() : nullptr;
            // Every piece is needed for the distance, and the scale must be above zero because it
            // divides below; otherwise the ring gets a target of zero.
            if (!needle || !home || !c || c->ScaleFactor() <= 0) {
                return tivra::Vec2(0, 0);
            }
            const tivra::RectF to = needle->ScreenRect(), at = home->ScreenRect();
            const tivra::Vec2 offset((to.x + to.width / 2) - (at.x + at.width / 2),
                                     (to.y + to.height / 2) - (at.y + at.height / 2));
            // The distance between the centres is in screen pixels and the ring's position in
            // canvas units. At a scale of 2, a needle 100 pixels to the right moves the ring by
            // 50.
            return home->anchoredPosition + offset / c->ScaleFactor();
        };
    }
    for (const tivra::Ref<BBInterrackPanel>& panel : {interrackPanel, powerballInterrackPanel}) {
        if (BBInterrackPanel* p = panel.TryGet()) {
            p->game = created;
        }
    }
    // The powerup's name over the court as it starts.
    g.hub.PowerupActivated.Add(this, [this](EPowerupType kind) {
        auto gg = game.lock();
        auto* label = calloutText.TryGet();
        auto* c = callout.TryGet();
        if (!gg || !label || !c) {
            return;
        }
        label->SetText(gg->powerups.GetTuning(kind).ButtonTxt + "!");
        label->color = gg->powerups.GetTuning(kind).fxColor;
        c->SetActive(true);
        // OnUpdate counts this down and hides the callout after 1.4 seconds.
        calloutTime = 1.4f;
    });
    if (auto* h = hudRoot.TryGet()) {
        h->SetActive(true);
    }
    if (auto* f = flyoffMgr.TryGet()) {
        f->addToDisplayedScore = [self](int points) {
            BBScreens* s = self.TryGet();
            auto gg = s ? s->game.lock() : nullptr;
            if (gg) {
                // The flyoffs add their points to the shown score through this hook, so the number
                // on screen can trail the points already earned.
                gg->playerState.SetScoreDisplayed(gg->playerState.ScoreDisplayed() + points);
            }
        };
    }
    if (auto* c = calloutController.TryGet()) {
        c->hotStreakHeat = [self] {
            BBScreens* s = self.TryGet();
            auto gg = s ? s->game.lock() : nullptr;
            return gg ? gg->excitement.GetChannelEnergy01(EExcitementChannel::HotStreakHeat) : 0.0f;
        };
    }
}

// With a payout table the meter under the scoreboard shows the prize the shown score holds.
void BBScreens::StartPrizeMeter() {
    tivra::Ref<BBScreens> self(this);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // True only with tournament info in hand, which is why the block below can use `info` without
    // testing it again.
    const bool payout = info && info->IsPayoutModeEnabled();
    if (auto* p = prizeMeter.TryGet()) {
        p->Owner().SetActive(payout);
        if (payout) {
            p->playSound = [self](const char* key) {
                if (BBScreens* s = self.TryGet()) {
                    s->PlaySound(key);
                }
            };
            p->options.placeSteps = true;
            p->Initialize(info->payoutTable);
        }
    }
    // Resets what UpdatePrizeMeter remembers: the last score seen goes back to 0, and waits left
    // from an earlier game are dropped.
    payoutShown = payout;
    payoutScore = 0;
    pendingPayout.clear();
}

void BBScreens::StartIntroCountdown() {
    // A clock at 0 or above means the countdown is running and OnUpdate moves it on; -1 means it
    // is off.
    countdownClock = 0;
    interruptibleRaised = false;
    lastCountdownSecond = 99;
    if (auto* c = countdown.TryGet()) {
        c->SetActive(true);
    }
    PlaySound("CountdownDigit");
}

UIScreenState BBScreens::ScreenState() const {
    return state;
}

void BBScreens::GameOverShown() {
    if (auto* f = flyoffMgr.TryGet()) {
        f->ClearAllFlyoffs();
    }
    if (auto* c = calloutController.TryGet()) {
        c->EndAllCallouts();
    }
    if (auto* c = callout.TryGet()) {
        c->SetActive(false);
    }
    if (auto* b = powerBar.TryGet()) {
        b->Owner().SetActive(false);
    }
    if (auto* s = settings.TryGet(); s && s->IsOpen()) {
        s->CloseQuietly();
    }
    // With the state no longer Settings, the next OnUpdate also lifts a freeze that the settings
    // screen had put on time.
    state = UIScreenState::None;
}

void BBScreens::ShowEndScreen(const BBResults& results, std::function<void()> onContinue) {
    auto* e = endScreen.TryGet();
    // With no end screen to show, the flow goes straight on.
    if (!e) {
        if (onContinue) {
            onContinue();
        }
        return;
    }
    state = UIScreenState::EndScreen;
    if (auto* h = hudRoot.TryGet()) {
        h->SetActive(false);
    }
    auto g = game.lock();
    // The daily power ball's window never counts: it goes straight back.
    if (g && g->config.DailyPowerballMode.Get()) {
        // The HUD is already hidden by now, but the state is put back because no window will be
        // up.
        state = UIScreenState::None;
        if (onContinue) {
            onContinue();
        }
        return;
    }
    // Without a game the rows stay as they are, while the title and the final score still come
    // from `results`.
    const std::vector<BBEndRow> rows = g ? EndScreenRows(*g) : std::vector<BBEndRow>{};
    for (size_t r = 0; r < rows.size(); ++r) {
        e->SetRow(r, rows[r].value, rows[r].description, rows[r].shown);
    }
    if (auto* shots = _AllShots.TryGet(); shots && g) {
        shots->SetText(AllShotsText(*g));
    }
    e->SetTitle(results.quitEarly ? "GAME ENDED" : "FINAL BUZZER");
    e->SetFinal(results.score);
    PlaySound(kWindowSlideInSound);
    e->onSubmit = [onContinue] {
        if (onContinue) {
            onContinue();
        }
    };
    e->Show(true);
}

void BBScreens::UpdatePrizeMeter(int scoreDisplayed, float dt) {
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> meter = prizeMeter;
    if (!payoutShown || !meter.TryGet()) {
        return;
    }
    // Each change of the shown score reaches the meter a tenth of a second later, every one on its own wait; a
    // score of nothing is shown at once.
    if (scoreDisplayed != payoutScore) {
        payoutScore = scoreDisplayed;
        if (scoreDisplayed == 0) {
            meter->OnScoreDisplayChanged(0);
        } else {
            pendingPayout.push_back({scoreDisplayed, 0.1f});
        }
    }
    // Waits that are not over are moved to the front in place: `kept` never runs ahead of the
    // entry being read, so nothing unread is overwritten. A new wait loses `dt` in the frame it
    // was added: at 0.016 a frame, 0.1 runs out on the seventh.
    std::size_t kept = 0;
    for (PendingPayout& pending : pendingPayout) {
        pending.due -= dt;
        if (pending.due <= 0) {
            meter->OnScoreDisplayChanged(pending.score);
        } else {
            pendingPayout[kept++] = pending;
        }
    }
    pendingPayout.resize(kept);
}

void BBScreens::UpdateRackText() {
    auto g = game.lock();
    auto* label = rackText.TryGet();
    if (!g || !label) {
        return;
    }
    if (g->config.SuddenDeathMode.Get()) {
        // The red frames are only ever switched on here; outside sudden death this leaves them
        // untouched.
        for (const auto& art : RedFrameArt) {
            if (tivra::SceneObject* o = art.TryGet()) {
                o->SetActive(true);
            }
        }
    }
    const BBStartPoint* spot = g->CurrentStartPoint();
    // The power-ball rack is tested first, so its title wins even in sudden death.
    if (spot && spot->isPowerballRack) {
        label->SetText("POWERBALL");
    } else if (g->config.SuddenDeathMode.Get()) {
        label->SetText("SUDDEN DEATH");
    } else {
        // The index counts from 0, so index 2 of 5 reads "Rack  3 / 5".
        label->SetText(
            tivra::Format("Rack  {0} / {1}", g->gameState.normalRackIndex + 1, g->gameState.NormalRackCount));
    }
}

tivra::Vec2 BBScreens::AnchorPoint(const tivra::Ref<tivra::SceneObject>& anchor) const {
    const tivra::SceneObject* a = anchor.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const tivra::RectTransform* rt = a ? a->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rt || !c) {
        // A fixed point in canvas units stands in when the anchor or the canvas is missing, so a
        // flyoff still has somewhere to start.
        return {270, 585};
    }
    const tivra::RectF r = rt->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

tivra::Vec2 BBScreens::WorldPoint(tivra::Vec3 world) const {
    const BBGameView* v = view.TryGet();
    // The camera set through SetRenderCamera comes first; the view's own is used when none was
    // set.
    const tivra::Camera* cam = renderCamera ? renderCamera.TryGet() : (v ? v->parts.camera.TryGet() : nullptr);
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c || c->ScaleFactor() <= 0) {
        return {270, 700};
    }
    // The camera answers in screen pixels, and dividing by the scale gives canvas units, the same
    // as AnchorPoint returns.
    return cam->WorldToScreen(world) / c->ScaleFactor();
}

void BBScreens::Flyoff(EFlyoffType kind, int points, FlyoffPoint where) {
    auto* f = flyoffMgr.TryGet();
    if (!f) {
        auto g = game.lock();
        if (g) {
            // With no flyoff to carry them, the points go to the shown score at once, or it would
            // stay behind.
            g->playerState.SetScoreDisplayed(g->playerState.ScoreDisplayed() + points);
        }
        return;
    }
    tivra::Ref<BBScreens> self(this);
    std::function<tivra::Vec2()> start;
    if (where == FlyoffPoint::ShotMade || where == FlyoffPoint::BackboardBonus) {
        // Over the ring for a make, over the board for its bank bonus, following the camera until they set off.
        const tivra::Vec3 at =
            BBHoopGeometry::RimCentre() + tivra::Vec3(0, where == FlyoffPoint::BackboardBonus ? 0.75f : 0.35f, 0);
        // The world point is fixed now, but its place on screen is worked out on each call, so it
        // follows a moving camera.
        start = [self, at] {
            const BBScreens* s = self.TryGet();
            return s ? s->WorldPoint(at) : tivra::Vec2(270, 700);
        };
    } else {
        // Only TimeRemaining starts from the clock; the other kinds that reach this branch start
        // from the callout.
        const tivra::Ref<tivra::SceneObject> anchor = where == FlyoffPoint::TimeRemaining ? clockAnchor : calloutAnchor;
        start = [self, anchor] {
            const BBScreens* s = self.TryGet();
            return s ? s->AnchorPoint(anchor) : tivra::Vec2(270, 700);
        };
    }
    f->RequestScoreFlyoff(kind, points, std::move(start));
}

void BBScreens::Callout(CalloutType type, int streak, EFlyoffType kind, int points) {
    if (auto* c = calloutController.TryGet()) {
        c->RequestCallout(type, streak, kind, points, EPowerupType::NONE);
        return;
    }
    // Without the callouts the points still reach the shown score.
    if (points > 0 && kind != EFlyoffType::_INVALID) {
        Flyoff(kind, points, FlyoffPoint::Callout);
    }
}

void BBScreens::UpdateClock(float left, float dt) {
    // The clock's stage follows every change of the time left: its trigger sets the clock's look, its sound
    // calls the time out.
    if (left != clockLast || !clockSeen) {
        clockSeen = true;
        clockLast = left;
        const BBClockTimer::Step step = clockTimer.OnTimeRemainingChanged(left);
        if (step.sound) {
            PlaySound(step.sound);
        }
        if (step.trigger) {
            const std::string trigger = step.trigger;
            // Only the marks at 30 and 10 seconds pulse; any other trigger stops a pulse still
            // running.
            clockPulse = trigger == "Seconds30" || trigger == "Seconds10" ? 1.0f : 0.0f;
        }
    }
    // A full pulse dies away in 0.4 seconds, whatever the frame rate.
    clockPulse = std::max(0.0f, clockPulse - dt * 2.5f);
    auto* c = clockText.TryGet();
    if (!c) {
        return;
    }
    c->SetText(ClockText(left));
    using TS = BBClockTimer::TimerState;
    const TS stage = clockTimer.State();
    const tivra::Color calm = tivra::Color::White(), warm = tivra::Color::Hex(0xffc15a),
                       hot = tivra::Color::Hex(0xff6b6b);
    // The colour comes from the stage and not from the trigger, so it stays after the pulse has
    // faded.
    const tivra::Color base = stage == TS::Seconds10 || stage == TS::Seconds0    ? hot
                              : stage == TS::Seconds30 || stage == TS::Seconds20 ? warm
                                                                                 : calm;
    c->color = tivra::Lerp(base, tivra::Color::White(), clockPulse * 0.6f);
    // Squaring makes the swell drop off quickly: the scale is 1.22 at full pulse and 1.055 at
    // half.
    c->Owner().SetLocalScale(1 + 0.22f * clockPulse * clockPulse);
}

void BBScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    FollowMusic();
    // The due time is cleared as the spinner is shown, so it is shown once for each wait.
    if (waitScreenShouldBeVisible && waitScreenDue >= 0 && float(tivra::Time::UnscaledNow()) >= waitScreenDue) {
        waitScreenDue = -1;
        if (auto* l = loading.TryGet()) {
            l->Show(true, true);
        }
    }
    if (menuPending && state == UIScreenState::Start) {
        if (OpeningDone()) {
            menuPending = false;
            ShowMenu();
        }
    }
    auto g = game.lock();
    for (size_t i = 0; i < pendingVO.size();) {
        pendingVO[i].due -= dt;
        if (pendingVO[i].due <= 0) {
            // Copied before the erase, which would leave a reference into the vector dangling. The
            // index stays put, because the next entry slides into this place.
            const PendingVO due = pendingVO[i];
            pendingVO.erase(pendingVO.begin() + std::ptrdiff_t(i));
            // If another line is speaking at this moment, this one is lost; it does not go back
            // into the queue.
            PlayVODelayed(due.key, due.odds);
        } else {
            ++i;
        }
    }
    // The intro countdown: 3, 2, 1, GO; aiming may cut it short from the 1 on.
    if (countdownClock >= 0 && g) {
        // The countdown runs on unscaled time, so slow motion or a freeze does not stretch it.
        countdownClock += tivra::Time::UnscaledDeltaTime();
        // Each word lasts 0.7 seconds, so GO! comes at 2.1 and stays until 3.0. By then the step
        // has reached 4, which is why the word's index is capped at 3.
        const int step = int(countdownClock / 0.7f);
        if (auto* t = countdownText.TryGet()) {
            static const char* const kWords[] = {"3", "2", "1", "GO!"};
            t->SetText(kWords[std::min(step, 3)]);
        }
        if (step != lastCountdownSecond && step <= 3) {
            lastCountdownSecond = step;
            PlaySound(step == 3 ? "Crowd_3_2_1_Go" : "CountdownDigit");
        }
        // Step 2 is the "1", reached at 1.4 seconds; the flag makes the signal go out once for
        // each countdown.
        if (step >= 2 && !interruptibleRaised) {
            interruptibleRaised = true;
            g->hub.IntoCountdownInterruptable.Raise();
        }
        const bool aimed = g->State() == BBGameController::EState::Aiming && interruptibleRaised;
        if (countdownClock >= 3.0f || aimed) {
            // Switched off before the event is raised, so a listener already finds the countdown
            // over and the next frame does not end it again.
            countdownClock = -1;
            if (auto* c = countdown.TryGet()) {
                c->SetActive(false);
            }
            g->hub.IntroCountdownComplete.Raise();
        }
    }
    // The settings screen freezes the game while pause time is left, and lets it run behind it once it is spent.
    if (auto* s = settings.TryGet()) {
        // The settings screen closes by itself, so its closing is noticed here. With a game the
        // state returns to play, without one to the start menu.
        if (state == UIScreenState::Settings && !s->IsOpen()) {
            state = g ? UIScreenState::None : UIScreenState::Start;
            SetLensFlares(lensFlareRoots, true);
            if (auto* logo = startLogo.TryGet(); logo && state == UIScreenState::Start) {
                logo->FadeIn();
            }
        }
        // A freeze at priority 200 while pause time is left; closing (or a spent budget) lifts it, back to the
        // power-ball rack's slow motion where one plays.
        const bool freeze = state == UIScreenState::Settings && g && g->playerState.PauseTimeRemaining() > 0;
        // Set before the first push below, so that the freeze has a way to reach the engine's time
        // scale.
        if (!timeMgr.apply) {
            timeMgr.apply = [](float v) { tivra::Time::SetTimeScale(v); };
        }
        // A handle of 0 means no freeze is in place, so it is pushed once and not again on every
        // frame that settings stay open.
        if (freeze && settingsScreenPauseTimeHandle == 0) {
            timeMgr.PushTimeModifier(settingsScreenPauseTimeHandle, {TimeModifier::EPattern::Set, 0, 200});
        } else if (!freeze && settingsScreenPauseTimeHandle != 0) {
            timeMgr.PopTimeModifier(settingsScreenPauseTimeHandle);
            const BBStartPoint* spot = g ? g->CurrentStartPoint() : nullptr;
            // Slow motion comes back only on a power-ball rack whose game is still going; after
            // game over it must not return.
            if (spot && spot->isPowerballRack && g->GameState() != BBGameController::EGameState::GameOver) {
                tivra::Time::SetTimeScale(g->tuning.powerballTimeScale);
            }
        }
    }
    // What comes before this also serves the menu; everything after it reads the running game.
    if (!g) {
        return;
    }
    const float left = g->playerState.TimeRemainingUnprotected();
    UpdateClock(left, dt);
    // Each threshold crossed downward since the last frame pulses "N Seconds Left".
    const auto& thresholds = g->config.SuddenDeathMode.Get() ? _suddenDeathThresholds : _defaultThresholds;
    for (float threshold : thresholds) {
        // With 30.2 seconds left on the last frame and 29.9 now, the 30 mark has been crossed. The
        // text is rounded to a whole number, so 29.9 reads "30 Seconds Left".
        if (timeRemainingLast > threshold && left < threshold) {
            if (auto* p = pulseText.TryGet()) {
                p->SetText(tivra::Format("{0:F0} Seconds Left", std::floor(left * 10.0f) / 10.0f));
                p->Owner().SetActive(true);
                pulseTime = 1.6f;
            }
        }
    }
    // Stored after the loop, which needs the previous frame's value for each threshold.
    timeRemainingLast = left;
    pulseTime = std::max(0.0f, pulseTime - dt);
    if (auto* p = pulseText.TryGet(); p && pulseTime <= 0) {
        p->Owner().SetActive(false);
    }
    if (auto* s = scoreText.TryGet()) {
        // This is the shown score, which grows as flyoffs land, with its thousands grouped: 1250
        // reads 1,250.
        s->SetText(tivra::Format("{0:N0}", g->playerState.ScoreDisplayed()));
    }
    UpdatePrizeMeter(g->playerState.ScoreDisplayed(), dt);
    calloutTime = std::max(0.0f, calloutTime - dt);
    if (auto* c = callout.TryGet(); c && calloutTime <= 0) {
        c->SetActive(false);
    }
    if (auto* d = dragArea.TryGet()) {
        // Dragging is possible only while no screen is open over the court.
        d->SetActive(state == UIScreenState::None);
    }
    // Once the player has aimed, nothing here clears this, so the hint stays away. The `aimed`
    // inside the countdown block is a separate local value.
    aimed = aimed || g->State() == BBGameController::EState::Aiming;
    if (auto* hint = aimHint.TryGet()) {
        hint->SetActive(!aimed && g->CanInitiateShot() && countdownClock < 0);
    }
    // The game's first chance of a quick pickup points a bubble at the rack; the end of the game clears it.
    auto* tips = hintFX.TryGet();
    const BBGameView* v = view.TryGet();
    if (tips && v && !quickPickupTipShown && g->QuickPickupHintShown()) {
        // Marked before the bubble opens, so later frames do not open another.
        quickPickupTipShown = true;
        tips->OpenToolTip(v->parts.rack.TryGet(), kQuickPickupTip, 3, nullptr, {0, 60}, false,
                          [weak = std::weak_ptr<BBGameController>(g)] {
                              // The bubble asks this to know when to go: once the game is over or
                              // no longer exists. The weak pointer keeps the bubble from holding
                              // the game alive.
                              auto game = weak.lock();
                              return !game || game->GameState() == BBGameController::EGameState::GameOver;
                          });
    }
}

}  // namespace Tivra3PrimeBasketball
