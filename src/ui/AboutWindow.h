#pragma once
// "About Tolvane": the program's name, the version it was built as, what it is for and who makes
// it; OK closes it and "System Info..." shows the facts a bug report needs.

#include <QDialog>

class QPushButton;

namespace tolvane::ui {

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QPushButton* SystemInfoButton() const { return sysInfo_; }

  signals:
    void systemInfoWanted();

  private:
    QPushButton* sysInfo_;
};

}  // namespace tolvane::ui
