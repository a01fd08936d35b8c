#include <gtest/gtest.h>

#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "ui/NoteTextDocument.h"

namespace tolvane::ui {
namespace {

RtfFormat Format(const char* font, double size, bool bold, bool italic, bool underline, bool strike,
                 std::optional<RtfColor> color = std::nullopt) {
    RtfFormat f;
    f.Font = font;
    f.Size = size;
    f.Bold = bold;
    f.Italic = italic;
    f.Underline = underline;
    f.Strike = strike;
    f.Color = color;
    return f;
}

RtfParagraph Para(RtfAlign align, std::vector<RtfRun> runs) {
    RtfParagraph p;
    p.Align = align;
    p.Runs = std::move(runs);
    return p;
}

TEST(NoteTextDocument, EveryFormatTheModelHoldsComesBack) {
    const RtfFormat plain = Format("Arial", 12, false, false, false, false);
    struct Case {
        const char* what;
        RtfDocument note;
    } cases[] = {
        {"an empty note", {}},
        {"plain text", {{Para(RtfAlign::Left, {{"Gain of the first stage", plain}})}}},
        {"each attribute alone",
         {{Para(RtfAlign::Left,
                {{"bold ", Format("Arial", 12, true, false, false, false)},
                 {"italic ", Format("Arial", 12, false, true, false, false)},
                 {"underlined ", Format("Arial", 12, false, false, true, false)},
                 {"struck ", Format("Arial", 12, false, false, false, true)},
                 {"red ", Format("Arial", 12, false, false, false, false, RtfColor{255, 0, 0})},
                 {"courier 9", Format("Courier New", 9, false, false, false, false)}})}}},
        {"all together",
         {{Para(RtfAlign::Left, {{"x", Format("Times New Roman", 14.5, true, true, true, true,
                                              RtfColor{0, 128, 64})}})}}},
        {"alignments and paragraphs",
         {{Para(RtfAlign::Center, {{"centred", plain}}), Para(RtfAlign::Right, {{"right", plain}}),
           Para(RtfAlign::Justify, {{"justified", plain}}), Para(RtfAlign::Left, {})}}},
        {"line breaks and tabs inside a paragraph", {{Para(RtfAlign::Left, {{"a\tb\nc", plain}})}}},
        {"characters beyond Windows-1252", {{Para(RtfAlign::Left, {{"Ω ≤ 5 µA – “ok”", plain}})}}},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        FillTextDocument(doc, c.note);
        EXPECT_EQ(NoteFromTextDocument(doc), c.note) << c.what;
        // And through a notes file: what the box gives is written, read back and shown again.
        QTextDocument again;
        FillTextDocument(again, ReadRtf(WriteRtf(NoteFromTextDocument(doc))));
        EXPECT_EQ(NoteFromTextDocument(again), c.note) << c.what;
    }
}

TEST(NoteTextDocument, FillingReplacesWhatWasThere) {
    QTextDocument doc;
    doc.setPlainText("old text\nin two lines");
    RtfDocument note{{Para(RtfAlign::Left, {{"new", RtfFormat{}}})}};
    FillTextDocument(doc, note);
    EXPECT_EQ(doc.toPlainText(), "new");
    EXPECT_EQ(doc.blockCount(), 1);
}

}  // namespace
}  // namespace tolvane::ui
