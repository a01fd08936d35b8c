// Notes that went through LibreOffice. The fixtures were made once with soffice (see
// tests/data/notes/README.md); the tests only read them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RtfTestPrint.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace tolvane {
namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TOLVANE_TEST_DATA) + "/notes/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RtfFormat Format(std::string font, double size) {
    RtfFormat f;
    f.Font = std::move(font);
    f.Size = size;
    return f;
}

// The note of tolvane-written.rtf: every attribute the notes box can set.
RtfDocument SampleNote() {
    RtfDocument doc;
    RtfFormat base = Format("Arial", 10);
    RtfParagraph first;
    first.Append("Plain start, ", base);
    const std::pair<const char*, bool RtfFormat::*> flagged[] = {
        {"bold", &RtfFormat::Bold},
        {"italic", &RtfFormat::Italic},
        {"underlined", &RtfFormat::Underline},
        {"struck", &RtfFormat::Strike}};
    for (size_t i = 0; i < std::size(flagged); ++i) {
        if (i > 0) first.Append(", ", base);
        RtfFormat f = base;
        f.*flagged[i].second = true;
        first.Append(flagged[i].first, f);
    }
    doc.Paragraphs.push_back(first);

    RtfParagraph title;
    title.Align = RtfAlign::Center;
    RtfFormat red = Format("Times New Roman", 14);
    red.Color = RtfColor{255, 0, 0};
    title.Append("Centred red title", red);
    doc.Paragraphs.push_back(title);

    RtfParagraph right;
    right.Align = RtfAlign::Right;
    right.Append(
        "Right: caf\xc3\xa9 \xe2\x80\x93 \xe2\x82\xac"
        "5\nsecond line",
        Format("Courier New", 12));
    doc.Paragraphs.push_back(right);

    RtfParagraph greek;
    greek.Align = RtfAlign::Justify;
    greek.Append("Greek: \xce\xb1\xce\xb2\xce\xb3", base);
    doc.Paragraphs.push_back(greek);
    doc.Paragraphs.push_back(RtfParagraph{});

    RtfParagraph last;
    last.Append("Last {braces} and \\backslash", base);
    doc.Paragraphs.push_back(last);
    return doc;
}

TEST(RtfInterop, FixtureWasWrittenByThisWriter) {
    std::string fixture = ReadFixture("tolvane-written.rtf");
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(ReadRtf(fixture), SampleNote());
}

TEST(RtfInterop, OurNoteComesBackFromLibreOfficeUnchanged) {
    std::string fixture = ReadFixture("tolvane-via-libreoffice.rtf");
    ASSERT_NE(fixture.find("LibreOffice"), std::string::npos);
    EXPECT_EQ(ReadRtf(fixture), SampleNote());
}

const RtfRun* RunWithText(const RtfParagraph& p, std::string_view text) {
    for (const RtfRun& r : p.Runs)
        if (r.Text == text) return &r;
    return nullptr;
}

TEST(RtfInterop, NoteWrittenByLibreOfficeKeepsTextAndFormatting) {
    std::string fixture = ReadFixture("libreoffice-note.rtf");
    ASSERT_NE(fixture.find("LibreOffice"), std::string::npos);
    RtfDocument doc = ReadRtf(fixture);
    EXPECT_EQ(doc.PlainText(),
              "Amplifier gain note\r\n"
              "The gain is set by R1 and trimmed by R2; see table 3 and old value \xc2\xb1"
              "5 %.\r\n"
              "Checked: M\xc3\xbcller, 12 \xe2\x82\xac budget");
    ASSERT_EQ(doc.Paragraphs.size(), 3u);
    EXPECT_EQ(doc.Paragraphs[0].Align, RtfAlign::Center);
    EXPECT_EQ(doc.Paragraphs[1].Align, RtfAlign::Left);
    EXPECT_EQ(doc.Paragraphs[2].Align, RtfAlign::Right);

    RtfFormat heading = Format("Times New Roman", 16);
    heading.Bold = true;
    heading.Color = RtfColor{0, 0, 255};
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format, heading);

    struct Expected {
        const char* text;
        void (*set)(RtfFormat&);
    };
    const Expected body[] = {
        {"The gain is ", [](RtfFormat&) {}},
        {"set by R1", [](RtfFormat& f) { f.Bold = true; }},
        {"trimmed by R2", [](RtfFormat& f) { f.Italic = true; }},
        {"table 3", [](RtfFormat& f) { f.Underline = true; }},
        {"old value", [](RtfFormat& f) { f.Strike = true; }},
        {"\xc2\xb1"
         "5 %",
         [](RtfFormat& f) {
             f.Color = RtfColor{255, 0, 0};
         }},
    };
    for (const Expected& e : body) {
        const RtfRun* run = RunWithText(doc.Paragraphs[1], e.text);
        ASSERT_NE(run, nullptr) << e.text;
        RtfFormat want = Format("Arial", 11);
        e.set(want);
        EXPECT_EQ(run->Format, want) << e.text;
    }
}

TEST(RtfInterop, LibreOfficeNoteSurvivesOurWriter) {
    RtfDocument doc = ReadRtf(ReadFixture("libreoffice-note.rtf"));
    ASSERT_FALSE(doc.Paragraphs.empty());
    EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc);
}

}  // namespace
}  // namespace tolvane
