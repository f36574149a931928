/*
 * Keeps analytics events in a local JSON-lines file and optionally copies them to an HTTP
 * collector. LogEvent writes an event to the file first and then queues it, so the file does not
 * depend on the network. PostLoop, on its own thread, takes batches from that queue; mutex_ guards
 * the queue, the stop flag and the two batch counters, and wake_ signals new events or shutdown.
 * ReadEventStore is the matching reader and tolerates damaged lines.
 */
#include "platform/services/desktop/EventStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

struct EventStore::Documents {
    // Used without the lock, by the constructor and SetUserProperty only, so the posting thread
    // must not touch it.
    nlohmann::json properties = nlohmann::json::object();
    std::deque<nlohmann::ordered_json> outbox;  // guarded by the store's mutex_
};

namespace {
// The fraction is computed apart because strftime has no milliseconds: 1500 ms after the epoch
// gives "1970-01-01T00:00:01.500Z".
std::string UtcNowMillis() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms));
    return out;
}

// True when the file exists, is not empty and does not end with a newline (a cut line).
bool EndsMidLine(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char last = '\n';
    // pread takes an explicit offset, so the descriptor's own position is not moved. A failed read
    // counts as a finished line.
    if (pread(fd, &last, 1, st.st_size - 1) != 1) return false;
    return last != '\n';
}
}  // namespace

// The ordered JSON type keeps the keys in the order they are inserted here. The "type" tag follows
// the alternative held by the variant; a further alternative would need its own branch, since
// std::get<double> throws for anything but a double.
nlohmann::ordered_json EventStore::EventToJson(const std::string& time, const std::string& name,
                                               const AnalyticsParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : parameters) {
        nlohmann::ordered_json one{{"name", p.name}};
        if (auto* s = std::get_if<std::string>(&p.value)) one["type"] = "text", one["value"] = *s;
        else if (auto* i = std::get_if<int64_t>(&p.value)) one["type"] = "int", one["value"] = *i;
        else one["type"] = "double", one["value"] = std::get<double>(p.value);
        params.push_back(std::move(one));
    }
    return nlohmann::ordered_json{{"time", time}, {"name", name}, {"params", std::move(params)}};
}

EventStore::EventStore(std::string folder, CollectorOptions collector)
    : folder_(folder.empty() ? Files::DataPath("analytics") : std::move(folder)),
      docs_(std::make_unique<Documents>()),
      collector_(std::move(collector)) {
    Files::EnsureDir(folder_);
    eventsPath_ = folder_ + "/events.jsonl";
    propertiesPath_ = folder_ + "/user_properties.json";
    if (auto text = Files::ReadAll(propertiesPath_)) {
        // With exceptions turned off, damaged text gives a discarded value, which is not an object
        // and so falls through to the warning.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object()) docs_->properties = std::move(doc);
        else Log::Warning("Analytics user properties damaged, starting afresh: " + propertiesPath_);
    }
    // Started last, because PostLoop uses docs_ and collector_ as soon as it runs.
    if (!collector_.url.empty()) poster_ = std::thread([this] { PostLoop(); });
}

EventStore::~EventStore() {
    {
        // The flag changes under the mutex so that the posting thread cannot miss it between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // PostLoop returns once the queue is empty or a batch fails, so the join may wait for several
    // successful requests but for no more than one failed one.
    if (poster_.joinable()) poster_.join();
}

bool EventStore::Append(const std::string& line) {
    // Read access is needed by EndsMidLine; O_APPEND makes the write land at the end of the file
    // whatever was read before.
    int fd = ::open(eventsPath_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string out;
    out.reserve(line.size() + 2);
    if (EndsMidLine(fd)) out.push_back('\n');  // close the line a crash cut short
    out.append(line);
    out.push_back('\n');
    // A short write counts as a failure. The fragment it leaves is closed by the newline check of
    // the next call.
    bool ok = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    ::close(fd);
    return ok;
}

void EventStore::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json event = EventToJson(UtcNowMillis(), name, parameters);
    // Append comes first in the condition, so it runs for each event even after the warning was
    // given. warnedWrite_ is shared with SetUserProperty, which limits both to a single error line
    // per store.
    if (!Append(event.dump()) && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Error("Analytics events cannot be written to " + eventsPath_);
    }
    if (collector_.url.empty()) return;
    {
        // Held only for the queue update, after the file write. With the default limit of 2000,
        // event 2001 pushes out the oldest one.
        std::lock_guard<std::mutex> lock(mutex_);
        docs_->outbox.push_back(std::move(event));
        while (docs_->outbox.size() > collector_.maxQueued) docs_->outbox.pop_front();
    }
    wake_.notify_all();
}

void EventStore::SetUserProperty(const std::string& name, const std::string& value) {
    // The whole property set is rewritten on each change, so the file holds the latest value of
    // every name.
    docs_->properties[name] = value;
    if (!Files::WriteAtomic(propertiesPath_, docs_->properties.dump(2)) && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Error("Analytics user properties cannot be written to " + propertiesPath_);
    }
    // A property change also goes into the event stream, so a summary sees when it changed.
    nlohmann::ordered_json event = EventToJson(UtcNowMillis(), "user_property", {{"name", name}, {"value", value}});
    Append(event.dump());
}

size_t EventStore::PostedBatches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_;
}
size_t EventStore::RefusedBatches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

// Runs on poster_ and holds the lock except while a request is in flight.
void EventStore::PostLoop() {
    bool refusing = false;  // one log line per run of refusals
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        auto full = [this] { return stopping_ || docs_->outbox.size() >= collector_.batchSize; };
        // Wakes at once for a full batch or shutdown, otherwise after flushSeconds with whatever
        // is there. With 45 events queued and the default sizes, 20 and 20 go out without waiting,
        // then the last 5 after about 2 seconds.
        wake_.wait_for(lock, std::chrono::duration<double>(collector_.flushSeconds), full);
        std::deque<nlohmann::ordered_json>& outbox = docs_->outbox;
        if (outbox.empty()) {
            // Stopping is honoured here only once the queue is drained, which is how the
            // destructor gets the remaining events sent.
            if (stopping_) return;
            continue;
        }
        nlohmann::ordered_json batch = nlohmann::ordered_json::array();
        while (!outbox.empty() && batch.size() < collector_.batchSize) {
            batch.push_back(std::move(outbox.front()));
            outbox.pop_front();
        }
        // The batch is now local, so the lock can be released; otherwise LogEvent would block its
        // caller for the length of the request.
        lock.unlock();
        std::string body = nlohmann::ordered_json{{"events", std::move(batch)}}.dump();
        HttpResult r = HttpPostJson(collector_.url, body, collector_.http);
        lock.lock();
        if (r.ok) {
            ++posted_;
            refusing = false;
        } else {
            // The failed batch is not put back in the queue; its events remain only in the file.
            ++refused_;
            if (!refusing) Log::Warning("Analytics collector refused a batch (kept in the local store): " + r.error);
            refusing = true;
            if (stopping_) return;  // shutting down: do not wait on a collector that refuses
        }
    }
}

// A file that cannot be opened yields an empty result, the same as an empty file. Blank lines are
// passed over without being counted as skipped.
StoredEvents ReadEventStore(const std::string& path) {
    StoredEvents out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto doc = nlohmann::json::parse(line, nullptr, false);
        // Requiring a string "name" here lets EventSummary::Read convert it without a check of its
        // own.
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("name") || !doc["name"].is_string()) {
            ++out.skippedLines;
            continue;
        }
        out.events.push_back(std::move(doc));
    }
    return out;
}

}  // namespace platform
