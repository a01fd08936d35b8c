// The helper threads of a search: every worker runs each round once, and keeps a processor of
// its own only when the caller asks for it.

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <atomic>
#include <mutex>
#include <vector>

#include "calc/WorkerCrew.h"

namespace tolvane::test {
namespace {

TEST(WorkerCrew, EveryWorkerRunsEachRoundOnce) {
    std::vector<std::atomic<int>> runs(4);
    WorkerCrew crew(3, [&](int t) { runs[static_cast<size_t>(t)]++; });
    for (int round = 0; round < 50; ++round) {
        crew.Start();
        crew.Wait();
    }
    EXPECT_EQ(runs[0], 0);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(runs[static_cast<size_t>(t)], 50) << t;
}

#ifdef __linux__
int AllowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    return CPU_COUNT(&allowed);
}

TEST(WorkerCrew, PinsItsWorkersOnlyWhenAsked) {
    const int processors = AllowedProcessors();
    if (processors < 2) GTEST_SKIP() << "one processor: nothing to pin to";
    for (bool pin : {false, true}) {
        std::mutex m;
        std::vector<int> seen;
        WorkerCrew crew(
            2,
            [&](int) {
                std::lock_guard<std::mutex> lock(m);
                seen.push_back(AllowedProcessors());
            },
            pin);
        crew.Start();
        crew.Wait();
        ASSERT_EQ(seen.size(), 2u);
        for (int count : seen) EXPECT_EQ(count, pin ? 1 : processors) << "pin " << pin;
    }
}
#endif

}  // namespace
}  // namespace tolvane::test
