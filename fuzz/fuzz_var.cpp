// The .VAR reader on any bytes, with the save of what it read.

#include "DocumentRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tolvane::fuzz::DocumentRoundTrip target;
    target.LoadBytes(".VAR", data, size);
    return 0;
}
