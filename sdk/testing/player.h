#pragma once
// A host and a player for tests, in process: the same session the pipe host drives, with the host's side of
// the protocol (keys, sealed start records, deciphered scores) and a player who finds things by label through
// the same listing as `inspect`, taps and drags. Any logged exception fails the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "engine/ui/input.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/host/host_session.h"

namespace Tivra3PrimeAPI::Testing {

inline const char* kUser = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845";
inline const char* kEntry = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a";

class Player {
public:
    struct Call {
        std::string method;
        tivra::Value args;
    };

    explicit Player(HostSession::Options options = {}) {
        if (options.dataFolder.empty()) {
            static int counter = 0;
            options.dataFolder = std::filesystem::temp_directory_path() /
                                 ("tivra-player-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
            std::filesystem::remove_all(options.dataFolder);
            ownsFolder = true;
        }
        folder = options.dataFolder;
#ifdef TIVRA_BINARY_DIR
        // The bundles the build baked, wherever the test program sits below the build folder.
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
#endif
        session = std::make_unique<HostSession>(options, [this](const tivra::Value& event) { Record(event); });
        key = Nimbrel::DeriveKey(kUser, kEntry);
    }
    ~Player() {
        session.reset();
        if (ownsFolder) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    HostSession& Session() { return *session; }
    const std::filesystem::path& DataFolder() const { return folder; }
    // Exceptions are expected in some tests; they then call this first.
    void AllowExceptions(bool allow = true) { allowExceptions = allow; }

    // Runs frames, answering a request for the start record as the host does.
    void Step(int frames = 1) {
        session->Step(frames);
        if (startRecord && !Called("startGame").empty()) {
            tivra::Value answer = tivra::Value::MakeObject();
            answer["startRecord"] = *startRecord;
            tivra::Value scores = tivra::Value::MakeObject();
            scores["daily"] = 0;
            scores["allTime"] = 0;
            answer["scores"] = scores;
            startRecord.reset();
            Send("startGameReady", Seal(tivra::ToJson(answer)));
        }
    }
    void Send(const std::string& method, const std::string& text = "") { session->Send(method, text); }

    // Steps until the host is called by that name; fails the test and returns nothing when it doesn't come.
    const tivra::Value* Until(const std::string& method, double seconds, int stride = 6) {
        int64_t deadline = session->Frame() + int64_t(seconds * 60);
        while (Called(method).empty()) {
            if (session->Frame() > deadline) {
                ADD_FAILURE() << "no " << method << " within " << seconds << " s";
                return nullptr;
            }
            Step(stride);
        }
        return &Called(method).front()->args;
    }
    void Boot() {
        Until("setEngineReady", 5);
        Step(60);
    }

    static tivra::Value LoadMessage(const std::string& game) {
        tivra::Value load = tivra::Value::MakeObject();
        load["gameName"] = game;
        load["gameId"] = "1";
        load["applicationVersionId"] = "1";
        load["deviceNativeId"] = "device";
        load["authToken"] = "token";
        load["apiHostname"] = "localhost";
        return load;
    }
    static tivra::Value JoinMessage(const std::string& game, const tivra::Value& join) {
        tivra::Value message = tivra::Value::MakeObject();
        message["gameName"] = game;
        message["joinRecord"] = join.IsNull() ? tivra::Value::MakeObject() : join;
        message["userId"] = kUser;
        message["zorwickId"] = "1";
        message["entryFee"] = "0";
        message["tournamentId"] = "1";
        message["tournamentInstanceId"] = "1";
        message["tournamentInstanceEntryId"] = kEntry;
        return message;
    }
    static std::string Encode(const tivra::Value& message) { return tivra::Base64Encode(tivra::ToJson(message)); }

    // The load and join messages of a new entry; the start record answers the game's request for it (a null one
    // leaves the answer to the test).
    // Members of `tournament` go into the join message over the defaults (entry fee, option groups ...).
    void Launch(const std::string& game, const tivra::Value& join, const tivra::Value& start,
                const tivra::Value& tournament = {}) {
        calls.clear();
        startRecord = start.IsNull() ? std::nullopt : std::optional<tivra::Value>(start);
        Send("loadGame", Encode(LoadMessage(game)));
        tivra::Value message = JoinMessage(game, join);
        if (tournament.IsObject()) {
            for (const auto& [name, value] : tournament.AsObject()) {
                message[name] = value;
            }
        }
        Send("provideJoinRecord", Encode(message));
    }

    // The start record to answer the next request with, for launches that don't go through Launch().
    void AnswerStartWith(const tivra::Value& start) { startRecord = start; }

    std::string Seal(const std::string& text) const { return tivra::Base64Encode(Nimbrel::Encrypt(text, key)); }
    std::string Unseal(const std::string& message) const {
        return Nimbrel::Decrypt(tivra::Base64DecodeText(message), key);
    }
    // The deciphered score record of the first scoreUpdate.
    tivra::Value Score() const {
        auto updates = Called("scoreUpdate");
        if (updates.empty()) {
            ADD_FAILURE() << "no score came";
            return {};
        }
        tivra::Value message = tivra::ParseJson(updates.front()->args[0].AsString());
        return tivra::ParseJson(Unseal(message["score"].AsString()));
    }

    std::vector<const Call*> Called(const std::string& method) const {
        std::vector<const Call*> found;
        for (const Call& call : calls) {
            if (call.method == method) {
                found.push_back(&call);
            }
        }
        return found;
    }
    const std::vector<Call>& Calls() const { return calls; }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        names.reserve(calls.size());
        for (const Call& call : calls) {
            names.push_back(call.method);
        }
        return names;
    }
    const std::vector<std::pair<std::string, std::string>>& Logs() const { return logs; }
    bool Logged(const std::string& fragment) const {
        for (const auto& [level, text] : logs) {
            if (text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void ClearCalls() { calls.clear(); }
    // Long runs forget what was logged, so that the log doesn't grow with them.
    void ClearLogs() { logs.clear(); }

    // What a player sees, through the same listing as the pipe's inspect. The nodes come as a list of their own,
    // so that a loop over Nodes() reads live nodes (a temporary value's array would die before the loop ran).
    tivra::Value::Array Nodes() { return session->Inspect()["nodes"].AsArray(); }
    int64_t Objects() { return session->Inspect()["objects"].AsInt(); }
    // The first visible node with that label or text; a null value when there is none.
    tivra::Value Find(const std::string& labelOrText) {
        for (const tivra::Value& node : Nodes()) {
            if (node["label"].StringOr("") == labelOrText || node["text"].StringOr("") == labelOrText) {
                return node;
            }
        }
        return {};
    }
    static std::pair<float, float> Centre(const tivra::Value& node) {
        const tivra::Value& r = node["rect"];
        return {float(r[0].AsDouble() + r[2].AsDouble() / 2), float(r[1].AsDouble() + r[3].AsDouble() / 2)};
    }
    void Drag(std::pair<float, float> from, std::pair<float, float> to, int frames = 8) {
        session->Touch("down", from.first, from.second);
        Step(2);
        for (int i = 1; i <= frames; ++i) {
            float t = float(i) / float(frames);
            session->Touch("move", from.first + (to.first - from.first) * t,
                           from.second + (to.second - from.second) * t);
            Step();
        }
        session->Touch("up", to.first, to.second);
        Step(2);
    }
    void Tap(std::pair<float, float> at) { Drag(at, at, 0); }
    // The desktop mouse: moves without a button held (hover), and clicks of its right button. Screen pixels from the
    // top left, as touches count them.
    void Hover(std::pair<float, float> at) {
        tivra::Input::MouseMove(at.first, at.second);
        Step();
    }
    void RightClick(std::pair<float, float> at) {
        tivra::Input::MouseMove(at.first, at.second);
        tivra::Input::MouseButtonChange(tivra::MouseButton::Right, true, at.first, at.second);
        Step();
        tivra::Input::MouseButtonChange(tivra::MouseButton::Right, false, at.first, at.second);
        Step();
    }
    // Taps the node with that label; false (and a test failure) when nothing shows it.
    bool Tap(const std::string& label) {
        tivra::Value node = Find(label);
        if (node.IsNull()) {
            ADD_FAILURE() << "nothing labelled " << label << " is on screen";
            return false;
        }
        Tap(Centre(node));
        return true;
    }

private:
    void Record(const tivra::Value& event) {
        if (event.Has("call")) {
            calls.push_back({event["call"].AsString(), event["args"]});
        } else {
            std::string level = event["log"].StringOr("");
            std::string text = event["text"].StringOr("");
            logs.emplace_back(level, text);
            if (level == "exception" && !allowExceptions) {
                ADD_FAILURE() << "exception logged: " << text;
            }
        }
    }

    std::unique_ptr<HostSession> session;
    std::filesystem::path folder;
    bool ownsFolder = false;
    bool allowExceptions = false;
    std::string key;
    std::optional<tivra::Value> startRecord;
    std::vector<Call> calls;
    std::vector<std::pair<std::string, std::string>> logs;
};

}  // namespace Tivra3PrimeAPI::Testing
