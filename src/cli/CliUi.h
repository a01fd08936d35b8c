#pragma once
// The command line's Ui: no dialogs. Messages go to standard error, prompts take the value
// given by an option or their default, choices are cancelled, picks take the preset item.

#include <iosfwd>
#include <map>
#include <string>

#include "port/Ui.h"

namespace tolvane::cli {

class CliUi : public Ui {
  public:
    explicit CliUi(std::ostream& err) : err_(err) {}

    // Answers for prompts whose text starts with the key (e.g. an integral start value).
    std::map<std::string, std::string> presetValues;
    std::string presetPick;  // the list item to pick, by its text; empty: the first item

    Answer Message(std::string_view title, std::string_view text, Buttons buttons,
                   Icon icon) override;
    ChoiceFlags AskChoice(std::string_view prompt, std::string_view option1,
                          std::string_view option2, std::string_view option3,
                          ChoiceMode mode) override;
    std::optional<size_t> PickFromList(std::string_view caption,
                                       const std::vector<std::string>& items) override;
    void Beep() override {}
    // A command line has no event loop: nothing can happen between two evaluations.
    bool YieldDoesNothing() const override { return true; }
    // An interrupt signal asks the calculation to stop.
    bool StopRequested() const override;
    // A run long enough for the compute-time note says so before it goes on.
    void ProgressCaption(std::string_view text) override;
    // A save dialog takes the path it offers, as a user pressing Enter would; an open dialog is
    // cancelled.
    std::optional<std::string> AskFilePath(FileDialog dialog, std::string_view title,
                                           std::string_view filter,
                                           std::string_view presetPath) override;

  protected:
    std::optional<std::string> PromptValue(std::string_view prompt,
                                           std::string_view defaultText) override;

  private:
    std::ostream& err_;
};

}  // namespace tolvane::cli
