#pragma once
// The root of one block-puzzle game on the legacy runtime: reads the start record, seeds the streams, makes
// the board and the clock, plays the intro, ticks the clock each second of game time, routes input to the
// board, and ends the game when the time is up. A plain object: the scene's GameModelHost (view/game_model_host.h)
// owns it, hears the runtime's events for it and runs its time-out over the end of a frame.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "games/blocks/model/analytics.h"
#include "games/blocks/model/board_model.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/model/random_utils.h"
#include "legacy/runtime.h"
#include "legacy/scheduler.h"

namespace Tivra3PrimeTilepath {

class GameModel;

class ModelTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    static constexpr int TIMER_TICK = 1000;
    ModelTimer(Tivra3PrimeLegacy::LMScheduler& scheduler, int duration, GameModel& model);
    void StartTimer();
    void Run() override;
    void DispatchTotalDurationEvent();
    void ReduceGameDuration(int timeToReduce);
    void AddAdditionalTime(int additionalTime);
    void AddAdditionalTimeForScore(std::vector<CellModel*>& cells, CellStates& states);
    int GetGameDuration() const { return _gameDuration; }
    int GetTimeLeft() const { return _gameTimeLeft; }

private:
    int _gameDuration;
    int _gameTimeLeft;
    GameModel& _gameModel;
    friend class GameModel;
};

// A one-shot countdown in game time.
class GameTimerTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    GameTimerTask(Tivra3PrimeLegacy::LMScheduler& scheduler, int duration)
        : HalvexTaskBase(scheduler), Duration(duration) {}
    void Start() { Start(Duration); }
    void Start(int duration);
    void Reset();
    void Cancel();
    void Destroy() { Reset(); }
    void Run() override;

    bool HasStarted = false;
    int Duration;
    std::vector<std::function<void()>> OnComplete{[] {}};
    std::vector<std::function<void()>> OnCancel{[] {}};
};

// A tivra::Object so that the runtime's scheduled calls reach it only while it lives.
class GameModel : public tivra::Object, public BoardHost {
public:
    static constexpr const char* kObjectPath = "MainGame/Model";
    // A development build (the program's setting "blocks.debugTools") gets the debug model and its panel.
    static bool DebugToolsEnabled();

    void Destroy();

    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event);
    void HandleMessage(const Tivra3PrimeLegacy::InputMessageEvent& event);
    // The same handling without the input queue: the automatic player's road.
    void SendMessage(const Tivra3PrimeLegacy::InputMessageEvent& event) { HandleMessage(event); }
    void ReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event);
    void OnGameEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& event);

    bool IsBonusEnabled() const { return BPModel && BPModel->IsBonusEnabled(); }
    int GetCurrentTime() const;
    ModelTimer* Timer() const { return _modelTimer.get(); }
    bool Started() const { return BPModel != nullptr; }

    // BoardHost
    RandomUtils& Random() override { return *_randomUtils; }
    GameValues& Values() override { return values; }
    void AddAdditionalTimeForScore(std::vector<CellModel*>& cells, CellStates& states) override;
    void EndGame(Tivra3PrimeLegacy::GameEndType type) override;
    void Dispatch(const IEvent& event) override;

    std::unique_ptr<BlockPlacementModelWrapper> BPModel;
    GameAnalytics Analytics;
    GameValues values;
    // The piece views keep the older lift while dragging.
    static bool LegacyDragGap;

    // The time-out in two steps, a frame's end apart: the piece in hand drops, then the game ends unless the
    // dropped piece collected time. The host runs them; the second is public for tests that run it without frames.
    std::function<void()> startTimeOut;
    void BeginTimeOut();
    void FinishTimeOut();

private:
    std::unique_ptr<RandomUtils> _randomUtils;
    std::unique_ptr<ModelTimer> _modelTimer;
    bool _reduceTimeDurationActive = false;

    Tivra3PrimeLegacy::Tivra3Runtime& Runtime() const;
    void OnIntroComplete();
    void StartEndRoutine();
    friend class ModelTimer;
};

}  // namespace Tivra3PrimeTilepath
