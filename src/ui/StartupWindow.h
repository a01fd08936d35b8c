#pragma once
// The start-up window: the program's main menu on dark blue. Its buttons open the windows; its
// close (E&xit or the close box) is the program's only orderly end and may be refused.

#include <QWidget>
#include <functional>

class QPushButton;

namespace tolvane::ui {

class StartupWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StartupWindow(const QString& version, QWidget* parent = nullptr);

    // Asked when the window is to close; false keeps the program running.
    std::function<bool()> queryExit;

    QPushButton* WorksheetButton() const { return worksheet_; }
    QPushButton* EquationsButton() const { return equations_; }
    QPushButton* VariablesButton() const { return variables_; }
    QPushButton* WelcomeButton() const { return welcome_; }
    QPushButton* ManualButton() const { return manual_; }
    QPushButton* ExitButton() const { return exit_; }

  signals:
    void worksheetWanted();
    void equationsWanted();
    void variablesWanted();
    void welcomeWanted();
    void manualWanted();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* worksheet_;
    QPushButton* equations_;
    QPushButton* variables_;
    QPushButton* welcome_;
    QPushButton* manual_;
    QPushButton* exit_;
};

}  // namespace tolvane::ui
