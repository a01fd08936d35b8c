#pragma once
// The benchmark programs' Ui: no dialogs and no progress display. Messages go to standard error
// (a benchmark that shows one has gone wrong), prompts take their defaults, choices are
// cancelled, file dialogs take the path they offer.

#include <cstdio>
#include <string>

#include "port/Ui.h"

namespace tolvane::bench {

class QuietUi : public Ui {
  public:
    int MessageCount = 0;

    Answer Message(std::string_view title, std::string_view text, Buttons, Icon) override {
        ++MessageCount;
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
        return Answer::OK;
    }
    ChoiceFlags AskChoice(std::string_view, std::string_view, std::string_view, std::string_view,
                          ChoiceMode) override {
        ChoiceFlags f;
        f.ChoiceCancel = true;
        return f;
    }
    std::optional<size_t> PickFromList(std::string_view, const std::vector<std::string>&) override {
        return std::nullopt;
    }
    void Beep() override {}
    bool YieldDoesNothing() const override { return true; }
    std::optional<std::string> AskFilePath(FileDialog, std::string_view, std::string_view,
                                           std::string_view presetPath) override {
        return std::string(presetPath);
    }

  protected:
    std::optional<std::string> PromptValue(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

}  // namespace tolvane::bench
