#pragma once
// Remote configuration on a desktop: a JSON object of key -> value read from an http(s)
// URL or a file path, on a thread of its own; answers reach the main thread through
// MainThread. No source: the dependency check succeeds and every fetch fails, so every
// read keeps its default. A document that is not a JSON object, is too large or does not
// come in time is a failed fetch with one log line; the active values stay as they were.
//
// With a cache file, the last document fetched with success is kept there (written
// atomically by the fetch thread) and becomes the active values when the next run
// constructs the backend, so the game's start-up reads already see it. A fetch during the
// run replaces the cache and, once activated, the values read from then on. A cache file
// that cannot be read as a JSON object is one log line and the defaults.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/IRemoteConfig.h"
#include "platform/services/desktop/HttpFetch.h"

namespace platform {

class DesktopRemoteConfig : public IRemoteConfig {
public:
    // The data folder's file for the cache (see InstallDesktopServices).
    static constexpr const char* CACHE_FILE = "remote_config.json";

    // cachePath: where the last fetched document is kept; empty: no cache.
    explicit DesktopRemoteConfig(std::string source, HttpOptions http = {}, std::string cachePath = "");
    ~DesktopRemoteConfig() override;  // waits for a fetch in flight (bounded by the timeouts)

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(int cacheExpirationSeconds, std::function<void()> done) override;
    RemoteConfigInfo Info() const override;
    void Activate(std::function<void(bool)> done) override;
    RemoteValue GetValue(const std::string& key) const override;
    std::vector<std::string> AllKeys() const override;

    struct State;

private:
    void ActivateCache();

    std::string source_;
    HttpOptions http_;
    std::string cachePath_;
    std::shared_ptr<State> state_;
    std::vector<std::thread> workers_;
};

}  // namespace platform
