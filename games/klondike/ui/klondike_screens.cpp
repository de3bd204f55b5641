// The screens' wiring: each button and shared screen told what to call, and the work of every frame.
// Each screen's own steps are in ui/screens/.

#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/sprite_button.h"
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
#include "games/common/ui/selection_set.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"
#include "games/klondike/world/input_handler.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeKlondike {

GameProtoWorld& KlondikeScreens::GameWorld() {
    return World<GameProtoWorld>();
}

// Looks the UI up afresh at each call and dereferences it at once, so a UI must exist under the
// world's owner. Init, which may meet a world without one, tests the pointer instead.
UI& KlondikeScreens::Root() {
    return *GameWorld().Owner().GetComponentInChildren<UI>(true);
}

void KlondikeScreens::PlayKey(const char* key) {
    GameWorld().PlayNamedSound(key);
}

void KlondikeScreens::Click() {
    PlayKey("SoundGeneralButtonSound");
}

// Must come before Init: WireStartScreen and WireLayout look at fanButton and cameraFit once, and
// a reference that is empty then is passed over with no later try.
void KlondikeScreens::AttachTable(const TableParts& parts) {
    camera = parts.camera;
    cameraFit = parts.cameraFit;
    table = parts.table;
    boardRoot = parts.boardRoot;
    input = parts.input;
    startCards = parts.startCards;
    fanButton = parts.fanButton;
}

// The undo and pause buttons get their clicks once, in Init, but OnUpdate and OnLateUpdate look
// them up again each frame, so an empty reference there just drops that button from the frame's
// work.
void KlondikeScreens::AttachHud(const HudParts& parts) {
    hud = parts.hud;
    hudTop = parts.hudTop;
    emblem = parts.emblem;
    undoButton = parts.undoButton;
    pauseButton = parts.pauseButton;
}

void KlondikeScreens::AttachStart(const StartParts& parts) {
    startScreen = parts.startScreen;
    startSpots = parts.spots;
    playButton = parts.playButton;
    howToPlayButton = parts.howToPlayButton;
    settingsButton = parts.settingsButton;
    cardSelectButton = parts.cardSelectButton;
    start = parts.start;
    startDeck = parts.startDeck;
    logo = parts.logo;
}

// Both WireSettings and WireQuestions use confirm, and the targets are read while the settings
// rows are wired, so this too belongs before Init.
void KlondikeScreens::AttachPause(const PauseParts& parts) {
    confirm = parts.confirm;
    settingsTargets = parts.settingsTargets;
}

// Filled by position, so the order must follow TableParts. Table, boardRoot and startCards share
// one type: swapping them would still compile and hand back the wrong object.
KlondikeScreens::TableParts KlondikeScreens::Table() const {
    return {camera, cameraFit, table, boardRoot, input, startCards, fanButton};
}

KlondikeScreens::HudParts KlondikeScreens::Hud() const {
    return {.hud = hud, .hudTop = hudTop, .emblem = emblem, .undoButton = undoButton, .pauseButton = pauseButton};
}

// Also filled by position. The four buttons in a row have the same type, so a change to the order
// in StartParts has to be made here as well.
KlondikeScreens::StartParts KlondikeScreens::StartScreenParts() const {
    return {startScreen, startSpots, playButton, howToPlayButton, settingsButton, cardSelectButton,
            start,       startDeck,  logo};
}

// Registers these screens with the world as its presentation and with the UI as its screens, then
// wires the parts. The Attach calls have to be done by now, since the wiring skips whatever is
// empty.
void KlondikeScreens::Init() {
    ProtoComp::Init();
    GameProtoWorld& world = GameWorld();
    world.SetPresentation(this);
    if (UI* ui = world.Owner().GetComponentInChildren<UI>(true)) {
        ui->SetScreens(this);
    }
    WireStartScreen();
    WireHudButtons();
    WireSettings();
    WireQuestions();
    WireLayout();
}

// Joins a button's click to a method of these screens. The lambda holds just the method pointer
// and is given the screens by WhileAlive, so it keeps no raw pointer of its own. An empty button
// reference is ignored.
void KlondikeScreens::OnClickCall(const tivra::Ref<tivra::Button>& button, void (KlondikeScreens::*method)()) {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [method](KlondikeScreens& s) { (s.*method)(); }));
    }
}

// The start screen's buttons, its card-style popup and the fan of aces.
void KlondikeScreens::WireStartScreen() {
    OnClickCall(playButton, &KlondikeScreens::StartPressed);
    OnClickCall(howToPlayButton, &KlondikeScreens::OpenHowToPlayFromStart);
    OnClickCall(settingsButton, &KlondikeScreens::OpenPause);
    // The start screen reaches the world through these functions alone. Each reads its value when
    // called, so a game begun or a card style changed after Init is seen without wiring again.
    if (StartScreen* st = start.TryGet()) {
        st->playSound =
            Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, const char* key) { s.PlayKey(key); });
        st->gameRunning = Tivra3PrimeCommon::WhileAlive(
            this, [](KlondikeScreens& s) { return s.GameWorld().currentGame != nullptr; });
        st->isPN = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) { return s.GameWorld().isPN; });
        st->cardType = Tivra3PrimeCommon::WhileAlive(
            this, [](KlondikeScreens& s) { return PlayerSettings::CardType(s.GameWorld().isPN); });
        // A style picked on the start screen goes to StoreCardStyle, while the settings row below
        // goes to SetCardStyle. Keep the two paths apart when changing either.
        st->storeCardType =
            Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, int style) { s.StoreCardStyle(style); });
        st->cardsMipBias = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
            GameProtoWorld& world = s.GameWorld();
            world.skinManager.SetCardsMipBias(PlayerSettings::CardType(world.isPN));
        });
        st->startGame = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) { s.BeginGame(); });
        st->focus =
            Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, bool focused) { s.FocusStartScreen(focused); });
        // The popup's selector reports to the start screen, not straight to these screens, so the
        // start screen handles a picked style first.
        if (auto* selector = st->cardSelector.TryGet()) {
            selector->onChanged = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, int style) {
                if (s.start) {
                    s.start->SetCardStyle(style);
                }
            });
        }
        if (tivra::Button* close = st->cardPopupClose.TryGet()) {
            close->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
                                   if (s.start) {
                                       s.start->CloseCardSelect();
                                   }
                               }));
        }
    }
    if (Tivra3PrimeCommon::SpriteButton* fan = fanButton.TryGet()) {
        fan->OnClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
                             // A negative fanSpread means the fan is at rest. Setting it to 0
                             // starts the flourish that OnUpdate plays, and taps during it do
                             // nothing, so the sound and SkipIntro are not repeated.
                             if (s.fanSpread < 0) {
                                 s.fanSpread = 0;
                                 s.PlayKey("MoveCard");
                                 s.SkipIntro();
                             }
                         }));
    }
    if (tivra::Button* cards = cardSelectButton.TryGet()) {
        cards->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
                               if (s.start) {
                                   s.start->OpenCardSelect(false);
                               }
                           }));
    }
}

void KlondikeScreens::WireHudButtons() {
    OnClickCall(pauseButton, &KlondikeScreens::OpenPause);
    OnClickCall(undoButton, &KlondikeScreens::UndoPressed);
}

// What every card game's screens wire alike, then this game's settings rows and its end-game question.
void KlondikeScreens::WireSettings() {
    using Steps = Tivra3PrimeCommon::CardScreenSteps<KlondikeScreens, GameProtoWorld, UI>;
    // The shared wiring goes first: a callback that it and the lines below both assign ends up as
    // this game's own. The steps are passed as member pointers, which lets the shared code call
    // private methods of this class.
    Tivra3PrimeCommon::WireCardScreens(*this, confirm,
                                       Steps{.world = &KlondikeScreens::GameWorld,
                                             .root = &KlondikeScreens::Root,
                                             .playKey = &KlondikeScreens::PlayKey,
                                             .scoreOnCanvas = &KlondikeScreens::ScoreOnCanvas,
                                             .submit = &KlondikeScreens::SubmitPressed,
                                             .playFromPages = &KlondikeScreens::PlayOrChooseCards});
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        // The card games' clock, its messages on the HUD's message line.
        t->UseWarnings({});
    }
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        // Asked for at each call because the config may not be there yet; until it is, the limit
        // reads 0.
        st->pauseLimit = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
            return s.GameWorld().DataConfig ? int(s.GameWorld().DataConfig->PauseLimit) : 0;
        });
        // Points on their way to the score land at once when the player turns to reduced effects mid-flight.
        st->effectsChanged = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, bool fullEffects) {
            if (Tivra3PrimeCommon::ScoreFlyouts* f = s.flyouts.TryGet(); f && !fullEffects) {
                f->Clear(true);
            }
        });
        // Closing the settings brings the start screen back into focus only when no game exists.
        // Over a running game the table stays as it is.
        st->onClosed = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
            if (!s.GameWorld().currentGame) {
                s.FocusStartScreen(true);
            }
        });
        // Ending early takes two steps: this opens the question, and the popup's onConfirm, set in
        // WireQuestions, calls EndGameNow.
        st->onEndGame = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) {
            if (s.confirm) {
                s.confirm->Open();
            }
        });
        // The rows are found by fixed index, so the scene must build cards as row 0 and layout as
        // row 1. With a single row the layout block below is skipped.
        if (st->choices.size() > kCardsChoice) {
            st->choices[kCardsChoice].current = Tivra3PrimeCommon::WhileAlive(
                this, [](KlondikeScreens& s) { return PlayerSettings::CardType(s.GameWorld().isPN); });
            st->choices[kCardsChoice].choose =
                Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, int style) { s.SetCardStyle(style); });
        }
        if (st->choices.size() > kLayoutChoice) {
            // The row's choices are 0 for portrait and 1 for landscape. This reads a saved setting
            // and needs nothing from the screens, so it has no WhileAlive.
            st->choices[kLayoutChoice].current = [] {
                return PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0;
            };
            st->choices[kLayoutChoice].choose = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, int mode) {
                // The choice is saved and then applied to the world. Any mode other than 1 counts
                // as portrait.
                PlayerSettings::SetFlag(PlayerSettings::kLandscape, mode == 1);
                s.GameWorld().SetLandscapeMode(mode == 1);
            });
        }
        // Each row offered where its target says; a row without a target is always offered.
        for (const DisplayableTarget& target : settingsTargets) {
            // With two rows, only targets 0 and 1 pass; a negative index or one past the end is
            // skipped rather than reaching outside the list.
            if (target.choice < 0 || size_t(target.choice) >= st->choices.size()) {
                continue;
            }
            st->choices[size_t(target.choice)].inGame = true;
            // The target is captured by value, so the test does not lean on settingsTargets later.
            // Whether a game runs is looked up at each call, so the same row can come and go as
            // games begin and end.
            st->choices[size_t(target.choice)].shown =
                Tivra3PrimeCommon::WhileAlive(this, [target](KlondikeScreens& s) {
                    return ShowTarget(target, {.gameRunning = s.GameWorld().currentGame != nullptr,
                                               .isPN = s.GameWorld().isPN,
                                               .isMobileApp = s.isMobileApp});
                });
        }
    }
}

void KlondikeScreens::WireQuestions() {
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet()) {
        c->onConfirm = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) { s.EndGameNow(); });
    }
    // The start screen's table comes back when the pages close, unless a game has begun meanwhile.
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->onHidden = Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) { s.FocusStartScreen(true); });
    }
}

// A change of the screen's shape lays the board and the screens out anew.
void KlondikeScreens::WireLayout() {
    if (cameraFit) {
        // The world takes the shape first, then the game's elements and the board get the same
        // layout, and the screens' own parts follow last. Without a game or a board yet, those
        // steps are skipped and the rest still happens.
        cameraFit->onModeChange =
            Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s, Tivra3PrimeCommon::ScreenShape shape) {
                GameProtoWorld& w = s.GameWorld();
                w.SetLayout(shape);
                const LayoutConfig& layout = LayoutFor(w.globalConfig, shape);
                if (w.currentGame) {
                    w.currentGame->RepositionGameElements(layout);
                }
                if (BoardView* b = s.board.TryGet()) {
                    b->SetLayout(layout);
                }
                // Every shape but Portrait is treated as landscape here, so a new ScreenShape
                // value would get the landscape arrangement unless this test changes.
                s.SetLandscape(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
            });
    }
}

void KlondikeScreens::OnUpdate() {
    Tivra3PrimeCommon::FitNarrowWindow(canvas);
    GameProtoWorld& world = GameWorld();
    // Unscaled time, here and for the fan, keeps these animations moving when game time is slowed
    // or stopped.
    AnimateHud(tivra::Time::UnscaledDeltaTime());
    // The fan's flourish: the aces spread wider and settle back.
    if (tivra::SceneObject* fan = startCards.TryGet(); fan && fanSpread >= 0) {
        // The flourish lasts 0.6 seconds: a frame of 0.06 seconds adds 0.1. The cap at 1 makes the
        // last step land exactly on the end of the curve, however long that frame was.
        fanSpread = std::min(1.0f, fanSpread + tivra::Time::UnscaledDeltaTime() / 0.6f);
        // Half a sine wave: the factor is 1 at the start, 1.6 at the middle and 1 again at the
        // end, so the fan finishes at its resting spread.
        const float wide = 1 + 0.6f * std::sin(fanSpread * 3.14159265f);
        for (size_t i = 0; i < fan->ChildCount(); ++i) {
            // Centred for four cards: indexes 0 to 3 give -19.5, -6.5, 6.5 and 19.5 degrees at
            // rest, and the outer ones reach 31.2 at the widest. Another number of cards would
            // need a middle other than 1.5.
            const float angle = (float(i) - 1.5f) * 13 * wide;
            fan->Child(i)->SetLocalRotation(tivra::AngleAxis(-angle, Vec3(0, 0, 1)));
        }
        // Tested after the cards are turned, so the resting angles are written once more before
        // the fan is free for another tap.
        if (fanSpread >= 1) {
            fanSpread = -1;
        }
    }
    if (tivra::Button* b = undoButton.TryGet()) {
        const GameLogic* game = world.currentGame.get();
        const bool offered = game && game->IsUndoAvailable() && game->startSequenceComplete;
        // The offered test comes first and includes the null check, so the game is not touched
        // when there is none.
        b->interactable = offered && game->IsAllowedToUndo();
        // An undo on offer that cannot be taken this moment (a card held, a menu over the table) keeps its look;
        // with nothing to undo the button stands grey.
        b->greyWhenDisabled = !offered;
    }
    // The shown score settles on the real one once nothing is on its way. As the game ends it counts up to the
    // final points before the time bonus, which the end sequence adds itself: points still in flight then reach
    // the score before the end screen, where they jumped in at the hand-over.
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    // While points are in flight the target is left alone, so the shown score does not run ahead
    // of them. Without a fly-outs object it follows the game's score each frame.
    if (score && world.currentGame && !world.currentGame->gameEnded && (!f || f->Empty())) {
        score->SetTarget(world.currentGame->GetCurrentScore());
    } else if (score && world.currentGame && world.currentGame->gameEnded && !endPointsShown) {
        // Set once per end, as setting the target again each frame would undo what the end
        // sequence adds. With a total of 5000 and a time bonus of 1200, the score counts to 3800
        // here.
        endPointsShown = true;
        const GameScore& final = world.currentGame->finalScore;
        score->SetTarget(final.TotalScore - final.TimeBonus);
    }
}

// The fitting steps come first because the lines after them measure through the camera and the
// buttons' rectangles; measured earlier, the board's bottom and the felt would follow the previous
// frame's view.
void KlondikeScreens::OnLateUpdate() {
    FitLandscapeTable();
    FitPanels();
    FitStartSides();
    PlaceStartFan();
    BoardView* b = board.TryGet();
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (b && cam && c) {
        // Columns stop above the bottom buttons where one lies under them; beside the buttons, as in landscape, they
        // may reach down to the screen's foot.
        const float left = cam->WorldToScreen(b->SlotPosition(Place::Tableau(0)) - Vec3(b->cardSize.x / 2, 0, 0)).x;
        const float right = cam->WorldToScreen(b->SlotPosition(Place::Tableau(6)) + Vec3(b->cardSize.x / 2, 0, 0)).x;
        bool under = false;
        for (const tivra::Ref<tivra::Button>& button : {undoButton, pauseButton}) {
            if (const tivra::Button* bt = button.TryGet()) {
                const tivra::RectF r = bt->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
                // Compares horizontal extents only. With the board's right edge at 880, a button
                // from 900 to 1000 is beside it and one from 800 to 900 is under it; one such
                // button is enough to raise the limit.
                under = under || (r.x < right && r.XMax() > left);
            }
        }
        // The margin is in canvas points, so it is scaled to pixels before the camera turns it
        // into a world height. At a scale factor of 2 the limit lies 300 pixels up with a button
        // under the columns, or 24 without.
        b->safeBottom = cam->ScreenToWorld({0, (under ? 150.0f : 12.0f) * c->ScaleFactor()}, 0).y;
    }
    // The felt covers the whole view, whatever its shape.
    if (tivra::SceneObject* felt = table.TryGet(); felt && cam) {
        // The orthographic size is half the view's height: a size of 5 with an aspect of 0.5 gives
        // a view 10 high and 5 wide.
        const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
        const Vec3 centre = cam->Owner().Position();
        felt->SetLocalPosition({centre.x, centre.y, 5});
        // The larger ratio wins so that neither direction is left bare, at the price of overflow
        // in the other. For a view 5 by 10 the ratios are about 1.195 and 1.103, so the scale is
        // about 1.22 with the extra two percent.
        felt->SetLocalScale(std::max(width / 4.185f, height / 9.0675f) * 1.02f);
    }
}

}  // namespace Tivra3PrimeKlondike
