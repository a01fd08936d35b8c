/*
 * Drives the status updater through one variable change and then reads the worksheet notes it
 * leaves behind. The updater works through a StoredRecordNotes wrapper built on the fixture's
 * session store, so the Note helper sees every move it makes. Notes are written as a bare RTF
 * paragraph and read back as plain text with trailing line breaks dropped, so an emptied slot
 * compares equal to an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/RtfPlainText.h"
#include "files/StoredRecordNotes.h"
#include "stats/StatusUpdate.h"

namespace tolvane::test {
namespace {

class StatusUpdateNotes : public FilesFixture {
  protected:
    std::string Note(NoteKind kind, int n) {
        std::string text = RtfToPlainText(session.notes.ReadTemp(kind, n));
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        return text;
    }
    void WriteNote(NoteKind kind, int n, const std::string& text) {
        session.notes.WriteTemp(kind, n, "{\\rtf1\\ansi " + text + "\\par}");
    }
    // Built on the same session store that Note and WriteNote use, so notes the updater moves are
    // read back from the same files.
    StoredRecordNotes notes{session.notes};
};

// X changes; A uses X and has worst-case records; their removal moves D's note up with D.
TEST_F(StatusUpdateNotes, RemovedWorstCaseRecordsTakeTheirNotesFilesAlong) {
    ws.Var[1].Name = "X";
    ws.Var.MaxCalc();
    const char* rows[][2] = {{"A", "X*2"}, {"A_MIN", "X*2"}, {"A_MAX", "X*2"}, {"D", "5"}};
    for (int n = 1; n <= 4; ++n) {
        ws.Work[n].Name = rows[n - 1][0];
        ws.Work[n].Formula = rows[n - 1][1];
        ws.Work[n].CalcState = Calculated::ByStandardCalc;
        WriteNote(NoteKind::Work, n, std::string("note ") + rows[n - 1][0]);
    }
    ws.Work.MaxCalc();
    StatusUpdater updater(ws, ui, events, notes);
    int row = 4;
    // row is passed by reference and starts at D's position, 4. Once the two records above D are
    // removed, it must follow D to 2.
    updater.VariableChanged(1, row);
    ASSERT_EQ(ws.Work.Count(), 2);
    EXPECT_EQ(ws.Work[2].Name, "D");
    EXPECT_EQ(Note(NoteKind::Work, 1), "note A");
    EXPECT_EQ(Note(NoteKind::Work, 2), "note D");
    // Slot 3 held A_MAX's note. With A_MIN and A_MAX gone and nothing below D, no note is left to
    // move into slot 3.
    EXPECT_EQ(Note(NoteKind::Work, 3), "");
    EXPECT_EQ(row, 2);
}

}  // namespace
}  // namespace tolvane::test
