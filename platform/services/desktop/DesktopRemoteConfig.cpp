/*
 * Fetches a JSON object on a worker thread and serves its values from memory. Fetch loads the
 * document and writes the cache on the worker, a step posted to the main thread stores it as
 * fetched, and Activate moves it to active, which GetValue and AllKeys read. The constructor can
 * also fill active from the cache file. State is held by a shared_ptr so that posted steps keep
 * only a weak_ptr and drop out once the backend is gone.
 */
#include "platform/services/desktop/DesktopRemoteConfig.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace platform {

struct DesktopRemoteConfig::State {
    mutable std::mutex mutex;
    RemoteConfigInfo info;
    nlohmann::json fetched;                   // the last good document, not yet active
    bool hasFetched = false;
    nlohmann::json active = nlohmann::json::object();
};

namespace {
std::string UtcNowIso() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

// Reads the document; on failure returns false with the reason.
bool Load(const std::string& source, const HttpOptions& http, nlohmann::json& doc, std::string& reason) {
    std::string text;
    if (IsHttpUrl(source)) {
        HttpResult r = HttpGet(source, http);
        if (!r.ok) {
            reason = r.error;
            return false;
        }
        text = std::move(r.body);
    } else {
        auto content = Files::ReadAll(source);
        if (!content) {
            reason = "cannot read " + source;
            return false;
        }
        // The body limit of the HTTP options applies to files too. A size equal to maxBodyBytes
        // passes; one byte more fails.
        if (content->size() > http.maxBodyBytes) {
            reason = "file larger than " + std::to_string(http.maxBodyBytes) + " bytes";
            return false;
        }
        text = std::move(*content);
    }
    // The false argument turns exceptions off, so malformed text yields a discarded value for the
    // check below.
    doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    return true;
}

// Two fetches of one run may end together: their cache writes take turns.
std::mutex cacheWriteMutex;

void WriteCache(const std::string& path, const nlohmann::json& doc) {
    std::lock_guard<std::mutex> lock(cacheWriteMutex);
    // Flushed: a power cut must leave the previous cache or this one, not an empty file.
    Files::WriteAtomic(path, doc.dump(), true);  // a failure is logged there; the run's values still apply
}
}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::string source, HttpOptions http, std::string cachePath)
    : source_(std::move(source)), http_(std::move(http)), cachePath_(std::move(cachePath)),
      state_(std::make_shared<State>()) {
    if (!cachePath_.empty()) ActivateCache();
}

void DesktopRemoteConfig::ActivateCache() {
    auto text = Files::ReadAll(cachePath_);
    if (!text) return;  // never fetched yet
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Remote configuration cache damaged, the defaults apply until the next fetch: " + cachePath_);
        return;
    }
    // No lock is needed here: this runs inside the constructor, before any worker exists.
    state_->active = std::move(doc);
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Finished workers also stay joinable until this point, and destroying a joinable std::thread
    // would terminate the process.
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void DesktopRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to install on a desktop; the answer still arrives later, as a real service's would.
    MainThread::Post([done] { if (done) done(DependencyStatus::Available); });
}

// The expiration argument is ignored: each call starts a new load on its own thread.
void DesktopRemoteConfig::Fetch(int, std::function<void()> done) {
    std::weak_ptr<State> weak = state_;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // The worker gets copies and no pointer to this, so it reads no member while the main thread
    // goes on.
    std::string source = source_;
    HttpOptions http = http_;
    std::string cachePath = cachePath_;
    workers_.emplace_back([weak, source, http, cachePath, done] {
        nlohmann::json doc;
        std::string reason = "no remote configuration source is set";
        // An empty source skips Load and leaves the preset reason in place. The posted step
        // compares against that same text to stay silent, so the two strings must remain
        // identical.
        bool ok = !source.empty() && Load(source, http, doc, reason);
        if (ok && !cachePath.empty()) WriteCache(cachePath, doc);
        MainThread::Post([weak, ok, doc = std::move(doc), reason, done]() mutable {
            auto state = weak.lock();
            // When the backend is gone, done is not called either.
            if (!state) return;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                // The time is set for failed fetches as well as for successful ones.
                state->info.fetchTime = UtcNowIso();
                state->info.lastFetchStatus = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
                state->info.failureReason = ok ? "" : reason;
                // A failed fetch leaves an earlier document that still waits for activation
                // untouched.
                if (ok) {
                    state->fetched = std::move(doc);
                    state->hasFetched = true;
                }
            }
            if (!ok && reason != "no remote configuration source is set")
                Log::Warning("Remote configuration not fetched, the defaults stay: " + reason);
            // Called after the lock is released, because done may call Info or GetValue, which
            // take the same non-recursive mutex.
            if (done) done();
        });
    });
}

RemoteConfigInfo DesktopRemoteConfig::Info() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->info;
}

void DesktopRemoteConfig::Activate(std::function<void(bool)> done) {
    std::weak_ptr<State> weak = state_;
    MainThread::Post([weak, done] {
        auto state = weak.lock();
        if (!state) return;
        bool activated = false;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // A fetched document can be activated once. A second Activate without a new successful
            // fetch reports false and keeps the active values.
            if (state->hasFetched) {
                state->active = std::move(state->fetched);
                state->hasFetched = false;
                activated = true;
            }
        }
        if (done) done(activated);
    });
}

RemoteValue DesktopRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto it = state_->active.find(key);
    if (it == state_->active.end()) return RemoteValue{ValueSource::Static, nullptr};
    // The value is copied, so the result stays valid after a later Activate replaces the document.
    return RemoteValue{ValueSource::Remote, std::make_shared<const nlohmann::json>(*it)};
}

std::vector<std::string> DesktopRemoteConfig::AllKeys() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::vector<std::string> keys;
    for (auto it = state_->active.begin(); it != state_->active.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace platform
