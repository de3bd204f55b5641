#include "app/hosts/pipe_host.h"

#include <iostream>
#include <string>

#include "engine/core/value.h"

namespace tivra_app {

using tivra::Value;
using Tivra3PrimeAPI::HostSession;

namespace {

void WriteLine(std::ostream& out, const Value& value) {
    out << tivra::ToJson(value) << '\n';
}

Value Refusal(const std::string& error) {
    Value reply = Value::MakeObject();
    reply["ok"] = false;
    reply["error"] = error;
    return reply;
}

int64_t IntField(const Value& request, const char* name, int64_t fallback) {
    const Value* v = request.Find(name);
    if (!v) {
        return fallback;
    }
    if (!v->IsNumber()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a number");
    }
    return v->IsInt() ? v->AsInt() : int64_t(v->AsDouble());
}

double NumberField(const Value& request, const char* name) {
    const Value* v = request.Find(name);
    if (!v || !v->IsNumber()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a number");
    }
    return v->AsDouble();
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

// Handles one request; the reply's "ok" and "frame" are added by the caller.
Value Handle(HostSession& session, const Value& request) {
    std::string op = TextField(request, "op");
    Value reply = Value::MakeObject();
    if (op == "step") {
        int64_t frames = IntField(request, "frames", 1);
        if (frames < 0 || frames > 10'000'000) {
            throw std::invalid_argument("\"frames\" must be between 0 and 10000000");
        }
        const Value* draw = request.Find("draw");
        session.Step(int(frames), draw && draw->IsBool() && draw->AsBool());
    } else if (op == "send") {
        session.Send(TextField(request, "method"), TextField(request, "text", false));
    } else if (op == "proxy") {
        reply["result"] = session.Proxy(TextField(request, "method"), TextField(request, "text", false));
    } else if (op == "touch") {
        session.Touch(TextField(request, "phase"), float(NumberField(request, "x")), float(NumberField(request, "y")),
                      int(IntField(request, "finger", 0)));
    } else if (op == "key") {
        const Value* down = request.Find("down");
        if (!down || !down->IsBool()) {
            throw std::invalid_argument("\"down\" must be true or false");
        }
        session.Key(TextField(request, "key"), down->AsBool());
    } else if (op == "background") {
        session.Background(NumberField(request, "seconds"));
    } else if (op == "resize") {
        session.Resize(int(IntField(request, "width", 0)), int(IntField(request, "height", 0)));
    } else if (op == "screenshot") {
        std::string error;
        if (!session.Screenshot(TextField(request, "path"), error)) {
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

int RunPipeHost(const HostSession::Options& options, std::istream& in, std::ostream& out) {
    HostSession session(options, [&out](const Value& event) { WriteLine(out, event); });
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        Value reply;
        try {
            Value request = tivra::ParseJson(line);
            if (!request.IsObject()) {
                throw std::invalid_argument("a request is a JSON object");
            }
            Value fields = Handle(session, request);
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
