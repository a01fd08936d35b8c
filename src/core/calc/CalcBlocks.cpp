#include "calc/CalcBlocks.h"

#include <algorithm>
#include <thread>

#include "calc/EvaluateCombination.h"
#include "calc/StandardCalc.h"
#include "formula/Sampling.h"

namespace tolvane {

namespace {

constexpr int UsualBlockSize = 2048;

struct Block {
    size_t Count = 0;
    std::vector<double> Values;   // Count rows of the plan's variables
    std::vector<double> Results;  // Count results
    std::vector<char> Compiled;   // 1 where the compiled evaluation answered
};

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

class BlockRun {
  public:
    BlockRun(CalcRun& run, const FastRecord& plan, int threads)
        : run_(run), plan_(plan), threads_(std::max(threads, 1)),
          width_(plan.Variables().size()), blocks_(static_cast<size_t>(threads_) * 2) {
        size_t size = static_cast<size_t>(CalcBlockSize(run.Ws));
        for (Block& b : blocks_) {
            b.Values.resize(size * width_);
            b.Results.resize(size);
            b.Compiled.resize(size);
        }
        for (int t = 0; t < threads_; ++t) scratch_.push_back(plan.MakeScratch());
    }

    void Run() {
        const double total = run_.Ws.Calc.ComboCount;
        double taken = 0;
        bool stopped = false;
        Odometer atWindow, ahead;
        atWindow.Save(run_.Ws.Calc);
        while (!stopped && taken < total) {
            size_t inWindow = Take(total, taken);
            ahead.Save(run_.Ws.Calc);
            Evaluate();
            size_t recorded = Record(stopped);
            if (stopped) {
                // Back to where the odometer stood at the combination the search ended on.
                atWindow.Restore(run_.Ws.Calc);
                for (size_t i = 0; i < recorded; ++i) NextCombination(run_.Ws);
            } else {
                ahead.Restore(run_.Ws.Calc);
                atWindow = ahead;
            }
            (void)inWindow;
        }
    }

  private:
    // Moves the odometer through the next window's combinations, keeping their values.
    size_t Take(double total, double& taken) {
        const CalcArrays& c = run_.Ws.Calc;
        const std::vector<int>& vars = plan_.Variables();
        size_t size = static_cast<size_t>(CalcBlockSize(run_.Ws));
        size_t count = 0;
        for (Block& b : blocks_) {
            b.Count = 0;
            while (b.Count < size && taken < total) {
                NextCombination(run_.Ws);
                double* row = b.Values.data() + b.Count * width_;
                for (size_t k = 0; k < width_; ++k)
                    row[k] = c.VarValue[static_cast<size_t>(vars[k])];
                ++b.Count;
                ++taken;
            }
            count += b.Count;
        }
        return count;
    }

    void EvaluateBlock(Block& b, FastRecord::Scratch& scratch) const {
        for (size_t i = 0; i < b.Count; ++i) {
            std::span<const double> row(b.Values.data() + i * width_, width_);
            b.Compiled[i] = plan_.Evaluate(row, scratch, b.Results[i]) ? 1 : 0;
        }
    }

    void Evaluate() {
        auto work = [this](int t) {
            for (size_t i = static_cast<size_t>(t); i < blocks_.size();
                 i += static_cast<size_t>(threads_))
                EvaluateBlock(blocks_[i], scratch_[static_cast<size_t>(t)]);
        };
        std::vector<std::thread> workers;
        for (int t = 1; t < threads_; ++t) {
            if (static_cast<size_t>(t) >= blocks_.size() || blocks_[static_cast<size_t>(t)].Count == 0)
                break;
            workers.emplace_back(work, t);
        }
        work(0);
        for (std::thread& w : workers) w.join();
    }

    // Records the window in order; returns how many combinations were recorded.
    size_t Record(bool& stopped) {
        Workspace& ws = run_.Ws;
        const std::vector<int>& vars = plan_.Variables();
        size_t recorded = 0;
        for (const Block& b : blocks_) {
            for (size_t i = 0; i < b.Count; ++i) {
                ++done_;
                if (done_ == 2) t0_ = static_cast<float>(run_.Clock());
                const double* row = b.Values.data() + i * width_;
                for (size_t k = 0; k < width_; ++k)
                    ws.Calc.VarValue[static_cast<size_t>(vars[k])] = row[k];
                if (b.Compiled[i])
                    RecordCompiledCombination(run_, b.Results[i]);
                else
                    EvaluateCombination(run_);
                ++recorded;
                if (ws.CancelWord == "CancelRec" || ws.CancelWord == "CancelAll") {
                    stopped = true;
                    return recorded;
                }
                if (done_ == 11) NoteComputeTime();
            }
        }
        return recorded;
    }

    void NoteComputeTime() {
        float perEvaluation = (static_cast<float>(run_.Clock()) - t0_) / 10;
        std::string note = ComputeTimeNote(run_, perEvaluation, run_.Ws.Calc.ComboCount);
        if (!note.empty()) run_.SetCaption(run_.Caption + note);
    }

    CalcRun& run_;
    const FastRecord& plan_;
    int threads_;
    size_t width_;
    std::vector<Block> blocks_;
    std::vector<FastRecord::Scratch> scratch_;
    double done_ = 0;
    float t0_ = 0;
};

}  // namespace

int CalcThreadCount(const Workspace& ws) {
    if (ws.CalcThreads > 0) return ws.CalcThreads;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int CalcBlockSize(const Workspace& ws) {
    return ws.CalcBlockSize > 0 ? ws.CalcBlockSize : UsualBlockSize;
}

void RunCalcBlocks(CalcRun& run, const FastRecord& plan, int threads) {
    BlockRun(run, plan, threads).Run();
}

}  // namespace tolvane
