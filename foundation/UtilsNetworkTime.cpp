// Utils: the network clock (the Date header of an HTTPS response) and the settings of the
// network reads.
#include <array>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/services/AsyncHttpGet.h"

namespace Tessera {

DateTime Utils::internetTimeResult = DateTime::MinValue();

// The settings are built on the first call and handed out by reference, so a change made through
// it applies to later reads.
NetworkSettings& Utils::Network() {
    static NetworkSettings settings = NetworkSettings::BuildDefaults();
    return settings;
}

namespace {

// Sunday is index 0, to agree with the DayOfWeek() number that ParseHttpDate compares with.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kHttpDateForm = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

[[noreturn]] void Refuse(const std::string& text, const std::string& why) {
    throw std::invalid_argument("String '" + text + "' is not a date of the form " + kHttpDateForm + " (" + why + ")");
}

// Does no bounds check of its own; ParseHttpDate fixes the length before calling it. Signs and
// spaces are refused, so a day must be written 05, not 5 after a blank.
int Digits(const std::string& text, size_t at, size_t count) {
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') Refuse(text, "digit expected at position " + std::to_string(i));
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

void Literal(const std::string& text, size_t at, const char* literal) {
    if (text.compare(at, std::strlen(literal), literal) != 0)
        Refuse(text, std::string("\"") + literal + "\" expected at position " + std::to_string(at));
}

}  // namespace

DateTime Utils::ParseHttpDate(const std::string& text) {
    // "Tue, 05 Mar 2024 14:07:09 GMT": every field at a fixed position.
    if (text.size() != 29) Refuse(text, "length " + std::to_string(text.size()) + ", not 29");
    // -1 marks an unknown name because 0 is Sunday; the month below can use 0, as its numbers
    // start at 1.
    int dayOfWeek = -1;
    for (int i = 0; i < 7; ++i)
        if (text.compare(0, 3, kDays[static_cast<size_t>(i)]) == 0) dayOfWeek = i;
    if (dayOfWeek < 0) Refuse(text, "unknown day name");
    Literal(text, 3, ", ");
    const int day = Digits(text, 5, 2);
    Literal(text, 7, " ");
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (text.compare(8, 3, kMonths[static_cast<size_t>(i)]) == 0) month = i + 1;
    if (month == 0) Refuse(text, "unknown month name");
    Literal(text, 11, " ");
    const int year = Digits(text, 12, 4);
    Literal(text, 16, " ");
    const int hour = Digits(text, 17, 2);
    Literal(text, 19, ":");
    const int minute = Digits(text, 20, 2);
    Literal(text, 22, ":");
    const int second = Digits(text, 23, 2);
    Literal(text, 25, " GMT");
    DateTime when;
    // An impossible date such as 30 Feb passes the digit checks; the constructor's out_of_range is
    // turned into the same invalid_argument as the other refusals.
    try {
        when = DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        Refuse(text, "no such date or time");
    }
    // 5 March 2024 is a Tuesday, index 2, so the same date with "Mon" is refused.
    if (when.DayOfWeek() != dayOfWeek) Refuse(text, "the day name does not match the date");
    return when;
}

DateTime Utils::ToLocalTime(DateTime utc) {
    const time_t seconds = static_cast<time_t>(utc.ToUnixSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return utc;
    try {
        // tm_gmtoff is the number of seconds east of UTC at that instant, daylight saving
        // included: at two hours ahead it is 7200, and 14:07:09 becomes 16:07:09.
        return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
    } catch (const std::out_of_range&) {
        return utc;  // at the very ends of the calendar
    }
}

namespace {

platform::HttpOptions FetchOptions() {
    // Read afresh for each request and copied, so changing the settings does not affect a request
    // already under way.
    const NetworkSettings& n = Utils::Network();
    platform::HttpOptions o;
    o.connectTimeoutSeconds = n.connectTimeoutSeconds;
    o.readTimeoutSeconds = n.readTimeoutSeconds;
    o.caCertFile = n.caCertFile;
    return o;
}

// The instant in the response's Date header; MinValue (and the exception logged) otherwise.
DateTime TimeOfResponse(const platform::AsyncHttpResult& r) {
    // A failed request, a missing header and an unreadable date all become exceptions here, so one
    // handler logs them and no exception escapes into the routine.
    try {
        if (!r.ok) throw std::runtime_error(r.error);
        if (!r.HasHeader("date")) throw std::runtime_error("the response from " + Utils::TIME_HOST() + " has no Date header");
        return Utils::ParseHttpDate(r.Header("date"));
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return DateTime::MinValue();
    }
}

}  // namespace

platform::Routine Utils::GetTimeFromInternet() {
    // Cleared before the request starts, so code reading the result during the wait sees MinValue
    // and not the time of an earlier read.
    internetTimeResult = DateTime::MinValue();
    platform::AsyncHttpGet fetch(TIME_HOST(), FetchOptions());
    while (!fetch.Done()) co_await platform::WaitFrame();
    // Runs in the routine after the worker has finished, so parsing, logging and the assignment
    // happen here and not on the worker thread.
    internetTimeResult = TimeOfResponse(fetch.Result());
}

}  // namespace Tessera
