#include "games/spider/ui/spider_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/hud/hero_spider.h"
#include "games/spider/ui/bg_pattern.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/ui/ui_screen.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "games/spider/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::ArtLibrary;

namespace {

// The four schemes follow the number of suits: backgrounds and card backs.
const char* kBackgrounds[] = {"bg_scheme1", "bg_scheme2", "bg_scheme3", "bg_scheme4"};
const char* kBacks[] = {"card_back_pn", "card_back_teal", "card_back_pink", "card_back_gold"};

int SchemeIndex(const GameProtoWorld& world) {
    const int suits = world.DataConfig ? int(world.DataConfig->DistinctSuits.UnprotectedValue()) : 1;
    return std::clamp(suits, 1, 4) - 1;
}

template <typename T, typename F>
void OnClick(tivra::Ref<tivra::Button> button, T* owner, F action) {
    if (tivra::Button* b = button.TryGet()) {
        tivra::Ref<T> self(owner);
        b->onClick.Add(owner, [self, action] {
            if (T* s = self.TryGet()) {
                action(*s);
            }
        });
    }
}

}  // namespace

// Opens or closes a screen of the stack; a screen without one is just switched.
void SpiderScreens::ShowScreen(tivra::Ref<tivra::SceneObject> object, tivra::Ref<UIScreen> screen, bool shown) {
    if (UIScreen* s = screen.TryGet()) {
        if (shown) {
            s->OpenScreen();
        } else {
            s->CloseScreen();
        }
    } else if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

GameProtoWorld& SpiderScreens::GameWorld() {
    return World<GameProtoWorld>();
}

UI& SpiderScreens::Root() {
    return *GameWorld().Owner().GetComponentInChildren<UI>(true);
}

void SpiderScreens::PlayKey(const char* key) {
    GameWorld().PlayNamedSound(key);
}

void SpiderScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.presentation = this;
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->screens = this;
    }
    tivra::Ref<SpiderScreens> self(this);
    auto play = [self](const char* key) {
        if (SpiderScreens* s = self.TryGet()) {
            s->PlayKey(key);
        }
    };
    OnClick(playButton, this, [](SpiderScreens& s) { s.StartPressed(); });
    OnClick(howToPlayButton, this, [](SpiderScreens& s) { s.OpenHowToPlayFromStart(); });
    OnClick(settingsButton, this, [](SpiderScreens& s) { s.OpenSettings(); });
    OnClick(cardStyleButton, this, [](SpiderScreens& s) { s.OpenCardScreen(false); });
    OnClick(pauseButton, this, [](SpiderScreens& s) { s.OpenSettings(); });
    OnClick(undoButton, this, [](SpiderScreens& s) { s.UndoPressed(); });
    OnClick(helpButton, this, [](SpiderScreens& s) { s.OpenHelp(); });
    OnClick(skipButton, this, [](SpiderScreens& s) { s.SkipStartScreenAnimation(); });
    if (tivra::Animator* a = logoAnimator.TryGet()) {
        a->OnEvent(this, "AnimEvent_StartAnimComplete", [self](const tivra::Value&) {
            if (SpiderScreens* s = self.TryGet()) {
                s->AnimEvent_StartAnimComplete();
            }
        });
    }
    if (HelpScreen* h = help.TryGet()) {
        h->playSound = play;
        if (auto* pages = h->pager.TryGet()) {
            pages->playSound = play;
        }
    }
    OnClick(playAgainButton, this, [](SpiderScreens& s) { s.PlayAgainPressed(); });
    OnClick(cardScreenClose, this, [](SpiderScreens& s) { s.CloseCardScreen(); });
    OnClick(cardScreenScrim, this, [](SpiderScreens& s) { s.CloseCardScreen(); });
    for (size_t i = 0; i < cardStyleChoices.size(); ++i) {
        OnClick(cardStyleChoices[i], this, [i](SpiderScreens& s) { s.ChooseCardStyle(int(i)); });
    }
    for (size_t i = 0; i < layoutChoices.size(); ++i) {
        OnClick(layoutChoices[i], this, [i](SpiderScreens& s) { s.ChooseLayout(i == 1); });
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->playSound = play;
        st->effectsChanged = [](bool) { SettingChangeListeners::NotifyAll(); };
        st->clock = [self]() -> TivProto::ProtoTimer* {
            SpiderScreens* s = self.TryGet();
            return s && s->GameWorld().currentGame ? s->GameWorld().gameTimer.TryGet() : nullptr;
        };
        st->gameRunning = [self] {
            SpiderScreens* s = self.TryGet();
            return s && s->GameWorld().currentGame && !s->GameWorld().currentGame->GameEnded;
        };
        st->pauseLimit = [] { return 999999; };
        st->allowedToOpen = [self] {
            SpiderScreens* s = self.TryGet();
            GameLogic* game = s ? s->GameWorld().currentGame.get() : nullptr;
            return !game || game->IsAllowedToOpenSettings();
        };
        st->volumesChanged = [self] {
            if (SpiderScreens* s = self.TryGet()) {
                if (auto* p = s->GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
                    p->ApplyVolumes();
                }
            }
        };
        st->onEndGame = [self] {
            if (SpiderScreens* s = self.TryGet(); s && s->confirm) {
                s->confirm->Open();
            }
        };
        for (Tivra3PrimeCommon::SettingChoice& choice : st->choices) {
            if (choice.caption == "Cards") {
                // The card styles belong to the host's own skin.
                choice.shown = [self] {
                    SpiderScreens* s = self.TryGet();
                    return s && s->GameWorld().isPN;
                };
                choice.current = [self] {
                    SpiderScreens* s = self.TryGet();
                    return s ? PlayerSettings::CardType(s->GameWorld().isPN) : 0;
                };
                choice.choose = [self](int style) {
                    if (SpiderScreens* s = self.TryGet()) {
                        s->ChooseCardStyle(style);
                    }
                };
            } else if (choice.caption == "Layout") {
                choice.current = [] { return PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0; };
                choice.choose = [self](int value) {
                    if (SpiderScreens* s = self.TryGet()) {
                        s->ChooseLayout(value == 1);
                    }
                };
            }
        }
    }
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet()) {
        c->playSound = play;
        c->onConfirm = [self] {
            if (SpiderScreens* s = self.TryGet()) {
                s->EndGameNow();
            }
        };
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
        h->onPlay = [self] {
            SpiderScreens* s = self.TryGet();
            if (s && !s->GameWorld().currentGame && !s->Root().EndSequenceStarted()) {
                s->StartPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->loading = loading;
        e->playSound = play;
        e->playMusic = [self](const char* music) {
            if (SpiderScreens* s = self.TryGet()) {
                s->GameWorld().PlayMusic(music);
            }
        };
        e->onSubmit = [self] {
            if (SpiderScreens* s = self.TryGet()) {
                s->SubmitPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->playSound = play;
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->target = [self] {
            SpiderScreens* s = self.TryGet();
            return s ? s->ScoreOnCanvas() : Vec2(400, 1100);
        };
        f->arrive = [self](int points) {
            SpiderScreens* s = self.TryGet();
            if (s && s->score && s->GameWorld().currentGame && !s->GameWorld().currentGame->GameEnded) {
                s->score->Add(points);
                if (points > 0) {
                    s->PlayKey("PointsGainedOneShot");
                }
            }
        };
    }
    if (timer) {
        timer->timeLeft = [self]() -> float {
            SpiderScreens* s = self.TryGet();
            if (!s) {
                return 0;
            }
            TivProto::ProtoTimer* t = s->GameWorld().gameTimer.TryGet();
            return t && t->IsConfigured() ? t->TimeRemainingSecondsUnprotected() : 0;
        };
        // The warnings and their sounds are this game's own (UpdateClock).
        timer->playSound = nullptr;
    }
    if (prizeMeter) {
        prizeMeter->playSound = play;
    }
    if (score && prizeMeter) {
        score->ScoreDisplayChanged.Add(this, [self](int shown) {
            if (SpiderScreens* s = self.TryGet(); s && s->prizeMeter && s->prizeMeter->Owner().ActiveSelf()) {
                s->prizeMeter->OnScoreDisplayChanged(shown);
            }
        });
    }
    if (cameraFit) {
        cameraFit->onModeChange = [self](Tivra3PrimeCommon::ScreenShape shape) {
            SpiderScreens* s = self.TryGet();
            if (!s) {
                return;
            }
            GameProtoWorld& w = s->GameWorld();
            w.SetLayout(shape);
            if (w.currentGame) {
                w.currentGame->DropDraggedCard();
            }
            s->shape = shape;
            s->SetLandscape(shape == Tivra3PrimeCommon::ScreenShape::Landscape);
            if (BoardView* b = s->board.TryGet()) {
                b->SetLayout(w.CurrentLayout());
            }
        };
    }
}

// --- start

void SpiderScreens::ModeKnown(int mode) {
    gameMode = mode;
    GameProtoWorld& world = GameWorld();
    ApplyColourScheme();
    if (tivra::Label* l = modeLabel.TryGet()) {
        const int suits = world.DataConfig ? int(world.DataConfig->DistinctSuits.UnprotectedValue()) : 1;
        std::string text = suits == 1 ? "ONE SUIT" : tivra::Format("{0} SUITS", suits);
        if (mode == 1) {
            text = "TURBO  -  " + text;
        } else if (mode == 2) {
            text = "DAILY  -  " + text;
        }
        l->SetText(text);
    }
    if (buildPages && world.DataConfig) {
        buildPages(*this, mode, world.DataConfig->BonusStackCount.UnprotectedValue() > 0);
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        OfferPlayAgain(sdk->GetJoinRecord());
    }
    // The host's own skin has its golden logo; the partner skin the violet one.
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = ArtLibrary::Ui(world.isPN ? "logo_pn" : "logo");
    }
    // Another skin shows no card choice; its stored style reads as the first.
    if (!world.isPN) {
        PlayerSettings::SetInt(PlayerSettings::kCardType, 0);
    }
}

void SpiderScreens::ApplyColourScheme() {
    GameProtoWorld& world = GameWorld();
    const int k = SchemeIndex(world);
    if (tivra::SpriteRenderer* bg = background.TryGet()) {
        bg->sprite = ArtLibrary::World(kBackgrounds[k]);
    }
    if (BoardView* b = board.TryGet()) {
        b->SetBack(kBacks[k]);
    }
    // Tiles under a board with a bonus column, cobwebs without one.
    if (BGPattern* p = pattern.TryGet()) {
        const bool bonus = !world.DataConfig || world.DataConfig->BonusStackCount.UnprotectedValue() != 0;
        p->SetPattern(bonus ? BGPattern::BGPatternType::Tile : BGPattern::BGPatternType::Cobweb);
    }
}

void SpiderScreens::CloseAllPopups() {
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    if (auto* h = howToPlay.TryGet()) {
        h->CloseQuietly();
    }
    if (HelpScreen* h = help.TryGet(); h && h->IsOpen()) {
        h->OnClickClose();
    }
    if (auto* e = endScreen.TryGet()) {
        e->Owner().SetActive(false);
    }
    if (tivra::SceneObject* c = cardScreen.TryGet()) {
        c->SetActive(false);
        cardScreenOpen = false;
    }
}

void SpiderScreens::ShowStartScreen() {
    ShowScreen(startScreen, startUiScreen, true);
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    // The card styles are the host's own skin's; without them the row closes up round the other two buttons.
    const bool cards = GameWorld().isPN;
    if (tivra::Button* b = cardStyleButton.TryGet()) {
        b->Owner().SetActive(cards);
    }
    const float inner = cards ? 296 : 232;
    if (tivra::Button* b = howToPlayButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(0, 0, inner, 0);
    }
    if (tivra::Button* b = settingsButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(inner, 0, 0, 0);
    }
    GameWorld().PlayMusic("MusicStartScreen");
    PlayKey("IntroAnim");
    PlayStartAnimation();
}

void SpiderScreens::PlayStartAnimation() {
    for (const auto& a : {bgAnimator, logoAnimator}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 1;
            animator->SetTrigger("Show");
        }
    }
    if (tivra::Button* b = skipButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->SetActive(true);
    }
}

// The intro ends at once: the table and the logo as they stand at its end, the spider in its web, no intro sound.
void SpiderScreens::SkipStartScreenAnimation() {
    for (const auto& a : {bgAnimator, logoAnimator}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 999999;
        }
    }
    ClearSkipButton();
    if (LogoAnimPlayer* l = logoAnim.TryGet()) {
        l->FinishDrop();
    }
    GameWorld().StopIntroSound();
}

void SpiderScreens::ClearSkipButton() {
    if (tivra::Button* b = skipButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->SetActive(false);
    }
}

void SpiderScreens::HideWaitPopup() {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
}

void SpiderScreens::BackgroundGameEnd() {
    if (tivra::Animator* a = bgAnimator.TryGet()) {
        a->speed = 1;
        a->SetTrigger("GameEnd");
    }
}

// The first game of a new player shows the rules first; with the host's own skin the card-style screen follows
// before the game starts.
void SpiderScreens::StartPressed() {
    PlayKey("SoundStartButton");
    GameProtoWorld& world = GameWorld();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool highScore = sdk && sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0;
    const bool firstCards = world.isPN && !PlayerSettings::GetFlag(PlayerSettings::kSelectedCards, 0);
    if (!UI::TutorialWasOpened(gameMode) && !highScore) {
        tivra::Ref<SpiderScreens> self(this);
        if (OpenHowToPlay([self] {
                if (SpiderScreens* s = self.TryGet(); s && !s->GameWorld().currentGame) {
                    if (s->GameWorld().isPN && !PlayerSettings::GetFlag(PlayerSettings::kSelectedCards, 0)) {
                        s->OpenCardScreen(true);
                    } else {
                        s->BeginGame();
                    }
                }
            })) {
            return;
        }
    }
    if (firstCards && !highScore) {
        OpenCardScreen(true);
        return;
    }
    BeginGame();
}

void SpiderScreens::BeginGame() {
    if (GameWorld().currentGame) {
        return;
    }
    if (tivra::Button* b = playButton.TryGet()) {
        b->interactable = false;
    }
    if (InputHandler* h = input.TryGet()) {
        h->startButtonPressed = true;
    }
    if (LogoAnimPlayer* l = logoAnim.TryGet()) {
        l->AE_FallSpider();
    }
    ClearSkipButton();
    // The table comes up to full light as the logo goes.
    for (const auto& [a, trigger] : {std::pair{bgAnimator, "MenuEnd"}, std::pair{logoAnimator, "Hide"}}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 1;
            animator->SetTrigger(trigger);
        }
    }
    ShowScreen(startScreen, startUiScreen, false);
    // The host answers with the start record; until then the game is being got ready.
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    Root().StartGame();
}

void SpiderScreens::ActivateHud() {
    if (UIScreen* s = startUiScreen.TryGet(); s && s->IsOpen()) {
        s->CloseScreen();
    } else if (tivra::SceneObject* o = startScreen.TryGet(); o && !s) {
        o->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    if (tivra::Animator* a = hudAnim.TryGet()) {
        a->SetTrigger("ShowButtons");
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
    if (score) {
        score->UpdateScoreNow(0);
    }
}

void SpiderScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
    ApplyColourScheme();
    if (BoardView* b = board.TryGet()) {
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
}

bool SpiderScreens::OpenHowToPlay(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || !pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetTutorialOpened(gameMode);
    GameWorld().SessionAnalytics.RecordHowToPlayScreen();
    return true;
}

void SpiderScreens::OpenHowToPlayFromStart() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

void SpiderScreens::OpenSettings() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s) {
        return;
    }
    if (s->Open()) {
        CloseTip(openTip);
    }
}

// --- the card-style screen

void SpiderScreens::OpenCardScreen(bool automatic) {
    tivra::SceneObject* screen = cardScreen.TryGet();
    if (!screen) {
        BeginGame();
        return;
    }
    if (!GameWorld().currentGame) {
        PlayerSettings::SetFlag("openedOutOfGameSettingsMenu", true);
    }
    PlayerSettings::SetFlag(PlayerSettings::kSelectedCards, true);
    PlayKey("SoundSettingsMenuOpen");
    cardScreenAuto = automatic;
    cardScreenOpen = true;
    ShowScreen(cardScreen, cardUiScreen, true);
    if (tivra::Label* t = cardScreenTitle.TryGet()) {
        t->SetText(automatic ? "Settings" : "Card style");
    }
    if (tivra::Button* b = cardScreenClose.TryGet()) {
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(automatic ? "Continue" : "Close");
        }
    }
    if (tivra::Button* b = cardScreenScrim.TryGet()) {
        b->interactable = !automatic;
    }
    if (tivra::SceneObject* row = layoutRow.TryGet()) {
        row->SetActive(automatic);
        if (tivra::SceneObject* panel = row->Parent()) {
            auto* rect = panel->GetComponent<tivra::RectTransform>();
            rect->sizeDelta.y = automatic ? 660 : 540;
        }
    }
    RefreshCardScreen();
}

void SpiderScreens::CloseCardScreen() {
    if (!cardScreenOpen) {
        return;
    }
    cardScreenOpen = false;
    PlayKey("SoundSettingsMenuClose");
    ShowScreen(cardScreen, cardUiScreen, false);
    if (cardScreenAuto) {
        cardScreenAuto = false;
        BeginGame();
    }
}

void SpiderScreens::RefreshCardScreen() {
    const int style = PlayerSettings::CardType(GameWorld().isPN);
    for (size_t i = 0; i < cardStyleChoices.size(); ++i) {
        if (tivra::Button* b = cardStyleChoices[i].TryGet()) {
            b->Owner().SetLocalScale(int(i) == style ? 1.1f : 1.0f);
            if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
                group->alpha = int(i) == style ? 1.0f : 0.6f;
            }
        }
    }
    const int landscape = PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0;
    for (size_t i = 0; i < layoutChoices.size(); ++i) {
        if (tivra::Button* b = layoutChoices[i].TryGet()) {
            b->Owner().SetLocalScale(int(i) == landscape ? 1.1f : 1.0f);
            if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
                group->alpha = int(i) == landscape ? 1.0f : 0.6f;
            }
        }
    }
}

void SpiderScreens::ChooseCardStyle(int style) {
    PlayKey("ThemeSelect");
    if (style != PlayerSettings::GetInt(PlayerSettings::kCardType, 0)) {
        PlayerSettings::SetInt(PlayerSettings::kCardType, style);
    }
    if (BoardView* b = board.TryGet()) {
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
    RefreshCardScreen();
}

void SpiderScreens::ChooseLayout(bool landscape) {
    PlayKey("LayoutToggle");
    PlayerSettings::SetFlag(PlayerSettings::kLandscape, landscape);
    RefreshCardScreen();
}

// --- play

void SpiderScreens::UndoPressed() {
    PlayKey("SoundGeneralButtonSound");
    if (GameLogic* game = GameWorld().currentGame.get()) {
        game->Undo(PointerInfo{});
    }
}

void SpiderScreens::EndGameNow() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    GameWorld().EndEarly();
}

bool SpiderScreens::IsMenuOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    const Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet();
    return (s && s->IsOpen()) || (c && c->IsOpen());
}

void SpiderScreens::PauseOnFocusLoss() {
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet(); c && c->IsOpen()) {
        c->Close();
    }
    OpenSettings();
}

void SpiderScreens::CardRejected(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void SpiderScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FlingLoss(card);
    }
}

void SpiderScreens::TimerMessage(const std::string& text, float seconds, bool negative) {
    if (tivra::Label* m = message.TryGet()) {
        m->SetText(text);
        const tivra::Color colour = negative ? tivra::Color::Hex(0xff6b7d) : tivra::Color::Hex(0xfff1a6);
        m->effects.gradientTop = colour;
        m->effects.gradientBottom = tivra::Color::Hex(0xffa726);
        m->Owner().SetActive(true);
        m->Owner().SetLocalScale(0.6f);
        messageSize = 1;
        messageLeft = seconds;
    }
}

void SpiderScreens::DisplayFlyoutMsg(float intensity) {
    struct Word {
        float above;
        const char* text;
        float size;
        uint32_t colour;
    };
    static constexpr Word words[] = {{0.76f, "AMAZING!", 0.8f, 0xff5900},
                                     {0.51f, "INCREDIBLE!", 0.7f, 0xcc00ff},
                                     {0.26f, "AWESOME!", 0.8f, 0x6600ff},
                                     {0.01f, "GREAT!", 1, 0xffe600}};
    Word word{0, "GOOD!", 0.9f, 0x00ff59};
    for (const Word& w : words) {
        if (intensity > w.above) {
            word = w;
            break;
        }
    }
    if (tivra::Label* m = message.TryGet()) {
        TimerMessage(word.text, 1.2f, false);
        // The word's colour from top to a deeper shade of it at the foot.
        const tivra::Color colour = tivra::Color::Hex(word.colour);
        m->effects.gradientTop = colour;
        m->effects.gradientBottom = tivra::Color(colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1);
        messageSize = word.size;
        m->Owner().SetLocalScale(0.6f * messageSize);
    }
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayFlyoutMsg(intensity);
    }
}

void SpiderScreens::DisplayTimerStart() {
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayTimerStart();
    }
}

void SpiderScreens::DisplayGameOver() {
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayGameOver();
    }
}

// The quick help, during a game; the pause screen and the rules' pager take precedence.
void SpiderScreens::OpenHelp() {
    HelpScreen* h = help.TryGet();
    GameLogic* game = GameWorld().currentGame.get();
    if (!h || h->IsOpen() || IsMenuOpen() || !game || game->GameEnded) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    h->Open();
}

void SpiderScreens::ClearMessage() {
    messageLeft = 0;
    if (tivra::Label* m = message.TryGet()) {
        m->Owner().SetActive(false);
    }
}

// --- tips

void SpiderScreens::OpenTip(Tip which) {
    tivra::SceneObject* bubble = tip.TryGet();
    BoardView* b = board.TryGet();
    GameLogic* game = GameWorld().currentGame.get();
    if (!bubble || !b || !game || which == Tip::None) {
        return;
    }
    // The draw-pile tip stands over the piles' panel and points down at it (the piles lie below the columns in
    // every layout); the bonus-column tip hangs under the column and points up at it.
    const Vec2 card = b->CardSize();
    Vec3 target;
    ArrowDirection arrow = ArrowDirection::Bottom;
    std::string text;
    if (which == Tip::DrawPile) {
        text = "Select a draw pile to add more cards to the columns";
        const int last = std::max(0, game->PileCount() - 1);
        target = game->PileCount() > 0 ? (b->PilePosition(0) + b->PilePosition(last)) * 0.5f : Vec3(0, -2.7f, 0);
        target.y += card.y * 0.55f;
    } else {
        text = "You can drag cards to the bonus column";
        target = b->ColumnPosition(game->GetTableauCount() - 1);
        target.y -= card.y * 0.55f;
        arrow = ArrowDirection::Top;
    }
    if (tivra::Label* t = tipText.TryGet()) {
        t->SetText(text);
    }
    PlaceTip(WorldOnCanvas(target), arrow);
    bubble->SetActive(true);
    openTip = which;
    tipLeft = GameWorld().globalConfig.toolTipDuration;
}

// Puts the bubble beside the point it is about, inside the screen, with its arrow on that point.
void SpiderScreens::PlaceTip(Vec2 target, ArrowDirection arrow) {
    tivra::SceneObject* bubble = tip.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    tivra::Camera* cam = camera.TryGet();
    if (!bubble) {
        return;
    }
    const Vec2 size{330, 96};
    const float reach = 24;  // from the bubble's edge to just past the arrow's point
    Vec2 centre = target;
    switch (arrow) {
        case ArrowDirection::Bottom:
            centre.y += size.y / 2 + reach;
            break;
        case ArrowDirection::Top:
            centre.y -= size.y / 2 + reach;
            break;
        case ArrowDirection::Right:
            centre.x -= size.x / 2 + reach;
            break;
        case ArrowDirection::Left:
            centre.x += size.x / 2 + reach;
            break;
    }
    const float width = c && cam ? cam->TargetSize().x / c->ScaleFactor() : 540;
    const float margin = 10;
    centre.x = std::clamp(centre.x, size.x / 2 + margin, std::max(size.x / 2 + margin, width - size.x / 2 - margin));
    if (auto* rect = bubble->GetComponent<tivra::RectTransform>()) {
        rect->Place({0, 0}, centre - size * 0.5f, size);
    }
    tivra::SceneObject* pointer = tipArrow.TryGet();
    auto* pointerRect = pointer ? pointer->GetComponent<tivra::RectTransform>() : nullptr;
    if (!pointerRect) {
        return;
    }
    // The arrow turns about its centre; its root tucks under the bubble's border and its point stands out.
    const bool vertical = arrow == ArrowDirection::Bottom || arrow == ArrowDirection::Top;
    const float along = vertical ? std::clamp(target.x - centre.x, -size.x / 2 + 36, size.x / 2 - 36) : 0;
    const float out = 8;
    Vec2 anchor{0.5f, 0};
    Vec2 at{along, -out};
    float turn = 0;
    if (arrow == ArrowDirection::Top) {
        anchor = {0.5f, 1};
        at = {along, out};
        turn = 180;
    } else if (arrow == ArrowDirection::Right) {
        anchor = {1, 0.5f};
        at = {out, 0};
        turn = 90;
    } else if (arrow == ArrowDirection::Left) {
        anchor = {0, 0.5f};
        at = {-out, 0};
        turn = -90;
    }
    pointerRect->anchorMin = pointerRect->anchorMax = anchor;
    pointerRect->pivot = {0.5f, 0.5f};
    pointerRect->anchoredPosition = at;
    pointerRect->sizeDelta = {40, 26};
    pointer->SetLocalRotation(tivra::AngleAxis(turn, Vec3(0, 0, 1)));
}

void SpiderScreens::CloseTip(Tip which) {
    if (which == Tip::None || which != openTip) {
        return;
    }
    openTip = Tip::None;
    if (tivra::SceneObject* bubble = tip.TryGet()) {
        bubble->SetActive(false);
    }
}

bool SpiderScreens::IsTipOpen(Tip which) const {
    return which != Tip::None && openTip == which;
}

// --- spiders

void SpiderScreens::BoardSpiderDrop(int index, int suit) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet()) {
            s->Drop(suit);
        }
    }
}

void SpiderScreens::BoardSpiderCelebrate(int index) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet(); s && s->Dropped()) {
            s->Celebrate();
        }
    }
}

void SpiderScreens::BoardSpiderFall(int index) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet()) {
            s->Fall();
        }
    }
}

void SpiderScreens::HudSpiderDrop(int suit) {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->Drop(suit);
    }
}

void SpiderScreens::HudSpiderSuit(int suit) {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->SetSuit(suit);
    }
}

void SpiderScreens::HudSpiderJumpAndCelebrate() {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->JumpAndCelebrate();
    }
}

void SpiderScreens::HudSpiderFall() {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->Fall();
    }
}

// --- fly-outs: points rise from where they were won and fly to the score

Vec2 SpiderScreens::WorldOnCanvas(Vec3 world) const {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 585};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    const float scale = c->ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

Vec2 SpiderScreens::CardOnCanvas(int card) const {
    BoardView* b = board.TryGet();
    const GameLogic* game = b ? b->Game() : nullptr;
    if (!game || card < 0 || card >= game->CardCount()) {
        return {270, 585};
    }
    Vec3 at = b->CardPosition(card);
    at.y += 0.3f;
    return WorldOnCanvas(at);
}

Vec2 SpiderScreens::ScoreOnCanvas() const {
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

void SpiderScreens::ScoreFlyout(int points, int card) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->GameEnded;
    if (points < 0 && !ended) {
        PlayKey("UndoMove_LosePoints");
    }
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0 || ended) {
        if (score && !ended) {
            score->Add(points);
        }
        return;
    }
    layer->Spawn(points, CardOnCanvas(card), PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
}

void SpiderScreens::CleanupFlyouts() {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear();
    }
}

void SpiderScreens::Fireworks(int count) {
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

void SpiderScreens::AddToShownScore(int points) {
    if (score) {
        score->UpdateScoreNow(score->Target() + points);
        score->SetTarget(score->Shown());
    }
}

void SpiderScreens::SetShownScore(int points) {
    if (score) {
        score->UpdateScoreNow(points);
    }
}

bool SpiderScreens::PayoutAnimating() const {
    return prizeMeter && prizeMeter->Owner().ActiveSelf() && prizeMeter->Animating();
}

// --- the end

void SpiderScreens::DeactivateHud() {
    for (auto& b : {undoButton, pauseButton, helpButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->Owner().SetActive(false);
        }
    }
}

void SpiderScreens::ClearHud() {
    CloseTip(openTip);
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    DeactivateHud();
    if (timer) {
        timer->frozen = true;
    }
}

void SpiderScreens::SetEndValues(const GameScore& s) {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    end->SetTitle(s.WonGame ? "SOLVED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    end->SetRow(0, s.RevealScore, tivra::Format("{0} x {1} pts", s.RevealCount, s.ScoreForOpen));
    end->SetRow(1, s.SequenceScore, tivra::Format("{0} x {1} pts", s.SequenceCount, s.ScoreForSequence));
    end->SetRow(2, s.BonusColumnScore, "", s.HasBonusColumn);
    end->SetRow(3, s.TimeBonus,
                tivra::FormatDuration(s.TimeRemainingSeconds, "m\\:ss") + " x " + s.SequenceShare() + " pts",
                s.HasTimeScore);
    end->SetFinal(s.TotalScore);
}

void SpiderScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end || end->Shown()) {
        return;
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    // The end screen stands on the bare table: the emptied board's outlines, its bonus sign and spiders would
    // show beside and past the panel.
    for (const auto& part : {boardRoot, spiderRow}) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetActive(false);
        }
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Clear();
    }
    PlaceEndScreen();
    PlayKey("ResultsScreenAppear");
    end->Show(PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
}

void SpiderScreens::OfferPlayAgain(const tivra::Value& joinRecord) {
    tivra::SceneObject* parent = playAgainParent.TryGet();
    if (!parent) {
        return;
    }
    const tivra::Value* frs = joinRecord.Find("FRS");
    const bool offered = frs && frs->IsString() && frs->AsString() == "1";
    parent->SetActive(offered);
    if (!offered) {
        return;
    }
    if (const tivra::Value* fee = joinRecord.Find("flavor_fee"); fee && playAgainMessage) {
        playAgainMessage->SetText("$" + (fee->IsString() ? fee->AsString() : tivra::ToJson(*fee)));
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        tivra::Ref<SpiderScreens> self(this);
        sdk->AddReentryDismissedListener([self] {
            if (SpiderScreens* s = self.TryGet()) {
                s->EnableEndButtons(true);
            }
        });
    }
}

void SpiderScreens::EnableEndButtons(bool enabled) {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        if (tivra::Button* b = e->submitButton.TryGet()) {
            b->interactable = enabled;
        }
    }
    if (tivra::Button* b = playAgainButton.TryGet()) {
        b->interactable = enabled;
    }
}

// A re-entry that cannot be made leaves both buttons working, so the player can still submit.
void SpiderScreens::PlayAgainPressed() {
    PlayKey("SoundSubmitScoreButton");
    EnableEndButtons(false);
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->FinishNow();
    }
    if (TivProto::PoolsManager* pools = GameWorld().poolsManager.TryGet()) {
        pools->Quit();
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        EnableEndButtons(true);
        return;
    }
    try {
        sdk->GetAnalytics().QueueEvent("FrictionlessResignup", tivra::Value::MakeObject());
        sdk->PlaySameTournamentAgain();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Spider: play again failed: ") + error.what());
        EnableEndButtons(true);
    }
}

void SpiderScreens::SubmitPressed() {
    if (tivra::Button* b = playAgainButton.TryGet()) {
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

// --- layout

// Landscape screens put the HUD at the top left and the draw piles at the right, beside the board.
void SpiderScreens::SetLandscape(bool value) {
    landscape = value;
    if (tivra::SceneObject* top = hudTop.TryGet()) {
        auto* rect = top->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0, 1}, {16, -16}, {330, 150});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {512, 150});
        }
    }
    // The help button sits between the clock and the score, and under the narrower landscape panel's corner.
    if (tivra::Button* help = helpButton.TryGet(); help && help->Owner().Parent()) {
        auto* rect = help->Owner().Parent()->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({1, 0}, {-34, -42}, {54, 54});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {54, 54});
        }
    }
    if (tivra::SceneObject* panel = drawPanel.TryGet()) {
        auto* rect = panel->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0.5f, 0}, {0, 66}, {400, 104});
        } else {
            rect->Place({0.5f, 0}, {0, 120}, {340, 104});
        }
    }
    PlaceStartScreen();
    PlaceEndScreen();
}

void SpiderScreens::PlaceEndScreen() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!e) {
        return;
    }
    const bool wide = shape != Tivra3PrimeCommon::ScreenShape::Portrait;
    e->SetLandscape(wide);
    tivra::SceneObject* card = e->Owner().Find("Card");
    if (card) {
        const tivra::Vec2 size{470, 716};
        if (!wide) {
            // This game's four rows make the card taller, and it stands a little lower.
            card->GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 6}, size);
        }
        const tivra::Canvas* c = canvas.TryGet();
        const float room = c && c->ScaleFactor() > 0 ? float(tivra::Display::Height()) / c->ScaleFactor() - 24 : size.y;
        card->SetLocalScale(std::min(1.0f, room / size.y));
    }
    if (tivra::SceneObject* offer = playAgainParent.TryGet()) {
        auto* rect = offer->GetComponent<tivra::RectTransform>();
        if (wide) {
            rect->Place({0.5f, 0.5f}, {300, -160}, {340, 62});
        } else {
            rect->Place({0.5f, 0}, {0, 40}, {340, 62});
        }
    }
}

void SpiderScreens::PlaceStartScreen() {
    auto place = [](tivra::Ref<tivra::SceneObject>& spot, tivra::Vec2 anchor, tivra::Vec2 at, tivra::Vec2 size) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Place(anchor, at, size);
        }
    };
    // Any screen wider than high puts the web, made smaller, in its left half and the title and the buttons at the
    // right, both halves drawn in toward the middle as far as a squarer screen needs.
    const bool wide = shape != Tivra3PrimeCommon::ScreenShape::Portrait;
    float x = 270;
    if (tivra::Canvas* c = canvas.TryGet(); c && camera) {
        x = std::clamp(camera->TargetSize().x / c->ScaleFactor() / 2 - 240, 200.0f, 270.0f);
    }
    if (wide) {
        place(startWebSpot, {0.5f, 0.5f}, {-x, 0}, {480, 480});
        place(startLogoSpot, {0.5f, 0.5f}, {x, 150}, {440, 178});
        place(startModeSpot, {0.5f, 0.5f}, {x, 45}, {440, 36});
        place(startPlaySpot, {0.5f, 0.5f}, {x, -60}, {330, 96});
        place(startMoreRow, {0.5f, 0.5f}, {x, -170}, {440, 76});
    } else {
        place(startWebSpot, {0.5f, 0.5f}, {0, 250}, {480, 480});
        place(startLogoSpot, {0.5f, 0.5f}, {0, -20}, {440, 178});
        place(startModeSpot, {0.5f, 0.5f}, {0, -125}, {440, 36});
        place(startPlaySpot, {0.5f, 0.27f}, {0, 0}, {330, 96});
        place(startMoreRow, {0.5f, 0.155f}, {0, 0}, {440, 76});
    }
    if (tivra::SceneObject* web = startWebSpot.TryGet()) {
        web->SetLocalScale(wide ? 0.7f : 1.0f);
    }
}

// The board hangs from the HUD: its columns and spiders below the panel (from the top of the view in
// landscape), its piles on the HUD's draw-pile panel, the columns' end above it.
void SpiderScreens::FollowHud() {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    tivra::SceneObject* top = hudTop.TryGet();
    if (!cam || !c || !top) {
        return;
    }
    const tivra::RectF hudRect = top->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float viewTop = cam->ScreenToWorld({0, cam->TargetSize().y}, 0).y;
    const float hudBottom = cam->ScreenToWorld({0, hudRect.y}, 0).y;
    const float safeTop = landscape ? viewTop - 0.2f : hudBottom;
    float safeBottom = cam->ScreenToWorld({0, 120 * c->ScaleFactor()}, 0).y;
    Vec2 panelCentre{0, safeBottom};
    if (tivra::SceneObject* panel = drawPanel.TryGet()) {
        const tivra::RectF r = panel->GetComponent<tivra::RectTransform>()->ScreenRect();
        const Vec3 centre = cam->ScreenToWorld({r.x + r.width / 2, r.y + r.height / 2}, 0);
        panelCentre = {centre.x, centre.y};
        if (tivra::SpriteRenderer* picture = pilePanel.TryGet()) {
            const Vec3 corner = cam->ScreenToWorld({r.x + r.width, r.y + r.height}, 0);
            picture->Owner().SetActive(hud && hud->ActiveSelf() && board);
            picture->Owner().SetLocalPosition({centre.x, centre.y, 2});
            picture->size = {2 * (corner.x - centre.x), 2 * (corner.y - centre.y)};
        }
        safeBottom = cam->ScreenToWorld({0, r.y + r.height}, 0).y + 0.05f;
    }
    float rowX = GameWorld().CurrentLayout().tableauX;
    if (BoardView* b = board.TryGet()) {
        b->safeTop = safeTop;
        b->safeBottom = safeBottom;
        b->drawPanel = panelCentre;
        // Beside the panel in landscape, the columns keep clear of it and of the view's right edge.
        const float margin = 0.12f;
        b->safeLeft = landscape ? cam->ScreenToWorld({hudRect.x + hudRect.width, 0}, 0).x + margin : -1e9f;
        b->safeRight = landscape ? cam->ScreenToWorld({cam->TargetSize().x, 0}, 0).x - margin : 1e9f;
        rowX = b->RowCentreX();
    }
    if (tivra::SceneObject* row = spiderRow.TryGet()) {
        row->SetLocalPosition({rowX, safeTop, 0});
    }
    // The HUD's spider hangs under the panel's left end, in the band above the columns.
    if (HeroSpider* s = hudSpider.TryGet()) {
        const Vec3 at = cam->ScreenToWorld({hudRect.x + 44 * c->ScaleFactor(), hudRect.y}, 0);
        const float y = (landscape ? hudBottom : safeTop) - 0.3f;
        s->Owner().SetLocalPosition({at.x, y, 0});
        s->dropHeight = viewTop + 0.6f - y;
    }
}

float AspectScale(const std::vector<Vec2>& points, float aspect) {
    float s = 1;
    if (points.empty() || aspect <= points.front().x) {
        return s;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (i + 1 < points.size()) {
            const Vec2 a = points[i], b = points[i + 1];
            if (a.x <= aspect && aspect < b.x) {
                const float t = b.x > a.x ? std::clamp((aspect - a.x) / (b.x - a.x), 0.0f, 1.0f) : 1.0f;
                s = a.y + t * (b.y - a.y);
            }
        } else if (aspect >= points[i].x) {
            s = points[i].y;
        }
    }
    return s;
}

void SpiderScreens::ApplyAspectScalePop(float aspect) {
    const float change = AspectScale(AspectScaleRanges, aspect) - 1;
    for (const AspectRatioDrivenScalingAdjustment& part : AspectScaleTransforms) {
        if (tivra::SceneObject* o = part.trans.TryGet()) {
            const float s = 1 + change * part.scaleThrottle;
            o->SetLocalScale({s, s, 1});
        }
    }
    CalloutApplyAspectScalePop(aspect);
}

void SpiderScreens::CalloutApplyAspectScalePop(float aspect) {
    const float s = AspectScale(CalloutAspectScaleRanges, aspect);
    for (const auto& part : CalloutAspectScaleTransforms) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetLocalScale({s, s, 1});
        }
    }
}

void SpiderScreens::HudApplyAspectScalePop(float aspect) {
    const float s = AspectScale(HudAspectScaleRanges, aspect);
    for (const auto& part : HudAspectScaleTransforms) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetLocalScale({s, s, 1});
        }
    }
}

std::string ClockWarningText(int seconds) {
    if (seconds < 60) {
        return tivra::Format("{0} Seconds Left!", seconds);
    }
    if (seconds == 60) {
        return "1 Minute Left!";
    }
    return tivra::Format("{0} Minutes Left!", seconds / 60);
}

void SpiderScreens::ShowClockWarning(int seconds, bool negative) {
    TimerMessage(ClockWarningText(seconds), 1.5f, negative);
    if (seconds == 60) {
        PlayKey("SoundClockWarningOneMinute");
    }
}

// The clock's reminders: "2 Minutes Left!" and "1 Minute Left!", then "30 Seconds Left!" and "10 Seconds Left!"
// with their sounds, then the count-down numbers, the clock turning yellow and red; at 0 "Time's Up". Each list
// takes one of its points a shown second at most, and shows its text only on the very second of the point.
void SpiderScreens::UpdateClock() {
    GameLogic* game = GameWorld().currentGame.get();
    TivProto::ProtoTimer* clock = GameWorld().gameTimer.TryGet();
    if (!game || !clock || !clock->IsConfigured() || !timer || !timer->label) {
        return;
    }
    const float left = clock->TimeRemainingSecondsUnprotected();
    // A clock of any length from the record, however absurd, stays a whole number of seconds.
    const int timeInt = tivra::SaturatingToInt(std::ceil(double(left)));
    if (timeInt == lastClockSecond) {
        return;
    }
    lastClockSecond = timeInt;
    if (timeInt >= 1 && !game->GameEnded) {
        clockPulse = 1;
    }
    if (timeInt < 1) {
        if (!game->GameWon) {
            TimerMessage("Time's Up", 2.5f, true);
        }
        return;
    }
    if (game->GameEnded) {
        return;
    }
    if (minuteNum < minuteWarnings.size() && timeInt <= minuteWarnings[minuteNum]) {
        if (timeInt == minuteWarnings[minuteNum]) {
            ShowClockWarning(timeInt, false);
        }
        minuteNum += 1;
    }
    if (warningNum >= timeWarnings.size() || timeInt > timeWarnings[warningNum]) {
        return;
    }
    const int entry = timeWarnings[warningNum];
    tivra::Color colour = tivra::Color::White();
    if (timeInt > countdownStartSeconds) {
        if (timeInt == entry) {
            ShowClockWarning(timeInt, entry <= 10);
        }
        // The warnings' sounds go by their place in the list: the first, then the second.
        if (warningNum == 0) {
            PlayKey("SoundClockWarning30s");
        } else if (warningNum == 1) {
            PlayKey("SoundClockWarning10s");
        }
        if (int(warningNum) >= startRedTextIndex) {
            colour = tivra::Color::Hex(0xff6b7d);
            timerPulseIndex = 3;
        } else if (int(warningNum) >= startYellowTextIndex) {
            colour = tivra::Color::Hex(0xffd34d);
            timerPulseIndex = 2;
        }
    } else {
        timerPulseIndex = 3;
        TimerMessage(std::to_string(timeInt), 0.9f, true);
        if (timeInt == 5) {
            PlayKey("SoundClockWarning5s");
        }
        colour = tivra::Color::Hex(0xff6b7d);
    }
    if (colour != tivra::Color::White()) {
        timer->label->effects.gradientTop = colour;
        timer->label->effects.gradientBottom = colour;
    }
    warningNum += 1;
}

// --- every frame

void SpiderScreens::OnUpdate() {
    if (tivra::Camera* cam = camera.TryGet(); cam && cam->Aspect() != poppedAspect) {
        poppedAspect = cam->Aspect();
        ApplyAspectScalePop(poppedAspect);
        HudApplyAspectScalePop(poppedAspect);
        PlaceStartScreen();
        PlaceEndScreen();
    }
    FollowHud();
    UpdateClock();
    // The title's spider sways in its web and now and then bobs.
    if (tivra::SceneObject* spider = startSpider.TryGet(); spider && spider->ActiveInHierarchy()) {
        const float t = float(tivra::Time::UnscaledNow());
        spider->SetLocalRotation(tivra::AngleAxis(std::sin(t * 1.3f) * 7, Vec3(0, 0, 1)));
        spider->SetLocalScale(1 + std::max(0.0f, std::sin(t * 0.9f)) * 0.05f);
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (tivra::Button* b = undoButton.TryGet()) {
        b->interactable = game && game->IsAllowedToUndo() && game->startSequenceComplete;
        if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
            group->alpha = b->interactable ? 1.0f : 0.55f;
        }
    }
    if (tivra::Button* b = pauseButton.TryGet()) {
        b->interactable = !game || game->IsAllowedToOpenSettings();
    }
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    if (score && (!f || f->Empty()) && game && !game->GameEnded) {
        score->SetTarget(game->GetCurrentScore());
    }
    if (openTip != Tip::None && !(world.IsPaused())) {
        tipLeft -= dt;
        if (tipLeft <= 0) {
            CloseTip(openTip);
        }
    }
    if (clockPulse > 0 && timer && timer->label) {
        clockPulse = std::max(0.0f, clockPulse - dt / 0.35f);
        const float amplitude = timerPulseIndex >= 3 ? 0.14f : timerPulseIndex >= 2 ? 0.08f : 0.03f;
        timer->label->Owner().SetLocalScale(1 + amplitude * std::sin(clockPulse * 3.14159265f));
    }
    if (messageLeft > 0) {
        messageLeft -= dt;
        if (tivra::Label* m = message.TryGet()) {
            const float grow = std::min(messageSize, m->Owner().LocalScale().x + dt * 5);
            m->Owner().SetLocalScale(grow);
        }
        if (messageLeft <= 0) {
            ClearMessage();
        }
    }
}

void SpiderScreens::OnLateUpdate() {
    tivra::Camera* cam = camera.TryGet();
    // The background covers the whole view, whatever its shape.
    std::vector<tivra::Ref<tivra::SpriteRenderer>> covering = stillPatterns;
    covering.push_back(background);
    for (size_t i = 0; i < covering.size(); ++i) {
        if (tivra::SpriteRenderer* r = covering[i].TryGet(); r && cam) {
            const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
            const Vec3 centre = cam->Owner().Position();
            r->Owner().SetLocalPosition({centre.x, centre.y, covering[i] == background ? 6.0f : 5.0f});
            const Vec2 size = r->sprite ? r->sprite->Size() : Vec2(4.185f, 9.0675f);
            const float scale = std::max(width / size.x, height / size.y) * 1.02f;
            r->Owner().SetLocalScale(scale);
            // A pattern's drifting tiles are as large as its still picture.
            if (i < driftPatterns.size()) {
                if (tivra::SceneObject* drift = driftPatterns[i].TryGet()) {
                    drift->SetLocalScale(scale);
                }
            }
        }
    }
}

}  // namespace Tivra3PrimeSpider
