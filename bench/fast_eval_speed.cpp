// Evaluations per second of the compiled evaluator and of the text evaluator on the reference
// workloads (the three of ../shared/bench/workloads.json: regulator, filter, polynomial), one
// thread. Every combination of the grid is evaluated by the compiled form; the text evaluator
// (writing the values into the text, then EvalFormula) works an evenly spread sample of them,
// and each sampled combination is checked to give the same value on both. Times are the
// thread's processor time.
//
//   fast_eval_speed [TEXT_SAMPLE]      (default 20000 text evaluations per workload)

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Workloads.h"
#include "formula/CompiledFormula.h"
#include "formula/EvalFormula.h"
#include "formula/Sampling.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

using namespace tolvane;

namespace {

using bench::Workload;
using bench::WorkloadVariable;

// The formula as the expansion leaves it, each variable's "(value)" written "{k}".
std::string Expanded(const Workload& w) {
    std::string text = w.Formula;
    for (size_t k = 0; k < w.Variables.size(); ++k) {
        std::string mark = "@" + std::to_string(k) + "@";
        text = SubstituteName(text, w.Variables[k].Name, mark);
        std::string wrapped = "(" + mark + ")";
        for (size_t p = text.find(wrapped); p != std::string::npos; p = text.find(wrapped))
            text.replace(p, wrapped.size(), "{" + std::to_string(k) + "}");
    }
    return text;
}

// Every combination, the first variable fastest; linear samples by repeated addition, the last
// one the maximum.
std::vector<std::vector<double>> Samples(const Workload& w) {
    std::vector<std::vector<double>> points;
    for (const WorkloadVariable& v : w.Variables) {
        std::vector<double> p;
        double step = (v.Max - v.Min) / (v.Samples - 1);
        double x = v.Min;
        for (int k = 0; k < v.Samples; ++k, x += step) p.push_back(k + 1 == v.Samples ? v.Max : x);
        points.push_back(p);
    }
    return points;
}

// The thread's own processor time: other programs on a busy machine do not count.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    size_t textSample = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000;
    std::printf("%-4s %12s %14s %14s %8s %10s\n", "id", "evaluations", "compiled/s", "text/s",
                "ratio", "mismatch");
    int status = 0;
    for (const Workload& w : bench::Workloads()) {
        std::string expanded = Expanded(w);
        auto compiled = CompiledFormula::Compile(expanded, "Error");
        if (!compiled) {
            std::printf("%s: not compiled: %s\n", w.Id.c_str(), expanded.c_str());
            status = 1;
            continue;
        }
        auto points = Samples(w);
        size_t n = w.Variables.size();
        size_t combinations = 1;
        for (const auto& p : points) combinations *= p.size();

        FastScratch scratch;
        std::vector<size_t> index(n, 0);
        std::vector<double> values(n);
        for (size_t k = 0; k < n; ++k) values[k] = points[k][0];
        double sum = 0, low = 1e300, high = -1e300;
        size_t fellBack = 0;
        double start = CpuSeconds();
        for (size_t c = 0; c < combinations; ++c) {
            FastResult r = compiled->Evaluate(values, scratch);
            if (r.Outcome != FastOutcome::Value) {
                ++fellBack;
            } else {
                sum += r.Value;
                low = std::min(low, r.Value);
                high = std::max(high, r.Value);
            }
            bench::NextGridPoint(index, values, points);
        }
        double compiledSeconds = CpuSeconds() - start;
        size_t replayed = scratch.Replayed();

        Workspace ws;
        test::ScriptedUi ui;
        FormulaContext ctx{ws, ui, {}};
        size_t stride = std::max<size_t>(1, combinations / textSample);
        size_t mismatches = 0, textCount = 0;
        std::vector<std::vector<double>> sampled;
        for (size_t c = 0; c < combinations; c += stride) {
            std::vector<double> v(n);
            size_t rest = c;
            for (size_t k = 0; k < n; ++k) {
                v[k] = points[k][rest % points[k].size()];
                rest /= points[k].size();
            }
            sampled.push_back(v);
        }
        std::vector<double> textValues;
        textValues.reserve(sampled.size());
        start = CpuSeconds();
        for (const auto& v : sampled) {
            std::string text = ExpandSlots(expanded, v);
            textValues.push_back(EvalFormula(ctx, text, "Error"));
            ++textCount;
        }
        double textSeconds = CpuSeconds() - start;
        for (size_t i = 0; i < sampled.size(); ++i) {
            FastResult r = compiled->Evaluate(sampled[i], scratch);
            mismatches +=
                r.Outcome != FastOutcome::Value ||
                std::bit_cast<uint64_t>(r.Value) != std::bit_cast<uint64_t>(textValues[i]);
        }
        double compiledRate = combinations / compiledSeconds;
        double textRate = textCount / textSeconds;
        std::printf(
            "%-4s %12zu %14.0f %14.0f %8.1f %10zu   min %s max %s sum %s fell back %zu "
            "replayed %zu\n",
            w.Id.c_str(), combinations, compiledRate, textRate, compiledRate / textRate, mismatches,
            NumberText(low).c_str(), NumberText(high).c_str(), NumberText(sum).c_str(), fellBack,
            replayed);
        if (mismatches != 0) status = 1;
    }
    return status;
}
