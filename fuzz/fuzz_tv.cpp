// The .TV reader on any bytes, with the save of what it read. The Worksheet's folder holds the
// Variables Libraries of the examples, so a Worksheet that names one loads it too.

#include <filesystem>

#include "DocumentRoundTrip.h"

namespace {

tolvane::fuzz::DocumentRoundTrip& Target() {
    static tolvane::fuzz::DocumentRoundTrip target;
    static bool libraries = [] {
        namespace fs = std::filesystem;
        for (const char* dir : {"examples", "tests/data/files", "tests/data/show"})
            for (const auto& e : fs::directory_iterator(fs::path(TOLVANE_SOURCE_DIR) / dir))
                if (e.path().extension() == ".VAR")
                    fs::copy_file(e.path(), target.folder.Docs() / e.path().filename(),
                                  fs::copy_options::overwrite_existing);
        return true;
    }();
    (void)libraries;
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target().LoadBytes(".TV", data, size);
    return 0;
}
