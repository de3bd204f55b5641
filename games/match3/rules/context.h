#pragma once
// The run the rules belong to: the one model of the scene and what it holds. Every rule reaches the board, the
// clock and the event bus through these.

#include "legacy/event_hub.h"
#include "legacy/scheduler.h"

namespace Tivra3PrimeMatch3 {

class Model;
class GameplayModel;
class BoardModel;
class GameModelConstants;
class GameDataLocker;
class ScoreModel;

// Each throws std::logic_error when there is no running model.
Model& TheModel();
GameplayModel& Gameplay();
BoardModel& Board();
GameModelConstants& Constants();
GameDataLocker& Settings();
ScoreModel& Score();
Tivra3PrimeLegacy::LMScheduler& Scheduler();
int Now();
void Dispatch(const Tivra3PrimeLegacy::IEvent& event);

}  // namespace Tivra3PrimeMatch3
