/*
 * Sends each log line to stderr, an optional file and the registered sinks, and offers a capture
 * object that records lines through a sink of its own. The level helpers all funnel into Write,
 * which does the output under one process-wide mutex and then calls the sinks after releasing it.
 * A capture registers itself on construction, unregisters on destruction, and guards its lines
 * with a separate mutex, since lines may arrive from several threads.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Only ever counts up, so the id of a removed sink is not handed out again.
    int nextId = 1;
    bool quiet = false;
    std::ofstream file;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
        // Flushed per line, so what was logged before a crash is already out of the stream's
        // buffer.
        if (s.file.is_open()) s.file << "[" << LevelName(level) << "] " << text << "\n" << std::flush;
        sinks.reserve(s.sinks.size());
        // Copied so that the calls below run without the lock: the mutex is not recursive, and a
        // sink that logs or adds a sink would otherwise deadlock. Map order means the oldest sink
        // is called first.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    LogLine line{level, text};
    for (auto& sink : sinks) sink(line);
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::string& text) { Write(LogLevel::Exception, text); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // Appends to what the file already holds; an empty path just leaves file output off.
    if (!path.empty()) s.file.open(path, std::ios::app);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy is made before the lock is released, so the caller can walk it while new lines
    // arrive.
    return lines_;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace platform
