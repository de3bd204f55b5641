#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/menu_intro.h"
#include "games/freecell/world/game_proto_world.h"
#include "games/freecell/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Ref;
using tivra::Vec2;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// The clock as the HUD shows it: whole minutes, a colon and two digits of seconds.
std::string ClockText(int seconds) {
    const int s = std::max(0, seconds);
    return tivra::Format("{0}:{1}", s / 60, (s % 60 < 10 ? "0" : "") + std::to_string(s % 60));
}

const tivra::Color kStudy = tivra::Color::Hex(0x7ff3e0);

void SetActive(const Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

// Anchored at the canvas's lower left, centred on the point.
void PlaceCentre(tivra::RectTransform* rect, Vec2 point, Vec2 size) {
    rect->Place({0, 0}, point, size);
    rect->pivot = {0.5f, 0.5f};
}

void SetInteractable(const Ref<tivra::Button>& button, bool on) {
    if (tivra::Button* b = button.TryGet()) {
        b->interactable = on;
    }
}

}  // namespace

GameProtoWorld& FreecellScreens::GameWorld() {
    return World<GameProtoWorld>();
}

UI& FreecellScreens::Root() {
    return *GameWorld().Owner().GetComponentInChildren<UI>(true);
}

void FreecellScreens::PlayKey(const char* key) {
    GameWorld().PlayNamedSound(key);
}

void FreecellScreens::Wire(Ref<tivra::Button> button, void (FreecellScreens::*method)()) {
    tivra::Ref<FreecellScreens> self(this);
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, [self, method] {
            if (FreecellScreens* s = self.TryGet()) {
                (s->*method)();
            }
        });
    }
}

Praise Praise::For(float intensity) {
    if (intensity > 0.76f) {
        return {"AMAZING!", 0.8f, tivra::Color(1, 0.35f, 0, 1)};
    }
    if (intensity > 0.51f) {
        return {"INCREDIBLE!", 0.7f, tivra::Color(0.8f, 0, 1, 1)};
    }
    if (intensity > 0.26f) {
        return {"AWESOME!", 0.8f, tivra::Color(0.4f, 0, 1, 1)};
    }
    if (intensity > 0.01f) {
        return {"GREAT!", 1, tivra::Color(1, 0.9f, 0, 1)};
    }
    return {"GOOD!", 0.9f, tivra::Color(0, 1, 0.35f, 1)};
}

void FreecellScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.presentation = this;
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->screens = this;
    }
    tivra::Ref<FreecellScreens> self(this);
    Wire(playButton, &FreecellScreens::PlayPressed);
    Wire(howToPlayButton, &FreecellScreens::HowToPlayPressed);
    Wire(settingsButton, &FreecellScreens::OpenSettings);
    Wire(hudSettingsButton, &FreecellScreens::OpenSettings);
    Wire(endButton, &FreecellScreens::OpenQuit);
    Wire(tooltipClose, &FreecellScreens::CloseToolTipPressed);
    if (tivra::Button* b = undoButton.TryGet()) {
        b->onClick.Add(this, [self] {
            if (FreecellScreens* s = self.TryGet(); s && s->GameWorld().currentGame) {
                s->GameWorld().currentGame->Undo(PointerInfo{});
            }
        });
    }
    if (tivra::Button* b = shortcutButton.TryGet()) {
        b->onClick.Add(this, [self] {
            if (FreecellScreens* s = self.TryGet(); s && s->GameWorld().currentGame) {
                s->GameWorld().currentGame->FoundationShortcut(PointerInfo{});
            }
        });
    }
    if (tivra::Button* b = skipButton.TryGet()) {
        b->onClick.Add(this, [self] {
            if (FreecellScreens* s = self.TryGet(); s && s->menuIntro) {
                s->menuIntro->Skip();
            }
        });
    }
    WireShared();
    if (prizeMeter) {
        prizeMeter->playSound = [self](const char* key) {
            if (FreecellScreens* s = self.TryGet()) {
                s->PlayKey(key);
            }
        };
    }
    if (score && prizeMeter) {
        score->ScoreDisplayChanged.Add(this, [self](int shown) {
            if (FreecellScreens* s = self.TryGet(); s && s->prizeMeter && s->prizeMeter->Owner().ActiveSelf()) {
                s->prizeMeter->OnScoreDisplayChanged(shown);
            }
        });
    }
    if (cameraFit) {
        cameraFit->onModeChange = [self](Tivra3PrimeCommon::ScreenShape shape) {
            if (FreecellScreens* s = self.TryGet()) {
                s->SetLandscape(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
            }
        };
    }
    if (InputHandler* in = input.TryGet()) {
        in->world = &world;
        in->onPointerDown = [self] {
            FreecellScreens* s = self.TryGet();
            if (!s) {
                return;
            }
            s->Root().OnPointerDown();
            if (Tivra3PrimeCommon::EndScreen* e = s->endScreen.TryGet(); e && e->Shown()) {
                e->FinishNow();
            }
        };
    }
    // The background follows the scheme in use.
    colors->updateColors.Add(this, [self] {
        FreecellScreens* s = self.TryGet();
        if (GlyphBackground* g = s ? s->background.TryGet() : nullptr) {
            g->SetColors(s->colors->background);
        }
    });
    colors->Load(&colors->indigo);
    if (GlyphBackground* g = background.TryGet()) {
        g->SetColors(colors->background);
    }
    SetBackgroundAnimation(PlayerSettings::BackgroundAnimationEnabled());
}

void FreecellScreens::WireShared() {
    tivra::Ref<FreecellScreens> self(this);
    auto play = [self](const char* key) {
        if (FreecellScreens* s = self.TryGet()) {
            s->PlayKey(key);
        }
    };
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->playSound = play;
        st->clock = [self]() -> TivProto::ProtoTimer* {
            FreecellScreens* s = self.TryGet();
            return s ? s->GameWorld().gameTimer.TryGet() : nullptr;
        };
        st->gameRunning = [self] {
            FreecellScreens* s = self.TryGet();
            return s && s->GameWorld().currentGame != nullptr;
        };
        st->allowedToOpen = [self] {
            FreecellScreens* s = self.TryGet();
            const GameLogic* game = s ? s->GameWorld().currentGame.get() : nullptr;
            return !game || game->IsAllowedToOpenSettings();
        };
        st->volumesChanged = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                if (auto* p = s->GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
                    p->ApplyVolumes();
                }
            }
        };
        st->effectsChanged = [self](bool animated) {
            if (FreecellScreens* s = self.TryGet()) {
                s->SetBackgroundAnimation(animated);
            }
        };
        st->onOpened = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->CleanupToolTips();
            }
        };
        st->onEndGame = [self] {
            FreecellScreens* s = self.TryGet();
            if (s && s->settings) {
                s->settings->Close();
                s->EndGamePressed();
            }
        };
        // The left-handed layout: portrait only.
        if (!st->switches.empty()) {
            st->switches[0].get = [self] {
                FreecellScreens* s = self.TryGet();
                return s && PlayerSettings::LeftHandedEnabled(s->landscape);
            };
            st->switches[0].set = [self](bool on) {
                if (FreecellScreens* s = self.TryGet()) {
                    PlayerSettings::SetFlag(PlayerSettings::kLeftHandedEnabledSettingKey, on);
                    s->SetLeftHanded(PlayerSettings::LeftHandedEnabled(s->landscape));
                }
            };
            st->switches[0].shown = [self] {
                FreecellScreens* s = self.TryGet();
                return s && !s->landscape;
            };
        }
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->playSound = play;
        q->onOpened = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->CleanupToolTips();
            }
        };
        q->onConfirm = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->EndGamePressed();
            }
        };
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
        // The last page's button plays, when the pages were opened from their own button.
        h->onPlay = [self] {
            FreecellScreens* s = self.TryGet();
            if (s && !s->GameWorld().currentGame && !s->Root().EndSequenceStarted()) {
                s->PlayPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->loading = loading;
        e->playSound = play;
        e->playMusic = [self](const char* music) {
            if (FreecellScreens* s = self.TryGet()) {
                s->GameWorld().PlayMusic(music);
            }
        };
        e->onSubmit = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->SubmitPressed();
            }
        };
        e->onPlayAgain = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->PlayAgainPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->playSound = play;
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->target = [self] {
            FreecellScreens* s = self.TryGet();
            return s ? s->ScoreOnCanvas() : Vec2(400, 1100);
        };
        f->arrive = [self](int points) {
            FreecellScreens* s = self.TryGet();
            if (s && s->score) {
                s->score->Add(points);
            }
        };
    }
    if (MenuIntro* m = menuIntro.TryGet()) {
        m->onComplete = [self] {
            if (FreecellScreens* s = self.TryGet()) {
                s->startFireworksLeft = 0;
            }
        };
    }
}

void FreecellScreens::SetBackgroundAnimation(bool on) {
    if (GlyphBackground* g = background.TryGet()) {
        g->enableAnimation = on;
    }
    if (Tivra3PrimeCommon::Fireworks* f = startFireworks.TryGet()) {
        f->Owner().SetActive(on);
    }
}

// --- start and help

bool FreecellScreens::DealSkipped() const {
    const InputHandler* in = input.TryGet();
    return in && in->skipped;
}

void FreecellScreens::ModeKnown(int m) {
    mode = std::clamp(m, 0, UI::kGameModes - 1);
    GameProtoWorld& world = GameWorld();
    const bool partner = world.DataConfig && world.DataConfig->SkinName.Get() == kPartnerSkin;
    partnerSkin = partner;
    if (partner) {
        for (auto& object : ZorwickHideObjects) {
            SetActive(object, false);
        }
    }
    // The partner skin wears its own palette and logo.
    colors->SetColorScheme(partner ? &colors->plum : &colors->indigo);
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(partner ? "logo_freecell_partner" : "logo_freecell");
    }
    if (buildHowToPlay) {
        buildHowToPlay(*this, mode);
    }
}

void FreecellScreens::ShowStartScreen() {
    SetActive(startScreen, true);
    SetActive(hud, false);
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = 0.6f;
    }
    if (MenuIntro* m = menuIntro.TryGet()) {
        m->Play();
    }
    // A few bursts behind the logo while the screen comes in.
    startFireworksLeft = 2.4f;
}

void FreecellScreens::HideStartScreen() {
    if (MenuIntro* m = menuIntro.TryGet()) {
        m->Skip();
    }
    SetActive(startScreen, false);
}

void FreecellScreens::PlayPressed() {
    if (!UI::OpenedTutorial(Root().gameMode)) {
        HowToPlayPressed();
        return;
    }
    PlayKey("SoundStartButton");
    SetInteractable(playButton, false);
    SetInteractable(howToPlayButton, false);
    HideStartScreen();
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    if (InputHandler* in = input.TryGet()) {
        in->startButtonPressed = true;
    }
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = 0.1f;
    }
    Root().StartGame();
}

void FreecellScreens::HowToPlayPressed() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

bool FreecellScreens::OpenHowToPlay(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || !pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetOpenedTutorial(Root().gameMode);
    return true;
}

// --- HUD

void FreecellScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
    HideStartScreen();
    // Warnings only for thresholds within this game's time.
    const int maxTime = tivra::SaturatingToInt(GameWorld().DataConfig->MaxTimeSeconds);
    std::vector<int> kept;
    for (int t : {240, 180, 120, 60, 30, 10}) {
        if (t < maxTime) {
            kept.push_back(t);
        }
    }
    warnings.TimeWarnings = kept;
    warnings.warningNum = 0;
    // Yellow from the last minute, red for the last ten seconds.
    warnings.StartYellowTextIndex = int(std::count_if(kept.begin(), kept.end(), [](int t) { return t > 60; }));
    warnings.StartRedTextIndex = int(kept.size()) - 1;
    UpdateClock();
}

void FreecellScreens::ActivateHud() {
    const bool entering = hud && !hud->ActiveSelf();
    SetActive(hud, true);
    SetActive(startScreen, false);
    SetLeftHanded(PlayerSettings::LeftHandedEnabled(landscape));
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (prizeMeter) {
        prizeMeter->Owner().SetActive(payout);
        if (payout) {
            prizeMeter->Initialize(info->payoutTable);
        }
    }
    // The motto fills the meter's place; the partner skin goes without it.
    SetActive(emblem, !payout && !partnerSkin);
    if (MenuIntro* e = hudEntrance.TryGet(); e && entering) {
        e->Play();
    }
}

void FreecellScreens::DeactivateHud() {
    SetActive(hudBottom, false);
}

void FreecellScreens::ClearHud() {
    CleanupToolTips();
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->Close();
    }
    SetActive(hudBottom, false);
    warnings.pulse = 0;
    warnings.active = false;
}

void FreecellScreens::SetLeftHanded(bool on) {
    // The bar's buttons in their order for the right hand; the left hand sees them mirrored.
    Ref<tivra::Button> order[] = {undoButton, shortcutButton, hudSettingsButton, endButton};
    for (int i = 0; i < 4; ++i) {
        tivra::Button* b = order[i].TryGet();
        if (!b) {
            continue;
        }
        auto* rect = b->Owner().Parent()->GetComponent<tivra::RectTransform>();
        const int slot = on ? 3 - i : i;
        if (landscape) {
            // Two by two beside the board.
            rect->Place({slot % 2 == 0 ? 0.0f : 1.0f, slot < 2 ? 1.0f : 0.0f}, {0, 0}, {118, 92});
        } else {
            static const float anchors[] = {0, 0.5f, 0.5f, 1};
            static const float offsets[] = {0, -66, 66, 0};
            rect->Place({anchors[slot], 0.5f}, {offsets[slot], 0}, {118, 84});
        }
    }
}

void FreecellScreens::SetLandscape(bool wide) {
    // A running entrance would put the bars back where they were before the turn.
    if (MenuIntro* e = hudEntrance.TryGet()) {
        e->Skip();
    }
    landscape = wide;
    GameProtoWorld& world = GameWorld();
    world.SetLandscape(wide);
    if (BoardView* b = board.TryGet()) {
        b->safeBottom = wide ? -3.2f : -3.4f;
        b->Relayout();
    }
    // Landscape puts the HUD beside the board: time over score on the left, the buttons two by two on the right.
    auto place = [](const Ref<tivra::SceneObject>& object, auto&& how) {
        if (tivra::SceneObject* o = object.TryGet()) {
            how(*o->GetComponent<tivra::RectTransform>());
        }
    };
    place(hudTop, [wide](tivra::RectTransform& r) {
        wide ? r.Place({0, 1}, {12, -12}, {224, 320}) : r.Place({0.5f, 1}, {0, -12}, {516, 150});
    });
    place(hudTime, [wide](tivra::RectTransform& r) {
        r.Stretch(wide ? 18 : 22, wide ? 210 : 52, wide ? 18 : 0, 10);
        r.anchorMax = {wide ? 1.0f : 0.5f, 1};
    });
    place(hudScore, [wide](tivra::RectTransform& r) {
        r.Stretch(wide ? 18 : 0, wide ? 110 : 52, wide ? 18 : 22, wide ? 110 : 10);
        r.anchorMin = {wide ? 0.0f : 0.5f, 0};
    });
    place(hudMeter,
          [wide](tivra::RectTransform& r) { r.Stretch(wide ? 18 : 22, 12, wide ? 18 : 22, wide ? 230 : 104); });
    place(emblem, [wide](tivra::RectTransform& r) { r.Stretch(wide ? 14 : 22, 8, wide ? 14 : 22, wide ? 220 : 106); });
    place(hudBottom, [wide](tivra::RectTransform& r) {
        wide ? r.Place({1, 0}, {-12, 12}, {250, 200}) : r.Place({0.5f, 0}, {0, 12}, {516, 92});
    });
    // The start screen: in landscape the logo and its line stand on the left and the buttons on the right.
    if (MenuIntro* m = menuIntro.TryGet(); m && m->Running()) {
        m->Skip();
    }
    if (tivra::SceneObject* start = startScreen.TryGet()) {
        struct Spot {
            const char* name;
            Vec2 anchor, offset, wideAnchor, wideOffset;
            float wideScale;
        };
        // The start screen's column is narrower than the screen: the logo is made smaller to leave room.
        const Spot spots[] = {{"LogoSpot", {0.5f, 0.5f}, {0, 170}, {0.2f, 0.5f}, {0, 45}, 0.75f},
                              {"TagSpot", {0.5f, 0.5f}, {0, 10}, {0.2f, 0.5f}, {0, -95}, 0.85f},
                              {"PlaySpot", {0.5f, 0.3f}, {0, 0}, {0.75f, 0.5f}, {0, 55}, 1},
                              {"More", {0.5f, 0.18f}, {0, 0}, {0.75f, 0.5f}, {0, -60}, 0.88f}};
        for (const Spot& spot : spots) {
            tivra::SceneObject* o = start->Find(spot.name);
            auto* r = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
            if (r) {
                r->Place(wide ? spot.wideAnchor : spot.anchor, wide ? spot.wideOffset : spot.offset, r->sizeDelta);
                // The entrance pops its parts to their full size: the size goes on what each spot holds.
                for (size_t i = 0; i < o->ChildCount(); ++i) {
                    o->Child(i)->SetLocalScale(wide ? spot.wideScale : 1.0f);
                }
            }
        }
    }
    // The end screen stands its score card beside its title and buttons.
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->SetLandscape(wide);
        // A card taller than the screen shrinks to fit it, whole.
        tivra::Canvas* c = canvas.TryGet();
        tivra::SceneObject* card = e->Owner().Find("Card");
        const float tall = e->options.size.y;
        if (c && card && c->ScaleFactor() > 0 && tall > 0) {
            const float room = float(tivra::Display::Height()) / c->ScaleFactor() - 24;
            card->SetLocalScale(std::min(1.0f, room / tall));
        }
    }
    SetLeftHanded(PlayerSettings::LeftHandedEnabled(wide));
}

void FreecellScreens::UpdateClock() {
    GameProtoWorld& world = GameWorld();
    TivProto::ProtoTimer* t = world.gameTimer.TryGet();
    if (!clock || !t || !t->IsConfigured() || !warnings.active) {
        return;
    }
    const float timeLeft = t->TimeRemainingSecondsUnprotected();
    if (!(timeLeft < float(warnings.timeInt))) {
        return;
    }
    warnings.timeInt = int(std::floor(timeLeft));
    if (warnings.timeInt < 1) {
        if (warnings.pulse == 3) {
            PlayCountDown();
            warnings.pulse = 4;
        }
        clock->SetText("0:00");
        return;
    }
    clock->SetText(ClockText(warnings.timeInt));
    if (warnings.warningNum < int(warnings.TimeWarnings.size()) &&
        warnings.TimeWarnings[size_t(warnings.warningNum)] >= warnings.timeInt) {
        PlayNextWarning(warnings.timeInt == warnings.TimeWarnings[size_t(warnings.warningNum)]);
        ++warnings.warningNum;
    }
    if (warnings.CountdownStartSeconds >= warnings.timeInt) {
        PlayCountDown();
    }
}

void FreecellScreens::PlayNextWarning(bool showText) {
    if (warnings.warningNum == warnings.StartYellowTextIndex) {
        warnings.pulse = 2;
    }
    if (warnings.warningNum == warnings.StartRedTextIndex) {
        warnings.pulse = 3;
    }
    // The sound says how much time is left, whichever thresholds the game has.
    const int t = warnings.TimeWarnings[size_t(warnings.warningNum)];
    static const std::pair<int, const char*> sounds[] = {{240, "SoundClockWarningFourMinutes"},
                                                         {180, "SoundClockWarningThreeMinutes"},
                                                         {120, "SoundClockWarningTwoMinutes"},
                                                         {60, "SoundClockWarningOneMinute"},
                                                         {30, "SoundClockWarning1"},
                                                         {10, "SoundClockWarning2"}};
    for (const auto& [seconds, key] : sounds) {
        if (seconds == t) {
            PlayKey(key);
        }
    }
    if (!showText) {
        return;
    }
    const int ti = warnings.timeInt;
    const std::string text = ti < 60    ? std::to_string(ti) + " Seconds Left!"
                             : ti == 60 ? "1 Minute Left!"
                                        : std::to_string(ti / 60) + " Minutes Left!";
    LightMessage(text, 1, false);
}

void FreecellScreens::PlayCountDown() {
    if (warnings.timeInt == warnings.CountdownStartSeconds) {
        PlayKey("SoundClockWarning3");
    }
    warnings.pulse = 3;
    if (tivra::Label* m = clockMessage.TryGet()) {
        m->SetText(std::to_string(warnings.timeInt));
        m->style.size = 96;
        m->Owner().SetActive(true);
        clockMessageLeft = 0.8f;
    }
}

void FreecellScreens::UpdateHudButtons() {
    GameProtoWorld& world = GameWorld();
    const GameLogic* game = world.currentGame.get();
    const bool playing = game && !game->GameEnded;
    SetInteractable(undoButton, playing && game->UndoInteractable());
    SetInteractable(shortcutButton, playing && game->ShortcutInteractable());
    SetInteractable(hudSettingsButton, playing && game->IsAllowedToOpenSettings());
    SetInteractable(endButton, playing && game->IsAllowedToOpenSettings());
}

void FreecellScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    const float real = tivra::Time::UnscaledDeltaTime();
    GameProtoWorld& world = GameWorld();
    if (world.currentGame && !world.currentGame->GameEnded) {
        UpdateClock();
    }
    UpdateHudButtons();
    if (tivra::Label* caption = clockCaption.TryGet()) {
        TivProto::ProtoTimer* t = world.gameTimer.TryGet();
        const float study = t && t->IsConfigured() && world.currentGame && !world.currentGame->GameEnded
                                ? t->PreGameTimeRemainingUnprotected()
                                : 0;
        // The clock waits while the player studies the deal; the first move starts it.
        caption->SetText(study > 0 ? tivra::Format("STUDY TIME {0}", int(std::ceil(study))) : "TIME");
        caption->color = study > 0 ? kStudy : tivra::Color(1, 1, 1, 0.7f);
    }
    if (tivra::Label* c = clock.TryGet()) {
        // Yellow from the first warning state, red from the second; the last seconds beat.
        const float beat = warnings.pulse >= 3 ? 0.5f + 0.5f * std::sin(float(tivra::Time::Now()) * 12) : 1;
        c->color = warnings.pulse >= 3   ? tivra::Color(1, 0.35f + 0.25f * beat, 0.35f + 0.25f * beat, 1)
                   : warnings.pulse == 2 ? tivra::Color::Hex(0xffd257)
                                         : tivra::Color::White();
    }
    auto fade = [real](Ref<tivra::Label>& label, float& left) {
        if (left <= 0) {
            return;
        }
        left -= real;
        if (tivra::Label* l = label.TryGet()) {
            l->color.a = std::clamp(left / 0.35f, 0.0f, 1.0f);
            if (left <= 0) {
                l->Owner().SetActive(false);
            }
        }
    };
    fade(lightMessage, lightLeft);
    fade(clockMessage, clockMessageLeft);
    if (tooltipClosing > 0) {
        tooltipClosing -= real;
        if (tivra::SceneObject* tip = tooltip.TryGet()) {
            const float t = std::clamp(tooltipClosing / kTooltipCloseTime, 0.0f, 1.0f);
            tip->SetLocalScale(0.6f + 0.4f * tivra::Evaluate(tivra::Ease::OutQuad, t));
            if (tooltipClosing <= 0) {
                tip->SetActive(false);
            }
        }
    } else if (tooltipLeft > 0) {
        // The tip pops open from its arrow's side.
        tooltipAge += real;
        if (tivra::SceneObject* tip = tooltip.TryGet()) {
            tip->SetLocalScale(0.6f + 0.4f * tivra::Evaluate(tivra::Ease::OutBack, std::min(1.0f, tooltipAge / 0.25f)));
        }
        tooltipLeft -= dt;
        if (tooltipLeft <= 0) {
            CleanupToolTips();
        }
    }
    // The clock stays in sight above a popup opened over the game.
    const bool lift = hud && hud->ActiveInHierarchy() && IsMenuOpen();
    if (lift != timerLifted) {
        MakeTimerVisible(lift);
    }
    if (startFireworksLeft > 0) {
        const float before = startFireworksLeft;
        startFireworksLeft -= real;
        Tivra3PrimeCommon::Fireworks* f = startFireworks.TryGet();
        // One burst every 0.6 s of the entrance.
        if (f && f->Owner().ActiveInHierarchy() &&
            int(before / 0.6f) != int(std::max(0.0f, startFireworksLeft) / 0.6f)) {
            f->Launch(1);
        }
    }
}

void FreecellScreens::MakeTimerVisible(bool on) {
    timerLifted = on;
    tivra::SceneObject* time = hudTime.TryGet();
    tivra::SceneObject* layer = timerCanvas.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!time || !layer || !c) {
        return;
    }
    auto* rect = time->GetComponent<tivra::RectTransform>();
    if (on) {
        // The clock moves to a layer drawn after every popup, to the very place it had in the HUD.
        const tivra::RectF r = rect->ScreenRect();
        const float k = c->ScaleFactor();
        time->SetParent(layer);
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->anchoredPosition = Vec2(r.x, r.y) / k;
        rect->sizeDelta = Vec2(r.width, r.height) / k;
        layer->SetAsLastSibling();
    } else if (tivra::SceneObject* top = hudTop.TryGet()) {
        time->SetParent(top);
        rect->pivot = {0.5f, 0.5f};
        SetLandscape(landscape);
    }
}

void FreecellScreens::LightMessage(const std::string& text, float size, bool negative) {
    if (tivra::Label* l = lightMessage.TryGet()) {
        l->SetText(text);
        l->style.size = 40 * size;
        l->effects.gradientTop = negative ? tivra::Color::Hex(0xff8a8a) : tivra::Color::Hex(0xfff6c8);
        l->effects.gradientBottom = negative ? tivra::Color::Hex(0xff3b4e) : tivra::Color::Hex(0x7ff3e0);
        l->color = tivra::Color::White();
        l->Owner().SetActive(true);
        lightLeft = 2.4f;
    }
}

void FreecellScreens::TimerMessage(const std::string& text, float size) {
    if (tivra::Label* m = clockMessage.TryGet()) {
        m->SetText(text);
        m->style.size = 56 * size;
        m->color = tivra::Color::White();
        m->Owner().SetActive(true);
        clockMessageLeft = 2.6f;
    }
}

void FreecellScreens::ClearMessage() {
    clockMessageLeft = std::min(clockMessageLeft, 0.3f);
    lightLeft = std::min(lightLeft, 0.3f);
}

void FreecellScreens::ShowTotal(int total) {
    if (score) {
        score->SetTarget(total);
    }
}

void FreecellScreens::Sizzle(float boost) {
    if (GlyphBackground* g = background.TryGet()) {
        g->Sizzle(boost);
    }
}

void FreecellScreens::Set8CardMode(bool on) {
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = on ? 0.15f : 0.1f;
    }
}

void FreecellScreens::CardFailed(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void FreecellScreens::SlotsLeave() {
    if (BoardView* b = board.TryGet()) {
        b->SlotsLeave();
    }
}

void FreecellScreens::KillCardWin(int card, int suit) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, true, suit);
    }
}

void FreecellScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->Fling(card, false, 0);
    }
}

void FreecellScreens::GameOver(const GameScore& final) {
    if (score) {
        score->SetTarget(final.TotalScore);
    }
    Root().GameOver(final);
}

// --- tooltips

Vec2 FreecellScreens::CanvasPointOf(tivra::Vec3 world) const {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {0, 0};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    return screen / c->ScaleFactor();
}

void FreecellScreens::OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) {
    tivra::SceneObject* tip = tooltip.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!tip || !c) {
        return;
    }
    tooltipText->SetText(text);
    // The target's top and bottom edges on the canvas: the frame opens above the one or below the other.
    Vec2 top{0, 0}, bottom{0, 0};
    if (at.kind == TooltipAnchor::Kind::Cell && board) {
        const tivra::Vec3 cell = board->SlotPosition(Place::Cell(at.cell));
        const float half = board->cardSize.y * 0.5f;
        top = CanvasPointOf(cell + tivra::Vec3(0, half, 0));
        bottom = CanvasPointOf(cell - tivra::Vec3(0, half, 0));
    } else if (tivra::Button* b = hudSettingsButton.TryGet()) {
        const tivra::RectF r = b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = c->ScaleFactor();
        top = Vec2(r.x + r.width / 2, r.y + r.height) / k;
        bottom = Vec2(r.x + r.width / 2, r.y) / k;
    }
    const Vec2 size = c->Size();
    const float width = 400, height = 130, arrow = 24, gap = 4, margin = 8;
    const float x = std::clamp(top.x, width / 2 + margin, size.x - width / 2 - margin);
    // The clock and score stay in sight: the top bar above the frame's span is out of bounds when there is room.
    float ceiling = size.y - margin;
    if (tivra::SceneObject* bar = hudTop.TryGet(); bar && bar->ActiveInHierarchy()) {
        const tivra::RectF r = bar->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = c->ScaleFactor();
        const bool over = r.x / k < x + width / 2 && r.XMax() / k > x - width / 2;
        if (over && r.y / k > size.y / 2) {
            ceiling = std::min(ceiling, r.y / k - margin);
        }
    }
    // Canvas y runs up. An upward arrow sits on the frame's top, so that frame hangs below the target; a
    // downward one sits on its bottom, under a frame above the target.
    auto centreY = [&](bool up) { return up ? bottom.y - gap - arrow - height / 2 : top.y + gap + arrow + height / 2; };
    auto fits = [&](bool up) {
        const float y = centreY(up);
        return y - height / 2 >= margin && y + height / 2 <= ceiling;
    };
    // The frame keeps its whole height on screen: it turns to the target's other side when the asked one has no
    // room, and is held inside the screen when neither has.
    if (!fits(pointUp) && fits(!pointUp)) {
        pointUp = !pointUp;
    }
    const float y = std::clamp(centreY(pointUp), height / 2 + margin, size.y - height / 2 - margin);
    const Vec2 point = pointUp ? bottom : top;
    auto* rect = tip->GetComponent<tivra::RectTransform>();
    PlaceCentre(rect, {x, y}, {width, height});
    tooltipArrowDown->SetActive(!pointUp);
    tooltipArrowUp->SetActive(pointUp);
    for (tivra::SceneObject* a : {tooltipArrowDown.TryGet(), tooltipArrowUp.TryGet()}) {
        auto* ar = a->GetComponent<tivra::RectTransform>();
        ar->anchoredPosition.x = std::clamp(point.x - x, -width / 2 + 30, width / 2 - 30);
    }
    tip->SetActive(true);
    tip->SetLocalScale(0.6f);
    tooltipLeft = duration;
    tooltipAge = 0;
    tooltipClosing = 0;
}

bool FreecellScreens::TooltipOpen() const {
    const tivra::SceneObject* tip = tooltip.TryGet();
    return tip && tip->ActiveInHierarchy() && tooltipClosing <= 0;
}

void FreecellScreens::CleanupToolTips() {
    tivra::SceneObject* tip = tooltip.TryGet();
    tooltipLeft = 0;
    if (!tip || !tip->ActiveSelf() || tooltipClosing > 0) {
        return;
    }
    // It shrinks back towards its arrow, then goes.
    tooltipClosing = kTooltipCloseTime;
}

void FreecellScreens::CloseToolTipPressed() {
    CleanupToolTips();
}

// --- fly-outs and fireworks

Vec2 FreecellScreens::ScoreOnCanvas() const {
    if (tivra::SceneObject* t = scoreTarget.TryGet()) {
        const tivra::RectF r = t->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = canvas ? canvas->ScaleFactor() : 1;
        return r.Center() / k;
    }
    return {270, 1100};
}

bool FreecellScreens::ScoreFlyoutsInProgress() const {
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    return f && !f->Empty();
}

void FreecellScreens::ScoreFlyout(int points, int card, bool addsToScore) {
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    BoardView* b = board.TryGet();
    if (!layer || !b) {
        if (addsToScore && score) {
            score->Add(points);
        }
        return;
    }
    layer->Spawn(points, CanvasPointOf(b->CardPosition(card) + tivra::Vec3(0, 0.5f, 0)),
                 PlayerSettings::BackgroundAnimationEnabled(), addsToScore);
}

void FreecellScreens::UndoToScore(int total, int points) {
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    tivra::Button* undo = undoButton.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!layer || !undo || !c) {
        if (score) {
            score->SetTarget(total);
        }
        return;
    }
    // The points an undo took back rise from the undo button and fly to the score.
    const tivra::RectF r = undo->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    layer->Spawn(points, r.Center() / c->ScaleFactor(), PlayerSettings::BackgroundAnimationEnabled(), true);
}

void FreecellScreens::CleanupFlyouts() {
    // Points on their way are the score's already: the counter takes them at once.
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear(true);
    }
}

void FreecellScreens::Fireworks(int count) {
    if (!PlayerSettings::BackgroundAnimationEnabled()) {
        return;
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

void FreecellScreens::Praise(float intensity) {
    const struct Praise p = Praise::For(intensity);
    if (tivra::Label* l = lightMessage.TryGet()) {
        l->SetText(p.text);
        l->style.size = 40 * p.size * 1.4f;
        l->effects.gradientTop = tivra::Color::White();
        l->effects.gradientBottom = p.color;
        l->color = tivra::Color::White();
        l->Owner().SetActive(true);
        lightLeft = 1.8f;
    }
}

// --- settings and quit

bool FreecellScreens::IsMenuOpen() const {
    const Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet();
    return SettingsOpen() || (q && q->IsOpen());
}

bool FreecellScreens::SettingsOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    return st && st->IsOpen();
}

void FreecellScreens::OpenSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->Open();
    }
}

void FreecellScreens::OpenQuit() {
    GameProtoWorld& world = GameWorld();
    Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet();
    if (!q || q->IsOpen() || !world.currentGame || !world.currentGame->IsAllowedToOpenSettings()) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    q->Open();
}

void FreecellScreens::EndGamePressed() {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->Close();
    }
    GameWorld().EndEarly();
}

// --- end screen

void FreecellScreens::ShowEndScreen(const GameScore& final) {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!e) {
        return;
    }
    SetActive(hud, false);
    e->SetTitle(final.WonGame ? "SOLVED!" : final.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP");
    e->SetRow(0, final.MoveScore);
    // The bonus as it was worked out: the time left, the share of cards freed and the points a second.
    e->SetRow(1, final.TimeBonus,
              tivra::Format("<b>{0}</b><size=80%> x {1}/{2} x {3} pts", MinutesSeconds(final.TimeRemainingSeconds),
                            final.cardsUncovered, final.cardsTotal, final.scorePerSecondRemaining));
    e->SetFinal(final.TotalScore);
    auto sdk = Tivra3Prime::Instance();
    if (sdk && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        tivra::Ref<Tivra3PrimeCommon::EndScreen> screen(e);
        sdk->AddReentryDismissedListener([screen] {
            if (Tivra3PrimeCommon::EndScreen* s = screen.TryGet()) {
                s->EnableButtons(true);
            }
        });
    }
    PlayKey("SoundResultsScreenMenuSounds");
    e->Show(PlayerSettings::BackgroundAnimationEnabled());
}

void FreecellScreens::SubmitPressed() {
    GameProtoWorld& world = GameWorld();
    if (TivProto::PoolsManager* pools = world.poolsManager.TryGet()) {
        pools->Quit();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

void FreecellScreens::PlayAgainPressed() {
    GameProtoWorld& world = GameWorld();
    if (TivProto::PoolsManager* pools = world.poolsManager.TryGet()) {
        pools->Quit();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->PlaySameTournamentAgain();
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
