#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/world/game_proto_world.h"
#include "games/klondike/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeKlondike {

GameProtoWorld& KlondikeScreens::GameWorld() {
    return World<GameProtoWorld>();
}

UI& KlondikeScreens::Root() {
    return *GameWorld().Owner().GetComponentInChildren<UI>(true);
}

void KlondikeScreens::PlayKey(const char* key) {
    GameWorld().PlayNamedSound(key);
}

void KlondikeScreens::Click() {
    PlayKey("SoundGeneralButtonSound");
}

void KlondikeScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.presentation = this;
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->screens = this;
    }
    tivra::Ref<KlondikeScreens> self(this);
    auto on = [self](tivra::Ref<tivra::Button> button, void (KlondikeScreens::*method)()) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(self.TryGet(), [self, method] {
                if (KlondikeScreens* s = self.TryGet()) {
                    (s->*method)();
                }
            });
        }
    };
    on(playButton, &KlondikeScreens::StartPressed);
    on(howToPlayButton, &KlondikeScreens::OpenHowToPlayFromStart);
    on(settingsButton, &KlondikeScreens::OpenPause);
    on(pauseButton, &KlondikeScreens::OpenPause);
    on(resumeButton, &KlondikeScreens::ClosePause);
    on(endGameButton, &KlondikeScreens::OpenConfirmEnd);
    on(keepPlayingButton, &KlondikeScreens::CloseConfirm);
    on(confirmEndButton, &KlondikeScreens::EndGameNow);
    on(undoButton, &KlondikeScreens::UndoPressed);
    on(submitButton, &KlondikeScreens::SubmitPressed);
    WireHowToPlay();
    for (size_t i = 0; i < settingToggles.size(); ++i) {
        if (tivra::Button* b = settingToggles[i].TryGet()) {
            b->onClick.Add(this, [self, i] {
                if (KlondikeScreens* s = self.TryGet()) {
                    s->FlipSetting(int(i));
                }
            });
        }
    }
    if (timer) {
        timer->timeLeft = [self]() -> float {
            KlondikeScreens* s = self.TryGet();
            if (!s) {
                return 0;
            }
            TivProto::ProtoTimer* t = s->GameWorld().gameTimer.TryGet();
            return t && t->IsConfigured() ? t->TimeRemainingSecondsUnprotected() : 0;
        };
        timer->playSound = [self](const char* key) {
            if (KlondikeScreens* s = self.TryGet()) {
                s->PlayKey(key);
            }
        };
    }
    if (prizeMeter) {
        prizeMeter->playSound = timer ? timer->playSound : nullptr;
    }
    if (score && prizeMeter) {
        score->ScoreDisplayChanged.Add(this, [self](int shown) {
            if (KlondikeScreens* s = self.TryGet(); s && s->prizeMeter && s->prizeMeter->Owner().ActiveSelf()) {
                s->prizeMeter->OnScoreDisplayChanged(shown);
            }
        });
    }
    if (cameraFit) {
        cameraFit->onModeChange = [self](Tivra3PrimeCommon::ScreenShape shape) {
            KlondikeScreens* s = self.TryGet();
            if (!s) {
                return;
            }
            GameProtoWorld& w = s->GameWorld();
            w.SetLayout(ScreenOrientationSetting(int(shape)));
            const LayoutConfig& layout = LayoutFor(w.globalConfig, ScreenOrientationSetting(int(shape)));
            if (w.currentGame) {
                w.currentGame->RepositionGameElements(layout);
            }
            if (BoardView* b = s->board.TryGet()) {
                b->SetLayout(layout);
            }
            s->SetLandscape(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
        };
    }
}

void KlondikeScreens::WireHowToPlay() {
    tivra::Ref<KlondikeScreens> self(this);
    auto on = [this, self](tivra::Ref<tivra::Button> button, void (KlondikeScreens::*method)()) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [self, method] {
                if (KlondikeScreens* s = self.TryGet()) {
                    (s->*method)();
                }
            });
        }
    };
    on(nextPageButton, &KlondikeScreens::NextPage);
    on(previousPageButton, &KlondikeScreens::PreviousPage);
    on(closeHowToPlayButton, &KlondikeScreens::CloseHowToPlay);
}

std::string KlondikeScreens::BackFor(int colorIndex) {
    switch (colorIndex) {
        case 1:
            return "card_back_pn";
        case 2:
        case 6:
            return "card_back_gold";
        case 3:
            return "card_back_pink";
        case 4:
            return "card_back_teal";
        default:
            return "card_back_zw";
    }
}

void KlondikeScreens::RulesKnown(int rules) {
    // The skin and the colour scheme are known with the join record too.
    GameProtoWorld& world = GameWorld();
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(world.isPN ? "logo_pn" : "logo_zw");
    }
    if (tivra::SceneObject* felt = table.TryGet()) {
        if (auto* r = felt->GetComponent<tivra::SpriteRenderer>()) {
            r->sprite = Tivra3PrimeCommon::ArtLibrary::World(world.isPN ? "bg_felt_pn" : "bg_felt_zw");
        }
    }
    if (rules != 0 && buildHowToPlay) {
        buildHowToPlay(*this, UI::GameRules(rules));
    }
}

void KlondikeScreens::SetLandscape(bool landscape) {
    if (tivra::SceneObject* top = hudTop.TryGet()) {
        auto* rect = top->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0, 1}, {16, -16}, {330, 150});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {512, 150});
        }
    }
}

void KlondikeScreens::CloseAllPopups() {
    for (auto* screen : {pauseScreen.TryGet(), confirmScreen.TryGet(), howToPlay.TryGet(), endScreen.TryGet()}) {
        if (screen) {
            screen->SetActive(false);
        }
    }
    pauseOpen = confirmOpen = howToPlayOpen = false;
}

void KlondikeScreens::PlayStartAnimation() {
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetLocalScale(0.96f);
    }
}

void KlondikeScreens::ShowStartScreen() {
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(true);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
}

void KlondikeScreens::StartPressed() {
    PlayKey("SoundStartButton");
    UI& ui = Root();
    // A player who has never seen the rules, and has no best score yet, sees them first.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool highScore = sdk && sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0;
    if (!UI::TutorialWasOpened(ui.howToPlayRules) && !highScore && !GameWorld().DataConfig->SkipRules) {
        tivra::Ref<KlondikeScreens> self(this);
        OpenHowToPlay([self] {
            if (KlondikeScreens* s = self.TryGet()) {
                s->BeginGame();
            }
        });
        return;
    }
    BeginGame();
}

void KlondikeScreens::BeginGame() {
    if (tivra::Button* b = playButton.TryGet()) {
        b->interactable = false;
    }
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    Root().StartGame();
}

void KlondikeScreens::ActivateHud() {
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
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
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!payout);
    }
}

void KlondikeScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
}

void KlondikeScreens::OpenHowToPlayFromStart() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

bool KlondikeScreens::OpenHowToPlay(std::function<void()> onClose) {
    tivra::SceneObject* popup = howToPlay.TryGet();
    if (!popup) {
        return false;
    }
    howToPlayClosed = std::move(onClose);
    UI::SetTutorialOpened(Root().howToPlayRules);
    popup->SetActive(true);
    howToPlayOpen = true;
    ShowPage(0);
    return true;
}

void KlondikeScreens::ShowPage(int index) {
    if (howToPlayPages.empty()) {
        return;
    }
    page = std::clamp(index, 0, int(howToPlayPages.size()) - 1);
    for (size_t i = 0; i < howToPlayPages.size(); ++i) {
        if (tivra::SceneObject* p = howToPlayPages[i].TryGet()) {
            p->SetActive(int(i) == page);
        }
    }
    if (tivra::Button* b = previousPageButton.TryGet()) {
        b->interactable = page > 0;
    }
    const bool last = page == int(howToPlayPages.size()) - 1;
    if (tivra::Button* b = nextPageButton.TryGet()) {
        if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>()) {
            caption->SetText(last ? "PLAY" : "Next");
        }
    }
}

void KlondikeScreens::NextPage() {
    Click();
    if (page + 1 < int(howToPlayPages.size())) {
        ShowPage(page + 1);
        return;
    }
    // The last page's button plays.
    CloseHowToPlayQuiet();
    if (!GameWorld().currentGame && !Root().EndSequenceStarted()) {
        BeginGame();
    }
}

void KlondikeScreens::PreviousPage() {
    Click();
    ShowPage(page - 1);
}

void KlondikeScreens::CloseHowToPlay() {
    PlayKey("SoundSettingsMenuClose");
    CloseHowToPlayQuiet();
}

void KlondikeScreens::CloseHowToPlayQuiet() {
    if (tivra::SceneObject* popup = howToPlay.TryGet()) {
        popup->SetActive(false);
    }
    howToPlayOpen = false;
    if (howToPlayClosed) {
        auto action = howToPlayClosed;
        howToPlayClosed = nullptr;
        action();
    }
}

void KlondikeScreens::OpenPause() {
    GameProtoWorld& world = GameWorld();
    if (world.currentGame && !world.currentGame->IsAllowedToOpenSettings()) {
        return;
    }
    if (pauseOpen || !pauseScreen) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    pauseOpen = true;
    pauseScreen->SetActive(true);
    if (world.currentGame) {
        if (TivProto::ProtoTimer* t = world.gameTimer.TryGet()) {
            t->PauseTimer();
        }
    }
    if (tivra::Button* b = endGameButton.TryGet()) {
        b->Owner().SetActive(world.currentGame && !world.currentGame->GameEnded);
    }
    RefreshToggles();
    RefreshPauseTexts();
}

void KlondikeScreens::ClosePause() {
    PlayKey("SoundSettingsMenuClose");
    if (tivra::SceneObject* p = pauseScreen.TryGet()) {
        p->SetActive(false);
    }
    pauseOpen = false;
    if (TivProto::ProtoTimer* t = GameWorld().gameTimer.TryGet()) {
        t->ResumeTimer();
    }
}

void KlondikeScreens::RefreshPauseTexts() {
    TivProto::ProtoTimer* t = GameWorld().gameTimer.TryGet();
    if (!pauseTitle || !t) {
        return;
    }
    const bool inGame = GameWorld().currentGame != nullptr;
    const int left = t->PauseCountRemainingUnprotected();
    const int limit = GameWorld().DataConfig ? int(GameWorld().DataConfig->PauseLimit) : 0;
    if (!inGame) {
        pauseTitle->SetText("SETTINGS");
        pauseTitle->color = tivra::Color::White();
        pauseBody->SetText("");
    } else if (t->IsPaused()) {
        // The limit shown is the configured one.
        pauseTitle->SetText(left > 100 ? "GAME PAUSED" : tivra::Format("PAUSES REMAINING: {0}/{1}", left, limit));
        pauseTitle->color = tivra::Color::White();
        pauseBody->SetText(tivra::Format(
            "Pause time left: {0}", Tivra3PrimeCommon::GameTimerDisplay::Text(t->PauseTimeRemainingUnprotected())));
    } else {
        pauseTitle->SetText("GAME <b>NOT</b> PAUSED");
        pauseTitle->color = tivra::Color::Hex(0xff6b6b);
        pauseBody->SetText("No pause time is left: the clock keeps running.");
    }
    if (pauseClock) {
        pauseClock->SetText(inGame ? Tivra3PrimeCommon::GameTimerDisplay::Text(t->TimeRemainingSecondsUnprotected())
                                   : "");
    }
}

void KlondikeScreens::RefreshToggles() {
    const char* names[] = {"Sound", "Music", "Vibration", "Reduced effects"};
    const bool values[] = {
        Tivra3PrimeCommon::SoundPlayer::SoundVolume > 0, Tivra3PrimeCommon::SoundPlayer::MusicVolume > 0,
        PlayerSettings::GetFlag(PlayerSettings::kHaptics, 1), !PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1)};
    for (size_t i = 0; i < settingToggles.size() && i < 4; ++i) {
        if (tivra::Button* b = settingToggles[i].TryGet()) {
            if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>()) {
                caption->SetText(std::string(names[i]) + (values[i] ? ": On" : ": Off"));
            }
        }
    }
}

void KlondikeScreens::FlipSetting(int index) {
    bool on = false;
    switch (index) {
        case 0:
            Tivra3PrimeCommon::SoundPlayer::SoundVolume = Tivra3PrimeCommon::SoundPlayer::SoundVolume > 0 ? 0 : 1;
            on = Tivra3PrimeCommon::SoundPlayer::SoundVolume > 0;
            break;
        case 1:
            Tivra3PrimeCommon::SoundPlayer::MusicVolume = Tivra3PrimeCommon::SoundPlayer::MusicVolume > 0 ? 0 : 1;
            on = Tivra3PrimeCommon::SoundPlayer::MusicVolume > 0;
            if (auto* player = GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
                player->ApplyVolumes();
            }
            break;
        case 2:
            on = !PlayerSettings::GetFlag(PlayerSettings::kHaptics, 1);
            PlayerSettings::SetFlag(PlayerSettings::kHaptics, on);
            break;
        case 3:
            on = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
            PlayerSettings::SetFlag(PlayerSettings::kFullVfx, !on);
            break;
        case 4: {
            const int style = (PlayerSettings::CardType(GameWorld().isPN) + 1) % PlayerSettings::kCardStyles;
            PlayerSettings::SetInt(PlayerSettings::kCardType, style);
            if (BoardView* b = board.TryGet()) {
                b->SetStyle(style);
            }
            PlayKey("ThemeSelect");
            RefreshToggles();
            return;
        }
        default:
            break;
    }
    PlayKey(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
    RefreshToggles();
}

void KlondikeScreens::OpenConfirmEnd() {
    Click();
    if (!confirmScreen) {
        return;
    }
    confirmOpen = true;
    confirmScreen->SetActive(true);
}

void KlondikeScreens::CloseConfirm() {
    PlayKey("SoundSettingsMenuClose");
    if (tivra::SceneObject* c = confirmScreen.TryGet()) {
        c->SetActive(false);
    }
    confirmOpen = false;
}

void KlondikeScreens::EndGameNow() {
    Click();
    if (tivra::SceneObject* c = confirmScreen.TryGet()) {
        c->SetActive(false);
    }
    confirmOpen = false;
    if (tivra::SceneObject* p = pauseScreen.TryGet()) {
        p->SetActive(false);
    }
    pauseOpen = false;
    if (TivProto::ProtoTimer* t = GameWorld().gameTimer.TryGet()) {
        t->ResumeTimer();
    }
    GameWorld().EndEarly();
}

void KlondikeScreens::UndoPressed() {
    Click();
    if (GameLogic* game = GameWorld().currentGame.get()) {
        game->Undo(PointerInfo{});
    }
}

bool KlondikeScreens::IsMenuOpen() const {
    return pauseOpen || confirmOpen;
}

void KlondikeScreens::PauseOnFocusLoss() {
    if (confirmOpen) {
        if (tivra::SceneObject* c = confirmScreen.TryGet()) {
            c->SetActive(false);
        }
        confirmOpen = false;
    }
    if (!pauseOpen) {
        OpenPause();
    }
}

// --- the board's events

void KlondikeScreens::CardFailed(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void KlondikeScreens::KillCardWin(int card, int suit) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, true);
    }
}

void KlondikeScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, false);
    }
}

void KlondikeScreens::DeckDespawn() {}

void KlondikeScreens::BoardDespawn() {
    if (BoardView* b = board.TryGet()) {
        b->Despawn();
    }
}

void KlondikeScreens::TimerMessage(const std::string& text, float seconds) {
    if (timer) {
        timer->DisplayMessageLong(text, seconds);
    }
}

void KlondikeScreens::AddToShownScore(int points) {
    if (score) {
        score->Add(points);
    }
}

void KlondikeScreens::GameOverShown() {
    if (score && GameWorld().currentGame) {
        score->UpdateScoreNow(GameWorld().currentGame->finalScore.TotalScore);
    }
    if (timer) {
        timer->Refresh();
    }
}

void KlondikeScreens::DeactivateHud(bool won) {
    if (tivra::Button* b = undoButton.TryGet()) {
        b->Owner().SetActive(false);
    }
    if (tivra::Button* b = pauseButton.TryGet()) {
        b->Owner().SetActive(false);
    }
}

void KlondikeScreens::ShowGameOverMessage() {
    TimerMessage("Game Over!", 1.4f);
}

// --- fly-outs: the points rise from where they were won and fly to the score

Vec2 KlondikeScreens::AnchorOnCanvas(const FlyoutAnchor& at) const {
    tivra::Camera* cam = camera.TryGet();
    BoardView* b = board.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !b || !c) {
        return {270, 585};
    }
    Vec3 world = at.kind == FlyoutAnchor::Kind::Deck ? b->DeckPosition() : b->CardPosition(std::clamp(at.card, 0, 51));
    world.y += 0.3f;
    const Vec2 screen = cam->WorldToScreen(world);
    const float scale = c->ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

Vec2 KlondikeScreens::ScoreOnCanvas() const {
    tivra::Canvas* c = canvas.TryGet();
    if (!score || !c) {
        return {400, 1100};
    }
    auto* rect = score->Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {400, 1100};
    }
    const tivra::RectF r = rect->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

void KlondikeScreens::ScoreFlyout(int points, const FlyoutAnchor& anchor, bool deckReshuffle) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->GameEnded;
    if (points < 0 && !ended) {
        PlayKey(deckReshuffle ? "LostPoints" : "UndoMove_LosePoints");
    }
    tivra::SceneObject* layer = flyoutLayer.TryGet();
    if (!layer || points == 0) {
        if (score && !ended) {
            score->Add(points);
        }
        return;
    }
    const bool flies = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1) && !ended;
    const Vec2 at = AnchorOnCanvas(anchor);
    // Points won together at one place (a reveal and a foundation card) show as one sum.
    if (!flyouts.empty()) {
        Flyout& last = flyouts.back();
        const Vec2 d = last.start - at;
        if (last.object && last.age < 0.1f && glm::dot(d, d) < 20 * 20 && last.points + points != 0) {
            last.points += points;
            if (auto* label = last.object->GetComponent<tivra::Label>()) {
                label->SetText(last.points > 0 ? "+" + std::to_string(last.points) : std::to_string(last.points));
            }
            if (!last.flies && score && !ended) {
                score->Add(points);
            }
            return;
        }
    }
    tivra::SceneObject* object = layer->CreateChild("Flyout");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    const Vec2 start = at;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = start;
    rect->sizeDelta = {160, 56};
    auto* label = object->AddComponent<tivra::Label>();
    label->SetText(points > 0 ? "+" + std::to_string(points) : std::to_string(points));
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Black;
    label->style.size = 40;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.color = points > 0 ? tivra::Color::Hex(0xffd34d) : tivra::Color::Hex(0xff6b7d);
    label->color = label->style.color;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = tivra::Color::Hex(0x0b2a24);
    label->effects.shadow = true;
    label->raycastTarget = false;
    if (!flies && score && !ended) {
        score->Add(points);
    }
    flyouts.push_back({tivra::Ref<tivra::SceneObject>(object), points, 0, start, flies});
}

void KlondikeScreens::CleanupFlyouts() {
    for (Flyout& f : flyouts) {
        if (tivra::SceneObject* o = f.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    flyouts.clear();
}

void KlondikeScreens::Fireworks(int count) {
    pendingFireworks += count;
}

// --- end screen

void KlondikeScreens::SetEndValues(const GameScore& s) {
    endScore = s;
    if (endTitle) {
        endTitle->SetText(s.WonGame ? "SOLVED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    }
    for (auto& v : endValues) {
        if (v) {
            v->SetText("0");
        }
    }
    if (endBonusDetail) {
        const int t = s.TimeRemainingSeconds;
        endBonusDetail->SetText(tivra::Format("{0}:{1} x {2}/{3} pts", t / 60, tivra::FormatNumber(t % 60, "00"),
                                              s.CardsCompleted, s.cardsAvailable));
    }
    if (endFinal) {
        endFinal->SetText("0");
    }
}

void KlondikeScreens::ShowEndScreen() {
    if (!endScreen || endShown) {
        return;
    }
    endShown = true;
    endScreen->SetActive(true);
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    GameWorld().PlayMusic("MusicResultsScreen");
    if (DataLockerConfig* config = GameWorld().DataConfig.get()) {
        if (endValues.size() >= 3 && endValues[2]) {
            // Without a time bonus the row is hidden.
            endValues[2]->Owner().Parent()->SetActive(config->ScorePerSecondRemaining >= 1);
        }
    }
    Start(CountEndRows(endScore));
}

tivra::Routine KlondikeScreens::CountEndRows(GameScore s) {
    co_await tivra::WaitRealSeconds(0.75);
    const int targets[] = {s.MoveScore, s.ShuffleScore, s.TimeBonus};
    for (size_t i = 0; i < endValues.size() && i < 3; ++i) {
        if (endValues[i]) {
            endValues[i]->SetText(tivra::Format("{0:N0}", targets[i]));
            endValues[i]->color = targets[i] < 0 ? tivra::Color::Hex(0xff6b7d) : tivra::Color::White();
        }
        PlayKey("SoundScoreSubtotal");
        co_await tivra::WaitRealSeconds(0.25);
    }
    if (endFinal) {
        endFinal->SetText(tivra::Format("{0:N0}", s.TotalScore));
    }
    PlayKey("SoundScoreFinal");
    co_await tivra::WaitRealSeconds(0.25);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk && endBest) {
        auto& highs = sdk->GetHighScoreGetter();
        const float daily = highs.GetDailyHighscore(), lifetime = highs.GetLifetimeHighscore();
        const bool known = highs.GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
        endBest->SetText(known ? tivra::Format("Today's best {0:N0}   All-time best {1:N0}", int(daily), int(lifetime))
                               : "Today's best ???   All-time best ???");
        const bool newBest = known && float(s.TotalScore) > daily;
        if (tivra::SceneObject* badge = endBadge.TryGet()) {
            badge->SetActive(newBest);
            if (tivra::Label* l = badge->GetComponentInChildren<tivra::Label>()) {
                l->SetText(float(s.TotalScore) > lifetime ? "Best ever!" : "Best today!");
            }
        }
        if (newBest) {
            PlayKey(float(s.TotalScore) > lifetime ? "SoundNewLifetimeHighScoreReached"
                                                   : "SoundNewDailyHighScoreReached");
        }
    }
}

void KlondikeScreens::SubmitPressed() {
    PlayKey("SoundSubmitScoreButton");
    if (tivra::Button* b = submitButton.TryGet()) {
        b->interactable = false;
    }
    GameProtoWorld& world = GameWorld();
    if (TivProto::PoolsManager* pools = world.poolsManager.TryGet()) {
        pools->Quit();
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

// --- every frame

void KlondikeScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (pauseOpen) {
        RefreshPauseTexts();
    }
    GameProtoWorld& world = GameWorld();
    if (tivra::Button* b = undoButton.TryGet()) {
        b->interactable = world.currentGame && world.currentGame->IsUndoAvailable() &&
                          world.currentGame->IsAllowedToUndo() && world.currentGame->startSequenceComplete;
        // A button that cannot be pressed now shows it.
        if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
            group->alpha = b->interactable ? 1.0f : 0.55f;
        }
    }
    // Fly-outs rise, then speed to the score and add their points there.
    const Vec2 target = ScoreOnCanvas();
    for (Flyout& f : flyouts) {
        tivra::SceneObject* o = f.object.TryGet();
        if (!o) {
            continue;
        }
        f.age += dt;
        auto* rect = o->GetComponent<tivra::RectTransform>();
        const float rise = std::min(f.age, 0.35f) / 0.35f;
        Vec2 at = f.start + Vec2(0, 50 * rise);
        if (f.flies && f.age > 0.45f) {
            const float t = std::min(1.0f, (f.age - 0.45f) / 0.35f);
            at = at + (target - at) * (t * t);
            o->SetLocalScale(1 - 0.4f * t);
            if (t >= 1) {
                if (score && world.currentGame && !world.currentGame->GameEnded) {
                    score->Add(f.points);
                }
                tivra::Destroy(o);
                f.object = {};
                continue;
            }
        } else if (!f.flies && f.age > 1.0f) {
            tivra::Destroy(o);
            f.object = {};
            continue;
        }
        rect->anchoredPosition = at;
    }
    std::erase_if(flyouts, [](const Flyout& f) { return !f.object; });
    // The shown score settles on the real one once nothing is on its way.
    if (score && flyouts.empty() && world.currentGame && !world.currentGame->GameEnded) {
        score->SetTarget(world.currentGame->GetCurrentScore());
    }
    // Fireworks: bursts of confetti over the top of the screen.
    if (pendingFireworks > 0) {
        fireworkTimer -= dt;
        if (fireworkTimer <= 0 && effectsLayer) {
            fireworkTimer = 0.18f;
            pendingFireworks -= 1;
            PlayKey("Fireworks");
            const Vec2 centre(tivra::UnseededRandom::Range(60.0f, 480.0f),
                              tivra::UnseededRandom::Range(700.0f, 1050.0f));
            static const uint32_t colours[] = {0xffd34d, 0x4fd1c5, 0xff6b7d, 0x7d8cff, 0x7ee081, 0xffffff};
            for (int i = 0; i < 18; ++i) {
                tivra::SceneObject* o = effectsLayer->CreateChild("Spark");
                auto* rect = o->AddComponent<tivra::RectTransform>();
                rect->anchorMin = rect->anchorMax = {0, 0};
                rect->anchoredPosition = centre;
                rect->sizeDelta = {10, 16};
                auto* image = o->AddComponent<tivra::Image>();
                image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("confetti");
                image->color = tivra::Color::Hex(colours[i % 6]);
                image->raycastTarget = false;
                const float a = float(i) / 18 * 6.2832f;
                const float speed = tivra::UnseededRandom::Range(160.0f, 320.0f);
                sparks.push_back({tivra::Ref<tivra::SceneObject>(o), Vec2(std::cos(a), std::sin(a)) * speed, 1.6f,
                                  tivra::UnseededRandom::Range(-400.0f, 400.0f)});
            }
        }
    }
    for (Spark& s : sparks) {
        tivra::SceneObject* o = s.object.TryGet();
        if (!o) {
            continue;
        }
        s.life -= dt;
        s.velocity.y -= 260 * dt;
        auto* rect = o->GetComponent<tivra::RectTransform>();
        rect->anchoredPosition += s.velocity * dt;
        o->SetLocalRotation(tivra::AngleAxis(s.spin * (1.6f - s.life), Vec3(0, 0, 1)));
        if (s.life <= 0) {
            tivra::Destroy(o);
            s.object = {};
        }
    }
    std::erase_if(sparks, [](const Spark& s) { return !s.object; });
}

void KlondikeScreens::OnLateUpdate() {
    BoardView* b = board.TryGet();
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (b && cam && c) {
        // Columns stop above the bottom buttons.
        b->safeBottom = cam->ScreenToWorld({0, 150 * c->ScaleFactor()}, 0).y;
    }
    // The felt covers the whole view, whatever its shape.
    if (tivra::SceneObject* felt = table.TryGet(); felt && cam) {
        const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
        const Vec3 centre = cam->Owner().Position();
        felt->SetLocalPosition({centre.x, centre.y, 5});
        felt->SetLocalScale(std::max(width / 4.185f, height / 9.0675f) * 1.02f);
    }
}

}  // namespace Tivra3PrimeKlondike
