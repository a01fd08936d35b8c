#pragma once
// A note between the core's rich-text model and the QTextDocument of the notes box: the
// paragraphs with their alignment and direction, list items as Qt's lists, table rows as Qt's
// tables, and per run the format of NoteCharFormat.h. A line break inside a paragraph is Qt's
// line separator.

#include <QTextDocument>

#include "files/RtfDocument.h"
#include "ui/NoteCharFormat.h"

namespace tolvane::ui {

// Replaces the document's contents with the note.
void FillTextDocument(QTextDocument& doc, const tolvane::RtfDocument& note);

// The note the document holds; a document with nothing but one empty paragraph is an empty note.
tolvane::RtfDocument NoteFromTextDocument(const QTextDocument& doc);

}  // namespace tolvane::ui
