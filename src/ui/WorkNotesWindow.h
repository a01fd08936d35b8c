#pragma once
// The worksheet notes window "NOTES": one rich-text box that fills it. It shows what its
// controller loads and reports what the user does in the box.

#include <QWidget>
#include <functional>

#include "windows/NotesView.h"

class QTextEdit;

namespace tolvane {
class WorkNotesController;
}

namespace tolvane::ui {

class NoteBox;

class WorkNotesWindow : public QWidget, public NotesView {
    Q_OBJECT
  public:
    explicit WorkNotesWindow(QWidget* parent = nullptr);

    void SetController(tolvane::WorkNotesController* controller);
    // The Worksheet's View > Notes check mark.
    std::function<void(bool)> menuChecked;
    // The font dialog; tests replace it.
    std::function<std::optional<RtfFormat>(QWidget*, const RtfFormat&)> askFont;

    void SetNote(const RtfDocument& note) override;
    RtfDocument Note() const override;
    void SetCaption(std::string_view caption) override;
    void SetShown(bool shown) override;
    void SetMenuChecked(bool checked) override;
    RtfFormat SelectionFormat() const override;
    std::optional<RtfFormat> AskFont(const RtfFormat& preset) override;
    void FormatSelection(const RtfFormat& format) override;

    QTextEdit* Box() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    tolvane::WorkNotesController* controller_ = nullptr;
    NoteBox* box_;
};

}  // namespace tolvane::ui
