// Notes that went through LibreOffice. The fixtures were made once with soffice (see
// tests/data/notes/README.md); the tests only read them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(RtfInterop, NotesWithoutListsTablesOrScriptsAreWrittenBackByteForByte) {
    // The file our writer made before notes had lists, tables and scripts.
    std::string fixture = ReadFixture("tolvane-written.rtf");
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(WriteRtf(ReadRtf(fixture)), fixture);
}

// What a note's lists, tables, raised and lowered text and scripts are, one line a paragraph:
// "^{3}" raised, "_{out}" lowered, "<rtl Font b|...>" and "<asian Font|...>" scripts with their
// fonts, "[bullet 0]" a list item and its level, "| a | b |" a row's cells.
std::string Features(const RtfDocument& doc, bool widths = true) {
    std::ostringstream out;
    auto runs = [&out](const std::vector<RtfRun>& list) {
        for (const RtfRun& r : list) {
            const RtfFormat& f = r.Format;
            std::string text = r.Text;
            if (f.Baseline != RtfBaseline::Normal)
                text = (f.Baseline == RtfBaseline::Super ? "^{" : "_{") + text + "}";
            if (f.Script != RtfScript::Western) {
                std::string font = (f.Script == RtfScript::Asian ? "<asian" : "<rtl");
                if (f.ScriptFont)
                    font += " " + f.ScriptFont->Font + (f.ScriptFont->Bold ? " b" : "");
                text = font + "|" + text + ">";
            }
            out << text;
        }
    };
    for (const RtfParagraph& p : doc.Paragraphs) {
        if (p.List != RtfListKind::None)
            out << (p.List == RtfListKind::Bullet ? "[bullet " : "[numbered ") << p.ListLevel
                << "] ";
        if (p.RightToLeft) out << "(rtl) ";
        runs(p.Runs);
        for (const RtfCell& c : p.Cells) {
            out << "| ";
            runs(c.Runs);
            if (widths) out << " (" << c.Width << ")";
            out << " ";
        }
        if (p.IsRow()) out << "|";
        out << "\n";
    }
    return out.str();
}

TEST(RtfInterop, FeaturesWrittenByLibreOfficeAreRead) {
    std::string fixture = ReadFixture("libreoffice-features.rtf");
    ASSERT_NE(fixture.find("LibreOffice"), std::string::npos);
    RtfDocument doc = ReadRtf(fixture);
    EXPECT_EQ(
        Features(doc),
        "Gain is 10^{3} at V_{out} with R_{1} fitted.\n"
        "[bullet 0] First bullet \n"
        "[bullet 0] Second bullet \n"
        "[numbered 0] First step \n"
        "[numbered 0] Second step \n"
        "| Part (496) | Min (526) | Max (691) |\n"
        "| R1 (496) | 9.9k (526) | 10.1k (691) |\n"
        "(rtl) <rtl DejaVu Sans b|\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
        "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85>\n"
        "<asian Noto Sans CJK SC|\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c><asian| >and "
        "Latin\n");
    // The Arabic phrase is 14 points bold in its own font, though its Western font is neither.
    const RtfFormat& arabic = doc.Paragraphs.at(7).Runs.at(0).Format;
    EXPECT_EQ(arabic.ScriptFont, (RtfScriptFont{"DejaVu Sans", 14, true, false}));
    EXPECT_FALSE(arabic.Bold);
    EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc);
}

// A note with every feature, as the notes box makes it.
RtfDocument FeaturesNote() {
    RtfDocument doc = ReadRtf(ReadFixture("libreoffice-features.rtf"));
    RtfParagraph nested;
    nested.List = RtfListKind::Numbered;
    nested.ListLevel = 1;
    nested.Append("Nested step", Format("Arial", 10));
    doc.Paragraphs.insert(doc.Paragraphs.begin() + 4, nested);
    // LibreOffice counts a blank after a Chinese phrase as Chinese and sets it in its default
    // Asian font: the last paragraph puts its Western words first.
    RtfParagraph& chinese = doc.Paragraphs.back();
    RtfRun phrase = chinese.Runs.at(0);
    chinese.Runs.clear();
    chinese.Append("In Chinese: ", Format("Arial", 10));
    chinese.Runs.push_back(phrase);
    return doc;
}

// Our note through LibreOffice and back: it opens our file and saves it as RTF of its own.
TEST(RtfInterop, FeaturesSurviveARoundTripThroughLibreOffice) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice (LibreOffice) is not installed";
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("tolvane-rtf-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "in");
    const RtfDocument note = FeaturesNote();
    std::ofstream(work / "in" / "note.rtf", std::ios::binary) << WriteRtf(note);
    // A profile of its own, so that a LibreOffice the user has open does not take the job.
    const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() +
                                "' soffice -env:UserInstallation=file://" + work.string() +
                                "/profile --headless --convert-to rtf --outdir out in/note.rtf"
                                " >soffice.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream written(work / "out" / "note.rtf", std::ios::binary);
    std::stringstream text;
    text << written.rdbuf();
    ASSERT_NE(text.str().find("LibreOffice"), std::string::npos) << text.str();
    const RtfDocument back = ReadRtf(text.str());
    EXPECT_EQ(Features(back, false), Features(note, false));
    // LibreOffice keeps lengths in hundredths of a millimetre: a width may move by a twip.
    ASSERT_EQ(back.Paragraphs.size(), note.Paragraphs.size());
    for (size_t i = 0; i < note.Paragraphs.size(); ++i)
        for (size_t c = 0; c < note.Paragraphs[i].Cells.size(); ++c)
            EXPECT_NEAR(back.Paragraphs[i].Cells.at(c).Width, note.Paragraphs[i].Cells[c].Width, 2)
                << "row " << i << " cell " << c;
    fs::remove_all(work);
}

}  // namespace
}  // namespace tolvane
