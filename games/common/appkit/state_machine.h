#pragma once
// The named-state machine of the app-framework games: states keyed by name, entered and left by their machine,
// which its owner ticks from its own frame steps. `BaseController` is a state that is a whole screen, with
// transitions on and off played by its animator; `GameState` is an in-game screen.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeAppKit {

class StateMachine;

class State : public SystemBase {
public:
    std::string m_stateName;

    const std::string& StateName() const { return m_stateName; }
    void SetStateName(std::string name) { m_stateName = std::move(name); }
    virtual StateMachine* GetStateMachine() const { return m_stateMachine.TryGet(); }
    virtual void SetStateMachine(StateMachine* machine) { m_stateMachine = tivra::Ref<StateMachine>(machine); }

    virtual void UpdateState() {}
    virtual void LateUpdateState() {}
    virtual void EnterState(State* previousState) {}
    virtual void ExitState() {}

protected:
    tivra::Ref<StateMachine> m_stateMachine;
};

class StateMachine : public SystemBase {
public:
    // Registers the state under its name; a name already taken throws and keeps the first.
    void AddState(State* state);
    // Leaves the current state (when there is one) and enters the given one; nullptr leaves none.
    void SetState(State* state);
    // A name never added changes nothing.
    void SetState(const std::string& name);
    State* GetState(const std::string& name) const;
    State* CurrentState() const { return m_currentState.TryGet(); }
    void SMUpdate();
    void SMLateUpdate();

private:
    std::map<std::string, tivra::Ref<State>, std::less<>> m_states;
    tivra::Ref<State> m_currentState;
};

class BaseController : public State {
public:
    enum class TransitionType { Normal = 0, Fast = 1, Extended = 2 };
    enum class ControllerState { Active = 0, Inactive = 1, TransitionOn = 2, TransitionOff = 3 };

    tivra::Ref<BaseController> backController;
    bool canGoBack = true;
    std::vector<tivra::Ref<tivra::SceneObject>> baseObjects;
    tivra::Ref<tivra::Animator> animator;  // taken from the same object when unset
    tivra::Ref<tivra::SceneObject> firstSelected;
    bool skipTransition = false;
    bool skipSelectionSound = true;
    TransitionType transitionType = TransitionType::Normal;
    tivra::Ref<tivra::CanvasGroup> canvasGroup;
    ControllerState controllerState = ControllerState::Inactive;
    // The control selected last by any screen's activation (the scene's one selection).
    static tivra::Ref<tivra::SceneObject>& SelectedObject();

    void EnterState(State* previousState) override;
    void ExitState() override;
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void GoBack();

    bool IsActive() const { return controllerState == ControllerState::Active; }
    void EnableBaseObjects(bool enable);
    void SetActiveSelectedObject();
    void ClearActiveSelectedObject();
    void ChangeUISelection() {}

protected:
    void OnCreate() override;

private:
    tivra::Animator* FindAnimator();
    tivra::Routine TransitionOn();
    tivra::Routine TransitionOff();
};

class GameState : public State {
public:
    tivra::Ref<tivra::SceneObject> m_uiRoot;
    int m_firstDrawCounter = 2;
    // Off (the slots game): the screen is drawn for its first two frames, then hidden until it is entered. On (the
    // derby): its UI root shows only while it is its machine's current state.
    bool shownOnlyWhileCurrent = false;
    tivra::Ref<tivra::CanvasGroup> m_canvasGroup;

    void EnterState(State* previousState) override;
    void ExitState() override;
    // The screen's own frame step; the base counts its first two frames down, then hides the screen.
    virtual void GameStateUpdate();

protected:
    void OnCreate() override;
    void OnUpdate() override { GameStateUpdate(); }
};

}  // namespace Tivra3PrimeAppKit
