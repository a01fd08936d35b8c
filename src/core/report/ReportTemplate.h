#pragma once
// Worksheet, File > WCA Report Template: the report skeleton kept in the program folder is
// saved under "WCA REPORT for [PRODUCT NAME].doc" in the Worksheet's folder for the user to fill
// in, and opened. A file of that name is most likely the user's filled-in report: it is
// replaced only when the user says so.

#include <string>

#include "report/ReportPrint.h"

namespace tolvane {

inline constexpr const char* ReportTemplateDocument = "WCA REPORT TEMPLATE.doc";
inline constexpr const char* ReportTemplateCopy = "WCA REPORT for [PRODUCT NAME].doc";

enum class TemplateOutcome { Saved, Cancelled, Kept, Missing, NotSaved };

struct TemplateResult {
    TemplateOutcome Outcome = TemplateOutcome::Cancelled;
    std::string Path;  // where the copy is (or would have been) saved
};

TemplateResult SaveReportTemplate(Workspace& ws, Ui& ui, const OpenDocument& open);

}  // namespace tolvane
