#include "CliUi.h"

#include <ostream>

#include "StopSignals.h"

namespace tolvane::cli {

Answer CliUi::Message(std::string_view title, std::string_view text, Buttons buttons, Icon) {
    err_ << title << ": " << text << '\n';
    // Without anyone to ask, questions take the answer that keeps the work going.
    switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        default:
            return Answer::OK;
    }
}

bool CliUi::StopRequested() const {
    return StopSignals::Caught() != 0;
}

void CliUi::ProgressCaption(std::string_view text) {
    if (text.find("(Compute time") != std::string_view::npos) err_ << text << '\n' << std::flush;
}

std::optional<std::string> CliUi::PromptValue(std::string_view prompt, std::string_view) {
    for (const auto& [key, value] : presetValues)
        if (prompt.substr(0, key.size()) == key) return value;
    return std::nullopt;
}

ChoiceFlags CliUi::AskChoice(std::string_view, std::string_view, std::string_view, std::string_view,
                             ChoiceMode) {
    ChoiceFlags cancelled;
    cancelled.ChoiceCancel = true;
    return cancelled;
}

std::optional<size_t> CliUi::PickFromList(std::string_view, const std::vector<std::string>& items) {
    // The desktop list opens with its first item selected, so that is the default pick; a named
    // item that is not in the list picks nothing.
    if (presetPick.empty()) return items.empty() ? std::nullopt : std::optional<size_t>(0);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == presetPick) return i;
    return std::nullopt;
}

std::optional<std::string> CliUi::AskFilePath(FileDialog dialog, std::string_view, std::string_view,
                                              std::string_view presetPath) {
    if (dialog == FileDialog::Save && !presetPath.empty()) return std::string(presetPath);
    return std::nullopt;
}

}  // namespace tolvane::cli
