#include "calc/WorkerCrew.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tolvane {

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// The processors this process may run on other than the calling thread's, in order.
std::vector<int> OtherProcessors() {
    std::vector<int> others;
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return others;
    const int here = sched_getcpu();
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed) && c != here) others.push_back(c);
#endif
    return others;
}

// Keeps thread t on one processor. The scheduler tends to wake a worker on the processor of
// the thread that woke it; with as many busy threads as processors, the two then share one
// processor while another stands idle, for much of a calculation.
void KeepOn(std::thread& t, int processor) {
#ifdef __linux__
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    pthread_setaffinity_np(t.native_handle(), sizeof one, &one);
#else
    (void)t;
    (void)processor;
#endif
}

}  // namespace

WorkerCrew::WorkerCrew(int workers, std::function<void(int)> job, bool pin) : job_(std::move(job)) {
    // The calling thread goes where the scheduler puts it.
    const std::vector<int> others = pin ? OtherProcessors() : std::vector<int>{};
    for (int t = 1; t <= workers; ++t) {
        threads_.emplace_back([this, t] { Work(t); });
        if (!others.empty())
            KeepOn(threads_.back(), others[static_cast<size_t>(t - 1) % others.size()]);
    }
}

WorkerCrew::~WorkerCrew() {
    Wait();
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerCrew::Start() {
    {
        std::lock_guard<std::mutex> lock(m_);
        running_ = static_cast<int>(threads_.size());
        busy_.store(running_, std::memory_order_release);
        ++round_;
        started_.store(round_, std::memory_order_release);
    }
    wake_.notify_all();
}

void WorkerCrew::Wait() {
    // The workers mostly finish soon after the caller: it looks out for that before it sleeps,
    // keeping its processor as they keep theirs.
    for (int spin = 0; spin < SpinChecks && busy_.load(std::memory_order_acquire) != 0; ++spin)
        Pause();
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return running_ == 0; });
}

void WorkerCrew::Work(int t) {
    uint64_t seen = 0;
    for (;;) {
        // Rounds follow each other closely. A worker that looks out for the next one for a
        // moment before it sleeps keeps its own processor; one woken from sleep each round is
        // often put on the processor of the thread that woke it, and then works only while
        // that one waits.
        for (int spin = 0; spin < SpinChecks && started_.load(std::memory_order_acquire) == seen;
             ++spin)
            Pause();
        {
            std::unique_lock<std::mutex> lock(m_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
        }
        job_(t);
        std::lock_guard<std::mutex> lock(m_);
        busy_.fetch_sub(1, std::memory_order_release);
        if (--running_ == 0) done_.notify_all();
    }
}

}  // namespace tolvane
