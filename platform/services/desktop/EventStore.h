#pragma once
// Analytics on a desktop: every event appended as one JSON line to "analytics/events.jsonl"
// in the data folder, user properties kept beside it in "analytics/user_properties.json",
// and, when a collector URL is given, the events also posted in batches from a thread of
// their own. A line is written with one write call; a line cut short by a crash is
// closed before the next one, so a reader loses at most that line and never merges two.
//
//   {"time":"2026-12-30T03:00:00.125Z","name":"win","params":[{"name":"level","type":"int","value":3}]}
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/IAnalytics.h"
#include "platform/services/desktop/HttpFetch.h"

namespace platform {

struct CollectorOptions {
    std::string url;              // empty: no posting
    size_t batchSize = 20;        // events per request
    double flushSeconds = 2;      // a partial batch goes out after this long
    size_t maxQueued = 2000;      // beyond this the oldest waiting events are dropped (still in the file)
    HttpOptions http;
};

class EventStore : public IAnalytics {
public:
    // folder: where the files go (the data folder's "analytics" when empty).
    explicit EventStore(std::string folder = "", CollectorOptions collector = {});
    ~EventStore() override;  // sends what is queued (bounded by the timeouts), then stops

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::string& EventsPath() const { return eventsPath_; }
    const std::string& PropertiesPath() const { return propertiesPath_; }
    // Batches the collector accepted and refused so far.
    size_t PostedBatches() const;
    size_t RefusedBatches() const;

    static nlohmann::ordered_json EventToJson(const std::string& time, const std::string& name,
                                      const AnalyticsParameters& parameters);

private:
    bool Append(const std::string& line);
    void PostLoop();

    // The JSON held between calls (the user properties, the events waiting for the
    // collector) lives in the .cpp, so includers do not compile the JSON library.
    struct Documents;

    std::string folder_, eventsPath_, propertiesPath_;
    std::unique_ptr<Documents> docs_;
    bool warnedWrite_ = false;
    CollectorOptions collector_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    size_t posted_ = 0, refused_ = 0;
    std::thread poster_;
};

// Reads a store written by EventStore: every whole, well-formed line in order; the count
// of lines it had to skip (a cut line, damage). Reading the events needs <nlohmann/json.hpp>.
struct StoredEvents {
    std::vector<nlohmann::json> events;
    size_t skippedLines = 0;
};
StoredEvents ReadEventStore(const std::string& path);

}  // namespace platform
