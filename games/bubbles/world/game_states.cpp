/*
 * Turns each request for a phase of the game into a change of state, and each entered state into
 * one call on the world or on one of its processes. The machine's Start methods only pick the next
 * state's type; the work begins in that state's InitState, which runs the base class first and
 * then reaches through its world pointer. That pointer therefore has to be set before a state with
 * an InitState here is entered.
 */
#include "games/bubbles/world/game_states.h"

#include "engine/scene/scene_object.h"
#include "games/bubbles/world/bubble_world.h"
#include "games/common/world/launch_steps.h"

namespace Tivra3PrimeBubblePopper {

// ---- The game's machine ----

void BubblePopperStateMachine::InitializeMachine() {
    MonoStateMachine::InitializeMachine();
    StartStateMachine();
}

void BubblePopperStateMachine::StartStateMachine() {
    ChangeToState<WaitForJoinRecordState>();
}

void BubblePopperStateMachine::StartMainMenu() {
    ChangeToState<MenuState>();
}

void BubblePopperStateMachine::StartGameInitialization() {
    ChangeToState<InitializeGameState>();
}

void BubblePopperStateMachine::StartGamePlay() {
    ChangeToState<GamePlayState>();
}

void BubblePopperStateMachine::StartOutro() {
    ChangeToState<OutroSequenceState>();
}

void BubblePopperStateMachine::StartRoundSummary() {
    ChangeToState<RoundSummaryState>();
}

void BubblePopperStateMachine::StartGameDeinitialization() {
    ChangeToState<DeinitializeGameState>();
}

void BubblePopperStateMachine::StartGameSummary() {
    ChangeToState<SummaryState>();
}

void BubblePopperStateMachine::PlayAgain() {
    // Without a world the request is dropped; no state changes here in either case.
    if (world) {
        world->PlayAgain();
    }
}

void BubblePopperStateMachine::ReturnTheGame() {
    if (world) {
        world->ReturnTheGame();
    }
}

void BubblePopperStateMachine::ExitTheGame() {
    // The current state is left before the world is told to return, because leaving may still need
    // the world: the round summary's DeinitState stops the music through the world's view.
    ChangeState(nullptr);
    ReturnTheGame();
}

// ---- The states ----

void MenuState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->EnterMenu();
}

void InitializeGameState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->gameSetup.StartProcess();
}

void GamePlayState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->EnterGamePlay();
}

void GamePlayState::Frame() {
    if (world && Enabled()) {
        world->PlayFrame();
    }
}

void OutroSequenceState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->EnterOutro();
}

void RoundSummaryState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->EnterRoundSummary();
}

void RoundSummaryState::DeinitState() {
    // The music ends with this state whichever one comes next, and before the base class takes the
    // state down.
    world->View().StopMusic();
    BubblePopperState::DeinitState();
}

void DeinitializeGameState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->gameFinish.StartProcess();
}

void SummaryState::InitState(StateMachine& machine) {
    BubblePopperState::InitState(machine);
    world->EnterSummary();
}

}  // namespace Tivra3PrimeBubblePopper
