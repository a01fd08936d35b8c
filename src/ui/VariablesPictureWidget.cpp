/*
 * Builds the picture band of the Variables window: a painted distribution at the left, a column of
 * value labels and a column with the Peaking and Skew scroll bars. ShowPicture stores the
 * VariablesPicture it is given, fills the labels and shows or hides them, sets the bar positions
 * and asks for a repaint. paintEvent then draws the stored picture. Moving a bar calls the
 * controller given to SetController, if there is one. The frame caption goes out through the
 * frameCaption callback.
 */
#include "ui/VariablesPictureWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "render/VariablesPicturePainter.h"
#include "render/WorksheetPicturePainter.h"
#include "ui/ScreenUnits.h"
#include "windows/VariablesPictureController.h"

namespace tolvane::ui {

namespace {

// The object name lets Label() find the label. NoTextInteraction keeps clicks from selecting its
// text.
QLabel* TextLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// Both bars share page step 10 and a minimum width; each caller gives the range.
QScrollBar* ScrollBar(const char* name, int min, int max, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(min, max);
    bar->setPageStep(10);
    bar->setMinimumWidth(Pixels(2100));
    return bar;
}

}  // namespace

VariablesPictureWidget::VariablesPictureWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setToolTip("Probability distribution will appear here unless data incomplete or Min=Max ");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, render::PictureGround());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    // The left margin equals the width of the painted picture, so the labels start just right of
    // the drawing that paintEvent puts at (0,0).
    row->setContentsMargins(render::VariablesPictureSize().width(), Pixels(45), Pixels(100),
                            Pixels(45));
    row->setSpacing(Pixels(200));
    row->addWidget(MakeLabels(), 0, Qt::AlignTop);
    row->addWidget(MakeScrollBars(), 0, Qt::AlignTop);
    row->addStretch(1);
    // At least the picture's height, so the drawing is not clipped at the bottom.
    setMinimumHeight(render::VariablesPictureSize().height());
    // Until a controller calls ShowPicture, the stored picture carries only the
    // DistributionNotAvailable text.
    picture_.Text = DistributionNotAvailable;
    ShowPicture(picture_);
}

QWidget* VariablesPictureWidget::MakeLabels() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    min_ = TextLabel("VarMin", "Min =", box);
    max_ = TextLabel("VarMax", "Max =", box);
    average_ = TextLabel("VarAvg", "Average =", box);
    stdDev_ = TextLabel("VarStd", "Std Dev =", box);
    peakingValue_ = TextLabel("VarWt", "Peaking =", box);
    skewValue_ = TextLabel("VarCtr", "Skew =", box);
    for (QLabel* l : {min_, max_, average_, stdDev_, peakingValue_, skewValue_})
        column->addWidget(l);
    box->setMinimumWidth(Pixels(2000));
    return box;
}

QWidget* VariablesPictureWidget::MakeScrollBars() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    peakingCaption_ = TextLabel("Label4", "Adjust Peaking", box);
    // Peaking runs from 10 to 200 and skew from 0 to 200; ShowPicture may raise or lower the
    // peaking maximum.
    peaking_ = ScrollBar("StdDevScroll", 10, 200, box);
    skewCaption_ = TextLabel("Label5", "Adjust Skew", box);
    skew_ = ScrollBar("SkewScroll", 0, 200, box);
    column->addWidget(peakingCaption_);
    column->addWidget(peaking_);
    column->addSpacing(Pixels(90));
    column->addWidget(skewCaption_);
    column->addWidget(skew_);
    // setValue in ShowPicture also emits valueChanged when the value differs, so the controller
    // hears of those changes too.
    connect(peaking_, &QScrollBar::valueChanged, this, [this](int value) {
        if (controller_) controller_->PeakingScrolled(value);
    });
    connect(skew_, &QScrollBar::valueChanged, this, [this](int value) {
        if (controller_) controller_->SkewScrolled(value);
    });
    return box;
}

QLabel* VariablesPictureWidget::Label(const QString& name) const {
    // findChild searches all descendants and returns null when no label has that name.
    return findChild<QLabel*>(name);
}

void VariablesPictureWidget::ShowPicture(const VariablesPicture& picture) {
    // The copy is what paintEvent draws and what Picture() returns.
    picture_ = picture;
    const bool bars = picture.BarsShown;
    const std::pair<QLabel*, const std::string*> values[] = {{min_, &picture.MinText},
                                                             {max_, &picture.MaxText},
                                                             {average_, &picture.AverageText},
                                                             {stdDev_, &picture.StdDevText},
                                                             {peakingValue_, &picture.PeakingText},
                                                             {skewValue_, &picture.SkewText}};
    for (const auto& [label, text] : values) {
        label->setText(QString::fromStdString(*text));
        // All six labels follow BarsShown first.
        label->setVisible(bars);
    }
    // Done after the loop so that AverageShown overrides BarsShown for the average label alone.
    average_->setVisible(picture.AverageShown);
    for (QWidget* w : {static_cast<QWidget*>(peakingCaption_), static_cast<QWidget*>(peaking_),
                       static_cast<QWidget*>(skewCaption_), static_cast<QWidget*>(skew_)})
        w->setVisible(bars);
    if (bars) {
        // The maximum goes first because setValue clamps to the range: a scroll of 250 under an
        // old maximum of 200 would become 200.
        peaking_->setMaximum(picture.PeakingScrollMax);
        peaking_->setValue(picture.PeakingScroll);
        skew_->setValue(picture.SkewScroll);
    }
    // An empty caption leaves the frame with its earlier title.
    if (!picture.FrameCaption.empty() && frameCaption)
        frameCaption(QString::fromStdString(picture.FrameCaption));
    update();
}

void VariablesPictureWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Drawn at the top-left corner, after the base class has painted and under the child labels.
    render::PaintVariablesPicture(painter, picture_, QPoint(0, 0));
}

}  // namespace tolvane::ui
