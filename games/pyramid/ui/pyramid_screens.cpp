// The screens' wiring: each button and shared screen told what to call, and the work of every frame.
// Each screen's own steps are in ui/screens/.

#include "games/pyramid/ui/pyramid_screens.h"
#include "games/common/world/while_alive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/family_growth.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/how_to_play_page.h"
#include "games/pyramid/ui/start_intro.h"
#include "games/pyramid/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Vec2;

GameProtoWorld& PyramidScreens::GameWorld() const {
    return World<GameProtoWorld>();
}

void PyramidScreens::Play(std::string_view key) {
    if (!key.empty()) {
        GameWorld().PlayNamedSound(key);
    }
}

void PyramidScreens::On(tivra::Ref<tivra::Button> button, void (PyramidScreens::*method)()) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [method](PyramidScreens& s) { (s.*method)(); }));
    }
}

void PyramidScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.SetPresentation(this);
    On(playButton, &PyramidScreens::OnClickStart);
    On(howToPlayButton, &PyramidScreens::OnClickHowToPlay);
    On(startSettingsButton, &PyramidScreens::OnClickSettings);
    On(settingsButton, &PyramidScreens::OnClickSettings);
    On(endGameButton, &PyramidScreens::OnClickQuit);
    On(undoButton, &PyramidScreens::OnClickUndo);
    On(skipButton, &PyramidScreens::TapSpeedUpStartAnimation);
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->timeLeft = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s) -> float {
            const TivProto::ProtoTimer* clock = s.GameWorld().gameTimer.TryGet();
            return clock && clock->IsConfigured() ? clock->TimeRemainingSecondsUnprotected() : -1.0f;
        });
        t->playSound = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s, const char* key) { s.Play(key); });
        t->showWarning = Tivra3PrimeCommon::WhileAlive(
            this, [](PyramidScreens& s, const std::string& text, int) { s.DisplayMessageLong(text, 1); });
        t->showCountdown = Tivra3PrimeCommon::WhileAlive(
            this, [](PyramidScreens& s, int seconds) { s.DisplayMessageQuick(std::to_string(seconds)); });
        // Its warnings always read in seconds and each steps the clock's look, which beats only at a warning.
        Tivra3PrimeCommon::ClockWarnings w;
        w.TimeWarnings = {30, 10, 5, 4, 3, 2, 1};
        w.sounds = {"SoundClockWarning1", "SoundClockWarning2"};
        w.stepEachWarning = true;
        w.countdownSound = "SoundClockWarning3";
        w.minuteTexts = false;
        w.roundDown = true;
        w.timesUp.clear();
        w.pulseEachSecond = false;
        w.pulseScale = {0.18f};
        t->UseWarnings(std::move(w));
    }
    tivra::Ref<PyramidScreens> self(this);
    if (StartIntro* i = intro.TryGet()) {
        i->onPlayIntroSound = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s) { s.Play("IntroAnim"); });
        i->onComplete = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s) { s.ClearSkipButton(); });
    }
    auto play = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s, const char* key) {
        if (key) {
            s.Play(key);
        }
    });
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->playSound = play;
        pager->onPlay = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& s) { s.OnClickPlayGame(); });
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->playSound = play;
        s->gameRunning = Tivra3PrimeCommon::WhileAlive(
            this, [](PyramidScreens& p) { return p.GameWorld().currentGame && !p.GameWorld().currentGame->gameEnded; });
        s->allowedToOpen = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& p) {
            return !(p.GameWorld().currentGame && p.GameWorld().currentGame->gameEnded);
        });
        s->onEndGame = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& p) { p.EndGameFromSettings(); });
        s->volumesChanged = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& p) { p.ApplyVolumes(); });
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quitConfirm.TryGet()) {
        q->playSound = play;
        q->onConfirm = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& p) { p.EndGameFromQuit(); });
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->playSound = play;
        e->playMusic = Tivra3PrimeCommon::WhileAlive(
            this, [](PyramidScreens& p, const char* key) { p.GameWorld().PlayMusic(key); });
        e->onSubmit = Tivra3PrimeCommon::WhileAlive(this, [](PyramidScreens& p) { p.GameWorld().ReturnToContainer(); });
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->target = [self] {
            PyramidScreens* p = self.TryGet();
            return p ? p->CanvasOf(p->scoreTarget) : Vec2(400, 1100);
        };
        // Points that land after the final total is known never take the score above it.
        f->arrive = [self](int points) {
            PyramidScreens* p = self.TryGet();
            if (!p || !p->score) {
                return;
            }
            GameLogic* game = p->GameWorld().currentGame.get();
            if (game && game->gameEnded && p->score->Target() + points > game->finalScore.TotalScore) {
                return;
            }
            p->score->Add(points);
        };
    }
    if (tivra::Button* b = undoButton.TryGet()) {
        b->interactable = false;
    }
}

void PyramidScreens::ApplyVolumes() {
    if (auto* player = GameWorld().Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
        player->ApplyVolumes();
    }
}

void PyramidScreens::OnUpdate() {
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    const float dt = tivra::Time::DeltaTime();
    const float realDt = tivra::Time::UnscaledDeltaTime();
    const bool playing = game && !game->gameEnded;
    for (auto b : {settingsButton, endGameButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->interactable = playing && game->IsAllowedToOpenSettings();
        }
    }
    if (tivra::Button* u = undoButton.TryGet()) {
        u->interactable = playing && game->IsUndoAvailable();
    }
    if (tivra::SceneObject* h = hud.TryGet(); h && h->ActiveSelf() && hudSlide < 1) {
        hudSlide = std::min(1.0f, hudSlide + realDt * 3);
        if (auto* group = h->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = hudSlide;
        }
    }
    // The message line.
    if (tivra::Label* m = message.TryGet(); m && m->Owner().ActiveSelf()) {
        messageLeft -= realDt;
        const float k = std::clamp(messageLeft / 0.25f, 0.0f, 1.0f);
        m->Owner().SetLocalScale(messageSize * (0.9f + 0.1f * k));
        m->color.a = k;
        if (messageLeft <= 0) {
            m->Owner().SetActive(false);
        }
    }
    if (tivra::SceneObject* spinner = waitSpinner.TryGet(); spinner && spinner->ActiveInHierarchy()) {
        spinner->SetLocalRotation(tivra::AngleAxis(-float(tivra::Time::UnscaledNow()) * 240, tivra::Vec3(0, 0, 1)));
    }
    // The settings and the end-early question raise the clock while they are open.
    if (const bool popup = MenuOpen(); popup != timerRaised) {
        timerRaised = popup;
        MakeTimerVisible(popup);
    }
    UpdateFlyouts(dt);
    UpdateEffects(dt);
    UpdateFireworks();
    // A page that comes into view plays its clip; closing stops the videos. Opening again on the page that was
    // shown last leaves it as it is.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        if (pager->IsOpen() && pager->Page() != shownHelpPage && pager->Page() < int(helpPages.size())) {
            shownHelpPage = pager->Page();
            if (HowToPlayPage* page = helpPages[size_t(shownHelpPage)].TryGet()) {
                page->OnShow();
            }
        }
        if (helpOpen && !pager->IsOpen()) {
            for (auto& p : helpPages) {
                if (HowToPlayPage* page = p.TryGet()) {
                    page->StopVideo();
                }
            }
        }
        helpOpen = pager->IsOpen();
    }
}

void PyramidScreens::OnLateUpdate() {
    // A portrait column: a window wider than the column fits its height and shows the temple at the sides; a
    // narrower one fits its width.
    if (tivra::Canvas* c = canvas.TryGet()) {
        const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
        c->matchWidthOrHeight = h > 0 && w * 1170 > h * 540 ? 1.0f : 0.0f;
    }
    PlaceStartScreen();
    PlaceHints();
    // The heads-up column: centred on a tall screen, at the left edge of a wide one, beside the board. There the
    // canvas fits the screen's height to a phone's 1170 points, so the column is drawn larger, as far as it keeps its
    // panel and buttons on the screen and two fifths of the width, clear of the board.
    if (tivra::SceneObject* h = hud.TryGet(); h && canvas) {
        if (auto* rect = h->GetComponent<tivra::RectTransform>()) {
            const bool wide = tivra::Display::Width() > tivra::Display::Height();
            const tivra::Vec2 room = canvas->Size();
            const float scale = wide ? std::clamp(std::min(room.y / 760, room.x * 0.4f / rect->sizeDelta.x), 1.0f, 2.2f)
                                     : std::min(FamilyGrowth(), std::max(1.0f, room.x / rect->sizeDelta.x));
            rect->anchorMin.x = rect->anchorMax.x = wide ? 0.0f : 0.5f;
            rect->anchoredPosition.x = wide ? scale * rect->sizeDelta.x / 2 : 0.0f;
            rect->sizeDelta.y = room.y / scale - room.y;
            h->SetLocalScale(scale);
            PlaceMessages(wide, scale, room);
        }
    }
    // The end screen on a wide screen: the score card on the left, the title and SUBMIT on the right, as the other
    // card games stand it, rather than the portrait column in the middle.
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        const bool wide = tivra::Display::Width() > tivra::Display::Height();
        // There the canvas is a phone's 1170 points high, so the card would stand small: the screen is drawn larger,
        // as far as the card keeps a margin and the row of card, title and margins the width. The card stands in
        // one column or in two, whichever lets it draw larger: two on a long screen, one on a squarer one.
        float scale = 1;
        bool columns = false;
        if (wide && canvas) {
            const tivra::Vec2 room = canvas->Size();
            const tivra::Vec2 one = e->options.size, two = e->options.wideSize;
            static constexpr float kBesideCard = 600;  // the title's and buttons' room beside the card, and margins
            const float oneScale = std::min(room.y / (one.y + 140), room.x / (one.x + kBesideCard));
            const float twoScale = std::min(room.y / (two.y + 140), room.x / (two.x + kBesideCard));
            columns = twoScale > oneScale;
            scale = std::clamp(std::max(oneScale, twoScale), 1.0f, 2.2f);
        } else if (canvas) {
            // Upright the column grows to the family's size, as far as the card keeps a margin and the room above
            // for the title and below for SUBMIT (about 320 points with their margins).
            const tivra::Vec2 room = canvas->Size(), card = e->options.size;
            scale = std::clamp(std::min({FamilyGrowth(), room.x / (card.x + 40), room.y / (card.y + 320)}), 1.0f,
                               FamilyGrowth());
        }
        if (wide != endWide || columns != endColumns) {
            endWide = wide;
            endColumns = columns;
            e->SetLandscape(wide, columns);
        }
        // Grown upright, the screen keeps to the window: its own units shrink as its scale grows. A wide one lays
        // out its card and title about the middle of the whole canvas.
        auto* rect = e->Owner().GetComponent<tivra::RectTransform>();
        if (wide || scale == 1) {
            rect->Stretch();
        } else {
            rect->Place({0.5f, 0.5f}, {0, 0}, canvas->Size() / scale);
        }
        e->Owner().SetLocalScale(scale);
    }
    // The temple fills the whole view, whatever its shape.
    tivra::Camera* cam = camera.TryGet();
    if (tivra::SceneObject* bg = background.TryGet(); bg && cam) {
        const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
        const tivra::Vec3 centre = cam->Owner().Position();
        bg->SetLocalPosition({centre.x, centre.y, 5});
        bg->SetLocalScale(std::max(width / 5.4f, height / 11.7f) * 1.01f);
    }
}

float PyramidScreens::FamilyGrowth() const {
    return Tivra3PrimeCommon::FamilyGrowth(canvas.TryGet());
}

// Upright the message line stands midway between the foot of the pile and the hold cell and the top of the buttons,
// where no stone lies, and the banner over the table; they keep their sizes on the screen as the column grows to the
// family's size, the banner rising as far as the buttons at its foot grow (their row is about 110 points high with
// its margin). On a wide screen the column stands at the left edge beside the board: the line stands in it, between
// its panel and its buttons, and the banner over the pyramid. Values in the column's own
// units, from its middle, which is the screen's middle in height.
void PyramidScreens::PlaceMessages(bool wide, float scale, tivra::Vec2 room) {
    constexpr float kButtonsRow = 110;
    const auto upright = [&](tivra::Vec2 tall) { return (tall + tivra::Vec2(0, kButtonsRow * (scale - 1))) / scale; };
    tivra::Label* line = message.TryGet();
    tivra::SceneObject* holder = line ? line->Owner().Parent() : nullptr;
    if (auto* r = holder ? holder->GetComponent<tivra::RectTransform>() : nullptr) {
        float fit = 1;
        if (wide) {
            r->anchoredPosition = {0, 0};
        } else {
            r->anchoredPosition = upright(kMessageSpot);
            tivra::Camera* cam = camera.TryGet();
            const tivra::Button* end = endGameButton.TryGet();
            if (cam && end && canvas && canvas->ScaleFactor() > 0) {
                // The pile's foot with its count beneath it, and the buttons' top below it, in screen pixels from the
                // foot.
                const GlobalConfig& tuning = GameWorld().Tuning();
                const float pileFoot =
                    cam->WorldToScreen(tuning.deckLocation - tivra::Vec3(0, tuning.stoneSize.y * 0.75f, 0)).y;
                const float buttonsTop = end->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().YMax();
                const float middle = float(tivra::Display::Height()) / 2;
                const float box = kMessageHeight * canvas->ScaleFactor();
                if (pileFoot - buttonsTop >= box) {
                    r->anchoredPosition = {0, ((pileFoot + buttonsTop) / 2 - middle) / canvas->ScaleFactor() / scale};
                } else {
                    // A screen that closes in on the board (9:16, 3:4) leaves too little room there: the line stands
                    // in the band between the pyramid's foot and the top of the pile and the cell, as large as that
                    // band is high.
                    const GameLogic* game = GameWorld().currentGame.get();
                    const int rows = game ? std::max(1, int(game->Config().PyramidRows)) : 7;
                    const float rowFoot = cam->WorldToScreen(tivra::Vec3(0,
                                                                         tuning.pyramidYoffset +
                                                                             float(rows - 1) * tuning.pyramidYdistance -
                                                                             tuning.stoneSize.y / 2,
                                                                         0))
                                              .y;
                    const float pileTop =
                        cam->WorldToScreen(tuning.deckLocation + tivra::Vec3(0, tuning.stoneSize.y / 2, 0)).y;
                    fit = std::clamp((rowFoot - pileTop) / box, 0.4f, 1.0f);
                    r->anchoredPosition = {0, ((rowFoot + pileTop) / 2 - middle) / canvas->ScaleFactor() / scale};
                }
            }
        }
        holder->SetLocalScale((wide ? 1.0f : 1 / scale) * fit);
    }
    Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet();
    if (auto* r = banner ? banner->Owner().GetComponent<tivra::RectTransform>() : nullptr) {
        r->anchoredPosition = wide ? tivra::Vec2(room.x / 2, 0.1f * room.y) / scale : upright(kBannerSpot);
        banner->Owner().SetLocalScale(wide ? 1.0f : 1 / scale);
    }
}

}  // namespace Tivra3PrimeStonerise
