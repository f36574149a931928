#pragma once
// The analytics service: events with typed parameters and user properties. Calls come
// from the main thread; a backend may store or send them on a thread of its own.
#include <string>

#include "platform/services/AnalyticsParameter.h"

namespace platform {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
