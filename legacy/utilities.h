#pragma once
// The small services the runtime and its games lean on: delayed callbacks in engine time, find-or-create of a
// named singleton, time stamps, device facts, leveled logging and the shared view constants.

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLegacy {

using IAction = std::function<void()>;
using IParametrizedAction = std::function<void(const std::vector<tivra::Value>& parameters)>;
using IParametrizedFloatAction = std::function<void(float parameters)>;
using IErrorCallback = std::function<void(const std::string& error, const std::string& errorDetail)>;

enum class Environment { DEBUG = 0, PRODUCTION = 1, VALIDATION = 2 };

struct BuildData {
    static constexpr Environment environment = Environment::PRODUCTION;
};

class Logger {
public:
    static void Debug(const std::string& message);
    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
};

namespace ViewConstants {
constexpr int END_GAME_TIMEOUT_DEFAULT_DURATION = 1500;
constexpr int START_GAME_FADE_OUT_DURATION = 750;
constexpr int HUD_FADE_IN_DURATION = 500;
constexpr int READY_GO_DURATION = 1500;
constexpr int COLOR_BLACK = 0;
constexpr int COLOR_WHITE = 16777215;
constexpr int COLOR_RED = 16711680;
constexpr int MASTER_CHANNEL = 1;
constexpr int SFX_CHANNEL = 2;
constexpr int MUSIC_CHANNEL = 3;
constexpr float DEFAULT_VOLUME = 0.5f;
constexpr int SOUND_TASK_UPDATE_TIME = 30;
}  // namespace ViewConstants

class TimeUtils {
public:
    // From the engine's clock, so that a virtual clock drives the runtime.
    static int64_t GetUnixTimeStampMS();
    static int32_t GetUnixTimeStamp();
    static void StartStopwatch();
    static std::string GetStopwatch();
    static void WarnStopwatch(const std::string& message);
    // Forgets the stopwatch; each launch starts without one.
    static void ResetStopwatch();

private:
    static int64_t stopwatchStartTime;
    static int64_t lastStopwatchTime;
};

class SingletonHelper {
public:
    // The T on the root object of that name in the loaded scenes, created with it when missing; failing that, any
    // T in the loaded scenes, inactive ones included.
    template <typename T>
    static T* GetSingleton(const std::string& name) {
        tivra::SceneObject* object = FindRoot(name);
        if (!object) {
            object = CreateRoot(name);
            if (!object) {
                return nullptr;
            }
            return object->AddComponent<T>();
        }
        if (T* own = object->GetComponent<T>()) {
            return own;
        }
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            auto found = scene->FindComponents<T>(true);
            if (!found.empty()) {
                return found.front();
            }
        }
        return nullptr;
    }

    // Under a per-run random prefix, so that it never meets an object of the game's own.
    template <typename T>
    static T* GetSelfAssignedSingleton(const std::string& name) {
        return GetSingleton<T>(SelfAssignablePrefix() + "_" + name);
    }

    static tivra::SceneObject* FindRoot(const std::string& name);
    // A new root object in the active scene, or in the first loaded one; nullptr when no scene is loaded.
    static tivra::SceneObject* CreateRoot(const std::string& name);
    static const std::string& SelfAssignablePrefix();
    // A new run draws a new prefix.
    static void ResetForTests() { selfAssignablePrefix.clear(); }

private:
    static std::string selfAssignablePrefix;
};

// Delayed callbacks and small tweens in engine time (they follow the engine's time scale), run as routines of
// one helper component that creates itself.
class TweenUtils : public tivra::Component {
public:
    static TweenUtils* GetTweenUtils();

    static void ExecuteDeferredCallback(IAction callback, int delay);
    static void ExecuteDeferredCallback(IParametrizedAction callback, int delay, std::vector<tivra::Value> parameters);
    static tivra::RoutineHandle ExecuteDeferredNativeCallback(IAction callback, int delay);
    // The callback gets the parameter after the delay: a shared object, or a value copied in now.
    template <typename T>
    static tivra::RoutineHandle ExecuteDeferredNativeCallbackClass(std::function<void(std::shared_ptr<T>)> callback,
                                                                   int delay, std::shared_ptr<T> parameter) {
        return ExecuteDeferredNativeCallback(
            [callback = std::move(callback), parameter = std::move(parameter)] { callback(parameter); }, delay);
    }
    template <typename T>
    static tivra::RoutineHandle ExecuteDeferredNativeCallbackStruct(std::function<void(T)> callback, int delay,
                                                                    T parameter) {
        return ExecuteDeferredNativeCallback(
            [callback = std::move(callback), parameter = std::move(parameter)] { callback(parameter); }, delay);
    }
    static void CancelCallback(tivra::RoutineHandle handle) { handle.Stop(); }
    // Sets the alpha through the setter while the target lives, and exactly `final` at the end.
    static void AlphaTween(tivra::Object* target, std::function<void(float)> setAlpha, float initial, float final,
                           float expectedMilliseconds);
    static void MovePositionTween(tivra::SceneObject* target, tivra::Vec3 initial, tivra::Vec3 final,
                                  float expectedMilliseconds);
    static float GetTweenedValue(float start, float end, float progress) { return (end - start) * progress + start; }

private:
    tivra::Routine Deferred(IAction callback, double seconds);
    tivra::Routine Alpha(tivra::ObjectId target, std::function<void(float)> setAlpha, float initial, float final,
                         float expectedMilliseconds);
    tivra::Routine Move(tivra::ObjectId target, tivra::Vec3 initial, tivra::Vec3 final, float expectedMilliseconds);
};

class DeviceUtils {
public:
    static constexpr const char* SESSION_STORAGE_KEY_WEB_VIEW = "isWebView";
    enum class DEVICE_RATIO { R16_9 = 0, R16_10 = 1, R3_2 = 2, R4_3 = 3, R1_1 = 4, R19_9 = 5 };

    // The screen the runtime draws to; the host sets it.
    static void SetScreen(float width, float height, float dpi);
    static bool IsMobileDevice() { return true; }
    static std::string GetDeviceType();
    static float GetDeviceScreenWidth() { return screenWidth; }
    static float GetDeviceScreenHeight() { return screenHeight; }
    static float DeviceDiagonalSizeInInches();
    static std::string GetOSName() { return "Android"; }
    static std::string GetPlatform() { return "ANDROID"; }
    static bool IsDesktop() { return false; }

private:
    static float screenWidth;
    static float screenHeight;
    static float screenDpi;
};

// Reports every exception that reaches the log as an error line of its own, from its construction to Dispose().
class WebGLCrashReporter {
public:
    WebGLCrashReporter();
    ~WebGLCrashReporter();
    WebGLCrashReporter(const WebGLCrashReporter&) = delete;
    WebGLCrashReporter& operator=(const WebGLCrashReporter&) = delete;
    void Dispose();
    void OnLogMessageReceived(const std::string& msg, const std::string& stackTrace, tivra::LogLevel type);

private:
    int sink = -1;
};

}  // namespace Tivra3PrimeLegacy

namespace PNUtilities {

// Verbose log lines made of any values, written one after the other without separators.
class Dev {
public:
    template <typename... Args>
    static void VerboseLog(const Args&... message) {
        tivra::Log::Info(Build(message...));
    }
    template <typename... Args>
    static void VerboseWarning(const Args&... message) {
        tivra::Log::Info(Build(message...));
    }

private:
    static std::ostringstream& sb() {
        static std::ostringstream builder;
        return builder;
    }
    template <typename... Args>
    static std::string Build(const Args&... message) {
        std::ostringstream& builder = sb();
        builder.str("");
        (builder << ... << message);
        std::string line = builder.str();
        builder.str("");
        return line;
    }
};

}  // namespace PNUtilities
