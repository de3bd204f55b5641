#pragma once
// The engine's console. Everything goes to the registered sinks: stderr by default, the pipe host's
// log lines when it runs, and a test's collector.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace tivra {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error", "exception"

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

    // Adds a sink and returns its id; RemoveSink(id) takes it off. The default stderr sink is id 0.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The pipe host turns the stderr copy off so that a host reading both streams sees each line once.
    static void SetStderrEnabled(bool enabled);
};

// Collects what is logged while it lives; tests use it to fail on exceptions or to look for a message.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int sink;
};

}  // namespace tivra
