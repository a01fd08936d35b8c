#include "calc/WorkerCrew.h"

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

}  // namespace

WorkerCrew::WorkerCrew(int workers, std::function<void(int)> job) : job_(std::move(job)) {
    for (int t = 1; t <= workers; ++t) threads_.emplace_back([this, t] { Work(t); });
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
