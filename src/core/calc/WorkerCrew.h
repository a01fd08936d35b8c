#pragma once
// Threads kept for a whole search: each round, every one of them runs the same job once, while
// the calling thread goes on with its own work.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvane {

class WorkerCrew {
  public:
    // `workers` threads; worker t (1 ... workers) runs job(t) each round. With `pin`, each keeps
    // a processor other than the calling thread's, as long as there are such processors.
    WorkerCrew(int workers, std::function<void(int)> job, bool pin = false);
    ~WorkerCrew();
    WorkerCrew(const WorkerCrew&) = delete;
    WorkerCrew& operator=(const WorkerCrew&) = delete;

    // Starts a round; returns at once.
    void Start();
    // Returns when every worker has finished the round started last.
    void Wait();

  private:
    void Work(int t);

    // About a millisecond of looking out.
    static constexpr int SpinChecks = 20000;

    std::function<void(int)> job_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    uint64_t round_ = 0;
    std::atomic<uint64_t> started_{0};  // round_, to look at without the lock
    std::atomic<int> busy_{0};          // running_, likewise
    int running_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tolvane
