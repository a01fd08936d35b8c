// Evaluations per second of muparser's scalar loop on the comparison's workloads: one Eval() per
// combination, the variables bound by pointer, every combination of the grid in odometer order
// (the first variable fastest). Prints one "key=value" line per workload with the minimum, the
// maximum, the sum and the flat indexes of the first minimum and the first maximum, so that the
// contenders can be checked against each other.
//
//   muparser_speed [ID...]       (all workloads when none is named)

#include <muParser.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Workloads.h"

using namespace tolvane::bench;

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Wanted(const Workload& w, const std::vector<std::string>& ids) {
    if (ids.empty()) return true;
    for (const std::string& id : ids)
        if (id == w.Id) return true;
    return false;
}

void Measure(const Workload& w) {
    std::vector<std::vector<double>> points = SamplePoints(w);
    size_t n = points.size();
    std::vector<double> values(n);
    std::vector<size_t> index(n, 0);
    mu::Parser parser;
    for (size_t k = 0; k < n; ++k) {
        values[k] = points[k][0];
        parser.DefineVar(w.Variables[k].Name, &values[k]);
    }
    parser.SetExpr(w.MuparserFormula);
    parser.Eval();  // the bytecode is built by the first evaluation; it is not timed

    auto combinations = static_cast<long>(w.Combinations());
    double low = 1e300, high = -1e300, sum = 0;
    long lowAt = -1, highAt = -1;
    double start = WallSeconds();
    for (long c = 0; c < combinations; ++c) {
        double r = parser.Eval();
        sum += r;
        if (r < low) low = r, lowAt = c;
        if (r > high) high = r, highAt = c;
        NextGridPoint(index, values, points);
    }
    double seconds = WallSeconds() - start;
    std::printf(
        "muparser id=%s evaluations=%ld seconds=%.6f rate=%.1f min=%.17g max=%.17g "
        "sum=%.17g min_at=%ld max_at=%ld\n",
        w.Id.c_str(), combinations, seconds, combinations / seconds, low, high, sum, lowAt, highAt);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> ids(argv + 1, argv + argc);
    try {
        for (const Workload& w : Workloads())
            if (Wanted(w, ids)) Measure(w);
    } catch (const mu::Parser::exception_type& e) {
        std::fprintf(stderr, "muparser: %s\n", e.GetMsg().c_str());
        return 1;
    }
    return 0;
}
