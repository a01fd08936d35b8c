#include "ui/StartupWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/ScreenUnits.h"

// The logo lives in the library's resources, which a static library must load by hand.
static void LoadResources() {
    Q_INIT_RESOURCE(ui);
}

namespace tolvane::ui {

namespace {

// A control at its designed place, in twips from the top-left of its parent.
template <typename W>
W* Placed(W* w, int left, int top, int width, int height) {
    w->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
    return w;
}

QGroupBox* Frame(QWidget* parent, const char* caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName("startFrame");
    return frame;
}

// The start-up window keeps its designed size.
constexpr int WidthTwips = 7500;
constexpr int HeightTwips = 6405;

}  // namespace

StartupWindow::StartupWindow(const QString& version, QWidget* parent) : QWidget(parent) {
    LoadResources();
    setWindowTitle("Tolvane - worst cases of engineering formulas, found");
    setObjectName("startup");
    setFixedSize(Pixels(WidthTwips), Pixels(HeightTwips));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        "#startup { background: rgb(0,0,192); }"
        " #startup QLabel { color: white; }"
        " #startFrame { color: white; border: 1px solid white; margin-top: 0.7em; }"
        " #startFrame::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }");

    auto* product = Placed(new QLabel("TOLVANE", this), 2250, 225, 2970, 435);
    QFont big("Arial", 18, QFont::Bold);
    product->setFont(big);
    product->adjustSize();
    Placed(new QLabel("TM", this), 5280, 120, 375, 255);
    auto* versionLabel = Placed(new QLabel(version, this), 2700, 720, 2070, 285);
    versionLabel->setFont(QFont("Arial", 12, QFont::Bold));
    versionLabel->setAlignment(Qt::AlignCenter);
    auto* logo = Placed(new QLabel(this), 3240, 1575, 990, 975);
    logo->setPixmap(QPixmap(":/tolvane/logo.png"));
    logo->setAlignment(Qt::AlignCenter);

    // Wider than designed: the caption must fit the desktop's font.
    QGroupBox* analysis = Placed(Frame(this, "Analysis"), 2520, 2895, 2430, 975);
    worksheet_ = Placed(new QPushButton("&WorkSheet", analysis), 465, 240, 1500, 615);
    exit_ = Placed(new QPushButton("E&xit", this), 5520, 4920, 855, 615);

    connect(worksheet_, &QPushButton::clicked, this, &StartupWindow::worksheetWanted);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
}

void StartupWindow::closeEvent(QCloseEvent* event) {
    if (queryExit && !queryExit()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace tolvane::ui
