#pragma once
// A designer's reading of an event store (EventStore.h): events by name, a per-level
// funnel of "win" / "lose", rewarded videos watched (by the place they were asked for) and
// the revenue of the impressions. Lines that cannot be read are counted, never fatal.
#include <cstdint>
#include <map>
#include <string>

namespace platform {

struct EventSummary {
    size_t events = 0;
    size_t skippedLines = 0;
    std::string firstTime, lastTime;
    std::map<std::string, size_t> byName;
    struct Level {
        size_t wins = 0, losses = 0;
    };
    std::map<int64_t, Level> funnel;             // by the events' "level" parameter
    std::map<std::string, size_t> adsByWhy;      // "ads_completed" by "why"
    size_t impressions = 0;
    double revenue = 0;                          // sum of "ad_impression" values (USD)
    std::map<std::string, std::string> userProperties;  // the last value of each

    static EventSummary Read(const std::string& eventsPath, const std::string& propertiesPath = "");
    std::string Format() const;
};

}  // namespace platform
