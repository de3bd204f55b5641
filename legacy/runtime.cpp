/*
 * Builds the parts of a running legacy game, ties them together and drives them. OnCreate makes
 * the parts and then tells the scene's components; OnAssetsReady displays or skips the start
 * screen; StartGame takes the start record and sets the frame pump going. Step advances the pump
 * and, when game time has passed, the life cycle and the update callbacks.
 */
#include "legacy/runtime.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "legacy/screens.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

std::optional<int32_t> RecordInt(const tivra::Value& record, const char* key) {
    const tivra::Value* value = record.IsObject() ? record.Find(key) : nullptr;
    if (!value) {
        return std::nullopt;
    }
    if (value->IsInt()) {
        int64_t v = value->AsInt();
        if (v < INT32_MIN || v > INT32_MAX) {
            return std::nullopt;
        }
        return int32_t(v);
    }
    if (value->IsString()) {
        const std::string& text = value->AsString();
        int32_t parsed = 0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        if (begin != end && *begin == '+') {
            ++begin;
        }
        // from_chars takes a minus sign but no plus, hence the skip above. It must use up the
        // whole text: "12" gives 12, while "12a", "1.5", an empty text and a number outside the
        // int range count as absent.
        auto [at, error] = std::from_chars(begin, end, parsed);
        if (error == std::errc() && at == end && begin != end) {
            return parsed;
        }
    }
    return std::nullopt;
}

void LMPerformanceMonitor::Update() {
    int64_t now = TimeUtils::GetUnixTimeStampMS();
    // A negative time means no frame has been seen yet. The time is noted even while _started is
    // false, so that the first measured frame does not include the wait before it.
    if (_lastNativeTime < 0) {
        _lastNativeTime = now;
        return;
    }
    int64_t d = now - _lastNativeTime;
    _lastNativeTime = now;
    if (!_started) {
        return;
    }
    // The counters overlap: a frame of 120 ms raises the first two. One above 200 ms raises all
    // three and is left out of the average.
    if (d > 50) {
        ++_totalFramesBelow20fps;
    }
    if (d > 100) {
        ++_totalFramesBelow10fps;
    }
    if (d > 200) {
        ++_totalFramesBelow5fps;
        return;
    }
    _totalGameTimeInMs += int(d);
    ++_totalFrames;
}

float LMPerformanceMonitor::averageFPS() const {
    return _totalGameTimeInMs > 0 ? float(_totalFrames * 1000 / _totalGameTimeInMs) : 0.0f;
}

LMCommonAnalytics::LMCommonAnalytics(LMEventHub& hub) : hub(hub) {
    // The hub is given callbacks into this object, so Destroy has to remove the same pairs before
    // it goes.
    hub.AddEventListener(Tivra3GameEventsTypes::startGameEventType, {this, &LMCommonAnalytics::OnStarted});
    hub.AddEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &LMCommonAnalytics::OnEnded});
}

void LMCommonAnalytics::Destroy() {
    hub.RemoveEventListener(Tivra3GameEventsTypes::startGameEventType, {this, &LMCommonAnalytics::OnStarted});
    hub.RemoveEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &LMCommonAnalytics::OnEnded});
}

void LMCommonAnalytics::OnStarted(const GameStartedEvent&) {
    _timeStart = TimeUtils::GetUnixTimeStampMS();
}

void LMCommonAnalytics::OnEnded(const EndOfGameEvent&) {
    (void)TimeUtils::GetUnixTimeStampMS();
}

Tivra3Runtime* Tivra3Runtime::GetTivra3Runtime() {
    return SingletonHelper::GetSingleton<Tivra3Runtime>(OBJECT_NAME);
}

Tivra3Runtime* Tivra3Runtime::Find() {
    // Gives null when no root object has the name or the object lacks the component.
    tivra::SceneObject* object = SingletonHelper::FindRoot(OBJECT_NAME);
    return object ? object->GetComponent<Tivra3Runtime>() : nullptr;
}

void Tivra3Runtime::OnCreate() {
    // The parts exist before the components are told, so a handler can already use the runtime.
    Initialize();
    InitializeComponents();
}

// The order matters: the game input registers with the scheduler in its constructor and the
// analytics with the hub, so those two must exist first. _gameInitialized comes last because Step
// and the focus and pause handlers use the parts once it is set.
void Tivra3Runtime::Initialize() {
    _eventHub = std::make_unique<LMEventHub>();
    _framePump = std::make_unique<LMFramePump>(*this, _maxMillisecondsCappedDelta);
    _pauseHandler = std::make_unique<LMPauseHandler>();
    _performanceMonitor = std::make_unique<LMPerformanceMonitor>();
    _scheduler = std::make_unique<LMScheduler>();
    _gameInput = std::make_unique<LMGameInput>(*this, *_scheduler);
    _scoreReport = std::make_shared<LMScoreReport>();
    _lifeCycle = std::make_unique<LMLifeCycle>(*this);
    _commonAnalytics = std::make_unique<LMCommonAnalytics>(*_eventHub);
    _safeDataLockerDataSafe = std::make_unique<SafeDataLockerDataSafe>(*this);
    _gameInput->SetDataSafeFacade(_safeDataLockerDataSafe.get());
    _gameInitialized = true;
}

namespace {

void Visit(tivra::SceneObject* object) {
    // Depth first: an object's own handlers run before those of its children.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        if (auto* handler = dynamic_cast<IComponentsInitializeHandler*>(object->ComponentAt(i))) {
            handler->OnComponentsInitialized();
        }
    }
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        Visit(object->Child(i));
    }
}

}  // namespace

void Tivra3Runtime::InitializeComponents() {
    int64_t start = TimeUtils::GetUnixTimeStampMS();
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            Visit(scene->Root(i));
        }
    }
    Logger::Debug("Components Initialization Time: " + std::to_string(TimeUtils::GetUnixTimeStampMS() - start));
}

void Tivra3Runtime::OnDestroy() {
    // Null when Initialize never ran.
    if (_commonAnalytics) {
        _commonAnalytics->Destroy();
    }
}

void Tivra3Runtime::AddEventListener(int type, const IEventListener& listener) {
    _eventHub->AddEventListener(type, listener);
}

void Tivra3Runtime::RemoveEventListener(int type, const IEventListener& listener) {
    _eventHub->RemoveEventListener(type, listener);
}

void Tivra3Runtime::DispatchEvent(const IEvent& event) {
    _eventHub->DispatchEvent(event);
}

void Tivra3Runtime::NotifyGameEnd() {
    // Marks the pump as told, so that Step does not tell it again.
    _pumpNotifiedOfEnding = true;
    _framePump->OnGameEnd();
}

void Tivra3Runtime::OverrideScoreReport(std::shared_ptr<LMScoreReport> report) {
    // A null report is ignored, so the life cycle still has one to read at the end.
    if (report) {
        _scoreReport = std::move(report);
    }
}

void Tivra3Runtime::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    // A value that is no whole number counts as absent.
    _lifeCycle->SkipEnd = RecordInt(joinRecord, ModelConstants::SKIP_END_JOIN_RECORD_NAME) == 1;
}

void Tivra3Runtime::OnAssetsReady() {
    StartScreenBase* start = _lifeCycle->GetStartScreen();
    if (!start) {
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The conditional yields a temporary, which the reference keeps alive for the rest of the
    // method.
    const tivra::Value& joinRecord = sdk ? sdk->GetJoinRecord() : tivra::Value();
    // Its presence alone skips the start screen.
    if (joinRecord.IsObject() && joinRecord.Has(ModelConstants::SKIP_START_JOIN_RECORD_NAME)) {
        start->Skip();
    } else {
        start->Display();
    }
}

void Tivra3Runtime::StartGame(tivra::Value startRecord) {
    _startRecord = std::move(startRecord);
    _lifeCycle->DestroySettingsScreen();
    _lifeCycle->DestroyStartScreen();
    if (CloseConfirmationPopupBase* popup = _lifeCycle->GetCloseConfirmationPopup()) {
        popup->InitializeUIElements();
    }
    // Stays 0 unless user pause is enabled. A limit of 90 with no override gives 90 * 1000 = 90000
    // ms; an override of 0 is accepted and gives 0.
    int allowance = 0;
    if (_pauseHandler->UserPauseEnabled()) {
        // A time limit that is no positive number plays the default time, and so pauses as long.
        std::optional<int32_t> limit = RecordInt(_startRecord, ModelConstants::DURATION_START_RECORD_NAME);
        int seconds = limit && *limit > 0 ? *limit : DefaultDuration;
        // An override below zero is no length of time either; it counts as absent.
        std::optional<int32_t> own = RecordInt(_startRecord, ModelConstants::PAUSE_TIME_DURATION_OVERRIDE);
        seconds = own && *own >= 0 ? *own : seconds;
        // More seconds than the milliseconds fit in give the longest allowance rather than a wrapped one.
        allowance = int32_t(std::min<int64_t>(int64_t(seconds) * 1000, INT32_MAX));
    }
    _framePump->Start(*_gameInput, allowance);
    _performanceMonitor->Start();
    // Listeners run with the pump and monitor already started, but _gameStarted is not yet set for
    // them.
    DispatchEvent(GameStartedEvent(_startRecord));
    _gameStarted = true;
}

void Tivra3Runtime::Step() {
    if (!_gameInitialized) {
        return;
    }
    int delta = _framePump->Update();
    if (delta > 0) {
        _lifeCycle->Update(delta);
        // Runs over a copy, so that a callback may add or remove callbacks; the change counts from
        // the next pass.
        auto callbacks = _updateCallbacks;
        for (auto& callback : callbacks) {
            callback(delta);
        }
    }
    _performanceMonitor->Update();
    // Looked at last, so an end reached earlier in this step is passed to the pump in the same
    // step, and only once.
    if (_lifeCycle->GameEnded() && !_pumpNotifiedOfEnding) {
        _pumpNotifiedOfEnding = true;
        _framePump->OnGameEnd();
    }
}

void Tivra3Runtime::OnApplicationFocus(bool focused) {
    if (!_gameInitialized) {
        return;
    }
    ResetTimeScale();
    // Losing focus counts as an application pause, so the handler can hear the same state from
    // here and from OnApplicationPause.
    _pauseHandler->ApplicationPauseChanged(!focused);
}

void Tivra3Runtime::OnApplicationPause(bool paused) {
    if (_gameInitialized) {
        _pauseHandler->ApplicationPauseChanged(paused);
    }
}

}  // namespace Tivra3PrimeLegacy
