#pragma once
// The one way the core reaches the user. The desktop program implements it with Qt dialogs,
// tolvane-cli without a terminal dialog (prompts take their defaults, messages go to standard
// error), and the tests with a script of answers and a transcript of every message.
//
// Procedures that wait for the user (a circular-reference estimate in the middle of a
// calculation, the undefined-term question while a cell is left) call these and carry on with
// the answer; nothing in the core waits any other way. What the windows show of the Workspace
// comes through the other port, WorkspaceEvents.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/Window.h"

namespace tolvane {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Question, Information, Critical };
enum class Answer { OK, Cancel, Yes, No };

// Option mode offers up to three option buttons (one choice); check-box mode offers three check
// boxes and the "Create &Report" button.
enum class ChoiceMode { Options = 0, CheckBoxes = 1 };

enum class FileDialog { Open, Save };

// The choice flags set by the choice dialog. Callers test ChoiceCancel before any other flag.
struct ChoiceFlags {
    bool Choice1 = false;
    bool Choice2 = false;
    bool Choice3 = false;
    bool ChoiceCancel = false;
    bool ChoiceCreate = false;
    bool PrintProbabilities = false;
    bool PrintSensitivities = false;
    bool PrintGraphs = false;
    // The report's questions also offer to save the document as PDF (AskReportChoice).
    bool SaveAsPdf = false;
};

class Ui {
  public:
    virtual ~Ui() = default;

    // A message box. The answer is the button pressed (OK for a box with only OK).
    virtual Answer Message(std::string_view title, std::string_view text, Buttons buttons,
                           Icon icon) = 0;

    // The one-value prompt: the typed text, or the default when the prompt was cancelled or
    // left empty.
    std::string AskValue(std::string_view prompt, std::string_view defaultText) {
        std::optional<std::string> typed = PromptValue(prompt, defaultText);
        if (!typed || typed->empty()) return std::string(defaultText);
        return *typed;
    }

    // The choice dialog. Empty option texts are not offered; the dialog puts "&1 ", "&2 ",
    // "&3 " before the texts it shows.
    virtual ChoiceFlags AskChoice(std::string_view prompt, std::string_view option1,
                                  std::string_view option2, std::string_view option3,
                                  ChoiceMode mode) = 0;

    // A question of File > Print: the choice dialog with a "Save as PDF" box below the options,
    // ticked at first when savePdf; the box as the user left it comes back in SaveAsPdf. A user
    // interface without the box asks the plain question and keeps savePdf.
    virtual ChoiceFlags AskReportChoice(std::string_view prompt, std::string_view option1,
                                        std::string_view option2, std::string_view option3,
                                        ChoiceMode mode, bool savePdf) {
        ChoiceFlags flags = AskChoice(prompt, option1, option2, option3, mode);
        flags.SaveAsPdf = savePdf;
        return flags;
    }

    // Picks one item of a list (the progress window's pick lists). Returns the index into
    // items, or nothing when the user gave up.
    virtual std::optional<size_t> PickFromList(std::string_view caption,
                                               const std::vector<std::string>& items) = 0;

    virtual void Beep() = 0;

    // The open or save file dialog, with a filter such as "Worksheets (*.TV)|*.TV" and a path
    // preset. Returns the chosen full path, or nothing when the dialog was cancelled or left
    // without a name.
    virtual std::optional<std::string> AskFilePath(FileDialog dialog, std::string_view title,
                                                   std::string_view filter,
                                                   std::string_view presetPath) {
        (void)dialog, (void)title, (void)filter, (void)presetPath;
        return std::nullopt;
    }

    // Lets the user act. The cancel word may change here (the progress window's buttons); it is
    // the only place where anything the user does reaches a running calculation.
    virtual void Yield() {}
    // Lets the user act now. Work with few and slow steps (a report, record by record) calls
    // this: Yield may let many calls pass before it looks at the event loop.
    virtual void YieldNow() { Yield(); }
    // True for a Ui whose Yield does nothing at all (no event loop, nobody to act): long work
    // may then leave the calls out.
    virtual bool YieldDoesNothing() const { return false; }
    // True once the user has asked, from outside the program's windows, for all work to stop
    // (an interrupt signal to the command line). Read where long work yields, and where it
    // leaves out the yields of a Ui whose Yield does nothing.
    virtual bool StopRequested() const { return false; }

    // Window disabling around modal steps; except names a window to leave alone.
    virtual void DisableWindows(std::optional<Window> except = std::nullopt) { (void)except; }
    virtual void EnableWindows(std::optional<Window> except = std::nullopt) { (void)except; }

    // The calculation progress window.
    virtual void ShowProgress() {}
    virtual void HideProgress() {}
    virtual void ProgressCaption(std::string_view text) { (void)text; }
    virtual void ProgressValue(int percent) { (void)percent; }
    virtual void ShowIteration(bool shown, std::string_view text) { (void)shown, (void)text; }
    virtual void ShowStopIteration(bool shown) { (void)shown; }
    virtual void ShowProgressBar(bool shown) { (void)shown; }
    virtual void ShowCancelButton(bool shown) { (void)shown; }

  protected:
    // The text the user typed, or nothing when the prompt was cancelled.
    virtual std::optional<std::string> PromptValue(std::string_view prompt,
                                                   std::string_view defaultText) = 0;
};

}  // namespace tolvane
