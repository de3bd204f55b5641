/*
 * Runs the match-three interface from the start screen to the results. WireScreens connects
 * buttons and shared screens to the world through callbacks, OnAssetsReady dresses them in the
 * skin and sets the first background, and PlayGame asks the world for a run. Once the run exists,
 * its start, board clicks and end are handed to the sequence manager, while methods such as
 * StartPlay, ClearHud and EndScreenNow carry out single steps. Click handlers share one input
 * block, a counter with a deadline, and the parts of the screen are looked up on use, so a missing
 * one is skipped.
 */
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/game_tour.h"
#include "games/match3/ui/how_to_play.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/sequence_manager.h"
#include "games/match3/ui/shape_display_ui.h"
#include "games/match3/ui/timer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/diorama_controller.h"
#include "games/match3/ui/settings_screen.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "legacy/runtime.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Ref;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::StorageScope;
using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeLegacy::GameEndType;
using Tivra3PrimeLegacy::Tivra3Runtime;

namespace {

// Null when there is no SDK instance. Readers then act as if nothing was stored, and the writer
// does nothing.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

}  // namespace

// ---- Messages

void UIBasicMessage::SetStartSize() {
    // A negative size means it has not been read yet. It is read once, before any multiplier is
    // applied, so a message at 1.5 followed by one at 1 returns to the built size instead of
    // growing from the enlarged one.
    if (MssgStartSize < 0) {
        if (const tivra::Label* l = messageLabel.TryGet()) {
            MssgStartSize = l->style.size;
        }
    }
}

void UIBasicMessage::DisplayMessageLong(const std::string& text, float sizeMult, bool isGold) {
    Display(text, sizeMult, isGold, kLongHold);
}

void UIBasicMessage::DisplayMessageQuick(const std::string& text, float sizeMult, bool isGold) {
    Display(text, sizeMult, isGold, kQuickHold);
}

void UIBasicMessage::DisplayMessageMidQuick(const std::string& text, float sizeMult, bool isGold) {
    Display(text, sizeMult, isGold, kMidQuickHold);
}

void UIBasicMessage::Display(const std::string& text, float sizeMult, bool isGold, float seconds) {
    tivra::Label* l = messageLabel.TryGet();
    if (!l) {
        return;
    }
    SetStartSize();
    l->style.size = MssgStartSize * sizeMult;
    l->SetText(text);
    l->color = isGold ? Color::Hex(0xffd84a) : Color::White();
    l->Owner().SetActive(!text.empty());
    // An empty text hides the label and sets the age to -1, which makes Step return at once. Any
    // other text restarts the animation from 0, even over a message still on screen.
    age = text.empty() ? -1 : 0;
    hold = seconds;
}

void UIBasicMessage::Step(float dt) {
    tivra::Label* l = messageLabel.TryGet();
    if (!l || age < 0) {
        return;
    }
    age += dt;
    // Opacity is the lower of two ramps: a rise over the first 0.18 s and a fall over the last 0.3
    // s of `hold`. With a hold of 1 s the fall begins at 0.7 s.
    const float in = std::clamp(age / 0.18f, 0.0f, 1.0f);
    const float out = std::clamp((hold - age) / 0.3f, 0.0f, 1.0f);
    // Pops in past its size and settles, then fades.
    const float pop = in < 1 ? 0.6f + 0.5f * in : 1.1f - 0.1f * std::clamp((age - 0.18f) / 0.12f, 0.0f, 1.0f);
    // The scale goes from 0.6 at age 0 to 1.1 at 0.18 s, then down to 1 at 0.30 s, where it stays.
    l->Owner().SetLocalScale(pop);
    l->color = l->color.WithAlpha(std::min(in, out));
    if (age >= hold) {
        age = -1;
        l->Owner().SetActive(false);
    }
}

// ---- Set-up

void Match3Screens::OnCreate() {
    WireScreens();
}

void Match3Screens::WireScreens() {
    using Tivra3PrimeCommon::WhileAlive;
    // Shared by the pagers, the settings, the end screen and the prize meter, so their sounds go
    // through the world and are dropped when it is gone.
    auto play = WhileAlive(this, [](Match3Screens& s, const char* key) {
        if (s.world) {
            s.world->PlaySound(key);
        }
    });
    // An unset button is skipped, so a scene may leave some out. The handler is passed as a member
    // pointer and called on the screens object.
    auto click = [this](Ref<tivra::Button>& button, void (Match3Screens::*step)()) {
        if (auto* b = button.TryGet()) {
            b->onClick.Add(this, WhileAlive(this, [step](Match3Screens& s) { (s.*step)(); }));
        }
    };
    click(_anywhereButton, &Match3Screens::OnClickAnywhere);
    click(playButton, &Match3Screens::OnClickStart);
    click(howToPlayButton, &Match3Screens::OnClickHowToPlay);
    click(howToWinButton, &Match3Screens::OnClickHowToWin);
    click(startSettingsButton, &Match3Screens::OnClickSettings);
    click(settingsButton, &Match3Screens::OnClickHudSettings);
    click(hintButton, &Match3Screens::OnClickHint);
    if (HUD* h = hud.TryGet()) {
        click(h->powerUpButton, &Match3Screens::OnClickPowerUp);
    }
    for (auto* pager : {howToPlay.TryGet(), howToWin.TryGet()}) {
        if (!pager) {
            continue;
        }
        pager->playSound = play;
        pager->shouldDiscardInput = WhileAlive(this, [](Match3Screens& s) { return s.ShouldDiscardInput(); });
        // A screen closing ends the moment its opening held.
        pager->onHidden = WhileAlive(this, [](Match3Screens& s) { s.CloseInputBlockWindow(); });
    }
    for (HowToPlay* rules : {howToPlayScreen.TryGet(), howToWinScreen.TryGet()}) {
        if (!rules) {
            continue;
        }
        rules->shouldDiscardInput = WhileAlive(this, [](Match3Screens& s) { return s.ShouldDiscardInput(); });
        // Next and the corner button bring the start screen's music back.
        rules->playStartScreenMusic = WhileAlive(this, [](Match3Screens& s) { s.PlayStartScreenMusic(); });
        // The last page's PLAY starts the game from the start screen.
        rules->howToPlayPlayClicked = WhileAlive(this, [](Match3Screens& s) {
            // StartRequested is tested here as well as in PlayGame so that a second tap on PLAY
            // makes no sound either.
            if (s.world && !s.world->StartRequested()) {
                s.world->PlaySound("SoundGeneralButtonTap2");
                s.PlayGame();
            }
        });
    }
    if (auto* st = settings.TryGet()) {
        st->playSound = play;
        // Answers null each time; the cast gives the lambda a timer pointer as its return type.
        st->clock = [] { return static_cast<TivProto::ProtoTimer*>(nullptr); };
        // A game counts as running from the moment it exists until GameEnded is set, even before
        // GameStarted.
        st->gameRunning = WhileAlive(
            this, [](Match3Screens& s) { return s.world && s.world->currentGame && !s.world->currentGame->GameEnded; });
        // Gone screens leave the settings free to open.
        st->allowedToOpen = WhileAlive(
            this,
            [](Match3Screens& s) {
                return !s.world || !s.world->currentGame || s.world->currentGame->IsAllowedToOpenSettings();
            },
            true);
        // From here down the shared settings screen reports an event and the game's own
        // `settingsScreen`, if there is one, reacts to it.
        st->effectsChanged = WhileAlive(this, [](Match3Screens& s, bool on) {
            if (SettingsScreen* game = s.settingsScreen.TryGet()) {
                game->LocalVfxToggleChanged(on);
            }
        });
        // The volumes are applied to the sound player before the toggles are drawn again.
        st->volumesChanged = WhileAlive(this, [](Match3Screens& s) {
            if (s.world && s.world->sound) {
                s.world->sound->ApplyVolumes();
            }
            if (SettingsScreen* game = s.settingsScreen.TryGet()) {
                game->DisplayToggleGroups();
            }
        });
        st->onEndGame = WhileAlive(this, [](Match3Screens& s) {
            if (SettingsScreen* game = s.settingsScreen.TryGet()) {
                game->OnClickEndGame();
            }
        });
        st->onOpened = WhileAlive(this, [](Match3Screens& s) {
            if (SettingsScreen* game = s.settingsScreen.TryGet()) {
                game->OnScreenOpened();
            }
        });
        st->onClosed = WhileAlive(this, [](Match3Screens& s) {
            if (SettingsScreen* game = s.settingsScreen.TryGet()) {
                game->OnScreenClosed();
            }
        });
    }
    if (auto* e = endScreen.TryGet()) {
        e->loading = loading;
        // A new best celebrates with the success vibration as well as its sound.
        e->playSound = WhileAlive(this, [play, daily = e->options.newDailySound,
                                         lifetime = e->options.newLifetimeSound](Match3Screens& s, const char* key) {
            play(key);
            // The null tests come first because a string_view must not be built from a null
            // pointer. The two keys were copied from the options at wiring time, so options
            // changed later do not alter this test.
            if (key && s.world &&
                ((daily && std::string_view(key) == daily) || (lifetime && std::string_view(key) == lifetime))) {
                s.world->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success);
            }
        });
        e->playMusic = WhileAlive(this, [](Match3Screens& s, const char* key) {
            if (s.world) {
                s.world->PlayMusic(key);
            }
        });
        e->onSubmit = WhileAlive(this, [](Match3Screens& s) {
            if (s.world) {
                s.world->ReturnToHost();
            }
        });
    }
    if (auto* meter = prizeMeter.TryGet()) {
        // A prize won, lost or at the top rings as the amount changes.
        meter->playSound = play;
    }
    // The prize display follows the score display in use: the column's, or the wide screen's information bar.
    std::vector<Tivra3PrimeCommon::ScoreDisplay*> displays = {score.TryGet()};
    if (GameProtoWorld* w = world.TryGet()) {
        displays.push_back(w->frameTexts.scoreDisplayLandscape.TryGet());
    }
    for (Tivra3PrimeCommon::ScoreDisplay* d : displays) {
        if (!d) {
            continue;
        }
        // Both displays stay subscribed, and the test inside lets through only the one `score`
        // points at when the number is shown. Pointing `score` at the other display therefore
        // redirects the prize meter with no new wiring. A meter switched off for want of a prize
        // is told nothing.
        d->ScoreDisplayChanged.Add(
            this, WhileAlive(this, [display = tivra::Ref(d)](Match3Screens& s, int shown) {
                if (s.score.TryGet() == display.TryGet() && s.prizeMeter && s.prizeMeter->Owner().ActiveSelf()) {
                    s.prizeMeter->OnScoreDisplayChanged(shown);
                }
            }));
    }
}

Tivra3PrimeLegacy::IPauseListener* Match3Screens::SettingsPauseListener() {
    return settingsScreen.TryGet();
}

// Needs the world, since the skin, the tuning and the mode all come from it; without one nothing
// here is set up.
void Match3Screens::OnAssetsReady() {
    GameProtoWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (SettingsScreen* s = settingsScreen.TryGet()) {
        s->Init(Tivra3Runtime::Find());
    }
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(w->skin.logo);
    }
    // The art key is the skin's prefix followed by the slot's index, so slot 2 shows the art
    // numbered 2. Reordering the slots changes which gem each one shows.
    for (size_t i = 0; i < startGems.size(); ++i) {
        if (tivra::Image* g = startGems[i].TryGet()) {
            g->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(w->skin.gemPrefix + std::to_string(i));
        }
    }
    // The heads-up row of shapes in play shows the skin's gems from the start.
    const size_t shapeCount = shapeDisplay ? shapeDisplay->allGemColorsShapes.size() : 0;
    for (size_t i = 0; i < shapeCount; ++i) {
        if (tivra::Image* shape = shapeDisplay->allGemColorsShapes[i].TryGet()) {
            shape->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(w->skin.gemPrefix + std::to_string(i));
        }
    }
    // The second line of the end screen names the special pieces as the skin does.
    if (auto* e = endScreen.TryGet()) {
        for (auto* label : e->Owner().GetComponentsInChildren<tivra::Label>(true)) {
            // The label is found by its displayed text, so rewording it in the scene means
            // changing this string too.
            if (label->Text() == "Special Gems" && w->skin.name != "JWL") {
                label->SetText("Power Shapes");
            }
        }
    }
    // The gem skins' tour speaks of gems.
    if (GameTour* t = gameTour.TryGet(); t && !w->IsSpace() && !dynamic_cast<GameTourJewel*>(t)) {
        // The new tour sits on the same object and takes over the scene parts before the old one
        // is destroyed. `gameTour` is then pointed at it, so later calls reach the replacement.
        // The cast in the condition keeps a tour that is already of this type.
        auto* jewel = t->Owner().AddComponent<GameTourJewel>();
        jewel->TakeSceneParts(*t);
        tivra::Destroy(t);
        gameTour = Ref<GameTour>(jewel);
    }
    Listen();
    InitializeHowToPlay();
    RefreshHTWButton();
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // No SDK and no tournament information both count as no payout, which hides the meter and
    // shortens the top panel. When this is true, `info` is known not to be null.
    const bool payout = info && info->IsPayoutModeEnabled();
    if (auto* meter = prizeMeter.TryGet()) {
        meter->Owner().SetActive(payout);
        if (payout) {
            meter->Initialize(info->payoutTable);
        }
    }
    // Without a prize to show the panel keeps only its clock, level and score.
    if (tivra::SceneObject* top = topPanel.TryGet(); top && !payout) {
        top->GetComponent<tivra::RectTransform>()->sizeDelta.y = 112;
        // The pairs match the names below by index: Time takes 22 and 330, Level 200 and 200,
        // Score 300 and 22.
        const float insets[3][2] = {{22, 330}, {200, 200}, {300, 22}};
        int i = 0;
        for (const char* part : {"Time", "Level", "Score"}) {
            if (tivra::SceneObject* o = top->Find(part)) {
                o->GetComponent<tivra::RectTransform>()->Stretch(insets[i][0], 12, insets[i][1], 12);
            }
            // The index moves on even when a part was not found, so the parts after it still get
            // their own pair.
            ++i;
        }
    }
    if (DioramaController* d = diorama.TryGet()) {
        const GameModelConstants* k = Model::GameModelConstants();
        // Without model constants the diorama is given 5 as the highest level. Either wide
        // orientation, 1 or 2, gives true for the last argument.
        d->Initialize(!w->IsSpace(), w->DataLocker && w->DataLocker->IsLegacy, k ? k->MAX_LEVEL : 5,
                      ScreenOrientationSetting() != 0);
    }
    if (w->DataLocker && w->DataLocker->BalanceBoardWrapping) {
        GoToWrappingDepth(0, false, false);
    } else {
        GoToBackground(0);
    }
    // Mode 2 takes its warning time from its own tuning value; the other modes share one.
    secondsLeftForWarning = w->GameMode() == 2 ? w->tuning.TurboSecondsLeftForWarning : w->tuning.SecondsLeftForWarning;
    timeLeftForShowingHint = w->tuning.HintIdleTime;
    timeLeftForHintTooltip = w->tuning.HintTooltipTime;
}

void Match3Screens::OnLoadScreenHide() {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->DataLocker) {
        return;
    }
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    PlayStartScreenMusic();
    // The start screen was activated just above even in this case. PlayGame hides it again, while
    // the rules path leaves it in place.
    if (w->DataLocker->SkipStartScreen) {
        if (auto* b = howToWinButton.TryGet()) {
            b->Owner().Parent()->SetActive(false);
        }
        // The rules open by themselves only for a player who has neither opened them nor scored,
        // and only if the data does not skip them. PlayGame is not called on that path: the run
        // waits for the rules' PLAY or the start button.
        if (!HasOpenedHowToPlay() && w->LifetimeHighScore() <= 0 && !w->DataLocker->SkipRules) {
            OnClickHowToPlay();
        } else {
            PlayGame();
        }
    }
}

void Match3Screens::RefreshHTWButton() {
    auto* storage = Storage();
    const int finished = storage ? storage->GetInt("gamesFinished", 0, StorageScope::None) : 0;
    if (auto* b = howToWinButton.TryGet()) {
        // This only hides the button's holder and never shows it again. With no storage the count
        // reads as 0, so the button is hidden then too.
        if (finished == 0) {
            b->Owner().Parent()->SetActive(false);
        }
    }
    if (tivra::SceneObject* badge = howToWinBadge.TryGet()) {
        const int opened =
            storage ? storage->GetInt("HasOpenedHowToWin" + GetGameModeSuffix(), 0, StorageScope::None) : 0;
        badge->SetActive(opened == 0);
    }
}

std::string Match3Screens::GetGameModeSuffix() const {
    return HowToPlay::GetGameModeSuffix(world.TryGet());
}

bool Match3Screens::HasOpenedHowToPlay() const {
    auto* storage = Storage();
    // The mode's suffix is part of the key, so modes with different suffixes keep separate flags.
    // SetHasOpenedHowToPlay must build the same key. Without storage the answer is false.
    return storage && storage->GetInt("HasOpenedHowToPlay" + GetGameModeSuffix(), 0, StorageScope::None) == 1;
}

void Match3Screens::SetHasOpenedHowToPlay() {
    if (auto* storage = Storage()) {
        storage->SetInt("HasOpenedHowToPlay" + GetGameModeSuffix(), 1, StorageScope::None);
    }
}

void Match3Screens::OpenInputBlockWindow(float maxDuration) {
    // Windows overlap: each opening adds one, and the shared deadline moves only later. Opening at
    // 10 s for 2 s and again at 11 s for 0.5 s leaves a count of 2 and a deadline of 12 s.
    inputBlockCounter += 1;
    inputBlockDeadline = std::max(inputBlockDeadline, tivra::Time::UnscaledNow() + maxDuration);
}

void Match3Screens::CloseInputBlockWindow() {
    // ShouldAcceptInput may already have reset the count when a close arrives. Without the floor
    // it would drop to -1, and the next opening would bring it only to 0 and block nothing.
    inputBlockCounter = std::max(0, inputBlockCounter - 1);
}

// More than a query: once the deadline has passed it clears the count, so a window that was not
// closed cannot block for good. Without focus it refuses input and leaves the count as it is.
bool Match3Screens::ShouldAcceptInput() {
    if (!hasFocus) {
        return false;
    }
    if (inputBlockCounter > 0 && tivra::Time::UnscaledNow() < inputBlockDeadline) {
        return false;
    }
    inputBlockCounter = 0;
    return true;
}

void Match3Screens::OnClickStart() {
    GameProtoWorld* w = world.TryGet();
    if (!w || ShouldDiscardInput() || w->StartRequested() || (settings && settings->IsOpen())) {
        return;
    }
    // A player with no score who has not opened the rules in this mode gets them in place of a
    // run.
    if (!HasOpenedHowToPlay() && w->LifetimeHighScore() <= 0) {
        OnClickHowToPlay();
        return;
    }
    // The button clicks only over the menu's music: a page that has not started its music yet stays silent.
    if (w->IsMusicPlaying()) {
        w->PlaySound("SoundGeneralButtonTap2");
    }
    PlayGame();
}

void Match3Screens::OnClickHowToPlay() {
    GameProtoWorld* w = world.TryGet();
    HowToPlay* rules = howToPlayScreen.TryGet();
    if (!w || !rules || ShouldDiscardInput()) {
        return;
    }
    w->PlaySound("SoundGeneralButtonTap2");
    PlayStartScreenMusic();
    // The block opens only if the screen really opened, as it is the closing of a screen that ends
    // it early.
    if (rules->OpenScreen()) {
        OpenInputBlockWindow(kScreenOpenBlockSeconds);
    }
}

void Match3Screens::OnClickHowToWin() {
    GameProtoWorld* w = world.TryGet();
    HowToPlay* rules = howToWinScreen.TryGet();
    if (!w || !rules || ShouldDiscardInput()) {
        return;
    }
    w->PlaySound("SoundGeneralButtonTap2");
    PlayStartScreenMusic();
    if (rules->OpenScreen()) {
        OpenInputBlockWindow(kScreenOpenBlockSeconds);
    }
    rules->SetHasOpenedHowToWin();
    if (tivra::SceneObject* badge = howToWinBadge.TryGet()) {
        // The badge goes at once, without waiting for RefreshHTWButton to read storage again.
        badge->SetActive(false);
    }
}

void Match3Screens::OnClickSettings() {
    if (ShouldDiscardInput()) {
        return;
    }
    if (GameProtoWorld* w = world.TryGet()) {
        w->PlaySound("SoundSettingsMenuOpen");
    }
    PlayStartScreenMusic();
    if (auto* st = settings.TryGet()) {
        st->Open();
        OpenInputBlockWindow(kScreenOpenBlockSeconds);
    }
}

void Match3Screens::ActivateHUD() {
    if (tivra::SceneObject* h = hudRoot.TryGet()) {
        h->SetActive(true);
    }
}

void Match3Screens::DeactivateHUD() {
    if (tivra::SceneObject* h = hudRoot.TryGet()) {
        h->SetActive(false);
    }
}

void Match3Screens::OnClickAnywhere() {
    PlayStartScreenMusic();
    if (tivra::Button* b = _anywhereButton.TryGet()) {
        // The button serves for one tap, then leaves the screen to the controls. PlayGame hides it
        // as well, for runs that start without that tap.
        b->Owner().SetActive(false);
    }
}

void Match3Screens::PlayStartScreenMusic() {
    GameProtoWorld* w = world.TryGet();
    // May be called from many handlers: it does nothing while music plays or after the game has
    // started, so a late tap cannot bring the menu's music back over the game.
    if (!w || (w->currentGame && w->currentGame->GameStarted) || w->IsMusicPlaying()) {
        return;
    }
    w->PlayMusic("MusicStartScreen");
}

void Match3Screens::PlayGame() {
    GameProtoWorld* w = world.TryGet();
    // The start button, the rules' PLAY and a skipped start screen all lead here, so a run already
    // requested must not be requested again.
    if (!w || w->StartRequested()) {
        return;
    }
    if (tivra::Button* b = _anywhereButton.TryGet()) {
        b->Owner().SetActive(false);
    }
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    w->RequestStart();
}

void Match3Screens::ShowWaitPopup(bool on, bool startGame) {
    if (auto* l = loading.TryGet()) {
        l->Show(on, startGame);
    }
}

// ---- Sequences

void Match3Screens::OnRunStarted() {
    // The level, the powerup meter and the hint button show only where the run has them.
    if (GameProtoWorld* w = world.TryGet(); w && w->DataLocker) {
        if (tivra::SceneObject* o = levelContainer.TryGet()) {
            o->SetActive(bool(w->DataLocker->MultiLevelEnabled));
        }
        if (HUD* h = hud.TryGet()) {
            h->LayOutProgressBar();
        }
        if (tivra::SceneObject* o = powerUpMeterContainer.TryGet()) {
            o->SetActive(bool(w->DataLocker->PowerUpEnabled));
        }
        if (auto* b = hintButton.TryGet()) {
            b->Owner().Parent()->SetActive(bool(w->DataLocker->HintButtonEnabled));
        }
    }
    // The gold panels' counter shows in the modes that have them.
    if (const GameModelConstants* k = Model::GameModelConstants(); k && blocksContainer) {
        blocksContainer->SetActive(k->IS_DEFAULT || k->BALANCE_BOARD_ENABLED || k->BLOCKS > 0);
    }
    // The buttons are scaled to 0 before the sequence begins, and stay so until ShowButtons brings
    // them in.
    HideButtons();
    if (SequenceManager* m = sequences.TryGet()) {
        m->StartGame();
    }
}

std::vector<tivra::SceneObject*> Match3Screens::ButtonSpots() const {
    std::vector<tivra::SceneObject*> spots;
    auto spotOf = [](const tivra::Ref<tivra::Button>& b) { return b ? b->Owner().Parent() : nullptr; };
    // This order is also the order in which ButtonsIn brings them up. Missing spots are left out
    // of the list, so they cause no gap in the stagger.
    for (tivra::SceneObject* o : {spotOf(hintButton), powerUpMeterContainer.TryGet(), spotOf(settingsButton)}) {
        if (o) {
            spots.push_back(o);
        }
    }
    return spots;
}

void Match3Screens::HideButtons() {
    // An entrance still running would scale the spots up again on its next frame, so it is stopped
    // first.
    buttonsRoutine.Stop();
    for (tivra::SceneObject* o : ButtonSpots()) {
        o->SetLocalScale(0);
    }
}

void Match3Screens::ShowButtons() {
    buttonsRoutine.Stop();
    buttonsRoutine = Start(ButtonsIn());
}

tivra::Routine Match3Screens::ButtonsIn() {
    constexpr float kEach = 0.3f, kStagger = 0.06f;
    const std::vector<tivra::SceneObject*> spots = ButtonSpots();
    // The last spot's delay plus its own run: three spots take 0.3 + 2 × 0.06 = 0.42 s. The empty
    // case is split off because subtracting 1 from an unsigned size of 0 would wrap to a huge
    // number.
    const float all = kEach + kStagger * float(spots.empty() ? 0 : spots.size() - 1);
    for (float t = 0; t < all; t += tivra::Time::DeltaTime()) {
        for (size_t i = 0; i < spots.size(); ++i) {
            // Each spot starts 0.06 s after the one before. At 0.18 s the first is at 0.6 of its
            // run and the third at 0.2, from (0.18 - 0.12) / 0.3.
            const float u = std::clamp((t - kStagger * float(i)) / kEach, 0.0f, 1.0f);
            spots[i]->SetLocalScale(std::max(0.0f, tivra::Evaluate(tivra::Ease::OutBack, u)));
        }
        co_await tivra::NextFrame();
    }
    // The loop ends once the time reaches the total, without drawing that last moment, so the
    // spots are set to full size here.
    for (tivra::SceneObject* o : spots) {
        o->SetLocalScale(1);
    }
}

void Match3Screens::InitTimer() {
    GameProtoWorld* w = world.TryGet();
    Timer* t = timer.TryGet();
    if (!w || !w->DataLocker || !t) {
        return;
    }
    const double seconds = double(w->DataLocker->GameTimeSeconds);
    // A time that is infinite or not a number becomes the default, and any other is held between 0
    // and ten million seconds. The finite test is needed because min and max do not reliably
    // filter out a value that is not a number.
    t->UpdateTime(
        float(std::max(0.0, std::isfinite(seconds) ? std::min(seconds, 1e7) : double(kDefaultGameTimeSeconds))));
}

void Match3Screens::ShowScoreNow() {
    if (auto* d = score.TryGet()) {
        d->UpdateScoreNow(hudScore);
    }
}

void Match3Screens::StartPlay() {
    GameProtoWorld* w = world.TryGet();
    if (w && w->currentGame) {
        w->currentGame->StartGame();
    }
    // The game's music is started once per screens object; later calls start the game but leave
    // the music alone.
    if (!musicStarted && w) {
        musicStarted = true;
        w->PlayMusic("MusicInGame");
    }
}

void Match3Screens::OnBoardClick() {
    if (SequenceManager* m = sequences.TryGet()) {
        m->OnClick();
    }
}

void Match3Screens::OnGameOver(GameEndType reason) {
    if (SequenceManager* m = sequences.TryGet()) {
        m->StartEndGameSequence(reason);
    }
}

void Match3Screens::SetEndScreenValues(GameEndType reason) {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // The cast gives null if the runtime's report is of another type, and the end screen's title
    // and rows are then left as they were.
    auto* report = runtime ? dynamic_cast<ScoreReport*>(&runtime->GetScoreReport()) : nullptr;
    if (auto* e = endScreen.TryGet(); e && report) {
        e->SetTitle(reason == GameEndType::TIMEOUT    ? "TIME'S UP!"
                    : reason == GameEndType::COMPLETE ? "COMPLETE!"
                                                      : "GAME OVER");
        // Rows count from 0, so row 1, the power-ups, is the second line, whose label
        // OnAssetsReady may rename.
        e->SetRow(0, report->BaseScore());
        e->SetRow(1, report->PowerUpsScore());
        e->SetRow(2, report->CombosScore());
        e->SetFinal(report->GetCurrentScore());
    }
}

void Match3Screens::ClearHud() {
    if (Timer* t = timer.TryGet()) {
        t->StopAnimation();
    }
    HideTooltips();
    if (auto* st = settings.TryGet(); st && st->IsOpen()) {
        st->CloseQuietly();
    }
    // The fade comes last and changes only the opacity. The HUD object stays active until
    // DeactivateHUD.
    EarlyClear();
}

void Match3Screens::EarlyClear() {
    // The fade may have begun before ClearHud asks for it, and a running one is not restarted. If
    // it has already finished, HudClear finds the opacity at 0 and ends at once.
    if (!hudClearRoutine.IsRunning()) {
        hudClearRoutine = Start(HudClear());
    }
}

tivra::Routine Match3Screens::HudClear() {
    tivra::SceneObject* h = hudRoot.TryGet();
    auto* group = h ? h->GetComponent<tivra::CanvasGroup>() : nullptr;
    if (!group || group->alpha <= 0) {
        co_return;
    }
    const float from = group->alpha;
    for (float u = 0; u < 1;) {
        // Takes a quarter of a second from whatever opacity the HUD had. The cap at 1 makes the
        // last step land exactly on 0.
        u = std::min(1.0f, u + tivra::Time::DeltaTime() / 0.25f);
        // The group is looked up anew each frame, as the HUD may be destroyed while the routine
        // waits.
        if ((group = hudRoot.TryGet() ? hudRoot.TryGet()->GetComponent<tivra::CanvasGroup>() : nullptr)) {
            group->alpha = from * (1 - u);
        }
        co_await tivra::NextFrame();
    }
}

void Match3Screens::EndScreenNow() {
    if (auto* st = settings.TryGet(); st && st->IsOpen()) {
        st->CloseQuietly();
    }
    HideTooltips();
    HideReminder();
    DeactivateHUD();
    // The test makes a repeated call harmless to a results screen already up: the sound is not
    // played twice and the screen is not shown again.
    if (auto* e = endScreen.TryGet(); e && !e->Shown()) {
        if (GameProtoWorld* w = world.TryGet()) {
            w->PlaySound("SoundGameOver");
        }
        e->Show(GameProtoWorld::LocalVfxEnabled());
        Start(ResultsSound());
    }
}

tivra::Routine Match3Screens::ResultsSound() {
    co_await tivra::WaitRealSeconds(1);
    // The world is looked up only after the wait, since it may be gone by then.
    if (GameProtoWorld* w = world.TryGet()) {
        w->PlaySound("SoundResultsScreenMenuSounds");
    }
}

// ---- Background

void Match3Screens::GoToBackground(int level, bool enterPartyTime, bool exitPartyTime) {
    if (DioramaController* d = diorama.TryGet()) {
        d->GoToBackground(level, enterPartyTime, exitPartyTime);
    }
}

void Match3Screens::GoToWrappingDepth(int depth, bool finalPartyTime, bool wrapNow) {
    if (DioramaController* d = diorama.TryGet()) {
        d->SetWrappingBackround(depth, 8, finalPartyTime, wrapNow);
    }
}

// The sequence's own cycling of background images is off: the diorama draws the sky.
void Match3Screens::CycleBackground() {}

Vec2 Match3Screens::WorldToCanvas(Vec3 point) const {
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, point);
}

}  // namespace Tivra3PrimeMatch3
