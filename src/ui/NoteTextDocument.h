#pragma once
// A note between the core's rich-text model and the QTextDocument of the notes box: the
// paragraphs with their alignment, and per run the font, size, bold, italic, underline,
// strikethrough and colour. A line break inside a paragraph is Qt's line separator.

#include <QTextCharFormat>
#include <QTextDocument>

#include "files/RtfDocument.h"

namespace tolvane::ui {

// Replaces the document's contents with the note.
void FillTextDocument(QTextDocument& doc, const tolvane::RtfDocument& note);

// The note the document holds; a document with nothing but one empty paragraph is an empty note.
tolvane::RtfDocument NoteFromTextDocument(const QTextDocument& doc);

// One run's format as Qt's, and back; a format that names no family or size takes the
// document's default font.
QTextCharFormat ToCharFormat(const tolvane::RtfFormat& format);
tolvane::RtfFormat FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont);

}  // namespace tolvane::ui
