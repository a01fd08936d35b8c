// The graph text of a Worksheet record on any bytes: it comes from the .TV file. Every entry
// read holds no more curve points than its count says, and no more than the text holds.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stats/GraphText.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto entries = ParseGraphText(text);
    if (entries.size() > static_cast<size_t>(GraphCount(text))) std::abort();
    for (const GraphEntry& e : entries) {
        if (e.Low.size() != e.High.size() || e.Low.size() != e.Mid.size()) std::abort();
        if (e.Low.size() > static_cast<size_t>(e.N < 0 ? 0 : e.N) || e.Low.size() > size)
            std::abort();
        GraphEntryText(e);
    }
    return 0;
}
