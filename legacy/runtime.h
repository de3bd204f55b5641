#pragma once
// The entry object of the legacy runtime: one component on the root object "Tivra3Runtime" of a legacy game's
// scene. It builds the services (event hub, frame pump, pause handler, scheduler, input queue, score report, life
// cycle, data-block queries), reads two join-record switches during the launch and pumps game time every frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "legacy/data_safe.h"
#include "legacy/event_hub.h"
#include "legacy/frame_pump.h"
#include "legacy/game_input.h"
#include "legacy/host_road.h"
#include "legacy/life_cycle.h"
#include "legacy/runtime_events.h"
#include "legacy/scheduler.h"
#include "legacy/score_report.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLegacy {

namespace ModelConstants {
constexpr const char* JOIN_TOURN_ID = "tournID";
constexpr const char* SEED_START_RECORD_NAME = "Seed";
constexpr const char* DIFFICULTY = "Difficulty";
constexpr const char* DURATION_START_RECORD_NAME = "T";
constexpr int INFINITE_GAME_DURATION = 2000000000;
constexpr const char* PAUSE_TIME_DURATION_OVERRIDE = "PauseTimeDurationOverride";
constexpr RationalNumber DEFAULT_TIME_SCALE{1, 1};
constexpr const char* SKIP_START_JOIN_RECORD_NAME = "SKIPSTART";
constexpr const char* SKIP_END_JOIN_RECORD_NAME = "SKIPEND";
constexpr const char* SKIP_RULES_JOIN_RECORD_NAME = "SKIPRULES";
}  // namespace ModelConstants

// A record value that must be a whole number: an int, or a text that is one. Anything else reads as absent.
std::optional<int32_t> RecordInt(const tivra::Value& record, const char* key);

class IComponentsInitializeHandler {
public:
    virtual ~IComponentsInitializeHandler() = default;
    virtual void OnComponentsInitialized() = 0;
};

// Frame statistics; nothing reports them.
class LMPerformanceMonitor {
public:
    void Start() { _started = true; }
    void Update();
    float averageFPS() const;
    int TotalFrames() const { return _totalFrames; }
    int TotalGameTimeInMs() const { return _totalGameTimeInMs; }
    int FramesBelow20fps() const { return _totalFramesBelow20fps; }
    int FramesBelow10fps() const { return _totalFramesBelow10fps; }
    int FramesBelow5fps() const { return _totalFramesBelow5fps; }

private:
    bool _started = false;
    int64_t _lastNativeTime = -1;
    int _totalGameTimeInMs = 0;
    int _totalFrames = 0;
    int _totalFramesBelow20fps = 0;
    int _totalFramesBelow10fps = 0;
    int _totalFramesBelow5fps = 0;
};

// Notes the wall-clock start and end of a game; sends nothing.
class LMCommonAnalytics {
public:
    explicit LMCommonAnalytics(LMEventHub& hub);
    void Destroy();
    int64_t TimeStart() const { return _timeStart; }

private:
    LMEventHub& hub;
    int64_t _timeStart = 0;
    void OnStarted(const GameStartedEvent& event);
    void OnEnded(const EndOfGameEvent& event);
};

class Tivra3Runtime : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* OBJECT_NAME = "Tivra3Runtime";

    // The component on the root object "Tivra3Runtime", created with the object when missing.
    static Tivra3Runtime* GetTivra3Runtime();
    // The existing runtime, or nullptr; never creates one.
    static Tivra3Runtime* Find();

    // A scene setting, read when the services are built.
    int _maxMillisecondsCappedDelta = 50;
    // How the life cycle reaches the host; the game's scene sets it.
    HostRoad hostRoad;

    void AddEventListener(int type, const IEventListener& listener);
    void RemoveEventListener(int type, const IEventListener& listener);
    void DispatchEvent(const IEvent& event);

    void StartGame(tivra::Value startRecord);
    void AddUpdateListener(std::function<void(int)> callback) { _updateCallbacks.push_back(std::move(callback)); }
    void NotifyGameEnd();
    void OverrideScoreReport(std::shared_ptr<LMScoreReport> report);
    LMScoreReport& GetScoreReport() { return *_scoreReport; }
    std::shared_ptr<LMScoreReport> GetScoreReportShared() { return _scoreReport; }

    LMScheduler& GetScheduler() { return *_scheduler; }
    LMLifeCycle& GetLifeCycle() { return *_lifeCycle; }
    LMPauseHandler& GetPauseHandler() { return *_pauseHandler; }
    LMFramePump& GetFramePump() { return *_framePump; }
    LMGameInput& GetGameInput() { return *_gameInput; }
    LMEventHub& GetEventHub() { return *_eventHub; }
    DataSafeFacade& GetDataSafeFacade() { return *_safeDataLockerDataSafe; }
    LMPerformanceMonitor& GetPerformanceMonitor() { return *_performanceMonitor; }
    bool GameStarted() const { return _gameStarted; }
    bool GameInitialized() const { return _gameInitialized; }
    int DefaultDuration = 180;
    // The start record the game was started with; games may have rewritten it.
    tivra::Value& StartRecord() { return _startRecord; }

    void SetTimeScale(RationalNumber scale) { _framePump->SetTimeScale(scale); }
    void ResetTimeScale() { _framePump->ResetTimeScale(); }
    void PauseGameInputScheduler() { _gameInput->PauseScheduler(); }
    void ResumeGameInputScheduler() { _gameInput->ResumeScheduler(); }
    void Send(std::shared_ptr<InputMessage> message) { _gameInput->Send(std::move(message)); }

    // One frame's step; the engine calls it through OnUpdate, tests may call it directly.
    void Step();

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;

protected:
    void OnCreate() override;
    void OnUpdate() override { Step(); }
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    std::vector<std::function<void(int)>> _updateCallbacks;
    std::unique_ptr<LMEventHub> _eventHub;
    std::unique_ptr<LMFramePump> _framePump;
    std::unique_ptr<LMPauseHandler> _pauseHandler;
    std::unique_ptr<LMScheduler> _scheduler;
    std::unique_ptr<LMPerformanceMonitor> _performanceMonitor;
    std::unique_ptr<LMGameInput> _gameInput;
    std::shared_ptr<LMScoreReport> _scoreReport;
    std::unique_ptr<LMLifeCycle> _lifeCycle;
    std::unique_ptr<LMCommonAnalytics> _commonAnalytics;
    std::unique_ptr<SafeDataLockerDataSafe> _safeDataLockerDataSafe;
    tivra::Value _startRecord;
    bool _gameInitialized = false;
    bool _gameStarted = false;
    bool _pumpNotifiedOfEnding = false;

    void Initialize();
    void InitializeComponents();
};

}  // namespace Tivra3PrimeLegacy
