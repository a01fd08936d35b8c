#include "StopSignals.h"

#include <atomic>
#include <csignal>

namespace tolvane::cli {

namespace {

// Lock-free, so reading and writing it is safe in a signal handler.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteSignal(int signal) {
    caught.store(signal, std::memory_order_relaxed);
}

}  // namespace

void StopSignals::Catch() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Caught() {
    return caught.load(std::memory_order_relaxed);
}

int StopSignals::ExitStatus() {
    return 128 + Caught();
}

}  // namespace tolvane::cli
