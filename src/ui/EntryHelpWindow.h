#pragma once
// The data-entry help window "HELP": a small olive window with a short text about the grid
// column being edited. It hears the grids' columns through the core's events and leaves what it
// shows to its controller.

#include <QWidget>

#include "port/NoWorkspaceEvents.h"
#include "windows/EntryHelp.h"
#include "windows/EntryHelpView.h"

class QTextEdit;

namespace tolvane::ui {

class EntryHelpWindow : public QWidget, public EntryHelpView, public NoWorkspaceEvents {
    Q_OBJECT
  public:
    explicit EntryHelpWindow(Workspace& ws, QWidget* parent = nullptr);

    EntryHelp& Controller() { return help_; }
    QString Text() const;

    // EntryHelpView
    void SetHelpText(std::string_view text) override;
    void ShowHelp(bool shown) override;

    // WorkspaceEvents: only the help is of interest here.
    void HelpColumn(std::string_view kind, int col) override { help_.HelpMessage(kind, col); }
    void HelpText(std::string_view text) override { help_.SetText(text); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    EntryHelp help_;
    QTextEdit* text_;
};

}  // namespace tolvane::ui
