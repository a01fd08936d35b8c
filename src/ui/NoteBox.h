#pragma once
// The rich-text box of a record's note, in the worksheet notes window and the Equations window:
// it shows the note its controller loads and reports every change, click and key, Esc and the
// focus leaving. Ctrl+Shift+= (Ctrl++) raises the selection or what is typed next and Ctrl+=
// lowers it, as word processors do; the same keys again set it back on the line.

#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>

#include "windows/NoteBoxView.h"

namespace tolvane {
class NoteBoxController;
}

namespace tolvane::ui {

class NoteBox : public QTextEdit, public NoteBoxView {
    Q_OBJECT
  public:
    explicit NoteBox(QWidget* parent = nullptr);

    void SetController(tolvane::NoteBoxController* controller) { controller_ = controller; }
    // The font dialog; tests replace it.
    std::function<std::optional<RtfFormat>(QWidget*, const RtfFormat&)> askFont;
    // After Esc has stored the note.
    std::function<void()> escaped;

    void SetNote(const RtfDocument& note) override;
    RtfDocument Note() const override;
    RtfFormat SelectionFormat() const override;
    std::optional<RtfFormat> AskFont(const RtfFormat& preset) override;
    void FormatSelection(const RtfFormat& format) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ToggleBaseline(QTextCharFormat::VerticalAlignment alignment);

    tolvane::NoteBoxController* controller_ = nullptr;
};

}  // namespace tolvane::ui
