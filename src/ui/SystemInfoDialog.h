#pragma once
// "System Info": the operating system, Qt, the processor and the program's folders as text the
// user can select or copy whole into a bug report.

#include <QDialog>

#include "app/SystemFacts.h"
#include "workspace/Workspace.h"

class QPlainTextEdit;

namespace tolvane::ui {

class SystemInfoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SystemInfoDialog(const SystemFacts& facts, QWidget* parent = nullptr);

    // What this machine and this run of the program are.
    static SystemFacts Gather(const Workspace& ws);

    QString Text() const;
    // The Copy button: the whole text onto the clipboard.
    void Copy();

  private:
    QPlainTextEdit* text_;
};

}  // namespace tolvane::ui
