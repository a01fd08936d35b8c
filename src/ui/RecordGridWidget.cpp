#include "ui/RecordGridWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "render/QtColour.h"
#include "ui/QtText.h"
#include "ui/ScreenUnits.h"
#include "windows/RecordGrid.h"

namespace tolvane::ui {
namespace {

int VisibleColumns(const GridKind& kind) {
    int n = 0;
    for (int w : kind.Widths)
        if (w > 0) ++n;
    return n;
}

// Restores a flag when the scope ends.
class ProgramMoves {
  public:
    explicit ProgramMoves(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~ProgramMoves() { flag_ = old_; }
    ProgramMoves(const ProgramMoves&) = delete;
    ProgramMoves& operator=(const ProgramMoves&) = delete;

  private:
    bool& flag_;
    bool old_;
};

}  // namespace

RecordGridWidget::RecordGridWidget(const GridKind& kind, QWidget* parent)
    : QTableWidget(parent), kind_(kind), box_(new QLineEdit(viewport())) {
    setColumnCount(VisibleColumns(kind));
    QStringList headings;
    for (std::string_view h : kind.Headings) headings << Q(h);
    setHorizontalHeaderLabels(headings);
    // The designed widths suit a smaller font than the desktop's: a column is at least as wide
    // as its heading.
    const QFontMetrics heading(horizontalHeader()->font());
    for (int c = 0; c < columnCount(); ++c) {
        const int needed = heading.horizontalAdvance(headings[c]) + Pixels(150);
        setColumnWidth(c, std::max(Pixels(kind.Widths[static_cast<size_t>(c)]), needed));
    }
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(Pixels(HeaderRowHeight));
    horizontalHeader()->setFixedHeight(Pixels(HeaderRowHeight) + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(true);
    setTabKeyNavigation(false);

    // The cell under the cursor keeps its colour, darkened a little, so a status colour shows.
    QPalette grid = palette();
    grid.setColor(QPalette::Highlight, QColor(0, 0, 128, 48));
    grid.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(grid);

    box_->setFrame(false);
    box_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box_->hide();
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (controller_) controller_->BoxEdited(text.toStdString());
    });
    // Scrolling by the user closes the box, its entry kept; the program's own scrolling does not.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
            if (controller_ && !programmatic_) controller_->CloseEditBox();
        });
}

QTableWidgetItem* RecordGridWidget::Item(int row, int col) {
    if (row < 1 || row > rowCount() || col < 0 || col >= columnCount()) return nullptr;
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        setItem(row - 1, col, cell);
    }
    return cell;
}

QRect RecordGridWidget::CellRect(int row, int col) const {
    return visualRect(model()->index(row - 1, col));
}

void RecordGridWidget::SetRowCount(int records) {
    ProgramMoves moving(programmatic_);
    setRowCount(records);
}

void RecordGridWidget::SetCell(int row, int col, std::string_view text) {
    QTableWidgetItem* cell = Item(row, col);
    if (!cell) return;
    cell->setText(Q(text));
    const int needed = TextHeight(row, col);
    if (needed > rowHeight(row - 1)) setRowHeight(row - 1, needed);
    FitWord(col, cell->text());
}

void RecordGridWidget::SetCellColour(int row, int col, Rgb background) {
    if (QTableWidgetItem* cell = Item(row, col)) cell->setBackground(render::ToQColor(background));
}

// The row is as high as the controller says, and higher where this screen's font needs more
// lines than the grid's character count foresaw, so that no text is cut off.
int RecordGridWidget::TextHeight(int row, int col) const {
    const QTableWidgetItem* cell = item(row - 1, col);
    if (!cell || cell->text().isEmpty()) return 0;
    QRect room(0, 0, std::max(columnWidth(col) - 8, 1), 1 << 20);
    return QFontMetrics(font())
               .boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, cell->text())
               .height() +
           6;
}

// A word that cannot wrap (a number, mostly) widens its column a little where this screen's
// font is wider than the one the column widths were designed for.
void RecordGridWidget::FitWord(int col, const QString& text) {
    if (text.isEmpty() || text.contains(' ')) return;
    const int designed = Pixels(kind_.Widths[static_cast<size_t>(col)]);
    const int needed = QFontMetrics(font()).horizontalAdvance(text) + 8;
    if (needed > columnWidth(col) && needed <= designed * 3 / 2) setColumnWidth(col, needed);
}

int RecordGridWidget::TextHeight(int row) const {
    int needed = 0;
    for (int c = 0; c < columnCount(); ++c) needed = std::max(needed, TextHeight(row, c));
    return needed;
}

void RecordGridWidget::SetRowHeight(int row, int twips) {
    if (row < 1 || row > rowCount()) return;
    setRowHeight(row - 1, std::max(Pixels(twips), TextHeight(row)));
}

void RecordGridWidget::SetCursor(int row, int col) {
    ProgramMoves moving(programmatic_);
    if (row < 1 || row > rowCount()) return;
    setCurrentCell(row - 1, col);
    scrollToItem(item(row - 1, col));
}

void RecordGridWidget::PlaceBox() {
    QRect cell = CellRect(shown_.Row, shown_.Col);
    int height = std::max(cell.height(), Pixels(shown_.Height));
    box_->setGeometry(cell.left(), cell.top(), cell.width(),
                      std::min(height, std::max(viewport()->height() - cell.top(), 1)));
}

void RecordGridWidget::ShowEditBox(const EditBox& box) {
    shown_ = box;
    {
        ProgramMoves moving(programmatic_);
        scrollToItem(item(box.Row - 1, box.Col));
    }
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Base, render::ToQColor(EditCyan));
    box_->setPalette(palette);
    box_->setText(QString::fromStdString(box.Text));
    box_->setCursorPosition(QString::fromStdString(box.Text.substr(0, box.Caret)).size());
    PlaceBox();
    box_->show();
    box_->raise();
    box_->setFocus(Qt::OtherFocusReason);
}

void RecordGridWidget::SetEditBoxHeight(int twips) {
    shown_.Height = twips;
    if (box_->isVisible()) PlaceBox();
}

void RecordGridWidget::HideEditBox() {
    box_->hide();
    boxPressed_ = false;
}

void RecordGridWidget::ShowUpdating(bool on) {
    if (!box_->isVisible()) return;
    QPalette palette = box_->palette();
    if (on) {
        textBeforeUpdating_ = box_->text();
        box_->setText(Q(UpdatingText));
        palette.setColor(QPalette::Base, Qt::yellow);
    } else {
        box_->setText(textBeforeUpdating_);
        palette.setColor(QPalette::Base, Qt::white);
    }
    box_->setPalette(palette);
    box_->repaint();
}

void RecordGridWidget::FocusGrid() {
    setFocus(Qt::OtherFocusReason);
}

void RecordGridWidget::SetCaption(std::string_view text) {
    emit captionChanged(Q(text));
}

std::string RecordGridWidget::ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void RecordGridWidget::SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(Q(text));
}

void RecordGridWidget::mousePressEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (!controller_ || !index.isValid() || event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    boxPressed_ = false;
    controller_->Click(index.row() + 1, index.column());
}

void RecordGridWidget::keyPressEvent(QKeyEvent* event) {
    if (!controller_) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int row = controller_->Row(), col = controller_->Col();
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up:
            controller_->SelectCell(std::max(row - 1, 1), col);
            return;
        case Qt::Key_Down:
            controller_->SelectCell(std::min(row + 1, rowCount()), col);
            return;
        case Qt::Key_Left:
            controller_->SelectCell(row, std::max(col - 1, 0));
            return;
        case Qt::Key_Right:
            controller_->SelectCell(row, std::min(col + 1, columnCount() - 1));
            return;
        case Qt::Key_PageUp:
            controller_->SelectCell(std::max(row - page, 1), col);
            return;
        case Qt::Key_PageDown:
            controller_->SelectCell(std::min(row + page, rowCount()), col);
            return;
        case Qt::Key_Home:
            controller_->SelectCell(ctrl ? 1 : row, ctrl ? col : 0);
            return;
        case Qt::Key_End:
            controller_->SelectCell(ctrl ? rowCount() : row, ctrl ? col : columnCount() - 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            controller_->GridKeyPress(GridKey::Enter);
            return;
        case Qt::Key_Tab:
            controller_->GridKeyPress(GridKey::Tab);
            return;
        case Qt::Key_Escape:
            return;
        case Qt::Key_F9:
            controller_->GridKeyPress(GridKey::F9);
            return;
        case Qt::Key_Insert:
            controller_->GridKeyPress(shift ? GridKey::ShiftIns : GridKey::CtrlIns);
            return;
        default:
            break;
    }
    const QString text = event->text();
    if (!ctrl && !text.isEmpty() && text.at(0).isPrint()) {
        controller_->GridType(text.toStdString());
        return;
    }
    // The cursor moves only through the controller; other keys are the window's.
    event->ignore();
}

bool RecordGridWidget::BoxKey(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            controller_->BoxKey(GridKey::Enter);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            controller_->BoxKey(GridKey::Tab);
            return true;
        case Qt::Key_Escape:
            controller_->BoxKey(GridKey::Esc);
            return true;
        case Qt::Key_F9:
            controller_->BoxKey(GridKey::F9);
            return true;
        case Qt::Key_Insert:
            controller_->BoxKey(shift ? GridKey::ShiftIns : GridKey::CtrlIns);
            return true;
        default:
            return false;
    }
}

bool RecordGridWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || !controller_) return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return BoxKey(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            boxPressed_ = true;
            return false;
        case QEvent::MouseButtonDblClick:
            // Only a double click made on the box: the click that opened the box on the grid
            // and a second one on the box are no double click on the box.
            if (boxPressed_) controller_->BoxDoubleClick();
            return true;
        case QEvent::FocusOut: {
            // A click into the grid is forwarded as the click it is, which leaves the cell
            // itself; a message box shown while the cell is left takes the focus only for a
            // while (the controller is busy then and ignores this). A question the program asks
            // while the box is open (the Scale and Type pickers) is no leaving of the cell, and
            // neither is a menu opening: the box keeps its entry, and a picked answer goes in.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason) return false;
            // Nor is the help coming up at F1 on a platform that activates it all the same.
            const QWidget* active = QApplication::activeWindow();
            if (reason == Qt::ActiveWindowFocusReason && active &&
                (active->windowModality() != Qt::NonModal ||
                 active->testAttribute(Qt::WA_ShowWithoutActivating)))
                return false;
            QWidget* next = QApplication::focusWidget();
            if (next != this && next != viewport() && box_->isVisible())
                controller_->CloseEditBox();
            return false;
        }
        default:
            return false;
    }
}

void RecordGridWidget::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (controller_ && box_->isVisible()) controller_->CloseEditBox();
}

int RecordGridWidget::WidthForAllColumns() const {
    return horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() +
           2 * frameWidth();
}

}  // namespace tolvane::ui
