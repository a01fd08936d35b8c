/*
 * Lays out the RESULTS window as three headed sections in a vertical stack and fills them from the
 * ResultsContent its controller hands in. ShowResults keeps a copy of that content, and the
 * picture's export action paints from this copy later. Close and Escape are passed on through the
 * controller pointer and the escape callback, each only when it is set.
 */
#include "ui/ResultsWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "render/QtColour.h"
#include "render/ResultsPicturePainter.h"
#include "ui/PictureExport.h"
#include "ui/ResultsCanvases.h"
#include "ui/ScreenUnits.h"
#include "windows/ResultsController.h"

namespace tolvane::ui {

namespace {

// The label's own font is made bold, so headings keep the widget's family and size.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("RESULTS");
    solutions_ = new QPlainTextEdit(this);
    solutions_->setReadOnly(true);
    solutions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = solutions_->palette();
    // Colours are given as BGR values for render::FromBgr.
    pal.setColor(QPalette::Base, render::FromBgr(0xC0E0FF));
    pal.setColor(QPalette::Text, Qt::black);
    solutions_->setPalette(pal);
    QFont arial("Arial");
    arial.setPointSizeF(9.75);
    solutions_->setFont(arial);

    picture_ = new ResultsPictureCanvas(this);
    // AskPictureFile is the default; tests may replace askFile.
    askFile = AskPictureFile;
    picture_->addActions(ExportActions(
        picture_, "Results",
        [this](QPainter& p, QRect area) {
            // The export fills the area first and then paints content_, so an export shows the
            // content most recently passed to ShowResults.
            p.fillRect(area, render::FromBgr(0xFFFF00));
            render::PaintResultsPicture(p, area, content_.Picture);
        },
        [this](QWidget* owner) { return askFile ? askFile(owner) : QString(); }));
    picture_->setContextMenuPolicy(Qt::ActionsContextMenu);
    panel_ = new QScrollArea(this);
    panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panel_->setBackgroundRole(QPalette::Base);
    QPalette green = panel_->palette();
    green.setColor(QPalette::Base, render::FromBgr(0xC0FFC0));
    panel_->setPalette(green);
    // The canvas has no parent here; setWidget reparents it, and from then on the scroll area owns
    // it.
    sensitivities_ = new SensitivityCanvas;
    panel_->setWidgetResizable(true);
    panel_->setWidget(sensitivities_);
    // Each step of the scroll bar moves the panel 50 twips.
    panel_->verticalScrollBar()->setSingleStep(Pixels(sensitivity::ScrollStep));

    auto* layout = new QVBoxLayout(this);
    // Each twip value rounds separately: 50 gives 3 px, 60 gives 4 px and 30 gives 2 px.
    layout->setContentsMargins(Pixels(50), Pixels(60), Pixels(50), Pixels(60));
    layout->setSpacing(Pixels(30));
    layout->addWidget(Heading("Min/Max Solutions", this));
    // The stretch factors 16, 34 and 24 share out the spare height, so the picture gets 34 of
    // every 74 parts.
    layout->addWidget(solutions_, 16);
    layout->addWidget(Heading("Probabilities", this));
    layout->addWidget(picture_, 34);
    layout->addWidget(Heading("Normalized Sensitivities and Optimum Values", this));
    layout->addWidget(panel_, 24);
    // The default place when no place was kept: top 1935, left 100, 9130 by 6881 twips.
    setGeometry(Pixels(100), Pixels(1935), Pixels(9130), Pixels(6881));
}

QWidget* ResultsWindow::Picture() const {
    return picture_;
}

void ResultsWindow::ShowResults(const ResultsContent& content) {
    content_ = content;
    setWindowTitle(QString::fromStdString(content.Caption));
    // The solutions are kept with CR LF line ends; the box breaks lines at LF alone.
    solutions_->setPlainText(QString::fromStdString(content.Solutions).replace("\r\n", "\n"));
    picture_->SetPicture(content.Picture);
    sensitivities_->SetPanel(content.Panel);
    // Only the canvas is hidden; the scroll area and its heading stay in the layout.
    sensitivities_->setVisible(content.Panel.Shown);
}

void ResultsWindow::SetShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    show();
    raise();
}

void ResultsWindow::SetMenuChecked(bool checked) {
    if (menuChecked) menuChecked(checked);
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
    // The controller is told before the close is accepted; without a controller the window simply
    // closes.
    if (controller_) controller_->Closed();
    event->accept();
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only when a callback is set; otherwise QWidget handles the key.
    if (event->key() == Qt::Key_Escape && escape) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tolvane::ui
