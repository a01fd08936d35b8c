#pragma once
// The font dialog of the notes boxes: family, size, bold, italic, underline and strikethrough
// from Qt's font chooser, and the colour, preset with the selection's format.

#include <QDialog>
#include <optional>

#include "files/RtfDocument.h"

class QFontDialog;
class QPushButton;

namespace tolvane::ui {

class NotesFontDialog : public QDialog {
    Q_OBJECT
  public:
    NotesFontDialog(QWidget* parent, const RtfFormat& preset);

    // The chosen format (what the dialog shows now).
    RtfFormat Chosen() const;
    void SetColour(const QColor& colour);
    QFontDialog* FontChooser() const { return fonts_; }

    // Opens the dialog; nothing when it is cancelled.
    static std::optional<RtfFormat> Ask(QWidget* parent, const RtfFormat& preset);

  private:
    void ShowColour();

    QFontDialog* fonts_;
    QPushButton* colourButton_;
    std::optional<QColor> colour_;
    RtfFormat preset_;
    bool fontPicked_ = false;  // the user chose something in the font chooser
};

}  // namespace tolvane::ui
