// The tab-text imports on any bytes, as both kinds: the nine-column import into the Variables
// Library and the three-column one into the Worksheet. Whatever was imported must save to a
// file that loads again.

#include "DocumentRoundTrip.h"
#include "files/TextImport.h"

using tolvane::LibraryMismatch;
using tolvane::fuzz::DocumentRoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DocumentRoundTrip target;
    target.folder.Clear();
    std::string path = target.folder.Write("In.txt", data, size);
    {
        DocumentRoundTrip::Session s(target.folder, LibraryMismatch::Mark);
        s.ui.openPath = path;
        tolvane::VarImport(s.files);
        target.MadeFileHoldsUp(s, ".VAR");
    }
    {
        DocumentRoundTrip::Session s(target.folder, LibraryMismatch::Mark);
        s.ui.openPath = path;
        tolvane::WorkImport(s.files);
        target.MadeFileHoldsUp(s, ".TV");
    }
    target.folder.Clear();
    return 0;
}
