/*
 * Queues the messages sent from outside and works them off in the game step, where one switch ends
 * the game, calls a registered callback, hands over a data safe result or dispatches an event. A
 * queued pause command is applied before the scheduler runs in that step, a queued resume after
 * it. Messages follow last, in the order they were sent.
 */
#include "legacy/game_input.h"

#include <stdexcept>

#include "legacy/data_safe.h"
#include "legacy/life_cycle.h"
#include "legacy/runtime.h"
#include "legacy/scheduler.h"

namespace Tivra3PrimeLegacy {

std::string InputMessage::ToString() const {
    return "InputMessage(" + std::to_string(InputType) + ")";
}

int InputMessage::GetInputMessageType(const tivra::Value& dictionary) {
    const tivra::Value* type = dictionary.IsObject() ? dictionary.Find("InputType") : nullptr;
    return type ? int(type->IntOr(-1)) : -1;
}

LMGameInput::LMGameInput(Tivra3Runtime& runtime, LMScheduler& scheduler)
    : _tivra3Runtime(runtime), scheduler(scheduler) {
    scheduler.RegisterFriendMethods(*this);
}

void LMGameInput::Send(std::shared_ptr<InputMessage> message) {
    if (message) {
        messageQueue.AddLast(std::move(message));
    }
}

void LMGameInput::Update(int cappedTotalTime) {
    // The command is cleared before it is applied, so that a request made by a listener meanwhile
    // stays pending: a listener that answers this pause with ResumeScheduler has its resume
    // applied after RunUntil in the same step.
    if (_schedulerCommandQueued == SchedulerCommands::PAUSE) {
        _schedulerCommandQueued = SchedulerCommands::NONE;
        Receive(PauseSchedulerInputMessage());
        _tivra3Runtime.DispatchEvent(SchedulerFlowChangeEvent(SchedulerCommands::PAUSE));
    }
    scheduler.RunUntil(cappedTotalTime);
    if (_schedulerCommandQueued == SchedulerCommands::RESUME) {
        _schedulerCommandQueued = SchedulerCommands::NONE;
        Receive(ResumeSchedulerInputMessage());
        _tivra3Runtime.DispatchEvent(SchedulerFlowChangeEvent(SchedulerCommands::RESUME));
    }
    // A message that a handler sends joins the tail of the queue and is still handled in this
    // step.
    while (messageQueue.GetFirst()) {
        // Off the queue before it is handled: a message whose handler fails must not come back at every step
        // and hold up all input behind it.
        std::shared_ptr<InputMessage> message = messageQueue.GetFirst()->GetValue();
        messageQueue.RemoveFirst();
        Receive(*message);
    }
}

void LMGameInput::Receive(const InputMessage& message) {
    // Handlers may call Send, which only queues, but must not call Update, since a message cannot
    // be handled inside another.
    if (receiving) {
        throw std::logic_error("Attempt to receive while receiving. InputMessage: " + message.ToString());
    }
    receiving = true;
    // Lowers the flag on return and on exception alike; left up after a throw, it would make every
    // later message fail.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{receiving};
    switch (message.InputType) {
        case RuntimeInputMessageTypes::ABORT:
            _tivra3Runtime.GetLifeCycle().EndGame(GameEndType::ABORT);
            break;
        case RuntimeInputMessageTypes::PAUSE_SCHEDULER:
            if (_pauseScheduler) {
                _pauseScheduler();
            }
            break;
        case RuntimeInputMessageTypes::RESUME_SCHEDULER:
            if (_resumeScheduler) {
                _resumeScheduler();
            }
            break;
        case RuntimeInputMessageTypes::DATA_SAFE_FETCH_COMPLETE:
            if (_dataSafeFacade) {
                _dataSafeFacade->HandleDataSafeFetchInput(
                    dynamic_cast<const DataSafeFetchCompleteInputMessage*>(&message));
            }
            break;
        // TIME_CONSUMED has no case of its own and goes out as an event, like the games' own
        // numbers.
        default:
            try {
                _tivra3Runtime.DispatchEvent(InputMessageEvent(message));
            } catch (const std::exception& error) {
                throw std::runtime_error("Error while dispatching the following InputMessage:" + message.ToString() +
                                         ". Exception message:" + error.what() + ". Stack: ");
            }
            break;
    }
}

}  // namespace Tivra3PrimeLegacy
