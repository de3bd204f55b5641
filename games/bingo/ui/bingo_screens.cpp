#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/text_label_localize_event.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/physics_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/active_power_up_screen.h"
#include "games/bingo/ui/blackout_pyramid.h"
#include "games/bingo/ui/board_swap_buttons.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"
#include "games/bingo/ui/buena_banner.h"
#include "games/bingo/ui/buena_line_vfx.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/cam_resize.h"
#include "games/bingo/ui/card_look.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/card_revealer_containers.h"
#include "games/bingo/ui/combo_banner.h"
#include "games/bingo/ui/combo_display.h"
#include "games/bingo/ui/end_screen.h"
#include "games/bingo/ui/flyoffs.h"
#include "games/bingo/ui/help_clips.h"
#include "games/bingo/ui/how_to_play.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/hud_bonus_animation.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/input_forwarder.h"
#include "games/bingo/ui/match_line_button.h"
#include "games/bingo/ui/mini_game_container.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/perfect_game_panel.h"
#include "games/bingo/ui/power_up_button.h"
#include "games/bingo/ui/rain_of_cards.h"
#include "games/bingo/ui/scene_effects.h"
#include "games/bingo/ui/screen_anim_events.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/skip_button.h"
#include "games/bingo/ui/start_screen.h"
#include "games/bingo/ui/tutorial_popup.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

const std::vector<TimeWarning>& TimeWarnings() {
    // The minute's warning has the family clock's own one-minute sound.
    static const std::vector<TimeWarning> kTimeWarnings = {
        {.Time = 60, .LongMessage = true, .VOLocalized = {"one_minute"}},
        {.Time = 30,
         .LongMessage = true,
         .Sounds = {"SoundClockWarning30s"},
         .VOLocalized = {"thirty_seconds"},
         .PulseAnimation = 2},
        {.Time = 10,
         .LongMessage = true,
         .Sounds = {"SoundClockWarning10s"},
         .VOLocalized = {"ten_seconds"},
         .PulseAnimation = 3},
        {.Time = 5, .QuickMessage = true, .Sounds = {"Countdown"}, .PulseAnimation = 3},
        {.Time = 4, .QuickMessage = true, .PulseAnimation = 3},
        {.Time = 3, .QuickMessage = true, .PulseAnimation = 3},
        {.Time = 2, .QuickMessage = true, .PulseAnimation = 3},
        {.Time = 1, .QuickMessage = true, .PulseAnimation = 3},
    };
    return kTimeWarnings;
}

const TimeWarning* TimeWarningAt(int seconds) {
    for (const TimeWarning& w : TimeWarnings()) {
        if (w.Time == seconds) {
            return &w;
        }
    }
    return nullptr;
}

Tivra3PrimeCommon::ClockWarnings BingoClockWarnings() {
    Tivra3PrimeCommon::ClockWarnings w;
    w.TimeWarnings.clear();
    w.sounds.clear();
    w.StartYellowTextIndex = w.StartRedTextIndex = -1;
    w.CountdownStartSeconds = 0;
    w.countdownSound.clear();
    const std::vector<TimeWarning>& list = TimeWarnings();
    for (size_t i = 0; i < list.size(); ++i) {
        const TimeWarning& t = list[i];
        w.TimeWarnings.push_back(t.Time);
        if (t.QuickMessage) {
            // The numbers counted from the first quick one on; its sound starts the count.
            if (w.CountdownStartSeconds == 0) {
                w.CountdownStartSeconds = t.Time;
                w.countdownSound = t.Sounds.empty() ? std::string() : t.Sounds.front();
            }
            continue;
        }
        w.sounds.push_back(t.Sounds.empty() ? std::string() : t.Sounds.front());
        if (t.PulseAnimation == 2 && w.StartYellowTextIndex < 0) {
            w.StartYellowTextIndex = int(i);
        }
        if (t.PulseAnimation >= 3 && w.StartRedTextIndex < 0) {
            w.StartRedTextIndex = int(i);
        }
    }
    w.roundDown = true;
    w.pulseEachSecond = false;
    return w;
}

namespace {

// A missed card's flash on the boards.
constexpr float kMissHighlightTime = 0.15f;
// How much the clock swells while the blackout's time bonus counts.
constexpr float kClockScaleUp = 1.15f;
// A completed line's cards play one after another, this far apart; refreshed cards take their new cards this
// long after the last.
// A called card starts its reveal this far along the belt, to the right of its slot.

}  // namespace

// ---- building

void BingoScreens::BuildFace(Ui parent, CardFace& face, Vec2 size, bool touchable) {
    Ui root = parent.Child("Card");
    root.Size(size);
    face.root = Ref(root.Object());
    face.frame = Box(root, {.top = Color::White(), .bottom = Color::White(), .radius = 12, .shadow = true}, touchable);
    Ui inner = root.Child("Face");
    Anchor(inner.Object(), {0, 0}, {1, 1});
    inner.Rect().sizeDelta = {-8, -8};
    face.inner = Box(inner, {.top = kCream, .bottom = kCreamDeep, .radius = 9});
    Ui picture = inner.Child("Picture");
    Anchor(picture.Object(), {0.2f, 0.36f}, {0.8f, 0.95f});
    face.picture = picture.Add<tivra::Image>();
    face.picture->preserveAspect = true;
    face.picture->raycastTarget = false;
    Ui number = inner.Child("Number");
    Anchor(number.Object(), {0.03f, 0.72f}, {0.4f, 0.99f});
    face.number = TextLabel(number, "Label", "", 17, kInk, tivra::TextAlign::Left);
    face.number->style.autoSize = true;
    face.number->style.minSize = 15;
    face.number->style.family = "League Spartan";
    // The name sits on its plate, coloured from the card's palette.
    Ui plate = inner.Child("NamePlate");
    Anchor(plate.Object(), {0, 0}, {1, 0.36f});
    face.plate = Box(plate, {.top = Color::Clear(), .bottom = Color::Clear(), .radius = 9});
    Ui name = inner.Child("Name");
    Anchor(name.Object(), {0.03f, 0.02f}, {0.97f, 0.36f});
    // Never smaller than 15 points: a long name takes two lines.
    face.name = TextLabel(name, "Label", "", 16, kInk, tivra::TextAlign::Center);
    face.name->style.autoSize = true;
    face.name->style.minSize = 15;
    face.name->style.lineSpacing = 0.9f;
    Ui glow = root.Child("Glow");
    Anchor(glow.Object(), {0, 0}, {1, 1});
    glow.Rect().sizeDelta = {8, 8};
    face.glow =
        Box(glow, {.top = Color::Clear(), .bottom = Color::Clear(), .radius = 15, .borderWidth = 4, .border = kGold});
    glow.Object()->SetActive(false);
    Ui daub = root.Child("Daub");
    Anchor(daub.Object(), {0.12f, 0.12f}, {0.88f, 0.88f});
    auto bean = daub.Add<tivra::Image>();
    bean->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("coin_silver");
    bean->preserveAspect = true;
    bean->raycastTarget = false;
    face.daub = Ref(daub.Object());
    daub.Object()->SetActive(false);
    Ui highlight = root.Child("Highlight");
    Anchor(highlight.Object(), {0, 0}, {1, 1});
    highlight.Rect().sizeDelta = {10, 10};
    face.highlight = Box(highlight, {.top = Color::Clear(),
                                     .bottom = Color::Clear(),
                                     .radius = 16,
                                     .borderWidth = 5,
                                     .border = Color(1, 0.85f, 0.3f, 0)});
    highlight.Object()->SetActive(false);
    // A used wild card is dimmed under a gold seal with its star.
    Ui used = root.Child("WildUsed");
    Anchor(used.Object(), {0, 0}, {1, 1});
    Box(used, {.top = Color(0.1f, 0.05f, 0.2f, 0.5f), .bottom = Color(0.1f, 0.05f, 0.2f, 0.6f), .radius = 12});
    Ui seal = used.Child("Seal");
    seal.At({0.5f, 0.5f}, {0, 8}, {size.x * 0.5f, size.x * 0.5f});
    Box(seal, {.top = kGold, .bottom = kGoldDeep, .radius = size.x * 0.25f, .borderWidth = 3, .border = kCream});
    TextLabel(seal.Child("Star").At({0.5f, 0.5f}, {0, 0}, {size.x * 0.5f, size.x * 0.5f}), "Label", "★", size.x * 0.3f,
              kCream, tivra::TextAlign::Center);
    face.wildUsed = Ref(used.Object());
    used.Object()->SetActive(false);
}

void CardFace::HideName() {
    if (tivra::Label* n = name.TryGet()) {
        n->Owner().SetActive(false);
    }
    if (tivra::RoundedBox* p = plate.TryGet()) {
        p->Owner().SetActive(false);
    }
}

void CardFace::SetHighlighted(bool on) {
    _isHighlighted = on;
    UpdateHighlighted();
}

void CardFace::UpdateHighlighted() {
    tivra::RoundedBox* h = highlight.TryGet();
    // A highlight already on runs on.
    if (!h || h->Owner().ActiveSelf() == _isHighlighted) {
        return;
    }
    h->Owner().SetActive(_isHighlighted);
    highlightAge = 0;
    h->look.border.a = 0;
}

void CardFace::SetWildUsed() {
    if (!isWild) {
        return;
    }
    SetHighlighted(false);
    if (tivra::SceneObject* mark = wildUsed.TryGet()) {
        mark->SetActive(true);
    }
    isWild = false;
}

void CardFace::TickCelebrate(float dt) {
    tivra::Image* p = picture.TryGet();
    if (celebrateAge < 0 || !p) {
        return;
    }
    celebrateAge += dt;
    const float u = std::min(1.0f, celebrateAge / kCelebrateSeconds);
    p->Owner().SetLocalScale(1 + 0.18f * std::sin(u * 3.14159265f));
    if (u >= 1) {
        celebrateAge = -1;
    }
}

void CardFace::TickHighlight(float dt, float delay, float fade) {
    tivra::RoundedBox* h = highlight.TryGet();
    if (!h || !h->Owner().ActiveSelf()) {
        return;
    }
    highlightAge += dt;
    h->look.border.a = HighlightFade(highlightAge, delay, fade);
}

void BingoScreens::ShowFace(CardFace& face, int cardID) const {
    if (const BingoWorld* w = World()) {
        ShowFaceOf(face, w->deck, cardID);
    } else if (tivra::SceneObject* root = face.root.TryGet()) {
        face.cardID = cardID;
        root->SetActive(false);
    }
}

void BingoScreens::ShowFaceOf(CardFace& face, const DeckManager& deck, int cardID) {
    const DeckCardInstance* card = cardID >= 0 ? deck.GetCard(cardID) : nullptr;
    face.cardID = cardID;
    if (tivra::SceneObject* root = face.root.TryGet()) {
        root->SetActive(card != nullptr);
    }
    if (!card) {
        return;
    }
    const bool wild = deck.IsWildCard(card->ID);
    const PaletteLook look = wild ? WildLook() : PaletteOf(deck, cardID);
    if (tivra::RoundedBox* f = face.frame.TryGet()) {
        f->look.top = look.top;
        f->look.bottom = look.bottom;
    }
    // A wild card's face is white, its name on a black plate.
    if (tivra::RoundedBox* i = face.inner.TryGet()) {
        i->look.top = wild ? Color::White() : kCream;
        i->look.bottom = wild ? Color::White() : kCreamDeep;
    }
    if (tivra::RoundedBox* plate = face.plate.TryGet()) {
        plate->look.top = plate->look.bottom = NamePlateColor(look.top, look.ink, wild);
    }
    if (tivra::Image* p = face.picture.TryGet()) {
        // A standard card shows its own picture; a wild card, which stands for a whole category, its emblem.
        p->sprite = CardPictureUi(deck, cardID);
    }
    face.isWild = wild;
    if (tivra::SceneObject* mark = face.wildUsed.TryGet()) {
        mark->SetActive(false);
    }
    face.SetHighlighted(wild);
    const std::string label = card->DisplayName;
    if (tivra::Label* n = face.number.TryGet()) {
        n->SetText(wild ? std::string("★") : std::to_string(card->ID + 1));
        n->color = look.ink;
        n->style.color = look.ink;
    }
    if (tivra::Label* n = face.name.TryGet()) {
        n->SetText(label);
        n->color = Color::White();
        n->style.color = Color::White();
    }
}

BingoScreens* BingoScreens::Build(Ui canvas, BingoWorld& world) {
    auto* screens = canvas.Object()->AddComponent<BingoScreens>();
    screens->world = Ref(&world);
    screens->cardRevealerManager.screens = screens;
    screens->sequenceManager.SetScreens(screens);
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    world.SetPresentation(screens);
    // English until the stored language is read with the join record.
    world.localization.Initialize();
    canvas.Object()->AddComponent<UpdateShaderTime>();
    // Every change of the menu's language turns the rules' pages and the screens' texts.
    world.localization.OnLocaleTableUpdated.Add(screens, [screens] {
        screens->BuildRulesPages();
        screens->BuildAdvancedRulesPages();
        screens->RefreshTexts();
    });
    BuildBackdrop(canvas, screens);
    // The game's column: the heads-up display, the called cards, the boards and the buttons.
    Ui g = BuildGameColumn(canvas, screens);
    BuildTopBar(g, screens);
    BuildCallerTable(g, screens);
    BuildBoardSwap(g, screens);
    BuildBoardsStage(canvas, g, screens);
    BuildButtons(g, screens);
    BuildOverBoards(g, screens);
    screens->hud->SetActive(false);
    // As the play ends the top bar, the clock's and deck's counts beside the called card, the board buttons and the
    // action row fade away.
    HUD& hud = *screens->hudView;
    hud.despawnParts = {screens->topBar, Ref(screens->calledArea ? screens->calledArea->Find("Side") : nullptr),
                        screens->swapRow, screens->bottomBar};
    hud.newCardTimer = screens->newCardTimer;

    // The blackout's time bonus counts under the clock, over the caller's table.
    screens->timeBonus = Ref(HUDBonusAnimation::Build(g));
    screens->timeBonus->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->timeBonus->OnComplete = [screens](int bonus) {
        screens->EndTimeBonusLoop();
        std::function<void()> land = std::move(screens->timeBonusLanding);
        screens->timeBonusLanding = nullptr;
        tivra::SceneObject* from = screens->timeBonus->ScoreTransform();
        // Once the bonus has reached the score, the clock settles back.
        auto landed = [screens, land = std::move(land)] {
            if (screens->hudView && screens->hudView->timer) {
                tivra::ScaleTo(&screens->hudView->timer->Owner(), tivra::Vec3(1, 1, 1), 0.2f);
            }
            if (land) {
                land();
            }
        };
        // From the clock's count, following it as the clock settles.
        screens->FlyToScore(bonus, from ? screens->CanvasPointOf(*from) : Vec2{270, 800}, std::move(landed),
                            EFlyoffType::RemainCardBonus, 95, false, from ? Ref(from) : Ref<tivra::SceneObject>());
    };

    BuildStart(canvas, screens);
    BuildOverlays(canvas, screens);
    // The rules' pages, the settings, the wait popup and the end screen.
    BuildRulesPagers(canvas, screens);
    BuildSettings(canvas, screens);
    BuildEnd(canvas, screens);
    screens->ListenToUIDelegates();
    return screens;
}

void BingoScreens::ListenToUIDelegates() {
    UIDelegates& hub = uiDelegates;
    // The rules' last PLAY starts the game from the start screen, from over the settings too.
    hub.AddHowToPlayStartClicked([this](Tivra3PrimeCommon::HowToPlayPager*) {
        if (auto* st = settings.TryGet(); st && st->IsOpen()) {
            st->CloseQuietly();
        }
        startScreen->OnHowToPlayStartButtonClicked();
    });
    hub.AddStartButtonClicked([this] {
        if (BingoWorld* w = World()) {
            w->RequestStart();
        }
    });
    hub.AddLocaleButtonPressed([this](ELocaleType locale) {
        if (BingoWorld* w = World()) {
            const ELocaleType before = w->deck.CurrentLocale();
            w->deck.SetDeckLocale(locale);
            if (w->currentGame && before != w->deck.CurrentLocale()) {
                w->currentGame->Delegates().EmitLocaleUpdated(w->deck.CurrentLocale());
            }
            Tivra3PrimeCommon::StoredSettings::SetInt(BingoWorld::kCardLanguage, int(locale));
            w->analytics.RecordCardsLanguageChange(w->CardsLanguageName(), false);
        }
    });
    hub.AddVoiceStyleButtonPressed([this](EVOVariationType voice) {
        if (BingoWorld* w = World()) {
            w->deck.SetVoVariation(voice);
            Tivra3PrimeCommon::StoredSettings::SetInt(BingoWorld::kCardVoice, int(voice));
            w->analytics.RecordCardsLanguageVariationChange(w->VoiceStyleName(), false);
        }
    });
    // A first-time popup still standing closes on a skip or a board's button, before anything else hears them.
    auto closePopup = [this] {
        if (TutorialPopup* popup = tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
    };
    hub.AddSkipButtonClicked(closePopup);
    hub.AddSkipButtonClicked([this] {
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->ReportInput("Skip", 0, 0, "", "");
            const GameState& run = w->currentGame->Run();
            const bool before = run.CurrentDisplayedCardSkipped;
            const bool hurried = sequenceManager.HasSequenceActive();
            AbortAllSequence(false);
            w->currentGame->OnSkipButtonClicked(hurried);
            if (SkipButton* rule = skipRule.TryGet()) {
                rule->OnClicked(*w->currentGame, !before && run.CurrentDisplayedCardSkipped);
            }
        }
    });
    // The caller counts the countdown in: one, two, three, and "let's go" at its start, or at once when hurried.
    hub.AddCountDownTickUpdate([this] {
        BingoWorld* w = World();
        BingoRules* rules = w ? w->currentGame.get() : nullptr;
        if (!rules) {
            return;
        }
        const int before = rules->CountdownTick();
        if (const int tick = rules->UIDelegatesOnCountDownTickUpdate(); tick != before) {
            w->PlayVoice(ShippedGlobalConfig().CountdownVoice(tick));
        }
    });
    hub.AddRequestMatchButtonToRefresh([this] { RefreshBuenaButton(); });
    hub.AddMatchButtonClicked([this] {
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->ReportInput("Buena", 0, 0, "", "");
            w->currentGame->PressBuena();
        }
    });
    // A board's button, or the next-board button, hurries a running combo to its end and closes a popup; the swipe
    // does the move. A request from elsewhere moves the boards alone.
    auto hurry = [this] { AbortAllSequence(false); };
    hub.AddBoardButtonClicked([hurry](int, bool) { hurry(); });
    hub.AddBoardButtonClicked([closePopup](int, bool) { closePopup(); });
    hub.AddNextBoardButtonClicked([hurry](bool) { hurry(); });
    hub.AddNextBoardButtonClicked([closePopup](bool) { closePopup(); });
    auto snap = [this](int index, bool fromSwipe) {
        if (SwipeController* s = swipe.TryGet(); s && s->Interactable) {
            s->OnSnapBoard(index, fromSwipe);
        }
    };
    auto snapNext = [this](bool prev) {
        if (SwipeController* s = swipe.TryGet(); s && s->Interactable) {
            s->OnSnapToNextBoard(prev);
        }
    };
    hub.AddBoardButtonClicked(snap);
    hub.AddBoardRequested(snap);
    hub.AddNextBoardButtonClicked(snapNext);
    hub.AddNextBoardRequested(snapNext);
    hub.AddPowerActionRequested([this](int index) {
        if (BingoWorld* w = World(); w && w->currentGame && index >= 0 && index < PowerUpManager::kSlotCount) {
            w->currentGame->PressPowerUp(index);
        }
    });
    hub.AddPowerUpClicked([this](PowerUpType type) {
        if (auto* clock = hudView->timer.TryGet(); clock && type == PowerUpType::TIME_FREEZE) {
            clock->ShowAgain();
        }
    });
    hub.AddShowTutorialPopup([this](const GameTutorialData& data) {
        TutorialPopup* popup = tutorialPopup.TryGet();
        if (!Rules() || !popup) {
            return;
        }
        popup->SetTutorial(data);
        popup->OpenScreen();
        PlaySound(ShippedGlobalConfig().SoundSettingsMenuOpen.c_str());
    });
    // The rules have left the popup's state: it goes without a word back to them.
    hub.AddClosePowerUpTutorial([this] {
        if (TutorialPopup* popup = tutorialPopup.TryGet(); popup && popup->IsOpen()) {
            popup->CloseScreen();
        }
    });
    hub.AddClosePowerUpButtonClicked([this] {
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->currentGame->CloseTutorial();
        }
    });
    hub.AddOpenMiniGameScreen([this] {
        const BingoRules* rules = Rules();
        if (MiniGameContainerScreen* m = miniGame.TryGet();
            m && rules && rules->CurrentState() == EGameState::MiniGame) {
            m->Open();
        }
    });
    hub.AddAccelButtonActive([this](bool engaged) {
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->currentGame->PressAccel(engaged);
        }
    });
}

// ---- small steps

BingoWorld* BingoScreens::World() const {
    return world.TryGet();
}

const BingoRules* BingoScreens::Rules() const {
    BingoWorld* w = World();
    return w ? w->currentGame.get() : nullptr;
}

void BingoScreens::PlaySound(const char* key) {
    if (BingoWorld* w = World(); w && key) {
        w->PlaySound(key);
    }
}

void BingoScreens::Localize(tivra::Ref<tivra::Label> label, std::string key) {
    BingoWorld* w = World();
    tivra::Label* l = label.TryGet();
    if (!w || !l) {
        return;
    }
    auto* text = l->Owner().GetComponent<TextLabelLocalizeEvent>();
    if (!text) {
        text = l->Owner().AddComponent<TextLabelLocalizeEvent>();
    }
    text->Bind(w->localization, std::move(key));
}

void BingoScreens::OnDestroy() {
    if (BingoWorld* w = World()) {
        w->localization.OnLocaleTableUpdated.RemoveAll(this);
    }
}

std::string BingoScreens::Text(const std::string& key) const {
    BingoWorld* w = World();
    return w ? w->localization.GetStringLocalized(key) : key;
}

tivra::Vec2 BingoScreens::CanvasPointOf(const tivra::SceneObject& object) const {
    const tivra::Canvas* c = canvas.TryGet();
    const auto* rect = object.GetComponent<tivra::RectTransform>();
    if (!c || !rect) {
        return {270, 480};
    }
    const tivra::RectF r = rect->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

tivra::Vec2 BingoScreens::ScoreOnCanvas() const {
    if (const Tivra3PrimeCommon::ScoreDisplay* s = hudView->scoreDisplay.TryGet()) {
        return CanvasPointOf(s->Owner());
    }
    return {400, 900};
}

bool BingoScreens::IsMenuOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    const Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet();
    const Tivra3PrimeCommon::HowToPlayPager* a = howToPlayAdvance.TryGet();
    return (s && s->IsOpen()) || (h && h->IsOpen()) || (a && a->IsOpen());
}

void BingoScreens::PauseOnFocusLoss() {
    if (auto* s = settings.TryGet(); s && !s->IsOpen()) {
        s->Open();
    }
}

// ---- the launch

void BingoScreens::Configured(const DataLockerConfig& config) {
    // The partner brand's skin: its own night sky and its own title; the family's buttons and panels stay.
    if (!config.IsDefaultSkin()) {
        if (tivra::SceneObject* o = sky.TryGet()) {
            o->GetComponent<tivra::SpriteRenderer>()->color = Color::Hex(0x7fb0ff);
        }
        // Its own title in place of the house's: the intro brings that one in.
        tivra::Animator* house = startScreen ? startScreen->Logo_animCon.TryGet() : nullptr;
        tivra::Animator* partner = startScreen ? startScreen->Logo_animCon_ZW.TryGet() : nullptr;
        if (house && partner) {
            house->Owner().SetActive(false);
            partner->Owner().SetActive(true);
            startScreen->logo = Ref(partner->Owner().GetComponentInChildren<tivra::Label>(true));
        }
        // Its title's rays take the cool light of its sky.
        if (tivra::SceneObject* rays = startScreen ? startScreen->Owner().Find("Column/Rays") : nullptr) {
            rays->GetComponent<tivra::Image>()->color = Color::Hex(0x9fd4ff);
        }
    }
    BuildRulesPages();
    BuildAdvancedRulesPages();
    startScreen->RefreshHotToPlayAdvancedState();
    OfferPlayAgain();
    RefreshTexts();
    for (CardFace& face : rainCards) {
        ShowFace(face, face.cardID >= 0 ? face.cardID : 0);
    }
    if (RainOfCards* r = rainOfCards.TryGet()) {
        r->RefreshFaces();
    }
}

void BingoScreens::RefreshTexts() {
    auto caption = [](tivra::Button* button, const std::string& text) {
        if (tivra::Label* label = button ? button->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
            label->SetText(text);
        }
    };
    caption(startScreen ? startScreen->_buttonStart.TryGet() : nullptr, Text("play"));
    caption(skipButton.TryGet(), Text("skip"));
    caption(buenaButton.TryGet(), Text("callout_buena"));
    if (MatchLineButton* button = matchLineButton.TryGet()) {
        button->buenaText = Text("callout_buena");
    }
    caption(startScreen ? startScreen->_buttonHTP.TryGet() : nullptr, Text("button_how_to_play"));
    caption(startScreen ? startScreen->_buttonSettings.TryGet() : nullptr, Text("button_settings"));
    caption(startScreen ? startScreen->_buttonHTPAdvance.TryGet() : nullptr, Text("button_more_rules"));
    LocalizeMenus();
    // The boards' caption and the single swap button's names, in the menu's language.
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        if (BoardSwapButton* single = container->_boardSwapButton.TryGet()) {
            single->nameStrings.clear();
            for (int i = 1; i <= 3; ++i) {
                single->nameStrings.push_back(tivra::Format(Text("board_name"), i));
            }
            single->SetData(single->BoardIndex());
        }
    }
    if (tivra::Label* caption = boardCaption.TryGet(); caption && !boards.empty()) {
        caption->SetText(tivra::Format(Text("board_caption"), focused + 1, int(boards.size())));
    }
    // A popup standing open takes its power-up's name and description in the new language.
    if (TutorialPopup* popup = tutorialPopup.TryGet(); popup && popup->IsOpen()) {
        popup->RefreshPage();
    }
    // The rules' pagers turn their pages in the language too; the last page's caption is set as they open.
    for (Tivra3PrimeCommon::HowToPlayPager* pager : {howToPlay.TryGet(), howToPlayAdvance.TryGet()}) {
        if (pager) {
            pager->options.back = Text("rules_back");
            pager->options.next = Text("rules_next");
            pager->options.last = Text("play");
            if (tivra::Button* close = pager->closeButton.TryGet()) {
                close->label = Text("menu_close");
            }
            caption(pager->previousButton.TryGet(), pager->options.back);
        }
    }
    // The slots write their names again at the next frame, and the running power-up's banner takes its name in the
    // new locale.
    for (PowerUpSlotView& view : slots) {
        view.shown = PowerUpType::_NUM;
    }
    const BingoRules* rules = Rules();
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet(); p && rules && p->IsOpen()) {
        if (const PowerUpTuning* t = rules->PowerUpLibrary().GetPowerUp(rules->CurrentPowerUp())) {
            p->UpdateLocalized(Text(t->DisplayName));
        }
    }
}

void BingoScreens::LocalizeMenus() {
    BingoWorld* w = World();
    if (!w) {
        return;
    }
    // The shared screens' fixed words, as either language writes them, become the chosen language's.
    static const char* const kWords[] = {"menu_game_time",  "menu_pause_time", "menu_sound",
                                         "menu_music",      "menu_caller",     "menu_reduced_effects",
                                         "menu_rules",      "menu_more_rules", "menu_resume",
                                         "menu_close",      "menu_vibration",  "menu_vibration_off",
                                         "menu_end_game",   "end_daubs",       "end_daub_speed",
                                         "end_wrong_daubs", "end_skips",       "end_skip_speed",
                                         "end_wrong_skips", "end_buenas",      "end_buena_speed",
                                         "end_combo",       "end_blackouts",   "end_blackout_time",
                                         "end_perfect",     "end_final",       "end_daily",
                                         "end_lifetime",    "end_play_again",  "submit"};
    std::map<std::string, std::string> words;
    for (const char* key : kWords) {
        for (const char* code : {"en", "es"}) {
            if (std::string from = w->localization.GetStringIn(code, key); !from.empty()) {
                words[from] = Text(key);
            }
        }
    }
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    for (tivra::SceneObject* root : {s ? &s->Owner() : nullptr, end ? &end->Owner() : nullptr, hud.TryGet()}) {
        for (tivra::Label* label :
             root ? root->GetComponentsInChildren<tivra::Label>(true) : std::vector<tivra::Label*>{}) {
            if (auto found = words.find(label->Text()); found != words.end() && found->second != label->Text()) {
                label->SetText(found->second);
            }
        }
    }
    if (s) {
        s->options.title = Text("menu_settings");
        s->options.pausedTitle = Text("menu_paused");
        s->options.notPausedTitle = Text("menu_not_paused");
        s->options.pausedBody = Text("menu_paused_body");
        s->options.notPausedBody = Text("menu_not_paused_body");
        s->options.resume = Text("menu_resume");
        s->options.resumeInMenu = Text("menu_close");
        s->options.endGame = Text("menu_end_game");
        // The choices' captions and voices, written again as they show.
        static const char* const kChoices[] = {"menu_menu", "menu_cards", "menu_voice"};
        for (size_t i = 0; i < s->choices.size() && i < std::size(kChoices); ++i) {
            s->choices[i].caption = Text(kChoices[i]);
        }
        if (s->choices.size() > 2 && s->choices[2].values.size() == 3) {
            s->choices[2].values = {Text("voice_female"), Text("voice_male"), Text("menu_voice_off")};
        }
        if (!s->sliders.empty()) {
            s->sliders[0].caption = Text("menu_caller");
        }
        // The bars are named for inspection apart from their captions.
        if (tivra::Slider* bar = s->soundSlider.TryGet()) {
            bar->label = Text("menu_sound_volume");
        }
        if (tivra::Slider* bar = s->musicSlider.TryGet()) {
            bar->label = Text("menu_music_volume");
        }
        if (!s->gameSliders.empty()) {
            if (tivra::Slider* bar = s->gameSliders[0].TryGet()) {
                bar->label = Text("menu_caller");
            }
        }
        for (size_t i = 0; i < s->choices.size(); ++i) {
            ShowVoiceChoice(i);
        }
    }
    if (end) {
        static const char* const kRows[] = {"end_daubs",      "end_daub_speed",  "end_wrong_daubs",   "end_skips",
                                            "end_skip_speed", "end_wrong_skips", "end_buenas",        "end_buena_speed",
                                            "end_combo",      "end_blackouts",   "end_blackout_time", "end_perfect"};
        for (size_t i = 0; i < end->options.rows.size() && i < std::size(kRows); ++i) {
            end->options.rows[i] = Text(kRows[i]);
        }
        end->options.finalCaption = Text("end_final");
        end->options.submit = Text("submit");
        end->options.dailyCaption = Text("end_daily");
        end->options.lifetimeCaption = Text("end_lifetime");
        end->options.playAgain = Text("end_play_again");
    }
}

void BingoScreens::OfferPlayAgain() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!end || !sdk) {
        return;
    }
    // Only the text "1" offers another entry of the same tournament; its price follows the dollar sign.
    const tivra::Value join = sdk->GetJoinRecord();
    const tivra::Value* offer = join.IsObject() ? join.Find("FRS") : nullptr;
    if (!offer || !offer->IsString() || offer->AsString() != "1") {
        return;
    }
    const tivra::Value* fee = join.Find("flavor_fee");
    end->OfferPlayAgain(fee ? "$" + (fee->IsString() ? fee->AsString() : tivra::ToJson(*fee)) : std::string());
    sdk->AddReentryDismissedListener(Tivra3PrimeCommon::WhileAlive(this, [](BingoScreens& screens) {
        if (auto* e = screens.endScreen.TryGet()) {
            e->EnableButtons(true);
        }
    }));
    end->onPlayAgain = [this] {
        BingoWorld* w = World();
        if (w) {
            if (TivProto::PoolsManager* pools = w->poolsManager.TryGet()) {
                pools->Quit();
            }
        }
        auto live = Tivra3PrimeAPI::Tivra3Prime::Instance();
        if (!live) {
            return;
        }
        live->GetAnalytics().QueueEvent("FrictionlessResignup");
        try {
            live->PlaySameTournamentAgain();
        } catch (const std::exception& error) {
            // A host that cannot start another entry leaves the player here: both buttons work again.
            tivra::Log::Error(std::string("Bingo: play again failed: ") + error.what());
            if (auto* e = endScreen.TryGet()) {
                e->EnableButtons(true);
            }
        }
    };
}

void BingoScreens::ShowStartScreen() {
    rain->SetActive(true);
    startScreenEvents->AnimEvent_StartRainOfCards();
    startScreen->OpenScreen();
    introTime = 0;
    UpdateIntro(0);
}

namespace {

// A page's title keeps clear of the pager's close button in its corner, on both sides so that it stays centred, and
// shrinks to one line where a long title (or its Spanish) would reach under it.
Ui TitledClearOfClose(Ui picture) {
    tivra::SceneObject* page = picture.Object()->Parent();
    tivra::SceneObject* title = page ? page->Find("Title") : nullptr;
    if (auto* label = title ? title->GetComponent<tivra::Label>() : nullptr) {
        constexpr float kBesideClose = 62;
        auto* rect = title->GetComponent<tivra::RectTransform>();
        rect->anchoredPosition.x = 0;
        rect->sizeDelta.x = -2 * kBesideClose;
        label->style.autoSize = true;
        label->style.minSize = 20;
        label->style.wrap = false;
    }
    return picture;
}

}  // namespace

void BingoScreens::BuildRulesPages() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    const BingoWorld* w = World();
    const bool multi = w && w->DataConfig && w->DataConfig->BoardsAmount.UnprotectedValue() > 1;
    const bool buenaButton = w && w->DataConfig && w->DataConfig->EnableBuenaButton.UnprotectedValue();
    auto cardRow = [this](Ui area, const std::vector<int>& ids, const std::vector<bool>& daubed, float size) {
        for (size_t i = 0; i < ids.size(); ++i) {
            CardFace face;
            Ui slot = area.Child("Example" + std::to_string(i));
            const float x = (float(i) - float(ids.size() - 1) / 2) * (size * 0.8f + 10);
            slot.At({0.5f, 0.5f}, {x, 0}, {size * 0.8f, size});
            BuildFace(slot, face, {size * 0.8f, size}, false);
            Anchor(face.root.Get(), {0, 0}, {1, 1});
            ShowFace(face, ids[i]);
            face.daub->SetActive(i < daubed.size() && daubed[i]);
        }
    };
    // The first three pages move: their picture plays live until the page's clip of it streams over it.
    auto moving = [this, w](Ui picture, HelpClip kind) {
        if (!w) {
            return;
        }
        const GameTuning& tuning = w->currentGame ? w->currentGame->Tuning() : ShippedGameTuning();
        auto motion = std::make_shared<tivra::AnimationClip>(
            BuildHelpPicture(picture, kind, w->deck, Text("skip"), tuning.ScoreDaub, tuning.SkipScore));
        motion->name = "Play";
        motion->loop = true;
        // The picture's motion keeps inside it, as the clip's frame does.
        picture.Object()->AddComponent<tivra::Mask>()->showGraphic = true;
        auto* animator = picture.Object()->AddComponent<tivra::Animator>();
        animator->controller = tivra::AnimatorController::Triggered({motion}, "Play");
        auto* clip = picture.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        clip->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
        clip->startDelay = 0;
        clip->animator = tivra::Ref(animator);
        clip->animateUntilVideo = true;
        const std::string cards = w->deck.CurrentLocale() == ELocaleType::Spanish ? "es" : "en";
        clip->AttachCover(picture, HelpClipFile(kind, cards, w->localization.CurrentCode()));
    };
    // The pages with their marks: a page is left out of the layouts it is hidden for, and the boards' page is the
    // one a player who has seen only the one-board pages opens at.
    using enum EHoToPlayPageConstrain;
    struct Page {
        HowToPlayPage marks;
        const char* title;
        const char* text;
        std::function<void(Ui)> picture;
    };
    const std::vector<int> wilds = w ? w->deck.WildCardIDs() : std::vector<int>{};
    auto cards = [cardRow, wilds](Ui area) {
        cardRow(area, {wilds.empty() ? 1 : wilds.front(), 40, 48}, {false, true, true}, 150);
    };
    const Page all[] = {
        {{}, "rules_call_title", "rules_call_text", [moving](Ui p) { moving(p, HelpClip::Daub); }},
        {{}, "rules_skip_title", "rules_skip_text", [moving](Ui p) { moving(p, HelpClip::Skip); }},
        {{},
         buenaButton ? "rules_buena_title" : "rules_line_title",
         buenaButton ? "rules_buena_text" : "rules_line_text",
         [moving](Ui p) { moving(p, HelpClip::Line); }},
        {{.HideFor = SingleBoard, .FocusFor = MultiBoard}, "rules_boards_title", "rules_boards_text", cards},
        {{.HideFor = MultiBoard}, "rules_blackout_title", "rules_blackout_text", cards},
    };
    const int boardsAmount = multi ? w->DataConfig->BoardsAmount.UnprotectedValue() : 1;
    rulesPages.clear();
    for (const Page& page : all) {
        if (HowToPlay::IsHidden(page.marks, boardsAmount)) {
            continue;
        }
        rulesPages.push_back(page.marks);
        page.picture(TitledClearOfClose(pager->AddPage(Text(page.title), Text(page.text))));
    }
}

void BingoScreens::BuildAdvancedRulesPages() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayAdvance.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    const PowerUpTuningLibrary& library = ShippedPowerUpLibrary();
    auto icon = [](Ui area, const char* picture, Color top, Color bottom) {
        Ui circle = area.Child("Icon");
        circle.At({0.5f, 0.5f}, {0, 0}, {150, 150});
        Box(circle, {.top = top, .bottom = bottom, .radius = 75, .shadow = true, .gloss = 0.2f});
        Ui pic = circle.Child("Picture");
        Anchor(pic.Object(), {0.2f, 0.2f}, {0.8f, 0.8f});
        auto image = pic.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
        image->preserveAspect = true;
        image->raycastTarget = false;
    };
    for (const PowerUpTuning& t : library.PowerUpTunings) {
        const Color c = ColorOf(t.BaseColor);
        Ui page = TitledClearOfClose(
            pager->AddPage(Text(t.DisplayName), Text(t.TutorialDescription) + " " + Text("rules_power_slots")));
        icon(page, PowerUpPicture(t.Type), c, Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1));
    }
    BuildPointsPages(*pager);
    Ui wild = TitledClearOfClose(pager->AddPage(Text("rules_wild_title"), Text("rules_wild_text")));
    icon(wild, "wild_star", Color::Hex(0xffe680), Color::Hex(0xe59a00));
    Ui bonus = TitledClearOfClose(pager->AddPage(Text("rules_bonus_title"), Text("rules_bonus_text")));
    icon(bonus, "cat_food", Color::Hex(0xff6fb0), Color::Hex(0xc0166b));
}

void BingoScreens::BuildPointsPages(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const BingoWorld* w = World();
    const GameTuning& t = w && w->currentGame ? w->currentGame->Tuning() : ShippedGameTuning();
    const bool partner = w && w->DataConfig && !w->DataConfig->IsDefaultSkin();
    HTPScoreGetterSetter texts;
    texts.Write(t, partner, [this](const std::string& key) { return Text(key); });
    // Rows of a caption on the left and its points on the right, on a plate.
    auto table = [](Ui area, const std::vector<std::pair<std::string, std::string>>& rows) {
        Ui plate = area.Child("Table");
        plate.Fill();
        Box(plate,
            {.top = Color(0.1f, 0.06f, 0.24f, 0.85f), .bottom = Color(0.07f, 0.04f, 0.17f, 0.85f), .radius = 18});
        const float h = 220.0f / float(std::max<size_t>(rows.size(), 1));
        for (size_t i = 0; i < rows.size(); ++i) {
            Ui row = plate.Child("Row" + std::to_string(i));
            row.Rect().anchorMin = {0, 1};
            row.Rect().anchorMax = {1, 1};
            row.Rect().pivot = {0.5f, 1};
            row.Rect().sizeDelta = {-32, h};
            row.Rect().anchoredPosition = {0, -6 - h * float(i)};
            Ui left = row.Child("Caption");
            Anchor(left.Object(), {0, 0}, {0.55f, 1});
            auto caption = TextLabel(left, "Label", rows[i].first, 17, kCream, tivra::TextAlign::Left);
            caption->style.autoSize = true;
            caption->style.minSize = 15;
            Ui right = row.Child("Points");
            Anchor(right.Object(), {0.5f, 0}, {1, 1});
            auto points = TextLabel(right, "Label", rows[i].second, 17, Color::Hex(0xffd85f), tivra::TextAlign::Right);
            points->style.autoSize = true;
            points->style.minSize = 15;
        }
    };
    Ui points = TitledClearOfClose(pager.AddPage(Text("rules_points_title"), Text("rules_points_text")));
    table(points, {{Text("rules_row_daub"), texts.MatchTextMin},
                   {Text("rules_row_wrong"), texts.WrongMatch},
                   {Text("rules_row_skip"), texts.CorrectSkipMin},
                   {Text("rules_row_missed"), texts.MissedMatch},
                   {Text("rules_row_buena"), texts.Buena},
                   {Text("rules_row_blackout"), texts.LoteriaScore}});
    // Each range of a streak with the points every line of it pays; the ranges the tuning lacks stay out.
    std::vector<std::pair<std::string, std::string>> streaks;
    const std::pair<const std::string*, const std::string*> ranges[] = {{&texts.FirstCount, &texts.FirstScore},
                                                                        {&texts.SecondCount, &texts.SecondScore},
                                                                        {&texts.ThirdCount, &texts.ThirdScore},
                                                                        {&texts.FourthCount, &texts.FourthScore},
                                                                        {&texts.FifthCount, &texts.FifthScore}};
    for (const auto& [count, score] : ranges) {
        if (!count->empty()) {
            streaks.emplace_back(*count, *score);
        }
    }
    streaks.emplace_back(Text("rules_row_perfect"),
                         texts.PerfectOneBoard + " / " + texts.PerfectTwoBoard + " / " + texts.PerfectThreeBoard);
    Ui streakPage = TitledClearOfClose(pager.AddPage(Text("rules_streaks_title"), texts.TimeBonus));
    table(streakPage, streaks);
}

void BingoScreens::ShowVoiceVolume() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (tivra::Slider* slider = s && !s->gameSliders.empty() ? s->gameSliders.front().TryGet() : nullptr) {
        slider->SetValue(BingoWorld::VoiceVolume(), false);
    }
    if (tivra::Toggle* t = s && !s->gameSliderSwitches.empty() ? s->gameSliderSwitches.front().TryGet() : nullptr) {
        t->SetIsOn(BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0, false);
    }
}

void BingoScreens::ShowVoiceChoice(size_t index) {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s || index >= s->choices.size() || index >= s->choiceButtons.size()) {
        return;
    }
    const Tivra3PrimeCommon::SettingChoice& c = s->choices[index];
    const int at = c.current ? c.current() : 0;
    tivra::Button* b = s->choiceButtons[index].TryGet();
    if (tivra::Label* caption = b ? b->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr;
        caption && at >= 0 && at < int(c.values.size())) {
        caption->SetText(c.caption + ": " + c.values[size_t(at)]);
    }
}

void BingoScreens::ShowWaitPopup(bool on, bool startGame) {
    if (auto* l = loading.TryGet()) {
        l->Show(on, startGame);
    }
}

bool BingoScreens::OpenHowToPlay(std::function<void()> onClosed) {
    return OpenRules(false, std::move(onClosed));
}

bool BingoScreens::OpenAdvancedHowToPlay(std::function<void()> onClosed) {
    return OpenRules(true, std::move(onClosed));
}

bool BingoScreens::OpenRules(bool advanced, std::function<void()> onClosed) {
    Tivra3PrimeCommon::HowToPlayPager* pager = (advanced ? howToPlayAdvance : howToPlay).TryGet();
    if (!pager || pager->IsOpen()) {
        return false;
    }
    // Over the settings, which the pages were built under.
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    if (pause && pause->IsOpen() && pager->Owner().SiblingIndex() < pause->Owner().SiblingIndex()) {
        pager->Owner().SetSiblingIndex(pause->Owner().SiblingIndex());
    }
    // During play the last page's button only closes the pages, back onto the settings.
    const BingoRules* rules = Rules();
    const bool playing = rules && rules->State() == EState::Playing;
    pager->options.last = Text(playing ? "rules_done" : "play");
    // The flags as they stood before this opening: a player who has seen one layout's pages opens the other's at
    // the page about it.
    const bool seen = StartScreen::HasOpenedHowToPlay();
    const bool seenMulti = StartScreen::HasOpenedHowToPlayMultiboard();
    if (playing && !onClosed) {
        onClosed = [] {};
    }
    if (!pager->Open(std::move(onClosed))) {
        return false;
    }
    const BingoWorld* w = World();
    const int boardsAmount = w && w->DataConfig ? w->DataConfig->BoardsAmount.UnprotectedValue() : 1;
    // The advanced pages carry no marks and open at the first.
    if (const int opening =
            HowToPlay::OpeningPage(advanced ? std::vector<HowToPlayPage>{} : rulesPages, boardsAmount, seen, seenMulti);
        opening > 0) {
        pager->ShowPage(opening);
    }
    if (BingoWorld* world = World()) {
        world->analytics.RecordHowToPlayScreen();
    }
    return true;
}

void BingoScreens::GameCreated(const BingoRules& rules) {
    startScreen->Owner().SetActive(false);
    if (RainOfCards* r = rainOfCards.TryGet()) {
        r->CleanUpCards();
    }
    rain->SetActive(false);
    // The rules have been set up and stand at the end of their start screen.
    hudView->ClearHud();
    hudView->RestoreHud();
    hud->SetActive(true);
    ShowWaitPopup(false, false);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (Tivra3PrimeCommon::PayoutDisplay* display = hudView->payoutDisplay.TryGet()) {
        if (payout) {
            display->Initialize(info->payoutTable);
        } else {
            display->Clear();
        }
    }
    if (Tivra3PrimeCommon::ScoreDisplay* s = hudView->scoreDisplay.TryGet()) {
        s->UpdateScoreNow(0);
    }
    buenaButton->Owner().SetActive(rules.Config().EnableBuenaButton.UnprotectedValue());
    skipButton->Owner().SetActive(rules.Config().EnableSkip.UnprotectedValue());
    if (!rules.Config().EnableBuenaButton.UnprotectedValue()) {
        // Without the Buena button the skip button takes its place too.
        for (tivra::SceneObject* b : {&skipButton->Owner(), &hudView->_accelButton->Owner()}) {
            b->GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {0, 0}, {272, 84});
        }
    }
    BuildBoards(rules);
    ListenToRunState(rules);
    InitializeMiniGameContainer(rules);
    // The board swap buttons follow the in-game state through the game's hub: none takes a press in the end.
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        rules.Delegates().AddGameStateChanged([swap = Ref(container)](EGameState, EGameState to) {
            if (BoardSwapContainer* c = swap.TryGet()) {
                c->OnGameStateChanged(to);
            }
        });
    }
    // The wheel's time for this many boards, with the delay before the card's time starts to run.
    cardRevealerManager.Initialize();
    cardRevealerManager.OnBoardAmountUpdate(rules.Run().BoardsTotalAmount);
    // Instant calls' cards missed together flash in their row.
    rules.Delegates().AddWrongMultipleDaubOrSkipEvent(
        Tivra3PrimeCommon::WhileAlive(this, [](BingoScreens& screens, const std::vector<int>& cardIDs) {
            screens.cardRevealerManager.OnWrongMultipleDaubOrSkip(cardIDs);
        }));
    // A wild card used takes its mark in the called row at once (the row is looked over every frame as well, for
    // the instant calls' cards it adopts).
    rules.Delegates().AddActiveWildCardsUpdated(Tivra3PrimeCommon::WhileAlive(
        this, [](BingoScreens& screens) { screens.cardRevealerManager.OnActiveWildCardsUpdated(); }));
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->Hide(false);
    }
}

void BingoScreens::InitializeMiniGameContainer(const BingoRules& rules) {
    // The container builds its screens with the game's; the meter that fills towards the next mini-game starts
    // empty for this game's boards.
    hudView->InitializeMiniGameProgressFill(rules);
}

void BingoScreens::StartFailed() {
    startScreen->StartFailed();
    ShowWaitPopup(false, false);
}

// ---- the boards

void BingoScreens::BuildBoards(const BingoRules& rules) {
    tivra::SceneObject* content = boardsRoot.TryGet();
    BingoWorld* w = World();
    if (!content || !w) {
        return;
    }
    const int count = rules.Boards().BoardsAmount();
    for (int b = 0; b < count; ++b) {
        const BoardModel& model = rules.Boards().GetBoardModel(b);
        BoardView view = BuildBoardView(content, "Board" + std::to_string(b + 1), boardLayout, model.Size());
        if (int(model.Cards().size()) < model.Size() * model.Size()) {
            tivra::Log::Warning("[LBoard] There are not enough cards to populate the board");
        }
        const std::vector<int> cards = BoardCardIDs(model.Cards(), model.Size());
        for (int cell = 0; cell < int(view.cells.size()); ++cell) {
            LCard& card = view.cells[size_t(cell)];
            card.SetBoardIdAndCardIndex(b, cell);
            card.SetData(w->deck, cell < int(cards.size()) ? cards[size_t(cell)] : -1);
            const float* daub = rules.Tuning().CardDaubColor;
            const float* buena = rules.Tuning().CardBuenaColor;
            card.anim.daubTint = Color(daub[0], daub[1], daub[2], daub[3]);
            card.anim.buenaTint = Color(buena[0], buena[1], buena[2], buena[3]);
            card.anim.onMarkedSound = [this] {
                PlaySound(ShippedGlobalConfig().SoundNewLifetimeHighScoreReached.c_str());
            };
            // The refresh's moment: the card readied for the cell takes the face.
            card.anim.onRefreshCard = [this, b, cell] {
                BingoWorld* world = World();
                if (world && b < int(boards.size())) {
                    boards[size_t(b)].cells[size_t(cell)].OnRefreshCard(world->deck);
                }
            };
            card.anim.Settle(ECardState::Unmarked);
            card.piece->onTap = [this, b, cell](Vec2 screen) {
                lastTap = screen;
                TapCell(b, cell, screen);
            };
            card.piece->onPress = [this](Vec2) { PressBoards(); };
        }
        // The board's moves by the scene's tunings; its cards take taps only while it is in front, each by its
        // own state meanwhile, and show their art only while it may be seen.
        if (SwipeableBoard* swipeable = view.swipeable.TryGet()) {
            swipeable->_cycleTuning = boardCycleTuning;
            swipeable->_horizontalTuning = boardHorizontalTuning;
            swipeable->_verticalTuning = boardVerticalTuning;
        }
        if (Collider2DGroup* group = view.colliders.TryGet()) {
            group->cardTakesTaps = [](const tivra::BoxCollider2D& collider) {
                const CardPiece* piece = collider.Owner().GetComponent<CardPiece>();
                return piece && piece->interactable;
            };
            group->onChanged = [this, b] {
                if (b < int(boards.size())) {
                    BoardView& shown = boards[size_t(b)];
                    shown.showsArt = shown.colliders->IsDisplayingArt();
                    shown.takesTaps = shown.colliders->Interactable();
                }
            };
        }
        boards.push_back(std::move(view));
    }
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        container->Populate(count);
    }
    focused = 0;
    // The camera keeps the boards in view with room round them for the boards behind.
    if (WorldElementContainer* container = boardsContainer.TryGet()) {
        container->Size = boardLayout.Size + Vec2{0.3f, 0.25f};
    }
    if (CamResize* resize = camResize.TryGet()) {
        resize->AdjustCamByBounds();
    }
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->Owner().SetActive(true);
    }
    LayoutBoards();
    if (SwipeController* s = swipe.TryGet()) {
        s->camera = Ref(tivra::Camera::Main());
        s->tuning = &rules.Tuning();
        s->Initialize();
    }
    FocusBoard(0, false);
    RefreshBoards();
}

void BingoScreens::SetBoardsVisible(bool shown) {
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->Owner().SetActive(shown);
    }
    for (BoardView& view : boards) {
        if (tivra::SceneObject* root = view.root.TryGet()) {
            root->SetActive(shown);
        }
    }
}

tivra::Vec2 BingoScreens::CanvasPointOfWorld(tivra::Vec3 world) const {
    const tivra::Camera* cam = tivra::Camera::Main();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 480};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    return screen / c->ScaleFactor();
}

void BingoScreens::PlaceSky() {
    tivra::SceneObject* o = sky.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    if (!o || !cam) {
        return;
    }
    // Over the camera's whole view, whatever the screen's shape.
    const tivra::RectF px = cam->PixelRect();
    const tivra::Vec3 lo = cam->ScreenToWorld({px.x, px.y}, 5),
                      hi = cam->ScreenToWorld({px.x + px.width, px.y + px.height}, 5);
    auto* r = o->GetComponent<tivra::SpriteRenderer>();
    const Vec2 size = r->sprite ? r->sprite->Size() : Vec2{1, 1};
    o->SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 5});
    o->SetLocalScale(tivra::Vec3((hi.x - lo.x) / size.x * 1.02f, (hi.y - lo.y) / size.y * 1.02f, 1));
}

void BingoScreens::RepositionGameElements(tivra::Vec3 movement) {
    if (tivra::SceneObject* content = boardsRoot.TryGet()) {
        content->SetLocalPosition(content->LocalPosition() + movement);
    }
    if (SwipeController* s = swipe.TryGet()) {
        s->OnRepositionGameElements(movement);
    }
}

void BingoScreens::LayoutBoards() {
    PlaceSky();
    tivra::SceneObject* areaObject = boardsArea.TryGet();
    tivra::SceneObject* content = boardsRoot.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    if (!areaObject || !content || !cam) {
        return;
    }
    // The camera shows the boards at their own size, and has moved them to the middle of the column's area for
    // them; a drag that starts over that area may swipe them.
    const tivra::RectF r = areaObject->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::Vec3 lo = cam->ScreenToWorld({r.x, r.y}), hi = cam->ScreenToWorld({r.x + r.width, r.y + r.height});
    const Vec2 zone{hi.x - lo.x, hi.y - lo.y};
    const float fit = 1;
    if (SwipeController* s = swipe.TryGet()) {
        s->Config.DraggableZone = zone;
    }
    // The stage fills the area, and the light rigs run round it: the boards behind stay inside the ring.
    if (BulbLights* rigs = hudView->lightRigs.TryGet(); rigs && zone.x > 0 && zone.y > 0) {
        const Vec2 areaSize = areaObject->GetComponent<tivra::RectTransform>()->Size();
        auto* rect = rigs->Owner().GetComponent<tivra::RectTransform>();
        rect->Place({0.5f, 0.5f}, {0, 0}, areaSize);
    }
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->size = zone / std::max(content->LocalScale().x, 1e-3f);
    }
    // Cards too small for readable names (under 15 pixels before a long one shrinks to its ribbon) show their
    // numbers and pictures only, a whole board alike.
    const float pixelsPerUnit = r.height / std::max(zone.y, 1e-3f);
    for (BoardView& view : boards) {
        for (LCard& card : view.cells) {
            tivra::Label* name = card._cardName.TryGet();
            if (!name) {
                continue;
            }
            const bool named = name->style.size / 100 * card._size * fit * pixelsPerUnit >= 15;
            name->Owner().SetActive(named);
            card._backgroundTextToColorize->Owner().SetActive(named);
        }
    }
}

void BingoScreens::FocusBoard(int index, bool animate) {
    const int count = int(boards.size());
    if (count == 0 || index < 0 || index >= count) {
        return;
    }
    // A move goes through the swipe, which glides the boards and tells back the board now in front.
    if (SwipeController* s = swipe.TryGet(); animate && s && s->BoardCount() == count) {
        s->OnSnapBoard(index, false);
        return;
    }
    focused = index;
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->SetFocusedBoard(index);
    }
    boardCaption->SetText(tivra::Format(Text("board_caption"), index + 1, count));
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        container->OnBoardChange(index);
    }
}

void BingoScreens::TapAfterShortDrag(Vec2 press, Vec2 release) {
    const tivra::Camera* cam = tivra::Camera::Main();
    if (focused < 0 || focused >= int(boards.size()) || !cam) {
        return;
    }
    const tivra::Vec3 at = cam->ScreenToWorld(press, 0);
    BoardView& view = boards[size_t(focused)];
    for (tivra::Collider2D* hit : tivra::Physics2D::OverlapPointAll({at.x, at.y})) {
        for (int cell = 0; cell < int(view.cells.size()); ++cell) {
            LCard& card = view.cells[size_t(cell)];
            if (card._collider.TryGet() == hit && card.piece && card.piece->TakesTouchesNow()) {
                lastTap = release;
                TapCell(focused, cell, release);
                return;
            }
        }
    }
}

void BingoScreens::TapCell(int board, int cell, Vec2 screen) {
    BingoWorld* w = World();
    if (!w || !w->currentGame || board >= int(boards.size()) || board != focused) {
        return;
    }
    const BoardView& view = boards[size_t(board)];
    const int card = view.cells[size_t(cell)].CardID();
    // A touch on the boards hurries the running sequences to their end; while the combo banner or the end's
    // blackout plays, that is all it does: the card under it is not daubed.
    if (MustAbortCardProcess()) {
        AbortAllSequence(true);
        return;
    }
    AbortAllSequence(true);
    w->Anticheat.OnPointerUp(screen);
    w->currentGame->TapCard(board, cell, card);
}

void BingoScreens::PressBoards() {
    // A press anywhere on the boards hurries the running sequences; its release is judged as a tap on its own.
    const BingoRules* rules = Rules();
    if (rules && rules->CurrentState() != EGameState::Idle) {
        AbortAllSequence(true);
    }
}

bool BingoScreens::MustAbortCardProcess() const {
    return sequenceManager.MustAbortCardProcess();
}

void BingoScreens::AbortAllSequence(bool byCard) {
    // A plain Buena and the blackouts play on; only the combo's presentation is cut short.
    sequenceManager.AbortAllSequence(byCard);
}

void BingoScreens::RefreshCell(int b, int cell) {
    const BingoRules* rules = Rules();
    BingoWorld* w = World();
    if (!rules || !w || b >= int(boards.size())) {
        return;
    }
    BoardView& view = boards[size_t(b)];
    LCard& card = view.cells[size_t(cell)];
    // A cell being refreshed keeps its old look until its new card grows in.
    if (std::find(view._resetAnimations.begin(), view._resetAnimations.end(), cell) != view._resetAnimations.end()) {
        SetCardTouchable(card, false);
        return;
    }
    const BoardModel& model = rules->Boards().GetBoardModel(b);
    const int id = model.CardAt(cell);
    if (id != card.CardID_Unprotected()) {
        card.SetData(w->deck, id);
    }
    const EBoardCardState state = model.StateAt(cell);
    SyncCardState(view, cell, state);
    const bool ready = model.MarkedCellIndex().count(cell) > 0;
    // A cell of the current combo's lines glows fresh (bright and quick), any other ready cell stale.
    const bool fresh = ready && rules->Boards().GetComboIndex(b).count(cell) > 0;
    if (ready) {
        card.anim.SetAztecCoinReadyForBuena(fresh);
    } else {
        card.anim.ResetBuenaGlow();
    }
    const bool wild =
        state == EBoardCardState::Unmarked && rules->Run().IsWildCardActive(rules->Deck().GetCardCategory(id), b);
    const bool completed = state == EBoardCardState::Completed;
    const bool pick =
        rules->CurrentState() == EGameState::FreeImagePowerUp && b == focused && state == EBoardCardState::Unmarked;
    // A wild card's match fades in after a moment; one already shown keeps its fade.
    float& wildAge = view.wildAge[size_t(cell)];
    wildAge = !wild ? -1 : std::max(wildAge, 0.0f);
    const float wildFade =
        HighlightFade(wildAge, rules->Tuning().CardHighlightDelayInSec, rules->Tuning().CardFadeInHighlightInSec);
    const float flash = view.flash[size_t(cell)];
    if (tivra::SpriteRenderer* glow = card._cardHighlight.TryGet()) {
        glow->Owner().SetActive(ready || wild || completed || pick || flash > 0);
        const float now = float(tivra::Time::UnscaledNow());
        const float pulse = 0.55f + 0.45f * std::sin(now * 6);
        const float stale = 0.45f + 0.25f * std::sin(now * 3);
        glow->color = flash > 0 ? Color(1, 0.3f, 0.35f, std::min(1.0f, flash * 3))
                      : pick    ? Color(0.4f, 0.75f, 1.0f, pulse)
                      : fresh   ? Color(1, 0.9f, 0.3f, pulse)
                      : ready   ? Color(0.95f, 0.7f, 0.25f, stale)
                      : wild    ? Color(0.4f, 0.95f, 1.0f, pulse * wildFade)
                                : Color(1, 0.82f, 0.3f, 0.9f);
    }
    if (tivra::SpriteRenderer* plate = card.plate.TryGet()) {
        plate->color = completed ? Color::Hex(0xffd976) : Color::White();
    }
    const float shake = view.shake[size_t(cell)];
    if (tivra::SceneObject* face = card.piece ? card.piece->face.TryGet() : nullptr) {
        face->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, shake > 0 ? std::sin(shake * 60) * 0.08f : 0)));
    }
    SetCardTouchable(card, b == focused && view.takesTaps && state == EBoardCardState::Unmarked);
}

void BingoScreens::SyncCardState(BoardView& view, int cell, EBoardCardState state) {
    // The card's clips follow the events of play (a daub, a claimed line, a refresh); where the model moved without
    // one (a swap, a new board), the card takes its state at once.
    CardAnimation& anim = view.cells[size_t(cell)].anim;
    const ECardState have = anim.State();
    const bool queued = std::any_of(view._completedAnimationQueue.begin(), view._completedAnimationQueue.end(),
                                    [cell](const BoardView::Pending& p) { return p.cell == cell; });
    if (have == ECardState::Refresh || queued) {
        return;
    }
    const bool covered = have == ECardState::Marked || have == ECardState::Completed || have == ECardState::Blackout;
    if (state == EBoardCardState::Unmarked && covered) {
        anim.Settle(ECardState::Unmarked);
    } else if (state == EBoardCardState::Marked && have == ECardState::Unmarked) {
        anim.SetState(ECardState::Marked);
    } else if (state == EBoardCardState::Marked && have != ECardState::Marked) {
        anim.Settle(ECardState::Marked);
    } else if (state == EBoardCardState::Completed && have == ECardState::_INVALID) {
        anim.Settle(ECardState::Completed);
    }
}

void BingoScreens::UpdateCardsLocale() {
    BingoWorld* w = World();
    if (!w) {
        return;
    }
    // The rules' pictures and clips show the cards in it.
    BuildRulesPages();
    // Every card shown takes its name in the cards' language.
    for (BoardView& view : boards) {
        for (LCard& card : view.cells) {
            card.OnLocaleUpdate(w->deck);
        }
    }
    cardRevealerManager.OnLocaleUpdated();
    RefreshBoards();
}

void BingoScreens::RefreshBoards() {
    for (int b = 0; b < int(boards.size()); ++b) {
        for (int cell = 0; cell < int(boards[size_t(b)].cells.size()); ++cell) {
            RefreshCell(b, cell);
        }
    }
}

void BingoScreens::TriggerVFX(BoardView& view, const std::vector<int>& line) {
    BingoWorld* w = World();
    TivProto::PoolsManager* pools = w ? w->poolsManager.TryGet() : nullptr;
    tivra::SceneObject* pose = view.pose.TryGet();
    const int first = line.front(), last = line.back();
    if (!pools || !pose || first < 0 || last < 0 || first >= int(view.cells.size()) || last >= int(view.cells.size())) {
        return;
    }
    const tivra::Vec3 a = view.cells[size_t(first)].root->LocalPosition();
    const tivra::Vec3 b = view.cells[size_t(last)].root->LocalPosition();
    const tivra::Vec2 d{b.x - a.x, b.y - a.y};
    // Its stroke runs upwards: turned to point from the first card to the last.
    const float angle = std::atan2(-d.x, d.y);
    pools->Spawn<BuenaLineVFX>(
        BuenaLineVFX::Template(),
        [a, angle, length = glm::length(d)](BuenaLineVFX* vfx) {
            vfx->length = length;
            vfx->Owner().SetLocalPosition({a.x, a.y, -0.02f});
            vfx->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, angle)));
        },
        pose);
}

void BingoScreens::UpdateBoardsAnimation(float dt) {
    if (SwipeController* s = swipe.TryGet()) {
        s->Step(dt);
    }
    for (BoardView& view : boards) {
        for (float& f : view.flash) {
            f = std::max(0.0f, f - dt);
        }
        for (float& s : view.shake) {
            s = std::max(0.0f, s - dt);
        }
        for (float& age : view.wildAge) {
            age = age < 0 ? age : age + dt;
        }
        for (LCard& card : view.cells) {
            card.anim.Step(dt);
        }
        BoardAnimationQueue::Step step = view.RunAnimations(dt, view.size);
        for (int cell : step.refresh) {
            LCard& card = view.cells[size_t(cell)];
            if (tivra::SceneObject* face = card.piece->face.TryGet()) {
                face->SetLocalScale(0.2f);
                tivra::ScaleTo(face, tivra::Vec3(1, 1, 1), 0.3f);
            }
            // The cell's new card, as the rules dealt it, takes the face at the clip's moment.
            if (const BingoRules* rules = Rules();
                rules && card.BoardID_Unprotected() < rules->Boards().BoardsAmount()) {
                card.PrepareRefresh(rules->Boards().GetBoardModel(card.BoardID_Unprotected()).CardAt(cell));
            }
            card.anim.SetState(ECardState::Refresh);
        }
        if (!step.play) {
            continue;
        }
        const int cell = step.play->cell;
        if (cell >= 0 && cell < int(view.cells.size())) {
            LCard& card = view.cells[size_t(cell)];
            if (tivra::SceneObject* face = card.piece->face.TryGet()) {
                tivra::PunchScale(face, tivra::Vec3(0.18f, 0.18f, 0), 0.35f);
            }
            card.anim.SetState(step.play->blackout ? ECardState::Blackout : ECardState::Completed);
        }
        // A line's first cell brings its streak of light.
        if (!step.play->line.empty()) {
            TriggerVFX(view, step.play->line);
        }
    }
}

// ---- what the rules tell

void BingoScreens::PlaceCountdown() {
    tivra::SceneObject* count = countdownObject.TryGet();
    const tivra::SceneObject* table = calledArea.TryGet();
    if (!count || !table) {
        return;
    }
    // The count stands at the caller's height, where the first card will come, keeping its own place across; side
    // by side with the boards, on the caller's table itself.
    auto* rect = count->GetComponent<tivra::RectTransform>();
    rect->anchoredPosition.y += CanvasPointOf(*table).y - CanvasPointOf(*count).y;
    if (wideColumn) {
        rect->anchoredPosition.x += CanvasPointOf(*table).x - CanvasPointOf(*count).x;
    } else {
        rect->anchoredPosition.x = 0;
    }
}

void BingoScreens::StateChanged(EGameState from, EGameState to) {
    const bool countdownOn = to == EGameState::CountDown;
    hudView->OnGameStateChange(to);
    if (countdownOn) {
        PlaceCountdown();
    }
    if (auto* clock = hudView->timer.TryGet(); clock && to == EGameState::CountDown) {
        clock->UseWarnings(BingoClockWarnings());
    }
    // The end stops the clock where it stands: its last reading, and its warning's pulse and colour calm down.
    if (auto* clock = hudView->timer.TryGet(); clock && to == EGameState::EndGameSequence) {
        clock->StopAnimation();
    }
    if (ComboDisplay* c = comboDisplay.TryGet(); c && to == EGameState::EndGameSequence) {
        c->ResetStreakLevel();
    }
    skipButton->Owner().SetActive(!countdownOn && Rules() && Rules()->Config().EnableSkip.UnprotectedValue());
    if (SwipeController* s = swipe.TryGet()) {
        s->Interactable = to != EGameState::Idle && to != EGameState::CountDown && to != EGameState::EndGameSequence;
        if (from == EGameState::CountDown) {
            s->OnIntroEnds();
        }
    }
    if (to == EGameState::Core && hudView->CountdownEnded()) {
        // "Go!" as play begins: the mini-game's "Ready!" stands in the same shelf, over the bonus meter.
        PlaySound("CountdownGo");
        ShowCallout(Text("go"), kGold);
    }
    if (to == EGameState::EndGameSequence) {
        skipButton->interactable = false;
        buenaButton->interactable = false;
    }
    cardRevealerManager.OnGameStateChanged(from, to);
}

void BingoScreens::ListenToRunState(const BingoRules& rules) {
    const GameState& run = rules.Run();
    const BingoRules* r = &rules;
    // The signals live with the rules; a listener finds the screens gone at the scene's end and does nothing.
    const auto heard = [self = Ref(this)](auto&& then) {
        return [self, then](auto value) {
            if (BingoScreens* s = self.TryGet()) {
                then(*s, value);
            }
        };
    };
    run.CurrentPowerUp.AddListener(heard([](BingoScreens& s, PowerUpType type) { s.OnPowerUpChanged(type); }));
    run.ScoreDisplayed.AddListener(heard([](BingoScreens& s, int score) {
        if (Tivra3PrimeCommon::ScoreDisplay* d = s.hudView->scoreDisplay.TryGet()) {
            d->SetTarget(score);
        }
    }));
    // The called card's timer: the wheel and the seconds on it; the wait to the next card shows as "...".
    run.CardDisplayTimerSignal.AddListener(heard([r](BingoScreens& s, float left) {
        if (NewCardTimer* t = s.newCardTimer.TryGet()) {
            t->OnCardDisplayTimerUpdated(left);
        }
        s.hudView->UpdateDisplayTimer(*r);
    }));
    run.AutoSkipDelay.AddListener(heard([r](BingoScreens& s, float) { s.hudView->UpdateDisplayTimer(*r); }));
    // The card's display time follows the boards in play.
    run.BoardsTotalAmount.AddListener(heard([r](BingoScreens& s, int boards) {
        if (CardDisplayHUD* card = s.hudView->cardDisplayHUD.TryGet()) {
            card->OnBoardAmountUpdate(r->Tuning(), boards);
        }
        s.hudView->UpdateDisplayTimer(*r);
    }));
    if (CardDisplayHUD* card = hudView->cardDisplayHUD.TryGet()) {
        card->OnBoardAmountUpdate(rules.Tuning(), run.BoardsTotalAmount);
    }
    // The wheel holds through a daub's delay and a freeze.
    run.CurrentDaubTimeBonusDelaySignal.AddListener(
        heard([](BingoScreens& s, float) { s.cardRevealerManager.SetDisplayTimerState(); }));
    run.CardDisplayTimerPausedSignal.AddListener(
        heard([](BingoScreens& s, bool) { s.cardRevealerManager.SetDisplayTimerState(); }));
    // The combo's bar runs down with the card's time on the streak's last card.
    run.CardDisplayTimerNormalize.AddListener(heard([r](BingoScreens& s, float normalized) {
        if (ComboDisplay* c = s.comboDisplay.TryGet()) {
            c->isButtonReady = SkipButton::GetInteractable(*r);
            c->OnCardDisplayTime(normalized, r->Run().ActiveStreakCount, r->Run().RemainingCardsToLoseStreak);
        }
    }));
    // Every board covered or fully marked: nothing is left to skip.
    run.AllBoardBlackoutOrMarkedSignal.AddListener(
        heard([r](BingoScreens& s, bool allDone) { s.skipRule->OnAllBoardBlackoutOrMarked(*r, allDone); }));
    // The power-up's banner shows its time left.
    run.CurrentPowerUpTimerSignal.AddListener(heard([r](BingoScreens& s, float) {
        if (ActivePowerUpScreen* p = s.powerUpScreen.TryGet();
            p && r->CurrentPowerUp() != PowerUpType::_INVAlID && r->PowerUpDuration() > 0) {
            p->UpdateTimer(r->PowerUpTimeLeft() / r->PowerUpDuration());
        }
    }));
    // The mini-games' meter fills and brims as the next mini-game comes near and is ready.
    run.MiniGameFillProgress.AddListener(heard([r](BingoScreens& s, float) { s.hudView->UpdateMiniGameProgress(*r); }));
    run.MiniGameAvailable.AddListener(heard([r](BingoScreens& s, bool) { s.hudView->UpdateMiniGameProgress(*r); }));
    // What the set-up already set shows at once.
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->OnCardDisplayTimerUpdated(run.CardDisplayTimer);
    }
    hudView->UpdateDisplayTimer(rules);
    cardRevealerManager.SetDisplayTimerState();
}

void BingoScreens::OnPowerUpChanged(PowerUpType type) {
    // No power-up in use: its overlay goes (closing one that is not open does nothing).
    if (type != PowerUpType::_INVAlID) {
        return;
    }
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Close();
    }
}

void BingoScreens::CardDisplayed(const DisplayCardData& card) {
    if (const BingoRules* rules = Rules()) {
        skipRule->ResetInteractableTimer(*rules);
        if (CardDisplayHUD* deck = hudView->cardDisplayHUD.TryGet()) {
            deck->UpdateDeckAmount(rules->Run());
        }
    }
    cardRevealerManager.ShowCard(card);
}

void BingoScreens::CardHidden() {
    cardRevealerManager.HideCurrentCard();
}

void BingoScreens::CardWithdrawn() {
    cardRevealerManager.AbortShowingCard();
}

void BingoScreens::CardMarked(int board, int cell, bool) {
    // A free pick: the search light closes on the card picked.
    SearchLight* light = hudView->searchLights.TryGet();
    if (light && light->Searching() && board < int(boards.size()) && cell >= 0 &&
        cell < int(boards[size_t(board)].cells.size())) {
        if (tivra::SceneObject* root = boards[size_t(board)].cells[size_t(cell)].root.TryGet()) {
            hudView->EndSearchLight(CanvasPointOfWorld(root->Position()) - CanvasPointOf(light->Owner()));
        }
    }
    // The silver coin drops on the card; on one already covered it shakes.
    if (board >= 0 && board < int(boards.size()) && cell >= 0 && cell < int(boards[size_t(board)].cells.size())) {
        // The called card daubed cheers where it stands in the called row; once no board holds it open it carries
        // its daub there too.
        const int cardID = boards[size_t(board)].cells[size_t(cell)].CardID_Unprotected();
        const BingoRules* rules = Rules();
        if (rules && rules->Run().MarkedHistoryCardIDs.count(cardID) > 0 &&
            rules->Run().UsedWildCardIDs.count(cardID) == 0) {
            cardRevealerManager.SetCardUsed(cardID);
        } else if (const tivra::SceneObject* shown = cardRevealerManager.GetCardTransform(cardID)) {
            if (RevealerCard* card = const_cast<tivra::SceneObject*>(shown)->GetComponent<RevealerCard>()) {
                card->face.SetCardUsed();
            }
        }
        CardAnimation& anim = boards[size_t(board)].cells[size_t(cell)].anim;
        if (anim.State() != ECardState::Refresh) {
            anim.SetState(ECardState::Marked);
        }
    }
}

void BingoScreens::WrongDaub(int board, int cell) {
    if (const BingoRules* rules = Rules(); rules && rules->Tuning().VisualFeedbackOnWrongDaub) {
        hudView->PlayWrongDaub(*rules);
    }
    cardRevealerManager.ConveyorBeltFlashBad();
    if (board < int(boards.size()) && cell >= 0 && cell < int(boards[size_t(board)].cells.size())) {
        boards[size_t(board)].flash[size_t(cell)] = 0.5f;
        boards[size_t(board)].shake[size_t(cell)] = 0.3f;
    }
    // Every coin on the boards shakes at the wrong card.
    ShakeCoins();
}

void BingoScreens::ShakeCoins() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    for (int b = 0; b < int(boards.size()); ++b) {
        BoardView& view = boards[size_t(b)];
        const BoardModel& model = rules->Boards().GetBoardModel(b);
        for (int cell = 0; cell < int(view.cells.size()) && cell < model.CellCount(); ++cell) {
            if (model.StateAt(cell) != EBoardCardState::Unmarked) {
                view.cells[size_t(cell)].anim.SetShockHighlight();
            }
        }
    }
}

void BingoScreens::CardMissed(int cardID) {
    cardRevealerManager.ConveyorBeltFlashBad();
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    if (rules->Tuning().VisualFeedbackOnWrongDaub) {
        hudView->PlayWrongDaub(*rules);
    }
    TrySetCardMissHighlight(cardID);
}

void BingoScreens::WrongSkip(int cardID) {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    if (rules->Tuning().VisualFeedbackOnWrongSkip) {
        hudView->PlayWrongDaub(*rules);
    }
    TrySetCardMissHighlight(cardID);
}

void BingoScreens::TrySetCardMissHighlight(int cardID) {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    // On every board: the open cells of the missed card flash where the tuning asks for it; otherwise the daubed
    // cells shake their coins. The card flashes in the called row too.
    const bool highlight = rules->Tuning().HighlightMissedCards;
    if (highlight) {
        cardRevealerManager.OnWrongDaubOrSkip(cardID);
    }
    for (int b = 0; b < int(boards.size()); ++b) {
        BoardView& view = boards[size_t(b)];
        const BoardModel& model = rules->Boards().GetBoardModel(b);
        for (int cell = 0; cell < int(view.cells.size()) && cell < model.CellCount(); ++cell) {
            const EBoardCardState state = model.StateAt(cell);
            if (highlight && state == EBoardCardState::Unmarked &&
                view.cells[size_t(cell)].CardID_Unprotected() == cardID) {
                view.flash[size_t(cell)] = kMissHighlightTime;
            } else if (state != EBoardCardState::Unmarked) {
                view.cells[size_t(cell)].anim.SetShockHighlight();
            }
        }
    }
}

void BingoScreens::DaubCallout(EDaubType type, int points) {
    if (CalloutManager* m = callouts.TryGet()) {
        m->TriggerDaubCallout(type, points, [this](Callout& c) { flyFromCallout = Ref(&c); });
    }
}

void BingoScreens::SkipCallout(ESkipType type, int points) {
    if (CalloutManager* m = callouts.TryGet()) {
        m->TriggerSkipCallout(type, points, [this](Callout& c) { flyFromCallout = Ref(&c); });
    }
    if (points < 0) {
        cardRevealerManager.ConveyorBeltFlashBad();
    }
    // A wrong skip (a graded skip that costs points; a missed call shows as a miss).
    if (const BingoRules* rules = Rules();
        rules && points < 0 && type != ESkipType::Miss && rules->Tuning().VisualFeedbackOnWrongSkip) {
        hudView->PlayWrongDaub(*rules);
    }
}

bool BingoScreens::GradeOverSwapRow() const {
    const tivra::SceneObject* row = swapRow.TryGet();
    return row && row->ActiveInHierarchy() && !wideColumn;
}

void BingoScreens::FadeBoardCaption(float dt) {
    tivra::CanvasGroup* group = boardCaptionGroup.TryGet();
    if (!group) {
        return;
    }
    const CalloutManager* m = callouts.TryGet();
    const Callout* grade = m ? m->CurrentSkipDaubCallout() : nullptr;
    const bool covered =
        GradeOverSwapRow() && grade && grade->Owner().ActiveInHierarchy() && grade->IsShowing() && !grade->IsLeaving();
    constexpr float kFadeSeconds = 0.12f;
    const float step = dt / kFadeSeconds;
    group->alpha = covered ? std::max(0.0f, group->alpha - step) : std::min(1.0f, group->alpha + step);
}

tivra::Vec2 BingoScreens::GradeCalloutPosition() const {
    // Between the caller's table and the boards, in the custom region's own points (the column may be scaled to
    // the screen).
    const CalloutManager* m = callouts.TryGet();
    const tivra::SceneObject* region = m ? m->CustomRoot.TryGet() : nullptr;
    const tivra::SceneObject* table = calledArea.TryGet();
    if (!region || !table) {
        return {270, 400};
    }
    const auto* rect = region->GetComponent<tivra::RectTransform>();
    const tivra::RectF area = rect->ScreenRect();
    const tivra::RectF shelf = table->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float perPoint = rect->Rect().width > 0 ? area.width / rect->Rect().width : 1;
    // Side by side, the boards stand beside the table: the grades come up on the table's foot under the called
    // card, their points clear of the buttons below.
    if (wideColumn) {
        return {(shelf.x + shelf.width / 2 - area.x) / perPoint, (shelf.y - 8 * perPoint - area.y) / perPoint};
    }
    // With several boards the swap row fills that gap: the grades stand on its caption's side, clear of the board
    // buttons a player reaches for next (the caption makes way while they show).
    if (const tivra::SceneObject* buttons = GradeOverSwapRow() ? swapRow->Find("Buttons") : nullptr) {
        const tivra::RectF row = swapRow->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float left = std::max(area.x, row.x);
        const float right = buttons->GetComponent<tivra::RectTransform>()->ScreenRect().x;
        return {((left + right) / 2 - area.x) / perPoint, (row.y + row.height / 2 - area.y) / perPoint};
    }
    return {rect->Rect().width / 2, ((shelf.y + area.y + area.height) / 2 - area.y) / perPoint};
}

void BingoScreens::ShowCallout(const std::string& text, Color color) {
    tivra::Label* label = callout.TryGet();
    if (!label) {
        return;
    }
    label->SetText(text);
    label->effects.gradient = true;
    label->effects.gradientTop =
        Color(std::min(1.0f, color.r + 0.3f), std::min(1.0f, color.g + 0.3f), std::min(1.0f, color.b + 0.3f), 1);
    label->effects.gradientBottom = color;
    label->Owner().SetActive(true);
    label->Owner().SetLocalScale(0.5f);
    tivra::ScaleTo(&label->Owner(), tivra::Vec3(1, 1, 1), 0.18f);
    calloutLeft = 0.9f;
}

void BingoScreens::ScoreFlyoff(int points, const std::function<void()>& land) {
    FlyoffManager* layer = flyouts.TryGet();
    // The points of a grade leave from its callout, which gives up its own copy of them.
    Callout* from = flyFromCallout.TryGet();
    flyFromCallout = {};
    if (!layer || points == 0) {
        land();
        return;
    }
    const tivra::Canvas* c = canvas.TryGet();
    const float scale = c ? c->ScaleFactor() : 1;
    FlyoffParameters flyoff{.Type = points < 0 ? EFlyoffType::ScoreNegative : EFlyoffType::Generic,
                            .StartPosition = {lastTap.x / scale, lastTap.y / scale + 30},
                            .Str = tivra::Format("{0}", points),
                            .Scalar = float(points),
                            .FontShrink = 0.5f,
                            .OnFinish = land};
    if (from) {
        // From the callout's points, at their size, following the callout while it waits.
        from->HideText2();
        flyoff.StartPosition = from->GetFlyoffAttachPos();
        flyoff.FontSize = from->GetText2FontSize();
        flyoff.CustomStartPosition = [callout = Ref(from), at = flyoff.StartPosition] {
            const Callout* live = callout.TryGet();
            return live ? live->GetFlyoffAttachPos() : at;
        };
    }
    // With reduced effects the points count at once and only rise where they were won.
    if (!Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1)) {
        land();
        flyoff.Type = EFlyoffType::ScorePinata;
        flyoff.CustomStartPosition = nullptr;
        flyoff.OnFinish = nullptr;
    }
    layer->TriggerFlyoff(std::move(flyoff));
}

void BingoScreens::BoardRefreshed(int board, const std::vector<std::pair<int, int>>& cells) {
    if (board < 0 || board >= int(boards.size())) {
        return;
    }
    // The refreshed cells keep their old cards while they replay their completion one after another; a little
    // after the last, they all grow back in with their new cards together.
    BoardView& view = boards[size_t(board)];
    for (const auto& entry : cells) {
        const int cell = entry.first;
        if (cell < 0 || cell >= int(view.cells.size())) {
            continue;
        }
        SetCardTouchable(view.cells[size_t(cell)], false);
        view.QueueRefresh(cell);
    }
    // Its new cards come in place of the blackout's cheer.
    view._isBlackoutAnimPending = false;
}

void BingoScreens::MatchLinesUpdated() {
    uiDelegates.EmitRequestMatchButtonToRefresh();
}

void BingoScreens::StreakUpdated(EStreakState state) {
    // A combo scored: the wheel's ring bursts.
    if (NewCardTimer* t = newCardTimer.TryGet(); t && state == EStreakState::StreakBannerActive) {
        t->OnStreakActive();
    }
}

void BingoScreens::WildCardsUpdated() {}

SequencePlay BingoScreens::PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) {
    return sequenceManager.PlayBuenaSequence(blob, std::move(onComplete));
}

void BingoScreens::TriggerNextCompleteCards(int boardIndex, const std::vector<int>& cardIndex) {
    if (boardIndex < 0 || boardIndex >= int(boards.size())) {
        return;
    }
    BoardView& view = boards[size_t(boardIndex)];
    view.SetCompletedCards(cardIndex, LineDirection(cardIndex, view.size) != EBuenaVFXDirection::None);
}

void BingoScreens::MarkBlackoutPending(int boardIndex) {
    if (boardIndex >= 0 && boardIndex < int(boards.size())) {
        boards[size_t(boardIndex)]._isBlackoutAnimPending = true;
    }
}

SequencePlay BingoScreens::PlayComboSequence(int points, int streakCount, std::function<void()> onComplete) {
    return sequenceManager.PlayComboSequence(points, streakCount, std::move(onComplete));
}

void BingoScreens::FlyToScore(int points, Vec2 from, std::function<void()> land, EFlyoffType kind, float fontSize,
                              bool skipStartDelay, Ref<tivra::SceneObject> fromObject) {
    BingoWorld* w = World();
    if (!w || !w->currentGame) {
        if (land) {
            land();
        }
        return;
    }
    if (!land) {
        land = [w, points] {
            if (w->currentGame) {
                w->currentGame->UpdateScoreDisplayed(points);
            }
        };
    }
    FlyoffManager* layer = flyouts.TryGet();
    if (!layer) {
        land();
        return;
    }
    layer->TriggerFlyoff(
        {.Type = kind,
         .StartPattern = fromObject ? EFlyoffPointPattern::UITransform : EFlyoffPointPattern::UIPosition,
         .StartPosition = from,
         .StartTransform = std::move(fromObject),
         .Str = tivra::Format("{0}", points),
         .Scalar = float(points),
         .FontSize = fontSize,
         .FontShrink = 0.5f,
         .SkipStartDelay = skipStartDelay,
         .OnFinish = std::move(land)});
}

void BingoScreens::PlayBlackoutSequence(int blackoutScore) {
    sequenceManager.PlayBlackoutSequence(blackoutScore);
}

bool BingoScreens::HasSequenceActive() const {
    // The end's perfect-game panel and time bonus are waited for as the sequences are.
    const PerfectGamePanel* perfect = perfectGamePanel.TryGet();
    const HUDBonusAnimation* bonus = timeBonus.TryGet();
    return sequenceManager.HasSequenceActive() || (perfect && perfect->Running()) || (bonus && bonus->Running());
}

void BingoScreens::TimeBonus(int seconds, int points, const std::function<void()>& land) {
    HUDBonusAnimation* bonus = timeBonus.TryGet();
    const BingoRules* rules = Rules();
    if (!bonus || !rules) {
        land();
        return;
    }
    timeBonusLanding = land;
    PlayTimeBonusAnim(seconds, seconds > 0 ? points / seconds : 0);
}

void BingoScreens::PlayTimeBonusAnim(int amount, int bonusPerSecond) {
    HUDBonusAnimation* bonus = timeBonus.TryGet();
    const BingoRules* rules = Rules();
    if (!bonus || !rules) {
        return;
    }
    EndTimeBonusLoop();
    if (BingoWorld* w = World(); w && !SoundCountUpLoop.empty()) {
        const std::string_view loop = w->output.Sounds().Sound(SoundCountUpLoop);
        auto* player = w->Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true);
        if (player && !loop.empty()) {
            ScoreCountPrimary = player->PlayLoop(loop);
        }
    }
    // The loop is the count's sound: no tick of its own beside it.
    bonus->playSound =
        ScoreCountPrimary ? std::function<void(const char*)>() : [this](const char* key) { PlaySound(key); };
    if (hudView && hudView->timer) {
        tivra::ScaleTo(&hudView->timer->Owner(), tivra::Vec3(kClockScaleUp, kClockScaleUp, 1), 0.2f)
            .SetEase(tivra::Ease::OutBack);
    }
    bonus->caption->SetText(Text("time_bonus"));
    // The seconds read as the clock reads them.
    bonus->Play(amount, bonusPerSecond, rules->Tuning().RemainCardBonusDuration,
                [](int s) { return tivra::Format("{0:0}:{1:00}", s / 60, s % 60); });
}

void BingoScreens::EndTimeBonusLoop() {
    if (tivra::AudioSource* source = ScoreCountPrimary.TryGet()) {
        source->Stop();
    }
    ScoreCountPrimary = {};
}

void BingoScreens::PerfectGame(int points, const std::function<void()>& land) {
    PerfectGamePanel* panel = perfectGamePanel.TryGet();
    if (!panel) {
        land();
        return;
    }
    perfectLanding = land;
    panel->title->SetText(Text("perfect_game"));
    panel->StartAnim(points);
}

void BingoScreens::EndCallout(EEndgameType type, bool atStart) {
    CalloutManager* m = callouts.TryGet();
    if (!m) {
        return;
    }
    m->DespawnCurrentSkipDaubCallout();
    const GlobalConfig& keys = ShippedGlobalConfig();
    if (atStart) {
        m->TriggerCalloutImmediate(
            {.Type = ECalloutType::GameEnd, .Text = Text(EndGameSequenceGameState::GetCalloutTextByEndGameType(type))});
    } else {
        m->TriggerCalloutImmediate({.Type = ECalloutType::GameEnd, .Text = Text(keys.GameEndCalloutLocalize)});
    }
}

void BingoScreens::GameEnded(int, const std::vector<SubScore>&, bool, const ScoreReport& report) {
    finalReport = report;
    // The ending: the score counts up to what was shown last, then a moment later the end screen opens.
    if (auto* s = hudView->scoreDisplay.TryGet()) {
        if (const BingoRules* rules = Rules()) {
            s->SetTarget(rules->Run().ScoreDisplayed);
        }
    }
    endingWait = kEndingCinematicWait;
}

void BingoScreens::EndingCinematic(float dt) {
    if (endingWait < 0) {
        return;
    }
    endingWait -= dt;
    if (endingWait < 0) {
        endHandOver.Take(true, World() ? World()->poolsManager : Ref<TivProto::PoolsManager>(),
                         [this] { ShowEndScreen(); });
    }
}

void BingoScreens::PlayOver() {
    hudView->DespawnHud();
}

void BingoScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    const BingoRules* rules = Rules();
    if (!end || !rules) {
        return;
    }
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    // A Buena's callout still up sends its points off first, so they are handed over with the rest.
    if (Callout* c = sequenceManager._buenaSequence.CurrentBuenaCallout(); c && c->IsShowing()) {
        c->Despawn();
    }
    if (auto* layer = flyouts.TryGet()) {
        layer->AbortAllFlyoffs(true);
    }
    if (CalloutManager* m = callouts.TryGet()) {
        m->Clear();
    }
    hud->SetActive(false);
    SetBoardsVisible(false);
    const ScoreReport& r = finalReport;
    if (EndScreen* rows = scoreScreen.TryGet()) {
        rows->Prepare(r, rules->Locker(), rules->Tuning());
    }
    end->SetTitle(r.EndGameBy == "Blackout" ? Text("blackout") : Text("game_end"));
    end->Show(Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1));
    PlaySound(ShippedGlobalConfig().SoundResultsScreenMenuSounds.c_str());
}

// ---- the power-ups

void BingoScreens::BuildSlotBar(Ui bottom, BingoScreens& screens, bool) {
    // The bar stands at the left of the buttons, the slots a step apart; it takes no press until play runs.
    Ui bar = bottom.Child("PowerUps");
    bar.At({0, 0.5f}, {0, 0}, {float(PowerUpManager::kSlotCount - 1) * 80 + 74, 84});
    screens.powerUpBar = Ref(bar.Object());
    screens.powerUpBarGroup = bar.Add<tivra::CanvasGroup>();
    screens.powerUpBarGroup->interactable = false;
    for (int i = 0; i < PowerUpManager::kSlotCount; ++i) {
        PowerUpSlotView view;
        Ui slot = bar.Child("PowerUp" + std::to_string(i + 1));
        slot.At({0, 0.5f}, {float(i) * 80, 0}, {74, 84});
        view.slot = Ref(PowerUpButton::Build(slot));
        view.button = view.slot->_button;
        view.button->label = "Power-up " + std::to_string(i + 1);
        view.icon = view.slot->icon;
        view.name = view.slot->_labelText;
        view.slot->Initialize(i);
        view.slot->SetPowerUpCallback([&screens](int index) {
            if (BingoWorld* w = screens.World(); w && w->currentGame) {
                w->ReportInput("PowerUp", 0, 0, std::to_string(index), "");
                w->currentGame->PressPowerUp(index);
            }
        });
        screens.slots.push_back(view);
    }
    bar.Object()->SetActive(false);
}

void BingoScreens::BarShown() {
    if (tivra::SceneObject* bar = powerUpBar.TryGet()) {
        bar->SetActive(true);
    }
}

void BingoScreens::BarInteractable(bool interactable) {
    if (tivra::CanvasGroup* group = powerUpBarGroup.TryGet()) {
        group->interactable = interactable;
    }
}

void BingoScreens::BarHighlighted(bool lifted) {
    // Above everything of the game's canvas, the first-time popup among it, so that the slot the popup speaks of
    // shows and takes its press; put back, the bar is drawn and hit in its place again.
    tivra::SceneObject* bar = powerUpBar.TryGet();
    if (!bar) {
        return;
    }
    if (!lifted) {
        if (tivra::Canvas* lift = powerUpBarLift.TryGet()) {
            tivra::Destroy(lift);
        }
        powerUpBarLift = {};
        return;
    }
    tivra::Canvas* lift = powerUpBarLift.TryGet();
    if (!lift) {
        lift = bar->AddComponent<tivra::Canvas>();
        powerUpBarLift = Ref(lift);
    }
    const tivra::Canvas* main = canvas.TryGet();
    lift->overrideSorting = true;
    lift->sortingOrder = main ? main->sortingOrder + 1 : 1;
}

void BingoScreens::BuildTutorialPopup(Ui canvas, BingoScreens& screens) {
    // The first-time popup of a power-up or of the wild cards: a page for each.
    Ui panel = canvas.Modal("Tutorial");
    panel.Rect().SetSize({460, 430});
    // The panel lets taps through to the page's full-screen close; only GOT IT answers on it.
    panel.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    Ui root(panel.Object()->Parent());
    auto popup = root.Add<TutorialPopup>();
    screens.tutorialPopup = popup;
    struct Kind {
        ETutorialPopupType type;
        const char* name;
        const char* title;  // keys of the texts
        const char* text;
        const char* icon;
    };
    const Kind kinds[] = {
        {ETutorialPopupType::PowerUp, "PowerUpPage", "popup_power_up", nullptr, "pu_free_image"},
        {ETutorialPopupType::WildCards, "WildCardsPage", "popup_wild_title", "popup_wild_text", "wild_star"},
    };
    for (const Kind& kind : kinds) {
        Ui page = panel.Child(kind.name);
        page.Fill();
        TutorialPopupPage p;
        p.root = Ref(page.Object());
        p.title = Tivra3PrimeCommon::BigNumber(page.Child("Title").At({0.5f, 1}, {0, -24}, {420, 56}), "Label",
                                               screens.Text(kind.title), 38, Color::Hex(0xfff1a6), kGoldDeep,
                                               tivra::TextAlign::Center);
        // The power-up's page takes its power-up's name as it opens.
        if (kind.type != ETutorialPopupType::PowerUp) {
            screens.Localize(p.title, kind.title);
        }
        p.title->style.autoSize = true;
        p.title->style.minSize = 20;
        Ui icon = page.Child("Icon");
        icon.At({0.5f, 1}, {0, -90}, {120, 120});
        Box(icon, {.top = Color::Hex(0x4f6bff), .bottom = Color::Hex(0x2a36a8), .radius = 60, .shadow = true});
        Ui picture = icon.Child("Picture");
        Anchor(picture.Object(), {0.18f, 0.18f}, {0.82f, 0.82f});
        p.img_PowerupIcon = picture.Add<tivra::Image>();
        p.img_PowerupIcon->preserveAspect = true;
        p.img_PowerupIcon->raycastTarget = false;
        p.img_PowerupIcon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(kind.icon);
        p.Description = TextLabel(page.Child("Text").At({0.5f, 1}, {0, -224}, {400, 100}), "Label",
                                  kind.text ? screens.Text(kind.text) : std::string(), 20, kCream,
                                  tivra::TextAlign::Center, tivra::FontWeight::Regular);
        if (kind.text) {
            screens.Localize(p.Description, kind.text);
        }
        Ui close = page.Child("CloseBox");
        close.At({0.5f, 0}, {0, 24}, {240, 76});
        p.CloseButton = close.PrimaryButton(screens.Text("popup_got_it"));
        if (tivra::Label* gotIt = p.CloseButton->Owner().GetComponentInChildren<tivra::Label>(true)) {
            screens.Localize(Ref(gotIt), "popup_got_it");
        }
        p.CloseButton->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        p.CloseButton->onClick.Add(&screens, [popup] { popup->OnClickClose(); });
        // Under the panel, over the backdrop: the whole screen closes it too.
        Ui full = root.Child(std::string(kind.name) + "FullScreen");
        full.Fill();
        full.Object()->SetSiblingIndex(0);
        auto veil = full.Add<tivra::Image>();
        veil->color = Color(0, 0, 0, 0);
        auto* fullButton = full.Object()->AddComponent<tivra::Button>();
        fullButton->label = "Close popup";
        fullButton->pressedScale = 1;
        p.CloseButton_FullScreen = Ref(fullButton);
        fullButton->onClick.Add(&screens, [popup] { popup->OnClickClose(); });
        popup->_pages.push_back({kind.type, p});
    }
    popup->playSound = [&screens](const std::string& key) { screens.PlaySound(key.c_str()); };
    popup->_extraTimeToAbortClose = kTutorialCloseGuard;
    popup->powerUpText = [&screens](PowerUpType type, std::string& title, std::string& text, std::string& icon) {
        const BingoRules* rules = screens.Rules();
        const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
        title = screens.Text(t ? t->DisplayName : "popup_power_up");
        text = (t ? screens.Text(t->TutorialDescription) + " " : std::string()) + screens.Text("popup_power_up_ending");
        icon = PowerUpPicture(type);
        return true;
    };
    popup->onClosedByPlayer = [&screens] { screens.uiDelegates.EmitClosePowerUpButtonClicked(); };
    root.Object()->SetActive(false);
}

void BingoScreens::BuildPowerUpScreens(Ui over, BingoScreens& screens) {
    // The running free image or instant calls: its name and the time it has left, over the boards' top.
    screens.powerUpScreen = Ref(ActivePowerUpScreen::Build(over));
    screens.powerUpScreen->conveyor = screens.calledArea;
    if (InstantCardRevealerContainer* row = screens.cardRevealerManager._instantCardContainer.TryGet()) {
        screens.powerUpScreen->instantCards = Ref(&row->Owner());
    }

    // The freeze lays frost over the caller's table while it holds.
    if (tivra::SceneObject* called = screens.calledArea.TryGet()) {
        Ui veil = Ui(called).Child("Frost");
        veil.Fill();
        Box(veil, {.top = Color(0.55f, 0.85f, 1, 0.35f),
                   .bottom = Color(0.3f, 0.6f, 1, 0.2f),
                   .radius = 24,
                   .borderWidth = 4,
                   .border = Color(0.8f, 0.95f, 1, 0.9f)});
        screens.hudView->freezeScreenEffect = Ref(veil.Object());
        veil.Object()->SetActive(false);
    }
}

void BingoScreens::RefreshSlots() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const std::vector<PowerUpData>& data = rules->PowerUps().Slots();
    const bool playing = rules->CurrentState() != EGameState::EndGameSequence && rules->State() == EState::Playing;
    for (size_t i = 0; i < slots.size(); ++i) {
        PowerUpSlotView& view = slots[i];
        const PowerUpData* slot = i < data.size() ? &data[i] : nullptr;
        const bool empty = !slot || slot->Empty();
        // A power-up on its way keeps the slot unlit until it lands.
        const bool coming = view.flightsComing > 0 || view.awaitedUntil > tivra::Time::UnscaledNow();
        const bool full = slot && slot->Filled() && !empty && !coming;
        const PowerUpTuning* tuningOf = empty ? nullptr : rules->PowerUpLibrary().GetPowerUp(slot->Type);
        PowerUpButton& button = *view.slot;
        const PowerUpType type = empty ? PowerUpType::_INVAlID : slot->Type;
        if (view.shown != type) {
            view.shown = type;
            view.full = false;
            view.heardFill = 0;
            view.inUse = false;
            if (tuningOf) {
                button.SetPowerUp(*tuningOf, Text(tuningOf->SmallDisplayName));
            } else {
                button.ClearPowerUp();
            }
            view.button->label = tuningOf ? Text(tuningOf->DisplayName) : "Power-up " + std::to_string(i + 1);
        }
        if (slot && !empty) {
            // A power-up pressed into use empties its slot while it runs.
            if (slot->IsActive && !view.inUse) {
                view.inUse = true;
                view.full = false;
                view.heardFill = 0;
                button.OnPropagateActive();
            } else if (!slot->IsActive) {
                view.inUse = false;
                // Points move the gauge; a full one waits for its power-up to land, then unlocks.
                if (full && !view.full) {
                    view.full = true;
                    view.heardFill = 1;
                    button.UnlockPowerUp();
                } else if (!full && !coming && slot->FillAmount != view.heardFill) {
                    view.heardFill = slot->FillAmount;
                    view.full = false;
                    button.UpdateProgress(slot->FillAmount, true);
                }
            }
        }
        // A tap counts as soon as the power-up is the player's, whether or not its icon has landed, and while the
        // manager lets the slot take one: a press the game refused leaves the slot pressed until play returns.
        view.button->interactable = playing && slot && slot->Filled() && !empty && slot->Interactable;
    }
    // The banner stands only in the states of the power-ups that change the rules and shows their time left; a time
    // freeze, which has no state of its own, has its own look on the clock.
    const PowerUpType running = rules->CurrentPowerUp();
    const EGameState now = rules->CurrentState();
    const bool bannerState =
        now == EGameState::SwapPowerUp || now == EGameState::FreeImagePowerUp || now == EGameState::InstantCardsPowerUp;
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Owner().SetActive(bannerState && running != PowerUpType::_INVAlID);
    }
}

void BingoScreens::UpdateWildMarks(float) {
    cardRevealerManager.OnActiveWildCardsUpdated();
}

void BingoScreens::RefreshShelfCaption() {
    const BingoRules* rules = Rules();
    if (!rules || !shelfCaption) {
        return;
    }
    const bool instant = rules->CurrentState() == EGameState::InstantCardsPowerUp;
    shelfCaption->SetText(Text(instant ? "shelf_quick_three" : "shelf_called"));
}

void BingoScreens::SlotUnlockPlayed(int) {
    // The slot bar plays a slot's unlock itself, once the slot is full and its power-up has landed.
}

void BingoScreens::PowerUpUnlocked(PowerUpType type, bool, bool triggerCallout) {
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    CalloutManager* m = callouts.TryGet();
    // Without a callout (a mini-game's payout, which has flown its power-ups to their slots from its own panel
    // already) the slot plays its unlock at once.
    if (!t || !m || !triggerCallout) {
        return;
    }
    // The callout says what was won and, as it leaves, sends the power-up to the slot it filled; the slot keeps
    // its unlit look until then.
    const int slot = rules->PowerUps().LastPowerUpUnlockedIndex();
    if (slot >= 0 && slot < int(slots.size())) {
        slots[size_t(slot)].awaitedUntil = tivra::Time::UnscaledNow() + 6;
    }
    m->TriggerCallout({.Type = ECalloutType::PowerUpUnlock,
                       .Text = Text(t->DisplayName) + "!",
                       .Text2 = Text("popup_power_up"),
                       .powerUp = type,
                       .powerUpSlot = slot});
}

EFlyoffType BingoScreens::UnlockFlyoffOf(PowerUpType type) {
    switch (type) {
        case PowerUpType::TIME_FREEZE:
            return EFlyoffType::Freeze_PowerUpUnlock;
        case PowerUpType::INSTANT_CALLS:
            return EFlyoffType::Quick3_PowerUpUnlock;
        default:
            return EFlyoffType::Free_PowerUpUnlock;
    }
}

void BingoScreens::FlyPowerUpToSlot(PowerUpType type, Vec2 from, int slot, float delay, EFlyoffType kind) {
    tivra::SceneObject* layer = powerUpFlights.TryGet();
    if (slot < 0 || slot >= int(slots.size()) || !layer) {
        return;
    }
    PowerUpSlotView& view = slots[size_t(slot)];
    view.awaitedUntil = -1;
    tivra::Image* icon = nullptr;
    while (!icon && !idleFlights.empty()) {
        icon = idleFlights.back().TryGet();
        idleFlights.pop_back();
    }
    if (!icon) {
        Ui piece = Ui(layer).Child("Flight");
        piece.Rect().anchorMin = piece.Rect().anchorMax = {0, 0};
        piece.Rect().sizeDelta = {96, 96};
        icon = piece.Add<tivra::Image>().Get();
        icon->preserveAspect = true;
        icon->raycastTarget = false;
    }
    icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerUpPicture(type));
    tivra::SceneObject& object = icon->Owner();
    tivra::RectTransform& rect = *object.GetComponent<tivra::RectTransform>();
    rect.anchoredPosition = from;
    object.SetLocalScale(1);
    object.SetActive(delay <= 0);
    ++view.flightsComing;
    ++flightsInAir;
    // It leaves with a little lift, curves down into the slot and shrinks to the slot's icon as it goes.
    const Vec2 to = CanvasPointOf(view.icon->Owner());
    // The kind's flight: its wait, its length and its landing note.
    const FlyoffManager* manager = flyouts.TryGet();
    const FlyoffTuning* tuning = manager ? manager->library.GetTuning(kind) : nullptr;
    const float seconds = tuning ? tuning->Duration : 0.55f;
    const std::string landing = tuning ? tuning->FinishSound : std::string();
    tivra::Sequence flight(&object);
    flight.AppendInterval(delay + (tuning ? tuning->MoveStartDelay : 0));
    flight.AppendCallback([&object] { object.SetActive(true); });
    flight.Append(tivra::TweenProgress(&object, seconds, [&object, &rect, from, to](float k) {
        const float lift = 60 * std::sin(k * 3.14159265f) * (1 - k);
        rect.anchoredPosition = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k - lift};
        object.SetLocalScale(1.3f - 0.7f * k);
    }));
    flight.AppendCallback([this, slot, landing, icon = tivra::Ref<tivra::Image>(icon)] {
        if (tivra::Image* i = icon.TryGet()) {
            i->Owner().SetActive(false);
            idleFlights.push_back(icon);
        }
        if (!landing.empty()) {
            PlaySound(landing.c_str());
        }
        --flightsInAir;
        if (slot < int(slots.size())) {
            PowerUpSlotView& v = slots[size_t(slot)];
            v.flightsComing = std::max(0, v.flightsComing - 1);
        }
    });
}

void BingoScreens::PowerUpStarted(PowerUpType type) {
    AbortAllSequence(false);
    if (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS) {
        cardRevealerManager.ShrinkCurrentCard(type == PowerUpType::INSTANT_CALLS);
    }
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Open(type, t ? Text(t->DisplayName) : std::string(), t ? t->BaseColor : 0xff1f8fffu,
                t ? t->ReadySprite : std::string());
    }
    // The two card power-ups light the conveyor in their colour.
    if (t && (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS)) {
        cardRevealerManager.ConveyorBeltStartPowerup(ColorOf(t->BaseColor));
    }
}

void BingoScreens::PowerUpEnded(PowerUpType type) {
    if (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS) {
        cardRevealerManager.GrowCurrentCard();
    }
    cardRevealerManager.ConveyorBeltEndPowerup();
    hudView->DespawnSearchLight();
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Close();
    }
}

void BingoScreens::InstantCardsShown(const std::vector<int>& cards) {
    // Their row deals them one after another.
    cardRevealerManager.ShowInstantCard(cards);
    RefreshShelfCaption();
    PlaySound("CardCalled");
}

void BingoScreens::TimeFreezeStart() {
    hudView->OnTimeFreezeStart();
    cardRevealerManager.SetTimerFrozen(true);
    // The freeze's callout stands while it runs, its bar running down with the freeze's time.
    if (CalloutManager* m = callouts.TryGet()) {
        m->Despawn(ECalloutType::FreezeTimePowerUpActive);
        m->TriggerCalloutImmediate({.Type = ECalloutType::FreezeTimePowerUpActive,
                                    .Text = Text("time_freeze"),
                                    .icon = "timer_flake",
                                    .color = 0x38bdf8});
    }
}

void BingoScreens::TimeFreezeEnds() {
    hudView->OnTimeFreezeEnds();
    cardRevealerManager.SetTimerFrozen(false);
}

void BingoScreens::ShowTutorialPopup(const GameTutorialData& data) {
    uiDelegates.EmitShowTutorialPopup(data);
}

void BingoScreens::CloseTutorialPopup() {
    uiDelegates.EmitClosePowerUpTutorial();
}

// ---- hints

void BingoScreens::OpenHint(const HintTooltipSpec& spec) {
    TooltipManager* manager = tooltips.TryGet();
    if (!manager) {
        return;
    }
    if (!manager->pools && World()) {
        manager->pools = World()->poolsManager;
    }
    // One hint at a time: the one open goes, quietly, as the next comes.
    const int serial = ++hintSerial;
    hint.Kill();
    hintTarget = spec.Target;
    UIToolTip::TooltipSpec tip;
    tip.Text = spec.Text;
    tip.Target = Ref(const_cast<tivra::SceneObject*>(HintTargetObject(spec.Target)));
    tip.TargetSpace = spec.worldSpace ? UIToolTip::ETargetSpace::World : UIToolTip::ETargetSpace::UI;
    tip.Orientation = spec.Orientation >= 0 && spec.Orientation <= int(UIToolTip::EOrientation::QT_Above)
                          ? UIToolTip::EOrientation(spec.Orientation)
                          : UIToolTip::EOrientation::Above;
    tip.AutoCloseTime = spec.AutoCloseTime;
    tip.LocalOffset = {spec.localOffsetX, spec.localOffsetY};
    tip.ShowArrow = spec.ShowArrow;
    // The arrow points at the missed card of the called row, or else at the control itself as the bubble keeps on
    // the screen; a swipe's bubble stands in the middle of the boards, without one.
    if (spec.arrowCardId >= 0) {
        tip.ArrowTarget = Ref(const_cast<tivra::SceneObject*>(cardRevealerManager.GetCardTransform(spec.arrowCardId)));
    } else {
        tip.ArrowTarget = tip.Target;
    }
    if (spec.Target == HintTarget::Boards) {
        tip.ShowArrow = false;
        tip.ArrowTarget = {};
        tip.LocalOffset.y -= 95;
    }
    tip.OnClose = [this, serial] {
        if (serial != hintSerial) {
            return;
        }
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->currentGame->HintClosed();
        }
    };
    hint = manager->OpenToolTip(tip);
    // A tap on the bubble asks the hints to close it.
    if (UIToolTip* open = hint.poolObject()) {
        if (tivra::SceneObject* face =
                open->obj_ToolTipFrame ? open->obj_ToolTipFrame->Owner().Find("Face") : nullptr) {
            CardPiece* tap = face->GetComponent<CardPiece>();
            if (!tap) {
                tap = face->AddComponent<CardPiece>();
                tap->name = "Hint";
            }
            tap->onTap = [this](Vec2) {
                if (BingoWorld* w = World(); w && w->currentGame) {
                    w->currentGame->TapHint();
                }
            };
        }
    }
}

const tivra::SceneObject* BingoScreens::HintTargetObject(HintTarget target) const {
    return target == HintTarget::BuenaButton  ? &buenaButton->Owner()
           : target == HintTarget::Conveyor   ? calledArea.TryGet()
           : target == HintTarget::PowerUpBar ? (slots.empty() ? nullptr : &slots[0].slot->Owner())
           : target == HintTarget::Boards     ? boardsArea.TryGet()
                                              : &skipButton->Owner();
}

void BingoScreens::HintAutoCloseTime(float seconds) {
    if (UIToolTip* open = hint.poolObject()) {
        open->UpdateAutoCloseTime(seconds);
    }
}

void BingoScreens::CloseHint() {
    // The hints close it themselves: it reports no closing to them.
    ++hintSerial;
    hint.Kill();
}

// The finger points at what the open hint speaks of: it taps a button or a card, or swipes across the boards.
void BingoScreens::FingerPointer(bool shown) {
    tivra::SceneObject* f = finger.TryGet();
    if (!f) {
        return;
    }
    f->SetActive(shown);
    if (!shown) {
        return;
    }
    const HintTarget target = hintTarget;
    const tivra::SceneObject* at = target == HintTarget::BuenaButton ? &buenaButton->Owner()
                                   : target == HintTarget::Conveyor  ? currentCardSpot.TryGet()
                                   : target == HintTarget::PowerUpBar
                                       ? (slots.empty() ? nullptr : &slots[0].slot->Owner())
                                   : target == HintTarget::Boards ? boardsArea.TryGet()
                                                                  : &skipButton->Owner();
    const tivra::SceneObject* over = f->Parent();
    fingerAt = at && over ? CanvasPointOf(*at) - CanvasPointOf(*over) : Vec2{0, 0};
    fingerSwipes = target == HintTarget::Boards;
    fingerClock = 0;
}

// ---- the mini-games

void BingoScreens::MiniGameCallout(EMiniGameType) {
    PlaySound("Combo");
    // The mini-game opens as its callout leaves.
    auto open = [this] { uiDelegates.EmitOpenMiniGameScreen(); };
    CalloutManager* m = callouts.TryGet();
    if (!m) {
        open();
        return;
    }
    m->TriggerCallout({.Type = ECalloutType::MiniGameUnlock,
                       .Text = Text("bonus"),
                       .Text2 = Text("ready"),
                       .OnDespawnComplete = [open](Callout&) { open(); }});
}

void BingoScreens::MiniGameLeft() {
    if (MiniGameContainerScreen* m = miniGame.TryGet()) {
        m->Close();
    }
}

// ---- every frame

void BingoScreens::RefreshHud() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    hudView->Refresh(*rules);
    RefreshBuenaButton();
}

void BingoScreens::RefreshBuenaButton() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const int ready = rules->Run().MatchLinesCount(rules->Tuning().EnableMultiBoardBuena);
    buenaCount->Owner().SetActive(ready > 0);
    buenaCount->SetText(std::to_string(ready));
    if (MatchLineButton* button = matchLineButton.TryGet()) {
        button->SetInteractable(*rules);
    }
}

void BingoScreens::SkipIntro() {
    if (introTime >= 0) {
        UpdateIntro(kIntroSeconds);
    }
}

void BingoScreens::UpdateIntro(float dt) {
    if (introTime < 0 || !startScreen) {
        return;
    }
    introTime += dt;
    // The fan is dealt card by card, the logo pops in with the caller's call of the title, then the buttons rise.
    auto pop = [this](tivra::SceneObject* object, float at, float seconds) {
        if (object) {
            const float t = std::clamp((introTime - at) / seconds, 0.0f, 1.0f) - 1;
            constexpr float kOvershoot = 1.70158f;
            object->SetLocalScale(introTime >= at + seconds ? 1 : 1 + t * t * ((kOvershoot + 1) * t + kOvershoot));
        }
    };
    for (size_t i = 0; i < rainCards.size(); ++i) {
        tivra::SceneObject* root = rainCards[i].root.TryGet();
        pop(root ? root->Parent() : nullptr, 0.05f + 0.07f * float(i), 0.25f);
    }
    constexpr float kLogoAt = 0.4f;
    pop(startScreen->logo ? &startScreen->logo->Owner() : nullptr, kLogoAt, 0.3f);
    if (!introLogoShown && introTime >= kLogoAt) {
        introLogoShown = true;
        startScreenEvents->AnimEvent_FireworkSound();
        startScreenEvents->AnimEvent_LogoSpawned();
    }
    for (tivra::Button* b : {startScreen->_buttonStart.TryGet(), startScreen->_buttonHTP.TryGet(),
                             startScreen->_buttonSettings.TryGet(), startScreen->_buttonHTPAdvance.TryGet()}) {
        pop(b ? &b->Owner() : nullptr, 0.6f, 0.2f);
    }
    if (introTime >= kIntroSeconds) {
        introTime = -1;
        if (tivra::SceneObject* skip = introSkip.TryGet()) {
            skip->SetActive(false);
        }
    } else if (tivra::SceneObject* skip = introSkip.TryGet()) {
        skip->SetActive(true);
    }
}

void BingoScreens::UpdateRain(float dt) {
    RainOfCards* r = rainOfCards.TryGet();
    if (!r || !rain || !rain->ActiveSelf()) {
        return;
    }
    // The cards fall on the game's time (a menu over the start screen holds them) and shrink away in real time.
    const BingoWorld* w = World();
    r->Tick(dt * (w ? w->timeScale : 1.0f), dt);
}

void BingoScreens::AccelButtonActive(bool engaged) {
    uiDelegates.EmitAccelButtonActive(engaged);
}

void BingoScreens::AccelActivated() {
    for (AccelButton* button : {hudView->_accelButton.TryGet(), pyramid ? pyramid->accelBtn.TryGet() : nullptr}) {
        if (button) {
            button->OnAccelActivated();
        }
    }
    // One accepted hold jumps the count to its last number, and the boards stand at once where they rise to.
    hudView->SkipCountdown();
    if (SwipeController* s = swipe.TryGet()) {
        s->OnIntroEnds();
    }
}

void BingoScreens::UpdateFinger(float dt) {
    if (tivra::SceneObject* f = finger.TryGet(); f && f->ActiveSelf()) {
        fingerClock += dt;
        // A tap: down onto the target and up again; a swipe: across the boards and back.
        const Vec2 offset = fingerSwipes ? Vec2{std::sin(fingerClock * 2.4f) * 120, -40}
                                         : Vec2{18, -30 - 14 * std::abs(std::sin(fingerClock * 3.5f))};
        f->GetComponent<tivra::RectTransform>()->anchoredPosition = fingerAt + offset;
    }
}

void BingoScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    UpdateRain(dt);
    UpdateIntro(dt);
    hudView->TickColorFade(dt);
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    hudView->OnStreakUpdate(*rules);
    hudView->UpdateSettingsButton(*rules);
    UpdateFinger(dt);
    UpdateWildMarks(tivra::Time::DeltaTime() * (World() ? World()->timeScale : 1.0f));
    // The presentation runs on the rules' time: the accelerate button speeds it, an open menu holds it.
    const BingoWorld* w = World();
    const float scaled = tivra::Time::DeltaTime() * (w ? w->timeScale : 1.0f);
    sequenceManager._buenaSequence.Step(scaled);
    if (BlacoutPyramid* p = pyramid.TryGet()) {
        p->Tick(scaled);
    }
    sequenceManager._blackoutSequence.Step(scaled);
    if (ComboBanner* combo = comboBanner.TryGet()) {
        combo->Tick(scaled);
    }
    sequenceManager._comboSequence.Step(scaled);
    if (PerfectGamePanel* perfect = perfectGamePanel.TryGet()) {
        perfect->Tick(scaled);
    }
    if (HUDBonusAnimation* bonus = timeBonus.TryGet()) {
        bonus->Tick(scaled);
    }
    if (MiniGameContainerScreen* m = miniGame.TryGet()) {
        m->Tick(scaled);
    }
    UpdateBoardsAnimation(scaled);
    FadeBoardCaption(dt);
    if (calloutLeft > 0) {
        calloutLeft -= scaled;
        if (calloutLeft <= 0) {
            callout->Owner().SetActive(false);
        }
    }
    hudView->Tick(scaled);
    if (hudView->countdown->Owner().ActiveSelf()) {
        PlaceCountdown();
    }
    skipRule->Tick(*rules, scaled);
    if (ComboDisplay* c = comboDisplay.TryGet()) {
        const GameState& run = rules->Run();
        c->isButtonReady = SkipButton::GetInteractable(*rules);
        c->OnStreakUpdate(run.StreakState, run.ActiveStreakCount);
        c->Tick(scaled);
    }
    RefreshHud();
    // Each new number of the countdown, and its start, is a tick on the interface's hub.
    if (const int shown = hudView->CountdownShown(); shown != heardCountdown && (shown > 0 || heardCountdown > 0)) {
        if (IntroCountdown* intro = hudView->introCountdown.TryGet()) {
            intro->EmitFor(shown);
        }
    }
    heardCountdown = hudView->CountdownShown();
    RefreshSlots();
    RefreshShelfCaption();
    cardRevealerManager.Tick(scaled);
    RefreshBoards();
    EndingCinematic(scaled);
}

void BingoScreens::ShapeColumn() {
    tivra::SceneObject* c = column.TryGet();
    const tivra::SceneObject* parent = c ? c->Parent() : nullptr;
    const auto* outer = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    Tivra3PrimeCommon::FitHeight* fit = columnFit.TryGet();
    if (!outer || !fit || outer->Rect().height <= 0) {
        return;
    }
    // A window a quarter wider than it is tall takes the column's halves side by side.
    const bool wide = outer->Rect().width >= 1.25f * outer->Rect().height;
    // The bunting hangs over the clock's half in play, as over the column upright.
    if (tivra::SceneObject* flags = bunting.TryGet()) {
        const tivra::SceneObject* game = hud.TryGet();
        const float x = wide && game && game->ActiveInHierarchy() ? -270 * c->LocalScale().x : 0;
        auto* r = flags->GetComponent<tivra::RectTransform>();
        if (r->anchoredPosition.x != x) {
            r->anchoredPosition.x = x;
        }
    }
    if (wide == wideColumn) {
        return;
    }
    wideColumn = wide;
    if (CamResize* resize = camResize.TryGet()) {
        resize->fillZone = wide;
    }
    spreadFor = -1;
    auto place = [](const Ref<tivra::SceneObject>& o, Vec2 anchor, Vec2 offset, Vec2 size) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
        }
    };
    auto stretch = [this](float left, float bottom, float right, float top) {
        for (const Ref<tivra::SceneObject>& o : {boardsArea, overArea}) {
            if (tivra::SceneObject* object = o.TryGet()) {
                object->GetComponent<tivra::RectTransform>()->Stretch(left, bottom, right, top);
            }
        }
    };
    const Ref<tivra::SceneObject> bonus = timeBonus ? Ref(&timeBonus->Owner()) : Ref<tivra::SceneObject>();
    auto* rect = c->GetComponent<tivra::RectTransform>();
    if (wide) {
        // Two halves of the design's width at the height of the design's boards and their rows: the play reads as
        // large as on a phone held upright.
        fit->shortest = fit->tallest = 0;
        rect->sizeDelta = {1080, 540};
        place(topBar, {0, 1}, {10, -10}, {520, 146});
        place(calledArea, {0, 1}, {10, -176}, {520, 196});
        place(bonus, {0, 1}, {80, -150}, {380, 66});
        place(bottomBar, {0, 0}, {10, 16}, {520, 92});
        place(swapRow, {1, 1}, {-10, -8}, {520, 56});
        stretch(546, 10, 6, 72);
        return;
    }
    fit->shortest = 960;
    fit->tallest = 1240;
    rect->sizeDelta = {540, 960};
    place(topBar, {0.5f, 1}, {0, -10}, {520, 146});
    place(calledArea, {0.5f, 1}, {0, -164}, {520, 196});
    place(bonus, {0.5f, 1}, {0, -150}, {380, 66});
    place(bottomBar, {0.5f, 0}, {0, 16}, {520, 92});
    place(swapRow, {0.5f, 1}, {0, -366}, {520, 56});
    stretch(6, 118, 6, 426);
}

void BingoScreens::ShapeStartColumn() {
    tivra::SceneObject* c = startScreen ? startScreen->_contentParentGO.TryGet() : nullptr;
    auto* fit = c ? c->GetComponent<Tivra3PrimeCommon::FitHeight>() : nullptr;
    const tivra::Canvas* screen = canvas.TryGet();
    const auto* room = screen ? screen->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !fit || !room || room->Rect().height <= 0) {
        return;
    }
    const bool wide = room->Rect().width >= 1.25f * room->Rect().height;
    if (wide == startWide) {
        return;
    }
    startWide = wide;
    // Wide, the title's half (the fan, the rays, the title and its sparkles, all hung from the top) stands on the
    // left and the buttons' half (stood on the foot) on the right, as large as the window's height allows.
    // The title's half rises a little into the room its column leaves above the fan.
    static constexpr float kTitleRise = 60;
    c->GetComponent<tivra::RectTransform>()->sizeDelta = wide ? Vec2{1080, 540} : Vec2{540, 960};
    fit->fitWidth = wide;
    for (size_t i = 0; i < c->ChildCount(); ++i) {
        auto* r = c->Child(i)->GetComponent<tivra::RectTransform>();
        if (!r || r->anchorMin != r->anchorMax || (r->anchorMin.y != 0 && r->anchorMin.y != 1) ||
            (r->anchorMin.x != 0.5f && r->anchorMin.x != 0.25f && r->anchorMin.x != 0.75f)) {
            continue;
        }
        const bool top = r->anchorMin.y == 1;
        r->anchorMin.x = r->anchorMax.x = !wide ? 0.5f : top ? 0.25f : 0.75f;
        if (top) {
            r->anchoredPosition.y += wide ? kTitleRise : -kTitleRise;
        }
    }
}

void BingoScreens::ShapeMiniGameColumn() {
    MiniGameContainerScreen* m = miniGame.TryGet();
    tivra::SceneObject* c = m && m->root ? m->root->Find("Column") : nullptr;
    const tivra::Canvas* screen = canvas.TryGet();
    const auto* room = screen ? screen->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !room || room->Rect().height <= 0) {
        return;
    }
    const bool wide = room->Rect().width >= 1.25f * room->Rect().height;
    if (wide == miniGameWide) {
        return;
    }
    miniGameWide = wide;
    // Wide, the title, its line and the points won (hung from the top) stand on the left and the field on the
    // right, its pieces as large as the window's height allows; the outro stays in the middle over both.
    static constexpr float kFieldDown = 60, kTitleDown = 200;
    c->GetComponent<tivra::RectTransform>()->sizeDelta = wide ? Vec2{1100, 680} : Vec2{540, 960};
    if (auto* fit = c->GetComponent<Tivra3PrimeCommon::FitHeight>()) {
        fit->fitWidth = wide;
    }
    // The intro's title, picture and line stand with them.
    std::vector<tivra::SceneObject*> hung;
    for (size_t i = 0; i < c->ChildCount(); ++i) {
        hung.push_back(c->Child(i));
    }
    if (tivra::SceneObject* intro = m->intro.TryGet()) {
        for (size_t i = 0; i < intro->ChildCount(); ++i) {
            hung.push_back(intro->Child(i));
        }
    }
    for (tivra::SceneObject* child : hung) {
        auto* r = child->GetComponent<tivra::RectTransform>();
        if (!r || r->anchorMin != r->anchorMax) {
            continue;
        }
        if (child == m->field.TryGet()) {
            r->anchorMin.x = r->anchorMax.x = wide ? 0.75f : 0.5f;
            r->anchoredPosition.y = wide ? 0 : -kFieldDown;
        } else if (r->anchorMin.y == 1 && (r->anchorMin.x == 0.5f || r->anchorMin.x == 0.25f)) {
            r->anchorMin.x = r->anchorMax.x = wide ? 0.25f : 0.5f;
            r->anchoredPosition.y += wide ? -kTitleDown : kTitleDown;
        }
    }
    // The column draws smaller on a wide window (its height fitted to the screen's): the game's line takes a larger
    // letter and a third line there, and the points won step down below it, so that all of it reads.
    static constexpr float kLineDown = 10, kPointsDown = 24;
    if (tivra::Label* line = m->_descriptionText.TryGet()) {
        line->style.size = wide ? 24.0f : 19.0f;
        auto* r = line->Owner().Parent()->GetComponent<tivra::RectTransform>();
        r->sizeDelta = wide ? Vec2{500, 90} : Vec2{480, 60};
        r->anchoredPosition.y += wide ? -kLineDown : kLineDown;
    }
    if (tivra::Label* points = m->points.TryGet()) {
        points->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchoredPosition.y +=
            wide ? -kPointsDown : kPointsDown;
    }
}

void BingoScreens::ShapeEndScreen() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const auto* room = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!e || !room || room->Rect().height <= 0) {
        return;
    }
    // Wide, the card in its two columns with the title and buttons beside it, drawn as large as the screen holds.
    const tivra::Vec2 size = room->Size();
    const bool wide = size.x >= 1.25f * size.y;
    static constexpr float kBesideCard = 600;  // the title's and buttons' room beside the card, and margins
    const tivra::Vec2 card = e->options.wideSize;
    const float scale =
        wide ? std::clamp(std::min(size.y / (card.y + 140), size.x / (card.x + kBesideCard)), 0.3f, 2.0f) : 1.0f;
    if (wide == endWide && scale == endScale) {
        return;
    }
    endWide = wide;
    endScale = scale;
    e->SetLandscape(wide, true);
    if (!wide) {
        return;
    }
    // The card, the title and the buttons draw at that scale about the middle; the veil behind still covers all.
    for (const char* name : {"TitleSpot", "Card", "SubmitSpot", "PlayAgainSpot"}) {
        if (tivra::SceneObject* spot = e->Owner().Find(name)) {
            auto* r = spot->GetComponent<tivra::RectTransform>();
            r->anchoredPosition = r->anchoredPosition * scale;
            spot->SetLocalScale(scale);
        }
    }
}

void BingoScreens::SpreadColumn() {
    tivra::SceneObject* c = column.TryGet();
    if (!c || wideColumn) {
        return;
    }
    // A column taller than the design spreads the room evenly between its rows rather than round the boards: a
    // share above the top bar, between each two rows and below the buttons, and a little more room for the boards.
    const float extra = std::max(0.0f, c->GetComponent<tivra::RectTransform>()->sizeDelta.y - 960);
    if (extra == spreadFor) {
        return;
    }
    spreadFor = extra;
    auto top = [](const Ref<tivra::SceneObject>& o, float y) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->anchoredPosition.y = y;
        }
    };
    top(topBar, -10 - 0.1f * extra);
    top(calledArea, -164 - 0.25f * extra);
    top(swapRow, -366 - 0.4f * extra);
    top(bottomBar, 16 + 0.12f * extra);
    for (const Ref<tivra::SceneObject>& o : {boardsArea, overArea}) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->Stretch(6, 118 + 0.27f * extra, 6, 426 + 0.55f * extra);
        }
    }
}

void BingoScreens::OnLateUpdate() {
    ShapeColumn();
    ShapeStartColumn();
    ShapeMiniGameColumn();
    ShapeEndScreen();
    SpreadColumn();
    LayoutBoards();
}

// ---- the settings screen's clock

bool BingoSettingsClock::IsPaused() const {
    // An open menu holds the game while its pause allowance lasts; the world tells the rules every frame.
    return rules != nullptr;
}

float BingoSettingsClock::GameTimeLeft() const {
    return rules ? std::max(0.0f, rules->Locker().TimeRemaining()) : 0.0f;
}

float BingoSettingsClock::PauseTimeLeft() const {
    return rules ? std::max(0.0f, rules->Locker().PauseTimeRemaining()) : 0.0f;
}

}  // namespace Tivra3PrimeLoteria
