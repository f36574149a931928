#pragma once
// The remote-configuration service: a dependency check, then fetch and activate a
// document of key -> value. Every answer reaches its callback on the main thread.
// A value read before activation, or for a key the activated document lacks, has the
// source Default and no content.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating,
                              UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class ValueSource { Static, Default, Remote };
enum class LastFetchStatus { None, Success, Failure, Pending };

// One configuration value as the service holds it. The readers throw RemoteValueError when
// the value cannot be read as that type (a text where a number is wanted...).
struct RemoteValue {
    ValueSource source = ValueSource::Static;
    // The value as the document holds it; null for no content. Shared and read-only, so a
    // copy is cheap and this header needs only the JSON library's declarations.
    std::shared_ptr<const nlohmann::json> content;

    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;

private:
    const nlohmann::json& Json() const;  // the content, or a JSON null
};

struct RemoteValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::None;
    std::string fetchTime;      // when the last fetch ended, ISO 8601 UTC; empty before
    std::string failureReason;  // why the last fetch failed; empty on success
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // cacheExpirationSeconds 0: always from the source, never from a cache.
    virtual void Fetch(int cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // done(true) when fetched values were activated.
    virtual void Activate(std::function<void(bool)> done) = 0;
    virtual RemoteValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> AllKeys() const = 0;
};

}  // namespace platform
