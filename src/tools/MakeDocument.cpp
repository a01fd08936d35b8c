// tolvane-make-doc: the build's tool that turns a fixed document's Markdown source into the
// RTF document installed with the program.
//   tolvane-make-doc SOURCE.md OUT.doc

#include <iostream>

#include "files/DiskFiles.h"
#include "report/MarkdownRtf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tolvane-make-doc SOURCE.md OUT.doc\n";
        return 2;
    }
    std::string markdown;
    if (tolvane::ReadWholeFile(argv[1], markdown) != tolvane::FileErrorKind::None) {
        std::cerr << "tolvane-make-doc: cannot read " << argv[1] << "\n";
        return 1;
    }
    if (tolvane::WriteFileReplacing(argv[2], tolvane::MarkdownToRtf(markdown)) !=
        tolvane::FileErrorKind::None) {
        std::cerr << "tolvane-make-doc: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
