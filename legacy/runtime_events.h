/*
 * Defines the events that the runtime's parts hand to one another, where GetEventTypeInt gives the
 * number from Tivra3GameEventsTypes that identifies the kind. The sender fills the public fields
 * through the constructor and listeners read them directly. Some events hold a reference or a
 * plain pointer instead of a value, so they suit a dispatch that ends while the sender's object is
 * alive. A handler that needs such data later has to see to it that the object lives that long.
 */
#pragma once
// The runtime's own event types (1 to 8) and their event classes. Games number theirs from 100000.

#include "engine/core/value.h"
#include "legacy/event_hub.h"

namespace Tivra3PrimeLegacy {

class LMScoreReport;

namespace Tivra3GameEventsTypes {
constexpr int joinGameEventType = 1;
constexpr int startGameEventType = 2;
constexpr int inputMessageEventType = 3;
constexpr int updateGameClock = 4;
constexpr int schedulerFlowChange = 5;
constexpr int gameDurationReducedEventType = 6;
constexpr int endOfGameEventType = 7;
constexpr int endOfGameAnimationStartEventType = 8;
}  // namespace Tivra3GameEventsTypes

namespace EventTypeRanges {
// Each constant is the lowest number of its band: 3 falls in the first, 10005 in the second and
// 100001 in the third.
constexpr int runtimeEvents = 0;
constexpr int interactionEngineEvents = 10000;
constexpr int gameEvents = 100000;
}  // namespace EventTypeRanges

enum class GameEndType { COMPLETE = 0, ABORT = 1, TIMEOUT = 2 };
enum class SchedulerCommands { NONE = 0, PAUSE = 1, RESUME = 2 };

class InputMessage;

// The start record travels by reference: a game that rewrites it changes what every later reader sees.
class GameStartedEvent : public IEvent {
public:
    explicit GameStartedEvent(tivra::Value& startRecord) : StartRecord(startRecord) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::startGameEventType; }
    tivra::Value& StartRecord;
};

class InputMessageEvent : public IEvent {
public:
    explicit InputMessageEvent(const InputMessage& message) : Message(message) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::inputMessageEventType; }
    // A reference, not a copy: it dangles once the sender's message is gone.
    const InputMessage& Message;
};

class UpdateClockEvent : public IEvent {
public:
    explicit UpdateClockEvent(int timeLeft) : TimeLeft(timeLeft) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::updateGameClock; }
    // In milliseconds when the game clock sends it, taken from GetMSLeft.
    int TimeLeft;
};

class SchedulerFlowChangeEvent : public IEvent {
public:
    explicit SchedulerFlowChangeEvent(SchedulerCommands command) : SchedulerCommand(command) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::schedulerFlowChange; }
    SchedulerCommands SchedulerCommand;
};

class ReduceGameDurationEvent : public IEvent {
public:
    explicit ReduceGameDurationEvent(int reducedTime) : ReducedTime(reducedTime) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::gameDurationReducedEventType; }
    int ReducedTime;
};

class EndOfGameEvent : public IEvent {
public:
    // The parameters share the members' names, so the name inside each pair of brackets is the
    // parameter. The event does not own the report and never deletes it.
    EndOfGameEvent(GameEndType gameEndType, LMScoreReport* scoreReport, int endGameTime, bool skipEnd)
        : scoreReport(scoreReport), gameEndType(gameEndType), endGameTime(endGameTime), skipEnd(skipEnd) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::endOfGameEventType; }
    LMScoreReport* scoreReport;
    GameEndType gameEndType;
    int endGameTime;
    bool skipEnd;
};

class EndOfGameAnimationStartEvent : public IEvent {
public:
    explicit EndOfGameAnimationStartEvent(GameEndType gameEndType) : gameEndType(gameEndType) {}
    int GetEventTypeInt() const override { return Tivra3GameEventsTypes::endOfGameAnimationStartEventType; }
    GameEndType gameEndType;
};

}  // namespace Tivra3PrimeLegacy
