/*
 * Implements the core's Ui port with Qt widgets. Every call that asks the user something first
 * runs Reveal, then opens a modal dialog over DialogParent. ShowProgress and DisableWindows do not
 * act at once while the progress window is hidden. They record a pending request in
 * progressWaiting_ or disableWaiting_ and start sinceRunStart_. ProcessEvents, reached through
 * Yield or YieldNow, turns those requests into a shown window and greyed widgets once
 * ProgressDelayMs has passed. The map disabled_ records which widgets were greyed, so that
 * EnableWindows re-enables only those.
 */
#include "ui/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/ChoiceDialog.h"
#include "ui/QtText.h"
#include "ui/ValuePrompt.h"

namespace tolvane::ui {

namespace {

// Icon::None, like any value the switch does not list, gets no icon.
QMessageBox::Icon ToQIcon(Icon icon) {
    switch (icon) {
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A value the switch does not list falls back to a single OK button.
QMessageBox::StandardButtons ToQButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::OK:
            return QMessageBox::Ok;
        case Buttons::OKCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Closing a box without pressing a button is its escape answer: Cancel, or No for a Yes/No.
Answer FromQButton(int pressed, Buttons buttons) {
    switch (pressed) {
        case QMessageBox::Ok:
            return Answer::OK;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
    }
    if (buttons == Buttons::YesNo) return Answer::No;
    // A box that has only OK answers OK even when it is closed without a button, because it offers
    // no other answer.
    return buttons == Buttons::OK ? Answer::OK : Answer::Cancel;
}

}  // namespace

// Qt wants only the names, which are the even entries of the split list. For example, "A
// (*.a)|*.a|B (*.b)|*.b" splits into four parts, and i = 0 and i = 2 give "A (*.a);;B (*.b)". A
// last name without a pattern is dropped by the i + 1 test.
QString QtFileFilter(std::string_view filter) {
    QStringList parts = Q(filter).split('|');
    QStringList named;
    for (int i = 0; i + 1 < parts.size(); i += 2) named << parts[i];
    return named.join(";;");
}

// The progress window shares the workspace's cancel word. The timer starts here so that the first
// clock check in Yield has a point to measure from.
QtUi::QtUi(Workspace& ws) : ws_(ws), progress_(std::make_unique<ProgressWindow>(ws.CancelWord)) {
    sinceYield_.start();
}

QtUi::~QtUi() = default;

void QtUi::SetWindow(Window window, QWidget* widget) {
    windows_[window] = widget;
}

// The shown progress window comes first, so that dialogs open over it. Next comes the active
// window, then the first visible registered window in the map's order. A nullptr result opens the
// dialog without a parent.
QWidget* QtUi::DialogParent() const {
    if (progress_->isVisible()) return progress_.get();
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (const auto& [window, widget] : windows_)
        if (widget && widget->isVisible()) return widget;
    return nullptr;
}

Answer QtUi::Message(std::string_view title, std::string_view text, Buttons buttons, Icon icon) {
    // Asking the user ends any waiting, so the progress window and the greyed windows appear
    // behind the box.
    Reveal();
    QMessageBox box(ToQIcon(icon), Q(title), Q(text), ToQButtons(buttons), DialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    int pressed = box.exec();
    return FromQButton(pressed, buttons);
}

std::optional<std::string> QtUi::PromptValue(std::string_view prompt,
                                             std::string_view defaultText) {
    Reveal();
    ValuePrompt dialog(DialogParent(), Q(prompt), Q(defaultText));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    std::optional<QString> answer = dialog.Answer();
    // No answer means the prompt was dismissed.
    if (!answer) return std::nullopt;
    return answer->toStdString();
}

ChoiceFlags QtUi::AskChoice(std::string_view prompt, std::string_view option1,
                            std::string_view option2, std::string_view option3, ChoiceMode mode) {
    return ShowChoice(prompt, {Q(option1), Q(option2), Q(option3)}, mode, std::nullopt);
}

ChoiceFlags QtUi::AskReportChoice(std::string_view prompt, std::string_view option1,
                                  std::string_view option2, std::string_view option3,
                                  ChoiceMode mode, bool savePdf) {
    return ShowChoice(prompt, {Q(option1), Q(option2), Q(option3)}, mode, savePdf);
}

ChoiceFlags QtUi::ShowChoice(std::string_view prompt, const std::array<QString, 3>& options,
                             ChoiceMode mode, std::optional<bool> savePdf) {
    Reveal();
    ChoiceDialog dialog(DialogParent(), Q(prompt), options, mode, savePdf);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return dialog.Flags();
}

std::optional<size_t> QtUi::PickFromList(std::string_view caption,
                                         const std::vector<std::string>& items) {
    Reveal();
    return progress_->Pick(Q(caption), items);
}

void QtUi::Beep() {
    QApplication::beep();
}

std::optional<std::string> QtUi::AskFilePath(FileDialog dialog, std::string_view title,
                                             std::string_view filter, std::string_view presetPath) {
    Reveal();
    // The save dialog gets no selected-filter pointer and does not ask Qt's overwrite question.
    QString chosen = dialog == FileDialog::Open
                         ? QFileDialog::getOpenFileName(DialogParent(), Q(title), Q(presetPath),
                                                        QtFileFilter(filter))
                         : QFileDialog::getSaveFileName(DialogParent(), Q(title), Q(presetPath),
                                                        QtFileFilter(filter), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // An empty path is a cancelled dialog.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

void QtUi::Yield() {
    // A calculation yields once per evaluation; reading the clock each time would cost more
    // than many evaluations do.
    if (++callsSinceCheck_ < CallsPerClockCheck) return;
    callsSinceCheck_ = 0;
    // The clock is read only on every 256th call, and events run only if 20 ms have passed since
    // the last turn. A loop of one-microsecond evaluations therefore reads the clock about every
    // 256 microseconds.
    if (sinceYield_.elapsed() < YieldIntervalMs) return;
    ProcessEvents();
}

void QtUi::YieldNow() {
    ProcessEvents();
    // The counter is cleared so that the next Yield counts a full 256 calls from this turn.
    callsSinceCheck_ = 0;
}

void QtUi::ProcessEvents() {
    // While a request is pending, the user's input stays queued, so clicks cannot reach windows
    // that are about to be greyed. For example, a run that yields at 100 ms shows nothing. The
    // first turn at or after 250 ms reveals the window and from then on lets all events through.
    bool waiting = progressWaiting_ || disableWaiting_;
    if (waiting && sinceRunStart_.elapsed() >= ProgressDelayMs) {
        Reveal();
        waiting = false;
    }
    QCoreApplication::processEvents(waiting ? QEventLoop::ExcludeUserInputEvents
                                            : QEventLoop::AllEvents);
    // The next 20 ms interval counts from this turn.
    sinceYield_.restart();
}

void QtUi::StartWaiting() {
    // Only the first pending request starts the timer. A DisableWindows that follows ShowProgress
    // therefore measures from the earlier call.
    if (!progressWaiting_ && !disableWaiting_) sinceRunStart_.start();
}

void QtUi::Reveal() {
    if (progressWaiting_) {
        // Each pending request is cleared before it is acted on, so a second Reveal does nothing.
        progressWaiting_ = false;
        progress_->show();
        progress_->raise();
    }
    if (disableWaiting_) {
        // The window left out is copied before the reset empties the optional that holds it.
        std::optional<Window> except = *disableWaiting_;
        disableWaiting_.reset();
        ApplyDisable(except);
    }
}

void QtUi::DisableWindows(std::optional<Window> except) {
    // With the progress window already shown, the run is already revealed and the greying happens
    // at once.
    if (progress_->isVisible()) {
        ApplyDisable(except);
        return;
    }
    StartWaiting();
    // The outer optional marks the greying as pending. The inner nullopt means no window is left
    // out.
    disableWaiting_ = except;
}

void QtUi::ApplyDisable(std::optional<Window> except) {
    for (auto& [window, widget] : windows_) {
        // Only registered, visible widgets are greyed and recorded.
        if (!widget || window == except || !widget->isVisible()) continue;
        widget->setEnabled(false);
        disabled_[window] = true;
    }
}

void QtUi::EnableWindows(std::optional<Window> except) {
    // Dropping a pending greying means a run shorter than the delay never greys anything.
    disableWaiting_.reset();
    for (auto& [window, widget] : windows_) {
        if (!widget || window == except || !disabled_[window]) continue;
        widget->setEnabled(true);
    }
}

void QtUi::ShowProgress() {
    // Each run starts with the bar hidden and Cancel shown.
    progress_->ShowBar(false);
    progress_->ShowCancel(true);
    // A window that is already shown is only raised. Otherwise it waits for the delay or for the
    // first question.
    if (progress_->isVisible()) {
        progress_->raise();
        return;
    }
    StartWaiting();
    progressWaiting_ = true;
}

void QtUi::HideProgress() {
    // Clearing the pending flag keeps a later Reveal from showing the window after the run has
    // ended.
    progressWaiting_ = false;
    progress_->hide();
}
void QtUi::ProgressCaption(std::string_view text) {
    progress_->SetCaption(Q(text));
}
void QtUi::ProgressValue(int percent) {
    progress_->SetValue(percent);
}
void QtUi::ShowIteration(bool shown, std::string_view text) {
    progress_->ShowIteration(shown, Q(text));
}
void QtUi::ShowStopIteration(bool shown) {
    progress_->ShowStopIteration(shown);
}
void QtUi::ShowProgressBar(bool shown) {
    progress_->ShowBar(shown);
}
void QtUi::ShowCancelButton(bool shown) {
    progress_->ShowCancel(shown);
}

}  // namespace tolvane::ui
