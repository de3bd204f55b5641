#include "app/hosts/pipe_host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/hosts/legacy_screen.h"
#include "engine/core/format.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"

namespace tivra_app {

using tivra::Value;
using Tivra3PrimeAPI::HostSession;

namespace {

// The limits of what a request may ask: a step of about two days of frames, a screen side far beyond any display's, a
// touch far off any screen, and a century in the background.
constexpr int64_t kMostFrames = 10'000'000;
constexpr int64_t kLargestSide = 16384;
constexpr double kFarthestPixel = 1e7;
constexpr double kLongestBackgroundSeconds = 100.0 * 365 * 24 * 60 * 60;

void WriteLine(std::ostream& out, const Value& value) {
    out << tivra::ToJson(value) << '\n';
}

Value Refusal(const std::string& error) {
    Value reply = Value::MakeObject();
    reply["ok"] = false;
    reply["error"] = error;
    return reply;
}

// A whole number from the request, from least to most; a fraction, a text or a number out of that range is refused
// rather than rounded or cut to fit.
int64_t IntField(const Value& request, const char* name, int64_t fallback, int64_t least, int64_t most) {
    const Value* v = request.Find(name);
    if (!v) {
        return fallback;
    }
    const std::string range = tivra::Format("between {0} and {1}", least, most);
    if (!v->IsNumber()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a whole number " + range);
    }
    int64_t whole = 0;
    try {
        whole = v->AsInt();
    } catch (const tivra::JsonError&) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a whole number " + range);
    }
    if (whole < least || whole > most) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a whole number " + range);
    }
    return whole;
}

// A finite number no larger than most in size.
double NumberField(const Value& request, const char* name, double most) {
    const Value* v = request.Find(name);
    if (!v || !v->IsNumber() || !std::isfinite(v->AsDouble()) || std::fabs(v->AsDouble()) > most) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a number of at most " +
                                    tivra::ShortestDouble(most) + " in size");
    }
    return v->AsDouble();
}

bool BoolField(const Value& request, const char* name, std::optional<bool> fallback) {
    const Value* v = request.Find(name);
    if (!v && fallback) {
        return *fallback;
    }
    if (!v || !v->IsBool()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be true or false");
    }
    return v->AsBool();
}

std::string TextField(const Value& request, const char* name, bool required = true) {
    const Value* v = request.Find(name);
    if (!v) {
        if (required) {
            throw std::invalid_argument(std::string("\"") + name + "\" is missing");
        }
        return "";
    }
    if (!v->IsString()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a text");
    }
    return v->AsString();
}

// True when the path lies inside the folder (both with every link and ".." followed).
// Where a screenshot goes: where the pipe's user asks, a relative path taken from the data folder. The user is the
// host that started the runtime and reads its output, so the path is its own to choose.
std::filesystem::path ScreenshotPath(const std::string& asked, const PipeRules& rules) {
    if (asked.empty()) {
        throw std::invalid_argument("\"path\" is empty");
    }
    std::filesystem::path path = asked;
    return path.is_relative() ? rules.dataFolder / path : path;
}

// Handles one request; the reply's "ok" and "frame" are added by the caller.
Value Handle(HostSession& session, const PipeRules& rules, const Value& request) {
    std::string op = TextField(request, "op");
    Value reply = Value::MakeObject();
    if (op == "step") {
        int64_t frames = IntField(request, "frames", 1, 0, kMostFrames);
        session.Step(int(frames), BoolField(request, "draw", false));
    } else if (op == "send") {
        session.Send(TextField(request, "method"), TextField(request, "text", false));
    } else if (op == "proxy") {
        reply["result"] = session.Proxy(TextField(request, "method"), TextField(request, "text", false));
    } else if (op == "touch") {
        const std::string phase = TextField(request, "phase");
        const double x = NumberField(request, "x", kFarthestPixel);
        const double y = NumberField(request, "y", kFarthestPixel);
        session.Touch(phase, float(x), float(y), int(IntField(request, "finger", 0, 0, INT32_MAX)));
    } else if (op == "key") {
        const std::string key = TextField(request, "key");
        session.Key(key, BoolField(request, "down", std::nullopt));
    } else if (op == "background") {
        session.Background(NumberField(request, "seconds", kLongestBackgroundSeconds));
    } else if (op == "resize") {
        const int64_t width = IntField(request, "width", 0, 1, kLargestSide);
        const int64_t height = IntField(request, "height", 0, 1, kLargestSide);
        session.Resize(int(width), int(height));
        SyncLegacyScreen();
    } else if (op == "screenshot") {
        std::string error;
        if (!session.Screenshot(ScreenshotPath(TextField(request, "path"), rules).string(), error)) {
            throw std::runtime_error("no screenshot: " + error);
        }
    } else if (op == "inspect") {
        Value state = session.Inspect();
        reply["nodes"] = state["nodes"];
        reply["objects"] = state["objects"];
    } else {
        throw std::invalid_argument("no such op: " + op);
    }
    return reply;
}

}  // namespace

int RunPipeHost(const HostSession::Options& options, std::istream& in, std::ostream& out, PipeRules rules) {
    if (rules.dataFolder.empty()) {
        rules.dataFolder = options.dataFolder.empty() ? tivra::Paths::DataFolder() : options.dataFolder;
    }
    HostSession session(options, [&out](const Value& event) { WriteLine(out, event); });
    SyncLegacyScreen();
    std::string line;
    while (std::getline(in, line)) {
        Value reply;
        try {
            // Every line is a request and gets its reply: a host that sent a blank one waits for an answer too.
            if (line.find_first_not_of(" \t\r") == std::string::npos) {
                throw std::invalid_argument("an empty line is no request: a request is a JSON object");
            }
            // A line is one JSON value and nothing else; the reader would stop at a NUL and take what stands
            // before it, leaving whatever follows unread.
            if (line.find('\0') != std::string::npos) {
                throw std::invalid_argument("a request holds no NUL byte: a line is one JSON object and nothing else");
            }
            Value request = tivra::ParseJson(line);
            if (!request.IsObject()) {
                throw std::invalid_argument("a request is a JSON object");
            }
            Value fields = Handle(session, rules, request);
            reply = Value::MakeObject();
            reply["ok"] = true;
            reply["frame"] = session.Frame();
            for (const auto& [name, value] : fields.AsObject()) {
                reply[name] = value;
            }
        } catch (const std::exception& e) {
            reply = Refusal(e.what());
        }
        WriteLine(out, reply);
        out.flush();
    }
    return 0;
}

}  // namespace tivra_app
