/*
 * Passes log lines to stderr, while that is switched on, and to the registered sinks, under one
 * lock, so lines from several threads come out one after another. The sinks, their ids and the
 * stderr switch sit in one shared state that is created at first use. A capture is a sink tied to
 * an object's lifetime: it registers on construction, stores what is written and unregisters on
 * destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace tivra {

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    // Recursive because Write holds it while the sinks run: a sink that logs or changes the sink
    // list locks it again on the same thread.
    std::recursive_mutex mutex;  // the proxy calls of the host may log from their own thread
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::string line(text);
    if (state.stderrEnabled) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    // A sink may add or remove sinks; run over a copy.
    std::vector<SinkEntry> sinks = state.sinks;
    // A sink removed by an earlier one in this loop still gets this line, and one added here
    // misses it.
    for (auto& entry : sinks) {
        entry.sink(level, line);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [&](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so a copied or moved capture would leave it pointing
    // at the wrong one.
    sink = Log::AddSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink);
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const Line& line : lines) {
        count += line.level == level;
    }
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace tivra
