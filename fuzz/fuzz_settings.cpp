// The settings file on any bytes. What it reads must come out again: the settings read are
// written, read back and written again to the same text, or the next start would not find the
// windows and choices this one left. (Numbers are written to 15 digits, so the text, not the
// first settings read, is what must survive.)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Settings.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Preferences read;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), read);
    const std::string written = SettingsText(read);
    Preferences again;
    ParseSettings(written, again);
    const std::string writtenAgain = SettingsText(again);
    if (writtenAgain != written) {
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(),
                     writtenAgain.c_str());
        std::abort();
    }
    return 0;
}
