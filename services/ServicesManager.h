#pragma once
// The game's link to the remote-configuration and analytics service (platform/services).
// At scene start it checks the service, fetches and activates remote configuration; from
// then on it accepts analytics events and hands them to the service one per frame.
//
//   double ratio = ServicesManager::GetRemoteValue("reward_ratio", 1.0);
//   ServicesManager::LogEvent("win", {{"level", int64_t{level}}, {"adsCount", int64_t{ads}}});
//   ServicesManager::SetMaxLevel(level);
//
// Remote reads work at any time: a value counts only when the activated document holds the
// key. A backend may activate the document kept from the last run when it is built; without
// one (or without a service) every read before this run's activation returns its default.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/services/AnalyticsParameter.h"
#include "platform/services/IRemoteConfig.h"

using AnalyticsParameter = platform::AnalyticsParameter;
using AnalyticsParameters = platform::AnalyticsParameters;

// An install-attribution record (network, campaign, creative, cost).
struct AttributionInfo {
    std::optional<std::string> network, campaign, creative;
    std::optional<double> costAmount;
    std::optional<std::string> costCurrency;
};

class ServicesManager : public Tessera::Singleton<ServicesManager> {
public:
    static constexpr const char* PROPERTY_MAX_LEVEL = "ml";
    static constexpr const char* ALREADY_STARTED = "ServicesManager has already started.";
    static constexpr const char* DEPENDENCIES_FAILED = "Could not resolve all remote configuration and analytics dependencies: ";

    bool ServicesInitialized() const { return servicesInitialized_; }
    bool RemoteConfigFetchCompleted() const { return remoteConfigFetchCompleted_; }
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

    // The service's remote configuration; null when there is no service.
    static platform::IRemoteConfig* RemoteConfigInstance();

    static bool GetRemoteValue(const std::string& key, bool defaultValue);
    static int64_t GetRemoteValue(const std::string& key, int64_t defaultValue);
    static double GetRemoteValue(const std::string& key, double defaultValue);
    static std::string GetRemoteValue(const std::string& key, const std::string& defaultValue);
    // Conveniences so literals pick the intended form ("x" is not a bool, 5 is not a double).
    static std::string GetRemoteValue(const std::string& key, const char* defaultValue);
    static int64_t GetRemoteValue(const std::string& key, int defaultValue);
    // The generic form: getter(value) when the value came from the remote configuration, else
    // defaultValue. A value that the getter cannot read (RemoteValueError) gives defaultValue
    // and one log line (once per key and value in the process).
    template <class T>
    static T GetRemoteValue(const std::string& key, T defaultValue,
                            const std::function<T(const platform::RemoteValue&)>& getter);
    static std::vector<std::string> GetRemoteAllKeys();

    // Queues an event once the service is initialised; before that it is dropped.
    static void LogEvent(const std::string& name, AnalyticsParameters parameters = {});
    static AnalyticsParameter BoolParameter(const std::string& parameterName, bool parameterValue);
    static void SetMaxLevel(int maxLevel);
    static void SetMarketingInfo(const AttributionInfo* aa);
    // Adds revenue (in single precision) to the total stored under adsType in the preferences,
    // and publishes the total as the user property adsType.
    static void SaveAndLogRevenue(const std::string& adsType, double revenue);
    static void SetRevenue(const std::string& adsType, double value);
    // value in the pattern "0.#####": at most five decimals, trailing zeros dropped, no grouping.
    static std::string FormatRevenue(double value);

    // Events waiting for their frame.
    static size_t QueuedEvents() { return logQueue.size(); }
    // Forgets the process-wide start flag and the queue (tests start the manager more than once).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnDependencies(platform::DependencyStatus status);
    void OnFetched();
    void OnActivated(bool activated);
    static void LogRemoteTypeError(const std::string& key, const std::string& what);

    bool servicesInitialized_ = false;
    bool remoteConfigFetchCompleted_ = false;
    static inline bool started = false;
    static inline std::deque<std::pair<std::string, AnalyticsParameters>> logQueue;
};

template <class T>
T ServicesManager::GetRemoteValue(const std::string& key, T defaultValue,
                                  const std::function<T(const platform::RemoteValue&)>& getter) {
    platform::IRemoteConfig* config = RemoteConfigInstance();
    if (!config) return defaultValue;
    platform::RemoteValue value = config->GetValue(key);
    if (value.source != platform::ValueSource::Remote) return defaultValue;
    try {
        return getter(value);
    } catch (const platform::RemoteValueError& e) {
        LogRemoteTypeError(key, e.what());
        return defaultValue;
    }
}
