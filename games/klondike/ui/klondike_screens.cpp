#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/content/video_preload_manager.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/decor/sprite_button.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/selection_set.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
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
    if (StartScreen* st = start.TryGet()) {
        st->playSound = [self](const char* key) {
            if (KlondikeScreens* s = self.TryGet()) {
                s->PlayKey(key);
            }
        };
        st->gameRunning = [self] {
            KlondikeScreens* s = self.TryGet();
            return s && s->GameWorld().currentGame != nullptr;
        };
        st->isPN = [self] {
            KlondikeScreens* s = self.TryGet();
            return s && s->GameWorld().isPN;
        };
        st->cardType = [self] {
            KlondikeScreens* s = self.TryGet();
            return s ? PlayerSettings::CardType(s->GameWorld().isPN) : 0;
        };
        st->storeCardType = [self](int style) {
            if (KlondikeScreens* s = self.TryGet()) {
                s->StoreCardStyle(style);
            }
        };
        st->cardsMipBias = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                GameProtoWorld& world = s->GameWorld();
                world.skinManager.SetCardsMipBias(PlayerSettings::CardType(world.isPN));
            }
        };
        st->startGame = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                s->BeginGame();
            }
        };
        st->focus = [self](bool focused) {
            if (KlondikeScreens* s = self.TryGet()) {
                s->FocusStartScreen(focused);
            }
        };
        if (auto* selector = st->cardSelector.TryGet()) {
            selector->onChanged = [self](int style) {
                if (KlondikeScreens* s = self.TryGet(); s && s->start) {
                    s->start->SetCardStyle(style);
                }
            };
        }
        if (tivra::Button* close = st->cardPopupClose.TryGet()) {
            close->onClick.Add(this, [self] {
                if (KlondikeScreens* s = self.TryGet(); s && s->start) {
                    s->start->CloseCardSelect();
                }
            });
        }
    }
    if (Tivra3PrimeCommon::SpriteButton* fan = fanButton.TryGet()) {
        fan->OnClick.Add(this, [self] {
            if (KlondikeScreens* s = self.TryGet(); s && s->fanSpread < 0) {
                s->fanSpread = 0;
                s->PlayKey("MoveCard");
                if (s->start) {
                    s->start->SkipIntro();
                }
            }
        });
    }
    if (tivra::Button* cards = cardSelectButton.TryGet()) {
        cards->onClick.Add(this, [self] {
            if (KlondikeScreens* s = self.TryGet(); s && s->start) {
                s->start->OpenCardSelect(false);
            }
        });
    }
    on(pauseButton, &KlondikeScreens::OpenPause);
    on(undoButton, &KlondikeScreens::UndoPressed);
    auto play = [self](const char* key) {
        if (KlondikeScreens* s = self.TryGet()) {
            s->PlayKey(key);
        }
    };
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->playSound = play;
        st->clock = [self]() -> TivProto::ProtoTimer* {
            KlondikeScreens* s = self.TryGet();
            return s ? s->GameWorld().gameTimer.TryGet() : nullptr;
        };
        st->gameRunning = [self] {
            KlondikeScreens* s = self.TryGet();
            return s && s->GameWorld().currentGame != nullptr;
        };
        st->pauseLimit = [self] {
            KlondikeScreens* s = self.TryGet();
            return s && s->GameWorld().DataConfig ? int(s->GameWorld().DataConfig->PauseLimit) : 0;
        };
        st->onClosed = [self] {
            KlondikeScreens* s = self.TryGet();
            if (s && !s->GameWorld().currentGame) {
                s->FocusStartScreen(true);
            }
        };
        st->allowedToOpen = [self] {
            KlondikeScreens* s = self.TryGet();
            GameLogic* game = s ? s->GameWorld().currentGame.get() : nullptr;
            return !game || game->IsAllowedToOpenSettings();
        };
        st->volumesChanged = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                if (auto* p = s->GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
                    p->ApplyVolumes();
                }
            }
        };
        st->onEndGame = [self] {
            if (KlondikeScreens* s = self.TryGet(); s && s->confirm) {
                s->confirm->Open();
            }
        };
        if (st->choices.size() > kCardsChoice) {
            st->choices[kCardsChoice].current = [self] {
                KlondikeScreens* s = self.TryGet();
                return s ? PlayerSettings::CardType(s->GameWorld().isPN) : 0;
            };
            st->choices[kCardsChoice].choose = [self](int style) {
                if (KlondikeScreens* s = self.TryGet()) {
                    s->SetCardStyle(style);
                }
            };
        }
        if (st->choices.size() > kLayoutChoice) {
            st->choices[kLayoutChoice].current = [] {
                return PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0;
            };
            st->choices[kLayoutChoice].choose = [self](int mode) {
                PlayerSettings::SetFlag(PlayerSettings::kLandscape, mode == 1);
                if (KlondikeScreens* s = self.TryGet()) {
                    s->GameWorld().SetLandscapeMode(mode == 1);
                }
            };
        }
        // Each row offered where its target says; a row without a target is always offered.
        for (const DisplayableTarget& target : settingsTargets) {
            if (target.choice < 0 || size_t(target.choice) >= st->choices.size()) {
                continue;
            }
            st->choices[size_t(target.choice)].inGame = true;
            st->choices[size_t(target.choice)].shown = [self, target] {
                KlondikeScreens* s = self.TryGet();
                return s && ShowTarget(target, {.gameRunning = s->GameWorld().currentGame != nullptr,
                                                .isPN = s->GameWorld().isPN,
                                                .isMobileApp = s->isMobileApp});
            };
        }
    }
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet()) {
        c->playSound = play;
        c->onConfirm = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                s->EndGameNow();
            }
        };
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
        // The start screen's table comes back when the pages close, unless a game has begun meanwhile.
        h->onHidden = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                s->FocusStartScreen(true);
            }
        };
        // The last page's button plays, when the pages were opened from their own button.
        h->onPlay = [self] {
            KlondikeScreens* s = self.TryGet();
            if (s && !s->GameWorld().currentGame && !s->Root().EndSequenceStarted()) {
                s->PlayOrChooseCards();
            }
        };
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->loading = loading;
        e->playSound = play;
        e->playMusic = [self](const char* music) {
            if (KlondikeScreens* s = self.TryGet()) {
                s->GameWorld().PlayMusic(music);
            }
        };
        e->onSubmit = [self] {
            if (KlondikeScreens* s = self.TryGet()) {
                s->SubmitPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->playSound = play;
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->target = [self] {
            KlondikeScreens* s = self.TryGet();
            return s ? s->ScoreOnCanvas() : Vec2(400, 1100);
        };
        f->arrive = [self](int points) {
            KlondikeScreens* s = self.TryGet();
            if (s && s->score && s->GameWorld().currentGame && !s->GameWorld().currentGame->GameEnded) {
                s->score->Add(points);
            }
        };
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
            w.SetLayout(shape);
            const LayoutConfig& layout = LayoutFor(w.globalConfig, shape);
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
    if (tivra::Button* cards = cardSelectButton.TryGet()) {
        cards->Owner().SetActive(world.isPN);
    }
    // The 3D deck takes the configured deck colour under the host's own skin.
    if (StartDeck* deck = startDeck.TryGet(); deck && world.isPN && world.DataConfig) {
        deck->Recolor3DDeck(world.DataConfig->ColorIndex.UnprotectedValue());
    }
    if (StartScreen* st = start.TryGet()) {
        if (Tivra3PrimeCommon::PlaySoundOnEnable* sound = st->introSound.TryGet()) {
            sound->soundToPlay = world.isPN ? "IntroAnim_Cardvale" : "IntroAnim";
            tivra::Ref<KlondikeScreens> self(this);
            sound->play = [self](const std::string& key) {
                if (KlondikeScreens* s = self.TryGet()) {
                    s->PlayKey(key.c_str());
                }
            };
        }
    }
    if (tivra::SceneObject* felt = table.TryGet()) {
        if (auto* r = felt->GetComponent<tivra::SpriteRenderer>()) {
            r->sprite = Tivra3PrimeCommon::ArtLibrary::World(world.isPN ? "bg_felt_pn" : "bg_felt_zw");
        }
    }
    if (rules != 0 && buildHowToPlay) {
        buildHowToPlay(*this, UI::GameRules(rules));
    }
    // The pages' clips are fetched ahead, unless the entry shows the any-card pages.
    TivProto::VideoPreloadManager* preloader = videoPreloader.TryGet();
    if (preloader && !(world.DataConfig && world.DataConfig->DisplayRules.UnprotectedValue() == 1)) {
        preloader->PreloadVideos(world.isPN ? GameProtoWorld::PN_SKIN : GameProtoWorld::ZW_SKIN);
    }
}

void KlondikeScreens::SetLandscape(bool landscape) {
    if (layOut) {
        layOut(*this, landscape);
    }
}

void KlondikeScreens::FitPanels() {
    // A popup taller than the screen (a landscape screen, or a short one) is shrunk to fit it, whole.
    tivra::Canvas* c = canvas.TryGet();
    if (!c || c->ScaleFactor() <= 0) {
        return;
    }
    const float room = float(tivra::Display::Height()) / c->ScaleFactor() - 24;
    const std::pair<tivra::SceneObject*, const char*> modals[] = {
        {settings ? &settings->Owner() : nullptr, "Panel"},
        {confirm ? &confirm->Owner() : nullptr, "Panel"},
        {howToPlay ? &howToPlay->Owner() : nullptr, "Panel"},
        {endScreen ? &endScreen->Owner() : nullptr, "Card"},
        {start ? start->cardPopup.TryGet() : nullptr, "Panel"}};
    for (const auto& [modal, name] : modals) {
        tivra::SceneObject* panel = modal && modal->ActiveInHierarchy() ? modal->Find(name) : nullptr;
        auto* rect = panel ? panel->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const float height = rect->Size().y;
        panel->SetLocalScale(height > room && height > 0 ? room / height : 1.0f);
    }
}

void KlondikeScreens::CloseAllPopups() {
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    if (auto* h = howToPlay.TryGet()) {
        h->Owner().SetActive(false);
    }
    if (auto* e = endScreen.TryGet()) {
        e->Owner().SetActive(false);
    }
}

void KlondikeScreens::HideWaitPopup() {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
}

void KlondikeScreens::PlayStartAnimation() {
    introPending = true;
}

void KlondikeScreens::ShowStartScreen() {
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(true);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(true);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    if (StartScreen* st = start.TryGet(); st && introPending) {
        introPending = false;
        st->PlayIntro();
    }
}

void KlondikeScreens::StartPressed() {
    if (StartScreen* st = start.TryGet()) {
        st->SkipIntro();
    }
    // A player who has never seen the rules, and has no best score yet, sees them first.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool highScore = sdk && sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0;
    if (UI::TutorialWasOpened(Root().howToPlayRules) || highScore || GameWorld().DataConfig->SkipRules) {
        PlayOrChooseCards();
        return;
    }
    PlayKey("SoundHowToPlayButton");
    tivra::Ref<KlondikeScreens> self(this);
    const bool opened = OpenHowToPlay([self] {
        if (KlondikeScreens* s = self.TryGet()) {
            s->PlayOrChooseCards();
        }
    });
    if (!opened) {
        PlayOrChooseCards();
    }
}

void KlondikeScreens::PlayOrChooseCards() {
    // A new player of the host's own skin picks a card style before the first game.
    StartScreen* st = start.TryGet();
    if (!st || StartScreen::SelectedCardsFirstTime() || !GameWorld().isPN) {
        PlayKey("SoundStartButton");
        BeginGame();
        return;
    }
    st->OpenCardSelect(true);
}

void KlondikeScreens::BeginGame() {
    if (tivra::Button* b = playButton.TryGet()) {
        b->interactable = false;
    }
    if (StartScreen* st = start.TryGet()) {
        st->Hide();
    } else if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(false);
    }
    // The host answers with the start record; until then the game is being got ready.
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    Root().StartGame();
}

void KlondikeScreens::ActivateHud() {
    // A logo still leaving hides the start screen itself when its outro ends.
    StartScreen* st = start.TryGet();
    if (tivra::SceneObject* s = startScreen.TryGet(); s && !(st && st->Hiding())) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(false);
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
    SlideHud(true);
}

void KlondikeScreens::SlideHud(bool in) {
    // The plate comes down from above the screen and the buttons up from below it; at the end they leave.
    hudSlideIn = in;
    hudSlide = 0;
    hudBases.clear();
    auto base = [this](tivra::SceneObject* o, float away) {
        if (auto* rect = o ? o->GetComponent<tivra::RectTransform>() : nullptr) {
            hudBases.push_back({tivra::Ref<tivra::SceneObject>(o), rect->anchoredPosition, away});
        }
    };
    if (in) {
        base(hudTop.TryGet(), 240);
    }
    for (tivra::Button* b : {undoButton.TryGet(), pauseButton.TryGet()}) {
        if (b && b->Owner().Parent()) {
            base(b->Owner().Parent(), -180);
        }
    }
    AnimateHud(0);
}

void KlondikeScreens::AnimateHud(float dt) {
    if (hudSlide < 0) {
        return;
    }
    hudSlide = std::min(1.0f, hudSlide + dt / 0.45f);
    const float away = hudSlideIn ? 1 - tivra::Evaluate(tivra::Ease::OutBack, hudSlide)
                                  : tivra::Evaluate(tivra::Ease::InBack, hudSlide);
    for (const HudBase& b : hudBases) {
        if (tivra::SceneObject* o = b.object.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->anchoredPosition = b.position + Vec2(0, b.away * away);
        }
    }
    if (hudSlide >= 1) {
        hudSlide = -1;
        for (const HudBase& b : hudBases) {
            if (tivra::SceneObject* o = b.object.TryGet()) {
                o->GetComponent<tivra::RectTransform>()->anchoredPosition = b.position;
                if (!hudSlideIn) {
                    o->SetActive(false);
                }
            }
        }
        hudBases.clear();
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
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return false;
    }
    if (!pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetTutorialOpened(Root().howToPlayRules);
    if (StartScreen* st = start.TryGet()) {
        st->SetToolTipActive(false);
    }
    FocusStartScreen(false);
    return true;
}

void KlondikeScreens::OpenPause() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s || !s->Open()) {
        return;
    }
    if (StartScreen* st = start.TryGet()) {
        st->SetToolTipActive(false);
    }
    if (!GameWorld().currentGame) {
        FocusStartScreen(false);
    }
}

void KlondikeScreens::SetCardStyle(int style) {
    if (StartScreen* st = start.TryGet()) {
        st->SetCardStyle(style);
    } else {
        StoreCardStyle(style);
    }
}

void KlondikeScreens::StoreCardStyle(int style) {
    PlayerSettings::SetInt(PlayerSettings::kCardType, style);
    if (BoardView* b = board.TryGet()) {
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
}

void KlondikeScreens::FocusStartScreen(bool focused) {
    // The fan of cards on the table would show through beside the popups.
    const bool shown = focused && startScreen && startScreen->ActiveSelf() && !GameWorld().currentGame;
    if (tivra::SceneObject* c = startCards.TryGet(); c && !GameWorld().currentGame) {
        c->SetActive(shown);
    }
    if (StartDeck* deck = startDeck.TryGet(); deck && !GameWorld().currentGame) {
        deck->SetFocus(shown);
    }
}

void KlondikeScreens::EndGameNow() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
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
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    const Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet();
    return (s && s->IsOpen()) || (c && c->IsOpen());
}

void KlondikeScreens::PauseOnFocusLoss() {
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet(); c && c->IsOpen()) {
        c->Close();
    }
    OpenPause();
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
    for (tivra::Button* b : {undoButton.TryGet(), pauseButton.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
    SlideHud(false);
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
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0) {
        if (score && !ended) {
            score->Add(points);
        }
        return;
    }
    const bool flies = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1) && !ended;
    layer->Spawn(points, AnchorOnCanvas(anchor), flies);
}

void KlondikeScreens::CleanupFlyouts() {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear();
    }
}

void KlondikeScreens::Fireworks(int count) {
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

// --- end screen

void KlondikeScreens::SetEndValues(const GameScore& s) {
    endScore = s;
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    end->SetTitle(s.WonGame ? "SOLVED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    end->SetRow(0, s.MoveScore);
    end->SetRow(1, s.ShuffleScore);
    // Without a time bonus the row is hidden.
    const DataLockerConfig* config = GameWorld().DataConfig.get();
    const int t = s.TimeRemainingSeconds;
    end->SetRow(2, s.TimeBonus,
                tivra::Format("{0}:{1} x {2}/{3} pts", t / 60, tivra::FormatNumber(t % 60, "00"), s.CardsCompleted,
                              s.cardsAvailable),
                config && config->ScorePerSecondRemaining >= 1);
    end->SetFinal(s.TotalScore);
}

void KlondikeScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end || end->Shown()) {
        return;
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    end->Show(PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
}

void KlondikeScreens::SubmitPressed() {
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
    GameProtoWorld& world = GameWorld();
    AnimateHud(tivra::Time::UnscaledDeltaTime());
    // The fan's flourish: the aces spread wider and settle back.
    if (tivra::SceneObject* fan = startCards.TryGet(); fan && fanSpread >= 0) {
        fanSpread = std::min(1.0f, fanSpread + tivra::Time::UnscaledDeltaTime() / 0.6f);
        const float wide = 1 + 0.6f * std::sin(fanSpread * 3.14159265f);
        for (size_t i = 0; i < fan->ChildCount(); ++i) {
            const float angle = (float(i) - 1.5f) * 13 * wide;
            fan->Child(i)->SetLocalRotation(tivra::AngleAxis(-angle, Vec3(0, 0, 1)));
        }
        if (fanSpread >= 1) {
            fanSpread = -1;
        }
    }
    if (tivra::Button* b = undoButton.TryGet()) {
        b->interactable = world.currentGame && world.currentGame->IsUndoAvailable() &&
                          world.currentGame->IsAllowedToUndo() && world.currentGame->startSequenceComplete;
        // A button that cannot be pressed now shows it.
        if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
            group->alpha = b->interactable ? 1.0f : 0.55f;
        }
    }
    // The shown score settles on the real one once nothing is on its way.
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    if (score && (!f || f->Empty()) && world.currentGame && !world.currentGame->GameEnded) {
        score->SetTarget(world.currentGame->GetCurrentScore());
    }
}

void KlondikeScreens::OnLateUpdate() {
    FitPanels();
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
