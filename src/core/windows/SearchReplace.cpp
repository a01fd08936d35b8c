/*
 * Searches six kinds of field for a term and replaces the occurrences the user confirms. Run asks
 * for the term, then walks the Passes table in order and every row of each pass's table.
 * SearchField offers each occurrence in FieldText's copy of the field, and asks once per run for
 * the replacement at the first accepted one. Apply stores the result through StoreText, or edits
 * the note's rich text, and marks dependent records through StatusUpdater around name and formula
 * changes. term_, replacement_, replacementAsked_ and found_ hold across one Run.
 */
#include "windows/SearchReplace.h"

#include <string_view>

#include "files/NoteReplace.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "stats/StatusUpdate.h"
#include "workspace/NumberText.h"
#include "workspace/Restore.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

using Field = SearchReplace::Field;

// One search pass: the title for its questions, the table whose rows are walked, and the grid
// column that showPlace selects.
struct Pass {
    Field field;
    const char* title;
    Table table;
    int col;
};

// Listed in Field's declaration order, because PassOf indexes this array by the enum value; it is
// also the order in which Run searches the fields.
constexpr Pass Passes[] = {
    {Field::WorkName, "WORKSHEET NAME", Table::Work, 2},
    {Field::WorkDescription, "WORKSHEET DESCRIPTION", Table::Work, 3},
    {Field::WorkFormula, "WORKSHEET FORMULA", Table::Work, 4},
    {Field::WorkNotes, "WORKSHEET NOTES", Table::Work, 0},
    {Field::VarName, "VARIABLE NAME", Table::Var, 1},
    {Field::VarDescription, "VARIABLE DESCRIPTION", Table::Var, 2},
};

const Pass& PassOf(Field field) {
    return Passes[static_cast<int>(field)];
}

// Up to n characters of text from byte `from`, never cutting a character in two.
std::string Chars(const std::string& text, size_t from, size_t n) {
    // Counts characters by UTF-8 lead bytes: each step moves past one byte and then past any
    // continuation bytes (10xxxxxx). Example: "é" is C3 A9, so from 0 with n=1, end moves to 1,
    // skips A9 and stops at 2. A `from` at or past the end gives an empty string.
    size_t end = from;
    for (size_t count = 0; end < text.size() && count < n; ++count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return from < text.size() ? text.substr(from, end - from) : std::string();
}

}  // namespace

SearchReplace::SearchReplace(Workspace& ws, Ui& ui, WorkspaceEvents& events,
                             const NotesStore& store, RecordNotes& notes)
    : ws_(ws), ui_(ui), events_(events), store_(store), notes_(notes) {}

void SearchReplace::Run(int startRow) {
    // An empty term ends the run before any field is read.
    term_ = ui_.AskValue("Enter SEARCH term", "");
    if (term_.empty()) {
        if (focusGrid) focusGrid();
        return;
    }
    // Reset for each run, so the replacement is asked at the first accepted occurrence and the
    // not-found message counts only this search.
    replacementAsked_ = false;
    found_ = false;
    ws_.Work.MaxCalc();
    ws_.Var.MaxCalc();
    for (const Pass& pass : Passes) {
        // A status update may take worst-case records away: the count is looked at each time.
        for (int row = 1; row <= (pass.table == Table::Work ? ws_.Work.Count() : ws_.Var.Count());
             ++row) {
            // A Cancel inside SearchField stops the whole run; the start row is not selected
            // again, and only the focus returns to the grid.
            if (!SearchField(pass.field, row)) {
                if (focusGrid) focusGrid();
                return;
            }
        }
    }
    if (!found_) ui_.Message("WORKSHEET", term_ + " not found", Buttons::OK, Icon::None);
    // The start row is selected again only when the walk reaches the end of every pass.
    if (showPlace) showPlace(Table::Work, startRow, 0);
    if (focusGrid) focusGrid();
}

std::string SearchReplace::FieldText(Field field, int row) const {
    switch (field) {
        case Field::WorkName:
            return ws_.Work[row].Name;
        case Field::WorkDescription:
            return ws_.Work[row].Description;
        case Field::WorkFormula:
            return ws_.Work[row].Formula;
        case Field::WorkNotes:
            // A note is searched as its plain text, so the offset found here is into that plain
            // text; Apply passes it to ReplaceInNote.
            return ReadRtf(store_.ReadTemp(NoteKind::Work, row)).PlainText();
        case Field::VarName:
            return ws_.Var[row].Name;
        case Field::VarDescription:
            return ws_.Var[row].Description;
    }
    // Reached only for a value outside the enum.
    return {};
}

// Every occurrence in the field as it was taken is offered; the ones confirmed are replaced in
// the field as it stands after the replacements before them. Returns false on Cancel.
bool SearchReplace::SearchField(Field field, int row) {
    const Pass& pass = PassOf(field);
    const std::string title = std::string(pass.title) + " Record# " + NumberText(row);
    // taken stays as read, so the occurrences keep their original positions while current changes
    // with each replacement.
    const std::string taken = FieldText(field, row);
    std::string current = taken;
    long shift = 0;         // what the replacements so far added before the next occurrence
    size_t replacedTo = 0;  // the end of the last replaced occurrence, in the field as taken
    // The search restarts at p + 1, so overlapping occurrences are found as well; term "aa" in
    // "aaa" gives p=0 and then p=1.
    for (size_t p = taken.find(term_); p != std::string::npos; p = taken.find(term_, p + 1)) {
        // An occurrence that overlaps one already replaced is skipped without being offered: with
        // "aa" in "aaa", replacing at 0 sets replacedTo to 2, so p=1 is passed over.
        if (p < replacedTo) continue;  // part of it is gone
        found_ = true;
        if (showPlace) showPlace(pass.table, row, pass.col);
        Answer offer = ui_.Message(title, term_ + " found in " + Chars(taken, p, 20) + ". Replace?",
                                   Buttons::YesNoCancel, Icon::None);
        if (offer == Answer::Cancel) return false;
        // Any answer other than Yes leaves this occurrence and moves to the next.
        if (offer != Answer::Yes) continue;
        if (!replacementAsked_) {
            // The answer stands for the rest of the run, even when empty, and an empty answer
            // deletes the term.
            replacement_ = ui_.AskValue("Enter REPLACEMENT term", "");
            replacementAsked_ = true;
        }
        // Maps a position in taken to one in current: shift is the sum of the length changes of
        // the earlier replacements, all of which lie before p. Example: "ab" replaced by "xyz" at
        // 0 makes shift 1, so the next occurrence at p=5 is at 6 in current.
        const size_t at = static_cast<size_t>(static_cast<long>(p) + shift);
        std::string changed = current;
        changed.replace(at, term_.size(), replacement_);
        Answer confirm;
        {
            Restore busy(ws_.Busy.StatusUpdate, true);
            // Shows the text from the occurrence before and after the change, each with up to 40
            // characters beyond the term or the replacement.
            confirm = ui_.Message(title,
                                  "CHANGE >" + Chars(current, at, term_.size() + 40) + "< TO >" +
                                      Chars(changed, at, replacement_.size() + 40) + "<?",
                                  Buttons::YesNoCancel, Icon::None);
        }
        if (confirm == Answer::Cancel) return false;
        if (confirm != Answer::Yes) continue;
        // Only a confirmed change moves current, shift and replacedTo; a declined one leaves all
        // three as they were.
        current = changed;
        shift += static_cast<long>(replacement_.size()) - static_cast<long>(term_.size());
        replacedTo = p + term_.size();
        // Each confirmed replacement is stored at once, so a later Cancel keeps the ones already
        // made.
        Apply(field, row, current, at);
    }
    return true;
}

// Records that used a renamed record or variable are marked under the old name, before the
// change, and those that use the new name after it.
void SearchReplace::Apply(Field field, int row, const std::string& text, size_t at) {
    StatusUpdater updater(ws_, ui_, events_, notes_);
    int workRow = row;
    switch (field) {
        case Field::WorkName:
            // The Worksheet record is marked under its old name and again under its new one.
            updater.RecordChanged(row, workRow);
            StoreText(field, row, text);
            updater.RecordChanged(row, workRow);
            break;
        case Field::WorkFormula:
            StoreText(field, row, text);
            // A formula change marks only after storing, since the formula is read from the stored
            // record.
            updater.RecordChanged(row, workRow);
            break;
        case Field::VarName:
            // Users of a variable are looked for only while the Worksheet is open.
            if (ws_.WorkOpen) updater.VariableChanged(row, workRow);
            StoreText(field, row, text);
            if (ws_.WorkOpen) updater.VariableChanged(row, workRow);
            break;
        // The note is edited in its rich text at `at`, not stored as plain text, so the formatting
        // around the change stays. The note file is rewritten only when ReplaceInNote reports
        // success, but the Worksheet is marked unsaved and the notes view refreshed either way.
        case Field::WorkNotes: {
            RtfDocument note = ReadRtf(store_.ReadTemp(NoteKind::Work, row));
            if (ReplaceInNote(note, at, term_.size(), replacement_))
                store_.WriteTemp(NoteKind::Work, row, WriteRtf(note));
            ws_.Work.Saved = 0;
            events_.RecordChanged(Table::Work, row, RecordView::Notes);
            break;
        }
        default:
            // Descriptions affect no other record, so storing them is enough.
            StoreText(field, row, text);
            break;
    }
}

void SearchReplace::StoreText(Field field, int row, const std::string& text) {
    switch (field) {
        case Field::WorkName:
            ws_.Work[row].Name = text;
            break;
        case Field::WorkDescription:
            ws_.Work[row].Description = text;
            break;
        case Field::WorkFormula:
            ws_.Work[row].Formula = text;
            break;
        case Field::VarName:
            ws_.Var[row].Name = text;
            break;
        case Field::VarDescription:
            ws_.Var[row].Description = text;
            break;
        case Field::WorkNotes:
            // Apply writes notes itself; returning here skips the Saved reset and the event below.
            return;
    }
    // A variable's change also redraws the Variables picture, while a Worksheet field refreshes
    // only its cells.
    if (field == Field::VarName || field == Field::VarDescription) {
        ws_.Var.Saved = 0;
        events_.RecordChanged(Table::Var, row, RecordView::Cells | RecordView::Picture);
    } else {
        ws_.Work.Saved = 0;
        events_.RecordChanged(Table::Work, row, RecordView::Cells);
    }
}

}  // namespace tolvane
