/*
 * A group box showing the worksheet picture: a PictureCanvas, a column with the status word and
 * statistics, and two limit scroll bars. ShowPicture copies the WorksheetPicture, sets the frame
 * title, hands the picture to the canvas, and fills the labels, the status colours and the limit
 * bars from it. Moving a limit bar calls the controller's LimitScrolled with that bar's side.
 * SelectLimitColumn and FocusGrid forward to their callbacks when these are set.
 */
#include "ui/WorksheetPictureWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "render/QtColour.h"
#include "render/StatusChip.h"
#include "render/WorksheetPicturePainter.h"
#include "ui/PictureCanvas.h"
#include "ui/ScreenUnits.h"
#include "windows/WorksheetPictureController.h"

namespace tolvane::ui {

namespace {

// The label's text cannot be selected with the mouse.
QLabel* TextLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QScrollBar* LimitScrollBar(QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    // Both limit bars run from 0 to 100 with page step 10.
    bar->setRange(0, 100);
    bar->setPageStep(10);
    bar->setMinimumWidth(Pixels(2400));
    return bar;
}

}  // namespace

WorksheetPictureWidget::WorksheetPictureWidget(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, render::PictureGround());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    canvas_ = new PictureCanvas(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Pixels(60), Pixels(60), Pixels(60), Pixels(60));
    row->addWidget(canvas_, 0, Qt::AlignTop);
    row->addWidget(MakeStatistics(), 0, Qt::AlignTop);
    row->addSpacing(Pixels(300));
    row->addWidget(MakeAdjusters(), 0, Qt::AlignTop);
    row->addStretch(1);
}

QWidget* WorksheetPictureWidget::MakeStatistics() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Pixels(30));
    status_ = TextLabel("STATUS", box);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    min_ = TextLabel("Min =", box);
    average_ = TextLabel("Avg =", box);
    max_ = TextLabel("Max =", box);
    stdDev_ = TextLabel("Std Dev =", box);
    typical_ = TextLabel("Typical =", box);
    // Hidden until a picture arrives with TypicalShown set.
    typical_->hide();
    // The status word's coloured ground hugs the word.
    column->addWidget(status_, 0, Qt::AlignLeft);
    for (QLabel* l : {min_, average_, max_, stdDev_, typical_}) column->addWidget(l);
    // Room for the longest status line, "Q/CAUTION" with a probability in exponent form.
    box->setMinimumWidth(Pixels(3600));
    return box;
}

QWidget* WorksheetPictureWidget::MakeAdjusters() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    minCaption_ = TextLabel("Adjust Minimum Limit", box);
    minScroll_ = LimitScrollBar(box);
    maxCaption_ = TextLabel("Adjust Maximum Limit", box);
    maxScroll_ = LimitScrollBar(box);
    column->addWidget(minCaption_);
    column->addWidget(minScroll_);
    column->addSpacing(Pixels(150));
    column->addWidget(maxCaption_);
    column->addWidget(maxScroll_);
    for (LimitSide side : {LimitSide::Min, LimitSide::Max}) {
        // side is captured by value, so each bar reports its own side.
        connect(Adjuster(side), &QScrollBar::valueChanged, this, [this, side](int value) {
            if (controller_) controller_->LimitScrolled(side, value);
        });
    }
    return box;
}

QScrollBar* WorksheetPictureWidget::Adjuster(LimitSide side) const {
    // Any side other than Min gives the maximum bar.
    return side == LimitSide::Min ? minScroll_ : maxScroll_;
}

void WorksheetPictureWidget::ShowPicture(const WorksheetPicture& picture) {
    picture_ = picture;
    setTitle(QString::fromStdString(picture.FrameCaption));
    canvas_->SetPicture(picture);

    status_->setText(QString::fromStdString(picture.Status.Worksheet));
    // Without a colour, the style sheet from the previous picture stays as it was.
    if (picture.Status.Colour) {
        render::StatusChip chip = render::StatusChipFor(render::ToQColor(*picture.Status.Colour));
        // An invalid chip background means no ground at all, only the text colour.
        status_->setStyleSheet(
            chip.Background.isValid()
                ? QString("QLabel { background: %1; color: %2; padding: 0px 4px; }")
                      .arg(chip.Background.name(), chip.Text.name())
                : QString("QLabel { color: %1; }").arg(chip.Text.name()));
    }
    // Sized at once, not at the next layout pass: a picture grabbed right away shows the word
    // whole. The width held for the word before would count in its size hint.
    status_->setMinimumWidth(0);
    status_->setMaximumWidth(QWIDGETSIZE_MAX);
    // The fixed width equals the hint for the new text, so the word is never cut.
    status_->setFixedWidth(status_->sizeHint().width());
    min_->setText(QString::fromStdString(picture.MinText));
    average_->setText(QString::fromStdString(picture.AverageText));
    max_->setText(QString::fromStdString(picture.MaxText));
    stdDev_->setText(QString::fromStdString(picture.StdDevText));
    typical_->setText(QString::fromStdString(picture.TypicalText));
    // The typical line is shown only when the picture asks for it.
    typical_->setVisible(picture.TypicalShown);

    const std::pair<const PictureLimit&, QLabel*> limits[] = {{picture.MinLimit, minCaption_},
                                                              {picture.MaxLimit, maxCaption_}};
    for (LimitSide side : {LimitSide::Min, LimitSide::Max}) {
        // Index 0 holds the Min limit and index 1 the Max limit, matching the order of the array.
        const auto& [limit, caption] = limits[side == LimitSide::Min ? 0 : 1];
        caption->setVisible(limit.Shown);
        Adjuster(side)->setVisible(limit.Shown);
        // A hidden bar keeps its old value; setValue on a shown bar emits valueChanged, which
        // reaches the controller.
        if (limit.Shown) Adjuster(side)->setValue(limit.Scroll);
    }
}

void WorksheetPictureWidget::SelectLimitColumn(int column) {
    // Does nothing when no callback is set.
    if (selectLimitColumn) selectLimitColumn(column);
}

void WorksheetPictureWidget::FocusGrid() {
    // Does nothing when no callback is set.
    if (focusGrid) focusGrid();
}

}  // namespace tolvane::ui
