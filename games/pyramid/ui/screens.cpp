// The screens around play: start, how to play, settings, end early, the wait popup and the end screen with its
// tally; the HUD's buttons; and the start and end of a launch on the interface's side.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/proto_timer.h"
#include "framework/sound/sound_manager.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/pyramid/stones/board_view.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/pyramid_screens.h"
#include "games/pyramid/world/game_proto_world.h"
#include "games/pyramid/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Vec2;
using Tivra3PrimeAPI::Tivra3Prime;

GameProtoWorld& PyramidScreens::GameWorld() const {
    return World<GameProtoWorld>();
}

// An empty key is ignored, so a caller can pass on the sound of a line that has none without
// testing it first.
void PyramidScreens::Play(std::string_view key) {
    if (!key.empty()) {
        GameWorld().PlayNamedSound(key);
    }
}

// The handler keeps a Ref to the screens and checks it at each click, so a click that arrives
// after they are gone does nothing. A button the scene did not wire is skipped, so optional
// buttons need no test in Init.
void PyramidScreens::On(tivra::Ref<tivra::Button> button, void (PyramidScreens::*method)()) {
    tivra::Ref<PyramidScreens> self(this);
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, [self, method] {
            if (PyramidScreens* s = self.TryGet()) {
                (s->*method)();
            }
        });
    }
}

// An unset value reads as 0, so a new player counts as not having opened the rules; only a stored
// 1 counts as opened.
bool PyramidScreens::OpenedTutorial() {
    return PlayerSettings::GetInt(PlayerSettings::kOpenedInstructions, 0) == 1;
}

void PyramidScreens::SetOpenedTutorial(bool opened) {
    PlayerSettings::SetInt(PlayerSettings::kOpenedInstructions, opened ? 1 : 0);
}

// Wires the controls to their handlers, registers this object as the world's presentation and puts
// the three popups under this class's animation. It belongs to a single run: a second one would
// add the handlers and the popup entries again.
void PyramidScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.presentation = this;
    On(playButton, &PyramidScreens::OnClickStart);
    On(howToPlayButton, &PyramidScreens::OnClickHowToPlay);
    On(startSettingsButton, &PyramidScreens::OnClickSettings);
    On(settingsButton, &PyramidScreens::OnClickSettings);
    On(endGameButton, &PyramidScreens::OnClickQuit);
    On(undoButton, &PyramidScreens::OnClickUndo);
    On(previousPageButton, &PyramidScreens::DisplayPreviousPage);
    On(nextPageButton, &PyramidScreens::DisplayNextPage);
    On(playTutorialButton, &PyramidScreens::PlayTutorial);
    On(closeHowToPlayButton, &PyramidScreens::CloseHowToPlay);
    On(settingsCloseButton, &PyramidScreens::CloseSettings);
    On(settingsEndGameButton, &PyramidScreens::EndGameFromSettings);
    On(quitEndGameButton, &PyramidScreens::EndGameFromQuit);
    On(quitKeepPlayingButton, &PyramidScreens::CloseQuit);
    On(submitButton, &PyramidScreens::OnClickSubmit);
    On(tooltipClose, &PyramidScreens::CloseAllTips);
    tivra::Ref<PyramidScreens> self(this);
    if (tivra::Slider* s = soundSlider.TryGet()) {
        s->onValueChanged.Add(this, [self](float v) {
            if (PyramidScreens* p = self.TryGet()) {
                // The slider also drives the on/off setting, so the two controls agree: 0.3 stores
                // volume 0.3, enabled, toggle on, while 0 stores disabled and turns the toggle
                // off.
                TivProto::SoundManager::SetSoundVolumeSetting(v);
                TivProto::SoundManager::SetSoundEnabledSetting(v > 0);
                p->soundToggle->SetIsOn(v > 0, false);
                // ApplyVolumes reads the settings back, so it must follow the two writes above;
                // the sample sound after it is then heard at the new level.
                p->ApplyVolumes();
                p->Play("SoundSoundFXSlider");
            }
        });
    }
    if (tivra::Slider* s = musicSlider.TryGet()) {
        s->onValueChanged.Add(this, [self](float v) {
            if (PyramidScreens* p = self.TryGet()) {
                TivProto::SoundManager::SetMusicVolumeSetting(v);
                TivProto::SoundManager::SetMusicEnabledSetting(v > 0);
                p->musicToggle->SetIsOn(v > 0, false);
                p->ApplyVolumes();
            }
        });
    }
    // Builds the handler for both toggles. The music flag is fixed when the handler is made and
    // picks which settings and which slider it works on.
    auto toggleHandler = [self](bool music) {
        return [self, music](bool on) {
            PyramidScreens* p = self.TryGet();
            if (!p) {
                return;
            }
            const float volume = music ? TivProto::SoundManager::MusicVolume() : TivProto::SoundManager::SoundVolume();
            if (music) {
                TivProto::SoundManager::SetMusicEnabledSetting(on);
                // Switching on at volume 0 would leave the player with silence, so the volume goes
                // to 1. After the slider was dragged to 0, tapping the toggle brings music back at
                // full volume.
                if (on && volume <= 0) {
                    TivProto::SoundManager::SetMusicVolumeSetting(1);
                }
                // Off shows the slider at 0 whatever the stored volume. On reads the volume again,
                // not the copy taken above, so that a reset to 1 shows.
                p->musicSlider->SetValue(on ? TivProto::SoundManager::MusicVolume() : 0, false);
            } else {
                TivProto::SoundManager::SetSoundEnabledSetting(on);
                if (on && volume <= 0) {
                    TivProto::SoundManager::SetSoundVolumeSetting(1);
                }
                p->soundSlider->SetValue(on ? TivProto::SoundManager::SoundVolume() : 0, false);
            }
            p->ApplyVolumes();
            p->Play(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
        };
    };
    if (tivra::Toggle* t = soundToggle.TryGet()) {
        t->onValueChanged.Add(this, toggleHandler(false));
    }
    if (tivra::Toggle* t = musicToggle.TryGet()) {
        t->onValueChanged.Add(this, toggleHandler(true));
    }
    if (tivra::Toggle* t = hapticsToggle.TryGet()) {
        t->onValueChanged.Add(this, [self](bool on) {
            if (PyramidScreens* p = self.TryGet()) {
                // The choice is stored before the sample vibration, which is played only when
                // switching on.
                PlayerSettings::SetLocalHapticsEnabled(on);
                p->Play(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
                if (on) {
                    Tivra3PrimeCommon::HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success, true);
                }
            }
        });
    }
    // Only objects in this list can be opened, closed or animated as popups; OpenPopup and
    // ClosePopup pass over others silently. A clock of -1 means at rest, and zero or more means a
    // slide is under way.
    for (auto popup : {settings, quitConfirm, howToPlay}) {
        popups.push_back({popup, -1, false});
    }
    // Nothing can be undone before play; OnUpdate turns the button on once the game reports an
    // undo.
    if (tivra::Button* b = undoButton.TryGet()) {
        b->interactable = false;
    }
}

// Copies the stored volumes into the sound player's shared values first and then has the player
// apply them. Call it after a change to the settings, since it takes no values of its own.
void PyramidScreens::ApplyVolumes() {
    Tivra3PrimeCommon::SoundPlayer::SoundVolume = TivProto::SoundManager::SoundVolume();
    Tivra3PrimeCommon::SoundPlayer::MusicVolume = TivProto::SoundManager::MusicVolume();
    if (auto* player = GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
        player->ApplyVolumes();
    }
}

// Brings the settings popup's controls in line with what is stored. It runs as the loading screen
// goes, before the player can open the popup.
void PyramidScreens::FillSettings() {
    if (tivra::Label* l = buildNumber.TryGet()) {
        auto sdk = Tivra3Prime::Instance();
        l->SetText("Build: " + (sdk ? sdk->GetBuildHash() : std::string()));
    }
    const float music = TivProto::SoundManager::MusicVolume(), sound = TivProto::SoundManager::SoundVolume();
    musicSlider->SetValue(music, false);
    // The toggle shows on only if the setting is enabled and the volume is above zero, the same
    // rule the slider handlers keep. Enabled at volume 0 therefore shows as off.
    musicToggle->SetIsOn(TivProto::SoundManager::MusicEnabled() && music > 0, false);
    soundSlider->SetValue(sound, false);
    soundToggle->SetIsOn(TivProto::SoundManager::SoundEnabled() && sound > 0, false);
    auto sdk = Tivra3Prime::Instance();
    const bool supported = sdk && sdk->GetHaptics().AreHapticsSupported();
    // Three cases follow: haptics supported and globally on shows the toggle; supported but
    // globally off shows the warning instead; no support, or no SDK, shows neither.
    const bool global = Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled && supported;
    hapticsToggle->Owner().SetActive(global);
    hapticsOffWarning->SetActive(!global && supported);
    if (global) {
        hapticsToggle->SetIsOn(PlayerSettings::LocalHapticsEnabled(), false);
    }
    ApplyVolumes();
}

// --- the launch

void PyramidScreens::OnLoadScreenHide() {
    GameProtoWorld& world = GameWorld();
    world.OnAssetsReady();
    FillSettings();
    // Closed without a slide, so no popup built as active is seen over the first screen.
    for (Popup& p : popups) {
        ClosePopup(p.object, true);
    }
    // With SkipStartScreen set, the start screen is hidden and the game requested straight away,
    // as if the player had pressed play. The music below starts on either path.
    if (world.DataConfig->SkipStartScreen) {
        if (tivra::SceneObject* s = startScreen.TryGet()) {
            s->SetActive(false);
        }
        StartGame();
    } else if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
        Play("IntroAnim");
    }
    world.PlayMusic("MusicStartScreen");
}

void PyramidScreens::StartGame() {
    // One launch asks for one game. A second tap, or a tap on play after a direct start, ends
    // here, and nothing in this file clears the flag.
    if (gameStartClicked) {
        return;
    }
    gameStartClicked = true;
    if (auto sdk = Tivra3Prime::Instance()) {
        tivra::Ref<PyramidScreens> self(this);
        // The start record arrives through a callback, possibly after these screens are gone,
        // hence the checked Ref. From there the world creates the game and reports back through
        // GameCreated and StartSequenceDone.
        sdk->StartGame([self](const tivra::Value& startRecord) {
            if (PyramidScreens* s = self.TryGet()) {
                s->OnStartRecordReady(startRecord);
            }
        });
    }
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    // The wait popup covers the time until StartSequenceDone hides it. Its label is switched on
    // here because Tally uses the same popup without it.
    if (tivra::SceneObject* w = waitPopup.TryGet()) {
        w->SetActive(true);
        waitLabel->Owner().SetActive(true);
    }
    if (InputHandler* in = input.TryGet()) {
        in->startButtonPressed = true;
    }
}

void PyramidScreens::OnStartRecordReady(const tivra::Value& startRecord) {
    GameWorld().StartGame(startRecord);
}

// Lays out the board for the new game and picks what fills the prize meter's place. The HUD itself
// stays as it is until StartSequenceDone.
void PyramidScreens::GameCreated() {
    GameProtoWorld& world = GameWorld();
    if (BoardView* b = board.TryGet(); b && world.currentGame) {
        b->Build(world);
        if (InputHandler* in = input.TryGet()) {
            // Input gets the board only after Build, so it has stones to work with from the first
            // touch.
            in->board = board;
        }
    }
    if (auto sdk = Tivra3Prime::Instance(); sdk && prizeMeter) {
        const Tivra3PrimeAPI::TournamentInfo* info = sdk->GetTournamentInfo();
        // No tournament info counts as a game without payouts. The meter and the motto exclude
        // each other: one is shown exactly when the other is hidden.
        const bool pays = info && info->IsPayoutModeEnabled();
        prizeMeter->Owner().SetActive(pays);
        if (pays) {
            prizeMeter->Initialize(info->payoutTable);
        }
        motto->SetActive(!pays);
    }
}

void PyramidScreens::StartSequenceDone() {
    if (tivra::SceneObject* w = waitPopup.TryGet()) {
        w->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
        // Starting from 0 makes OnUpdate fade the HUD in; setting it active alone would leave it
        // at its earlier alpha.
        hudSlide = 0;
    }
    if (score) {
        // Sets the score at once instead of counting up to it, and shows 0 if there is no game.
        score->UpdateScoreNow(GameWorld().currentGame ? GameWorld().currentGame->GetCurrentScore() : 0);
    }
    UpdateTimer();
}

// --- start screen and how to play

void PyramidScreens::OnClickStart() {
    GameProtoWorld& world = GameWorld();
    // A player who has not opened the rules is sent there first, unless the entry skips them.
    // OnClickHowToPlay marks them as opened, so the next press of the same button starts the game.
    if ((world.DataConfig && world.DataConfig->SkipRules) || OpenedTutorial()) {
        OnClickPlayGame();
    } else {
        OnClickHowToPlay();
    }
}

void PyramidScreens::OnClickPlayGame() {
    Play("SoundStartButton");
    StartGame();
}

void PyramidScreens::OnClickHowToPlay() {
    Play("SoundHowToPlayButton");
    // The rules count as seen once opened, not once read: closing them on the first page is
    // enough.
    SetOpenedTutorial(true);
    if (pageNum != 0) {
        pageNum = 0;
    }
    // The page is set before the popup opens, so the slide shows page one and not the page left
    // from the last visit.
    ShowPage(pageNum);
    OpenPopup(howToPlay);
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(0.75f);
    }
}

// Pages count from 0. With four pages, page 0 offers only the next button, pages 1 and 2 offer
// both arrows, and page 3 offers previous and play. A single page shows no arrows, only play.
void PyramidScreens::ShowPage(int page) {
    const int last = int(pages.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (tivra::SceneObject* p = pages[size_t(i)].TryGet()) {
            p->SetActive(i == page);
        }
    }
    for (int i = 0; i < int(pips.size()); ++i) {
        if (tivra::Image* pip = pips[size_t(i)].TryGet()) {
            pip->color = i == page ? Color::Hex(0xffd54a) : Color(1, 1, 1, 0.35f);
        }
    }
    previousPageButton->Owner().SetActive(page > 0);
    nextPageButton->Owner().SetActive(page < last);
    playTutorialButton->Owner().SetActive(page == last);
}

void PyramidScreens::DisplayNextPage() {
    if (pages.size() < 2) {
        return;
    }
    // Swipes call this too, even where the next button is hidden, so the last page has to be
    // checked here. There the page stays and no sound plays.
    if (pageNum < int(pages.size()) - 1) {
        Play("SoundGeneralButtonSound");
        ++pageNum;
    }
    ShowPage(pageNum);
}

void PyramidScreens::DisplayPreviousPage() {
    if (pages.size() < 2) {
        return;
    }
    // The mirror of DisplayNextPage: a swipe back on the first page changes nothing and makes no
    // sound.
    if (pageNum > 0) {
        Play("SoundGeneralButtonSound");
        --pageNum;
    }
    ShowPage(pageNum);
}

// Leaves the rules by the same path as the play button, so StartGame's guard against a second
// start holds here as well.
void PyramidScreens::PlayTutorial() {
    ClosePopup(howToPlay, false);
    OnClickPlayGame();
}

void PyramidScreens::CloseHowToPlay() {
    Play("SoundGeneralButtonSound");
    ClosePopup(howToPlay, false);
}

// --- settings and end early

void PyramidScreens::OnClickSettings() {
    GameProtoWorld& world = GameWorld();
    Play("SoundSettingsMenuOpen");
    // The popup serves both the start screen and play; the options that need a game appear only
    // once one exists.
    inGameOptions->SetActive(world.currentGame != nullptr);
    CloseAllTips();
    OpenPopup(settings);
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(0.75f);
    }
}

void PyramidScreens::CloseSettings() {
    Play("SoundSettingsMenuClose");
    ClosePopup(settings, false);
}

void PyramidScreens::OnClickQuit() {
    Play("SoundSettingsMenuOpen");
    CloseAllTips();
    OpenPopup(quitConfirm);
}

void PyramidScreens::CloseQuit() {
    Play("SoundSettingsMenuClose");
    ClosePopup(quitConfirm, false);
}

void PyramidScreens::EndGameFromQuit() {
    // The popup begins to close before the world ends the game, so it is already on its way out
    // when the end sequence starts.
    CloseQuit();
    GameWorld().EndEarly();
}

void PyramidScreens::EndGameFromSettings() {
    // Shares the quit path so that ending the game has one place. If the quit popup is not up,
    // closing it has no effect, as ClosePopup leaves an inactive object alone.
    EndGameFromQuit();
    CloseSettings();
}

void PyramidScreens::OnClickUndo() {
    if (GameProtoWorld& world = GameWorld(); world.currentGame) {
        // The undo comes from a button and not from a touch on a stone, so the pointer info is
        // left empty.
        world.currentGame->Undo(PointerInfo{});
    }
}

bool PyramidScreens::MenuOpen() const {
    // The rules popup does not count as a menu here. A popup that is sliding out no longer counts
    // either, as IsOpen turns false when closing begins.
    return IsOpen(settings) || IsOpen(quitConfirm);
}

// A popup slides up into place while it fades in, and back down as it closes.
void PyramidScreens::OpenPopup(tivra::Ref<tivra::SceneObject> popup) {
    for (Popup& p : popups) {
        if (p.object == popup) {
            // Works only from the hidden state, so a repeated call on an open popup does not
            // restart its slide.
            if (tivra::SceneObject* o = popup.TryGet(); o && !o->ActiveSelf()) {
                o->SetActive(true);
                p.clock = 0;
                p.opening = true;
            }
        }
    }
}

void PyramidScreens::ClosePopup(tivra::Ref<tivra::SceneObject> popup, bool instant) {
    for (Popup& p : popups) {
        if (p.object == popup) {
            tivra::SceneObject* o = popup.TryGet();
            if (!o) {
                continue;
            }
            if (instant) {
                o->SetActive(false);
                // Clears any slide under way; otherwise AnimatePopups would go on moving a hidden
                // popup.
                p.clock = -1;
            } else if (o->ActiveSelf() && (p.opening || p.clock < 0)) {
                p.clock = 0;
                p.opening = false;
            }
        }
    }
}

bool PyramidScreens::IsOpen(tivra::Ref<tivra::SceneObject> popup) const {
    for (const Popup& p : popups) {
        if (p.object == popup) {
            const tivra::SceneObject* o = popup.TryGet();
            // Open from the first frame of the slide in until closing starts. While sliding out,
            // opening is false and the clock is zero or more, so the answer is no although the
            // object is still active.
            return o && o->ActiveSelf() && (p.opening || p.clock < 0);
        }
    }
    return false;
}

// Runs each moving popup for 0.2 seconds and then parks it with a clock of -1. OnUpdate passes
// unscaled time, so popups still move when game time is slowed or stopped.
void PyramidScreens::AnimatePopups(float dt) {
    constexpr float kDuration = 0.2f;
    for (Popup& p : popups) {
        tivra::SceneObject* o = p.object.TryGet();
        if (!o || p.clock < 0) {
            continue;
        }
        p.clock += dt;
        const float t = std::min(1.0f, p.clock / kDuration);
        // k is how far the popup is in, from 0 hidden to 1 in place. Opening starts fast and
        // settles; closing starts slowly and speeds up. After 0.1 seconds t is 0.5, k is 0.75
        // either way, and the panel sits 30 points low.
        const float k = p.opening ? 1 - (1 - t) * (1 - t) : 1 - t * t;
        if (auto* group = o->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = k;
        }
        if (o->ChildCount() > 0) {
            // Only the first child slides, while the fade covers the whole popup. Its y is written
            // outright, ending at 0, so the panel must be laid out to rest at 0.
            if (auto* rect = o->Child(0)->GetComponent<tivra::RectTransform>()) {
                rect->anchoredPosition.y = -(1 - k) * 120;
            }
        }
        if (t >= 1) {
            p.clock = -1;
            // A closing popup is switched off only after its fade. An opened one keeps its opening
            // flag set, which ClosePopup accepts as a popup that may be closed.
            if (!p.opening) {
                o->SetActive(false);
            }
        }
    }
}

// --- end of game

void PyramidScreens::ResultsQueued(const GameScore& s) {
    endScore = s;
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->increaseOverTime = false;
    }
    // The shown score does not settle below zero: a target of -50 becomes 0, a positive one is set
    // again unchanged.
    if (score) {
        // The clock and score show their final state as the board clears.
        score->SetTarget(std::max(score->Target(), 0));
    }
    timeInt = 99999;
    UpdateTimer();
}

// Fills in the end screen while it is still hidden; ShowEndScreen later starts the tally that
// counts these lines up.
void PyramidScreens::EndSequenceStarted(const GameScore& s) {
    endScore = s;
    // A win takes precedence over the clock, so clearing the pyramid with no time left still reads
    // as cleared. Only a loss is split into time up and game over.
    const bool won = s.WonGame;
    endTitle->SetText(won ? (GameWorld().DataConfig->DailyScore != 0 ? "DAILY CLEARED!" : "PYRAMID CLEARED!")
                          : (s.TimeRemainingSeconds <= 0 ? "TIME'S UP!" : "GAME OVER"));
    const GameDataLocker& config = *GameWorld().DataConfig;
    auto setLine = [](ScoreLine& line, const std::string& description, int target, const std::string& sound) {
        if (tivra::Label* d = line.description.TryGet()) {
            d->SetText(description);
        }
        line.target = target;
        line.sound = sound;
        // Animating with a progress of 0 means waiting: OnUpdate passes over the line until Tally
        // lifts its progress above 0.
        line.animating = true;
        line.progress = 0;
        if (tivra::Label* v = line.value.TryGet()) {
            v->SetText("0");
        }
    };
    // The seconds are padded to two digits, so 125 seconds left reads 2:05.
    const int left = s.TimeRemainingSeconds;
    const std::string clockText = tivra::Format(
        "{0}:{1}", left / 60, left % 60 < 10 ? "0" + std::to_string(left % 60) : std::to_string(left % 60));
    // Lines are filled by position, so the built order must be matches, remaining cards,
    // reshuffles, streak, completion, time.
    if (endLines.size() >= 6) {
        setLine(endLines[0], tivra::Format("{0} x {1} pts", s.totalMatches, int(config.ScoreForMatch)), s.MoveScore,
                "SoundScoreSubtotal");
        setLine(endLines[1], tivra::Format("{0} x {1} pts", s.totalCardsRemaining, int(config.ScorePerRemainingStock)),
                s.CardRemainingBonus, "SoundScoreSubtotal");
        setLine(endLines[2], tivra::Format("{0} x {1} pts", s.reshuffles, int(config.ScorePerNewDeck)), s.ReshuffleCost,
                "SoundScoreSubtotal");
        setLine(endLines[3], "", s.StreakBonus, "SoundScoreSubtotal");
        setLine(endLines[4], "", s.CompletionBonus, "SoundScoreSubtotal");
        setLine(endLines[5],
                tivra::Format("{0} x {1}/{2} x {3} pts", clockText, s.pyramidCardsMatched, s.pyramidTotalCards,
                              int(config.ScorePerSecondRemaining)),
                s.TimeBonus, "SoundScoreSubtotal");
    }
    setLine(finalLine, "", s.TotalScore, "SoundScoreFinal");
    // The two best scores get a target of 0 for now; Tally or FinishTally puts in the real values
    // once the high scores are loaded.
    setLine(dailyLine, "", 0, "");
    setLine(lifetimeLine, "", 0, "");
    newBestBadge->SetActive(false);
}

void PyramidScreens::ClearHud(bool won) {
    CloseAllTips();
    ClosePopup(settings, false);
    ClosePopup(quitConfirm, false);
    if (BoardView* b = board.TryGet()) {
        b->Despawn();
    }
    // A lost game stops the clock here; after a win timerActive is left as it was.
    if (!won) {
        timerActive = false;
    }
}

void PyramidScreens::ShowEndScreen() {
    tivra::SceneObject* end = endScreen.TryGet();
    // Checked before the HUD is hidden, so without an end screen the player keeps the HUD.
    if (!end) {
        return;
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    end->SetActive(true);
    GameWorld().PlayMusic("MusicResultsScreen");
    Play("SoundResultsScreenMenuSounds");
    tallySkipped = false;
    // Stops an earlier tally first, so two routines cannot drive the same lines. The skip flag is
    // cleared above so that one touch can end the new run.
    tally.Stop();
    tally = Start(Tally());
}

namespace {
// Writes the line's final value at once, in place of the count-up in OnUpdate.
void ShowLine(ScoreLine& line, bool separators) {
    if (tivra::Label* v = line.value.TryGet()) {
        v->SetText(separators ? tivra::Format("{0:N0}", line.target) : std::to_string(line.target));
    }
}
}  // namespace

// Waits for the high scores, then starts the lines one after another. It only sets targets and
// lifts each progress above 0; the counting happens in OnUpdate. A touch or SUBMIT can stop it at
// any of its waits, after which FinishTally completes the picture.
tivra::Routine PyramidScreens::Tally() {
    tallyRunning = true;
    auto sdk = Tivra3Prime::Instance();
    auto loaded = [sdk] {
        return sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
    };
    if (!loaded()) {
        endPanel->SetActive(false);
        waitPopup->SetActive(true);
        waitLabel->Owner().SetActive(false);
        float waited = 0;
        // Gives up after five seconds, so a slow or failed load cannot hold back the player's
        // result.
        while (!loaded() && waited < 5) {
            co_await tivra::NextFrame();
            waited += tivra::Time::DeltaTime();
        }
        waitPopup->SetActive(false);
    }
    // Asked again after the wait, as the scores may have come in or the time may have run out.
    const bool bests = loaded();
    float daily = 0, lifetime = 0;
    if (bests) {
        daily = sdk->GetHighScoreGetter().GetDailyHighscore();
        lifetime = sdk->GetHighScoreGetter().GetLifetimeHighscore();
        dailyLine.target = int(daily);
        lifetimeLine.target = int(lifetime);
    } else {
        for (ScoreLine* line : {&dailyLine, &lifetimeLine}) {
            // Taken out of the animation, so OnUpdate does not write a number over the question
            // marks.
            line->animating = false;
            line->value->SetText("???");
        }
    }
    endPanel->SetActive(true);
    co_await tivra::WaitRealSeconds(0.75);
    std::vector<ScoreLine*> order;
    for (ScoreLine& l : endLines) {
        order.push_back(&l);
    }
    order.push_back(&finalLine);
    for (ScoreLine* line : order) {
        line->progress = 0;
        line->animating = true;
        line->sound = line->sound;
        Play(line->sound);
        // Just enough to pass OnUpdate's test for a started line. Lines start 0.25 seconds apart
        // and count for 0.5, so each overlaps the next.
        line->progress = 0.0001f;
        co_await tivra::WaitRealSeconds(0.25);
    }
    // Without best scores there is nothing to compare, so the badge stays hidden and the last two
    // lines keep their question marks.
    if (!bests) {
        co_await tivra::NextFrame();
        tallyRunning = false;
        co_return;
    }
    co_await tivra::WaitRealSeconds(0.25);
    const int total = endScore.TotalScore;
    // Only a higher score is a new best; a tie is not. With 900 points, a daily best of 700 and a
    // lifetime best of 1000, the daily line becomes 900 with "Best today!" and the lifetime line
    // stays at 1000.
    if (float(total) > daily) {
        dailyLine.target = total;
        newBestBadge->SetActive(true);
        newBestText->SetText(float(total) > lifetime ? "New best ever!" : "Best today!");
        Play("SoundNewBest");
    }
    dailyLine.progress = 0.0001f;
    co_await tivra::WaitRealSeconds(0.25);
    if (float(total) > lifetime) {
        lifetimeLine.target = total;
    }
    lifetimeLine.progress = 0.0001f;
    co_await tivra::NextFrame();
    // From here a touch no longer skips; lines still counting are finished by OnUpdate.
    tallyRunning = false;
}

void PyramidScreens::FinishTally() {
    // The routine is stopped first, or it would go on to restart lines that are settled below. As
    // it then cannot reach its own end, the running flag is cleared here.
    tally.Stop();
    tallyRunning = false;
    for (ScoreLine* line : {&endLines[0], &endLines[1], &endLines[2], &endLines[3], &endLines[4], &endLines[5],
                            &finalLine, &dailyLine, &lifetimeLine}) {
        // Lines that have finished, or that show question marks, are left as they are.
        if (line->animating) {
            line->animating = false;
            ShowLine(*line, false);
        }
    }
    auto sdk = Tivra3Prime::Instance();
    // The comparison is made afresh, since the routine may have been stopped before it reached its
    // own.
    if (sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE) {
        const int total = endScore.TotalScore;
        const float daily = sdk->GetHighScoreGetter().GetDailyHighscore();
        const float lifetime = sdk->GetHighScoreGetter().GetLifetimeHighscore();
        if (float(total) > daily) {
            newBestBadge->SetActive(true);
            newBestText->SetText(float(total) > lifetime ? "New best ever!" : "Best today!");
        }
        dailyLine.target = float(total) > daily ? total : int(daily);
        lifetimeLine.target = float(total) > lifetime ? total : int(lifetime);
        ShowLine(dailyLine, false);
        ShowLine(lifetimeLine, false);
    }
    // The routine may have been stopped while it still had the panel hidden.
    endPanel->SetActive(true);
}

void PyramidScreens::OnClickSubmit() {
    Play("SoundSubmitScoreButton");
    if (tivra::Button* b = submitButton.TryGet()) {
        // Disabled first, so a second tap cannot submit again while the game is closing.
        b->interactable = false;
    }
    // Settles the numbers before control goes back to the container, so the last picture shows the
    // full result.
    FinishTally();
    GameWorld().ReturnToContainer();
}

// --- every frame

void PyramidScreens::OnUpdate() {
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    // Two clocks run here. Tips, fly-outs and effects follow game time; the HUD, message, praise,
    // popups and tally follow real time and go on if game time is slowed or stopped.
    const float dt = tivra::Time::DeltaTime();
    const float realDt = tivra::Time::UnscaledDeltaTime();
    // False without a game, which is what lets the tests below use the game pointer after it.
    const bool playing = game && !game->GameEnded;
    if (playing) {
        UpdateTimer();
    }
    for (auto b : {settingsButton, endGameButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->interactable = playing && game->IsAllowedToOpenSettings();
        }
    }
    if (tivra::Button* u = undoButton.TryGet()) {
        u->interactable = playing && game->IsUndoAvailable();
    }
    if (tivra::SceneObject* h = hud.TryGet(); h && h->ActiveSelf() && hudSlide < 1) {
        // The fade takes a third of a second.
        hudSlide = std::min(1.0f, hudSlide + realDt * 3);
        if (auto* group = h->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = hudSlide;
        }
    }
    // The clock's pulse at warnings, and the message line.
    if (tivra::Label* c = clock.TryGet()) {
        // The pulse dies away at 2 a second: from 1 the clock goes from 1.18 times its size back
        // to normal in half a second.
        clockPulse = std::max(0.0f, clockPulse - realDt * 2);
        c->Owner().SetLocalScale(1 + 0.18f * clockPulse);
        const bool late = timeInt <= 10 && timeInt < 99999;
        c->color = late ? Color::Hex(0xff5a4e) : Color::White();
    }
    if (tivra::Label* m = message.TryGet(); m && m->Owner().ActiveSelf()) {
        messageLeft -= realDt;
        // The message stands at full strength until its last quarter second, then fades and
        // shrinks slightly. With 0.125 seconds left, k is 0.5, so it is half transparent at 95
        // percent of its size.
        const float k = std::clamp(messageLeft / 0.25f, 0.0f, 1.0f);
        m->Owner().SetLocalScale(messageSize * (0.9f + 0.1f * k));
        m->color.a = k;
        if (messageLeft <= 0) {
            m->Owner().SetActive(false);
        }
    }
    if (tivra::Label* p = praise.TryGet(); p && p->Owner().ActiveSelf()) {
        praiseLeft -= realDt;
        // Counts from 0 for praise that was given 0.9 seconds. It pops from half size to full in
        // the first 0.1 seconds with a slight wobble, and fades over the last 0.3.
        const float age = 0.9f - praiseLeft;
        p->Owner().SetLocalScale(std::min(1.0f, 0.5f + age * 5) * (1 + 0.05f * std::sin(age * 12)));
        p->color.a = std::clamp(praiseLeft / 0.3f, 0.0f, 1.0f);
        if (praiseLeft <= 0) {
            p->Owner().SetActive(false);
        }
    }
    if (tivra::SceneObject* spinner = waitSpinner.TryGet(); spinner && spinner->ActiveInHierarchy()) {
        // The angle comes from the time itself and not from added steps, so the speed does not
        // depend on the frame rate.
        spinner->SetLocalRotation(tivra::AngleAxis(-float(tivra::Time::UnscaledNow()) * 240, tivra::Vec3(0, 0, 1)));
    }
    // Tooltips close by their time, by the tap on them, or when what they warn of is gone.
    if (tipShown) {
        tipCloseTime -= dt;
        // Only the Blocked tip can end early, once the game reports a negative hold cell stone;
        // other tips wait for their time.
        const bool early = openTip == Tip::Blocked && game && game->CellStone() < 0;
        if (tipCloseTime <= 0 || early) {
            CloseAllTips();
        } else if (tivra::SceneObject* t = tooltip.TryGet()) {
            t->SetLocalScale(std::min(1.0f, t->LocalScale().x + realDt * 5));
            // Placed again each frame, so the tip stays with its target if that moves.
            PlaceTooltip();
        }
    }
    AnimatePopups(realDt);
    UpdateFlyouts(dt);
    UpdateEffects(dt);
    UpdateFireworks();
    // The tally: each line counts up in half a second; a touch shows every final value at once.
    if (endScreen && endScreen->ActiveSelf()) {
        std::vector<ScoreLine*> all;
        for (ScoreLine& l : endLines) {
            all.push_back(&l);
        }
        all.push_back(&finalLine);
        all.push_back(&dailyLine);
        all.push_back(&lifetimeLine);
        for (ScoreLine* line : all) {
            // A progress of 0 marks a line that Tally has not started yet.
            if (!line->animating || line->progress <= 0) {
                continue;
            }
            line->progress = std::min(1.0f, line->progress + 2 * realDt);
            // The shown number is cut to a whole one: a target of 1500 reads 750 halfway, and
            // exactly 1500 at progress 1.
            const int shown = int(float(line->target) * line->progress);
            line->value->SetText(tivra::Format("{0:N0}", shown));
            if (line->progress >= 1) {
                line->animating = false;
            }
        }
        // The flag makes a finger held down count once, and a touch after the routine has ended
        // does nothing.
        if (!tallySkipped && tallyRunning && tivra::Input::FingerCount() > 0) {
            tallySkipped = true;
            FinishTally();
        }
    }
    // Swipes page the rules.
    if (howToPlay && howToPlay->ActiveSelf()) {
        Vec2 at{0, 0};
        const bool down = tivra::Input::FingerCount() > 0 && tivra::Input::FingerPosition(0, at);
        if (down && !swipeDown) {
            swipeDown = true;
            swipeStart = at;
            swipeLast = at;
            swipeTime = tivra::Time::RealtimeSinceStartup();
        } else if (down) {
            // The position is kept while the finger is down, because on the frame of release there
            // is none left to read.
            swipeLast = at;
        } else if (swipeDown) {
            swipeDown = false;
            const Vec2 end = swipeLast;
            // The detector judges the stroke by its two ends and their times, so both times come
            // from the same real-time clock. A swipe to the left turns forward, as if pulling in
            // the next page.
            const auto result = TivProto::HowToPlaySwipeDetector::Detect(swipeStart, float(swipeTime), end,
                                                                         float(tivra::Time::RealtimeSinceStartup()));
            if (result == TivProto::HowToPlaySwipeDetector::SwipeResult::Left) {
                DisplayNextPage();
            } else if (result == TivProto::HowToPlaySwipeDetector::SwipeResult::Right) {
                DisplayPreviousPage();
            }
        }
    }
}

void PyramidScreens::OnLateUpdate() {
    // The temple fills the whole view, whatever its shape.
    tivra::Camera* cam = camera.TryGet();
    if (tivra::SceneObject* bg = background.TryGet(); bg && cam) {
        // The orthographic size is half the view's height, hence the doubling; the width follows
        // from the aspect.
        const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
        const tivra::Vec3 centre = cam->Owner().Position();
        bg->SetLocalPosition({centre.x, centre.y, 5});
        // The larger of the two ratios covers the view both ways, and the extra 1 percent keeps
        // the picture's edge out of sight. A view 5.85 wide and 11.7 high gives 1.083 and 1, so
        // the scale is about 1.094.
        bg->SetLocalScale(std::max(width / 5.4f, height / 11.7f) * 1.01f);
    }
}

}  // namespace Tivra3PrimeStonerise
