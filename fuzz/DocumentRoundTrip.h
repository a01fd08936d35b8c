#pragma once
// The document readers on any bytes. A file that loads must also save, and what was saved must
// load again and save to the same bytes: a user who opens a damaged file and saves it keeps a
// file the program can open. A Worksheet's save writes its Variables Library first, under a name
// of the target's own (the library it loaded may be one of the examples copied in), and the
// library must hold up the same way.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFolder.h"
#include "FuzzUi.h"
#include "files/DocumentFiles.h"
#include "port/NoWorkspaceEvents.h"
#include "workspace/Workspace.h"

namespace tolvane::fuzz {

class DocumentRoundTrip {
  public:
    FuzzFolder folder;

    // A Workspace and a session as the program has them, with the clock fixed.
    struct Session {
        Workspace ws;
        FuzzUi ui;
        NoWorkspaceEvents events;
        FileSession files{ws, ui, events};

        Session(const FuzzFolder& folder, LibraryMismatch mismatch) {
            ws.ProgramFolder = folder.Program().string();
            ui.savePath = (folder.Docs() / LibraryName).string();
            ws.VarOpen = 1;
            files.onLibraryMismatch = mismatch;
            files.today = [] { return std::string("12/13/2026"); };
            files.saveStampNow = [] { return std::string("Sunday, December 13, 2026 1:05:03 AM"); };
        }
    };

    // Loads the bytes as a document of `kind` ("In" + kind); one that loads must hold up.
    void LoadBytes(const std::string& kind, const uint8_t* data, size_t size) {
        folder.Clear();
        std::string in = folder.Write("In" + kind, data, size);
        Session s(folder, LibraryMismatch::Mark);
        if (LoadDocument(s.files, kind, in)) SavedFileHoldsUp(s, kind);
        folder.Clear();
    }

    // The document of `kind` made in s by other means than a load (an import) saves, and the
    // saved file holds up as a loaded one must.
    void MadeFileHoldsUp(Session& s, const std::string& kind) {
        std::string made = (folder.Docs() / ("Out0" + kind)).string();
        if (!SaveDocument(s.files, kind, made)) Fail("a document made does not save");
        Session loaded(folder, LibraryMismatch::Keep);
        if (!LoadDocument(loaded.files, kind, made)) Fail("a saved file does not load");
        SavedFileHoldsUp(loaded, kind);
    }

    // The document of `kind` loaded in s saves, loads again, and saves to the same bytes.
    void SavedFileHoldsUp(Session& s, const std::string& kind) {
        std::string out1 = (folder.Docs() / ("Out1" + kind)).string();
        std::string out2 = (folder.Docs() / ("Out2" + kind)).string();
        std::string library = (folder.Docs() / LibraryName).string();
        if (!SaveDocument(s.files, kind, out1)) Fail("a loaded file does not save");
        std::string library1 = Bytes(library);
        if (kind == ".TV" && library1.empty()) Fail("a Worksheet saves without its library");
        Session again(folder, LibraryMismatch::Keep);
        if (!LoadDocument(again.files, kind, out1)) Fail("a saved file does not load");
        if (!SaveDocument(again.files, kind, out2)) Fail("a loaded file does not save");
        SameBytes(Bytes(out1), Bytes(out2), "a saved file saves to other bytes");
        SameBytes(library1, Bytes(library), "a saved library saves to other bytes");
    }

  private:
    static constexpr const char* LibraryName = "OutLibrary.VAR";

    static void SameBytes(const std::string& saved, const std::string& again, const char* what) {
        if (saved == again) return;
        std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n", saved.c_str(), again.c_str());
        Fail(what);
    }

    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void Fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
};

}  // namespace tolvane::fuzz
