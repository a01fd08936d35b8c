/*
 * Checks the three date-stamp writers against fixed moments, and checks that LocalDateTime reads
 * back the local fields from which mktime built a time_t.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "workspace/DateStamps.h"

namespace tolvane {
namespace {

struct StampCase {
    DateTime when;
    const char* general;
    const char* longDate;
    const char* longTime;
};

TEST(DateStamps, WritesTheThreeForms) {
    // Hour 0 shows as 12 AM and hour 12 as 12 PM. Months, days and hours get no leading zero,
    // while minutes and seconds keep two digits. 1900 and 2100 are century years that are not leap
    // years.
    const StampCase cases[] = {
        {{2026, 12, 12, 23, 55, 43}, "12/12/2026", "Saturday, December 12, 2026", "11:55:43 PM"},
        {{2000, 2, 29, 0, 0, 0}, "2/29/2000", "Tuesday, February 29, 2000", "12:00:00 AM"},
        {{1999, 12, 31, 12, 0, 0}, "12/31/1999", "Friday, December 31, 1999", "12:00:00 PM"},
        {{2024, 1, 1, 9, 5, 3}, "1/1/2024", "Monday, January 1, 2024", "9:05:03 AM"},
        {{2027, 7, 4, 11, 59, 59}, "7/4/2027", "Sunday, July 4, 2027", "11:59:59 AM"},
        {{1970, 1, 1, 13, 1, 0}, "1/1/1970", "Thursday, January 1, 1970", "1:01:00 PM"},
        {{2100, 3, 1, 0, 30, 0}, "3/1/2100", "Monday, March 1, 2100", "12:30:00 AM"},
        {{1900, 1, 1, 6, 0, 0}, "1/1/1900", "Monday, January 1, 1900", "6:00:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralDate(c.when), c.general);
        EXPECT_EQ(LongDate(c.when), c.longDate);
        EXPECT_EQ(LongTime(c.when), c.longTime);
        EXPECT_EQ(LibrarySaveStamp(c.when), std::string(c.longDate) + " " + c.longTime);
    }
}

TEST(DateStamps, ReadsTheLocalClock) {
    const DateTime moments[] = {{2026, 12, 12, 23, 55, 43}, {2001, 6, 30, 8, 0, 1}};
    for (const auto& m : moments) {
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so December 2026 is stored as year 126
        // and month 11.
        tm.tm_year = m.Year - 1900;
        tm.tm_mon = m.Month - 1;
        tm.tm_mday = m.Day;
        tm.tm_hour = m.Hour;
        tm.tm_min = m.Minute;
        tm.tm_sec = m.Second;
        // A value of -1 lets mktime decide whether daylight saving applies at that moment.
        tm.tm_isdst = -1;
        EXPECT_EQ(LocalDateTime(std::mktime(&tm)), m);
    }
}

}  // namespace
}  // namespace tolvane
