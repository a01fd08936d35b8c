#pragma once
// The core's Ui port with Qt: message boxes, the one-value prompt and the choice dialog as
// modal dialogs (their nested event loop is the wait; the other windows take no input
// meanwhile), the progress window, the file dialogs, and the disabling of the open windows
// during a run.
//
// A run shows its progress window and greys the other windows only once it has lasted
// ProgressDelayMs, or as soon as it asks the user something: most calculations end sooner, and
// showing a window and repainting every greyed control would cost a short run more than its
// arithmetic and flash at the user. Until then the yields repaint but hold the user's keys and
// clicks back; they reach the windows when the run is over.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <map>
#include <optional>

#include "port/Ui.h"
#include "ui/ProgressWindow.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {

class QtUi : public Ui {
  public:
    explicit QtUi(Workspace& ws);
    ~QtUi() override;

    // The widget that shows a window, for the disabling during a run; nullptr forgets it.
    void SetWindow(Window window, QWidget* widget);
    ProgressWindow& Progress() { return *progress_; }

    Answer Message(std::string_view title, std::string_view text, Buttons buttons,
                   Icon icon) override;
    ChoiceFlags AskChoice(std::string_view prompt, std::string_view option1,
                          std::string_view option2, std::string_view option3,
                          ChoiceMode mode) override;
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
    void YieldNow() override;

    void DisableWindows(std::optional<Window> except = std::nullopt) override;
    void EnableWindows(std::optional<Window> except = std::nullopt) override;

    void ShowProgress() override;
    void HideProgress() override;
    void ProgressCaption(std::string_view text) override;
    void ProgressValue(int percent) override;
    void ShowIteration(bool shown, std::string_view text) override;
    void ShowStopIteration(bool shown) override;
    void ShowProgressBar(bool shown) override;
    void ShowCancelButton(bool shown) override;

    // How often Yield lets the event loop run: often enough for Cancel to act at once, seldom
    // enough that a million evaluations do not pay a million turns.
    static constexpr int YieldIntervalMs = 20;
    // Yields between two looks at the clock.
    static constexpr int CallsPerClockCheck = 256;
    // How long a run goes on before its progress window shows and the windows grey.
    static constexpr int ProgressDelayMs = 250;

  protected:
    std::optional<std::string> PromptValue(std::string_view prompt,
                                           std::string_view defaultText) override;

  private:
    QWidget* DialogParent() const;
    // Shows what a run has asked for and not yet shown: the progress window, the greyed windows.
    void Reveal();
    // The choice dialog; savePdf: whether it shows the "Save as PDF" box, and ticked or not.
    ChoiceFlags ShowChoice(std::string_view prompt, const std::array<QString, 3>& options,
                           ChoiceMode mode, std::optional<bool> savePdf);
    void ApplyDisable(std::optional<Window> except);
    void ProcessEvents();
    void StartWaiting();

    Workspace& ws_;
    std::unique_ptr<ProgressWindow> progress_;
    std::map<Window, QPointer<QWidget>> windows_;
    std::map<Window, bool> disabled_;
    QElapsedTimer sinceYield_;
    int callsSinceCheck_ = 0;
    bool progressWaiting_ = false;
    std::optional<std::optional<Window>> disableWaiting_;  // the window left out, when waiting
    QElapsedTimer sinceRunStart_;
};

// A filter as the core writes it, "Worksheets (*.TV)|*.TV|All Files (*.*)|*.*", as Qt's
// "Worksheets (*.TV);;All Files (*.*)".
QString QtFileFilter(std::string_view filter);

}  // namespace tolvane::ui
