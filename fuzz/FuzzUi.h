#pragma once
// The Ui of the fuzz targets: nobody is there. Every message is answered with its first button,
// prompts take their defaults, choices and picks are cancelled, an open dialog gets the file the
// target wrote its input to, and a save dialog the target's own name for the file to be saved.

#include <optional>
#include <string>

#include "port/Ui.h"

namespace tolvane::fuzz {

class FuzzUi : public Ui {
  public:
    std::string openPath;  // the answer of an open dialog
    std::string savePath;  // the answer of a save dialog; empty cancels it

    Answer Message(std::string_view, std::string_view, Buttons buttons, Icon) override {
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                            : Answer::OK;
    }
    ChoiceFlags AskChoice(std::string_view, std::string_view, std::string_view, std::string_view,
                          ChoiceMode) override {
        ChoiceFlags cancelled;
        cancelled.ChoiceCancel = true;
        return cancelled;
    }
    std::optional<size_t> PickFromList(std::string_view, const std::vector<std::string>&) override {
        return std::nullopt;
    }
    void Beep() override {}
    std::optional<std::string> AskFilePath(FileDialog dialog, std::string_view, std::string_view,
                                           std::string_view) override {
        if (dialog == FileDialog::Open) return openPath;
        if (savePath.empty()) return std::nullopt;
        return savePath;
    }
    bool YieldDoesNothing() const override { return true; }

  protected:
    std::optional<std::string> PromptValue(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

}  // namespace tolvane::fuzz
