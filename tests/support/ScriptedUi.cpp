/*
 * Implements the test Ui. Each call first appends what would have been shown to transcript, then
 * takes its answer from the front of the matching queue. When that queue is empty, a neutral
 * answer is used instead. Yield counts calls and runs the test's hook, and progress captions are
 * kept apart from the transcript.
 */
#include "support/ScriptedUi.h"

namespace tolvane::test {

Answer ScriptedUi::Message(std::string_view title, std::string_view text, Buttons buttons,
                           Icon icon) {
    // Recorded before answering, so the message reaches the transcript even when no scripted
    // answer is left.
    transcript.push_back({"message", std::string(title), std::string(text), buttons, icon});
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no scripted answer, yes/no questions get Yes and all others get OK, so unscripted
    // confirmations go ahead.
    switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        default:
            return Answer::OK;
    }
}

std::optional<std::string> ScriptedUi::PromptValue(std::string_view prompt,
                                                   std::string_view defaultText) {
    transcript.push_back({"prompt", std::string(prompt), std::string(defaultText)});
    // An empty queue acts as a cancelled prompt. A queued nullopt also cancels, so a test can
    // answer early prompts and cancel a later one.
    if (values.empty()) return std::nullopt;
    auto v = values.front();
    values.pop_front();
    return v;
}

ChoiceFlags ScriptedUi::AskChoice(std::string_view prompt, std::string_view option1,
                                  std::string_view option2, std::string_view option3,
                                  ChoiceMode mode) {
    // Options are joined with "|" even when empty, so two options a and b give "a|b|".
    std::string options =
        std::string(option1) + "|" + std::string(option2) + "|" + std::string(option3);
    transcript.push_back({"choice", std::string(prompt), options,
                          mode == ChoiceMode::Options ? Buttons::OK : Buttons::OKCancel});
    if (choices.empty()) {
        ChoiceFlags cancelled;
        cancelled.ChoiceCancel = true;
        return cancelled;
    }
    ChoiceFlags c = choices.front();
    choices.pop_front();
    return c;
}

ChoiceFlags ScriptedUi::AskReportChoice(std::string_view prompt, std::string_view option1,
                                        std::string_view option2, std::string_view option3,
                                        ChoiceMode mode, bool savePdf) {
    // The box's initial state is kept separately; the question is then asked like any choice, so
    // it also appears in the transcript as "choice".
    pdfBoxes.push_back(savePdf);
    return AskChoice(prompt, option1, option2, option3, mode);
}

std::optional<size_t> ScriptedUi::PickFromList(std::string_view caption,
                                               const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) joined += (joined.empty() ? "" : "|") + item;
    transcript.push_back({"pick", std::string(caption), joined});
    if (picks.empty()) return std::nullopt;
    auto p = picks.front();
    picks.pop_front();
    return p;
}

std::optional<std::string> ScriptedUi::AskFilePath(FileDialog dialog, std::string_view title,
                                                   std::string_view filter,
                                                   std::string_view presetPath) {
    // The preset path and the filter are joined in that order with "|".
    transcript.push_back({dialog == FileDialog::Open ? "file-open" : "file-save",
                          std::string(title), std::string(presetPath) + "|" + std::string(filter)});
    if (paths.empty()) return std::nullopt;
    auto p = paths.front();
    paths.pop_front();
    return p;
}

void ScriptedUi::Beep() {
    transcript.push_back({"beep", "", ""});
}

void ScriptedUi::Yield() {
    ++yields;
    // The hook runs after the count is raised, so it can act on the number of yields so far.
    if (onYield) onYield();
}

void ScriptedUi::ProgressCaption(std::string_view text) {
    captions.push_back("Progress: " + std::string(text));
}

std::vector<std::string> ScriptedUi::Messages() const {
    std::vector<std::string> out;
    for (const auto& s : transcript)
        if (s.kind == "message") out.push_back(s.title + ": " + s.text);
    return out;
}

}  // namespace tolvane::test
