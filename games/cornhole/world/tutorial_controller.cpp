/*
 * Runs the tutorial as a state machine whose inputs are frame updates, game flow changes and
 * tooltip closes. Each input goes through Handle to Transition, which decides from the current
 * state, the stored flow and the aim or drag position whether to move on. A move goes through
 * SetState, which resets the controller's switches, applies the new state's tuning and shows its
 * places and tooltips. Tooltips wait in one map for their delay and live in another while open;
 * UpdateTooltips moves them along each frame. Begin must run first, since it registers the places
 * that SetState and the position tests look up, and CompleteTutorial undoes the subscription.
 */
#include "games/cornhole/world/tutorial_controller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/opponent_emotes.h"

namespace Tivra3PrimeCornhole {

using FlowState = Tivra3PrimeCornhole::EState;
using Event = TutorialController::ETutorialEvent;

namespace {

bool Listed(const std::vector<ETutorialState>& list, ETutorialState s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Relies on the declaration order of ETutorialState, so inserting or moving a value there changes
// the script. There is no bounds check here; SetState throws if the step reaches _NUM.
ETutorialState Next(ETutorialState s) {
    return ETutorialState(int(s) + 1);
}

}  // namespace

CHWorld& TutorialController::W() {
    return World<CHWorld>();
}

void TutorialController::Begin() {
    CHWorld& w = W();
    Locations.clear();
    hasStartedDraggingAimPoint = false;
    // A second Begin without a completed tutorial in between must not subscribe again, or each
    // flow change would be handled twice.
    if (!listening) {
        w.Delegates().GameControllerStateChanged.Add(this, &TutorialController::OnGameControllerStateChanged);
        listening = true;
    }
    running = true;
    std::vector<TutorialLocation*> found;
    if (tivra::Scene* scene = Owner().GetScene()) {
        found = scene->FindComponents<TutorialLocation>(true);
    }
    // The places' own layer comes on; places on the controls come and go with them.
    for (TutorialLocation* l : found) {
        tivra::SceneObject* parent = l->Owner().Parent();
        if (parent && parent->Name() == "TutorialLocations") {
            parent->SetActive(true);
            break;
        }
    }
    for (TutorialLocation* l : found) {
        l->IsWorld = bool(l->worldAnchor);
        // try_emplace leaves an existing entry alone, which is how a duplicate key is noticed. The
        // duplicate is logged with both paths, and the place found last wins.
        auto [at, added] = Locations.try_emplace(l->Location, tivra::Ref(l));
        if (!added) {
            TutorialLocation* old = at->second.TryGet();
            tivra::Log::Error(tivra::Format("Multiple Tutorial Locations with Key: {0}, {1} and {2} ", int(l->Location),
                                            old ? old->Owner().Path() : std::string(), l->Owner().Path()));
            at->second = tivra::Ref(l);
        }
    }
    soundRefCrowdLooping = w.PlayLoop("CrowdSFXLoopingInGame");
    // Comes after the registration because SetState looks places up in Locations, both to show
    // them and to find tooltip targets.
    SetState(EState::T0100);
}

// SetState calls this before it applies a state's own values, so a switch listed here that the new
// state doesn't set falls back to off instead of carrying over from the last one.
void TutorialController::ResetSwitches(GameController& c) {
    c.Tutorial_BoardLayoutToLoad.clear();
    c.Tutorial_CloneInput = false;
    c.Tutorial_RedirectInput = false;
    c.Tutorial_ClearBagsAfterThrow = false;
    c.Tutorial_RequireOkayThrows = false;
    c.Tutorial_DisableOpponentThrows = false;
    c.Tutorial_DisablePitchPosition = false;
    c.Tutorial_DisableThrowButton = false;
    c.Tutorial_MakeGoodThrowsPerfect = false;
    c.Tutorial_BlockPostThrowCompletion = false;
    W().View().ShowFingerPointers(false, false, false);
}

// Enters a state, also when it is the current one again, in which case its timer and tooltips
// restart. The order matters: old places and switches are cleared first, open tooltips are marked
// for closing, then the new state's tooltips and settings go on top, and listeners are told last.
// A value outside the enum's range throws before anything has changed.
void TutorialController::SetState(EState value) {
    if (int(value) < 0 || value >= EState::_NUM) {
        throw std::out_of_range("State");
    }
    _state = value;
    const TutorialTuning* tuning = library->GetTuning(value);
    HideAllLocations();
    GameController* c = W().gameController.TryGet();
    if (c) {
        ResetSwitches(*c);
    }
    // Tooltips still waiting for their delay belong to the state being left, so they are dropped
    // and never appear.
    pendingTooltips.clear();
    // Leaves before open tooltips are marked and before TutorialStateChanged is raised. That is
    // why CompleteTutorial closes the tooltips itself after switching to Off.
    if (value == EState::Off || !c) {
        return;
    }
    c->Tutorial_DisablePitchPosition = true;
    c->Tutorial_RequireOkayThrows = true;
    c->Tutorial_MakeGoodThrowsPerfect = true;
    // Lesson 4 is the one in which the opponent throws and the bags stay on the field. The range
    // test depends on T0401 to T0408 being contiguous in the enum.
    const bool opponentPlays = value >= EState::T0401 && value <= EState::T0408;
    c->Tutorial_DisableOpponentThrows = !opponentPlays;
    c->Tutorial_ClearBagsAfterThrow = !opponentPlays;
    // The tooltips open now: those this state keeps, those it closes at once, and the rest asked to close.
    for (auto& [s, spec] : LiveTooltips) {
        if (tuning && Listed(tuning->HardCloseList, s)) {
            spec.HardCloseRequested = true;
        } else if (!(tuning && Listed(tuning->OpenList, s) && Listed(tuning->OpenBList, s))) {
            spec.CloseRequested = true;
        }
    }
    // Must follow the marking loop: OpenTooltip clears both close flags of a tooltip that is
    // already open. The state's own tooltip and those in either open list therefore stay up
    // without flicker, even if they were marked a moment ago.
    OpenTooltip(value, false);
    if (tuning) {
        for (EState s : tuning->OpenList) {
            OpenTooltip(s, false);
        }
        // Handled after OpenList, so a tooltip named in both lists ends up with the B look.
        for (EState s : tuning->OpenBList) {
            OpenTooltip(s, true);
        }
        c->Tutorial_OverridePlayerThrow = tuning->PlayerThrow;
        c->Tutorial_RedirectInput = tuning->RedirectInput;
        c->Tutorial_DisableThrowButton = tuning->DisableThrowButton;
        c->Tutorial_DisableAimButton = tuning->DisableAimButton;
        c->Tutorial_BlockThrow = tuning->BlockThrow;
        c->Tutorial_ForcePullBox = tuning->ForcePullBox;
        c->Tutorial_PostThrowDurationOverride = tuning->PostThrowDurationOverride;
        c->Tutorial_OverrideOpponentThrow = tuning->OpponentThrow;
        c->Tutorial_RequireSpin = tuning->RequireSpin;
        // A click-through state raises this switch; the next SetState lowers it again through
        // ResetSwitches.
        c->Tutorial_BlockPostThrowCompletion = tuning->ClickToContinue;
        if (tuning->ClearBadThrows) {
            c->ClearBadThrows();
        }
        W().View().ShowFingerPointers(tuning->ShowFingerPointerA, tuning->ShowFingerPointerB,
                                      tuning->ShowFingerPointerC);
        // Both _INVALID and _NUM stand for no place.
        if (tuning->LocationToShow != ETutorialLocation::_INVALID &&
            tuning->LocationToShow != ETutorialLocation::_NUM) {
            ShowLocation(tuning->LocationToShow);
        }
        if (tuning->LocationToShowB != ETutorialLocation::_INVALID &&
            tuning->LocationToShowB != ETutorialLocation::_NUM) {
            ShowLocationB(tuning->LocationToShowB);
        }
        // Only the opening states of lessons 3, 5 and 6 hand over a board layout. In the other
        // states the name stays empty, as ResetSwitches left it.
        if (value == EState::T0300 || value == EState::T0500 || value == EState::T0600) {
            c->Tutorial_BoardLayoutToLoad = tuning->BoardLayout;
        }
    }
    if (value == EState::T0401 || value == EState::T0501 || value == EState::T0601) {
        c->Tutorial_CloneInput = true;
    }
    StateTimeAccum = 0;
    // Raised last, so listeners find the switches, places and timer already set for the new state.
    W().Delegates().TutorialStateChanged.Raise(int(value));
}

// A tooltip that is already open is kept and its age restarted, one with a delay is queued, and
// the rest are shown at once.
void TutorialController::OpenTooltip(EState state, bool bSide) {
    if (auto live = LiveTooltips.find(state); live != LiveTooltips.end()) {
        live->second.TimeAccum = 0;
        live->second.CloseRequested = live->second.HardCloseRequested = false;
        W().View().SetTutorialTipBSide(live->second.Tooltip, bSide);
        return;
    }
    const TutorialTuning* tuning = library->GetTuning(state);
    if (!tuning) {
        return;
    }
    if (tuning->DelayTime > 0) {
        // If the tooltip is already queued, try_emplace keeps its running countdown and only the
        // look is updated on the next line.
        auto [at, added] = pendingTooltips.try_emplace(state, Pending{bSide, tuning->DelayTime});
        at->second.bSide = bSide;
        return;
    }
    ShowTooltip(state, bSide);
}

void TutorialController::ShowTooltip(EState state, bool bSide) {
    const TutorialTuning* tuning = library->GetTuning(state);
    // A state without text has no tooltip of its own and never enters LiveTooltips.
    if (!tuning || tuning->Text1.empty()) {
        return;
    }
    // Stays null when the place isn't registered, is gone or has no bounds; the tooltip is opened
    // all the same.
    tivra::SceneObject* target = nullptr;
    if (auto at = Locations.find(tuning->Location); at != Locations.end()) {
        if (TutorialLocation* l = at->second.TryGet(); l && l->Bounds) {
            target = &l->Bounds->Owner();
        }
    }
    // A million seconds is more than eleven days, so such a tooltip in effect has no time limit.
    const float seconds = tuning->DontCloseWithDuration ? 1000000.0f : tuning->EffectiveMaxDuration();
    // The callback holds a Ref instead of a raw pointer because it can run after this controller
    // is gone; TryGet then gives null and it returns.
    tivra::Ref<TutorialController> self(this);
    const bool click = tuning->ClickToContinue;
    const int handle = W().View().OpenTutorialTip(tuning->Text1, target, tuning->Orientation, tuning->Offset, click,
                                                  seconds, [self, state, click] {
                                                      TutorialController* t = self.TryGet();
                                                      // Only the player's close of a tooltip still open drives the
                                                      // script; the script's own closes don't.
                                                      if (!t || !click) {
                                                          return;
                                                      }
                                                      auto live = t->LiveTooltips.find(state);
                                                      if (live == t->LiveTooltips.end()) {
                                                          return;
                                                      }
                                                      // Erased before the event is handled, because the
                                                      // event may call SetState, which walks LiveTooltips
                                                      // and would treat the closed tooltip as still open.
                                                      t->LiveTooltips.erase(live);
                                                      t->OnTooltipClosed();
                                                  });
    W().View().SetTutorialTipBSide(handle, bSide);
    TooltipSpec spec;
    spec.Tooltip = handle;
    spec.MinDuration = tuning->MinDuration;
    spec.MaxDuration = seconds;
    spec.Tuning = tuning;
    LiveTooltips[state] = spec;
    if (tuning->DialogEmote != EEmote::None && W().opponentEmotes) {
        W().opponentEmotes->TriggerEmote(tuning->DialogEmote);
    }
}

void TutorialController::OnUpdate() {
    if (!running) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    // Handled before the frame's time is added, so a timeout compares against the time up to the
    // previous frame. A state entered in this call starts its timer with this frame's dt.
    Handle(Event::Update);
    StateTimeAccum += dt;
    UpdateTooltips(dt);
}

// Delays run on unscaled time and the age of open tooltips on game time. While the game is paused
// by its time scale, a queued tooltip still appears but an open one doesn't grow older.
void TutorialController::UpdateTooltips(float dt) {
    const float real = tivra::Time::UnscaledDeltaTime();
    for (auto it = pendingTooltips.begin(); it != pendingTooltips.end();) {
        it->second.left -= real;
        if (it->second.left <= 0) {
            // Key and look are copied out because erase destroys the entry. ShowTooltip adds only
            // to LiveTooltips, so the iterator into the queue stays valid.
            const EState s = it->first;
            const bool b = it->second.bSide;
            it = pendingTooltips.erase(it);
            ShowTooltip(s, b);
        } else {
            ++it;
        }
    }
    for (auto it = LiveTooltips.begin(); it != LiveTooltips.end();) {
        TooltipSpec& spec = it->second;
        spec.TimeAccum += dt;
        // Click-through tooltips never close by time, since the script waits for the player's
        // click.
        const bool byTime = spec.TimeAccum > spec.MaxDuration && spec.Tuning && !spec.Tuning->ClickToContinue &&
                            !spec.Tuning->DontCloseWithDuration;
        // A hard request closes at once; a soft one waits for the minimum time. With a MinDuration
        // of 2, a soft request at 0.5 seconds takes effect on the first frame past 2 seconds.
        if (spec.HardCloseRequested || (spec.CloseRequested && spec.TimeAccum > spec.MinDuration) || byTime) {
            // The entry goes before the interface is told to close the tooltip, so the close
            // callback finds nothing in LiveTooltips and doesn't advance the script.
            const int handle = spec.Tooltip;
            it = LiveTooltips.erase(it);
            W().View().CloseTutorialTip(handle, false);
        } else {
            ++it;
        }
    }
}

void TutorialController::OnGameControllerStateChanged(FlowState flowState) {
    // Stored before handling, because the transitions read the flow from this field and not from
    // the event.
    flow = flowState;
    if (running) {
        Handle(Event::GameStateChange);
    }
}

void TutorialController::HandlePointerDown(tivra::Vec2) {
    if (running) {
        Handle(Event::OnPointerDown);
    }
}

void TutorialController::OnTooltipClosed() {
    if (running) {
        Handle(Event::TooltipClosed);
    }
}

// Projects the aim point through the main camera and tests it against the place of the given
// state. A missing place or camera counts as outside, so an aiming step can't be passed without
// them.
bool TutorialController::AimIn(EState state) const {
    auto at = Locations.find(GetLocation(state));
    const TutorialLocation* l = at != Locations.end() ? at->second.TryGet() : nullptr;
    CHWorld& w = const_cast<TutorialController*>(this)->W();
    tivra::Camera* cam = w.mainCamera ? w.mainCamera->camera.TryGet() : nullptr;
    return l && cam && l->BoundsCheck(cam->WorldToScreen(w.State().AimPointWorld.Get()));
}

bool TutorialController::DragIn(EState state) const {
    auto at = Locations.find(GetLocation(state));
    const TutorialLocation* l = at != Locations.end() ? at->second.TryGet() : nullptr;
    GameController* c = const_cast<TutorialController*>(this)->W().gameController.TryGet();
    return l && c && l->BoundsCheck(c->DragPosition());
}

// The pull of a lesson: back to idle when the pull is let go, on to the next state once the throw is on its way,
// and back to the pull zone after more than eight frames in a row outside it.
bool TutorialController::Pull(Event e, EState idle, EState back, EState next) {
    if (e == Event::GameStateChange) {
        if (flow == FlowState::ThrowIdle) {
            SetState(idle);
            return true;
        }
        if (flow == FlowState::PreThrow) {
            SetState(next);
            return true;
        }
        if (flow == FlowState::BadThrow) {
            // The lesson stays in its state after a bad throw; only its tooltips go, at the next
            // UpdateTooltips. Click-through ones stay because their closing drives the script.
            for (auto& [s, spec] : LiveTooltips) {
                if (!spec.Tuning || !spec.Tuning->ClickToContinue) {
                    spec.CloseRequested = spec.HardCloseRequested = true;
                }
            }
        }
        return false;
    }
    if (e != Event::Update) {
        return false;
    }
    GameController* c = W().gameController.TryGet();
    if (c && flow == FlowState::ThrowH1 && c->H1State() != EH1State::PotentialThrowPull && !DragIn(back)) {
        // The counter is raised before the comparison, so eight bad frames are tolerated and the
        // ninth (9 > 8) steps back.
        if (++H1PullBadFrames > kH1PullFramesThreshold) {
            H1PullBadFrames = 0;
            SetState(back);
            return true;
        }
        return false;
    }
    // One update that isn't bad starts the count again.
    H1PullBadFrames = 0;
    return false;
}

void TutorialController::Handle(Event e) {
    // Latched, not tied to the current drag: a drag made before T0102 is reached still satisfies
    // it. Only Begin clears it.
    if (flow == FlowState::AimingDrag) {
        hasStartedDraggingAimPoint = true;
    }
    const bool moved = Transition(e);
    // The timeout applies only when no transition fired, so one update can't skip a state. A
    // MaxDuration of zero means no timeout. T0608 is excluded because it ends through
    // CompleteTutorial and not by stepping to a next state.
    if (!moved && e == Event::Update) {
        const TutorialTuning* tuning = library->GetTuning(_state);
        if (tuning && tuning->TransitionAfterDuration && tuning->MaxDuration > 0 &&
            StateTimeAccum > tuning->MaxDuration && _state != EState::T0608) {
            SetState(Next(_state));
        }
    }
}

// The script's table: what moves each state on.
bool TutorialController::Transition(Event e) {
    const bool change = e == Event::GameStateChange;
    const bool closed = e == Event::TooltipClosed;
    const bool update = e == Event::Update;
    auto go = [this](EState s) {
        SetState(s);
        return true;
    };
    const EState s = _state;
    if (s == EState::Off) {
        return false;
    }
    if (s == EState::T0100) {
        return change && flow == FlowState::BeforeFirstRound && go(EState::T0101);
    }
    // T0102 is handled outside the table: it holds until the aim has been dragged once, then
    // passes to T0102b, the aiming step of lesson 1.
    if (s == EState::T0102) {
        return update && hasStartedDraggingAimPoint && go(EState::T0102b);
    }
    if (s == EState::T0608) {
        if (closed) {
            CompleteTutorial();
            return true;
        }
        return false;
    }
    // Each lesson runs the same steps: wait for its turn, a click-through, aim, throw button, pull, flick, and a
    // click-through after the release (lesson 4 after Thokk's answer, lesson 5 once the bag rests).
    struct Lesson {
        EState wait, intro, aim, press, pre, pull, zone, flick, after, outro;
    };
    // _INVALID marks a step the lesson doesn't have. Lesson 1 has no wait because T0100 leads
    // straight to T0101. Only lesson 2 has a pre step: on ThrowIdle, T0203 goes to T0204Pre, and
    // closing that tooltip leads to T0204, whereas lesson 3 goes from T0303 directly to T0304.
    static const Lesson kLessons[] = {
        {EState::_INVALID, EState::T0101, EState::T0102b, EState::T0103, EState::_INVALID, EState::T0104, EState::T0105,
         EState::T0106, EState::_INVALID, EState::T0107},
        {EState::T0200, EState::T0201, EState::T0202, EState::T0203, EState::T0204Pre, EState::T0204, EState::T0205,
         EState::T0206, EState::_INVALID, EState::T0207},
        {EState::T0300, EState::T0301, EState::T0302, EState::T0303, EState::_INVALID, EState::T0304, EState::T0305,
         EState::T0306, EState::_INVALID, EState::T0307},
        {EState::T0400, EState::T0401, EState::T0402, EState::T0403, EState::_INVALID, EState::T0404, EState::T0405,
         EState::T0406, EState::T0407, EState::T0408},
        {EState::T0500, EState::T0501, EState::T0502, EState::T0503, EState::_INVALID, EState::T0504, EState::T0505,
         EState::T0506, EState::T0507, EState::T0508},
        {EState::T0600, EState::T0601, EState::T0602, EState::T0603, EState::_INVALID, EState::T0604, EState::T0605,
         EState::T0606, EState::_INVALID, EState::T0607},
    };
    for (size_t i = 0; i < std::size(kLessons); ++i) {
        const Lesson& l = kLessons[i];
        // What follows the flick: the wait for the answer or the rest, else the closing click-through.
        const EState afterFlick = l.after != EState::_INVALID ? l.after : l.outro;
        if (s == l.wait) {
            return change && flow == FlowState::PrePlayerThrow && go(l.intro);
        }
        // Uses the enum order, so the state declared right after an intro has to be the one that
        // follows it in the script. The same holds for the outro below, which leads into the next
        // lesson.
        if (s == l.intro) {
            return closed && go(Next(l.intro));
        }
        if (s == l.aim) {
            return update && AimIn(l.aim) && go(l.press);
        }
        if (s == l.press) {
            if (change && flow == FlowState::ThrowIdle) {
                return go(l.pre != EState::_INVALID ? l.pre : l.pull);
            }
            // Lesson 1 steps back as soon as the aim leaves its ring; the others while it is dragged out.
            const bool dragging = i == 0 || flow == FlowState::AimingDrag;
            return update && dragging && !AimIn(l.aim) && go(l.aim);
        }
        if (s == l.pre) {
            return closed && go(l.pull);
        }
        if (s == l.pull) {
            // The player went back to aiming instead of pulling, so the throw button step is shown
            // again.
            if (change && flow == FlowState::AimingIdle) {
                return go(l.press);
            }
            return change && flow == FlowState::ThrowH1 && go(l.zone);
        }
        if (s == l.zone) {
            if (change && flow == FlowState::ThrowIdle) {
                return go(l.pull);
            }
            // Closes click-through and queued tooltips too, unlike a bad throw in the flick step.
            // The state is kept, hence false; the following ThrowIdle then returns to the pull
            // step.
            if (change && flow == FlowState::BadThrow) {
                CloseAllTooltips();
                return false;
            }
            // A throw can start before an update has seen the drag inside the zone; the flick step
            // is then skipped.
            if (change && flow == FlowState::PreThrow) {
                return go(afterFlick);
            }
            return update && DragIn(l.zone) && go(l.flick);
        }
        if (s == l.flick) {
            // The zone state serves twice: its place is what the drag is tested against, and it is
            // the state to return to.
            return Pull(e, l.pull, l.zone, afterFlick);
        }
        if (s == l.after) {
            // The index counts from zero, so 3 is lesson 4, which waits for the opponent's throw
            // to finish.
            const FlowState until = i == 3 ? FlowState::PostOpponentThrow : FlowState::PostThrow;
            return change && flow == until && go(l.outro);
        }
        if (s == l.outro) {
            return closed && go(Next(l.outro));
        }
    }
    return false;
}

void TutorialController::CompleteTutorial() {
    // Makes a second call harmless, for example a skip after the last lesson has already ended the
    // tutorial.
    if (!running) {
        return;
    }
    SetState(EState::Off);
    HideAllLocations();
    CloseAllTooltips();
    W().View().CleanupTutorialTips();
    if (listening) {
        W().Delegates().GameControllerStateChanged.Remove(this, &TutorialController::OnGameControllerStateChanged);
        listening = false;
    }
    // Cleared before the controller is told, so events raised from OnTutorialComplete no longer
    // reach the script.
    running = false;
    if (GameController* c = W().gameController.TryGet()) {
        c->OnTutorialComplete();
    }
}

// Only sets flags; the closing happens in UpdateTooltips. A soft request never withdraws an
// earlier hard one.
void TutorialController::RequestTooltipsClose(bool hard) {
    for (auto& [s, spec] : LiveTooltips) {
        spec.CloseRequested = true;
        spec.HardCloseRequested = spec.HardCloseRequested || hard;
    }
}

void TutorialController::CloseAllTooltips() {
    // The handles are copied and both maps emptied before the first close, so the close callbacks
    // find no live entry and can't advance the script or disturb the loop.
    std::vector<int> handles;
    for (auto& [s, spec] : LiveTooltips) {
        handles.push_back(spec.Tooltip);
    }
    LiveTooltips.clear();
    pendingTooltips.clear();
    for (int h : handles) {
        W().View().CloseTutorialTip(h, false);
    }
}

void TutorialController::ShowLocation(TutorialLocation::ELocation location) {
    if (auto at = Locations.find(location); at != Locations.end()) {
        if (TutorialLocation* l = at->second.TryGet()) {
            l->SetState(TutorialLocation::EState::Visible);
        }
    }
}

// A place holds a single state, so when SetState names the same place for both looks, this later
// call wins.
void TutorialController::ShowLocationB(TutorialLocation::ELocation location) {
    if (auto at = Locations.find(location); at != Locations.end()) {
        if (TutorialLocation* l = at->second.TryGet()) {
            l->SetState(TutorialLocation::EState::VisibleB);
        }
    }
}

void TutorialController::HideAllLocations() {
    for (auto& [key, ref] : Locations) {
        if (TutorialLocation* l = ref.TryGet()) {
            l->SetState(TutorialLocation::EState::Off);
        }
    }
}

TutorialLocation::ELocation TutorialController::GetLocation(EState state) const {
    const TutorialTuning* tuning = library->GetTuning(state);
    return tuning ? tuning->Location : TutorialLocation::ELocation::_INVALID;
}

}  // namespace Tivra3PrimeCornhole
