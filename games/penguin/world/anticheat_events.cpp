/*
 * Turns pointer events and score changes into lines for the input reporter. A drag's start stores
 * the time and resets the count of half seconds, later drag events measure against that stored
 * time, and the end adds how the gesture was read. OnDragStart therefore has to come before the
 * OnDrag calls of the same gesture.
 */
#include "games/penguin/world/anticheat_events.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

AnticheatEvents::AnticheatEvents(GameProtoWorld& world) : _world(world) {
    reporter.positionFormat = "0";
}

// A missing game counts as one not started, so a touch before the run exists still gets a state.
const char* AnticheatEvents::GameState() const {
    const GameLogic* game = _world.currentGame.get();
    if (!game || !game->GameStarted()) {
        return GameConstants::IRS::PreGame;
    }
    return game->GameEnded() ? GameConstants::IRS::Ended : GameConstants::IRS::Playing;
}

const char* AnticheatEvents::DirectionName(Dir d) {
    if (d == Dir{0, 1}) {
        return GameConstants::IRS::Up;
    }
    if (d == Dir{0, -1}) {
        return GameConstants::IRS::Down;
    }
    if (d == Dir{-1, 0}) {
        return GameConstants::IRS::Left;
    }
    return d == Dir{1, 0} ? GameConstants::IRS::Right : GameConstants::IRS::None;
}

// A slide wins over the direction: it is named a slide even with direction (0, 0).
const char* AnticheatEvents::KindName(Dir direction, bool isSlide) {
    if (isSlide) {
        return GameConstants::IRS::Slide;
    }
    return direction == Dir{} ? GameConstants::IRS::Tap : GameConstants::IRS::Swipe;
}

void AnticheatEvents::Report(const char* action, const tivra::PointerEvent& eventData, const char* key,
                             const std::string& info) {
    reporter.ReportInput(action, Tivra3PrimeCommon::TouchPoint{eventData.position.x, eventData.position.y}, key, info);
}

void AnticheatEvents::OnDragStart(const tivra::PointerEvent& eventData) {
    lastDragDurationIndex = 0;
    dragStartTime = tivra::Time::Now();
    Report(GameConstants::IRS::DragStart, eventData, GameConstants::IRS::GameState, GameState());
}

void AnticheatEvents::OnDrag(const tivra::PointerEvent& eventData) {
    // Half seconds since the start, rounded down: 1.3 s gives floor(2.6) = 2. Index 0 equals the
    // value set at the start, so the first half second adds no line, and a finger that rests from
    // 0.6 s to 1.7 s goes from 1 straight to 3.
    const int index = int(std::floor((tivra::Time::Now() - dragStartTime) * 2));
    if (index == lastDragDurationIndex) {
        return;
    }
    lastDragDurationIndex = index;
    Report(GameConstants::IRS::DragOngoing, eventData, GameConstants::IRS::GameState, GameState());
}

void AnticheatEvents::OnDragEnd(const tivra::PointerEvent& eventData, Dir direction, bool isSlide) {
    Report(GameConstants::IRS::DragEnd, eventData, GameConstants::IRS::Direction,
           std::string(DirectionName(direction)) + "_" + KindName(direction, isSlide));
}

void AnticheatEvents::ReportScoreChange(int currentScore) {
    reporter.ReportScoreChange(currentScore);
}

}  // namespace Tivra3PrimeGlaciby
