/*
 * A table of rows checks how ReportDocumentName builds a document name from the Worksheet's or a
 * library's file name, the report kind, the mode and record 4's name. A second test checks that
 * ReportDocumentPath puts the name in the Worksheet's folder, or in the program folder when the
 * Worksheet has no folder.
 */
#include <gtest/gtest.h>

#include "report/ReportNames.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

TEST(ReportNames, DocumentNamesComeFromTheDocumentsFileNames) {
    struct Row {
        const char* workFile;
        ReportKind kind;
        WorkMode mode;
        const char* recordName;
        const char* document;
    };
    // Only the last extension is dropped, so "my.pump.TV" becomes "my.pump", and a name without
    // one is kept. Only Record mode adds the record's name. Slashes and backslashes become '-',
    // leading spaces, tabs and DEL are removed, and a name of ".." or an empty one falls back to
    // "Record 4".
    const Row rows[] = {
        {"Pump.TV", ReportKind::Work, WorkMode::Summary, "", "Pump Analysis Worksheet.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::AllRecords, "", "Pump Analysis Worksheet.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "Vout", "Pump Analysis Worksheet Vout.doc"},
        {"Pump", ReportKind::Work, WorkMode::Summary, "", "Pump Analysis Worksheet.doc"},
        {"my.pump.TV", ReportKind::Work, WorkMode::Summary, "", "my.pump Analysis Worksheet.doc"},
        {"Pump.TV", ReportKind::Var, WorkMode::Summary, "", "Parts Analysis Variables.doc"},
        {"Pump.TV", ReportKind::Eq, WorkMode::Summary, "", "Formulas Equations.doc"},
        // Names read from a file never lead out of the Worksheet's folder.
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "   Vout",
         "Pump Analysis Worksheet Vout.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "../../etc/x",
         "Pump Analysis Worksheet ..-..-etc-x.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "a\\b\tc\x7f",
         "Pump Analysis Worksheet a-bc.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "..",
         "Pump Analysis Worksheet Record 4.doc"},
        {"Pump.TV", ReportKind::Work, WorkMode::Record, "", "Pump Analysis Worksheet Record 4.doc"},
    };
    for (const Row& row : rows) {
        Workspace ws;
        ws.Work.FileName = row.workFile;
        ws.Var.FileName = "Parts.VAR";
        ws.Eq.FileName = "Formulas.EQ";
        // Every row names record 4; the Summary and AllRecords rows show that the name is ignored
        // outside Record mode.
        ws.Work[4].Name = row.recordName;
        EXPECT_EQ(ReportDocumentName(ws, row.kind, row.mode, 4), row.document)
            << row.workFile << " " << row.recordName;
        // Building a name must not strip the extension from the stored Worksheet file name itself.
        EXPECT_EQ(ws.Work.FileName, row.workFile);
    }
}

TEST(ReportNames, DocumentsGoToTheWorksheetsFolder) {
    Workspace ws;
    ws.ProgramFolder = "/home/u/.local/share/tolvane";
    ws.Work.FileName = "Pump.TV";
    // An absolute path used as a record name keeps the document in the folder, because its
    // separators become '-'.
    ws.Work[1].Name = "/etc/passwd";
    ws.Work.Folder = "/data/pump";
    EXPECT_EQ(ReportDocumentPath(ws, ReportKind::Work, WorkMode::Record, 1),
              "/data/pump/Pump Analysis Worksheet -etc-passwd.doc");
    // With no Worksheet folder, even a Summary document goes to ProgramFolder.
    ws.Work.Folder.clear();
    EXPECT_EQ(ReportDocumentPath(ws, ReportKind::Work, WorkMode::Summary, 1),
              "/home/u/.local/share/tolvane/Pump Analysis Worksheet.doc");
}

}  // namespace
}  // namespace tolvane
