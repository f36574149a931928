/*
 * Converts between 64-bit tick counts and calendar dates, Unix times, file times and text.
 * Calendar work goes through two inverse day-count functions, DaysFromCivil and CivilFromDays,
 * while times of day come from plain division of the ticks. The DateTime constructors check their
 * input, and the Add functions all end in AddTicks, so a value outside the range throws instead of
 * being stored. The only shared state is the replaceable clock that UtcNow reads.
 */
#include "foundation/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>

namespace Tessera {
namespace {

// Days from 1970-01-01 to y-m-d (proleptic Gregorian), after H. Hinnant's civil algorithms.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so that a leap day falls at the end of its year. January 1970 is
    // thus month 10 of year 1969.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April
    // is 1 and gives 155 / 5 = 31. Adding -3 to the unsigned m wraps around to the right result.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and the last term moves day 0 to 1970-01-01. For that
    // date, 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

// The inverse of DaysFromCivil, using the same March-based year; the shift in the first line
// undoes the subtraction at the end of that function.
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399; without the final term it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 0 to 9 become March to December, 10 and 11 become January and February, which belong
    // to the next calendar year, hence the added 1 below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr int64_t kDaysTo1970 = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
static_assert(kDaysTo1970 * TimeSpan::TicksPerDay == DateTime::UnixEpochTicks);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

int64_t ScaledTicks(double value, int64_t unit) {
    double t = value * static_cast<double>(unit);
    // Casting a double outside the int64_t range is undefined, so the limit sits a little below
    // 2^63. The isfinite test catches NaN, which would pass both comparisons.
    if (!std::isfinite(t) || t >= 9.2e18 || t <= -9.2e18) throw std::overflow_error("TimeSpan overflowed");
    return static_cast<int64_t>(t);
}

// An empty function means the system clock. The static is created on first call, so it is ready
// even for code that runs during static initialisation.
DateTime::Clock& ClockRef() {
    static DateTime::Clock clock;
    return clock;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(ScaledTicks(v, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(ScaledTicks(v, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(ScaledTicks(v, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(ScaledTicks(v, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(ScaledTicks(v, TicksPerDay)); }

// Prints days and fraction only when they are not zero: 25 hours give "1.01:00:00", minus 90
// minutes give "-01:30:00".
std::string TimeSpan::ToString() const {
    // Magnitude taken per component so the most negative span works too.
    bool negative = ticks_ < 0;
    auto mag = [negative](int64_t v) { return negative ? -v : v; };
    int64_t days = mag(ticks_ / TicksPerDay);
    int64_t hours = mag((ticks_ / TicksPerHour) % 24), minutes = mag((ticks_ / TicksPerMinute) % 60);
    int64_t seconds = mag((ticks_ / TicksPerSecond) % 60), fraction = mag(ticks_ % TicksPerSecond);
    char buf[64];
    int n = 0;
    if (negative) buf[n++] = '-';
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%lld.", static_cast<long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                       static_cast<long long>(minutes), static_cast<long long>(seconds));
    // The fraction is in ticks, so seven digits are needed: half a second is 5000000 ticks and
    // prints ".5000000".
    if (fraction) std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(fraction));
    return buf;
}

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month test must come before DaysInMonth, since short-circuiting keeps a bad month from
    // reaching its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("Invalid date or time");
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

void DateTime::SetClock(Clock clock) { ClockRef() = std::move(clock); }

DateTime DateTime::UtcNow() {
    if (ClockRef()) return ClockRef()();
    return FromTimePoint(std::chrono::system_clock::now());
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
                     tp.time_since_epoch())
                     .count();
    return DateTime(UnixEpochTicks + ticks);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    auto d = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>(ticks_ - UnixEpochTicks);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) { return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond); }
DateTime DateTime::FromUnixSeconds(int64_t s) { return DateTime(UnixEpochTicks + s * TimeSpan::TicksPerSecond); }

// Rounds down, also before 1970: one tick before the epoch gives -1, where plain division would
// give 0. ToUnixSeconds does the same.
int64_t DateTime::ToUnixMilliseconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    return t >= 0 ? t / TimeSpan::TicksPerMillisecond : -((-t + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}
int64_t DateTime::ToUnixSeconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

bool DateTime::LastWriteTimeUtc(const std::string& path, DateTime& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Whole seconds and nanoseconds are scaled separately; dividing by 100 drops what is finer
    // than a tick.
    out = DateTime(UnixEpochTicks + static_cast<int64_t>(st.st_mtim.tv_sec) * TimeSpan::TicksPerSecond +
                   st.st_mtim.tv_nsec / 100);
    return true;
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).y); }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).m); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).d); }
// Subtracts the day number of 1 January and adds 1, so the result runs from 1 to 365, or 366 in a
// leap year.
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::AddTicks(int64_t t) const {
    // Compares before adding, because ticks_ + t could itself overflow for a large positive t.
    if ((t > 0 && ticks_ > MaxTicks - t) || (t < 0 && ticks_ < MinTicks - t))
        throw std::out_of_range("DateTime arithmetic out of range");
    return DateTime(ticks_ + t);
}

// In this and the next four functions, a value too large for a TimeSpan throws std::overflow_error
// before AddTicks is reached.
DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(TimeSpan::FromMilliseconds(v).Ticks()); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(TimeSpan::FromSeconds(v).Ticks()); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(TimeSpan::FromMinutes(v).Ticks()); }
DateTime DateTime::AddHours(double v) const { return AddTicks(TimeSpan::FromHours(v).Ticks()); }
DateTime DateTime::AddDays(double v) const { return AddTicks(TimeSpan::FromDays(v).Ticks()); }

std::string DateTime::ToString(const std::string& format) const {
    Civil c = CivilOf(ticks_);
    std::string out;
    char buf[16];
    for (size_t i = 0; i < format.size();) {
        // Matches case-sensitively at position i, so MM is the month and mm the minute. There is
        // no escape for literal text: at 30 seconds "class" becomes "cla30". A lone M matches no
        // token and is copied.
        auto token = [&](const char* t) { return format.compare(i, std::char_traits<char>::length(t), t) == 0; };
        if (token("yyyy")) { std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(c.y)); out += buf; i += 4; }
        else if (token("MM")) { std::snprintf(buf, sizeof buf, "%02u", c.m); out += buf; i += 2; }
        else if (token("dd")) { std::snprintf(buf, sizeof buf, "%02u", c.d); out += buf; i += 2; }
        else if (token("HH")) { std::snprintf(buf, sizeof buf, "%02d", Hour()); out += buf; i += 2; }
        else if (token("mm")) { std::snprintf(buf, sizeof buf, "%02d", Minute()); out += buf; i += 2; }
        else if (token("ss")) { std::snprintf(buf, sizeof buf, "%02d", Second()); out += buf; i += 2; }
        else if (token("fff")) { std::snprintf(buf, sizeof buf, "%03d", Millisecond()); out += buf; i += 3; }
        else out += format[i++];
    }
    return out;
}

}  // namespace Tessera
