/*
 * Holds the graph canvas, a caption and a slider in one window and shows whatever GraphWindowState
 * the controller passes in. ShowGraph stores the state, hands it to the canvas and sets the slider
 * without reporting that change back. It then resizes the window and shows or hides it as the
 * state asks. User slider moves and window closes reach the controller only after SetController
 * has been called. The File menu and the canvas's context menu share the same export actions.
 */
#include "ui/GraphWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QVBoxLayout>

#include "render/QtColour.h"
#include "ui/GraphCanvas.h"
#include "ui/PictureExport.h"
#include "ui/ScreenUnits.h"
#include "windows/GraphController.h"

namespace tolvane::ui {

namespace {

// The window's inside below its frame: the frame is 700 twips less high than the window.
constexpr int FrameMargin = 700;

}  // namespace

GraphWindow::GraphWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("GRAPH");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, render::FromBgr(0x0040C0));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    // Without auto-fill the palette's Window colour would not be painted behind the child widgets.
    setAutoFillBackground(true);

    canvas_ = new GraphCanvas(this);
    sliderCaption_ = new QLabel("Select Graph", this);
    QFont bold = sliderCaption_->font();
    bold.setBold(true);
    sliderCaption_->setFont(bold);
    sliderCaption_->setAlignment(Qt::AlignHCenter);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("Slider1");
    // These are placeholders; ShowGraph replaces the maximum and value with the state's.
    slider_->setMinimum(1);
    slider_->setMaximum(2);
    slider_->setValue(1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setFixedWidth(Pixels(3690));
    setFocusProxy(slider_);  // the window's focus passes on to the slider

    // The export callback reads askFile each time it runs, so tests that replace askFile after
    // construction still take effect; a null askFile gives an empty name.
    askFile = AskPictureFile;
    const QList<QAction*> exports = ExportActions(
        canvas_, "Graph", [this](QPainter& p, QRect area) { canvas_->PaintInto(p, area); },
        [this](QWidget* owner) { return askFile ? askFile(owner) : QString(); });
    // The same action objects serve the context menu and the File menu, so both offer the same
    // exports.
    canvas_->addActions(exports);
    canvas_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu("&File");
    file->addActions(exports);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->setContentsMargins(Pixels(50), Pixels(100), Pixels(50), Pixels(50));
    layout->setSpacing(Pixels(60));
    layout->addWidget(canvas_, 0, Qt::AlignHCenter);
    layout->addWidget(sliderCaption_, 0, Qt::AlignHCenter);
    layout->addWidget(slider_, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // settingSlider_ is true while ShowGraph moves the slider itself; without the check, that
        // move would reach the controller as if the user had made it.
        if (settingSlider_ || !controller_) return;
        controller_->SliderMoved(value);
    });
    move(Pixels(100), 0);
    // The window starts at the short height, with the caption and slider hidden.
    FitHeight(graph::ShortHeight);
}

void GraphWindow::FitHeight(int twips) {
    // The short window leaves the slider out of sight, as the design's 4425 twips did.
    const bool tall = twips >= graph::TallHeight;
    sliderCaption_->setVisible(tall);
    slider_->setVisible(tall);
    const int menus =
        layout() && layout()->menuBar() ? layout()->menuBar()->sizeHint().height() : 0;
    const int frame = canvas_->sizeHint().height() + Pixels(150) + menus;
    // The short height just fits the canvas, padding and menu bar; the tall height is the larger
    // of that plus 900 for the caption and slider and the requested twips less FrameMargin, so a
    // small request never hides the slider.
    const int height = tall ? std::max(frame + Pixels(900), Pixels(twips - FrameMargin)) : frame;
    // A fixed size stops the user resizing the window away from the height the state asks for.
    setFixedSize(canvas_->sizeHint().width() + Pixels(100), height);
}

void GraphWindow::FocusSliderWhenTall() {
    // Does nothing while the window is hidden or short, because the slider is then hidden.
    if (!isVisible() || !slider_->isVisible()) return;
    activateWindow();
    slider_->setFocus();
}

void GraphWindow::ShowGraph(const GraphWindowState& state) {
    state_ = state;
    canvas_->SetState(state);
    // Raised around both slider calls, since setMaximum can also change the value and emit
    // valueChanged.
    settingSlider_ = true;
    slider_->setMaximum(state.SliderMax);
    slider_->setValue(state.SliderValue);
    settingSlider_ = false;
    slider_->setToolTip(QString::fromStdString(state.SliderTip));
    // A Height of 0 keeps the current size, and a minimized window is not resized.
    if (state.Height != 0 && !isMinimized()) FitHeight(state.Height);
    // A state asking for neither Show nor Hide leaves the window's visibility alone.
    if (state.Window == GraphWindowState::Visibility::Show && !isVisible()) show();
    if (state.Window == GraphWindowState::Visibility::Hide) hide();
}

void GraphWindow::SetShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    show();
    raise();
}

void GraphWindow::SetMenuChecked(bool checked) {
    // A null callback is skipped.
    if (menuChecked) menuChecked(checked);
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    // The controller hears of the close first, and the close always goes ahead.
    if (controller_) controller_->Closed();
    event->accept();
}

}  // namespace tolvane::ui
