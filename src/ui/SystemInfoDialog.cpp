/*
 * Shows facts about the machine and this run of the program in a read-only, fixed-pitch text box,
 * and puts that text on the clipboard on request. Gather collects the facts from Qt's system
 * queries, /proc/cpuinfo, the thread count, the workspace and the installed folders. The
 * constructor turns them into text through SystemInfoText and sizes the box so that each line fits
 * without scrolling. Text reads back what is shown, and Copy uses it.
 */
#include "ui/SystemInfoDialog.h"

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTextDocument>
#include <QVBoxLayout>
#include <thread>

#include "app/InstalledFiles.h"
#include "ui/QtText.h"

namespace tolvane::ui {

SystemInfoDialog::SystemInfoDialog(const SystemFacts& facts, QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit) {
    setWindowTitle("System Info");
    setObjectName("systemInfo");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    text_->setObjectName("systemInfoText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sized below to show every line; a scroll bar would only offer an empty line.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // trimmed strips surrounding whitespace, trailing newlines included, so the split below counts
    // no empty last line.
    text_->setPlainText(Q(SystemInfoText(facts)).trimmed());

    auto* copy = new QPushButton("&Copy");
    copy->setObjectName("systemInfoCopy");
    auto* close = new QPushButton("Close");
    close->setDefault(true);
    connect(copy, &QPushButton::clicked, this, &SystemInfoDialog::Copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);

    // Every line shown whole, without scrolling, within reason.
    const QFontMetrics fm(text_->font());
    int widest = 0;
    const QStringList lines = text_->toPlainText().split('\n');
    // In the fixed font each line's advance is its pixel width, and the longest one decides the
    // width.
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    // Frame and document margin come once for each side, so they are doubled.
    const int frame =
        2 * (text_->frameWidth() + static_cast<int>(text_->document()->documentMargin()));
    // Two spare average characters keep the last glyph off the edge; above 900 pixels the box
    // grows no wider.
    text_->setMinimumWidth(std::min(widest + frame + fm.averageCharWidth() * 2, 900));
    // One spare line of height: for example, 10 lines at 16 px spacing with a frame of 12 give 16
    // * 11 + 12 = 188.
    text_->setFixedHeight(fm.lineSpacing() * (static_cast<int>(lines.size()) + 1) + frame);
}

QString SystemInfoDialog::Text() const {
    return text_->toPlainText();
}

void SystemInfoDialog::Copy() {
    // The added newline ends the last line, so pasted text does not run into whatever follows it.
    QGuiApplication::clipboard()->setText(Text() + "\n");
}

SystemFacts SystemInfoDialog::Gather(const Workspace& ws) {
    SystemFacts f;
    f.ProgramVersion = TOLVANE_VERSION;
    f.OperatingSystem = QSysInfo::prettyProductName().toStdString();
    f.Kernel = (QSysInfo::kernelType() + " " + QSysInfo::kernelVersion()).toStdString();
    f.QtVersion = qVersion();
    f.Architecture = QSysInfo::currentCpuArchitecture().toStdString();
    QFile cpuinfo("/proc/cpuinfo");
    // When the file cannot be opened, Processor keeps its default value.
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        const QByteArray text = cpuinfo.readAll();
        f.Processor = ProcessorModel(std::string_view(text.constData(), text.size()));
    }
    // The standard library returns 0 here when the count cannot be determined.
    f.Threads = std::thread::hardware_concurrency();
    f.ProgramFolder = ws.ProgramFolder;
    f.WorkFolder = ws.Prefs.WorkFolder;
    const InstalledFolders installed =
        FindInstalledFolders(RunningExecutable(), ConfiguredInstallPrefix());
    // The parent of the docs folder is used, else the parent of the examples folder; when both are
    // empty the string is empty.
    const std::filesystem::path share =
        !installed.Docs.empty() ? installed.Docs.parent_path() : installed.Examples.parent_path();
    f.InstalledFolder = share.string();
    return f;
}

}  // namespace tolvane::ui
