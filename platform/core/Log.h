#pragma once
// The engine's log: four levels to stderr (and an optional file), plus sinks
// that tests use to capture lines. Rich-text colour tags pass through as text.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text);
    static void Exception(const std::exception& e);
    static void Write(LogLevel level, const std::string& text);

    // Sinks receive every line; the returned id removes the sink again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Quiet stops stderr output (tests and benchmarks); sinks still receive lines.
    static void SetQuiet(bool quiet);
    static void SetFile(const std::string& path);
    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives. Tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace platform
