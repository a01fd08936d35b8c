/*
 * Tells a document's kind from the first field of its bytes, or from a path's extension, and maps
 * a kind to its Document value. Each kind has two accepted magics in the Magics table.
 */
#include "files/DocumentKind.h"

#include <array>

#include "files/FieldReader.h"
#include "files/FileNames.h"

namespace tolvane {

namespace {

// Pairs a magic's exact raw bytes with the kind it marks.
struct Magic {
    std::string_view text;
    std::string_view kind;
};

constexpr std::array<Magic, 6> Magics{{{"TVWORK", ".TV"},
                                       {"WCWORK", ".TV"},
                                       {"TVVAR", ".VAR"},
                                       {"WCAVAR", ".VAR"},
                                       {"TVEQ", ".EQ"},
                                       {"WCAEQ", ".EQ"}}};

}  // namespace

std::string_view DocumentKindOf(std::string_view bytes) {
    // Only the start matters; a huge file of junk is not scanned for a field's end.
    FieldReader in(bytes.substr(0, 64));
    std::string first;
    try {
        // RawField is compared as raw bytes, without text conversion.
        first = in.RawField();
    } catch (const FileFault&) {
        return {};
    }
    for (const Magic& m : Magics)
        if (first == m.text) return m.kind;
    return {};
}

Document DocumentOfKind(std::string_view kind) {
    if (kind == ".TV") return Document::Worksheet;
    if (kind == ".VAR") return Document::Variables;
    // Any kind other than ".TV" or ".VAR" maps here.
    return Document::Equations;
}

std::string_view DocumentKindOfPath(std::string_view path) {
    // The literal is returned, not ext, because the view must outlive ext, which is destroyed at
    // return.
    std::string ext = KindOfPath(path);
    for (std::string_view kind : {".TV", ".VAR", ".EQ"})
        if (ext == kind) return kind;
    return {};
}

}  // namespace tolvane
