/*
 * Builds the fixed-size About dialog: logo, name, version, description and maker laid out in a
 * grid, with OK and System Info buttons. OK accepts the dialog. System Info only re-emits
 * systemInfoWanted, so whatever shows the facts has to be connected by the dialog's owner.
 */
#include "ui/AboutWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/SystemFacts.h"
#include "ui/QtText.h"

namespace tolvane::ui {

namespace {

constexpr const char* Title = "Tolvane";
constexpr const char* Description =
    "Worst case analysis of engineering formulas: the smallest and largest value each formula "
    "takes over the tolerances of its inputs, its distribution, the probability of leaving its "
    "limits, and the inputs that matter most.";
constexpr const char* Maker = "Made by the Tolvane developers.";

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString("About ") + Title);
    setObjectName("about");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel;
    // Loaded from Qt's resource system; if the resource is missing, the pixmap is null and the
    // label shows nothing.
    icon->setPixmap(QPixmap(":/tolvane/logo.png"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* title = new QLabel(Title);
    title->setObjectName("aboutTitle");
    QFont big = title->font();
    // Scaled from the label's inherited font, so the title follows the platform's font size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(Q(AboutVersion(TOLVANE_VERSION)));
    version->setObjectName("aboutVersion");
    auto* description = new QLabel(Description);
    description->setWordWrap(true);
    auto* maker = new QLabel(Maker);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    sysInfo_ = new QPushButton("&System Info...");
    sysInfo_->setObjectName("cmdSysInfo");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo_, &QPushButton::clicked, this, &AboutWindow::systemInfoWanted);

    auto* grid = new QGridLayout(this);
    // The logo spans the first three rows of column 0. The rule, the maker line and the buttons
    // span both columns.
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(description, 2, 1);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(maker, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo_);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Only column 1 stretches, so any extra width goes to the text rather than the logo.
    grid->setColumnStretch(1, 1);
    // Without a minimum width, the wrapping description could be squeezed into a tall, narrow
    // block; 48 average characters set its line length.
    description->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    // The dialog takes the layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tolvane::ui
