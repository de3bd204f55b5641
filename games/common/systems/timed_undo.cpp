/*
 * Keeps executed commands in a list where executionIndex marks the border: those before it are
 * applied, those from it on are undone and can be run again. Process stamps each input with the
 * frame's time and executes it at once. On release the young commands are added up and either
 * stand or are undone from the newest back, each undo raising its reverse on the same channel.
 */
#include "games/common/systems/timed_undo.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeCommon {

int CommandInvoker::ExecuteCommand() {
    if (executionIndex < int(history.size())) {
        history[size_t(executionIndex)]->Execute();
        ++executionIndex;
    }
    return executionIndex;
}

int CommandInvoker::ExecuteCommand(std::unique_ptr<Command> command) {
    // With three commands stored and an index of 1, two are dropped; the new one then lands at
    // index 1, just where ExecuteCommand looks next.
    while (int(history.size()) > executionIndex) {
        history.pop_back();
    }
    history.push_back(std::move(command));
    return ExecuteCommand();
}

int CommandInvoker::UndoCommand() {
    if (executionIndex < 1) {
        return executionIndex;
    }
    --executionIndex;
    history[size_t(executionIndex)]->Undo();
    return executionIndex;
}

void CommandInvoker::ClearCommandHistory() {
    history.clear();
    executionIndex = 0;
}

Command* CommandInvoker::CurrentCommand() const {
    return executionIndex > 0 ? history[size_t(executionIndex - 1)].get() : nullptr;
}

double TimedCommandInvoker::Now() {
    return tivra::Time::Now();
}

int TimedCommandInvoker::UndoLastEvents() {
    const int start = executionIndex;
    const double now = Now();
    // Stops at the first command that is old enough: at a threshold of 0.05, ages of 0.01, 0.03
    // and 0.08 undo two.
    while (executionIndex > 0 && now - CurrentCommand()->TimeSignature() < double(liveThreshold)) {
        UndoCommand();
    }
    tivra::Log::Info(
        tivra::Format("[{0}] Undo {1} commands. Current index: {2}", name, start - executionIndex, executionIndex));
    return start - executionIndex;
}

void FloatInvoker::Process(float value) {
    ExecuteCommand(std::make_unique<FloatCommand>(value, channel, Now()));
}

void FloatInvoker::ConsiderUndoLastEvents() {
    const double now = Now();
    // The sum is signed, so 0.8 and -0.7 nearly cancel and are undone, while 0.8 and 0.7 pass a
    // threshold of 1 and stand.
    float sum = 0;
    for (int i = 0; i < executionIndex; ++i) {
        const auto* command = static_cast<const FloatCommand*>(history[size_t(i)].get());
        if (now - command->TimeSignature() < double(liveThreshold)) {
            sum += command->Value();
        }
    }
    if (std::abs(sum) > undoDeltaThreshold) {
        tivra::Log::Info(tivra::Format("[{0}] Fast swipe detected, will NOT undo input events", name));
        return;
    }
    UndoLastEvents();
}

void PointerInvoker::Process(PointerMove move) {
    ExecuteCommand(std::make_unique<PointerCommand>(move, channel, Now()));
}

int PointerInvoker::ConsiderUndoLastEvents() {
    const double now = Now();
    tivra::Vec2 sum{0};
    for (const auto& entry : history) {
        const auto* command = static_cast<const PointerCommand*>(entry.get());
        if (now - command->TimeSignature() < double(liveThreshold)) {
            sum += command->Value().delta;
        }
    }
    // The length of the net move counts, not either axis: (0.6, 0.9) is about 1.08 long and passes
    // a threshold of 1.
    if (std::sqrt(sum.x * sum.x + sum.y * sum.y) > undoDeltaThreshold) {
        tivra::Log::Info(tivra::Format("[{0}] Fast swipe detected, will NOT undo input events", name));
        return 0;
    }
    return UndoLastEvents();
}

}  // namespace Tivra3PrimeCommon
