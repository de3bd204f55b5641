#include "games/penguin/world/anticheat_events.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

AnticheatEvents::AnticheatEvents(GameProtoWorld& world) : _world(world) {
    reporter.positionFormat = "0";
}

const char* AnticheatEvents::GameState() const {
    const GameLogic* game = _world.currentGame.get();
    if (!game || !game->GameStarted()) {
        return "pre";
    }
    return game->GameEnded() ? "ended" : "play";
}

const char* AnticheatEvents::DirectionName(Dir d) {
    if (d == Dir{0, 1}) {
        return "up";
    }
    if (d == Dir{0, -1}) {
        return "down";
    }
    if (d == Dir{-1, 0}) {
        return "left";
    }
    return d == Dir{1, 0} ? "right" : "none";
}

const char* AnticheatEvents::KindName(Dir direction, bool isSlide) {
    if (isSlide) {
        return "slide";
    }
    return direction == Dir{} ? "tap" : "swipe";
}

void AnticheatEvents::Report(const char* action, const tivra::PointerEvent& eventData, const char* key,
                             const std::string& info) {
    reporter.ReportInput(action, Tivra3PrimeCommon::TouchPoint{eventData.position.x, eventData.position.y}, key, info);
}

void AnticheatEvents::OnDragStart(const tivra::PointerEvent& eventData) {
    lastDragDurationIndex = 0;
    dragStartTime = tivra::Time::Now();
    Report("Drag_Start", eventData, "state", GameState());
}

void AnticheatEvents::OnDrag(const tivra::PointerEvent& eventData) {
    const int index = int(std::floor((tivra::Time::Now() - dragStartTime) * 2));
    if (index == lastDragDurationIndex) {
        return;
    }
    lastDragDurationIndex = index;
    Report("Drag_Ongoing", eventData, "state", GameState());
}

void AnticheatEvents::OnDragEnd(const tivra::PointerEvent& eventData, Dir direction, bool isSlide) {
    Report("Drag_End", eventData, "dir", std::string(DirectionName(direction)) + "_" + KindName(direction, isSlide));
}

void AnticheatEvents::ReportScoreChange(int currentScore) {
    reporter.ReportScoreChange(currentScore);
}

}  // namespace Tivra3PrimeGlaciby
