/*
 * Builds the fixed-size start-up window from controls placed at twip coordinates and styles it
 * with one style sheet keyed on object names. Each button's click is turned into a signal, except
 * Exit, which closes the window. closeEvent asks the queryExit callback, when it is set, and
 * refuses the close if it returns false.
 */
#include "ui/StartupWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/ScreenUnits.h"

// The logo lives in the library's resources, which a static library must load by hand.
static void LoadResources() {
    // Q_INIT_RESOURCE must be used outside any namespace, which is why this helper sits before
    // tolvane::ui.
    Q_INIT_RESOURCE(ui);
}

namespace tolvane::ui {

namespace {

// A control at its designed place, in twips from the top-left of its parent.
template <typename W>
W* Placed(W* w, int left, int top, int width, int height) {
    // Each value is converted on its own; for example, a width of 2970 twips becomes 198 px.
    w->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
    return w;
}

QGroupBox* Frame(QWidget* parent, const char* caption) {
    auto* frame = new QGroupBox(caption, parent);
    // This name matches the #startFrame rules in the window's style sheet.
    frame->setObjectName("startFrame");
    return frame;
}

// The start-up window keeps its designed size.
constexpr int WidthTwips = 7500;
// This gives 7500/15 = 500 by 6405/15 = 427 logical pixels.
constexpr int HeightTwips = 6405;

}  // namespace

StartupWindow::StartupWindow(const QString& version, QWidget* parent) : QWidget(parent) {
    // The resources must be loaded before the logo pixmap below is read from them.
    LoadResources();
    setWindowTitle("Tolvane - worst cases of engineering formulas, found");
    setObjectName("startup");
    setFixedSize(Pixels(WidthTwips), Pixels(HeightTwips));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Without this attribute, a plain QWidget does not paint the #startup background rule.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        "#startup { background: rgb(0,0,192); }"
        " #startup QLabel { color: white; }"
        " #startFrame { color: white; border: 1px solid white; margin-top: 0.7em; }"
        " #startFrame::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }");

    auto* product = Placed(new QLabel("TOLVANE", this), 2250, 225, 2970, 435);
    QFont big("Arial", 18, QFont::Bold);
    product->setFont(big);
    // Once the larger font is set, adjustSize resizes the label to fit its text, replacing the
    // width and height placed above.
    product->adjustSize();
    Placed(new QLabel("TM", this), 5280, 120, 375, 255);
    auto* versionLabel = Placed(new QLabel(version, this), 2700, 720, 2070, 285);
    versionLabel->setFont(QFont("Arial", 12, QFont::Bold));
    versionLabel->setAlignment(Qt::AlignCenter);
    auto* logo = Placed(new QLabel(this), 3240, 1575, 990, 975);
    logo->setPixmap(QPixmap(":/tolvane/logo.png"));
    logo->setAlignment(Qt::AlignCenter);

    // The buttons are wider than designed: their captions must fit the desktop's font.
    QGroupBox* analysis = Placed(Frame(this, "Analysis"), 1000, 2895, 1700, 975);
    // The buttons' coordinates are relative to their group box, not to the window.
    worksheet_ = Placed(new QPushButton("&WorkSheet", analysis), 250, 240, 1200, 615);
    QGroupBox* libraries = Placed(Frame(this, "Libraries"), 3715, 2895, 2655, 975);
    equations_ = Placed(new QPushButton("&Equations", libraries), 200, 240, 1050, 615);
    variables_ = Placed(new QPushButton("&Variables", libraries), 1400, 240, 1050, 615);
    QGroupBox* documentation = Placed(Frame(this, "Documentation"), 2520, 4440, 2430, 1095);
    welcome_ = Placed(new QPushButton("We&lcome", documentation), 160, 420, 1000, 450);
    manual_ = Placed(new QPushButton("&Manual", documentation), 1270, 420, 1000, 450);
    QFont small("Times New Roman", 8);
    welcome_->setFont(small);
    manual_->setFont(small);
    exit_ = Placed(new QPushButton("E&xit", this), 5520, 4920, 855, 615);

    connect(worksheet_, &QPushButton::clicked, this, &StartupWindow::worksheetWanted);
    connect(equations_, &QPushButton::clicked, this, &StartupWindow::equationsWanted);
    connect(variables_, &QPushButton::clicked, this, &StartupWindow::variablesWanted);
    connect(welcome_, &QPushButton::clicked, this, &StartupWindow::welcomeWanted);
    connect(manual_, &QPushButton::clicked, this, &StartupWindow::manualWanted);
    // Exit goes through close(), so queryExit applies to it just as it does to the close box.
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
}

void StartupWindow::closeEvent(QCloseEvent* event) {
    // When queryExit is not set, the close is always accepted.
    if (queryExit && !queryExit()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace tolvane::ui
