#pragma once
// Remote tunable values as the progression code reads them: a key and a built-in
// default. The player record sits below the services, so it reads through this hook:
// ServicesManager installs itself as the source when it wakes (services/ServicesManager.cpp);
// with no source every read returns its default.
#include <functional>
#include <string>

class RemoteValueSource {
public:
    using Source = std::function<double(const std::string& key, double defaultValue)>;

    static constexpr const char* REWARD_RATIO_KEY = "reward_ratio";
    static constexpr double REWARD_RATIO_DEFAULT = 1.0;

    // The value under key, or defaultValue when no source is set.
    static double Get(const std::string& key, double defaultValue);
    // An empty source restores the defaults.
    static void Set(Source source);
};
