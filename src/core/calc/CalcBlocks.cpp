#include "calc/CalcBlocks.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>

#include "calc/CalcDriver.h"
#include "calc/EvaluateCombination.h"
#include "calc/StandardCalc.h"
#include "calc/WorkerCrew.h"
#include "formula/Sampling.h"
#include "stats/SensitivityExtremes.h"

namespace tolvane {

namespace {

constexpr int UsualBlockSize = 2048;

// The compute-time note times the evaluations from the second (the first warms the caches up) to
// the eleventh, ten in all, and is made once the eleventh is recorded.
constexpr int TimingStart = 2;
constexpr int TimedEvaluations = 10;
constexpr int TimingEnd = TimingStart + TimedEvaluations - 1;

struct Block {
    size_t Count = 0;
    std::vector<double> Values;     // Count rows of the plan's variables
    std::vector<double> Results;    // Count results
    std::vector<uint8_t> Compiled;  // 1 where the compiled evaluation answered
    // The combination data of the compiled combinations, gathered by the worker.
    CombinationData::Gathered Data;
    long long DataCount = 0;
    std::vector<size_t> LastPoint;  // per variable, the point the row before went to
    // Whether every row compiled, and then the lowest and highest result.
    bool AllCompiled = false;
    double Low = 0, High = 0;
};

// A thread's working memory.
struct Worker {
    FastRecord::Scratch Plan;
    std::vector<uint8_t> Changing;  // per variable, whether it changes within the run
    std::vector<double> Kept;       // the run's results as the combination data keeps them
    // Per variable that changes within runs, the point of each row of the last run: the next
    // run mostly repeats them. RunFrom is where that run starts in the block being evaluated,
    // when every row of it found its point there (NoRun otherwise).
    std::vector<std::vector<size_t>> RunPoints;
    std::vector<size_t> RunFrom, RunLength;
};

constexpr size_t NoRun = ~size_t{0};

// Where the odometer stands: what NextCombination reads and moves.
struct Odometer {
    std::vector<double> Value;
    std::vector<int> Index;
    int First = 1;
    double SampleCount = 0;

    void Save(const CalcArrays& c) {
        Value = c.VarValue;
        Index = c.VarIndex;
        First = c.FirstCombination;
        SampleCount = c.SampleCount;
    }
    void Restore(CalcArrays& c) const {
        // Slot 0 is the scan-only flag, which the search leaves alone.
        double flag = c.VarValue.empty() ? 0 : c.VarValue[0];
        c.VarValue = Value;
        if (!c.VarValue.empty()) c.VarValue[0] = flag;
        c.VarIndex = Index;
        c.FirstCombination = First;
        c.SampleCount = SampleCount;
    }
};

// Blocks taken together, with the odometer as it stood before and after them.
struct Window {
    std::vector<Block> Blocks;
    Odometer Before, After;
    std::vector<double> Steps;  // per plan variable, its step while these were taken
    size_t Count = 0;
    std::atomic<size_t> Claimed{0};  // blocks handed to a thread so far
};

class BlockRun {
  public:
    BlockRun(CalcRun& run, const FastRecord& plan, int threads)
        : run_(run), plan_(plan), threads_(std::max(threads, 1)), width_(plan.Variables().size()) {
        size_t size = static_cast<size_t>(CalcBlockSize(run.Ws));
        // Blocks get their memory when first taken: a small search needs little.
        for (Window& w : windows_)
            w.Blocks.resize(
                static_cast<size_t>(std::max(threads_ * 2, std::min(threads_ * 8, 16))));
        workers_.resize(static_cast<size_t>(threads_));
        for (Worker& w : workers_) {
            w.Plan = plan.MakeScratch();
            w.RunPoints.resize(width_);
            w.RunFrom.resize(width_);
            w.RunLength.resize(width_);
        }
        gather_ = run.Rec.HasVariables;
        rawData_ = run.Ws.Prefs.RawDataOn;
        idleYield_ = run.UserUi.YieldDoesNothing();
        // A search of one block is worked on the calling thread alone.
        if (threads_ > 1 && run.Ws.Calc.ComboCount > static_cast<double>(size))
            crew_ = std::make_unique<WorkerCrew>(
                threads_ - 1, [this](int t) { EvaluateWindow(*evaluating_, t); },
                run.Ws.PinWorkers);
    }

    void Run() {
        const double total = run_.Ws.Calc.ComboCount;
        double taken = 0;
        size_t current = 0;
        Take(windows_[0], total, taken);
        EvaluateOnAllThreads(windows_[0]);
        Take(windows_[1], total, taken);
        while (windows_[current].Count > 0) {
            Window& now = windows_[current];
            Window& next = windows_[(current + 1) % 3];
            Window& after = windows_[(current + 2) % 3];
            // The next window is evaluated on the workers while this one is recorded and the
            // one after it taken; the odometer stands after the next window now.
            if (crew_ && next.Count > 0) {
                evaluating_ = &next;
                crew_->Start();
            }
            bool stopped = false;
            size_t recorded = Record(now, stopped);
            if (stopped) {
                quit_.store(true);
                if (crew_) crew_->Wait();
                // Back to where the odometer stood at the combination the search ended on.
                now.Before.Restore(run_.Ws.Calc);
                for (size_t i = 0; i < recorded; ++i) NextCombination(run_.Ws);
                return;
            }
            // Recording set variable values; the odometer goes on from where the taking left it.
            next.After.Restore(run_.Ws.Calc);
            steps_.Forget();
            Take(after, total, taken);
            // The calling thread takes what is left of the next window.
            EvaluateWindow(next, 0);
            if (crew_) crew_->Wait();
            current = (current + 1) % 3;
        }
    }

  private:
    // Moves the odometer through the window's combinations, keeping their values.
    void Take(Window& w, double total, double& taken) {
        CalcArrays& c = run_.Ws.Calc;
        w.Before.Save(c);
        const std::vector<int>& vars = plan_.Variables();
        size_t size = static_cast<size_t>(CalcBlockSize(run_.Ws));
        w.Count = 0;
        // The first windows are short, so that every thread has work soon; they double until
        // they are whole.
        const bool firstMoves = width_ > 0 && vars[0] == 1;
        const size_t blocks = std::min(w.Blocks.size(), ramp_);
        ramp_ = std::min(w.Blocks.size(), 2 * ramp_);
        for (size_t i = 0; i < w.Blocks.size(); ++i) {
            Block& b = w.Blocks[i];
            b.Count = taken < total && i < blocks ? static_cast<size_t>(std::min<double>(
                                                        static_cast<double>(size), total - taken))
                                                  : 0;
            if (b.Results.size() < b.Count) {
                b.Values.resize(size * width_);
                b.Results.resize(size);
                b.Compiled.resize(size);
            }
            // Between carries only variable 1 moves on: its values are taken a stretch at a
            // time, and the rows copy the other values from the row before.
            for (size_t r = 0; r < b.Count;) {
                double* row = b.Values.data() + r * width_;
                if (size_t quiet =
                        r > 0 && firstMoves ? steps_.NextQuietly(b.Count - r, row, width_) : 0) {
                    for (size_t q = 0; q < quiet; ++q, row += width_)
                        for (size_t k = 1; k < width_; ++k) row[k] = row[k - width_];
                    r += quiet;
                    continue;
                }
                steps_.Next();
                for (size_t k = 0; k < width_; ++k)
                    row[k] = c.VarValue[static_cast<size_t>(vars[k])];
                ++r;
            }
            taken += static_cast<double>(b.Count);
            w.Count += b.Count;
        }
        w.Steps.resize(width_);
        for (size_t k = 0; k < width_; ++k) {
            auto i = static_cast<size_t>(vars[k]);
            w.Steps[k] = i < c.VarStep.size() ? c.VarStep[i] : 0;
        }
        w.After.Save(c);
        w.Claimed.store(0);
    }

    void EvaluateBlock(const Window& w, Block& b, Worker& worker) const {
        const std::vector<int>& vars = plan_.Variables();
        b.DataCount = 0;
        b.AllCompiled = false;
        if (gather_) {
            b.LastPoint.assign(width_, 0);
            b.Data.Variables.resize(width_);
            for (size_t k = 0; k < width_; ++k) {
                b.Data.Variables[k].first = vars[k];
                b.Data.Variables[k].second.clear();
                worker.RunFrom[k] = NoRun;
            }
        }
        const double* rows = b.Values.data();
        for (size_t i = 0; i < b.Count;) {
            if (quit_.load(std::memory_order_relaxed)) return;
            size_t end = FastRecord::RunEnd(rows, width_, b.Count, i, worker.Changing);
            plan_.EvaluateRun(rows, i, end, worker.Changing, b.Results, b.Compiled, worker.Plan);
            if (gather_) GatherRun(w, b, i, end, worker);
            i = end;
        }
        // What lets the quiet recording add the block up by its sums alone.
        if (!idleYield_) return;
        bool all = true;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (size_t i = 0; i < b.Count; ++i) {
            all = all && b.Compiled[i];
            low = std::min(low, b.Results[i]);
            high = std::max(high, b.Results[i]);
        }
        b.AllCompiled = all;
        b.Low = low;
        b.High = high;
    }

    // The point of variable k at `value` among those the block gathered, added when new.
    size_t PointOf(const Window& w, Block& b, size_t k, double value) const {
        auto& points = b.Data.Variables[k].second;
        size_t& last = b.LastPoint[k];
        auto here = [&](size_t j) {
            return j < points.size() && points[j].Value == value && points[j].Step == w.Steps[k];
        };
        // Rows mostly repeat the point of the row before or go on to the one after it.
        size_t j = here(last) ? last : here(last + 1) ? last + 1 : points.size();
        if (j == points.size())
            for (size_t q = 0; q < points.size(); ++q)
                if (here(q)) {
                    j = q;
                    break;
                }
        if (j == points.size())
            points.push_back(CombinationData::Gathered::Point{value, w.Steps[k]});
        last = j;
        return j;
    }

    // The combination data of the compiled rows of a run: a variable that keeps its value
    // through the run takes the run's lowest and highest result at once.
    void GatherRun(const Window& w, Block& b, size_t first, size_t end, Worker& worker) const {
        const size_t n = end - first;
        worker.Kept.resize(n);
        double low = 1e30, high = -1e30;
        long long count = 0;
        for (size_t r = 0; r < n; ++r) {
            if (!b.Compiled[first + r]) continue;
            double kept = SinglePrecision(b.Results[first + r]);
            worker.Kept[r] = kept;
            low = std::min(low, kept);
            high = std::max(high, kept);
            ++count;
        }
        if (count == 0) return;
        b.DataCount += count;
        const double* head = b.Values.data() + first * width_;
        for (size_t k = 0; k < width_; ++k) {
            auto& points = b.Data.Variables[k].second;
            if (!worker.Changing[k]) {
                CombinationData::Gathered::Point& p = points[PointOf(w, b, k, head[k])];
                p.Low = std::min(p.Low, low);
                p.High = std::max(p.High, high);
                continue;
            }
            std::vector<size_t>& cached = worker.RunPoints[k];
            if (cached.size() < n) cached.resize(n, 0);
            // A run with the very values of the run before meets the same points.
            bool repeat = worker.RunFrom[k] != NoRun && worker.RunLength[k] == n;
            const double* before = b.Values.data() + (repeat ? worker.RunFrom[k] * width_ : 0);
            for (size_t r = 0; r < n && repeat; ++r)
                repeat = std::bit_cast<uint64_t>(before[r * width_ + k]) ==
                         std::bit_cast<uint64_t>(head[r * width_ + k]);
            if (!repeat) {
                // A stretch of rows with one value (a slower variable of the run keeps its
                // point for a turn of the faster ones) meets one point, with the stretch's
                // lowest and highest.
                for (size_t r = 0; r < n;) {
                    const double value = head[r * width_ + k];
                    size_t e = r + 1;
                    while (e < n && std::bit_cast<uint64_t>(head[e * width_ + k]) ==
                                        std::bit_cast<uint64_t>(value))
                        ++e;
                    double lo = 1e30, hi = -1e30;
                    bool any = false;
                    for (size_t q = r; q < e; ++q) {
                        if (!b.Compiled[first + q]) continue;
                        lo = std::min(lo, worker.Kept[q]);
                        hi = std::max(hi, worker.Kept[q]);
                        any = true;
                    }
                    if (any) {
                        size_t j = cached[r];
                        if (j >= points.size() || points[j].Value != value ||
                            points[j].Step != w.Steps[k])
                            j = PointOf(w, b, k, value);
                        for (size_t q = r; q < e; ++q) cached[q] = j;
                        CombinationData::Gathered::Point& p = points[j];
                        p.Low = std::min(p.Low, lo);
                        p.High = std::max(p.High, hi);
                    }
                    r = e;
                }
                worker.RunFrom[k] = count == static_cast<long long>(n) ? first : NoRun;
                worker.RunLength[k] = n;
                continue;
            }
            for (size_t r = 0; r < n; ++r) {
                if (!b.Compiled[first + r]) continue;
                CombinationData::Gathered::Point& p = points[cached[r]];
                p.Low = std::min(p.Low, worker.Kept[r]);
                p.High = std::max(p.High, worker.Kept[r]);
            }
        }
    }

    void EvaluateOnAllThreads(Window& w) {
        if (crew_ && w.Count > 0) {
            evaluating_ = &w;
            crew_->Start();
        }
        EvaluateWindow(w, 0);
        if (crew_) crew_->Wait();
    }

    // Evaluates the window's blocks not yet claimed by another thread.
    void EvaluateWindow(Window& w, int thread) {
        Worker& worker = workers_[static_cast<size_t>(thread)];
        for (;;) {
            size_t i = w.Claimed.fetch_add(1);
            if (i >= w.Blocks.size()) return;
            EvaluateBlock(w, w.Blocks[i], worker);
        }
    }

    // Records the window in order; returns how many combinations were recorded.
    size_t Record(Window& w, bool& stopped) {
        Workspace& ws = run_.Ws;
        const std::vector<int>& vars = plan_.Variables();
        size_t recorded = 0;
        for (const Block& b : w.Blocks) {
            for (size_t i = 0; i < b.Count; ++i) {
                if (size_t quiet = RecordQuietly(b, i)) {
                    recorded += quiet;
                    i += quiet - 1;
                    // A stretch recorded without yields is at most a block long.
                    run_.HeedStopRequest();
                    if (ws.CancelWord == Cancel::Rec || ws.CancelWord == Cancel::All) {
                        stopped = true;
                        return recorded;
                    }
                    continue;
                }
                ++done_;
                if (done_ == TimingStart) t0_ = static_cast<float>(run_.Clock());
                if (NeedsValues(b, i)) {
                    const double* row = b.Values.data() + i * width_;
                    for (size_t k = 0; k < width_; ++k)
                        ws.Calc.VarValue[static_cast<size_t>(vars[k])] = row[k];
                }
                if (b.Compiled[i])
                    RecordCompiledCombination(run_, b.Results[i], !gather_);
                else
                    EvaluateCombination(run_);
                ++recorded;
                if (ws.CancelWord == Cancel::Rec || ws.CancelWord == Cancel::All) {
                    stopped = true;
                    return recorded;
                }
                if (done_ == TimingEnd) NoteComputeTime();
            }
            if (gather_)
                run_.Data.AddGathered(b.Data, b.DataCount, run_.Rec.ScanVar, ws.Calc.ComboCount);
        }
        return recorded;
    }

    // Records the combinations from row i on whose recording only adds them up, and returns
    // how many: a compiled result, no raw data, no new extreme, past the first evaluations
    // (they time the search) and before the last one (it ends the progress). Each still shows
    // its progress (the bar is set when the whole percent changes) and yields once, as every
    // evaluation does; a cancel word read after a yield ends the stretch.
    size_t RecordQuietly(const Block& b, size_t i) {
        const CalcArrays& c = run_.Ws.Calc;
        if (!gather_ || rawData_ || done_ < TimingEnd) return 0;
        const double left = std::max(0.0, c.ComboCount - 1 - c.ComboDone);
        const auto limit =
            static_cast<size_t>(std::min<double>(static_cast<double>(b.Count - i), left));
        return idleYield_ ? AddUp<false>(b, i, limit) : AddUp<true>(b, i, limit);
    }

    // RecordCombination for the rows from i on (at most limit) while they set no extreme.
    // Without yields nothing can set the cancel word meanwhile, and between two changes of the
    // progress bar's percent the sums stay in registers.
    template <bool Yields>
    size_t AddUp(const Block& b, size_t i, size_t limit) {
        RecordCalcState& s = run_.Rec;
        Workspace& ws = run_.Ws;
        CalcArrays& c = ws.Calc;
        const double runMin = s.RunMin, runMax = s.RunMax;
        // Every row of the block compiled and within the extremes so far.
        const bool calm = b.AllCompiled && b.Low >= runMin && b.High <= runMax;
        size_t n = 0;
        bool more = true;
        while (more && n < limit) {
            if (c.ComboDone >= nextPercentAt_) ShowPercent(c);
            const size_t stretch =
                std::min<size_t>(limit, n + static_cast<size_t>(nextPercentAt_ - c.ComboDone));
            double sum = s.ResultSum, low = s.LowSeen, high = s.HighSeen;
            std::int64_t done = c.ComboDone;
            if (!Yields && calm) {
                // Nothing in the block can end the stretch: only the sums are left.
                done += static_cast<std::int64_t>(stretch - n);
                for (; n < stretch; ++n) {
                    const double r = b.Results[i + n];
                    sum += r;
                    low = std::min(low, r);
                    high = std::max(high, r);
                }
            }
            for (; n < stretch; ++n) {
                const double r = b.Results[i + n];
                if (!b.Compiled[i + n] || r > runMax || r < runMin) {
                    more = false;
                    break;
                }
                sum += r;
                ++done;
                if (Yields) {
                    s.ResultSum = sum;
                    c.ComboDone = done;
                    run_.UserUi.Yield();
                    run_.HeedStopRequest();
                    if (ws.CancelWord != Cancel::None) {
                        if (ws.CancelWord == Cancel::Rec) AskCancel(run_);
                        more = false;
                    }
                }
                low = std::min(low, r);
                high = std::max(high, r);
                if (!more) {
                    ++n;
                    break;
                }
            }
            s.ResultSum = sum;
            s.LowSeen = low;
            s.HighSeen = high;
            c.ComboDone = done;
        }
        done_ += static_cast<double>(n);
        return n;
    }

    // Sets the progress bar as recording the combination after `c.ComboDone` does, and finds
    // the count at which the whole percent next changes: until then the bar would only be set
    // to the same value again.
    void ShowPercent(const CalcArrays& c) {
        auto percent = [&](double done) {
            return static_cast<int>(100 * (done + 1.0) / c.ComboCount);
        };
        const int now = percent(c.ComboDone);
        if (now != shownPercent_) run_.UserUi.ProgressValue(now);
        shownPercent_ = now;
        double next =
            std::max<double>(c.ComboDone + 1, std::floor((now + 1) * c.ComboCount / 100) - 2);
        while (next > c.ComboDone + 1 && percent(next - 1) > now) --next;
        while (percent(next) == now) ++next;
        nextPercentAt_ = next;
    }

    // Whether recording this combination reads the variable values: the text path, the raw
    // data, a new extreme (its text and application values) and the combination data kept one
    // by one do; the rest of the recording does not, and the window's end sets them anyway.
    bool NeedsValues(const Block& b, size_t i) const {
        const RecordCalcState& s = run_.Rec;
        double r = b.Results[i];
        return !b.Compiled[i] || !gather_ || r > s.RunMax || r < s.RunMin ||
               run_.Ws.Prefs.RawDataOn;
    }

    void NoteComputeTime() {
        float perEvaluation = (static_cast<float>(run_.Clock()) - t0_) / TimedEvaluations;
        std::string note = ComputeTimeNote(run_, perEvaluation, run_.Ws.Calc.ComboCount);
        if (!note.empty()) run_.SetCaption(run_.Caption + note);
    }

    CalcRun& run_;
    const FastRecord& plan_;
    int threads_;
    size_t width_;
    Window windows_[3];
    std::vector<Worker> workers_;
    bool gather_ = false;
    bool rawData_ = false;
    bool idleYield_ = false;    // the user interface's Yield does nothing
    int shownPercent_ = -1;     // what the quiet recording last set the progress bar to
    double nextPercentAt_ = 0;  // the combination count at which that percent changes
    std::atomic<bool> quit_{false};
    double done_ = 0;
    float t0_ = 0;
    size_t ramp_ = static_cast<size_t>(threads_);  // blocks the next window takes at most
    OdometerSteps steps_{run_.Ws};
    Window* evaluating_ = nullptr;  // the window the crew works on
    // The threads besides the calling one; last, so that they are gone before what they use.
    std::unique_ptr<WorkerCrew> crew_;
};

}  // namespace

bool PlanReadsUsedVariables(const Workspace& ws, const FastRecord& plan) {
    const CalcArrays& c = ws.Calc;
    std::vector<int> used;
    size_t n = std::min({c.VarUsed.size(), c.VarValue.size(), c.VarStep.size()});
    for (size_t i = 1; i < n; ++i)
        if (c.VarUsed[i] == 1) used.push_back(static_cast<int>(i));
    return used == plan.Variables();
}

int CalcThreadCount(const Workspace& ws) {
    // Every thread keeps blocks of its own; past this many they only cost memory.
    constexpr int MaxThreads = 64;
    int threads =
        ws.CalcThreads > 0 ? ws.CalcThreads : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, MaxThreads);
}

int CalcBlockSize(const Workspace& ws) {
    return ws.CalcBlockSize > 0 ? ws.CalcBlockSize : UsualBlockSize;
}

void RunCalcBlocks(CalcRun& run, const FastRecord& plan, int threads) {
    BlockRun(run, plan, threads).Run();
}

}  // namespace tolvane
