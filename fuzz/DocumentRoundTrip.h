#pragma once
// The document readers on any bytes. A file that loads must also save, and what was saved must
// load again and save to the same bytes: a user who opens a damaged file and saves it keeps a
// file the program can open.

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
        if (!SaveDocument(s.files, kind, out1)) Fail("a loaded file does not save");
        Session again(folder, LibraryMismatch::Keep);
        if (!LoadDocument(again.files, kind, out1)) Fail("a saved file does not load");
        if (!SaveDocument(again.files, kind, out2)) Fail("a loaded file does not save");
        if (Bytes(out1) != Bytes(out2)) {
            std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n", Bytes(out1).c_str(),
                         Bytes(out2).c_str());
            Fail("a saved file saves to other bytes");
        }
    }

  private:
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
