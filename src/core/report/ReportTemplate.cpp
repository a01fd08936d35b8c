/*
 * Copies the report template from the program folder into the Worksheet's folder, or into the
 * program folder when the Worksheet has none, and then opens the copy. The steps run in a fixed
 * order: announce with a chance to cancel, read the source, ask before replacing an existing copy,
 * write, then open the copy or show its path. Each step that stops sets its own TemplateOutcome,
 * while a cancel at the first message leaves the default Cancelled. Path is filled before any
 * question, so the caller has the target even when the command stops.
 */
#include "report/ReportTemplate.h"

#include <filesystem>

#include "files/DiskFiles.h"
#include "files/FileNames.h"
#include "port/FileErrors.h"
#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

constexpr std::string_view Title = "TV REPORT";

constexpr std::string_view Announcement =
    "A Word document with file name WCA REPORT for [PRODUCT NAME].doc will be prepared. This is "
    "a Worst Case Analysis organizational document you can edit, file, and print as desired. The "
    "report will be automatically saved to the current Worksheet directory. Use the Worksheet, "
    "Variables Library, and Equations Library File/Print commands to print the analysis "
    "details.";

bool Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be checked count as absent instead of
    // throwing.
    return std::filesystem::exists(path, ec);
}

}  // namespace

TemplateResult SaveReportTemplate(Workspace& ws, Ui& ui, const OpenDocument& open) {
    TemplateResult result;
    const std::string& folder = ws.Work.Folder.empty() ? ws.ProgramFolder : ws.Work.Folder;
    result.Path = JoinPath(folder, ReportTemplateCopy);
    if (ui.Message(Title, Announcement, Buttons::OKCancel, Icon::None) != Answer::OK) return result;

    std::string source = JoinPath(ws.ProgramFolder, ReportTemplateDocument);
    std::string bytes;
    // The source is read in full before the replace question, so a missing template is reported
    // without ever offering to overwrite the user's copy.
    if (ReadWholeFile(source, bytes) != FileErrorKind::None) {
        result.Outcome = TemplateOutcome::Missing;
        ui.Message(Title,
                   std::string(ReportTemplateDocument) + " was not found in " + ws.ProgramFolder +
                       ". Reinstalling Tolvane puts it back.",
                   Buttons::OK, Icon::Exclamation);
        return result;
    }
    // The question is asked only when a copy already exists; any answer other than Yes leaves that
    // file as it is.
    if (Exists(result.Path) && ui.Message(Title,
                                          std::string(ReportTemplateCopy) + " already exists in " +
                                              folder + ". Replace it with a new, empty template?",
                                          Buttons::YesNo, Icon::Question) != Answer::Yes) {
        result.Outcome = TemplateOutcome::Kept;
        return result;
    }
    if (FileErrorKind error = WriteFileReplacing(result.Path, bytes);
        error != FileErrorKind::None) {
        result.Outcome = TemplateOutcome::NotSaved;
        // The bare copy name, not the full path, is stored before the error is reported.
        ws.LastFileName = ReportTemplateCopy;
        ReportFileError(ws, ui, error);
        return result;
    }
    result.Outcome = TemplateOutcome::Saved;
    // Without an opener, or when opening fails, the saved path is shown instead.
    if (!open || !open(result.Path))
        ui.Message(Title, "The document was saved as " + result.Path + ".", Buttons::OK,
                   Icon::Information);
    return result;
}

}  // namespace tolvane
