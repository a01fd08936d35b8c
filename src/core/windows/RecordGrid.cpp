/*
 * Drives a record grid's edit box. Clicks and keys move the cursor and open the box, typing
 * changes only boxText_, and leaving the cell hands the entry to the window's LeaveEntry. A
 * refused entry is kept in refusedRow_, refusedCol_ and refusedEntry_, and the box reopens on it;
 * Esc drops it and RestoreOpened puts the record back. The handlers return at once while any
 * ws_.Busy flag is set. The grid sets such flags around its own cell, colour and cursor updates,
 * so the view's reports of those updates are ignored.
 */
#include "windows/RecordGrid.h"

#include <algorithm>

#include "windows/GridCells.h"
#include "workspace/DateStamps.h"
#include "workspace/Restore.h"

namespace tolvane {
namespace {

// Trailing line ends are dropped and inner ones become spaces, so "a\r\nb\r\n" becomes "a  b" and
// a pasted text stays one cell entry.
std::string WithoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Twips per character below which the box grows by a line while it is typed in.
constexpr int NarrowTwipsPerChar = 120;

}  // namespace

RecordGrid::RecordGrid(const GridKind& kind, Workspace& ws, Ui& ui, WorkspaceEvents& events,
                       GridView& view)
    : Today([] { return GeneralDate(Now()); }),
      kind_(kind),
      ws_(ws),
      ui_(ui),
      events_(events),
      view_(view),
      col_(kind.FirstEditable) {}

DocumentState& RecordGrid::Doc() {
    switch (kind_.Of) {
        case Table::Var:
            return ws_.Var;
        case Table::Eq:
            return ws_.Eq;
        default:
            return ws_.Work;
    }
}

int RecordGrid::Rows() {
    switch (kind_.Of) {
        case Table::Var:
            return ws_.Var.Rows();
        case Table::Eq:
            return ws_.Eq.Rows();
        default:
            return ws_.Work.Rows();
    }
}

std::string RecordGrid::CellTextOf(int row, int col) {
    return CellText(ws_, kind_.Of, row, col);
}

int RecordGrid::RowHeight(int row) const {
    // Rows outside heights_ count as one line high.
    if (row < 0 || static_cast<size_t>(row) >= heights_.size()) return HeaderRowHeight;
    return heights_[static_cast<size_t>(row)];
}

void RecordGrid::FitRow(int row, int col, const std::string& text) {
    // Only columns the grid kind lets fit the row change its height, and the view is told only
    // when FittedRowHeight gives a new value.
    if (!ColumnFitsRow(kind_, col)) return;
    int& h = heights_[static_cast<size_t>(row)];
    int fitted =
        FittedRowHeight(text.size(), h, kind_.Widths[static_cast<size_t>(col)], ws_.CellFitFactor);
    if (fitted == h) return;
    h = fitted;
    view_.SetRowHeight(row, h);
}

void RecordGrid::ShowRow(int row) {
    if (row < 1 || row > Rows()) return;
    // While CellDisplay is set, the grid's handlers ignore the events the view raises as its cells
    // are set.
    Restore busy(ws_.Busy.CellDisplay, true);
    // heights_ covers indices 0 to Rows() + 1, so any record row can index it.
    heights_.resize(static_cast<size_t>(Rows()) + 2, HeaderRowHeight);
    for (int c = 0; c < kind_.Columns; ++c) {
        // A column of width 0 is hidden and gets neither text nor height fitting.
        if (kind_.Widths[static_cast<size_t>(c)] == 0) continue;
        std::string text = CellTextOf(row, c);
        view_.SetCell(row, c, text);
        view_.SetCellColour(row, c, CellColour(ws_, kind_.Of, row, c));
        FitRow(row, c, text);
    }
}

void RecordGrid::RedrawRows(int from) {
    view_.SetRowCount(Rows());
    heights_.resize(static_cast<size_t>(Rows()) + 2, HeaderRowHeight);
    for (int r = std::max(from, 1); r <= Rows(); ++r) {
        // Heights go back to one line first, so ShowRow's fitting starts from a single line.
        heights_[static_cast<size_t>(r)] = HeaderRowHeight;
        view_.SetRowHeight(r, HeaderRowHeight);
        ShowRow(r);
    }
}

void RecordGrid::ShowDocument() {
    // A box left open from the previous document is hidden without committing its entry.
    if (boxOpen_) {
        boxOpen_ = false;
        view_.HideEditBox();
    }
    editState_ = Idle;
    caretPos_ = 0;
    heights_.assign(static_cast<size_t>(Rows()) + 2, HeaderRowHeight);
    RedrawRows(1);
    // Row 1 counts as the row left, so a first move within row 1 runs no RowFollowUp; ShowDocument
    // calls RowFollowUp itself below.
    thisRow_ = 1;
    thisCol_ = 0;
    MoveCursor(1, kind_.FirstEditable);
    boxText_ = CellTextOf(row_, col_);
    RowFollowUp(row_);
    events_.HelpColumn(kind_.Code, col_);
}

void RecordGrid::MoveCursor(int row, int col) {
    Restore busy(ws_.Busy.CursorMove, true);
    // An empty table still puts the cursor on row 1. CursorMove keeps the view's cursor report
    // from coming back into SelectCell.
    row_ = std::clamp(row, 1, std::max(Rows(), 1));
    col_ = std::clamp(col, 0, kind_.Columns - 1);
    view_.SetCursor(row_, col_);
}

int RecordGrid::ForcedColumn(int col) const {
    return std::clamp(col, kind_.FirstEditable, kind_.LastEditable);
}

void RecordGrid::MarkChanged() {
    DocumentState& doc = Doc();
    doc.Saved = 0;
    doc.Stamp = Today();
    view_.SetCaption(std::string(kind_.Title) + "   " + doc.FileName + "   " + doc.Stamp);
}

void RecordGrid::EnterCell(int row) {
    switch (kind_.Of) {
        case Table::Var:
            ws_.Var.RaiseCount(row);
            break;
        case Table::Eq:
            ws_.Eq.RaiseCount(row);
            break;
        default:
            ws_.Work.RaiseCount(row);
            break;
    }
    boxText_ = CellTextOf(row_, col_);
}

bool RecordGrid::Leave() {
    // While busy, leaving counts as accepted, and nothing is committed or recorded.
    if (ws_.Busy.Any()) return true;
    const int r = row_, c = col_;
    {
        Restore busy(ws_.Busy.CellDisplay, true);
        // The left cell's colour is redrawn first, replacing the edit colour that ShowBox gave it.
        view_.SetCellColour(r, c, CellColour(ws_, kind_.Of, r, c));
    }
    LeaveAny(r, c);
    // With no edit open there is no entry to check, and the cell simply becomes the one left.
    if (editState_ != Editing) {
        thisRow_ = r;
        thisCol_ = c;
        return true;
    }
    std::string entry = boxText_;
    // Comparing with openText_ means retyping the same text counts as unchanged.
    bool changed = entry != openText_;
    // Reset here so that MoveToNextCell sees only rows removed by this entry's commit.
    rowsRemoved_ = 0;
    bool accepted;
    {
        Restore busy(ws_.Busy.CellValidation, true);
        accepted = LeaveEntry(r, c, entry, changed);
    }
    if (!accepted) {
        editState_ = Refused;
        // The refused cell is kept for ReopenRefused and Esc, while thisRow_ and thisCol_ still
        // name the cell left before.
        refusedRow_ = row_;
        refusedCol_ = c;
        refusedEntry_ = entry;
        pinned_ = true;
        return false;
    }
    pinned_ = false;
    editState_ = Idle;
    thisRow_ = row_;
    thisCol_ = c;
    return true;
}

void RecordGrid::ShowBox() {
    size_t caret = boxText_.size();
    // caretPos_ is one-based, with 0 meaning the end of the text: 3 puts the caret after two
    // characters, and a larger value is cut to the end. It is used only once.
    if (caretPos_ > 0) caret = std::min(static_cast<size_t>(caretPos_ - 1), boxText_.size());
    caretPos_ = 0;
    {
        Restore busy(ws_.Busy.CellDisplay, true);
        view_.SetCellColour(row_, col_, EditCyan);
    }
    boxOpen_ = true;
    view_.ShowEditBox(EditBox{row_, col_, boxText_, caret, RowHeight(row_)});
}

void RecordGrid::OpenBox() {
    if (ws_.Busy.Any() || col_ < kind_.FirstEditable) return;
    events_.HelpColumn(kind_.Code, col_);
    MarkChanged();
    if (!MayOpen(row_)) {
        view_.FocusGrid();
        return;
    }
    editState_ = Editing;
    openText_ = CellTextOf(row_, col_);
    boxText_ = openText_;
    ShowBox();
    Opened();
}

// The cursor goes back to the refused cell, whichever cell the user tried to go to, and the
// box holds the entry for correction; the cell left before stays ThisRow/ThisCol.
// The help goes back with it.
void RecordGrid::ReopenRefused() {
    MoveCursor(refusedRow_, refusedCol_);
    events_.HelpColumn(kind_.Code, refusedCol_);
    editState_ = Editing;
    boxText_ = refusedEntry_;
    ShowBox();
}

// The help is told the column asked for, before it is forced onto an editable one: a move onto
// a column without help (the Worksheet's Status) leaves the help of the column left.
bool RecordGrid::SelectCell(int row, int col) {
    if (ws_.Busy.Any()) return false;
    events_.HelpColumn(kind_.Code, col);
    if (!Leave()) {
        ReopenRefused();
        return false;
    }
    if (boxOpen_) {
        boxOpen_ = false;
        view_.HideEditBox();
    }
    // before is the row Leave just recorded, so RowFollowUp runs only when the cursor reaches
    // another record.
    const int before = thisRow_;
    MoveCursor(row, ForcedColumn(col));
    EnterCell(row_);
    if (row_ != before) RowFollowUp(row_);
    return true;
}

void RecordGrid::Click(int row, int col) {
    if (ws_.Busy.Any()) return;
    // Another cell, or the same cell with the box closed, is selected first; a refused Leave ends
    // the click there.
    if ((row != row_ || col != col_ || !boxOpen_) && !SelectCell(row, col)) return;
    // The clicked column is checked, not the forced one, so a click left of FirstEditable selects
    // without opening the box.
    if (col < kind_.FirstEditable) return;
    OpenBox();
}

void RecordGrid::BoxEdited(std::string text) {
    if (!boxOpen_ || ws_.Busy.Any()) return;
    boxText_ = std::move(text);
    // With width 1200 and 11 characters, 1200 < 120 * 11 = 1320, so the box grows one line past
    // the row's height.
    const int width = kind_.Widths[static_cast<size_t>(col_)];
    if (static_cast<double>(width) < NarrowTwipsPerChar * static_cast<double>(boxText_.size()))
        view_.SetEditBoxHeight(RowHeight(row_) + HeaderRowHeight);
}

// Esc leaves the cell as any other key does, except that a refused entry the user has not
// touched since is dropped: the record and the cell keep what they had when the box opened.
void RecordGrid::Esc() {
    bool accepted = false;
    // An untouched refused entry is not left again: Leave is skipped, and the cell is restored
    // below.
    if (!(pinned_ && boxText_ == refusedEntry_)) accepted = Leave();
    editState_ = Idle;
    boxOpen_ = false;
    view_.HideEditBox();
    view_.FocusGrid();
    // A refusal by Leave also ends here: the box closes, and the record goes back to its values
    // from when the box opened.
    if (!accepted) {
        pinned_ = false;
        RestoreOpened(refusedRow_, refusedCol_);
        ShowRow(refusedRow_);
    }
}

bool RecordGrid::AppendRowIfUsed() {
    bool grew = false;
    switch (kind_.Of) {
        case Table::Var:
            grew = ws_.Var.GrowIfLastRowUsed();
            break;
        case Table::Eq:
            grew = ws_.Eq.GrowIfLastRowUsed();
            break;
        default:
            grew = ws_.Work.GrowIfLastRowUsed();
            break;
    }
    if (grew) {
        Doc().Saved = 0;
        RedrawRows(Rows());
    }
    return grew;
}

void RecordGrid::MoveToNextCell() {
    int r = row_, c = col_;
    // Past the last Enter column the cursor wraps to the first column of the next row, adding a
    // row when the last one is in use. If no row is added, it stays on the same row at
    // FirstColumnOfRow.
    if (c >= kind_.LastEnterColumn) {
        c = kind_.FirstColumnOfRow;
        if (r == Rows()) AppendRowIfUsed();
        if (r < Rows()) {
            ++r;
            MoveCursor(r, c);
            RowFollowUp(r);
        }
    } else {
        c = NextColumn(c);
    }
    MoveCursor(r, c);
    EnterCell(row_);
    if (rowsRemoved_ > 0) {
        // Rows went away above: the box closes rather than open on a cell the user did not see
        // coming.
        rowsRemoved_ = 0;
        boxOpen_ = false;
        view_.HideEditBox();
        view_.FocusGrid();
        return;
    }
    OpenBox();
}

void RecordGrid::Enter() {
    if (!Leave()) {
        ReopenRefused();
        return;
    }
    MoveToNextCell();
}

void RecordGrid::PasteCell() {
    if (col_ < kind_.FirstEditable) return;
    // With the box closed, the clipboard text is appended to the cell's stored text and committed
    // at once; a refusal reopens the box on it.
    if (!boxOpen_) {
        if (!MayOpen(row_)) {
            view_.FocusGrid();
            return;
        }
        openText_ = CellTextOf(row_, col_);
        boxText_ = openText_;
    }
    boxText_ += WithoutLineEnds(view_.ClipboardText());
    editState_ = Editing;
    if (!Leave()) {
        ReopenRefused();
        return;
    }
    if (boxOpen_) {
        boxOpen_ = false;
        view_.HideEditBox();
        view_.FocusGrid();
    }
    ShowRow(row_);
}

void RecordGrid::BoxKey(GridKey key) {
    if (!boxOpen_ || ws_.Busy.Any()) return;
    // Inside the box, Enter and Tab both commit and move on, and CtrlIns copies the box text with
    // the typed changes.
    switch (key) {
        case GridKey::Enter:
        case GridKey::Tab:
            Enter();
            break;
        case GridKey::Esc:
            Esc();
            break;
        case GridKey::F9:
            F9(true);
            break;
        case GridKey::ShiftIns:
            PasteCell();
            break;
        case GridKey::CtrlIns:
            view_.SetClipboardText(boxText_);
            break;
    }
}

void RecordGrid::GridKeyPress(GridKey key) {
    if (boxOpen_ || ws_.Busy.Any()) return;
    // On the grid, Enter opens the box, Tab commits and moves as it does in the box, Esc does
    // nothing, and CtrlIns copies the cell's stored text.
    switch (key) {
        case GridKey::Enter:
            OpenBox();
            break;
        case GridKey::Tab:
            Enter();
            break;
        case GridKey::Esc:
            break;
        case GridKey::F9:
            F9(false);
            break;
        case GridKey::ShiftIns:
            PasteCell();
            break;
        case GridKey::CtrlIns:
            view_.SetClipboardText(CellTextOf(row_, col_));
            break;
    }
}

void RecordGrid::GridType(std::string_view text) {
    if (boxOpen_ || ws_.Busy.Any()) return;
    const int row = row_, col = col_;
    OpenBox();
    // A picker may have taken the entry and moved on.
    if (!boxOpen_ || row_ != row || col_ != col) return;
    // The typed text goes after the cell's text, and the second ShowBox puts the caret at the end
    // because the first one cleared caretPos_.
    boxText_ += text;
    ShowBox();
}

void RecordGrid::CloseEditBox() {
    if (!boxOpen_ || ws_.Busy.Any()) return;
    // Esc's rules hold: the entry is committed, except an untouched refused entry, which is
    // dropped.
    Esc();
}

}  // namespace tolvane
