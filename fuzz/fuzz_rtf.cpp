// The RTF reader on any bytes: notes files come from word processors and from other machines.

#include <cstdint>
#include <string_view>

#include "files/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvane::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
