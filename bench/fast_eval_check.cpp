// The long run of the compiled evaluator's checks: random formulas through the compiled and the
// text evaluator (with random sets of values, in sweeps, and over rows of values at once), and
// random doubles through Round15 and the text round trip (the sizes: Usage below).
//
// Prints the counts; exits with 1 when anything differs, 2 for arguments it does not take.

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "FastEvalCases.h"
#include "FastEvalDifferential.h"
#include "formula/Round15.h"
#include "workspace/NumberText.h"

using namespace tolvane;

namespace {

constexpr const char* Usage =
    "usage: fast_eval_check               1 million formulas (and rows), 20 million roundings\n"
    "       fast_eval_check --long        20 million formulas (and rows), 500 million roundings\n"
    "       fast_eval_check FORMULAS ROUNDINGS [SEED]\n"
    "       fast_eval_check --help\n";

// A count or seed written in digits only: "1e6" or "-1" would otherwise read as another number.
bool ParseWhole(const char* text, uint64_t& value) {
    const char* end = text + std::strlen(text);
    auto [at, fault] = std::from_chars(text, end, value);
    return text != end && fault == std::errc() && at == end;
}

struct CheckSize {
    size_t formulas = 1000000, roundings = 20000000;
    uint64_t seed = 42;
};

bool ParseArgs(int argc, char** argv, CheckSize& size) {
    if (argc == 1) return true;
    if (argc == 2 && std::strcmp(argv[1], "--long") == 0) {
        size.formulas = 20000000;
        size.roundings = 500000000;
        return true;
    }
    if (argc != 3 && argc != 4) return false;
    uint64_t formulas = 0, roundings = 0;
    if (!ParseWhole(argv[1], formulas) || !ParseWhole(argv[2], roundings)) return false;
    if (argc == 4 && !ParseWhole(argv[3], size.seed)) return false;
    size.formulas = formulas;
    size.roundings = roundings;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    CheckSize size;
    if (!ParseArgs(argc, argv, size)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const size_t formulas = size.formulas, roundings = size.roundings;
    const uint64_t seed = size.seed;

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
