#pragma once
// The combinations a search evaluated, kept for the sensitivities and the graphs of the record.
//
// Each evaluated combination is its result, rounded to single precision, and the value and step
// of every variable the formula uses. Readers only ever ask, per variable, for the lowest and
// highest result among the combinations with the variable at some value, so the combinations
// are not kept one by one: per variable and distinct (value, step) the lowest and highest result
// are. Minimum and maximum do not depend on the order they are taken in, so the extremes and
// curves read from here are those a line-by-line reading of every combination would give, at a
// memory cost set by the number of sample values instead of the number of combinations.
//
// Entries pass through a buffer of 50, as a written file would receive them: only flushed
// entries count, and a search that ends without its last flush leaves its last entries out.

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace tolvane {

class Workspace;
struct SensitivityExtremes;
struct GraphCurves;

class CombinationData {
  public:
    static constexpr int BufferSize = 50;
    // The most sample points a variable may have in a calculation: what is kept per variable
    // grows with its sample points, not with the combinations.
    static constexpr double MaxSamplePoints = 100000;

    // Record set-up: nothing gathered, no header, an empty buffer.
    void Reset();

    // The combination now held in the workspace's calculation arrays gave `result`.
    // A full buffer is flushed with the header values given.
    void Add(const Workspace& ws, double result, int scanVar, double comboCount);

    // Extremes gathered elsewhere from `count` combinations (per variable, the lowest and
    // highest single-precision result at each value and step), standing for `count` calls of Add
    // with those combinations: the buffer counts and flushes come out as those calls leave them.
    // Their extremes count at once, as if flushed (a search that uses this ends with its flush).
    struct Gathered {
        struct Point {
            double Value = 0, Step = 0;
            double Low = 1e30, High = -1e30;
        };
        std::vector<std::pair<int, std::vector<Point>>> Variables;  // var, its points
    };
    void AddGathered(const Gathered& g, long long count, int scanVar, double comboCount);

    // Takes the buffered entries in; the first flush of a record also takes the header
    // (the scan variable and the planned number of evaluations).
    void Flush(int scanVar, double comboCount);

    // The flush at the end of a search: made unless a buffer has just been flushed full.
    void FlushAtEnd(int scanVar, double comboCount);

    bool HeaderWritten() const { return headerWritten_; }
    int HeaderScanVar() const { return headerScanVar_; }
    double HeaderComboCount() const { return headerComboCount_; }
    int BufferCount() const { return bufferCount_; }
    long long Flushes() const { return flushes_; }
    long long Entries() const { return entries_; }
    // The (value, step) points kept over all variables: the size of what is gathered.
    size_t KeptPoints() const;

    // Per variable, the extreme results with the variable at its lowest and highest sample,
    // judged by the variables' bounds as they are now.
    void FillExtremes(const Workspace& ws, SensitivityExtremes& extremes) const;

    // Lowest and highest result at each sample of variable v (sized by its sample count now),
    // with the middle curve at fraction d of the way up.
    bool FillCurves(Workspace& ws, int v, double d, GraphCurves& curves) const;

  private:
    struct Extent {
        double Low = 1e30;
        double High = -1e30;
    };
    struct Entry {
        double Result = 0;
        std::vector<std::pair<int, std::pair<double, double>>> Values;  // var, (value, step)
    };
    using Buckets = std::map<std::pair<double, double>, Extent>;

    void Commit(const Entry& e);

    std::vector<Entry> buffer_;
    long long gatheredInBuffer_ = 0;  // gathered entries the buffer stands for
    int bufferCount_ = 0;
    bool recreate_ = true;
    bool headerWritten_ = false;
    int headerScanVar_ = 0;
    double headerComboCount_ = 0;
    long long flushes_ = 0;
    long long entries_ = 0;
    std::vector<Buckets> perVariable_;  // indexed by variable record number
};

}  // namespace tolvane
