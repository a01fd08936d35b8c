/*
 * Keeps, for each variable and each (sample value, step) it took, the lowest and highest result
 * seen there. Add buffers one entry per evaluation and commits a whole buffer to the buckets at
 * each Flush. AddGathered merges extremes already gathered elsewhere straight into the buckets and
 * only counts its combinations into the buffer. Reset must come before a record's first Add.
 * FillExtremes and FillCurves read the buckets once the data is complete.
 */
#include "calc/CombinationData.h"

#include <algorithm>

#include "formula/Sampling.h"
#include "stats/GraphCurves.h"
#include "stats/SensitivityExtremes.h"
#include "workspace/Workspace.h"

namespace tolvane {

// recreate_ set to true makes the next Add or AddGathered start from an empty buffer.
void CombinationData::Reset() {
    buffer_.clear();
    gatheredInBuffer_ = 0;
    bufferCount_ = 0;
    recreate_ = true;
    headerWritten_ = false;
    headerScanVar_ = 0;
    headerComboCount_ = 0;
    flushes_ = 0;
    entries_ = 0;
    perVariable_.clear();
}

// The result is stored at single precision. n is the shortest of the three arrays, so no index
// runs past any of them. Slot 0 is skipped.
void CombinationData::Add(const Workspace& ws, double result, int scanVar, double comboCount) {
    // After a flush the buffer starts again from empty.
    if (recreate_) {
        buffer_.clear();
        bufferCount_ = 0;
        recreate_ = false;
    }
    Entry e;
    e.Result = SinglePrecision(result);
    const CalcArrays& c = ws.Calc;
    size_t n = std::min({c.VarUsed.size(), c.VarValue.size(), c.VarStep.size()});
    for (size_t i = 1; i < n; ++i)
        if (c.VarUsed[i] == 1)
            e.Values.push_back({static_cast<int>(i), {c.VarValue[i], c.VarStep[i]}});
    buffer_.push_back(std::move(e));
    ++bufferCount_;
    if (bufferCount_ == BufferSize) Flush(scanVar, comboCount);
}

// These combinations have no Entry in buffer_; gatheredInBuffer_ lets Flush count them anyway.
// With a buffer of 10 holding 4, a count of 15 takes 6, flushes, then takes 9 and leaves them
// buffered.
void CombinationData::AddGathered(const Gathered& g, long long count, int scanVar,
                                  double comboCount) {
    // The extremes go in at once: minimum and maximum do not depend on when they are taken.
    for (const auto& [v, points] : g.Variables) {
        auto i = static_cast<size_t>(v);
        if (perVariable_.size() <= i) perVariable_.resize(i + 1);
        for (const Gathered::Point& p : points) {
            Extent& x = perVariable_[i][{p.Value, p.Step}];
            x.Low = std::min(x.Low, p.Low);
            x.High = std::max(x.High, p.High);
        }
    }
    // As many calls of Add: a buffer's worth at a time.
    while (count > 0) {
        if (recreate_) {
            buffer_.clear();
            bufferCount_ = 0;
            recreate_ = false;
        }
        long long take = std::min<long long>(count, BufferSize - bufferCount_);
        gatheredInBuffer_ += take;
        bufferCount_ += static_cast<int>(take);
        count -= take;
        if (bufferCount_ == BufferSize) Flush(scanVar, comboCount);
    }
}

// The header keeps the scanVar and comboCount of the first flush only; later calls do not change
// it.
void CombinationData::Flush(int scanVar, double comboCount) {
    if (!headerWritten_) {
        headerWritten_ = true;
        headerScanVar_ = scanVar;
        headerComboCount_ = comboCount;
    }
    for (const Entry& e : buffer_) Commit(e);
    entries_ += static_cast<long long>(buffer_.size()) + gatheredInBuffer_;
    gatheredInBuffer_ = 0;
    buffer_.clear();
    recreate_ = true;
    ++flushes_;
}

// A count equal to BufferSize means Add or AddGathered has just flushed. Skipping that case avoids
// counting a second, empty flush. After Reset an empty buffer still flushes once and writes the
// header.
void CombinationData::FlushAtEnd(int scanVar, double comboCount) {
    if (bufferCount_ < BufferSize) Flush(scanVar, comboCount);
}

void CombinationData::Commit(const Entry& e) {
    for (const auto& [v, key] : e.Values) {
        auto i = static_cast<size_t>(v);
        if (perVariable_.size() <= i) perVariable_.resize(i + 1);
        Extent& x = perVariable_[i][key];
        x.Low = std::min(x.Low, e.Result);
        x.High = std::max(x.High, e.Result);
    }
}

// The total number of (value, step) buckets over all variables.
size_t CombinationData::KeptPoints() const {
    size_t n = 0;
    for (const Buckets& b : perVariable_) n += b.size();
    return n;
}

// Variables beyond the Var table's rows are not reported. Each bucket adds two points, its low and
// its high.
void CombinationData::FillExtremes(const Workspace& ws, SensitivityExtremes& extremes) const {
    for (size_t i = 1; i < perVariable_.size(); ++i) {
        int v = static_cast<int>(i);
        if (v > ws.Var.Rows()) break;
        const VariableRecord& var = ws.Var[v];
        for (const auto& [key, x] : perVariable_[i]) {
            extremes.Add(v, var, key.first, key.second, x.Low);
            extremes.Add(v, var, key.first, key.second, x.High);
        }
    }
}

// SampleSetup sets ws.Calc.SampleCount as a side effect, and that count sizes the curves. Returns
// false only for a variable index outside the table.
bool CombinationData::FillCurves(Workspace& ws, int v, double d, GraphCurves& curves) const {
    if (v < 1 || v > ws.Var.Rows()) return false;
    SampleSetup(ws, v);
    curves.Reset(static_cast<int>(ws.Calc.SampleCount));
    auto i = static_cast<size_t>(v);
    if (i < perVariable_.size()) {
        const VariableRecord& var = ws.Var[v];
        for (const auto& [key, x] : perVariable_[i]) {
            int k = GraphSampleNumber(var, key.first, key.second);
            curves.Add(k, x.Low);
            curves.Add(k, x.High);
        }
    }
    curves.FinishMid(d);
    return true;
}

}  // namespace tolvane
