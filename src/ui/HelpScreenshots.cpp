/*
 * Drives the program's own menu actions and buttons to open each help window in turn, grabbing
 * each as a PNG in folder and appending its path to written (an empty string when the save fails).
 * The data-entry help is switched on only for its picture and switched back after, so the user's
 * setting ends as it began.
 */
#include "ui/HelpScreenshots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>

#include "ui/AboutWindow.h"
#include "ui/DesktopProgram.h"
#include "ui/EntryHelpWindow.h"
#include "ui/HelpWindows.h"
#include "ui/SystemInfoDialog.h"
#include "ui/TermsWindow.h"
#include "ui/WorksheetWindow.h"
#include "windows/WorksheetGrid.h"

namespace tolvane::ui {

namespace {

// The Worksheet column the formula cell is selected in, so the data-entry help shows the formula's
// help.
constexpr int FormulaCol = 4;

// Returns the full path written, or an empty string when saving fails.
QString Save(QWidget& widget, const QString& folder, const QString& name) {
    QString file = QDir(folder).absoluteFilePath(name);
    return widget.grab().save(file) ? file : QString();
}

}  // namespace

void WriteHelpScreenshots(DesktopProgram& program, const QString& folder, QStringList& written) {
    WorksheetWindow* worksheet = program.Worksheet();
    if (!worksheet) return;
    HelpWindows& help = program.Help();
    const bool wanted = help.Entry().Controller().Wanted("Work");
    // Triggering the menu action toggles the wanted state; it is triggered again after the grab
    // only when it was off at the start.
    if (!wanted) worksheet->findChild<QAction*>("WorkEntry")->trigger();
    worksheet->GridController().SelectCell(worksheet->CurrentRow(), FormulaCol);
    written << Save(help.Entry(), folder, "help-data-entry.png");
    if (!wanted) worksheet->findChild<QAction*>("WorkEntry")->trigger();

    // Both terms helps share one window, so each grab must come before the next trigger changes
    // its text.
    worksheet->findChild<QAction*>("MathTerms")->trigger();
    written << Save(help.Terms(), folder, "help-math-terms.png");
    worksheet->findChild<QAction*>("StatusTerms")->trigger();
    written << Save(help.Terms(), folder, "help-status-terms.png");
    help.Terms().hide();

    QWidget* about = help.ShowAbout(worksheet);
    written << Save(*about, folder, "about.png");
    // The click opens System Info as a child of the About window, which is why findChild on about
    // can find it.
    about->findChild<QPushButton*>("cmdSysInfo")->click();
    if (auto* info = about->findChild<SystemInfoDialog*>())
        written << Save(*info, folder, "system-info.png");
    // ShowAbout set the About window to delete on close, so closing it also removes its System
    // Info child.
    about->close();
}

}  // namespace tolvane::ui
