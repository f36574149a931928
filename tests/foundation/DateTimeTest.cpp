/*
 * Checks that a calendar date, its tick count and its text form agree, that spans and additions
 * carry across days and months, and that values outside the range throw instead of wrapping.
 * Expected values are literals, so an error shared by both conversion directions still shows. The
 * clock behind UtcNow is process-wide state: the last test replaces it and has to put the real one
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/DateTime.h"

using namespace Tessera;

namespace {

TEST(DateTimeTest, CalendarAndTicksAgree) {
    struct Case { int y, mo, d, h, mi, s, ms; int64_t ticks; };
    // The last row ends 9999 ticks below MaxTicks because a millisecond is 10000 ticks: .999
    // leaves 9999 finer ticks before the range ends.
    for (const Case& c : std::vector<Case>{{1, 1, 1, 0, 0, 0, 0, 0},
                                           {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks},
                                           {2000, 2, 29, 12, 30, 15, 250, 630874242152500000},
                                           {2024, 12, 31, 23, 59, 59, 999, 638712863999990000},
                                           {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999}}) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y;
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(2026, 12, 29).DayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);       // a Monday
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 2023 is no leap year, year 0 lies before the range, and April has 30 days.
    for (auto bad : std::vector<std::array<int, 3>>{{2023, 2, 29}, {0, 1, 1}, {2024, 13, 1}, {2024, 4, 31}})
        EXPECT_THROW(DateTime(bad[0], bad[1], bad[2]), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndSpans) {
    DateTime t(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(t.AddHours(1).ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(t.AddDays(2).ToString("dd/MM/yyyy HH:mm:ss,fff"), "01/03/2024 23:00:00,000");
    EXPECT_EQ(t.AddSeconds(-0.5).ToString("HH:mm:ss,fff"), "22:59:59,500");
    // From 23:00 on 28 February to 07:30 on 1 March is 1 day 8 h 30 min, because 2024 has a 29
    // February.
    TimeSpan away = DateTime(2024, 3, 1, 7, 30, 0) - t;
    EXPECT_DOUBLE_EQ(away.TotalHours(), 32.5);
    EXPECT_EQ(away.Days(), 1);
    EXPECT_EQ(away.Hours(), 8);
    EXPECT_EQ(away.Minutes(), 30);
    EXPECT_EQ(away.ToString(), "1.08:30:00");
    EXPECT_EQ((-TimeSpan::FromMilliseconds(1500)).ToString(), "-00:00:01.5000000");
    EXPECT_EQ(TimeSpan(1, 2, 3).Ticks(), 3723 * TimeSpan::TicksPerSecond);
    EXPECT_TRUE(t < t + TimeSpan::FromTicks(1));
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 28));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
}

TEST(DateTimeTest, UnixConversionsAndInjectableClock) {
    DateTime t = DateTime::FromUnixMilliseconds(1700000000123);
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss,fff"), "2023-11-14 22:13:20,123");
    EXPECT_EQ(t.ToUnixMilliseconds(), 1700000000123);
    EXPECT_EQ(t.ToUnixSeconds(), 1700000000);
    // Truncating -1 ms toward zero would give second 0, which is after the instant.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);  // floors before the epoch
    EXPECT_EQ(DateTime::FromTimePoint(t.ToTimePoint()), t);

    DateTime real = DateTime::UtcNow();
    EXPECT_GT(real.Year(), 2020);
    DateTime fixed(2030, 6, 1, 8, 0, 0);
    DateTime::SetClock([fixed] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    // A null clock brings back the system time; without this, later tests would read 2030.
    DateTime::SetClock(nullptr);
    EXPECT_GE(DateTime::UtcNow(), real);
}

}  // namespace
