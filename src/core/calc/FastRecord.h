#pragma once
// A record's formula compiled once for a whole calculation, with every record it refers to
// compiled as well, and evaluated per combination without building any text. Each referenced
// record is a step of its own whose value feeds the steps that name it, just as the expansion
// writes a record's value into the text that names it.
//
// Build refuses the record (nothing is returned) whenever the compiled steps might not give
// exactly what the expansion gives: circular references, records read through the worst-case
// application values, undefined terms, empty referenced formulas, DER and INT, or any text the
// compiled form does not take on. EvaluateRun leaves out each combination it cannot be sure of;
// that combination is then worked through the text.

#include <optional>
#include <span>
#include <vector>

#include "calc/CalcRun.h"
#include "formula/CompiledFormula.h"

namespace tolvane {

class FastRecord {
  public:
    // Working memory of one thread.
    struct Scratch {
        std::vector<FastScratch> Steps;
        // Evaluating a run of rows: per step its results and whether they hold, its slots.
        std::vector<std::vector<double>> StepRows;
        std::vector<std::vector<uint8_t>> StepGood;
        std::vector<uint8_t> StepChanges;
        std::vector<FastColumn> Columns;
    };

    // Rows taken together at most, and the length below which a run takes in more variables.
    static constexpr size_t MaxRun = 512;
    static constexpr size_t MinRun = 64;

    // Where the run of rows that starts at `first` ends: the rows after it that differ from it
    // only in the variables marked in `changing` (by position), at most MaxRun rows. Those are
    // the variables in which the row after it differs, and while the run is shorter than
    // MinRun the next ones that change as well: in odometer order a run is one turn of the
    // fastest variable, or of the fastest few.
    static size_t RunEnd(const double* rows, size_t width, size_t count, size_t first,
                         std::vector<uint8_t>& changing);

    // The plan of the record being calculated (ws.Calc.CalcRec).
    static std::optional<FastRecord> Build(const Workspace& ws);

    // The variables the formula reads, by record number, ascending: the order of the values in a
    // row.
    const std::vector<int>& Variables() const { return variables_; }

    Scratch MakeScratch() const;

    // Evaluates the rows [first, end) of a run (RunEnd) of rows of variable values (row r at
    // rows + r * Variables().size()): result[r] is the record's value and compiled[r] 1, or
    // compiled[r] 0 when that row has to be worked through the text (an evaluation failed, or
    // the compiled form was unsure). result and compiled hold a place for every row of the table.
    void EvaluateRun(const double* rows, size_t first, size_t end,
                     const std::vector<uint8_t>& changing, std::span<double> result,
                     std::span<uint8_t> compiled, Scratch& scratch) const;

  private:
    struct Source {
        bool FromStep = false;
        int Index = 0;  // a step, or a position in variables_
    };
    struct Step {
        CompiledFormula Formula;
        std::vector<Source> Slots;
    };
    class Builder;

    std::vector<Step> steps_;  // a referenced record comes before the steps that read it
    std::vector<int> variables_;
};

}  // namespace tolvane
