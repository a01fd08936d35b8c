#pragma once
// The working arrays of one record calculation. They are rebuilt at the start of every record
// calculation; the formula expansion and the special forms DER and INT read them while a
// calculation runs. Per-variable vectors are indexed by variable record number, 0..VarCount+1.

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

struct CalcArrays {
    std::vector<int> VarUsed;          // 1 when the formula being calculated uses the variable
    std::vector<double> VarValue;      // current value; slot 0 holds the ScanOnly flag
    std::vector<int> VarIndex;         // current sample number, 0-based
    std::vector<double> VarStep;       // linear step; 0 for logarithmic variables
    std::vector<double> VarDecades;    // decades spanned by a logarithmic variable
    std::vector<double> SampleCounts;  // the odometer's sample count per variable, -1 unknown
    // 1 for a variable the record holds at one value although its bounds differ: a worst-case
    // record's Dynamic variables stand at their application values. The odometer and the
    // searches leave such a variable at its VarValue and count no combinations for it.
    std::vector<int> VarHeld;

    // Filled by the formula expansion: the name of every variable it met, per variable.
    std::vector<std::string> UsedVarNames;
    // Application values of the Dynamic variables at the combinations that gave the smallest and
    // the largest result; a record named ..._MIN / ..._MAX reads them instead of VarValue. They
    // outlive Reset, because the worst-case records are calculated after their parent.
    std::vector<double> MinAppValue;
    std::vector<double> MaxAppValue;

    int CalcRec = 0;  // record being calculated
    // Evaluations made so far for CalcRec. A search passes two billion of them in minutes.
    std::int64_t ComboDone = 0;

    double SampleCount = 0;  // the count last worked out by SampleSetup
    double ComboCount = 1;   // number of combinations
    int VaryCount = 0;       // used variables with Minimum != Maximum
    int FirstCombination = 1;

    bool Held(int v) const {
        auto i = static_cast<size_t>(v);
        return i < VarHeld.size() && VarHeld[i] == 1;
    }

    // Empties every array and sizes it for `varCount` variables (slots 0..varCount+1).
    void Reset(int varCount) {
        size_t n = static_cast<size_t>(varCount < 0 ? 0 : varCount) + 2;
        VarUsed.assign(n, 0);
        VarValue.assign(n, 0.0);
        VarIndex.assign(n, 0);
        VarStep.assign(n, 0.0);
        VarDecades.assign(n, 0.0);
        SampleCounts.clear();
        VarHeld.assign(n, 0);
        UsedVarNames.assign(n, std::string());
        SampleCount = 0;
        ComboCount = 1;
        VaryCount = 0;
        FirstCombination = 1;
    }
};

}  // namespace tolvane
