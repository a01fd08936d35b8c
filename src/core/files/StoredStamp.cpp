/*
 * Turns a stored stamp into the General Date form: ToGeneralDate tries the numeric month/day/year
 * form first, then the long form with weekday and month name, and both end in MakeDate, which
 * checks the ranges before any field of the date is set.
 */
#include "files/StoredStamp.h"

#include <array>
#include <cctype>
#include <charconv>

#include "workspace/DateStamps.h"

namespace tolvane {

namespace {

constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Reads a whole number of at most six digits at pos, moving pos past it.
bool ReadNumber(std::string_view s, size_t& pos, int& value) {
    // Six digits at most keeps the value within int, so from_chars cannot overflow.
    size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 6)
        ++pos;
    if (pos == start) return false;
    std::from_chars(s.data() + start, s.data() + pos, value);
    return true;
}

bool MakeDate(int month, int day, int year, DateTime& d) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999) return false;
    d.Year = year;
    d.Month = month;
    d.Day = day;
    return true;
}

bool ParseShortDate(std::string_view s, DateTime& d) {
    size_t pos = 0;
    int month = 0, day = 0, year = 0;
    // Anything after the year, such as a time, is left unread; e.g. "12/13/2026 10:00" gives month
    // 12, day 13, year 2026.
    if (!ReadNumber(s, pos, month) || pos >= s.size() || s[pos++] != '/') return false;
    if (!ReadNumber(s, pos, day) || pos >= s.size() || s[pos++] != '/') return false;
    return ReadNumber(s, pos, year) && MakeDate(month, day, year, d);
}

bool ParseLongDate(std::string_view s, DateTime& d) {
    // The weekday before the first ", " is skipped unchecked; "Sunday, December 13, 2026" leaves
    // "December 13, 2026", which matches index 11 and so month 12.
    size_t comma = s.find(", ");
    if (comma == std::string_view::npos) return false;
    std::string_view rest = s.substr(comma + 2);
    for (size_t m = 0; m < MonthNames.size(); ++m) {
        std::string_view name = MonthNames[m];
        if (!rest.starts_with(name) || rest.size() <= name.size() || rest[name.size()] != ' ')
            continue;
        size_t pos = name.size() + 1;
        int day = 0, year = 0;
        if (!ReadNumber(rest, pos, day) || rest.substr(pos, 2) != ", ") return false;
        pos += 2;
        return ReadNumber(rest, pos, year) && MakeDate(static_cast<int>(m) + 1, day, year, d);
    }
    return false;
}

}  // namespace

std::string ToGeneralDate(std::string_view stamp) {
    while (!stamp.empty() && stamp.front() == ' ') stamp.remove_prefix(1);
    DateTime d;
    if (ParseShortDate(stamp, d) || ParseLongDate(stamp, d)) return GeneralDate(d);
    return std::string(stamp);
}

}  // namespace tolvane
