// The screens' wiring: each button and shared screen told what to call, and the work of every frame.
// Each screen's own steps are in ui/screens/.

#include "games/spider/ui/spider_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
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
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/hud/hero_spider.h"
#include "games/spider/rules/game_logic.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "games/spider/world/input_handler.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSpider {

namespace {

// Adds a click handler that is handed the owner itself as a reference, so the lambdas in Init need
// no captured pointer. A button the scene never wired is passed over in silence, so a dead button
// points to missing wiring.
template <typename T, typename F>
void OnClick(tivra::Ref<tivra::Button> button, T* owner, F action) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(owner, Tivra3PrimeCommon::WhileAlive(owner, [action](T& s) { action(s); }));
    }
}

}  // namespace

// Opens or closes a screen of the stack; a screen without one is just switched.
void SpiderScreens::ShowScreen(tivra::Ref<tivra::SceneObject> object, tivra::Ref<Tivra3PrimeCommon::UIScreen> screen,
                               bool shown) {
    // The stack's screen wins when both are given: the object is then left alone, and its showing
    // is up to the UIScreen. With neither, the call does nothing.
    if (Tivra3PrimeCommon::UIScreen* s = screen.TryGet()) {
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

// Registers this object with both sides that call it, the world as its presentation and the UI as
// its screens, then hangs the callbacks on the parts. Parts are looked up with TryGet or tested
// first, so a scene without some of them still gets the rest wired.
void SpiderScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.SetPresentation(this);
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->SetScreens(this);
    }
    // One sound callback, shared by the help screen and the pager inside it.
    auto play = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, const char* key) { s.PlayKey(key); });
    OnClick(playButton, this, [](SpiderScreens& s) { s.StartPressed(); });
    OnClick(howToPlayButton, this, [](SpiderScreens& s) { s.OpenHowToPlayFromStart(); });
    OnClick(settingsButton, this, [](SpiderScreens& s) { s.OpenSettings(); });
    // False marks the screen as opened by the player, not automatically.
    OnClick(cardStyleButton, this, [](SpiderScreens& s) { s.OpenCardScreen(false); });
    OnClick(pauseButton, this, [](SpiderScreens& s) { s.OpenSettings(); });
    OnClick(undoButton, this, [](SpiderScreens& s) { s.UndoPressed(); });
    OnClick(helpButton, this, [](SpiderScreens& s) { s.OpenHelp(); });
    OnClick(skipButton, this, [](SpiderScreens& s) { s.SkipStartScreenAnimation(); });
    // Every page of the rules that comes into view buzzes lightly.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->onPageShown =
            Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, int) { s.GameWorld().Vibrate(Vibration::Light); });
    }
    // The logo's clip reports its own end through this named event, which takes the skip button
    // away. The name must match the clip's event letter for letter, or the button stays until
    // something else clears it.
    if (tivra::Animator* a = logoAnimator.TryGet()) {
        a->OnEvent(this, "AnimEvent_StartAnimComplete",
                   Tivra3PrimeCommon::WhileAlive(
                       this, [](SpiderScreens& s, const tivra::Value&) { s.AnimEvent_StartAnimComplete(); }));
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
        // The index is captured by value: the click comes long after the loop's variable has gone.
        OnClick(cardStyleChoices[i], this, [i](SpiderScreens& s) { s.ChooseCardStyle(int(i)); });
    }
    for (size_t i = 0; i < layoutChoices.size(); ++i) {
        // Choice 1 is landscape and the other is portrait, the same numbering the settings
        // screen's Layout line uses below.
        OnClick(layoutChoices[i], this, [i](SpiderScreens& s) { s.ChooseLayout(i == 1); });
    }
    using Steps = Tivra3PrimeCommon::CardScreenSteps<SpiderScreens, GameProtoWorld, UI>;
    // The shared wiring cannot name this class's private methods, so it is handed their addresses
    // from in here, where they are accessible.
    Tivra3PrimeCommon::WireCardScreens(*this, confirm,
                                       Steps{.world = &SpiderScreens::GameWorld,
                                             .root = &SpiderScreens::Root,
                                             .playKey = &SpiderScreens::PlayKey,
                                             .scoreOnCanvas = &SpiderScreens::ScoreOnCanvas,
                                             .submit = &SpiderScreens::SubmitPressed,
                                             .playFromPages = &SpiderScreens::StartPressed},
                                       {.clockOnlyInGame = true,
                                        .runningUntilEnded = true,
                                        .pointsOnlyInPlay = false,
                                        .pointsSound = "PointsGainedOneShot"});
    // This follows the shared wiring, so the callbacks assigned here are the ones that stand on
    // the timer.
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        // The card games' clock as it stands; the ten seconds' warning and the count-down read as urgent.
        t->UseWarnings({});
        // The flag makes the message urgent from ten seconds down: a warning at 30 reads as a
        // plain reminder, one at 10 as urgent.
        t->showWarning = Tivra3PrimeCommon::WhileAlive(
            this,
            [](SpiderScreens& s, const std::string& text, int seconds) { s.TimerMessage(text, 1.5f, seconds <= 10); });
        // The last seconds' numbers stand half as large again as the reminders, the end of the clock a fifth larger.
        t->showCountdown = Tivra3PrimeCommon::WhileAlive(
            this, [](SpiderScreens& s, int seconds) { s.TimerMessage(std::to_string(seconds), 0.9f, true, 1.5f); });
        // A game already won keeps its clock's end quiet, so the message does not run into the
        // win's own sequence. Without a game the text still shows.
        t->showTimesUp = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, const std::string& text) {
            const GameLogic* game = s.GameWorld().currentGame.get();
            if (!(game && game->GameWon)) {
                s.TimerMessage(text, 2.5f, true, 1.2f);
            }
        });
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        // Points on their way to the score land at once when the player turns full effects off mid-flight.
        st->effectsChanged = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, bool fullEffects) {
            SettingChangeListeners::NotifyAll();
            // Only switching effects off clears the fly-outs; switching them on leaves whatever is
            // in flight alone.
            if (Tivra3PrimeCommon::ScoreFlyouts* f = s.flyouts.TryGet(); f && !fullEffects) {
                f->Clear(true);
            }
        });
        st->pauseLimit = [] { return 999999; };
        if (tivra::SceneObject* panel = st->panel.TryGet()) {
            if (auto* fit = panel->Parent()->GetComponent<Tivra3PrimeCommon::FitPanel>()) {
                // The panel asks for the clock's foot through a callback and not a stored number,
                // since it moves with the layout and is empty while the portrait clock is not
                // shown.
                fit->clearBelow = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) { return s.ClockFoot(); });
            }
        }
        // Ending early takes two steps: this only opens the question, and the popup's onConfirm
        // below calls EndGameNow. Without a popup the button does nothing.
        st->onEndGame = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) {
            if (s.confirm) {
                s.confirm->Open();
            }
        });
        // The lines are found by their caption, so changing the text "Cards" or "Layout" where
        // they are made cuts them off from these callbacks without any error. The loop takes
        // references, so that the screen's own entries are changed and not copies.
        for (Tivra3PrimeCommon::SettingChoice& choice : st->choices) {
            if (choice.caption == "Cards") {
                // The card styles belong to the host's own skin.
                choice.shown = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) { return s.GameWorld().isPN; });
                choice.current = Tivra3PrimeCommon::WhileAlive(
                    this, [](SpiderScreens& s) { return PlayerSettings::CardType(s.GameWorld().isPN); });
                choice.choose =
                    Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, int style) { s.ChooseCardStyle(style); });
            } else if (choice.caption == "Layout") {
                // Reads the stored flag afresh on each call, so a layout chosen on the card-style
                // screen shows here too. A player who never chose gets 0, portrait.
                choice.current = [] { return PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0; };
                choice.choose = Tivra3PrimeCommon::WhileAlive(
                    this, [](SpiderScreens& s, int value) { s.ChooseLayout(value == 1); });
            }
        }
    }
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet()) {
        c->onConfirm = Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) { s.EndGameNow(); });
    }
    if (cameraFit) {
        cameraFit->onModeChange =
            Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s, Tivra3PrimeCommon::ScreenShape shape) {
                // A turn of the screen during the deal waits for the deal to end: its cards are on their way to
                // the places of the layout they were dealt in.
                const GameLogic* game = s.GameWorld().currentGame.get();
                if (game && !game->startSequenceComplete) {
                    // Only the latest shape is kept: turning to landscape and back during the deal
                    // leaves just portrait to apply.
                    s.shapeAfterDeal = shape;
                    return;
                }
                s.ApplyShape(shape);
            });
    }
}

// Takes the shape by value on purpose. OnUpdate passes the content of shapeAfterDeal, which the
// first line empties; a reference would then point at a value that is gone.
void SpiderScreens::ApplyShape(Tivra3PrimeCommon::ScreenShape newShape) {
    // Clearing the waiting shape first also drops an older one when a newer turn is applied
    // directly.
    shapeAfterDeal.reset();
    GameProtoWorld& w = GameWorld();
    // The world must switch before the board and its spiders are placed, because both read
    // CurrentLayout from it below.
    w.SetLayout(newShape);
    if (w.currentGame) {
        // A card in the player's hand is let go before the board moves, as its drag began in the
        // old layout.
        w.currentGame->DropDraggedCard();
    }
    shape = newShape;
    SetLandscape(newShape == Tivra3PrimeCommon::ScreenShape::Landscape);
    if (BoardView* b = board.TryGet()) {
        b->SetLayout(w.CurrentLayout());
    }
    PlaceBoardSpiders(w.CurrentLayout());
}

void SpiderScreens::OnUpdate() {
    Tivra3PrimeCommon::FitNarrowWindow(canvas);
    if (shapeAfterDeal) {
        const GameLogic* game = GameWorld().currentGame.get();
        // The waiting shape is also applied when the game has gone, or the turn would never take
        // effect.
        if (!game || game->startSequenceComplete) {
            ApplyShape(*shapeAfterDeal);
        }
    }
    // The scale tables run only when the aspect changes. poppedAspect starts at -1, which no
    // camera has, so the first frame with a camera applies them.
    if (tivra::Camera* cam = camera.TryGet(); cam && cam->Aspect() != poppedAspect) {
        poppedAspect = cam->Aspect();
        ApplyAspectScalePop(poppedAspect);
        HudApplyAspectScalePop(poppedAspect);
        PlaceStartScreen();
        PlaceEndScreen();
    }
    // The canvas takes its height a frame after the window; the start screen's rows follow it.
    if (tivra::Canvas* c = canvas.TryGet()) {
        const float height = c->Owner().GetComponent<tivra::RectTransform>()->Rect().height;
        if (height != placedHeight) {
            placedHeight = height;
            PlaceStartScreen();
        }
    }
    FollowHud();
    // The title's spider sways in its web and now and then bobs.
    if (tivra::SceneObject* spider = startSpider.TryGet(); spider && spider->ActiveInHierarchy()) {
        // Unscaled time keeps the spider moving even when game time is slowed or stopped.
        const float t = float(tivra::Time::UnscaledNow());
        // The sway reaches 7 degrees to either side and repeats about every 4.8 seconds.
        spider->SetLocalRotation(tivra::AngleAxis(std::sin(t * 1.3f) * 7, Vec3(0, 0, 1)));
        // The negative half of the sine is cut to 0, so the spider rests at scale 1 for about 3.5
        // seconds, then swells to 1.05 and back over the next 3.5.
        spider->SetLocalScale(1 + std::max(0.0f, std::sin(t * 0.9f)) * 0.05f);
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (tivra::Button* b = undoButton.TryGet()) {
        // Undo stays off without a game and during the deal, even where the rules would allow it.
        b->interactable = game && game->IsAllowedToUndo() && game->startSequenceComplete;
    }
    if (tivra::Button* b = pauseButton.TryGet()) {
        // The default is the other way round from undo: with no game the button works, as there is
        // nothing to interrupt.
        b->interactable = !game || game->IsAllowedToOpenSettings();
    }
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    // The score follows the game only once no fly-out is in the air, so the number does not run
    // ahead of points still on their way. After the game has ended, UI's end sequence steps the
    // shown score through the bonuses, and this line would overwrite those steps.
    if (score && (!f || f->Empty()) && game && !game->gameEnded) {
        score->SetTarget(game->GetCurrentScore());
    }
    // A tip's time stands still during a pause. The frame time is unscaled and runs on regardless,
    // so the pause has to be tested here.
    if (openTip != Tip::None && !(world.IsPaused())) {
        tipLeft -= dt;
        if (tipLeft <= 0) {
            CloseTip(openTip);
        }
    }
    // Unlike a tip, a message keeps counting down while the game is paused.
    if (messageLeft > 0) {
        messageLeft -= dt;
        if (tivra::Label* m = message.TryGet()) {
            // Grows by 5 a second and stops at messageSize: from 0, a size of 1 takes 0.2 seconds
            // and 1.5 takes 0.3.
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
    // The background goes last so that the indices before it still match stillPatterns, and
    // through them driftPatterns. Keep driftPatterns no longer than stillPatterns, or an extra
    // entry would take the background's scale.
    covering.push_back(background);
    for (size_t i = 0; i < covering.size(); ++i) {
        if (tivra::SpriteRenderer* r = covering[i].TryGet(); r && cam) {
            const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
            const Vec3 centre = cam->Owner().Position();
            // The camera's position is used as a local position, so these renderers need a parent
            // without offset, turn or scale.
            r->Owner().SetLocalPosition({centre.x, centre.y, covering[i] == background ? 6.0f : 5.0f});
            // Without a sprite there is no size to divide by, so a fixed one stands in.
            const Vec2 size = r->sprite ? r->sprite->Size() : Vec2(4.185f, 9.0675f);
            // The larger ratio covers the view, where the smaller would leave bare strips; 2
            // percent more hides the edges. With orthographicSize 5 and aspect 0.5 the view is 5
            // by 10; a picture of 4.185 by 9.0675 needs 1.195 and 1.103, so the scale is 1.195 *
            // 1.02, about 1.219.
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
