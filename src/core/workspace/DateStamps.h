#pragma once
// The date and time texts of the document stamps. Every stamp is made here, from a time the
// caller passes in, so the forms can be changed in one place and tests can fix the clock.
//
//   General Date (a date alone)   12/12/2026
//   Long Date                     Saturday, December 12, 2026
//   Long Time                     11:55:43 PM

#include <ctime>
#include <string>

namespace tolvane {

struct DateTime {
    int Year = 2000;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0;
    int Second = 0;
    bool operator==(const DateTime&) const = default;
};

// The local calendar time of t.
DateTime LocalDateTime(std::time_t t);
// The local time now.
DateTime Now();

std::string GeneralDate(const DateTime& d);
std::string LongDate(const DateTime& d);
std::string LongTime(const DateTime& d);

// The stamp a Variables Library gets when it is saved: Long Date, one blank, Long Time.
std::string LibrarySaveStamp(const DateTime& d);

// 0 = Sunday .. 6 = Saturday, for any Gregorian date.
int DayOfWeek(int year, int month, int day);

}  // namespace tolvane
