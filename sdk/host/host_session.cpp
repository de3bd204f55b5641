/*
 * Runs the engine in this process for an outside driver and reports host calls and log lines to
 * one event sink. The constructor sets up process-wide parts (clock, random seed, preferences,
 * settings, log, host link, display size) before it starts the container, and the destructor takes
 * the session's hold on them down again, so two sessions must not live at once. Messages and input
 * wait for Step, which runs the frames and spends real time only while a request is out. The
 * display opens at the first drawn step or screenshot.
 */
#include "sdk/host/host_session.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_convert.h"
#include "sdk/api/record_fields.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/native_bridge.h"

#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/ui/input.h"
#include "engine/ui/inspect.h"
#include "engine/ui/interface_system.h"

namespace Tivra3PrimeAPI {

using tivra::Value;

// The link used when the options bring none. It keeps its own copy of the sink, so a call through
// it doesn't depend on the session's members.
class HostSession::Link : public HostLink {
public:
    explicit Link(EventSink sink) : sink(std::move(sink)) {}
    void Call(const std::string& methodName, const std::vector<HostArg>& args) override {
        sink(CallEvent(methodName, args));
    }

private:
    EventSink sink;
};

// Each argument keeps its place in the list, so a kind with no event form still pushes a null.
// Method "m" with "a", true and 1.5 gives {"call":"m","args":["a",true,1.5]}.
Value HostSession::CallEvent(const std::string& method, const std::vector<HostArg>& args) {
    Value list = Value::MakeArray();
    for (const HostArg& arg : args) {
        if (const auto* text = std::get_if<std::string>(&arg)) {
            list.Push(*text);
        } else if (const auto* flag = std::get_if<bool>(&arg)) {
            list.Push(*flag);
        } else if (const auto* number = std::get_if<float>(&arg)) {
            list.Push(FloatValue(*number));
        } else {
            list.Push(Value());
        }
    }
    Value event = Value::MakeObject();
    event["call"] = method;
    event["args"] = list;
    return event;
}

void ApplySettings(const std::string& settingsFile) {
    if (!settingsFile.empty()) {
        tivra::Settings::LoadFile(settingsFile);
    }
    // Starts from the built-in values and overrides only the keys that are set. Current() is
    // replaced as a whole, so nothing of its former values stays.
    SdkSettings settings;
    Value overrides = Value::MakeObject();
    for (const char* key : {"primes", "contentHost", "telemetryHosts", "crashKey"}) {
        if (!tivra::Settings::Get(key).IsNull()) {
            overrides[key] = tivra::Settings::Get(key);
        }
    }
    settings.Apply(overrides);
    SdkSettings::Current() = settings;
}

HostSession::HostSession(Options opts, EventSink eventSink) : options(std::move(opts)), sink(std::move(eventSink)) {
    // The virtual clock and the seed come before anything that could read the time or draw a
    // number. The data folder is set before Reload, which would otherwise read the former folder's
    // preferences.
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::UnseededRandom::Seed(options.entropy);
    if (!options.dataFolder.empty()) {
        tivra::Paths::SetDataFolder(options.dataFolder);
        tivra::Preferences::Reload();
    }
    ApplySettings(options.settingsFile);

    // The lambda holds this, so the id is kept for the destructor to remove the sink by.
    logSink = tivra::Log::AddSink([this](tivra::LogLevel level, const std::string& text) {
        Value event = Value::MakeObject();
        event["log"] = tivra::LogLevelName(level);
        event["text"] = text;
        sink(event);
    });
    tivra::Log::SetStderrEnabled(false);
    // A link given in the options takes the calls in place of the sink; log lines go to the sink
    // either way.
    link = options.link ? options.link : std::make_shared<Link>(sink);
    HostLink::Install(link);
    tivra::Display::SetSize(options.width, options.height);
    tivra::Display::HoldShape(options.holdsShape);
    TivProto::ProtoConvert::SetDPI(options.dotsPerInch);
    tivra::InterfaceSystem::Install();
    RegisterContainerScenes(options.launcher);
    StartContainer();
}

HostSession::~HostSession() {
    // The link and the log sink go first, so the teardown below neither calls nor logs to a driver
    // that is finishing.
    HostLink::Install(nullptr);
    tivra::Log::RemoveSink(logSink);
    tivra::Log::SetStderrEnabled(true);
    tivra::Http::AbortAll();
    tivra::Engine::Get().Reset();
    tivra::InterfaceSystem::Uninstall();
    // The preferences' last saves, the torn-down game's among them, are on disk before the session ends.
    tivra::Preferences::WaitForSaves();
    tivra::Graphics::SetDrawing(true);
    tivra::Display::HoldShape(false);
    if (displayOpened) {
        tivra::Display::Close();
    }
    EngineNativeAPI::ClearPendingLaunch();
}

void HostSession::EnsureDisplay() {
    if (!displayOpened) {
        tivra::DisplayOptions display;
        // The size is read from Display, so a Resize before the first drawing counts. When Open
        // fails, displayOpened stays false and the next drawn step or screenshot tries again.
        display.width = tivra::Display::Width();
        display.height = tivra::Display::Height();
        display.window = false;
        displayOpened = tivra::Display::Open(display);
    }
}

void HostSession::Step(int frames, bool draw) {
    if (draw) {
        EnsureDisplay();
    }
    // Only a drawn step draws: once a screenshot has opened the display, the other steps stay cheap.
    tivra::Graphics::SetDrawing(draw);
    for (int i = 0; i < frames; ++i) {
        // Only while a request is out on the network does a frame take real time.
        if (options.settleNetwork) {
            // However long a starved machine takes: the limit only ends a run whose request is stuck.
            if (tivra::Http::Busy() && !tivra::Http::Settle(120000)) {
                tivra::Log::Warning("a request was still unanswered after two minutes");
            }
        } else if (tivra::Http::Busy()) {
            // The deadline is taken before the wait, so both together last about 16 ms: if Wait
            // returns after 5 ms, the sleep fills the other 11.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(16);
            tivra::Http::Wait(16);
            std::this_thread::sleep_until(until);
        }
        tivra::Engine::Get().StepFrames(1);
        if (options.afterFrame) {
            options.afterFrame();
        }
    }
}

void HostSession::Send(const std::string& method, const std::string& text) {
    if (!NativeBridge::IsMessage(method)) {
        throw std::invalid_argument("the bridge takes no message " + method);
    }
    if (options.onSend) {
        options.onSend(method, text);
    }
    // The object's name is read now, and the lambda owns copies of all three strings, since it
    // runs in a later frame, when the caller's may be gone.
    std::string objectName = NativeBridge::ObjectName();
    tivra::Engine::Get().Post([objectName, method, text] { NativeBridge::Deliver(objectName, method, text); });
}

std::string HostSession::Proxy(const std::string& method, const std::string& text) {
    EngineAndroidNativeAPI proxy;
    if (method == "getReplayFilePath") {
        return proxy.getReplayFilePath(text);
    }
    if (method == "getDailyRewardFutureTime") {
        return proxy.getDailyRewardFutureTime();
    }
    if (method == "appAction") {
        proxy.appAction(text);
        return "";
    }
    throw std::invalid_argument("the proxy has no method " + method);
}

void HostSession::Touch(const std::string& phase, float x, float y, int finger) {
    tivra::TouchPhase kind;
    if (phase == "down") {
        kind = tivra::TouchPhase::Down;
    } else if (phase == "move") {
        kind = tivra::TouchPhase::Move;
    } else if (phase == "up") {
        kind = tivra::TouchPhase::Up;
    } else {
        throw std::invalid_argument("a touch phase is down, move or up, not " + phase);
    }
    tivra::Input::Touch(finger, kind, x, y);
}

void HostSession::Key(const std::string& name, bool down) {
    tivra::Input::Key(name, down);
}

void HostSession::Background(double seconds) {
    // The clock moves by a century at most at once.
    if (!(seconds >= 0 && seconds <= 100.0 * 365 * 24 * 60 * 60)) {
        throw std::invalid_argument("a time in the background is from 0 to a century of seconds");
    }
    auto& engine = tivra::Engine::Get();
    // Focus goes before the pause and returns after it, and the clock moves while the engine is
    // paused.
    engine.SetFocus(false);
    engine.SetPaused(true);
    tivra::Clock::Get().Advance(seconds);
    engine.SetPaused(false);
    engine.SetFocus(true);
}

void HostSession::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a size needs a positive width and height");
    }
    tivra::Display::SetSize(width, height);
}

bool HostSession::Screenshot(const std::string& path, std::string& error) {
    EnsureDisplay();
    // A screenshot draws the present state, whatever the steps before drew.
    tivra::Graphics::SetDrawing(true);
    return tivra::SaveScreenshot(path, &error);
}

Value HostSession::Inspect() {
    Value nodes = Value::MakeArray();
    for (const tivra::InspectNode& node : tivra::InspectScreen()) {
        Value n = Value::MakeObject();
        n["path"] = node.path;
        Value rect = Value::MakeArray();
        for (float v : {node.rect.x, node.rect.y, node.rect.width, node.rect.height}) {
            rect.Push(FloatValue(v));
        }
        n["rect"] = rect;
        // An empty text, control or label is left out, so a missing key means the node has none.
        if (!node.text.empty()) {
            n["text"] = node.text;
        }
        if (!node.control.empty()) {
            n["control"] = node.control;
        }
        if (!node.label.empty()) {
            n["label"] = node.label;
        }
        nodes.Push(n);
    }
    Value result = Value::MakeObject();
    result["nodes"] = nodes;
    result["objects"] = CountSceneObjects();
    return result;
}

int64_t HostSession::Frame() const {
    return tivra::Time::FrameCount();
}

namespace {

int64_t CountTree(const tivra::SceneObject* object) {
    // An object being destroyed isn't counted itself, but its children are still walked.
    int64_t count = object->IsBeingDestroyed() ? 0 : 1;
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        count += CountTree(object->Child(i));
    }
    return count;
}

}  // namespace

int64_t HostSession::CountSceneObjects() {
    int64_t count = 0;
    auto& scenes = tivra::Engine::Get().Scenes();
    std::vector<tivra::Scene*> all = scenes.Loaded();
    tivra::Scene* kept = &scenes.KeptScene();
    // The kept scene is added only when Loaded() doesn't list it, so its objects aren't counted
    // twice.
    if (std::find(all.begin(), all.end(), kept) == all.end()) {
        all.push_back(kept);
    }
    for (tivra::Scene* scene : all) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            count += CountTree(scene->Root(i));
        }
    }
    return count;
}

}  // namespace Tivra3PrimeAPI
