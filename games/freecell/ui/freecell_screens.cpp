// The screens' wiring: each button and shared screen told what to call, and the work of every frame.
// Each screen's own steps are in ui/screens/.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/scene/card_screens_wiring.h"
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
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"
#include "games/freecell/world/input_handler.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Ref;
using tivra::Vec2;

namespace {

// This is the same teal as the Indigo scheme's Button1, but it is fixed here, so the study caption
// keeps it under another scheme.
const tivra::Color kStudy = tivra::Color::Hex(0x7ff3e0);

}  // namespace

GameProtoWorld& FreecellScreens::GameWorld() {
    return World<GameProtoWorld>();
}

// The lookup runs on every call and its result is dereferenced untested, so a UI must sit under
// the world's object before anything calls this. Init does its own tested lookup instead.
UI& FreecellScreens::Root() {
    return *GameWorld().Owner().GetComponentInChildren<UI>(true);
}

void FreecellScreens::PlayKey(const char* key) {
    GameWorld().PlayNamedSound(key);
}

// Wires a button to a method that takes no arguments. An empty reference is passed over, so a
// scene may leave a button out. The method pointer is captured by value and the screens arrive as
// the handler's argument.
void FreecellScreens::Wire(Ref<tivra::Button> button, void (FreecellScreens::*method)()) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [method](FreecellScreens& s) { (s.*method)(); }));
    }
}

// Connects the screens in both directions: the world gets them as its presentation and the UI as
// its screens, which turns on the `if (screens)` branches of the UI's start and end sequences.
// Buttons, shared screens, camera, input and colours follow, each optional part tested first.
void FreecellScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.SetPresentation(this);
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->SetScreens(this);
    }
    tivra::Ref<FreecellScreens> self(this);
    Wire(playButton, &FreecellScreens::PlayPressed);
    Wire(howToPlayButton, &FreecellScreens::HowToPlayPressed);
    Wire(settingsButton, &FreecellScreens::OpenSettings);
    Wire(hudSettingsButton, &FreecellScreens::OpenSettings);
    Wire(endButton, &FreecellScreens::OpenQuit);
    Wire(tooltipClose, &FreecellScreens::CloseToolTipPressed);
    // Undo and the shortcut call the game rather than this class, so they do not go through Wire.
    // The game is looked up at the press because UI::HandleGameStart creates it later; until then
    // a press does nothing.
    if (tivra::Button* b = undoButton.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) {
                           if (s.GameWorld().currentGame) {
                               s.GameWorld().currentGame->Undo(PointerInfo{});
                           }
                       }));
    }
    if (tivra::Button* b = shortcutButton.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) {
                           if (s.GameWorld().currentGame) {
                               s.GameWorld().currentGame->FoundationShortcut(PointerInfo{});
                           }
                       }));
    }
    if (tivra::Button* b = skipButton.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) {
                           if (s.menuIntro) {
                               s.menuIntro->Skip();
                           }
                       }));
    }
    WireShared();
    if (cameraFit) {
        cameraFit->onModeChange =
            Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s, Tivra3PrimeCommon::ScreenShape shape) {
                // Any shape other than Portrait gets the landscape layout.
                s.SetLandscape(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
            });
    }
    if (InputHandler* in = input.TryGet()) {
        in->SetWorld(world);
        in->onPointerDown = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) {
            // The root hears the press first: it cuts the deal's opening short or speeds up the
            // end sequence. The end screen is tested after that, so it is judged by the state the
            // root's step left.
            s.Root().OnPointerDown();
            if (Tivra3PrimeCommon::EndScreen* e = s.endScreen.TryGet(); e && e->Shown()) {
                e->FinishNow();
            }
        });
    }
    // The background follows the scheme in use.
    colors->updateColors.Add(this, [self] {
        // The config is held by a shared pointer and may outlive these screens, so the handler
        // keeps a reference it can test instead of a bare `this`. If the screens or the background
        // are gone, `g` is null and nothing is painted.
        FreecellScreens* s = self.TryGet();
        if (GlyphBackground* g = s ? s->background.TryGet() : nullptr) {
            g->SetColors(s->colors->background);
        }
    });
    // The scheme passed is the config's own member, so it lives as long as the config that points
    // to it. The listener is added before this call, and the background is then also set directly,
    // so its first colours do not depend on the listener being called.
    colors->Load(&colors->indigo);
    if (GlyphBackground* g = background.TryGet()) {
        g->SetColors(colors->background);
    }
    SetBackgroundAnimation(PlayerSettings::BackgroundAnimationEnabled());
}

void FreecellScreens::WireShared() {
    using Steps = Tivra3PrimeCommon::CardScreenSteps<FreecellScreens, GameProtoWorld, UI>;
    // The shared wiring comes first because the callbacks below are assigned, not added: each
    // replaces what was there. Run last, the shared call could overwrite this game's own.
    Tivra3PrimeCommon::WireCardScreens(*this, quit,
                                       Steps{.world = &FreecellScreens::GameWorld,
                                             .root = &FreecellScreens::Root,
                                             .playKey = &FreecellScreens::PlayKey,
                                             .scoreOnCanvas = &FreecellScreens::ScoreOnCanvas,
                                             .submit = &FreecellScreens::SubmitPressed,
                                             .playFromPages = &FreecellScreens::PlayPressed},
                                       {.pointsOnlyInPlay = false});
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        // The minute's sound is the list's own; the reminders go to the light message, the count-down to the
        // clock's line.
        t->oneMinuteSound = false;
        t->showWarning = Tivra3PrimeCommon::WhileAlive(
            this, [](FreecellScreens& s, const std::string& text, int) { s.LightMessage(text, 1, false); });
        t->showCountdown =
            Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s, int seconds) { s.CountdownMessage(seconds); });
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->effectsChanged = Tivra3PrimeCommon::WhileAlive(
            this, [](FreecellScreens& s, bool animated) { s.SetBackgroundAnimation(animated); });
        st->onOpened = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { s.CleanupToolTips(); });
        // The settings screen is looked up again at the press and closed before the game is ended.
        // Without it neither step runs.
        st->onEndGame = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) {
            if (s.settings) {
                s.settings->Close();
                s.EndGamePressed();
            }
        });
        // The left-handed layout: portrait only.
        if (!st->switches.empty()) {
            // The left-handed switch is found by position, so it must stay first in the settings
            // screen's list.
            st->switches[0].get = Tivra3PrimeCommon::WhileAlive(
                this, [](FreecellScreens& s) { return PlayerSettings::LeftHandedEnabled(s.landscape); });
            st->switches[0].set = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s, bool on) {
                // The flag is stored first and then read back through LeftHandedEnabled, so the
                // layout gets the value that holds for the present orientation, not the raw `on`.
                PlayerSettings::SetFlag(PlayerSettings::kLeftHandedEnabledSettingKey, on);
                s.SetLeftHanded(PlayerSettings::LeftHandedEnabled(s.landscape));
            });
            st->switches[0].shown =
                Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { return !s.landscape; });
        }
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->onOpened = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { s.CleanupToolTips(); });
        q->onConfirm = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { s.EndGamePressed(); });
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->onPlayAgain = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { s.PlayAgainPressed(); });
    }
    if (MenuIntro* m = menuIntro.TryGet()) {
        // Clearing the time left stops the bursts launched by OnUpdate as soon as the intro
        // completes.
        m->onComplete = Tivra3PrimeCommon::WhileAlive(this, [](FreecellScreens& s) { s.startFireworksLeft = 0; });
    }
}

void FreecellScreens::SetBackgroundAnimation(bool on) {
    if (GlyphBackground* g = background.TryGet()) {
        g->enableAnimation = on;
    }
    // With the fireworks' object inactive, OnUpdate launches nothing, though the entrance's time
    // still runs down.
    if (Tivra3PrimeCommon::Fireworks* f = startFireworks.TryGet()) {
        f->Owner().SetActive(on);
    }
}

void FreecellScreens::UpdateHudButtons() {
    GameProtoWorld& world = GameWorld();
    const GameLogic* game = world.currentGame.get();
    // With no game this is false, and the `&&` below then keeps the null pointer from being used.
    const bool playing = game && !game->GameEnded;
    SetInteractable(undoButton, playing && game->UndoInteractable());
    SetInteractable(shortcutButton, playing && game->ShortcutInteractable());
    SetInteractable(hudSettingsButton, playing && game->IsAllowedToOpenSettings());
    SetInteractable(endButton, playing && game->IsAllowedToOpenSettings());
}

void FreecellScreens::OnApplicationFocus(bool focused) {
    tivra::Log::Info(std::string("has focus ") + (focused ? "True" : "False"));
}

void FreecellScreens::OnUpdate() {
    Tivra3PrimeCommon::FitNarrowWindow(canvas);
    // Scaled time counts only how long a tooltip stays open. Fades, the tip's pop and shrink and
    // the fireworks use unscaled time, so a change of time scale does not affect them.
    const float dt = tivra::Time::DeltaTime();
    const float real = tivra::Time::UnscaledDeltaTime();
    GameProtoWorld& world = GameWorld();
    UpdateHudButtons();
    if (BoardView* b = board.TryGet()) {
        // The old value is the fallback, so without a camera it stays as it was. It must be
        // renewed before the loop, where it is the fallback for each column.
        b->safeBottom = GetSafeBottom(b->safeBottom);
        b->columnSafeBottoms.resize(8);
        for (int column = 0; column < 8; ++column) {
            b->columnSafeBottoms[size_t(column)] = GetSafeBottom(column, column, b->safeBottom);
        }
    }
    if (tivra::Label* caption = clockCaption.TryGet()) {
        TivProto::ProtoTimer* t = world.gameTimer.TryGet();
        // Study time counts only with a configured timer and a game still running; otherwise it is
        // 0 and the caption reads TIME. Rounding up turns 4.2 into 5 and 0.3 into 1, so the
        // caption never shows 0.
        const float study = t && t->IsConfigured() && world.currentGame && !world.currentGame->GameEnded
                                ? t->PreGameTimeRemainingUnprotected()
                                : 0;
        // The clock waits while the player studies the deal; the first move starts it.
        caption->SetText(study > 0 ? tivra::Format("STUDY TIME {0}", int(std::ceil(study))) : "TIME");
        caption->color = study > 0 ? kStudy : tivra::Color(1, 1, 1, 0.7f);
    }
    auto fade = [real](Ref<tivra::Label>& label, float& left) {
        if (left <= 0) {
            return;
        }
        left -= real;
        if (tivra::Label* l = label.TryGet()) {
            // The label stays opaque until 0.35 s are left, then fades evenly: 0.175 s gives alpha
            // 0.5. It is hidden once at zero, after which the early return leaves it alone.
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
            // The scale falls from 1 to 0.6 as the time runs out. Halfway, at 0.075 s left,
            // OutQuad gives 0.75 and the scale is 0.9. Closing takes precedence over the open
            // branch, so the stay time does not count down meanwhile.
            tip->SetLocalScale(0.6f + 0.4f * tivra::Evaluate(tivra::Ease::OutQuad, t));
            if (tooltipClosing <= 0) {
                tip->SetActive(false);
            }
        }
    } else if (tooltipLeft > 0) {
        // The tip pops open from its arrow's side.
        tooltipAge += real;
        if (tivra::SceneObject* tip = tooltip.TryGet()) {
            // OutBack overshoots 1 before settling, so the tip swells a little past full size. The
            // cap on its progress holds the scale at 1 from 0.25 s on.
            tip->SetLocalScale(0.6f + 0.4f * tivra::Evaluate(tivra::Ease::OutBack, std::min(1.0f, tooltipAge / 0.25f)));
        }
        tooltipLeft -= dt;
        if (tooltipLeft <= 0) {
            CleanupToolTips();
        }
    }
    // The clock stays in sight above a popup opened over the game.
    const bool lift = hud && hud->ActiveInHierarchy() && IsMenuOpen();
    // Acts only on a change. MakeTimerVisible has to leave `timerLifted` equal to its argument, or
    // it would be called again every frame.
    if (lift != timerLifted) {
        MakeTimerVisible(lift);
    }
    if (startFireworksLeft > 0) {
        // A burst is due when the whole number of 0.6 s steps left changes: from 1.25 s to 1.18 s
        // it drops from 2 to 1. The clamp keeps a long last frame from reaching -1 and adding a
        // burst.
        const float before = startFireworksLeft;
        startFireworksLeft -= real;
        Tivra3PrimeCommon::Fireworks* f = startFireworks.TryGet();
        // One burst every 0.6 s of the entrance.
        if (f && f->Owner().ActiveInHierarchy() &&
            int(before / 0.6f) != int(std::max(0.0f, startFireworksLeft) / 0.6f)) {
            // A frame that crosses several steps still launches one burst.
            f->Launch(1);
        }
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
