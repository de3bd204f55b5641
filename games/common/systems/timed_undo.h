#pragma once
// Input that can be taken back: each drag step or cue turn is a command, executed at once and kept with the time
// it came. When the finger lifts, the commands younger than `liveThreshold` are undone, newest first, so that the
// small jerk of a finger leaving the glass does not move the aim. A fast swipe is told from that jerk by what the
// young commands add up to: past `undoDeltaThreshold` the turn stands.
//
//     FloatInvoker turns;                    // raises turns.channel with each step
//     turns.channel.Add(this, &Cue::Turn);
//     turns.Process(delta);                  // on every drag
//     turns.ConsiderUndoLastEvents();        // on release: undoes the last jerk, not a swipe
//     turns.ClearCommandHistory();

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tivra3PrimeCommon {

class Command {
public:
    explicit Command(double timeSignature) : timeSignature(timeSignature) {}
    virtual ~Command() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    // The game time at the start of the frame it came in.
    double TimeSignature() const { return timeSignature; }

private:
    double timeSignature;
};

// A number raised on a channel; undone by raising its negative.
class FloatCommand : public Command {
public:
    FloatCommand(float value, tivra::Event<float>& channel, double time)
        : Command(time), value(value), channel(channel) {}
    void Execute() override { channel.Raise(value); }
    void Undo() override { channel.Raise(-value); }
    float Value() const { return value; }

private:
    float value;
    tivra::Event<float>& channel;
};

// A pointer's move: where it is and how far it came. Undone by the move back to where it started.
struct PointerMove {
    tivra::Vec2 position{0};
    tivra::Vec2 delta{0};
};

class PointerCommand : public Command {
public:
    PointerCommand(PointerMove value, tivra::Event<PointerMove>& channel, double time)
        : Command(time), value(value), channel(channel) {}
    void Execute() override { channel.Raise(value); }
    void Undo() override { channel.Raise({value.position - value.delta, -value.delta}); }
    const PointerMove& Value() const { return value; }

private:
    PointerMove value;
    tivra::Event<PointerMove>& channel;
};

class CommandInvoker {
public:
    virtual ~CommandInvoker() = default;
    // Runs the next command that is not applied; the number applied after.
    int ExecuteCommand();
    // Drops the undone commands, appends this one and runs it.
    int ExecuteCommand(std::unique_ptr<Command> command);
    int UndoCommand();
    void ClearCommandHistory();
    Command* CurrentCommand() const;
    int ExecutionIndex() const { return executionIndex; }
    size_t HistorySize() const { return history.size(); }

protected:
    std::vector<std::unique_ptr<Command>> history;
    int executionIndex = 0;
};

class TimedCommandInvoker : public CommandInvoker {
public:
    float liveThreshold = 0.05f;
    std::string name = "TimedCommandInvoker";
    // Undoes the trailing run of commands younger than the live threshold; how many it undid.
    int UndoLastEvents();

protected:
    // The clock the ages are measured on: the game time at the start of the frame.
    static double Now();
};

template <typename T>
class TypedInvoker : public TimedCommandInvoker {
public:
    tivra::Event<T> channel;
};

class FloatInvoker : public TypedInvoker<float> {
public:
    float undoDeltaThreshold = 1;
    void Process(float value);
    // On release: a fast swipe (the young commands add up to more than the undo threshold) stands; the last jerk
    // of a slow move is undone.
    void ConsiderUndoLastEvents();
};

class PointerInvoker : public TypedInvoker<PointerMove> {
public:
    // Pixels the young moves must add up to, in length, for a release to count as a fast swipe.
    float undoDeltaThreshold = 1;
    void Process(PointerMove move);
    // On release: a fast swipe stands; otherwise the young moves are undone. How many were undone.
    int ConsiderUndoLastEvents();
};

}  // namespace Tivra3PrimeCommon
