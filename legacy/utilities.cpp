/*
 * Holds the game's static helpers: logging by environment, a stopwatch, singleton lookup, deferred
 * callbacks and tweens, device type and a log listener. Deferred callbacks and tweens are
 * coroutines started on one TweenUtils component, which is found or made through SingletonHelper
 * under a prefix drawn once a launch. The prefix and the stopwatch are static and are reset
 * together when the engine resets its subsystems. The routines hold their target by id and look it
 * up again after each wait, since it may be destroyed in between.
 */
#include "legacy/utilities.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLegacy {

// Written in the DEBUG environment alone, while Info and Warn are dropped only in VALIDATION and
// Error is written in all of them.
void Logger::Debug(const std::string& message) {
    if (BuildData::environment == Environment::DEBUG) {
        tivra::Log::Info(message);
    }
}

void Logger::Info(const std::string& message) {
    if (BuildData::environment != Environment::VALIDATION) {
        tivra::Log::Info(message);
    }
}

void Logger::Warn(const std::string& message) {
    if (BuildData::environment != Environment::VALIDATION) {
        tivra::Log::Warning(message);
    }
}

void Logger::Error(const std::string& message) {
    tivra::Log::Error(message);
}

// -1 stands for not set in both fields: no start yet, and no reading yet.
int64_t TimeUtils::stopwatchStartTime = -1;
int64_t TimeUtils::lastStopwatchTime = -1;

int64_t TimeUtils::GetUnixTimeStampMS() {
    return tivra::Clock::Get().UtcMilliseconds();
}

int32_t TimeUtils::GetUnixTimeStamp() {
    return int32_t(GetUnixTimeStampMS() / 1000);
}

void TimeUtils::ResetStopwatch() {
    stopwatchStartTime = -1;
    lastStopwatchTime = -1;
}

void TimeUtils::StartStopwatch() {
    stopwatchStartTime = GetUnixTimeStampMS();
}

// Each call is also a lap mark. After a reset, a start at 1000 read at 1025 gives 25 in total and
// 0 since last; read again at 1040 it gives 40 and 15.
std::string TimeUtils::GetStopwatch() {
    if (stopwatchStartTime < 0) {
        return "Stopwatch not started!";
    }
    int64_t now = GetUnixTimeStampMS();
    int64_t total = now - stopwatchStartTime;
    // The first reading has no earlier one to count from, so it counts from itself and reports 0.
    if (lastStopwatchTime == -1) {
        lastStopwatchTime = now;
    }
    float sinceLast = float(now - lastStopwatchTime);
    lastStopwatchTime = now;
    return std::to_string(total) + "ms (" + tivra::Format("{0}", sinceLast) + "ms since last)";
}

void TimeUtils::WarnStopwatch(const std::string& message) {
    // The stopwatch is read before Warn decides whether to write, so the lap mark moves even in
    // VALIDATION, where the line is dropped.
    Logger::Warn(message + ", time: " + GetStopwatch());
}

std::string SingletonHelper::selfAssignablePrefix;

// Looks at root objects only, not their children, and returns the first match in the order of the
// loaded scenes, or null.
tivra::SceneObject* SingletonHelper::FindRoot(const std::string& name) {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i)->Name() == name) {
                return scene->Root(i);
            }
        }
    }
    return nullptr;
}

// Falls back to the first loaded scene when none is active, and returns null when none is loaded,
// so callers must check.
tivra::SceneObject* SingletonHelper::CreateRoot(const std::string& name) {
    auto& scenes = tivra::Engine::Get().Scenes();
    tivra::Scene* scene = scenes.Active();
    if (!scene) {
        auto loaded = scenes.Loaded();
        if (loaded.empty()) {
            return nullptr;
        }
        scene = loaded.front();
    }
    return scene->CreateObject(name);
}

// The reference is to the static string, which a reset empties; copy it to keep a prefix across
// resets.
const std::string& SingletonHelper::SelfAssignablePrefix() {
    // The prefix is drawn once a launch: the draw takes a value of the unseeded generator, so a launch after
    // another in the same process must draw it again to see the same effects as a launch in a process of its own.
    static const bool resetsWithTheEngine = [] {
        // The static initializer runs once in a process, so this handler is added a single time
        // however often the prefix is asked for.
        tivra::Engine::Get().subsystemsReset.Add([] {
            selfAssignablePrefix.clear();
            TimeUtils::ResetStopwatch();
        });
        return true;
    }();
    (void)resetsWithTheEngine;
    // Empty means not drawn yet. The drawn number is never empty as text, so later calls return it
    // without touching the generator.
    if (selfAssignablePrefix.empty()) {
        selfAssignablePrefix = std::to_string(tivra::UnseededRandom::Range(10000, 100000000));
    }
    return selfAssignablePrefix;
}

TweenUtils* TweenUtils::GetTweenUtils() {
    return SingletonHelper::GetSelfAssignedSingleton<TweenUtils>("TweenUtils");
}

// The callback is taken by value, so it lives in the coroutine until the wait is over.
tivra::Routine TweenUtils::Deferred(IAction callback, double seconds) {
    co_await tivra::WaitSeconds(seconds);
    callback();
}

// Drops the handle, so a callback started this way cannot be cancelled; use
// ExecuteDeferredNativeCallback for that.
void TweenUtils::ExecuteDeferredCallback(IAction callback, int delay) {
    ExecuteDeferredNativeCallback(std::move(callback), delay);
}

void TweenUtils::ExecuteDeferredCallback(IParametrizedAction callback, int delay,
                                         std::vector<tivra::Value> parameters) {
    ExecuteDeferredNativeCallback(
        [callback = std::move(callback), parameters = std::move(parameters)] { callback(parameters); }, delay);
}

// The delay is in milliseconds and the wait in seconds: 750 becomes 0.75, and a negative delay
// counts as 0. Without a TweenUtils to run on, the callback is dropped with an error line and the
// handle is empty.
tivra::RoutineHandle TweenUtils::ExecuteDeferredNativeCallback(IAction callback, int delay) {
    TweenUtils* utils = GetTweenUtils();
    if (!utils) {
        Logger::Error("TweenUtils: no scene to run a deferred callback in");
        return {};
    }
    // A wait of 0 still ends on a later frame, never within this call.
    return utils->Start(utils->Deferred(std::move(callback), std::max(0, delay) / 1000.0));
}

// Steps once a frame by engine time, so a changed time scale stretches the tween with it. The
// target serves only as a sign of life: once it is gone, setAlpha is not called again, which
// matters when the callback refers to it.
tivra::Routine TweenUtils::Alpha(tivra::ObjectId target, std::function<void(float)> setAlpha, float initial,
                                 float final, float expectedMilliseconds) {
    double start = tivra::Time::Now() * 1000.0;
    float elapsed = 0;
    while (tivra::Object::Find(target) && elapsed <= expectedMilliseconds) {
        elapsed = float(tivra::Time::Now() * 1000.0 - start);
        // Clamped because the last step usually lands past the end: 752 of 750 ms must give 1, not
        // more. A duration of 0 counts as finished and avoids the division.
        float progress = expectedMilliseconds > 0 ? std::clamp(elapsed / expectedMilliseconds, 0.0f, 1.0f) : 1.0f;
        setAlpha(initial + (final - initial) * progress);
        co_await tivra::EndOfFrame();
        // A duration of 0 shows the final value at once and ends after one frame. A negative one
        // never enters the loop and goes straight to the closing write.
        if (expectedMilliseconds <= 0) {
            break;
        }
    }
    // Looked up again because the target may have been destroyed during the last wait. The plain
    // final value also removes any rounding left by the interpolation.
    if (tivra::Object::Find(target)) {
        setAlpha(final);
    }
}

void TweenUtils::AlphaTween(tivra::Object* target, std::function<void(float)> setAlpha, float initial, float final,
                            float expectedMilliseconds) {
    TweenUtils* utils = GetTweenUtils();
    // An empty setAlpha is refused here, since calling it inside the routine would throw.
    if (utils && target && setAlpha) {
        utils->Start(utils->Alpha(target->Id(), std::move(setAlpha), initial, final, expectedMilliseconds));
    }
}

tivra::Routine TweenUtils::Move(tivra::ObjectId target, tivra::Vec3 initial, tivra::Vec3 final,
                                float expectedMilliseconds) {
    double start = tivra::Time::Now() * 1000.0;
    float elapsed = 0;
    while (elapsed <= expectedMilliseconds) {
        // The cast is unchecked, so the id must belong to a scene object; MovePositionTween
        // ensures this by taking its id from one.
        auto* object = static_cast<tivra::SceneObject*>(tivra::Object::Find(target));
        if (!object) {
            co_return;
        }
        elapsed = float(tivra::Time::Now() * 1000.0 - start);
        float progress = expectedMilliseconds > 0 ? std::clamp(elapsed / expectedMilliseconds, 0.0f, 1.0f) : 1.0f;
        object->SetPosition(initial + (final - initial) * progress);
        co_await tivra::EndOfFrame();
        if (expectedMilliseconds <= 0) {
            break;
        }
    }
    if (auto* object = static_cast<tivra::SceneObject*>(tivra::Object::Find(target))) {
        object->SetPosition(final);
    }
}

void TweenUtils::MovePositionTween(tivra::SceneObject* target, tivra::Vec3 initial, tivra::Vec3 final,
                                   float expectedMilliseconds) {
    TweenUtils* utils = GetTweenUtils();
    if (utils && target) {
        utils->Start(utils->Move(target->Id(), initial, final, expectedMilliseconds));
    }
}

float DeviceUtils::screenWidth = 540;
float DeviceUtils::screenHeight = 1170;
float DeviceUtils::screenDpi = 320;

void DeviceUtils::SetScreen(float width, float height, float dpi) {
    screenWidth = width;
    screenHeight = height;
    screenDpi = dpi;
}

// An unknown density gives 0 inches, which GetDeviceType then treats as a phone. The initial 540
// by 1170 at 320 dpi comes to about 4 inches.
float DeviceUtils::DeviceDiagonalSizeInInches() {
    if (screenDpi <= 0) {
        return 0;
    }
    float w = screenWidth / screenDpi;
    float h = screenHeight / screenDpi;
    return std::sqrt(w * w + h * h);
}

std::string DeviceUtils::GetDeviceType() {
    float small = std::min(screenWidth, screenHeight);
    float large = std::max(screenWidth, screenHeight);
    // Long side over short side, so turning the device does not change its type. A tablet must be
    // both squarer than 1.61 and larger than 6.5 inches.
    float ratio = small > 0 ? large / small : 0;
    return ratio < 1.61f && DeviceDiagonalSizeInInches() > 6.5f ? "Tablet" : "Phone";
}

WebGLCrashReporter::WebGLCrashReporter() {
    // The sink keeps a pointer to this object, so the object must stay where it is until Dispose
    // or the destructor removes the sink.
    sink = tivra::Log::AddSink(
        [this](tivra::LogLevel level, const std::string& text) { OnLogMessageReceived(text, "", level); });
    tivra::Log::Info("WebGLCrashReporter initialized");
}

WebGLCrashReporter::~WebGLCrashReporter() {
    if (sink >= 0) {
        tivra::Log::RemoveSink(sink);
    }
}

void WebGLCrashReporter::Dispose() {
    if (sink >= 0) {
        tivra::Log::RemoveSink(sink);
        // Marks the sink as removed, so a second Dispose or the destructor does nothing more.
        sink = -1;
        tivra::Log::Info("WebGLCrashReporter disposed");
    }
}

void WebGLCrashReporter::OnLogMessageReceived(const std::string& msg, const std::string&, tivra::LogLevel type) {
    if (type == tivra::LogLevel::Exception) {
        // Written as Info on purpose of the check above: if this line reaches the sink again it is
        // not an exception, so it does not set off another.
        tivra::Log::Info("Error: " + msg);
    }
}

}  // namespace Tivra3PrimeLegacy
