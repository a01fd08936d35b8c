#include "calc/WorkerCrew.h"

namespace tolvane {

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
        ++round_;
    }
    wake_.notify_all();
}

void WorkerCrew::Wait() {
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return running_ == 0; });
}

void WorkerCrew::Work(int t) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
        }
        job_(t);
        std::lock_guard<std::mutex> lock(m_);
        if (--running_ == 0) done_.notify_all();
    }
}

}  // namespace tolvane
