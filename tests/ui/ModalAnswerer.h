#pragma once
// Answers every modal dialog that comes up while it lives, as a user who wants to get on would:
// a message box with its escape button, a prompt with its default, the choice dialog with its
// first option. Writes down each dialog's title and text.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <string>
#include <vector>

#include "ui/ChoiceDialog.h"

namespace tolvane::ui::test {

class ModalAnswerer {
  public:
    ModalAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    std::vector<std::string> seen;  // "TITLE: text"

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back((box->windowTitle() + ": " + box->text()).toStdString());
            box->reject();
        } else if (auto* choice = qobject_cast<ChoiceDialog*>(modal)) {
            seen.push_back((choice->windowTitle() + ": " + choice->findChild<QLabel*>()->text())
                               .toStdString());
            choice->Option(0)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen.push_back(dialog->windowTitle().toStdString());
            dialog->reject();
        }
    }
    QTimer timer_;
};

}  // namespace tolvane::ui::test
