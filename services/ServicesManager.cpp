/*
 * Brings the service up through a chain of callbacks and serves typed remote reads and analytics
 * calls. Start asks for the dependency check, OnDependencies opens the way for events and starts
 * the fetch, OnFetched activates a successful fetch, and OnActivated marks the end; a failed check
 * or fetch stops the chain there. The typed GetRemoteValue forms share one template and differ in
 * their getter. Events pass through the static logQueue, filled by LogEvent and emptied by Update,
 * while user properties go straight to analytics, whatever state the manager is in.
 */
#include "services/ServicesManager.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/Services.h"
#include "progression/RemoteValueSource.h"

using platform::Log;
using platform::RemoteValue;

platform::IRemoteConfig* ServicesManager::RemoteConfigInstance() { return platform::Services::RemoteConfig(); }

bool ServicesManager::GetRemoteValue(const std::string& key, bool defaultValue) {
    // Naming T explicitly lets the lambda convert to std::function; deduction alone would not
    // match a lambda to that parameter.
    return GetRemoteValue<bool>(key, defaultValue, [](const RemoteValue& v) { return v.BooleanValue(); });
}
int64_t ServicesManager::GetRemoteValue(const std::string& key, int64_t defaultValue) {
    return GetRemoteValue<int64_t>(key, defaultValue, [](const RemoteValue& v) { return v.LongValue(); });
}
// Without this form an int argument would convert equally well to bool, int64_t and double, and
// the call would be ambiguous.
int64_t ServicesManager::GetRemoteValue(const std::string& key, int defaultValue) {
    return GetRemoteValue(key, static_cast<int64_t>(defaultValue));
}
double ServicesManager::GetRemoteValue(const std::string& key, double defaultValue) {
    return GetRemoteValue<double>(key, defaultValue, [](const RemoteValue& v) { return v.DoubleValue(); });
}
std::string ServicesManager::GetRemoteValue(const std::string& key, const std::string& defaultValue) {
    return GetRemoteValue<std::string>(key, defaultValue, [](const RemoteValue& v) { return v.StringValue(); });
}
std::string ServicesManager::GetRemoteValue(const std::string& key, const char* defaultValue) {
    // A null default becomes an empty string, because std::string must not be built from a null
    // pointer.
    return GetRemoteValue(key, std::string(defaultValue ? defaultValue : ""));
}

std::vector<std::string> ServicesManager::GetRemoteAllKeys() {
    platform::IRemoteConfig* config = RemoteConfigInstance();
    return config ? config->AllKeys() : std::vector<std::string>{};
}

void ServicesManager::LogRemoteTypeError(const std::string& key, const std::string& what) {
    // Once per key: some values are read on every reward, the line would drown the log.
    static std::set<std::string> told;
    // insert gives false in second when this key and message were told before.
    if (!told.insert(key + "\n" + what).second) return;
    Log::Warning("Remote value \"" + key + "\" ignored, the default applies: " + what);
}

void ServicesManager::LogEvent(const std::string& name, AnalyticsParameters parameters) {
    ServicesManager* self = I();
    if (!self || !self->servicesInitialized_) return;  // dropped, not kept for later
    logQueue.emplace_back(name, std::move(parameters));
}

AnalyticsParameter ServicesManager::BoolParameter(const std::string& parameterName, bool parameterValue) {
    return AnalyticsParameter(parameterName, int64_t{parameterValue ? 1 : 0});
}

void ServicesManager::SetMaxLevel(int maxLevel) {
    if (auto* analytics = platform::Services::Analytics())
        analytics->SetUserProperty(PROPERTY_MAX_LEVEL, std::to_string(maxLevel));
}

std::string ServicesManager::FormatRevenue(double value) {
    // Infinity and NaN have no decimal form, so they come out as 0.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f", value);
    std::string text = buffer;
    size_t dot = text.find('.');
    // The loop stops at the dot, so zeros of the whole part stay: 10 prints as "10.00000", shrinks
    // to "10." and ends as "10", while 0.25 ends as "0.25".
    if (dot != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.000001 prints as "-0.00000" and has shrunk to "-0" by here.
    if (text == "-0") text = "0";
    return text;
}

void ServicesManager::SetMarketingInfo(const AttributionInfo* aa) {
    if (!aa) return;
    platform::IAnalytics* analytics = platform::Services::Analytics();
    if (!analytics) return;
    // A field without a value leaves its user property untouched instead of clearing it.
    if (aa->network) analytics->SetUserProperty("nw", *aa->network);
    if (aa->campaign) analytics->SetUserProperty("cp", *aa->campaign);
    if (aa->creative) analytics->SetUserProperty("cr", *aa->creative);
    if (aa->costAmount) analytics->SetUserProperty("ca", FormatRevenue(*aa->costAmount));
    if (aa->costCurrency) analytics->SetUserProperty("cc", *aa->costCurrency);
}

void ServicesManager::SaveAndLogRevenue(const std::string& adsType, double revenue) {
    float total = platform::Prefs::GetFloat(adsType, 0.f);
    total += static_cast<float>(revenue);
    platform::Prefs::SetFloat(adsType, total);
    SetRevenue(adsType, total);
}

void ServicesManager::SetRevenue(const std::string& adsType, double value) {
    if (auto* analytics = platform::Services::Analytics()) analytics->SetUserProperty(adsType, FormatRevenue(value));
}

void ServicesManager::ResetForTests() {
    // Only static state is reset; the flags of an existing manager keep their values.
    started = false;
    logQueue.clear();
}

void ServicesManager::Awake() {
    Singleton::Awake();
    // A duplicate must not register the hook again.
    if (IsDuplicate()) return;
    // The player record's tunables read through here; the progression layer sits below the
    // services and only knows the hook.
    RemoteValueSource::Set([](const std::string& key, double defaultValue) {
        return ServicesManager::GetRemoteValue(key, defaultValue);
    });
}

void ServicesManager::Start() {
    // Duplicates leave before the check below, so an extra copy in the scene does not throw.
    if (IsDuplicate()) return;
    if (started) throw std::logic_error(ALREADY_STARTED);
    started = true;
    platform::IRemoteConfig* config = RemoteConfigInstance();
    // Having no service ends like a failed check: the status is stored, an error is logged and
    // LogEvent goes on dropping events.
    if (!config) {
        OnDependencies(platform::DependencyStatus::UnavailableMissing);
        return;
    }
    platform::Ref<ServicesManager> self(this);
    config->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void ServicesManager::OnDependencies(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        Log::Error(std::string(DEPENDENCIES_FAILED) + platform::DependencyStatusName(status));
        return;
    }
    // Set before the fetch, so events are accepted while it is still running and even if it fails.
    servicesInitialized_ = true;
    platform::Ref<ServicesManager> self(this);
    RemoteConfigInstance()->Fetch(0, [self] {
        if (self) self->OnFetched();
    });
}

void ServicesManager::OnFetched() {
    Log::Info("RemoteConfig fetch completed successfully");
    platform::IRemoteConfig* config = RemoteConfigInstance();
    // Stopping here leaves remoteConfigFetchCompleted_ false.
    if (!config || config->Info().lastFetchStatus != platform::LastFetchStatus::Success) return;
    platform::Ref<ServicesManager> self(this);
    config->Activate([self](bool activated) {
        if (self) self->OnActivated(activated);
    });
}

void ServicesManager::OnActivated(bool) {
    platform::IRemoteConfig* config = RemoteConfigInstance();
    Log::Info("Remote data loaded and ready: last fetch time " + (config ? config->Info().fetchTime : std::string()));
    remoteConfigFetchCompleted_ = true;
}

void ServicesManager::Update() {
    if (logQueue.empty()) return;
    // The event is moved out first, because pop_front destroys the front element.
    auto [name, parameters] = std::move(logQueue.front());
    logQueue.pop_front();
    // Without analytics the event is already off the queue and is lost.
    if (auto* analytics = platform::Services::Analytics()) analytics->LogEvent(name, parameters);
}
