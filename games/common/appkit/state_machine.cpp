/*
 * Moves a machine from one state to the next by calling ExitState on the old and EnterState on the
 * new, and gives states their screen behaviour. SetState does not wait for transitions: a
 * BaseController plays its own in a routine over several frames, so an old screen can still be
 * leaving while the next one arrives. GameState switches its UI root at once instead. Nothing here
 * ticks the machine itself; its owner must call SMUpdate and SMLateUpdate.
 */
#include "games/common/appkit/state_machine.h"

#include <stdexcept>

#include "engine/core/clock.h"

namespace Tivra3PrimeAppKit {

void StateMachine::AddState(State* state) {
    if (!state) {
        return;
    }
    // Checked before anything is changed, so a refused state gets no machine. The name is the key
    // from here on; renaming the state later does not move its entry.
    if (m_states.contains(state->StateName())) {
        throw std::logic_error("A state named \"" + state->StateName() + "\" is already in " + Owner().Path());
    }
    m_states.emplace(state->StateName(), tivra::Ref<State>(state));
    state->SetStateMachine(this);
}

void StateMachine::SetState(State* state) {
    if (State* current = m_currentState.TryGet()) {
        current->ExitState();
    }
    // Read again, as ExitState has run in between. CurrentState() still gives the old state during
    // ExitState and already gives the new one during EnterState.
    State* previous = m_currentState.TryGet();
    m_currentState = tivra::Ref<State>(state);
    if (state) {
        state->EnterState(previous);
    }
}

void StateMachine::SetState(const std::string& name) {
    auto it = m_states.find(name);
    if (it != m_states.end()) {
        // A known name whose state no longer exists passes null on, so the current state is left
        // and none is entered.
        SetState(it->second.TryGet());
    }
}

State* StateMachine::GetState(const std::string& name) const {
    auto it = m_states.find(name);
    return it == m_states.end() ? nullptr : it->second.TryGet();
}

void StateMachine::SMUpdate() {
    if (State* current = m_currentState.TryGet()) {
        current->UpdateState();
    }
}

void StateMachine::SMLateUpdate() {
    if (State* current = m_currentState.TryGet()) {
        current->LateUpdateState();
    }
}

tivra::Ref<tivra::SceneObject>& BaseController::SelectedObject() {
    // One static shared by all controllers, so selecting on one screen replaces the selection of
    // another.
    static tivra::Ref<tivra::SceneObject> selected;
    return selected;
}

void BaseController::OnCreate() {
    State::OnCreate();
    EnableBaseObjects(false);
    FindAnimator();
}

tivra::Animator* BaseController::FindAnimator() {
    if (!animator) {
        animator = tivra::Ref<tivra::Animator>(Owner().GetComponent<tivra::Animator>());
    }
    return animator.TryGet();
}

void BaseController::EnableBaseObjects(bool enable) {
    for (auto& object : baseObjects) {
        if (tivra::SceneObject* o = object.TryGet()) {
            o->SetActive(enable);
        }
    }
}

void BaseController::EnterState(State* previousState) {
    State::EnterState(previousState);
    // Shown before the transition starts, so that it has something to animate.
    EnableBaseObjects(true);
    Start(TransitionOn());
}

void BaseController::ExitState() {
    State::ExitState();
    if (tivra::CanvasGroup* group = canvasGroup.TryGet()) {
        // Input stops at once, but the base objects stay visible until OnDeactivate ends the
        // transition off.
        group->interactable = false;
    }
    Start(TransitionOff());
}

tivra::Routine BaseController::TransitionOn() {
    controllerState = ControllerState::TransitionOn;
    tivra::Animator* anim = FindAnimator();
    // Without an animation to wait for, the screen becomes active straight away.
    if (!anim || !anim->controller) {
        OnActivate();
        co_return;
    }
    // TransitionOff leaves the animator disabled, and a disabled one would not reach "Active".
    anim->SetEnabled(true);
    if (skipTransition) {
        // Both this flag and transitionType serve one transition and are then reset.
        skipTransition = false;
        if (anim->Owner().ActiveInHierarchy()) {
            anim->Play("Active");
        }
        OnActivate();
        co_return;
    }
    const char* names[] = {"TransitionOn", "FastTransitionOn", "ExtendedTransitionOn"};
    // The names must stay in the order of the TransitionType values: Fast is 1 and picks
    // "FastTransitionOn".
    anim->Play(names[static_cast<int>(transitionType)]);
    transitionType = TransitionType::Normal;
    anim->Advance(tivra::Time::DeltaTime());
    while (true) {
        // The animator may go away between frames, so it is looked up afresh each time and `anim`
        // is not used after the wait. If it is gone, the screen still activates instead of waiting
        // forever.
        tivra::Animator* live = animator.TryGet();
        if (!live || live->IsInState("Active")) {
            break;
        }
        co_await tivra::NextFrame();
    }
    OnActivate();
}

tivra::Routine BaseController::TransitionOff() {
    controllerState = ControllerState::TransitionOff;
    tivra::Animator* anim = FindAnimator();
    if (!anim || !anim->controller) {
        OnDeactivate();
        co_return;
    }
    if (skipTransition) {
        skipTransition = false;
        anim->Play("Inactive");
    } else {
        anim->SetFloat("TransitionOff", 1);
    }
    anim->Advance(tivra::Time::DeltaTime());
    while (true) {
        tivra::Animator* live = animator.TryGet();
        if (!live) {
            break;
        }
        if (live->IsInState("Inactive")) {
            // Switched off once the transition has ended; TransitionOn enables it again.
            live->SetEnabled(false);
            break;
        }
        co_await tivra::NextFrame();
    }
    OnDeactivate();
}

void BaseController::OnActivate() {
    controllerState = ControllerState::Active;
    // Stays true only when there is no firstSelected, as SetActiveSelectedObject clears it after
    // selecting.
    skipSelectionSound = true;
    SetActiveSelectedObject();
    if (tivra::CanvasGroup* group = canvasGroup.TryGet()) {
        group->interactable = true;
    }
}

void BaseController::OnDeactivate() {
    // Hidden only now, after the transition off has played out.
    EnableBaseObjects(false);
    controllerState = ControllerState::Inactive;
}

void BaseController::GoBack() {
    if (canGoBack && backController) {
        if (StateMachine* machine = GetStateMachine()) {
            machine->SetState(backController.TryGet());
        }
    }
}

void BaseController::SetActiveSelectedObject() {
    if (!firstSelected) {
        return;
    }
    SelectedObject() = firstSelected;
    skipSelectionSound = false;
}

void BaseController::ClearActiveSelectedObject() {
    SelectedObject() = {};
}

void GameState::OnCreate() {
    tivra::CanvasGroup* group = Owner().GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = Owner().AddComponent<tivra::CanvasGroup>();
    }
    m_canvasGroup = tivra::Ref<tivra::CanvasGroup>(group);
    // Input stays off while the screen is shown for its first frames; GameStateUpdate turns it on.
    group->interactable = false;
    if (tivra::SceneObject* root = m_uiRoot.TryGet()) {
        root->SetActive(true);
    }
    State::OnCreate();
}

void GameState::GameStateUpdate() {
    if (shownOnlyWhileCurrent) {
        tivra::SceneObject* root = m_uiRoot.TryGet();
        StateMachine* machine = GetStateMachine();
        // This only hides; showing the root is left to EnterState. A state without a machine
        // counts as not current.
        if (root && root->ActiveSelf() && (!machine || machine->CurrentState() != this)) {
            root->SetActive(false);
        }
        if (tivra::CanvasGroup* group = m_canvasGroup.TryGet()) {
            group->interactable = true;
        }
        return;
    }
    if (m_firstDrawCounter <= 0) {
        return;
    }
    // From 2 the counter goes to 1 on the first update and to 0 on the second, which hides the
    // root; later updates return above.
    if (--m_firstDrawCounter == 0) {
        tivra::CanvasGroup* group = m_canvasGroup.TryGet();
        if (!group) {
            group = Owner().AddComponent<tivra::CanvasGroup>();
            m_canvasGroup = tivra::Ref<tivra::CanvasGroup>(group);
        }
        group->interactable = true;
        if (tivra::SceneObject* root = m_uiRoot.TryGet()) {
            root->SetActive(false);
        }
    }
}

void GameState::EnterState(State* previousState) {
    State::EnterState(previousState);
    if (tivra::SceneObject* root = m_uiRoot.TryGet()) {
        root->SetActive(true);
    }
}

void GameState::ExitState() {
    State::ExitState();
    if (tivra::SceneObject* root = m_uiRoot.TryGet()) {
        // Hidden at once, with no transition to wait for.
        root->SetActive(false);
    }
}

}  // namespace Tivra3PrimeAppKit
