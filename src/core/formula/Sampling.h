#pragma once
// The sample points of the variables and the odometer that steps through every combination of
// them, and the whole-word replacement that writes numbers into formula texts.

#include <cmath>
#include <string>
#include <string_view>

#include "workspace/Workspace.h"

namespace tolvane {

// Base-10 logarithms of the sampling use this divisor, as written, not the exact ln 10.
inline constexpr double SamplingLn10 = 2.30258509;

// Works out Calc.SampleCount and VarStep(v) (linear) or VarDecades(v) (logarithmic) for
// variable v. Returns false, leaving SampleCount as it was, when the arithmetic fails (one
// sample, or a logarithmic bound of 0 or less).
bool SampleSetup(Workspace& ws, int v);

// Whether every sample point of variable v, and the logarithms its logarithmic points are
// worked from, are ordinary finite numbers: a logarithmic bound at or below zero, or below the
// smallest normal double, or a range so wide that its points overflow, cannot be sampled.
// Leaves Calc.SampleCount as it was.
bool SamplePointsRepresentable(Workspace& ws, int v);

// The value of sample k of variable v as the odometer reaches it: linear samples are the
// previous value plus VarStep, logarithmic ones Minimum * 10^(k/(Samples-1)), and the last
// sample is Maximum.
inline double NextSampleValue(const VariableRecord& var, double step, double previous, int k,
                              double count) {
    if (k == static_cast<int>(count) - 1) return var.Maximum;
    if (var.Scale == 0) return previous + step;
    return var.Minimum * std::pow(10.0, static_cast<double>(k) / (var.Samples - 1));
}
inline double NextSampleValue(const Workspace& ws, int v, double previous, int k, double count) {
    return NextSampleValue(ws.Var[v], ws.Calc.VarStep[static_cast<size_t>(v)], previous, k, count);
}

// Counts the combinations of a record: every used variable whose Minimum differs from its
// Maximum and that the record does not hold is set up and multiplies ComboCount; every variable
// but the held ones starts at its Minimum, each with sample number 0, and the odometer is made
// ready for its first call. VarUsed and VarHeld must be filled in.
void CountCombinations(Workspace& ws);

// Moves VarValue and VarIndex of every variable to the next combination; variable 1 changes
// fastest. The first call for a record leaves every variable at its Minimum; a held variable
// keeps its value throughout.
void NextCombination(Workspace& ws);

// NextCombination, call after call, for a search that moves the odometer itself: between the
// carries only variable 1 moves on, and that step is taken without going through the others
// (their places are looked at once per turn of variable 1). Exactly what NextCombination does;
// Forget() whenever something else has set the odometer.
class OdometerSteps {
  public:
    explicit OdometerSteps(Workspace& ws) : ws_(ws) {}
    void Next() {
        CalcArrays& c = ws_.Calc;
        if (quiet_ && c.VarIndex[1] + 1 <= count_ - 1) {
            int k = c.VarIndex[1] + 1;
            c.VarValue[1] = NextSampleValue(ws_, 1, c.VarValue[1], k, count_);
            c.VarIndex[1] = k;
            c.SampleCount = lastCount_;
            return;
        }
        Carry();
    }
    // Up to `most` calls of Next at once, as long as they only move variable 1 on: the value
    // each call leaves in VarValue[1] goes to values[i * stride], and the odometer is left as
    // the last of them leaves it. Returns how many calls were made (0 when the next one would
    // carry, or is not known to be quiet).
    size_t NextQuietly(size_t most, double* values, size_t stride) {
        if (!quiet_) return 0;
        CalcArrays& c = ws_.Calc;
        const VariableRecord& first = ws_.Var[1];
        const double step = c.VarStep[1];
        int k = c.VarIndex[1];
        double v = c.VarValue[1];
        size_t n = 0;
        for (; n < most && k + 1 <= count_ - 1; ++n) {
            ++k;
            v = NextSampleValue(first, step, v, k, count_);
            values[n * stride] = v;
        }
        if (n > 0) {
            c.VarValue[1] = v;
            c.VarIndex[1] = k;
            c.SampleCount = lastCount_;
        }
        return n;
    }
    void Forget() { quiet_ = false; }

  private:
    // NextCombination itself, after which the quiet steps are looked for again.
    void Carry();
    // Whether the next call only moves variable 1 on: it varies, has not reached its last
    // sample, and no other variable stands past its last one.
    bool OnlyFirstMoves();

    Workspace& ws_;
    bool quiet_ = false;    // the other variables were found in place since the last carry
    double count_ = 0;      // variable 1's sample count
    double lastCount_ = 0;  // the last variable's, which each call leaves in SampleCount
};

// text with every whole-word occurrence of name replaced by "(" + value + ")". A letter, digit
// on either side, or an "_" after it, makes an occurrence part of a longer word.
std::string SubstituteName(std::string_view text, std::string_view name, std::string_view value);

}  // namespace tolvane
