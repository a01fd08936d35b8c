#pragma once
// The names printed documents are saved under, in the Worksheet's folder.

#include <string>
#include <string_view>

namespace tolvane {

class Workspace;

enum class ReportKind { Eq, Var, Work };
enum class WorkMode { Summary, Record, AllRecords };

// A record's name made fit to stand inside a file name: separators become "-", control
// characters go, and blanks before and after it go, so the document stays in its folder
// whatever the name holds. A name left empty (or only points) gives "".
std::string FileNameText(std::string_view name);

// "Pump Analysis Worksheet.doc", "Pump Analysis Worksheet Vout.doc" for record Vout,
// "Parts Analysis Variables.doc", "Parts Equations.doc": the base names come from the
// documents' own file names. A record whose name cleans to nothing is named by its number.
std::string ReportDocumentName(const Workspace& ws, ReportKind kind, WorkMode mode, int rec);

// Where the document is saved: the Worksheet's folder (the program's folder when the Worksheet
// has none yet) and the document name.
std::string ReportDocumentPath(const Workspace& ws, ReportKind kind, WorkMode mode, int rec);

}  // namespace tolvane
