/*
 * Stands between the player and the game: it passes touches on, ties screens to game events by
 * callbacks, and redraws the controls from the game's state. ControlInput finds the GameController
 * through CornholeUI and its world and hands it the pointer's positions. Wire connects the hub,
 * the settings, the results and the rule pages, and needs world to be set. OnUpdate then reads the
 * controller's state each frame, so most showing and hiding follows that state, not the touches.
 * Several ranges compare EState values, so the order of that enum matters here.
 */
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/common/world/return_to_host.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/ui/aim_markers.h"
#include "games/cornhole/ui/callouts.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/ui_parts.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/cinematics.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/voice_over_controller.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec2;
using Tivra3PrimeAPI::Tivra3Prime;
using UiParts::Show;

namespace {

GameController* Controller(const tivra::Ref<CHWorld>& world) {
    CHWorld* w = world.TryGet();
    return w ? w->gameController.TryGet() : nullptr;
}

}  // namespace

// Without an interface, a world or a controller the touch is dropped.
void ControlInput::OnPointerDown(tivra::PointerEvent& e) {
    CornholeUI* root = ui.TryGet();
    GameController* c = root ? Controller(root->world) : nullptr;
    if (!c) {
        return;
    }
    switch (kind) {
        case Kind::AimPlate:
            c->OnAimPlatePress(e.position);
            break;
        case Kind::PullHandle:
            c->OnH1BeginDrag(e.position);
            break;
        case Kind::Rear:
            c->OnRearInputPress(e.position);
            break;
        case Kind::Accelerate:
            if (UIDelegates* hub = root->Hub()) {
                hub->EmitAccelButtonActive(true);
            }
            break;
    }
}

void ControlInput::OnDrag(tivra::PointerEvent& e) {
    CornholeUI* root = ui.TryGet();
    GameController* c = root ? Controller(root->world) : nullptr;
    if (!c) {
        return;
    }
    if (kind == Kind::AimPlate) {
        c->OnAimPlateDrag(e.position);
    } else if (kind == Kind::PullHandle) {
        c->OnH1Drag(e.position);
    }
}

void ControlInput::OnPointerUp(tivra::PointerEvent& e) {
    CornholeUI* root = ui.TryGet();
    GameController* c = root ? Controller(root->world) : nullptr;
    if (!c) {
        return;
    }
    if (kind == Kind::Accelerate) {
        if (UIDelegates* hub = root->Hub()) {
            hub->EmitAccelButtonActive(false);
        }
    } else if (kind == Kind::AimPlate) {
        c->OnAimPlateRelease(e.position);
    } else if (kind == Kind::PullHandle) {
        // The release point is sent as a last drag first, so the pull ends where the finger left
        // even if it moved since the last drag event.
        c->OnH1Drag(e.position);
        c->OnH1EndDrag(e.position);
    }
}

// world is dereferenced untested, so it must be set before this call. A screen whose reference is
// still empty now gets no callbacks. Many of the callbacks hold a plain this, so the interface has
// to outlive the screens that call them.
void CornholeUI::Wire() {
    CHWorld& w = *world;
    w.Delegates().GameControllerStateChanged.Add(this, &CornholeUI::OnStateChanged);
    w.State().BonusThrowIndex.Changed.Add(this, [this](int i) {
        CHWorld* cw = world.TryGet();
        if (!cw || i < 0 || i >= int(cw->State().BonusThrows.size())) {
            return;
        }
        // Indexed by the numeric value of EScoringEventType, so the 13 names must keep the enum's
        // order, and kScoringEventCount must not pass 13.
        static const char* const kNames[] = {
            "PlayerBoarded",    "PlayerUnboarded", "PlayerHoled", "PlayerDoubleBagger", "PlayerTripleBagger",
            "PlayerQuadBagger", "PlayerAssist",    "PlayerBully", "PlayerFeed",         "OpponentHoled",
            "OpponentFeed",     "PlayerBump",      "PlayerBlock"};
        const int type = int(cw->State().BonusThrows[size_t(i)]);
        tivra::Log::Info(tivra::Format("OnBonusThrowIndexChanged: {0} -> {1}", i,
                                       type >= 0 && type < kScoringEventCount ? kNames[type] : "Invalid"));
    });
    w.SetPresentation(Tivra3PrimeCommon::InterfaceRef<Presentation>(this));
    if (UIDelegates* hub = Hub()) {
        hub->SettingsButtonClicked.Add(this, [this] {
            if (CHScreen* s = settingsUi.TryGet()) {
                s->OpenScreen();
            }
        });
        hub->OpeningCinematicFinished.Add(this, [this] { OnOpeningCinematicFinished(); });
        // On the title the rules' play button starts the tutorial; the controller takes it only there.
        hub->HowToPlayStartClicked.Add(this, [this](Tivra3PrimeCommon::HowToPlayPager*) {
            if (GameController* c = Controller(world); c && c->State() == EState::StartScreen) {
                TutorialPressed();
            }
        });
    }
    WireScreens();
    // The end of the game closes the settings, however they were opened.
    for (auto* endEvent : {&w.Delegates().BeginEndGame, &w.Delegates().PreEndGame}) {
        // The same handler hangs on both events; the IsOpen test makes the second one do nothing
        // if the screen is already closed.
        endEvent->Add(this, [this](EEndgameType) {
            if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->IsOpen()) {
                s->Close();
            }
        });
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->playSound = [this](const char* key) { PlaySound(key); };
        s->gameRunning = [this] {
            GameController* c = Controller(world);
            // A half-open range in the enum's order: BeforeFirstRound counts as running and
            // PreFini no longer does.
            return c && c->State() >= EState::BeforeFirstRound && c->State() < EState::PreFini;
        };
        s->onEndGame = [this] {
            if (settings) {
                settings->CloseQuietly();
            }
            if (GameController* c = Controller(world)) {
                if (c->IsInTutorial) {
                    c->CompleteTutorial();
                } else {
                    c->AbortGame();
                }
            }
        };
        s->effectsChanged = [this](bool full) { fullEffects = full; };
        // During the tutorial the end button leaves it for the title instead of ending a game.
        s->onOpened = [this] {
            // The caption is set at every opening, because the same button serves the tutorial and
            // the game and would otherwise keep the words of the last one.
            GameController* c = Controller(world);
            Tivra3PrimeCommon::SettingsScreen* screen = settings.TryGet();
            tivra::Button* end = screen ? screen->endGameButton.TryGet() : nullptr;
            if (tivra::Label* caption = end ? end->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
                caption->SetText(c && c->IsInTutorial ? "SKIP TUTORIAL" : "End Game");
            }
        };
        s->onClosed = [this] {
            if (CHScreen* face = settingsUi.TryGet()) {
                face->ScreenHidden();
            }
            if (UIDelegates* hub = Hub()) {
                hub->EmitSettingsScreenClosed();
            }
        };
        s->volumesChanged = [this] {
            if (CHWorld* cw = world.TryGet(); cw && cw->sound) {
                cw->sound->ApplyVolumes();
            }
        };
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->playSound = [this](const char* key) { PlaySound(key); };
        e->playMusic = [this](const char* key) {
            if (CHWorld* cw = world.TryGet()) {
                cw->PlayMusic(key);
            }
        };
        // Each count of the results ticks for as long as it runs.
        e->playLoop = [this](const char*) -> std::function<void()> {
            // A counter instead of a flag, so counts may overlap: two running give 2, and OnUpdate
            // goes on ticking until both have been stopped. The function returned must be called
            // once for each start; a missed call would leave the ticking on.
            ++tallyCounts;
            // Holds a reference it looks up again, not this, as the stop may be called after the
            // interface is gone.
            return [self = tivra::Ref<CornholeUI>(this)] {
                if (CornholeUI* ui = self.TryGet()) {
                    --ui->tallyCounts;
                }
            };
        };
        e->onNewBestCounted = [this](bool lifetime) { lifetime ? NewLifeTimeHighScore() : NewDailyHighScore(); };
        e->onSubmit = [this] {
            if (CHWorld* cw = world.TryGet()) {
                Tivra3PrimeCommon::ReturnToHost(cw->poolsManager);
            }
        };
    }
    for (const auto& pager : {howToPlay, howToPlayAdvanced}) {
        if (Tivra3PrimeCommon::HowToPlayPager* h = pager.TryGet()) {
            h->playSound = [this](const char* key) { PlaySound(key); };
            const bool advanced = pager == howToPlayAdvanced;
            h->onHidden = [this, advanced] {
                ShowAdvancedRow();
                if (CHScreen* face = (advanced ? howToPlay2Ui : howToPlayUi).TryGet()) {
                    face->ScreenHidden();
                }
            };
            // Closed from its corner rather than by its play button.
            h->onCloseButton = [this, pager] {
                if (UIDelegates* hub = Hub()) {
                    hub->EmitHowToPlayClosed();
                }
                if (Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet()) {
                    p->Close();
                }
            };
        }
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        // Set for the first pager alone. The click travels through the hub to the handler above,
        // which starts the tutorial only on the start screen.
        h->onPlay = [this] {
            if (UIDelegates* hub = Hub()) {
                hub->EmitHowToPlayStartClicked(howToPlay.TryGet());
            }
        };
    }
    // The rigs get these as callbacks, so the logo and the results come up when a cinematic calls
    // for them.
    if (Cinematic_AnimEvents* rig = w.openingCinematicEvents.TryGet()) {
        rig->showLogo = [this] { ShowLogo(); };
    }
    if (Cinematic_AnimEvents* rig = w.endGameCinematicEvents.TryGet()) {
        rig->controller_EndScreen = [this] { OpenResultsScreen(); };
    }
}

void CornholeUI::PlaySound(const std::string& key) {
    if (CHWorld* w = world.TryGet()) {
        w->PlaySound(key);
    }
}

// Back to the aim from the pull: shown through the pull's first moment too, it takes a press only before it.
// The button says so on the hub; the interface root answers by opening the settings.
void CornholeUI::SettingsPressed() {
    if (UIDelegates* hub = Hub()) {
        hub->EmitSettingsButtonClicked();
    }
}

UIDelegates* CornholeUI::Hub() const {
    CHWorld* w = world.TryGet();
    return w ? w->uiDelegates.TryGet() : nullptr;
}

bool CornholeUI::SettingsOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    return s && s->IsOpen();
}

// Returns a handle for KillCallout, or 0 when there is no manager or it showed nothing. The float
// is ignored.
int CornholeUI::TriggerCalloutImmediate(ECalloutType type, const std::string& text, float) {
    CalloutMgr* mgr = callouts.TryGet();
    if (!mgr) {
        return 0;
    }
    CalloutParams p;
    p.Type = type;
    p.Text = text;
    tivra::Ref<CHCallout> shown = mgr->TriggerCalloutImmediate(std::move(p));
    if (!shown) {
        return 0;
    }
    // Callouts that are gone leave empty references behind; they are swept here, so the map does
    // not grow with each callout shown.
    std::erase_if(immediateCallouts, [](const auto& entry) { return !entry.second; });
    const int handle = nextHandle++;
    immediateCallouts[handle] = shown;
    return handle;
}

// Empty text triggers nothing here, while the immediate kind passes it on. No handle is kept, so
// such a callout cannot be ended through KillCallout.
void CornholeUI::TriggerCallout(ECalloutType type, const std::string& text) {
    if (CalloutMgr* mgr = callouts.TryGet(); mgr && !text.empty()) {
        CalloutParams p;
        p.Type = type;
        p.Text = text;
        mgr->TriggerCallout(std::move(p));
    }
}

// A handle that is unknown, already killed or swept away is ignored. The entry goes at once,
// although the callout may still be playing its way out.
void CornholeUI::KillCallout(int handle) {
    auto it = immediateCallouts.find(handle);
    if (it == immediateCallouts.end()) {
        return;
    }
    if (CHCallout* c = it->second.TryGet()) {
        c->TransitionOut();
    }
    immediateCallouts.erase(it);
}

// The panel works from the blob alone; the two numbers are not used. A call while the panel is
// open restarts it with the new turn.
void CornholeUI::ComboPanelEnter(const TurnScoreBlob& blob, int, int) {
    if (ComboScoringPanel* panel = comboScoring.TryGet()) {
        panel->Enter(blob);
    }
}

bool CornholeUI::ComboPanelOpen() const {
    const ComboScoringPanel* panel = comboScoring.TryGet();
    return panel && panel->IsOpen();
}

// Screen units divided by the canvas scale: a rectangle at x 100 and 200 wide has its centre at
// 200, which at scale 2 is 100 in canvas units. Without a canvas or a rectangle the answer is the
// fixed point (270, 480).
Vec2 CornholeUI::CanvasPointOf(const tivra::SceneObject* o) const {
    const tivra::Canvas* c = canvas.TryGet();
    const tivra::RectTransform* r = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !r) {
        return Vec2(270, 480);
    }
    const tivra::RectF rect = r->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(rect.x + rect.width / 2) / scale, (rect.y + rect.height / 2) / scale};
}

Tivra3PrimeCommon::FlyoffTuningLibrary ShippedFlyoffLibrary() {
    using Tivra3PrimeCommon::EFlyoffMovementPattern;
    using Tivra3PrimeCommon::FlyoffTuning;
    // One axis eases in and out while the other runs evenly, which bends the path. The
    // ComboScoringPositive and ComboScoringNegative kinds, with a delay of 0.6 s and a duration of
    // 0.8 s, stay well inside the 600 steps ComboScoringPanel waits for a landing.
    auto toScore = [](EFlyoffType type, float delay, float duration, const char* finish) {
        FlyoffTuning t;
        t.Type = type;
        t.Duration = duration;
        t.MoveStartDelay = delay;
        t.MovementPattern = EFlyoffMovementPattern::ToUIElement;
        t.LerpXCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        t.LerpYCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
        t.FinishSound = finish;
        return t;
    };
    Tivra3PrimeCommon::FlyoffTuningLibrary library;
    library.Flyoffs = {toScore(EFlyoffType::Generic, 0.2f, 0.6f, ""),
                       toScore(EFlyoffType::ComboScoringPanelFast, 0.1f, 0.5f, ""),
                       toScore(EFlyoffType::ComboScoringPanelSlow, 0.4f, 0.9f, ""),
                       toScore(EFlyoffType::ComboScoringPositive, 0.6f, 0.8f, "ScoreCalloutSlideSound"),
                       toScore(EFlyoffType::ComboScoringNegative, 0.6f, 0.8f, "")};
    library.ignored = EFlyoffType::_INVALID;
    return library;
}

// Measures the pull in screen units from the track's rectangle. minY is the numerically larger
// edge: a track at y 400 and 300 high gives minY 700 and maxY 400. Without a track the default
// geometry comes back. Track and gate both need a RectTransform, as it is used untested.
PullGeometry CornholeUI::Pull() const {
    PullGeometry g;
    const tivra::SceneObject* track = pullTrack.TryGet();
    const tivra::SceneObject* gateObject = gate.TryGet();
    if (!track) {
        return g;
    }
    const tivra::RectF r = track->GetComponent<tivra::RectTransform>()->ScreenRect();
    g.minY = r.y + r.height;
    g.maxY = r.y;
    g.leftX = r.x;
    g.rightX = r.x + r.width;
    g.gateY = gateObject ? gateObject->GetComponent<tivra::RectTransform>()->ScreenRect().Center().y : g.minY;
    // The release ellipse by the gate's marks, which stand on the track by their anchors (read unrounded: a mark's
    // own rectangle lies on whole pixels).
    const H1Gate* widget = gateObject ? gateObject->GetComponentInChildren<H1Gate>(true) : nullptr;
    // An anchor is a fraction of the track, with 0.5 at its centre, and may lie outside it: on a
    // track 200 wide, x 1.25 is 0.75 * 200 = 150 beyond the centre.
    const auto mark = [&r](const tivra::Ref<tivra::RectTransform>& m, Vec2 fallback) {
        const Vec2 anchor = m ? m->anchorMin : fallback;
        return r.Center() + Vec2((anchor.x - 0.5f) * r.width, (anchor.y - 0.5f) * r.height);
    };
    // Missing marks fall back one by one: the centre to the track's centre, the radius points to
    // 0.75 of the width and of the height away from it.
    g.ellipseCentre = mark(widget ? widget->EllipseCenter : tivra::Ref<tivra::RectTransform>(), {0.5f, 0.5f});
    g.ellipseR1 = mark(widget ? widget->EllipseR1 : tivra::Ref<tivra::RectTransform>(), {1.25f, 0.5f});
    g.ellipseR2 = mark(widget ? widget->EllipseR2 : tivra::Ref<tivra::RectTransform>(), {0.5f, 1.25f});
    return g;
}

// Stays in screen units, unlike CanvasPointOf, and gives (0, 0) when there is no rectangle.
Vec2 CornholeUI::ScreenCentre(const tivra::SceneObject* o) const {
    const tivra::RectTransform* r = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
    return r ? r->ScreenRect().Center() : Vec2(0);
}

void CornholeUI::OnUpdate() {
    UpdateHud();
    UpdateControls();
    if (tallyCounts > 0) {
        MaybePlayTallySound();
    }
}

void CornholeUI::UpdateHud() {
    CHWorld* w = world.TryGet();
    GameController* c = Controller(world);
    // A hidden hud ends this early, and with it the updates of the clock and of the remaining time
    // in the settings.
    if (!w || !c || !hud || !hud->ActiveSelf()) {
        return;
    }
    GameState& gs = w->State();
    if (roundLabel) {
        roundLabel->SetText(c->IsInTutorial ? "TUTORIAL" : "");
    }
    if (bonusLabel) {
        const EScoringEventType bonus = gs.CurrentBonusThrow();
        // Invalid is tested first, so the tuning is not asked for a bonus that does not exist.
        const bool shown = bonus != EScoringEventType::Invalid && !c->IsInTutorial && c->State() < EState::PreFini &&
                           !w->Tuning().GetScoringEventTuning(bonus).BonusThrowTitle.empty();
        Show(tivra::Ref<tivra::SceneObject>(bonusLabel->Owner().Parent()), shown);
        if (shown) {
            bonusLabel->SetText("BONUS: " + w->Tuning().GetScoringEventTuning(bonus).BonusThrowTitle);
        }
    }
    const double left =
        std::max(0.0, w->RunState().TimeoutTime.UnprotectedValue() - tivra::Time::RealtimeSinceStartup());
    // Rounded up, so 0:00 appears only when no time is left: 0.4 s shows 0:01 and 59.2 s shows
    // 1:00.
    const std::string clock = c->IsInTutorial ? std::string() : tivra::FormatDuration(std::ceil(left), "m\\:ss");
    if (clockLabel) {
        clockLabel->SetText(clock);
    }
    // The game runs on real time while the settings are open: their line says how much of it is left.
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->IsOpen() && s->gameClock) {
        s->gameClock->SetText(c->IsInTutorial ? std::string() : RemainingText(left));
    }
}

// Off removes the button, while Hidden takes away just its view. The difference matters to a held
// button: UpdateControls ends the hold on Off but lets it last through Hidden, so it can carry
// over from one wait to the next. In PostOpponentThrow the view depends on the scoring panel being
// open.
CornholeUI::EAccelState CornholeUI::AccelStateFor(EState s, bool panelOpen) {
    switch (s) {
        case EState::BeforeOpponentTurn:
        case EState::PreOpponentThrow:
            return EAccelState::On;
        case EState::PostOpponentThrow:
            return panelOpen ? EAccelState::On : EAccelState::Hidden;
        case EState::BeforePlayerTurn:
        case EState::PostThrow:
        case EState::LiveOpponentThrow:
        case EState::TurnComplete:
            return EAccelState::Hidden;
        default:
            return EAccelState::Off;
    }
}

std::string CornholeUI::RemainingText(double remaining) {
    if (remaining >= 10) {
        // Seconds are floored, not rounded, so 119.9 reads 1:59 and cannot become 1:60. Below 10 s
        // tenths are shown, and a time under 0 reads as 0.0.
        const int minutes = int(std::floor(remaining / 60));
        const int seconds = int(std::floor(remaining - minutes * 60));
        return tivra::Format("{0:0}:{1:00} remaining", minutes, seconds);
    }
    return tivra::Format("{0:0.0} seconds remaining", std::max(0.0, remaining));
}

Vec2 CornholeUI::WorldToCanvas(tivra::Vec3 p) const {
    CHWorld* w = world.TryGet();
    tivra::Camera* cam = w && w->mainCamera ? w->mainCamera->camera.TryGet() : nullptr;
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return Vec2(-1000);
    }
    const Vec2 screen = cam->WorldToScreen(p);
    return screen / c->ScaleFactor();
}

// The position is a box's centre measured from the parent's centre, so the limits are half the
// parent's size either way. In a parent 540 wide, a box 100 wide at 250 reaches 300, passes 270 by
// 30 and moves to 220.
Vec2 CornholeUI::KeepInside(Vec2 at, Vec2 size, Vec2 parent) {
    for (int axis = 0; axis < 2; ++axis) {
        const float over = at[axis] + size[axis] / 2 - parent[axis] / 2;
        if (over > 0) {
            at[axis] -= over;
        }
        // Reads the value the step above may have moved, so for a box larger than its parent the
        // low edge wins: 600 in 540 at 0 goes to -30 and then to 30, with its low edge on -270.
        const float under = -parent[axis] / 2 - (at[axis] - size[axis] / 2);
        if (under > 0) {
            at[axis] += under;
        }
    }
    return at;
}

void CornholeUI::UpdateControls() {
    GameController* c = Controller(world);
    CHWorld* w = world.TryGet();
    if (!c || !w) {
        return;
    }
    const EState s = c->State();
    const bool aiming = s == EState::AimingIdle || s == EState::AimingDrag;
    const bool throwing = s == EState::ThrowIdle || s == EState::ThrowH1;
    // The settings button of play: from the first round on, until an end is under way.
    Show(settingsButton,
         s >= EState::BeforeFirstRound && s < EState::PreFini && c->PendingEndGameType == EEndgameType::None);
    if (tivra::Label* hint = aimHint.TryGet()) {
        Show(tivra::Ref<tivra::SceneObject>(&hint->Owner()), aiming);
    }
    if (ThrowButton* t = throwButtonComp.TryGet()) {
        t->Refresh();
    }
    if (AimButton* a = aimButtonComp.TryGet()) {
        a->Refresh();
    }
    Show(pullArea, throwing || s == EState::ThrowHoldPost || s == EState::PreThrow);
    // Held, it runs the waits between throws faster; in the tutorial it is simply gone.
    const EAccelState accel = c->IsInTutorial ? EAccelState::Off : AccelStateFor(s, ComboPanelOpen());
    if (accel != accelState) {
        accelState = accel;
        // A button about to be hidden cannot be counted on for a pointer-up, so a hold is ended
        // here. Being inside the change test, this goes out at most once per switch to Off.
        if (accel == EAccelState::Off && c->isAccelButtonActive) {
            if (UIDelegates* hub = Hub()) {
                hub->EmitAccelButtonActive(false);
            }
        }
    }
    Show(accelButton, accel != EAccelState::Off);
    Show(accelView, accel == EAccelState::On);
    if (tivra::SceneObject* view = accelView.TryGet()) {
        // Written each frame both ways, so letting go or leaving On restores the normal size and
        // look without a separate event.
        const bool held = accel == EAccelState::On && c->isAccelButtonActive;
        view->SetLocalScale(tivra::Vec3(held ? accelHeldScale : 1.0f));
        if (auto* box = view->GetComponent<tivra::RoundedBox>()) {
            box->look = held ? accelHeldLook : accelLook;
        }
    }
    // The plate and the ring stand over the aim point, wherever the camera has gone.
    if (AimPointPlate* plate = aimPointPlate.TryGet(); plate && aimPlate && aimPlate->ActiveSelf()) {
        plate->Place();
    }
    if (AimRing* ring = aimPoint.TryGet()) {
        ring->MoveTo(w->State().AimPointWorld.Get());
    }
    if (pullHandle && pullTrack) {
        auto* handle = pullHandle->GetComponent<tivra::RectTransform>();
        const Vec2 size = pullTrack->GetComponent<tivra::RectTransform>()->Size();
        if (s == EState::ThrowH1) {
            // Under the finger, wherever the pull takes it.
            handle->anchoredPosition =
                pullTrack->GetComponent<tivra::RectTransform>()->ScreenToLocal(c->DragPosition());
        } else {
            // Outside ThrowH1 the handle is put back every frame to half the track's height, so an
            // ended pull leaves no offset behind: a track 300 high gives (0, 150).
            handle->anchoredPosition = Vec2(0, size.y / 2);
        }
    }
}

}  // namespace Tivra3PrimeCornhole
