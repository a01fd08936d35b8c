#pragma once
// Answers every question with Yes (or OK) and every file dialog with the file it offers, as a
// user saving where the file already is; writes down what came up.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace tolvane::ui::test {

class SavingUser {
  public:
    SavingUser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start();
    }
    std::vector<std::string> seen;  // "TITLE: text", or "file dialog"

  private:
    void Act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back((box->windowTitle() + ": " + box->text()).toStdString());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            seen.push_back("file dialog");
            static_cast<QDialog*>(files)->accept();
        }
    }
    QTimer timer_;
};

}  // namespace tolvane::ui::test
