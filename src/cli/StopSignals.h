#pragma once
// Ctrl+C (SIGINT) and SIGTERM during a command: the handler only notes the signal, and the
// running calculation reads the note where it would let a user act, so it ends its run cleanly
// (the record it was in stays Incomplete) instead of dying part-way. A second signal of the same
// kind ends the program at once, as it would without the handler.

namespace tolvane::cli {

class StopSignals {
  public:
    // Installs the handlers; a signal before this call ends the program as usual.
    static void Catch();
    // The signal caught, 0 for none.
    static int Caught();
    // The exit status that says the program was stopped by the signal caught: 128 + its number.
    static int ExitStatus();
};

}  // namespace tolvane::cli
