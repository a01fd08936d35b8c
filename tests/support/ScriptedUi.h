#pragma once
// A Ui for tests: answers come from queues filled by the test, and every message, prompt and
// choice is written to a transcript that the test asserts on.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "port/Ui.h"

namespace tolvane::test {

struct Shown {
    std::string kind;   // "message", "prompt", "choice", "pick", "beep", "file-open", "file-save"
    std::string title;  // message title, or the prompt text
    std::string text;   // message text, or the default / options / preset and filter joined by "|"
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
};

class ScriptedUi : public Ui {
  public:
    // Answers used in order; when a queue is empty the neutral answer is used (OK/Yes for a
    // message, cancel for a prompt, a choice or a pick).
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> values;
    std::deque<ChoiceFlags> choices;
    std::deque<std::optional<size_t>> picks;
    std::deque<std::optional<std::string>> paths;  // file dialog answers
    std::function<void()> onYield;                 // e.g. to set the cancel word after N yields
    // Said of Yield, as a user interface that has nothing to do there says it; the calculation
    // may then leave calls out.
    bool yieldDoesNothing = false;
    // Asked whenever the calculation looks for a stop requested from outside (a signal).
    std::function<bool()> stopRequested;

    std::vector<Shown> transcript;
    std::vector<bool> pdfBoxes;
    int yields = 0;

    // The progress window, apart from the transcript: every caption set, as "Progress: text",
    // and the last state of the Cancel button.
    std::vector<std::string> captions;
    bool cancelShown = false;
    int lastProgress = -1;

    Answer Message(std::string_view title, std::string_view text, Buttons buttons,
                   Icon icon) override;
    ChoiceFlags AskChoice(std::string_view prompt, std::string_view option1,
                          std::string_view option2, std::string_view option3,
                          ChoiceMode mode) override;
    // Shown as a choice; the "Save as PDF" box's first state is kept in pdfBoxes, and the
    // answer's SaveAsPdf is the box as the user left it.
    ChoiceFlags AskReportChoice(std::string_view prompt, std::string_view option1,
                                std::string_view option2, std::string_view option3, ChoiceMode mode,
                                bool savePdf) override;
    std::optional<size_t> PickFromList(std::string_view caption,
                                       const std::vector<std::string>& items) override;
    void Beep() override;
    std::optional<std::string> AskFilePath(FileDialog dialog, std::string_view title,
                                           std::string_view filter,
                                           std::string_view presetPath) override;
    void Yield() override;
    bool YieldDoesNothing() const override { return yieldDoesNothing; }
    bool StopRequested() const override { return stopRequested && stopRequested(); }
    void ProgressCaption(std::string_view text) override;
    void ProgressValue(int percent) override { lastProgress = percent; }
    void ShowCancelButton(bool shown) override { cancelShown = shown; }

    // The messages alone (kind "message"), as "TITLE: text" lines, for compact assertions.
    std::vector<std::string> Messages() const;

  protected:
    std::optional<std::string> PromptValue(std::string_view prompt,
                                           std::string_view defaultText) override;
};

// The answer of a choice dialog: option 1 or 2, or 0 for closing it.
inline ChoiceFlags Chose(int option) {
    ChoiceFlags c;
    c.Choice1 = option == 1;
    c.Choice2 = option == 2;
    c.ChoiceCancel = option == 0;
    return c;
}

}  // namespace tolvane::test
