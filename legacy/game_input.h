#pragma once
// Everything that changes a legacy game from outside its clock passes through here as an InputMessage, handled
// at the end of the next game step, after the scheduler has run to the step's target time.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/value.h"
#include "legacy/linked_list.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeLegacy {

namespace RuntimeInputMessageTypes {
constexpr int ABORT = 0;
constexpr int TIME_CONSUMED = 1;
constexpr int PAUSE_SCHEDULER = 2;
constexpr int RESUME_SCHEDULER = 3;
constexpr int DATA_SAFE_FETCH_COMPLETE = 4;
}  // namespace RuntimeInputMessageTypes

namespace InputTypeRanges {
constexpr int runtimeInputs = 0;
constexpr int gameInputs = 100000;
}  // namespace InputTypeRanges

class InputMessage {
public:
    explicit InputMessage(int inputType) : InputType(inputType) {}
    virtual ~InputMessage() = default;
    // The text form in error messages.
    virtual std::string ToString() const;
    // The integer under "InputType", or -1 when there is none.
    static int GetInputMessageType(const tivra::Value& dictionary);

    int InputType;
};

// An input message whose number is fixed with its type: `struct SpinInputMessage : NumberedInput<100001> {};`.
template <int Id>
class NumberedInput : public InputMessage {
public:
    static constexpr int ID = Id;
    NumberedInput() : InputMessage(Id) {}
};

class AbortGameInputMessage : public InputMessage {
public:
    AbortGameInputMessage() : InputMessage(RuntimeInputMessageTypes::ABORT) {}
    std::string ToString() const override { return "AbortGameInputMessage"; }
};

class PauseSchedulerInputMessage : public InputMessage {
public:
    PauseSchedulerInputMessage() : InputMessage(RuntimeInputMessageTypes::PAUSE_SCHEDULER) {}
    std::string ToString() const override { return "PauseSchedulerInputMessage"; }
};

class ResumeSchedulerInputMessage : public InputMessage {
public:
    ResumeSchedulerInputMessage() : InputMessage(RuntimeInputMessageTypes::RESUME_SCHEDULER) {}
    std::string ToString() const override { return "ResumeSchedulerInputMessage"; }
};

class DataSafeFacade;
class LMScheduler;
class Tivra3Runtime;

class LMGameInput {
public:
    struct PauseDelegate {
        std::function<void()> call;
    };
    struct ResumeDelegate {
        std::function<void()> call;
    };

    LMGameInput(Tivra3Runtime& runtime, LMScheduler& scheduler);

    void RegisterFriendMethod(PauseDelegate callback) { _pauseScheduler = std::move(callback.call); }
    void RegisterFriendMethod(ResumeDelegate callback) { _resumeScheduler = std::move(callback.call); }
    void SetDataSafeFacade(DataSafeFacade* facade) { _dataSafeFacade = facade; }

    void Send(std::shared_ptr<InputMessage> message);
    // One pending command: a later request replaces one not yet applied.
    void PauseScheduler() { _schedulerCommandQueued = SchedulerCommands::PAUSE; }
    void ResumeScheduler() { _schedulerCommandQueued = SchedulerCommands::RESUME; }
    SchedulerCommands PendingCommand() const { return _schedulerCommandQueued; }
    int QueuedCount() const { return messageQueue.GetCount(); }

    // The game step, with the total game time delivered so far.
    void Update(int cappedTotalTime);

private:
    SchedulerCommands _schedulerCommandQueued = SchedulerCommands::NONE;
    LinkedList<std::shared_ptr<InputMessage>> messageQueue;
    bool receiving = false;
    std::function<void()> _pauseScheduler;
    std::function<void()> _resumeScheduler;
    DataSafeFacade* _dataSafeFacade = nullptr;
    Tivra3Runtime& _tivra3Runtime;
    LMScheduler& scheduler;

    void Receive(const InputMessage& message);
};

}  // namespace Tivra3PrimeLegacy
