// Names and readers of the service types.
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/IConsent.h"
#include "platform/services/IRemoteConfig.h"
#include "platform/services/IRewardedAds.h"

namespace platform {

// Returns string literals, so the pointers stay valid for the whole run.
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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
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
// Being noreturn, it lets the readers end with this call instead of a return. The message quotes
// the value as JSON, such as: cannot read "abc" as an integer.
[[noreturn]] void Bad(const nlohmann::json& v, const char* as) {
    throw RemoteValueError(std::string("cannot read ") + v.dump() + " as " + as);
}
}  // namespace

const nlohmann::json& RemoteValue::Json() const {
    // A shared null to refer to when there is no content. It matches none of the type tests in the
    // readers, so they all end in Bad.
    static const nlohmann::json none;
    return content ? *content : none;
}

// Texts convert the way a configuration console writes them: "true"/"false", "1"/"0" for
// booleans, decimal texts for numbers. Anything else is a type error, never a guess.
bool RemoteValue::BooleanValue() const {
    const nlohmann::json& j = Json();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        int64_t n = j.get<int64_t>();
        // Other integers, such as 2, fall through to the error, and so does a float such as 1.0.
        if (n == 0 || n == 1) return n == 1;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    Bad(j, "a boolean");
}

int64_t RemoteValue::LongValue() const {
    const nlohmann::json& j = Json();
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole floats are accepted, so 3.0 reads as 3 while 3.5 throws. The bound lies just under
        // 2^63, about 9.22e18, which keeps the cast within range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        std::istringstream in(s);
        int64_t n = 0;
        // The peek demands that the number used up the text: "12" gives 12, while "12abc" and "12
        // " throw. A number too large for 64 bits fails the extraction itself.
        if (in >> n && in.peek() == std::char_traits<char>::eof()) return n;
    }
    Bad(j, "an integer");
}

double RemoteValue::DoubleValue() const {
    const nlohmann::json& j = Json();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        std::istringstream in(s);
        // The classic locale keeps the point as decimal separator whatever the global locale is,
        // so "0.5" reads the same everywhere.
        in.imbue(std::locale::classic());
        double d = 0;
        if (in >> d && in.peek() == std::char_traits<char>::eof() && std::isfinite(d)) return d;
    }
    Bad(j, "a number");
}

// Values other than texts come back as their JSON form, so true gives "true" and 5 gives "5". Null
// throws, which lets a caller tell no content from an empty text.
std::string RemoteValue::StringValue() const {
    const nlohmann::json& j = Json();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) Bad(j, "a text");
    return j.dump();
}

std::string AdInfo::ToString() const {
    std::ostringstream out;
    // Keeps the revenue free of a locale's decimal comma or digit grouping; without a revenue that
    // part is left out.
    out.imbue(std::locale::classic());
    out << "adUnit: " << adUnit << ", adNetwork: " << adNetwork << ", instanceName: " << instanceName;
    if (revenue) out << ", revenue: " << *revenue;
    return out.str();
}

}  // namespace platform
