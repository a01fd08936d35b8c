/*
 * A modal font dialog that embeds Qt's non-native font chooser as a child widget, with a colour
 * button and OK/Cancel beneath it. The preset is kept whole. Chosen starts from it, replaces its
 * colour with the dialog's colour, and takes family, size and effects from the chooser only after
 * the chooser has reported a change. Ask builds the dialog, runs it, and returns Chosen only when
 * the user accepts.
 */
#include "ui/NotesFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::ui {

NotesFontDialog::NotesFontDialog(QWidget* parent, const RtfFormat& preset) : QDialog(parent) {
    setWindowTitle("Font");
    QFont font(QString::fromStdString(preset.Font));
    // A preset size of zero or less opens the chooser at 12 points.
    font.setPointSizeF(preset.Size > 0 ? preset.Size : 12);
    font.setBold(preset.Bold);
    font.setItalic(preset.Italic);
    font.setUnderline(preset.Underline);
    font.setStrikeOut(preset.Strike);

    // Qt's own chooser, shown inside this dialog, with the colour beside it.
    fonts_ = new QFontDialog(font, this);
    // Without buttons and with plain widget flags, the chooser lays out inside this dialog instead
    // of opening as a window of its own.
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setCurrentFont(font);
    // The chooser does not always find the preset's own style again (a family whose condensed
    // faces share its name comes back oblique): until the user picks something, the preset
    // stands.
    preset_ = preset;
    // Connected only after setCurrentFont, so presetting the chooser does not count as a pick.
    connect(fonts_, &QFontDialog::currentFontChanged, this, [this] { fontPicked_ = true; });

    colourButton_ = new QPushButton("&Colour...", this);
    connect(colourButton_, &QPushButton::clicked, this, [this] {
        // The colour dialog opens at the current colour, or black; an invalid result from a
        // cancelled colour dialog leaves the colour as it was.
        QColor c = QColorDialog::getColor(colour_.value_or(Qt::black), this, "Colour");
        if (c.isValid()) SetColour(c);
    });
    // Without a preset colour, colour_ stays empty: the swatch shows black and Chosen gives no
    // colour.
    if (preset.Color) SetColour(QColor(preset.Color->Red, preset.Color->Green, preset.Color->Blue));
    ShowColour();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(colourButton_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(bottom);
}

void NotesFontDialog::SetColour(const QColor& colour) {
    colour_ = colour;
    ShowColour();
}

void NotesFontDialog::ShowColour() {
    QPixmap swatch(16, 16);
    swatch.fill(colour_.value_or(Qt::black));
    colourButton_->setIcon(QIcon(swatch));
}

RtfFormat NotesFontDialog::Chosen() const {
    // Fields the dialog does not show, such as baseline, script and script font, always pass
    // through from the preset.
    RtfFormat format = preset_;
    format.Color.reset();
    if (colour_) format.Color = RtfColor{colour_->red(), colour_->green(), colour_->blue()};
    // With no pick, the preset's family, size and effects stand, even where the chooser would
    // report something slightly different.
    if (!fontPicked_) return format;
    QFont f = fonts_->currentFont();
    format.Font = f.family().toStdString();
    format.Size = f.pointSizeF();
    format.Bold = f.bold();
    format.Italic = f.italic();
    format.Underline = f.underline();
    format.Strike = f.strikeOut();
    return format;
}

std::optional<RtfFormat> NotesFontDialog::Ask(QWidget* parent, const RtfFormat& preset) {
    NotesFontDialog dialog(parent, preset);
    // Any close other than OK returns nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace tolvane::ui
