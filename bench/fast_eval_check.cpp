// The long run of the compiled evaluator's checks: random formulas through the compiled and the
// text evaluator (with random sets of values, in sweeps, and over rows of values at once), and
// random doubles through Round15 and the text round trip.
//
//   fast_eval_check            1 million formulas (and rows), 20 million roundings
//   fast_eval_check --long     20 million formulas (and rows), 500 million roundings
//   fast_eval_check FORMULAS ROUNDINGS [SEED]
//
// Prints the counts; exits with 1 when anything differs.

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FastEvalCases.h"
#include "FastEvalDifferential.h"
#include "formula/Round15.h"
#include "workspace/NumberText.h"

using namespace tolvane;

int main(int argc, char** argv) {
    size_t formulas = 1000000, roundings = 20000000;
    uint64_t seed = 42;
    if (argc > 1 && std::strcmp(argv[1], "--long") == 0) {
        formulas = 20000000;
        roundings = 500000000;
    } else if (argc > 2) {
        formulas = std::strtoull(argv[1], nullptr, 10);
        roundings = std::strtoull(argv[2], nullptr, 10);
        if (argc > 3) seed = std::strtoull(argv[3], nullptr, 10);
    }

    size_t roundingDifferences = 0, fast = 0;
    test::DoubleGenerator doubles(seed);
    for (size_t i = 0; i < roundings; ++i) {
        double x = (i % 8 == 7) ? doubles.Tie() : doubles.Next();
        double r = Round15(x);
        if (std::bit_cast<uint64_t>(r) != std::bit_cast<uint64_t>(Round15ByText(x))) {
            if (++roundingDifferences <= 10) std::printf("Round15 differs at %a\n", x);
        }
        fast += Round15IsFast(x);
    }
    std::printf("roundings: %zu, fast way %zu, differences %zu\n", roundings, fast,
                roundingDifferences);

    // Random sets of values, sweeps that change one variable at a time, and rows of values
    // worked at once (counted in rows).
    size_t differences = 0;
    const char* names[] = {"formulas", "sweeps", "rows"};
    for (int kind = 0; kind < 3; ++kind) {
        test::DifferentialCount count;
        const size_t chunk = 1000000;
        for (size_t done = 0; done < formulas; done += chunk) {
            uint64_t partSeed = seed * 1000003 + done;
            size_t cases = std::min(chunk, formulas - done);
            test::DifferentialCount part = kind == 0   ? test::RunDifferential(partSeed, cases)
                                           : kind == 1 ? test::RunSweepDifferential(partSeed, cases)
                                                       : test::RunRowsDifferential(partSeed, cases);
            count.Cases += part.Cases;
            count.Values += part.Values;
            count.Failures += part.Failures;
            count.FellBack += part.FellBack;
            count.Declined += part.Declined;
            count.Differences += part.Differences;
            for (const std::string& e : part.Examples) std::printf("difference: %s\n", e.c_str());
        }
        std::printf(
            "%s: %zu, values %zu, failures %zu, fell back %zu, not compiled %zu, "
            "differences %zu\n",
            names[kind], count.Cases, count.Values, count.Failures, count.FellBack, count.Declined,
            count.Differences);
        differences += count.Differences;
    }
    return roundingDifferences == 0 && differences == 0 ? 0 : 1;
}
