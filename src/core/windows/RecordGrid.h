#pragma once
// The editing cycle the three record grids share: a click or a key opens the edit box over the
// current cell, typing changes the box only, and leaving the cell (Enter, Tab, Esc, a cursor
// move, a scroll, a resize, the focus going elsewhere) commits the entry into the record and
// checks it. A refused entry is never stored: its message is shown and the box opens again on
// its cell, holding the entry for correction, until it passes or Esc drops it.
//
// The window's own rules (which columns open, what a commit changes, the checks, what follows
// the record under the cursor) are the hooks a window's grid overrides.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "windows/GridKind.h"
#include "windows/GridView.h"
#include "workspace/Workspace.h"

namespace tolvane {

enum class GridKey { Enter, Tab, Esc, F9, ShiftIns, CtrlIns };

class RecordGrid {
  public:
    // EditState: no cell being edited, a cell being edited, the entry left last was refused.
    enum : int { Idle = 0, Editing = 1, Refused = 2 };

    RecordGrid(const GridKind& kind, Workspace& ws, Ui& ui, WorkspaceEvents& events,
               GridView& view);
    virtual ~RecordGrid() = default;

    // Every row drawn afresh, row heights back to one line, the cursor on the first record.
    void ShowDocument();
    void ShowRow(int row);

    // The grid's cursor moved to a cell (arrow keys, a click). Returns false when the cell
    // left held a refused entry, which keeps the cursor on it.
    bool SelectCell(int row, int col);
    // A click on a cell: select it, then open the edit box there.
    void Click(int row, int col);
    void BoxEdited(std::string text);
    void BoxKey(GridKey key);
    void GridKeyPress(GridKey key);
    // A character typed on the grid opens the box and goes at the end of the cell's text.
    void GridType(std::string_view text);
    virtual void BoxDoubleClick() {}
    // Scrolling, resizing, the box losing the focus, and every command that rearranges rows:
    // the entry is left as with Esc, so the last keystroke is stored.
    void CloseEditBox();

    int EditState() const { return editState_; }
    int ThisRow() const { return thisRow_; }
    int ThisCol() const { return thisCol_; }
    int CaretPos() const { return caretPos_; }
    int Row() const { return row_; }
    int Col() const { return col_; }
    bool BoxOpen() const { return boxOpen_; }
    const std::string& BoxText() const { return boxText_; }
    int RowHeight(int row) const;

    // The date text of the stamp a change puts on the document; tests fix it.
    std::function<std::string()> Today;

  protected:
    // The column the cursor lands on when it is moved to col.
    virtual int ForcedColumn(int col) const;
    // Whether the box may open on the record at row; a refusal has told the user why.
    virtual bool MayOpen(int row) { return row >= 1; }
    // Commits and checks the entry left at (row, col); changed says whether it differs from
    // the text the cell had when the box opened. Returns false when the entry is refused: the
    // message has been shown, caretPos_ set, and nothing stored.
    virtual bool LeaveEntry(int row, int col, std::string& entry, bool changed) = 0;
    // What leaving a cell does in any state (a changed note is stored).
    virtual void LeaveAny(int row, int col) { (void)row, (void)col; }
    // The record under the cursor is another one now.
    virtual void RowFollowUp(int row) { (void)row; }
    // The Enter key's next column within a row.
    virtual int NextColumn(int col) const { return col + 1; }
    virtual void F9(bool inBox) { (void)inBox; }
    // The box has just opened on the current cell (a window may ask for the entry instead).
    virtual void Opened() {}
    // Esc dropped a refused entry: what a check stored in its place goes back to what the
    // record held when the box opened.
    virtual void RestoreOpened(int row, int col) { (void)row, (void)col; }

    // Saved flag 0, the stamp today, the caption naming file and stamp.
    void MarkChanged();
    // Opens the box on the current cell as a click does.
    void OpenBox();
    // Leaves the current cell; returns false when its entry was refused.
    bool Leave();
    void Enter();
    void Esc();
    void RedrawRows(int from);
    DocumentState& Doc();
    int Rows();
    void MoveCursor(int row, int col);

    const GridKind& kind_;
    Workspace& ws_;
    Ui& ui_;
    WorkspaceEvents& events_;
    GridView& view_;

    int editState_ = Idle;
    int thisRow_ = 1, thisCol_ = 0;
    int caretPos_ = 0;
    int row_ = 1, col_ = 0;
    int rowsRemoved_ = 0;  // by the status update of the entry being left

  private:
    std::string CellTextOf(int row, int col);
    void ShowBox();
    void ReopenRefused();
    void MoveToNextCell();
    void EnterCell(int row);
    void PasteCell();
    bool AppendRowIfUsed();
    void FitRow(int row, int col, const std::string& text);

    bool boxOpen_ = false;
    std::string boxText_;
    std::string openText_;  // the cell's text when the box opened
    int refusedRow_ = 0, refusedCol_ = 0;
    std::string refusedEntry_;  // as the box shows it again
    bool pinned_ = false;       // the box holds a refused entry
    std::vector<int> heights_;
};

}  // namespace tolvane
