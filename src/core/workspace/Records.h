#pragma once
// The rows of the three record tables. A record is blank when the user has typed nothing
// into its text fields; blank records do not count towards a table's record count.

#include <string>

namespace tolvane {

inline constexpr double NoLowLimitValue = -1e30;
inline constexpr double NoHighLimitValue = 1e30;

// Where a record's calculation stands; the Worksheet file keeps the number. A file may hold
// another number: 2 (an older "not calculated") is taken as No, any other number is kept as
// read and counts as calculated when it is not above 0.
enum class Calculated : int { ByQuickCalc = -1, ByStandardCalc = 0, No = 1, NoOld = 2 };

inline bool IsCalculated(Calculated state) {
    return static_cast<int>(state) <= 0;
}

struct WorksheetRecord {
    std::string Status = "Incomplete";
    std::string Name;
    std::string Description;
    std::string Formula;
    double MinLimit = NoLowLimitValue;
    double Minimum = 0;
    double Average = 0;
    double Maximum = 0;
    double MaxLimit = NoHighLimitValue;
    double OutsideProb = 0;
    double Estimate = 0;
    double ResultPeaking = 2.8;
    Calculated CalcState = Calculated::No;
    double Typical = 0;
    std::string ResultsText;
    std::string SensitivityText;
    std::string GraphText;

    bool IsBlank() const { return Name.empty() && Description.empty() && Formula.empty(); }
};

struct VariableRecord {
    std::string Name;
    std::string Description;
    double Minimum = NoLowLimitValue;
    double Maximum = NoLowLimitValue;  // the low marker: "not entered", not "no limit"
    int Scale = 0;                     // 0 linear ("LIN"), 1 logarithmic ("LOG")
    int Samples = 2;
    double Peaking = 2.8;
    double Skew = 0.5;
    std::string Type = "Stat";  // "Stat" or "Dyn"

    bool IsBlank() const { return Name.empty() && Description.empty(); }
};

struct EquationRecord {
    std::string Name;
    std::string Description;
    std::string Formula;

    bool IsBlank() const { return Name.empty() && Description.empty() && Formula.empty(); }
};

}  // namespace tolvane
