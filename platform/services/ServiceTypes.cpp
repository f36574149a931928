// Names and readers of the service types.
#include <cmath>
#include <sstream>

#include "platform/services/IConsent.h"
#include "platform/services/IRemoteConfig.h"
#include "platform/services/IRewardedAds.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

namespace {
[[noreturn]] void Bad(const nlohmann::json& v, const char* as) {
    throw RemoteValueError(std::string("cannot read ") + v.dump() + " as " + as);
}
}  // namespace

// Texts convert the way a configuration console writes them: "true"/"false", "1"/"0" for
// booleans, decimal texts for numbers. Anything else is a type error, never a guess.
bool RemoteValue::BooleanValue() const {
    if (content.is_boolean()) return content.get<bool>();
    if (content.is_number_integer()) {
        int64_t n = content.get<int64_t>();
        if (n == 0 || n == 1) return n == 1;
    }
    if (content.is_string()) {
        const std::string& s = content.get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    Bad(content, "a boolean");
}

int64_t RemoteValue::LongValue() const {
    if (content.is_number_integer()) return content.get<int64_t>();
    if (content.is_number_float()) {
        double d = content.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    }
    if (content.is_string()) {
        const std::string& s = content.get_ref<const std::string&>();
        std::istringstream in(s);
        int64_t n = 0;
        if (in >> n && in.peek() == std::char_traits<char>::eof()) return n;
    }
    Bad(content, "an integer");
}

double RemoteValue::DoubleValue() const {
    if (content.is_number()) return content.get<double>();
    if (content.is_string()) {
        const std::string& s = content.get_ref<const std::string&>();
        std::istringstream in(s);
        in.imbue(std::locale::classic());
        double d = 0;
        if (in >> d && in.peek() == std::char_traits<char>::eof() && std::isfinite(d)) return d;
    }
    Bad(content, "a number");
}

std::string RemoteValue::StringValue() const {
    if (content.is_string()) return content.get<std::string>();
    if (content.is_null()) Bad(content, "a text");
    return content.dump();
}

std::string AdInfo::ToString() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "adUnit: " << adUnit << ", adNetwork: " << adNetwork << ", instanceName: " << instanceName;
    if (revenue) out << ", revenue: " << *revenue;
    return out.str();
}

}  // namespace platform
