#pragma once
// The help the record windows share: the data-entry help window, the terms window and the About
// window, and the Help menu each record window gets (with F1 for the data-entry help).

#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "workspace/Workspace.h"

class QMainWindow;
class QWidget;

namespace tolvane::ui {

class EntryHelpWindow;
class TermsWindow;

class HelpWindows {
  public:
    explicit HelpWindows(Workspace& ws);
    ~HelpWindows();

    EntryHelpWindow& Entry() { return *entry_; }
    TermsWindow& Terms() { return *terms_; }

    // The settings' places, once they are read.
    void Place();

    // Adds the Help menu to the record window of kind ("Work", "Var", "Eq"), whose grid is at
    // the column column() gives. The Worksheet's menu has the manual too.
    void AddMenu(QMainWindow& window, std::string_view kind, std::function<int()> column);

    // The record window of kind has opened: the help comes with it when that window wants it.
    void WindowOpened(std::string_view kind, int col);

    // Math Terms or Status Terms, in the one terms window.
    void ShowTerms(std::string_view help);
    // The About window, modal over parent; returned for the tests and the pictures.
    QWidget* ShowAbout(QWidget* parent);

    // Help > Manual.
    std::function<void()> manual;

  private:
    Workspace& ws_;
    std::unique_ptr<EntryHelpWindow> entry_;
    std::unique_ptr<TermsWindow> terms_;
};

}  // namespace tolvane::ui
