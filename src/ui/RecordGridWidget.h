#pragma once
// A record grid: a table of the records with a frameless line edit floated over the cell being
// edited. It shows what its controller decides and forwards every click, key, scroll, resize
// and loss of focus to it; it decides nothing itself.
//
// Grid row r (the records count from 1, row 0 being the headings) is the table's row r - 1; the
// columns are the grid's visible ones.

#include <QLineEdit>
#include <QTableWidget>

#include "windows/GridKind.h"
#include "windows/GridView.h"

namespace tolvane {
class RecordGrid;
}

namespace tolvane::ui {

class RecordGridWidget : public QTableWidget, public GridView {
    Q_OBJECT
  public:
    explicit RecordGridWidget(const GridKind& kind, QWidget* parent = nullptr);

    // The width that shows every column without a horizontal scroll bar.
    int WidthForAllColumns() const;

    // The controller that hears of the user's actions; set once it is made over this view.
    void SetController(RecordGrid* controller) { controller_ = controller; }

    QLineEdit* Box() const { return box_; }
    // The rectangle of a grid cell in the viewport's coordinates.
    QRect CellRect(int row, int col) const;

    void SetRowCount(int records) override;
    void SetCell(int row, int col, std::string_view text) override;
    void SetCellColour(int row, int col, Rgb background) override;
    void SetRowHeight(int row, int twips) override;
    void SetCursor(int row, int col) override;
    void ShowEditBox(const EditBox& box) override;
    void SetEditBoxHeight(int twips) override;
    void HideEditBox() override;
    void FocusGrid() override;
    void SetCaption(std::string_view text) override;
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;

    // While a status update started from this grid runs, the box says so on yellow.
    void ShowUpdating(bool on);

  signals:
    // The window caption the controller asks for.
    void captionChanged(const QString& caption);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidgetItem* Item(int row, int col);
    bool BoxKey(QKeyEvent* event);
    void PlaceBox();
    // Pixels the wrapped text of a cell, or of a whole row, needs with this screen's font.
    int TextHeight(int row, int col) const;
    int TextHeight(int row) const;
    void FitWord(int col, const QString& text);

    const GridKind& kind_;
    RecordGrid* controller_ = nullptr;
    QLineEdit* box_;
    EditBox shown_;
    bool programmatic_ = false;
    bool boxPressed_ = false;     // the last press was on the box, not on the grid
    QString textBeforeUpdating_;  // the program itself moves the cursor or the scroll bars
};

}  // namespace tolvane::ui
