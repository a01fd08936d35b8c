#pragma once
// Printing from the desktop program: the charts drawn with the windows' own painters, and the
// finished document opened with the program the desktop gives its kind.

#include <string>

#include "report/ReportPrint.h"

namespace tolvane {
struct FileSession;
}

namespace tolvane::ui {

// Asks the desktop to open a document; false when nothing could.
bool OpenWithDesktop(const std::string& path);

// Worksheet, File > Print for the selected row: the questions, the document, its opening.
void PrintWorksheet(FileSession& session, int row);

// Worksheet, File > WCA Report Template: the template saved for the user to fill in, and
// opened.
void SaveWcaTemplate(FileSession& session);

// Variables or Equations window, File > Print, or File > Print as PDF when pdf (the Equations
// window stores the note being edited first, so that the document has it).
void PrintLibrary(FileSession& session, ReportKind kind, bool pdf = false);

}  // namespace tolvane::ui
