// The screens' wiring: each button and shared screen told what to call, and the work of every frame. The launch,
// the HUD and the end each have their file in ui/screens/.

#include "games/lettercubes/ui/lettercubes_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/scene/card_screens_wiring.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/while_alive.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/ui/backdrop.h"
#include "games/lettercubes/ui/cam_resize.h"
#include "games/lettercubes/ui/fireworks_manager.h"
#include "games/lettercubes/ui/timer.h"
#include "games/lettercubes/world/game_proto_world.h"
#include "games/lettercubes/world/input_handler.h"

namespace Tivra3PrimeLexitileCubes {

// The cast lets const methods reach the world, which they then get as changeable.
GameProtoWorld& LetterCubesScreens::GameWorld() const {
    return const_cast<LetterCubesScreens*>(this)->World<GameProtoWorld>();
}

void LetterCubesScreens::Play(const char* key) {
    GameWorld().PlayNamedSound(key);
}

// The method pointer is captured by value, so the handler needs nothing from this call once it has
// returned. A button that was not wired is skipped.
void LetterCubesScreens::On(const tivra::Ref<tivra::Button>& button, void (LetterCubesScreens::*method)()) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [method](LetterCubesScreens& s) { (s.*method)(); }));
    }
}

void LetterCubesScreens::Init() {
    GameProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.SetPresentation(this);
    if (StackView* view = stack.TryGet()) {
        // The view asks for the game each time instead of keeping a pointer, because `currentGame`
        // may be null or replaced by another game.
        view->game = [w = &world] { return w->currentGame.get(); };
        view->tuning = &world.globalConfig;
    }
    if (InputHandler* in = input.TryGet()) {
        in->OnPointerDownEvent.Add(this, &LetterCubesScreens::OnPointerDown);
    }
    On(playButton, &LetterCubesScreens::OnClickStart);
    On(howToPlayButton, &LetterCubesScreens::OnClickHowToPlay);
    On(startSettingsButton, &LetterCubesScreens::OnClickSettings);
    On(buttonSettings, &LetterCubesScreens::OnClickSettings);
    On(buttonSubmit, &LetterCubesScreens::OnClickSubmit);
    On(buttonUndo, &LetterCubesScreens::OnClickUndo);
    On(buttonClear, &LetterCubesScreens::OnClickClear);
    // The shared screens know nothing of this class; they reach it through the member pointers
    // given here, which is why small forwarders such as WorldOfScreens, Self and PlayKey exist.
    Tivra3PrimeCommon::WireCardScreens<LetterCubesScreens, GameProtoWorld, LetterCubesScreens>(
        *this, {},
        {.world = &LetterCubesScreens::WorldOfScreens,
         .root = &LetterCubesScreens::Self,
         .playKey = &LetterCubesScreens::PlayKey,
         .scoreOnCanvas = &LetterCubesScreens::ScoreOnCanvas,
         .submit = &LetterCubesScreens::SubmitPressed,
         .playFromPages = &LetterCubesScreens::PlayGameInternal},
        {.runningUntilEnded = true, .pointsOnlyInPlay = false, .clockSounds = false});
    WireSettings();
    // The clock's callbacks hold a plain `this`, so the clock must not call them once these
    // screens are gone.
    if (Timer* t = gameClock.TryGet()) {
        t->TimeWarnings = world.globalConfig.TimeWarnings;
        t->playSound = [this](const char* key) { Play(key); };
        // Worked out at each call, since bonus time can grow during play: 120 configured seconds
        // and 15 of bonus give 135. Without a game it is 0.
        t->fullTime = [this] {
            const GameLogic* game = GameWorld().currentGame.get();
            return game ? double(GameWorld().Config().MaxTimeSeconds) + game->BonusGameTime() : 0.0;
        };
        t->displayMessageLong = [this](const std::string& text, float size) { LightMessage(text, size); };
        t->displayMessageQuick = [this](const std::string& text) { TimerMessage(text, 1.5f); };
    }
}

// The three callbacks hold a Ref to the screens and look it up when called, so one that comes
// after the screens are gone does nothing. Opening and closing mirror each other: what `onOpened`
// pauses and raises, `onClosed` resumes and lowers.
void LetterCubesScreens::WireSettings() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s) {
        return;
    }
    s->onOpened = [self = tivra::Ref<LetterCubesScreens>(this)] {
        LetterCubesScreens* screens = self.TryGet();
        if (!screens) {
            return;
        }
        if (GameLogic* game = screens->GameWorld().currentGame.get()) {
            game->Pause();
        }
        // The game does not pause: its own clock stays in sight over the screen.
        if (Tivra3PrimeCommon::SettingsScreen* st = screens->settings.TryGet()) {
            if (tivra::SceneObject* c = st->clocks.TryGet()) {
                c->SetActive(false);
            }
            if (tivra::Toggle* t = st->effectsToggle.TryGet()) {
                t->Owner().SetActive(false);
            }
        }
        screens->CleanupToolTips();
        screens->MakeTimerVisible(true);
    };
    s->onClosed = [self = tivra::Ref<LetterCubesScreens>(this)] {
        if (LetterCubesScreens* screens = self.TryGet()) {
            screens->MakeTimerVisible(false);
            if (GameLogic* game = screens->GameWorld().currentGame.get()) {
                game->UnPause();
            }
        }
    };
    s->onEndGame = [self = tivra::Ref<LetterCubesScreens>(this)] {
        if (LetterCubesScreens* screens = self.TryGet()) {
            screens->OnClickEndGame();
        }
    };
}

// The quit mark and the aborted record are written even when no game is running; ending the game
// is the one step that needs it. The record is made before GameOver, so it is already there when
// the game's ending is handled.
void LetterCubesScreens::OnClickEndGame() {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    GameProtoWorld& world = GameWorld();
    PlayerSettings::SetInt(PlayerSettings::kHasQuitKey, 1);
    world.sessionAnalytics.RecordAborted();
    if (world.currentGame) {
        world.currentGame->GameOver(false, true);
    }
}

// Does nothing until the heads-up display is active, so opening the settings from the start screen
// leaves the clock's layer alone. Lowered, the layer gives up its own sorting and is drawn with
// its parent canvas again.
void LetterCubesScreens::MakeTimerVisible(bool on) {
    tivra::Canvas* layer = timerCanvas.TryGet();
    if (!hudActive || !layer) {
        return;
    }
    layer->overrideSorting = on;
    layer->sortingOrder = on ? 11 : 0;
}

void LetterCubesScreens::StartIntro() {
    // Zero sets the intro going in OnUpdate; a negative time means that none is running.
    introTime = 0;
    Play("IntroAnim");
}

tivra::Vec2 LetterCubesScreens::CanvasAt(tivra::Vec3 world) const {
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, world);
}

tivra::Vec2 LetterCubesScreens::ScoreOnCanvas() const {
    return Tivra3PrimeCommon::ScoreOnCanvas(score, canvas);
}

bool LetterCubesScreens::SettingsOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    return s && s->IsOpen();
}

// The two directions differ: a rise is passed to the glyphs alone, while the end of a rise stops
// the particles as well.
void LetterCubesScreens::GlyphExcitement(bool rising) {
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->increaseOverTime = rising;
    }
    if (!rising) {
        if (EffectExcitementManager* p = particles.TryGet()) {
            p->increaseOverTime = false;
        }
    }
}

void LetterCubesScreens::BoostBGExcitement(float boost) {
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->BoostExcitement(boost);
    }
}

void LetterCubesScreens::GlyphBurst(float strength) {
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(strength);
    }
}

void LetterCubesScreens::OnStart() {
    // The shape of the screen is taken once: a screen wider than high gets the landscape layout for the launch.
    tivra::Camera* cam = camera.TryGet();
    // A missing camera or an exactly square screen counts as upright. FitStack reads this stored
    // value later, so it does not follow a window that changes shape.
    landscape = cam && cam->Aspect() > 1;
    if (layOut) {
        layOut(*this, landscape);
    }
}

void LetterCubesScreens::OnUpdate() {
    // The interface is fitted to the height, or to the width of a window narrower than the design.
    Tivra3PrimeCommon::FitNarrowWindow(canvas, 1.0f);
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    // Unscaled, so that messages fade and the intro runs on even when game time is slowed or
    // stopped.
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (game && !game->GameEnded && hudActive) {
        const double left = game->GetTimeRemainingSeconds();
        // `GameEnded` is tested again because the game may have ended while its remaining time was
        // read.
        if (Timer* t = gameClock.TryGet(); t && !game->GameEnded) {
            t->UpdateTime(float(left));
        }
    }
    // Taken after the clock's update, so that a game which ends there has its buttons off in the
    // same frame. When it is false the tests below stop before they touch `game`, which may be
    // null.
    const bool playing = game && !game->GameEnded && hudActive;
    if (tivra::Button* b = buttonSettings.TryGet()) {
        b->interactable = playing && game->IsAllowedToOpenSettings();
    }
    if (tivra::Button* b = buttonSubmit.TryGet()) {
        b->interactable = playing && game->CanSubmit();
    }
    if (tivra::Button* b = buttonUndo.TryGet()) {
        b->interactable = playing && game->CanUndo();
    }
    if (tivra::Button* b = buttonClear.TryGet()) {
        b->interactable = playing && game->GameStarted;
    }
    // The message lines fade after their time.
    auto fade = [dt](const tivra::Ref<tivra::Label>& label, float& left) {
        if (tivra::Label* l = label.TryGet()) {
            left = std::max(0.0f, left - dt);
            const float alpha = std::min(1.0f, left / 0.3f);
            l->color.a = alpha;
            l->Owner().SetActive(alpha > 0);
        }
    };
    fade(basicMessageLight, lightLeft);
    // The start screen's intro: the logo drops in, then the title's tiles pop up one after another.
    if (introTime >= 0) {
        introTime += dt;
        for (size_t n = 0; n < introParts.size(); ++n) {
            if (tivra::SceneObject* part = introParts[n].TryGet()) {
                // Each part starts 0.08 seconds after the one before and takes 0.3: the third (n =
                // 2) runs from 0.16 to 0.46. The clamp holds parts still waiting at 0 and finished
                // ones at 1.
                const float t = std::clamp((introTime - 0.08f * float(n)) / 0.3f, 0.0f, 1.0f);
                // An ease out with a small overshoot.
                const float k = 1 + 2.2f * (t - 1) * (t - 1) * (t - 1) + 1.2f * (t - 1) * (t - 1);
                // The curve climbs from 0, passes 1 shortly before the middle, peaks at about 1.05
                // near t = 0.64 and settles back to 1. The floor keeps a rounding error at the
                // start from turning the scale negative.
                part->SetLocalScale(std::max(0.0f, t >= 1 ? 1.0f : k));
            }
        }
        // Lies past the last part's end, so full size has been written before the intro stops:
        // eight parts are done at 0.86 seconds and the limit is 1.04. A long frame that jumps over
        // the limit still sets the parts first.
        if (introTime > 0.08f * float(introParts.size()) + 0.4f) {
            introTime = -1;
        }
    }
    fade(timerMessage, timerMessageLeft);
    // A player who hurried the end sequence sees the results finished at once, as soon as they can be.
    if (Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
        end && end->Shown() && game && game->SkippedEndSequence) {
        // Reached in each frame for which the test holds, not once, so FinishNow has to bear
        // repeated calls.
        end->FinishNow();
    }
}

void LetterCubesScreens::OnLateUpdate() {
    // Goes before the hint, which is placed from the stack's position and would otherwise trail a
    // frame behind when the stack moves.
    FitStack();
    if (tivra::SceneObject* hint = pointyHint.TryGet(); hint && hint->ActiveSelf() && stack) {
        if (auto* rect = hint->GetComponent<tivra::RectTransform>()) {
            const tivra::Vec2 at = CanvasAt(stack->Owner().Position());
            rect->anchoredPosition = at + tivra::Vec2(30, -40);
        }
    }
}

void LetterCubesScreens::FitStack() {
    // The stack fills the width of a 9:16 phone, the camera backing away on a narrower screen, and it stands under
    // the HUD's marker.
    tivra::Camera* cam = camera.TryGet();
    CamResize* framing = camResize.TryGet();
    tivra::SceneObject* marker = cubeCenter.TryGet();
    const auto* rect = marker ? marker->GetComponent<tivra::RectTransform>() : nullptr;
    // Camera, framing, marker and canvas are all needed; if one is missing, the view stays as it
    // was.
    if (!cam || !framing || !rect || !canvas) {
        return;
    }
    // Has to come first: it sets the factor that Distance uses and puts the field of view back to
    // its base. FitBetweenColumns can only widen that angle, so without the reset a view once
    // widened would never narrow again.
    framing->AdjustCam();
    const tivra::RectF r = rect->ScreenRect();
    // The middle of the marker. In landscape the call below may move its x, while its y is kept.
    tivra::Vec2 screen{r.x + r.width / 2, r.y + r.height / 2};
    if (landscape) {
        FitBetweenColumns(*cam, screen, framing->Distance());
    }
    framing->SetSize(screen);
}

void LetterCubesScreens::FitBetweenColumns(tivra::Camera& cam, tivra::Vec2& centre, float distance) const {
    // The widest the stack stands across the view as it turns, in world units: its bounding sphere's diameter.
    constexpr float kStackSpan = 2.6f;
    const tivra::SceneObject* left = hudTop.TryGet();
    const tivra::SceneObject* right = wordScroller.TryGet();
    const auto* leftRect = left ? left->GetComponent<tivra::RectTransform>() : nullptr;
    const auto* rightRect = right ? right->GetComponent<tivra::RectTransform>() : nullptr;
    if (!leftRect || !rightRect) {
        return;
    }
    const tivra::RectF l = leftRect->ScreenRect(), w = rightRect->ScreenRect();
    // The free room in pixels from the left column's right edge to the word list's left edge; it
    // is negative when the two overlap.
    const float gap = w.x - (l.x + l.width);
    const float height = cam.PixelRect().height;
    // These values are divided by below. With no usable room, the marker's centre and the base
    // view stand.
    if (gap <= 0 || height <= 0 || distance <= 0) {
        return;
    }
    // Between the heads-up column and the words played, at most nine tenths of the room between them wide.
    centre.x = l.x + l.width + gap / 2;
    // At this distance the view is 2 * distance * tanHalf world units high over `height` pixels;
    // solved for the tangent at which the span covers 0.9 of the gap. With height 1000, gap 800
    // and distance 5 it is 2600 / 7200, about 0.36, a view of some 39.7 degrees.
    const float tanHalf = kStackSpan * height / (2 * distance * 0.9f * gap);
    // The wider angle wins, so the stack is never enlarged to fill a roomy gap: with a gap of 1000
    // in that example 32.2 degrees would do, and a base of 35 is kept.
    cam.fieldOfView = std::max(cam.fieldOfView, glm::degrees(2 * std::atan(tanHalf)));
}

}  // namespace Tivra3PrimeLexitileCubes
