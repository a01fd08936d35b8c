/*
 * A fixed-size window that reports a calculation's progress and writes the user's stop requests
 * into a Cancel value the caller shares by reference. Cancel, closing the window, and Escape while
 * Cancel has focus each set Rec; Stop Iteration sets Iter. Pick shows a list and runs a nested
 * event loop until an item is taken by Enter, double-click or activation, or until a cancel
 * arrives. The Show methods switch parts on and off; the constructor leaves only the frame and
 * Cancel visible.
 */
#include "ui/ProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ScreenUnits.h"

namespace tolvane::ui {

ProgressWindow::ProgressWindow(Cancel& cancelWord, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      cancelWord_(cancelWord) {
    setWindowTitle("CALCULATE");
    setObjectName("progressWindow");
    setAttribute(Qt::WA_StyledBackground);
    frame_ = new QGroupBox("Calculate Progress", this);
    frame_->setObjectName("progressFrame");
    setStyleSheet(
        "#progressWindow { background: #0000c0; }"
        " #progressFrame { background: #0000c0; color: white; font-weight: bold;"
        " border: 1px solid #000080; margin-top: 1.4em; }"
        " #progressFrame::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
        " #progressFrame QLabel { color: white; }");
    bar_ = new QProgressBar(frame_);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton("&Cancel", frame_);
    stop_ = new QPushButton("&Stop Iteration", frame_);
    enter_ = new QPushButton("&Enter", frame_);
    iteration_ = new QLabel("Iteration results", frame_);
    list_ = new QListWidget(frame_);
    list_->setSortingEnabled(true);
    list_->setMinimumHeight(Pixels(2000));
    for (QPushButton* b : {cancel_, stop_, enter_}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(frame_);
    grid->addWidget(bar_, 0, 0, 1, 3);
    grid->addWidget(list_, 1, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(iteration_, 2, 0);
    grid->addWidget(enter_, 2, 1, Qt::AlignRight);
    grid->addWidget(cancel_, 2, 2, Qt::AlignRight);
    grid->addWidget(stop_, 3, 0, Qt::AlignLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(frame_);
    setMinimumWidth(Pixels(6800));

    connect(cancel_, &QPushButton::clicked, this, [this] { cancelWord_ = Cancel::Rec; });
    connect(stop_, &QPushButton::clicked, this, [this] { cancelWord_ = Cancel::Iter; });
    connect(enter_, &QPushButton::clicked, this, [this] { Take(list_->currentItem()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &ProgressWindow::Take);
    connect(list_, &QListWidget::itemActivated, this, &ProgressWindow::Take);

    // After loading only the frame and Cancel are seen.
    bar_->hide();
    stop_->hide();
    enter_->hide();
    iteration_->hide();
    list_->hide();
}

void ProgressWindow::SetCaption(const QString& text) {
    frame_->setTitle(text);
}
QString ProgressWindow::Caption() const {
    return frame_->title();
}
void ProgressWindow::SetValue(int percent) {
    bar_->setValue(percent);
}

// The text is set even when the label is hidden.
void ProgressWindow::ShowIteration(bool shown, const QString& text) {
    iteration_->setText(text);
    iteration_->setVisible(shown);
}

void ProgressWindow::ShowStopIteration(bool shown) {
    stop_->setVisible(shown);
}
void ProgressWindow::ShowBar(bool shown) {
    bar_->setVisible(shown);
}
void ProgressWindow::ShowCancel(bool shown) {
    cancel_->setVisible(shown);
}

std::optional<size_t> ProgressWindow::Pick(const QString& caption,
                                           const std::vector<std::string>& items) {
    SetCaption(caption);
    list_->clear();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(items[i]));
        // The list sorts its items, so the shown order can differ from items; each item keeps its
        // index in items so that Pick returns the caller's position.
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
        list_->addItem(item);
    }
    // The first row is made current so that Enter works without a click.
    if (list_->count() > 0) list_->setCurrentRow(0);
    list_->show();
    enter_->show();
    show();
    list_->setFocus();
    // Clearing the earlier pick keeps a stale answer from ending the loop at once.
    picked_.reset();
    picking_ = true;
    // WaitForMoreEvents blocks until events arrive, so the loop does not spin. If the cancel word
    // is already set on entry, the loop never runs.
    while (picking_ && !picked_ && cancelWord_ == Cancel::None)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    picking_ = false;
    list_->hide();
    enter_->hide();
    // A cancel wins over a pick made in the same wait.
    if (cancelWord_ != Cancel::None) return std::nullopt;
    return picked_;
}

void ProgressWindow::Take(QListWidgetItem* item) {
    // Items are ignored outside Pick, and so is a missing current item, as when Enter is pressed
    // on an empty list.
    if (!picking_ || !item) return;
    picked_ = static_cast<size_t>(item->data(Qt::UserRole).toULongLong());
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // Closing the window is a Cancel; the calculation hides it when it ends.
    cancelWord_ = Cancel::Rec;
    // Ignoring the event keeps the window open while the calculation sees the cancel.
    event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only while the Cancel button has focus; otherwise it passes on to QWidget.
    if (event->key() == Qt::Key_Escape && cancel_->hasFocus()) {
        cancelWord_ = Cancel::Rec;
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tolvane::ui
