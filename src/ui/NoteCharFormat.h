#pragma once
// One run's format between the core's rich-text model and Qt's QTextCharFormat. An Asian or
// right-to-left run shows in its script's font; its Western font rides along in properties of
// the format, so that the note comes back from the box as it went in.

#include <QFont>
#include <QTextCharFormat>

#include "files/RtfDocument.h"

namespace tolvane::ui {

// Everything the run shows: font, effects, colour, raised or lowered, and its script.
QTextCharFormat ToCharFormat(const tolvane::RtfFormat& format);

// The seven attributes the font dialog sets, to be merged into a selection that keeps its
// raised or lowered text and its script.
QTextCharFormat ToFontFormat(const tolvane::RtfFormat& format);

// A format that names no family or size takes the document's default font.
tolvane::RtfFormat FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont);

}  // namespace tolvane::ui
