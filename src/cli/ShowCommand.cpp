#include "ShowCommand.h"

#include <filesystem>
#include <ostream>
#include <string_view>

#include "CliUi.h"
#include "DocumentListing.h"
#include "ScratchFolder.h"
#include "files/DiskFiles.h"
#include "files/DocumentFiles.h"
#include "files/DocumentKind.h"
#include "files/FileNames.h"
#include "files/FileSession.h"
#include "files/RtfPlainText.h"
#include "port/NoWorkspaceEvents.h"

namespace tolvane::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ShowUsage =
    "usage: tolvane-cli show FILE.TV|FILE.VAR|FILE.EQ [--json]\n";

// The kind the file's magic names; a file without a known magic is taken for the kind its
// extension names, so that the load says what is wrong with it in that kind's own words.
// Returns "" when the file could not be read (reported) or is of no kind at all.
std::string_view KindToShow(FileSession& s, const std::string& path, std::ostream& err) {
    std::string bytes;
    s.ws.LastFileName = FileNamePart(path);
    FileErrorKind fault = ReadWholeFile(FindFileIgnoringCase(path), bytes);
    if (fault != FileErrorKind::None) {
        ReportFileError(s.ws, s.ui, fault);
        return {};
    }
    std::string_view kind = DocumentKindOf(bytes);
    if (kind.empty()) kind = DocumentKindOfPath(path);
    if (kind.empty())
        err << "tolvane-cli show: " << path
            << " is not a Worksheet, Variables Library or Equations Library\n";
    return kind;
}

std::vector<std::string> NotesText(const FileSession& s, std::string_view kind) {
    std::vector<std::string> notes;
    if (kind == ".VAR") return notes;
    NoteKind noteKind = kind == ".TV" ? NoteKind::Work : NoteKind::Eq;
    int count = kind == ".TV" ? s.ws.Work.Count() : s.ws.Eq.Count();
    notes.resize(static_cast<size_t>(count) + 1);
    for (int n = 1; n <= count; ++n) notes[n] = RtfToPlainText(s.notes.ReadTemp(noteKind, n));
    return notes;
}

}  // namespace

int RunShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else if (file.empty() && !a.starts_with("-")) {
            file = a;
        } else {
            err << "tolvane-cli show: "
                << (a.starts_with("-") ? "unknown option '" : "unexpected argument '") << a << "'\n"
                << ShowUsage;
            return 2;
        }
    }
    if (file.empty()) {
        err << ShowUsage;
        return 2;
    }
    ScratchFolder scratch("tolvane-show-");
    Workspace ws;
    ws.ProgramFolder = scratch.String();
    CliUi ui(err);
    NoWorkspaceEvents events;
    // The load sets every status again, as the program shows it: a stored word is not trusted.
    FileSession session(ws, ui, events);
    // An absolute path: the bare name of a new document would otherwise start an empty one.
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string_view kind = KindToShow(session, path.string(), err);
    if (kind.empty()) return 2;
    // A library shown alone has no Worksheet to mark.
    session.onLibraryMismatch = kind == ".TV" ? LibraryMismatch::Ask : LibraryMismatch::Keep;
    if (!LoadDocument(session, kind, path.string())) return 2;

    DocumentListing listing{ws, kind, NotesText(session, kind)};
    if (json)
        PrintListingJson(listing, out);
    else
        PrintListingText(listing, out);
    return 0;
}

}  // namespace tolvane::cli
