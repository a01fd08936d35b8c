/*
 * Turns a time into the stamp texts. LocalDateTime splits a time_t into local calendar fields, and
 * the text forms build on one another: LongDate gets its weekday from DayOfWeek, and
 * LibrarySaveStamp joins LongDate and LongTime.
 */
#include "workspace/DateStamps.h"

#include <array>
#include <string_view>

namespace tolvane {
namespace {

constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int n) {
    // Meant for 0..99, so 5 gives "05"; a larger value keeps only its last two decimal digits.
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

DateTime LocalDateTime(std::time_t t) {
    std::tm tm{};
    // A time that localtime_r cannot convert yields a default-constructed DateTime.
    if (!localtime_r(&t, &tm)) return DateTime{};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime Now() {
    return LocalDateTime(std::time(nullptr));
}

int DayOfWeek(int year, int month, int day) {
    // Days from 1970-01-01 (a Thursday) by the civil-from-days inverse.
    int y = month <= 2 ? year - 1 : year;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days = static_cast<long>(era) * 146097 + doe - 719468;
    // The epoch Thursday gives days 0 and so 4. days % 7 lies in -6..6, so adding 11 (4 plus 7)
    // keeps the sum non-negative before the last % 7.
    return static_cast<int>(((days % 7) + 11) % 7);
}

std::string GeneralDate(const DateTime& d) {
    return std::to_string(d.Month) + "/" + std::to_string(d.Day) + "/" + std::to_string(d.Year);
}

std::string LongDate(const DateTime& d) {
    // Only the month is clamped, to keep the name index in range.
    int month = Clamp(d.Month, 1, 12);
    std::string text(DayNames[static_cast<size_t>(DayOfWeek(d.Year, month, d.Day))]);
    text += ", ";
    text += MonthNames[static_cast<size_t>(month - 1)];
    text += " " + std::to_string(d.Day) + ", " + std::to_string(d.Year);
    return text;
}

std::string LongTime(const DateTime& d) {
    int hour = Clamp(d.Hour, 0, 23);
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(h12) + ":" + TwoDigits(d.Minute) + ":" + TwoDigits(d.Second) +
           (hour < 12 ? " AM" : " PM");
}

std::string LibrarySaveStamp(const DateTime& d) {
    return LongDate(d) + " " + LongTime(d);
}

}  // namespace tolvane
