#include "games/freecell/ui/freecell_screens.h"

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
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/services/haptics_gate.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/sliding_popup.h"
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
    Wire(settingsResume, &FreecellScreens::CloseSettings);
    Wire(settingsClose, &FreecellScreens::CloseSettings);
    Wire(settingsEndGame, &FreecellScreens::EndGamePressed);
    Wire(quitResume, &FreecellScreens::CloseQuit);
    Wire(quitEndGame, &FreecellScreens::EndGamePressed);
    Wire(submitButton, &FreecellScreens::SubmitPressed);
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
    for (HelpPages& set : helpSets) {
        Wire(set.next, &FreecellScreens::NextPage);
        Wire(set.previous, &FreecellScreens::PreviousPage);
        if (tivra::Button* b = set.play.TryGet()) {
            b->onClick.Add(this, [self] {
                if (FreecellScreens* s = self.TryGet()) {
                    s->CloseHowToPlay(true);
                }
            });
        }
        if (tivra::Button* b = set.close.TryGet()) {
            b->onClick.Add(this, [self] {
                if (FreecellScreens* s = self.TryGet()) {
                    s->PlayKey("SoundGeneralButtonSound");
                    s->CloseHowToPlay(false);
                }
            });
        }
    }
    // Settings switches and sliders.
    auto toggle = [this, self](Ref<tivra::Toggle> t, std::function<void(FreecellScreens&, bool)> handler) {
        if (tivra::Toggle* x = t.TryGet()) {
            x->onValueChanged.Add(this, [self, handler](bool on) {
                if (FreecellScreens* s = self.TryGet()) {
                    handler(*s, on);
                }
            });
        }
    };
    toggle(soundToggle, [](FreecellScreens& s, bool on) {
        Tivra3PrimeCommon::SoundPlayer::SoundVolume = on ? std::max(0.05f, s.soundSlider->Value()) : 0;
        if (on && s.soundSlider->Value() <= 0) {
            s.soundSlider->SetValue(1, false);
        }
        s.PlayKey(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
    });
    toggle(musicToggle, [](FreecellScreens& s, bool on) {
        Tivra3PrimeCommon::SoundPlayer::MusicVolume = on ? std::max(0.05f, s.musicSlider->Value()) : 0;
        if (on && s.musicSlider->Value() <= 0) {
            s.musicSlider->SetValue(1, false);
        }
        if (auto* p = s.GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
            p->ApplyVolumes();
        }
        s.PlayKey(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
    });
    toggle(hapticsToggle, [](FreecellScreens& s, bool on) {
        PlayerSettings::SetFlag(PlayerSettings::kLocalHapticsSettingKey, on);
        s.PlayKey(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
        if (on) {
            s.GameWorld().Vibrate(Vibration::Success);
        }
    });
    toggle(backgroundToggle, [](FreecellScreens& s, bool still) {
        PlayerSettings::SetFlag(PlayerSettings::kBackgroundEnabledSettingKey, !still);
        if (GlyphBackground* g = s.background.TryGet()) {
            g->enableAnimation = !still;
        }
    });
    toggle(leftHandedToggle, [](FreecellScreens& s, bool on) {
        PlayerSettings::SetFlag(PlayerSettings::kLeftHandedEnabledSettingKey, on);
        s.SetLeftHanded(PlayerSettings::LeftHandedEnabled(s.landscape));
        s.PlayKey(on ? "SoundSettingsToggleOn" : "SoundSettingsToggleOff");
    });
    auto slider = [this, self](Ref<tivra::Slider> sl, bool music) {
        if (tivra::Slider* x = sl.TryGet()) {
            x->onValueChanged.Add(this, [self, music](float value) {
                FreecellScreens* s = self.TryGet();
                if (!s) {
                    return;
                }
                (music ? Tivra3PrimeCommon::SoundPlayer::MusicVolume : Tivra3PrimeCommon::SoundPlayer::SoundVolume) =
                    value;
                tivra::Toggle* t = (music ? s->musicToggle : s->soundToggle).TryGet();
                if (t) {
                    t->SetIsOn(value > 0, false);
                }
                if (auto* p = s->GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
                    p->ApplyVolumes();
                }
                if (!music) {
                    s->PlayKey("SoundSoundFXSlider");
                }
            });
        }
    };
    slider(soundSlider, false);
    slider(musicSlider, true);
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
                s->prizeMeter->OnScoreDisplayChanged(std::max(0, shown));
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
            if (s->endScreen && s->endScreen->ActiveSelf()) {
                s->endSkipped = true;
            }
        };
    }
    if (tivra::Label* b = buildLabel.TryGet()) {
        auto sdk = Tivra3Prime::Instance();
        b->SetText("Build: " + (sdk ? sdk->GetBuildHash() : std::string()));
    }
    if (tivra::Label* b = quitBuildLabel.TryGet()) {
        auto sdk = Tivra3Prime::Instance();
        b->SetText("Build: " + (sdk ? sdk->GetBuildHash() : std::string()));
    }
    if (GlyphBackground* g = background.TryGet()) {
        g->enableAnimation = PlayerSettings::BackgroundAnimationEnabled();
    }
}

// --- start and help

bool FreecellScreens::DealSkipped() const {
    const InputHandler* in = input.TryGet();
    return in && in->skipped;
}

void FreecellScreens::ModeKnown(int m) {
    mode = std::clamp(m, 0, int(helpSets.size()) - 1);
    GameProtoWorld& world = GameWorld();
    if (world.DataConfig && world.DataConfig->SkinName.Get() == kPartnerSkin) {
        for (auto& object : ZorwickHideObjects) {
            SetActive(object, false);
        }
    }
    for (HelpPages& set : helpSets) {
        SetActive(set.root, false);
    }
}

void FreecellScreens::ShowStartScreen() {
    SetActive(startScreen, true);
    SetActive(hud, false);
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = 0.6f;
    }
}

void FreecellScreens::HideStartScreen() {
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
    SetActive(waitPopup, true);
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
    if (helpSets.empty()) {
        return false;
    }
    helpClosed = std::move(onClose);
    UI::SetOpenedTutorial(Root().gameMode);
    if (SlidingPopup* p = helpSets[size_t(mode)].popup.TryGet()) {
        p->OpenMenu();
    } else {
        SetActive(helpSets[size_t(mode)].root, true);
    }
    helpOpen = true;
    ShowPage(0);
    return true;
}

void FreecellScreens::ShowPage(int index) {
    HelpPages& set = helpSets[size_t(mode)];
    const int last = int(set.pages.size()) - 1;
    helpPage = std::clamp(index, 0, std::max(0, last));
    for (size_t i = 0; i < set.pages.size(); ++i) {
        SetActive(set.pages[i], int(i) == helpPage);
    }
    for (size_t i = 0; i < set.pips.size(); ++i) {
        if (tivra::Image* pip = set.pips[i].TryGet()) {
            pip->color = int(i) == helpPage ? tivra::Color::Hex(0x7ff3e0) : tivra::Color(1, 1, 1, 0.3f);
        }
    }
    if (tivra::Button* b = set.previous.TryGet()) {
        b->Owner().SetActive(helpPage > 0);
    }
    if (tivra::Button* b = set.next.TryGet()) {
        b->Owner().SetActive(helpPage < last);
    }
    if (tivra::Button* b = set.play.TryGet()) {
        b->Owner().SetActive(helpPage == last);
    }
}

void FreecellScreens::NextPage() {
    HelpPages& set = helpSets[size_t(mode)];
    if (helpPage < int(set.pages.size()) - 1) {
        PlayKey("SoundGeneralButtonSound");
        ShowPage(helpPage + 1);
    }
}

void FreecellScreens::PreviousPage() {
    if (helpPage > 0) {
        PlayKey("SoundGeneralButtonSound");
        ShowPage(helpPage - 1);
    }
}

void FreecellScreens::Swipe(bool towardsNext) {
    if (!helpOpen || helpSets[size_t(mode)].pages.size() < 2) {
        return;
    }
    towardsNext ? NextPage() : PreviousPage();
}

void FreecellScreens::CloseHowToPlay(bool play) {
    if (SlidingPopup* p = helpSets[size_t(mode)].popup.TryGet()) {
        p->CloseMenu(false);
    } else {
        SetActive(helpSets[size_t(mode)].root, false);
    }
    helpOpen = false;
    if (helpClosed) {
        auto action = std::move(helpClosed);
        helpClosed = nullptr;
        action();
        return;
    }
    // The last page's button plays, as the start screen's does.
    if (play && !GameWorld().currentGame && !Root().EndSequenceStarted()) {
        PlayPressed();
    }
}

// --- HUD

void FreecellScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
    SetActive(waitPopup, false);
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
    SetActive(emblem, !payout);
}

void FreecellScreens::DeactivateHud() {
    SetActive(hudBottom, false);
}

void FreecellScreens::ClearHud() {
    CleanupToolTips();
    CloseSettings();
    CloseQuit();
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
    if (tooltipLeft > 0) {
        tooltipLeft -= dt;
        if (tooltipLeft <= 0) {
            CleanupToolTips();
        }
    }
    UpdateFlyouts(real);
    UpdateFireworks(real);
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
    Vec2 point{0, 0};
    if (at.kind == TooltipAnchor::Kind::Cell && board) {
        point = CanvasPointOf(board->SlotPosition(Place::Cell(at.cell)) + tivra::Vec3(0, -0.45f, 0));
    } else if (tivra::Button* b = hudSettingsButton.TryGet()) {
        const tivra::RectF r = b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = c->ScaleFactor();
        // The button sits in the bottom bar here: the tip opens above it, its arrow pointing down.
        pointUp = r.Center().y / k > c->Size().y / 2;
        point = Vec2(r.x + r.width / 2, pointUp ? r.y - 6 : r.y + r.height + 6) / k;
    }
    const Vec2 size = c->Size();
    const float width = 400;
    // The frame stays on screen; the arrow keeps pointing at the target.
    const float x = std::clamp(point.x, width / 2 + 8, size.x - width / 2 - 8);
    const float height = 130;
    const float y = pointUp ? point.y + height / 2 + 22 : point.y - height / 2 - 22;
    auto* rect = tip->GetComponent<tivra::RectTransform>();
    PlaceCentre(rect, {x, y}, {width, height});
    tooltipArrowDown->SetActive(!pointUp);
    tooltipArrowUp->SetActive(pointUp);
    for (tivra::SceneObject* arrow : {tooltipArrowDown.TryGet(), tooltipArrowUp.TryGet()}) {
        auto* ar = arrow->GetComponent<tivra::RectTransform>();
        ar->anchoredPosition.x = point.x - x;
    }
    tip->SetActive(true);
    tooltipLeft = duration;
}

void FreecellScreens::CleanupToolTips() {
    SetActive(tooltip, false);
    tooltipLeft = 0;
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

void FreecellScreens::ScoreFlyout(int points, int card, bool addsToScore) {
    tivra::SceneObject* layer = flyoutLayer.TryGet();
    BoardView* b = board.TryGet();
    if (!layer || !b) {
        if (addsToScore && score) {
            score->Add(points);
        }
        return;
    }
    Flyout f;
    f.points = points;
    f.addsToScore = addsToScore;
    f.flies = PlayerSettings::BackgroundAnimationEnabled();
    f.start = CanvasPointOf(b->CardPosition(card) + tivra::Vec3(0, 0.5f, 0));
    tivra::SceneObject* object = layer->CreateChild("Flyout");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    PlaceCentre(rect, f.start, {160, 60});
    auto* label = object->AddComponent<tivra::Label>();
    label->SetText(points > 0 ? "+" + std::to_string(points) : std::to_string(points));
    label->style.family = "League Spartan";
    label->style.size = 40;
    label->style.weight = tivra::FontWeight::Black;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->effects.gradient = true;
    label->effects.gradientTop = points > 0 ? tivra::Color::Hex(0xfff6c8) : tivra::Color::Hex(0xffb0b0);
    label->effects.gradientBottom = points > 0 ? tivra::Color::Hex(0xffc53d) : tivra::Color::Hex(0xff3b4e);
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = tivra::Color::Hex(0x0a1630);
    label->raycastTarget = false;
    f.object = Ref<tivra::SceneObject>(object);
    if (!f.flies && addsToScore && score) {
        score->Add(points);
    }
    flyouts.push_back(f);
}

void FreecellScreens::UpdateFlyouts(float dt) {
    const Vec2 target = ScoreOnCanvas();
    for (size_t i = 0; i < flyouts.size();) {
        Flyout& f = flyouts[i];
        f.age += dt;
        tivra::SceneObject* object = f.object.TryGet();
        bool done = !object;
        if (object) {
            auto* rect = object->GetComponent<tivra::RectTransform>();
            auto* label = object->GetComponent<tivra::Label>();
            const float life = 0.7f;
            if (f.age < life) {
                // Rises and settles where it appeared.
                const float t = f.age / life;
                rect->anchoredPosition = f.start + Vec2(0, 40 * (1 - (1 - t) * (1 - t)));
                object->SetLocalScale(0.7f + 0.3f * std::min(1.0f, t * 4));
            } else if (f.flies) {
                const float t = std::min(1.0f, (f.age - life) / 0.45f);
                const float e = t * t;
                const Vec2 from = f.start + Vec2(0, 40);
                rect->anchoredPosition = from + (target - from) * e;
                object->SetLocalScale(1 - 0.4f * e);
                done = t >= 1;
            } else {
                label->color.a = std::max(0.0f, 1 - (f.age - life) / 0.3f);
                done = f.age > life + 0.3f;
            }
        }
        if (done) {
            if (f.flies && f.addsToScore && score) {
                score->Add(f.points);
            }
            if (object) {
                tivra::Destroy(object);
            }
            flyouts.erase(flyouts.begin() + long(i));
            continue;
        }
        ++i;
    }
}

void FreecellScreens::CleanupFlyouts() {
    for (Flyout& f : flyouts) {
        if (f.addsToScore && f.flies && score) {
            score->Add(f.points);
        }
        if (tivra::SceneObject* o = f.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    flyouts.clear();
}

void FreecellScreens::Fireworks(int count) {
    if (!PlayerSettings::BackgroundAnimationEnabled()) {
        return;
    }
    if (count > 0) {
        PlayKey("FireworksBkd");
    }
    pendingFireworks += count;
    fireworkTimer = 0;
}

void FreecellScreens::UpdateFireworks(float dt) {
    tivra::SceneObject* layer = effectsLayer.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (layer && c && pendingFireworks >= 1) {
        fireworkTimer -= dt;
        if (fireworkTimer <= 0) {
            const int n = pendingFireworks;
            const float spread = float(n) / 15 + 0.75f;
            const Vec2 size = c->Size();
            const Vec2 centre = size * 0.5f + Vec2(0, size.y * 0.08f);
            const Vec2 at = centre + Vec2(tivra::UnseededRandom::Range(-1.0f, 1.0f) * size.x * 0.3f * spread,
                                          tivra::UnseededRandom::Range(-1.0f, 1.0f) * size.y * 0.18f * spread);
            PlayKey("FireworksPop");
            static const tivra::Color colours[] = {tivra::Color::Hex(0x7ff3e0), tivra::Color::Hex(0xffd257),
                                                   tivra::Color::Hex(0xff7eb6), tivra::Color::Hex(0xa98bff)};
            const tivra::Color colour = colours[tivra::UnseededRandom::Range(0, 4)];
            const float scale = tivra::UnseededRandom::Range(0.7f, 1.2f);
            for (int k = 0; k < 22; ++k) {
                const float angle = float(k) / 22 * 6.2832f + tivra::UnseededRandom::Range(0.0f, 0.2f);
                const float speed = tivra::UnseededRandom::Range(160.0f, 320.0f) * scale;
                tivra::SceneObject* object = layer->CreateChild("Spark");
                auto* rect = object->AddComponent<tivra::RectTransform>();
                PlaceCentre(rect, at, {22, 22});
                auto* image = object->AddComponent<tivra::Image>();
                image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("sparkle");
                image->color = colour;
                image->raycastTarget = false;
                sparks.push_back(
                    {Ref<tivra::SceneObject>(object), Vec2(std::cos(angle), std::sin(angle)) * speed, 0, 1.1f});
            }
            pendingFireworks = n - 1;
            fireworkTimer = std::max(0.0f, 0.9f * (1 - float(n) / 10)) + 0.05f;
        }
    }
    for (size_t i = 0; i < sparks.size();) {
        Spark& s = sparks[i];
        s.life += dt;
        tivra::SceneObject* object = s.object.TryGet();
        if (!object || s.life >= s.total) {
            if (object) {
                tivra::Destroy(object);
            }
            sparks.erase(sparks.begin() + long(i));
            continue;
        }
        auto* rect = object->GetComponent<tivra::RectTransform>();
        s.velocity.y -= 260 * dt;
        s.velocity *= std::pow(0.2f, dt);
        rect->anchoredPosition += s.velocity * dt;
        object->GetComponent<tivra::Image>()->color.a = 1 - s.life / s.total;
        ++i;
    }
}

// --- settings and quit

void FreecellScreens::RefreshSettings() {
    const bool inGame = GameWorld().currentGame != nullptr;
    SetActive(settingsInGame, inGame);
    SetActive(settingsInMenu, !inGame);
    SetActive(leftHandedRow, !landscape);
    const float sound = Tivra3PrimeCommon::SoundPlayer::SoundVolume;
    const float music = Tivra3PrimeCommon::SoundPlayer::MusicVolume;
    if (soundSlider) {
        soundSlider->SetValue(sound, false);
    }
    if (musicSlider) {
        musicSlider->SetValue(music, false);
    }
    if (soundToggle) {
        soundToggle->SetIsOn(sound > 0, false);
    }
    if (musicToggle) {
        musicToggle->SetIsOn(music > 0, false);
    }
    if (leftHandedToggle) {
        leftHandedToggle->SetIsOn(PlayerSettings::LeftHandedEnabled(landscape), false);
    }
    if (backgroundToggle) {
        backgroundToggle->SetIsOn(!PlayerSettings::BackgroundAnimationEnabled(), false);
    }
    auto sdk = Tivra3Prime::Instance();
    const bool supported = sdk && sdk->GetHaptics().AreHapticsSupported();
    const bool global = supported && Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled;
    if (hapticsToggle) {
        hapticsToggle->Owner().SetActive(global);
        hapticsToggle->SetIsOn(PlayerSettings::LocalHapticsEnabled(), false);
    }
    SetActive(hapticsOffWarning, !global && supported);
}

void FreecellScreens::OpenSettings() {
    GameProtoWorld& world = GameWorld();
    if (settingsOpen || (world.currentGame && !world.currentGame->IsAllowedToOpenSettings())) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    CleanupToolTips();
    RefreshSettings();
    if (SlidingPopup* p = settingsPopup.TryGet()) {
        p->OpenMenu();
    }
    settingsOpen = true;
}

void FreecellScreens::CloseSettings() {
    if (!settingsOpen) {
        return;
    }
    PlayKey("SoundSettingsMenuClose");
    if (SlidingPopup* p = settingsPopup.TryGet()) {
        p->CloseMenu(false);
    }
    settingsOpen = false;
}

void FreecellScreens::OpenQuit() {
    GameProtoWorld& world = GameWorld();
    if (quitOpen || !world.currentGame || !world.currentGame->IsAllowedToOpenSettings()) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    CleanupToolTips();
    if (SlidingPopup* p = quitPopup.TryGet()) {
        p->OpenMenu();
    }
    quitOpen = true;
}

void FreecellScreens::CloseQuit() {
    if (!quitOpen) {
        return;
    }
    PlayKey("SoundSettingsMenuClose");
    if (SlidingPopup* p = quitPopup.TryGet()) {
        p->CloseMenu(false);
    }
    quitOpen = false;
}

void FreecellScreens::EndGamePressed() {
    CloseSettings();
    CloseQuit();
    GameWorld().EndEarly();
}

// --- end screen

void FreecellScreens::ShowEndScreen(const GameScore& final) {
    endScore = final;
    SetActive(hud, false);
    SetActive(endScreen, true);
    if (tivra::Label* t = endTitle.TryGet()) {
        t->SetText(final.WonGame ? "SOLVED!" : final.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP");
    }
    if (tivra::Label* d = endBonusDetail.TryGet()) {
        d->SetText(tivra::Format("{0} x {1}/{2} x {3} pts", MinutesSeconds(final.TimeRemainingSeconds),
                                 final.cardsUncovered, final.cardsTotal, final.scorePerSecondRemaining));
    }
    for (auto& row : endValues) {
        if (tivra::Label* l = row.TryGet()) {
            l->SetText("0");
        }
    }
    SetActive(newHighScore, false);
    auto sdk = Tivra3Prime::Instance();
    if (tivra::Button* b = playAgainButton.TryGet()) {
        b->Owner().Parent()->SetActive(sdk && sdk->IsFrictionlessReentryAllowed());
    }
    PlayKey("SoundResultsScreenMenuSounds");
    endSkippable = false;
    endSkipped = false;
    endRows = Start(EndPresentation(final));
}

tivra::Routine FreecellScreens::EndPresentation(GameScore final) {
    auto sdk = Tivra3Prime::Instance();
    auto loaded = [sdk] {
        return sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
    };
    float waited = 0;
    while (!loaded() && waited < 5) {
        SetActive(waitPopup, true);
        co_await tivra::NextFrame();
        waited += tivra::Time::DeltaTime();
    }
    SetActive(waitPopup, false);
    const bool haveBest = loaded();
    const int lifetime = haveBest ? int(sdk->GetHighScoreGetter().GetLifetimeHighscore()) : 0;
    const int daily = haveBest ? int(sdk->GetHighScoreGetter().GetDailyHighscore()) : 0;
    if (!haveBest) {
        endValues[3]->SetText("???");
        endValues[4]->SetText("???");
    }
    endSkippable = true;
    const int targets[3] = {final.MoveScore, final.TimeBonus, final.TotalScore};
    const char* sounds[3] = {"SoundScoreSubtotal", "SoundScoreSubtotal", "SoundScoreFinal"};
    for (int row = 0; row < 3 && !endSkipped; ++row) {
        co_await tivra::WaitRealSeconds(row == 0 ? 0.75 : 0.25);
        PlayKey(sounds[row]);
        for (float t = 0; t < 1 && !endSkipped;) {
            t = std::min(1.0f, t + 2 * tivra::Time::UnscaledDeltaTime());
            endValues[size_t(row)]->SetText(tivra::Format("{0:N0}", int(float(targets[row]) * t)));
            co_await tivra::NextFrame();
        }
    }
    if (haveBest) {
        const bool newDaily = final.TotalScore > daily;
        const bool newLifetime = final.TotalScore > lifetime;
        endValues[4]->SetText(tivra::Format("{0:N0}", newDaily ? final.TotalScore : daily));
        endValues[3]->SetText(tivra::Format("{0:N0}", newLifetime ? final.TotalScore : lifetime));
        if (newDaily || newLifetime) {
            SetActive(newHighScore, true);
            if (tivra::Label* l = newHighScoreText.TryGet()) {
                l->SetText(newLifetime ? "New lifetime best!" : "New daily best!");
            }
        }
    }
    FinishEndRows();
}

void FreecellScreens::FinishEndRows() {
    const int targets[3] = {endScore.MoveScore, endScore.TimeBonus, endScore.TotalScore};
    for (int row = 0; row < 3; ++row) {
        endValues[size_t(row)]->SetText(tivra::Format("{0:N0}", targets[row]));
    }
}

void FreecellScreens::SubmitPressed() {
    PlayKey("SoundSubmitScoreButton");
    SetInteractable(submitButton, false);
    SetInteractable(playAgainButton, false);
    endSkipped = true;
    FinishEndRows();
    GameProtoWorld& world = GameWorld();
    if (TivProto::PoolsManager* pools = world.poolsManager.TryGet()) {
        pools->Quit();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
