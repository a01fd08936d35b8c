// The reader meets whatever is in a notes file: damaged, truncated or not RTF at all. Every
// input must give a note, and what it gives must survive our own writer unchanged.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RtfTestPrint.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace tolvane {
namespace {

// Reads the whole fixture in binary, so line ends and high bytes reach the reader as stored; a
// file that cannot be opened gives an empty string, which the mutation test stops on.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TOLVANE_TEST_DATA) + "/notes/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Checks only the bit pattern of each sequence: a lead byte below 0x80 stands alone, 110xxxxx
// starts two bytes, 1110xxxx three and 11110xxx four. Any other lead byte fails, such as a stray
// continuation byte like 0x80.
bool IsCleanUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80             ? 1
                     : (b & 0xE0) == 0xC0 ? 2
                     : (b & 0xF0) == 0xE0 ? 3
                     : (b & 0xF8) == 0xF0 ? 4
                                          : 0;
        // A sequence cut off by the end of the string fails: "\xc3" alone asks for 2 bytes where
        // only 1 is left.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        // Control bytes other than tab and newline count as unclean, so the reader must drop them
        // rather than pass them into run text.
        if (len == 1 && b < 0x20 && b != '\t' && b != '\n') return false;
        i += len;
    }
    return true;
}

// An ASSERT inside the lambda returns only from the lambda, and one in this function returns only
// from here, so each caller checks HasFatalFailure itself.
void ExpectStable(const std::string& input) {
    RtfDocument doc = ReadRtf(input);
    auto expectClean = [](const std::vector<RtfRun>& runs) {
        for (const RtfRun& r : runs) {
            ASSERT_FALSE(r.Text.empty());
            ASSERT_TRUE(IsCleanUtf8(r.Text)) << r.Text;
            ASSERT_TRUE(IsCleanUtf8(r.Format.Font)) << r.Format.Font;
            if (r.Format.ScriptFont) {
                ASSERT_TRUE(IsCleanUtf8(r.Format.ScriptFont->Font));
            }
        }
    };
    for (const RtfParagraph& p : doc.Paragraphs) {
        // A paragraph holds either its own runs or the cells of a table row, never both.
        ASSERT_TRUE(p.Runs.empty() || p.Cells.empty()) << "a row has no runs of its own";
        expectClean(p.Runs);
        for (const RtfCell& c : p.Cells) expectClean(c.Runs);
    }
    // Only one write and one read are required to match, so whatever the reader makes of junk must
    // already be in a form the writer reproduces exactly.
    RtfDocument again = ReadRtf(WriteRtf(doc));
    if (again != doc) {
        std::ostringstream shown;
        PrintTo(doc, &shown);
        shown << "\nread back as";
        PrintTo(again, &shown);
        // The message shows both notes and the RTF written in between, which is enough to replay
        // the failure by hand.
        FAIL() << shown.str() << "\nwritten as\n" << WriteRtf(doc);
    }
}

// Makes 1 to 8 edits at random positions: overwrite a byte, insert an RTF fragment, erase up to 16
// bytes, cut the rest off, or copy up to 64 bytes from elsewhere. Editing stops once the string is
// empty, because rng() % s.size() would then divide by zero.
std::string Mutate(std::string s, std::mt19937& rng) {
    static const char pieces[][8] = {"{",   "}",     "\\",    "\\u", "\\'",  "\\bin",
                                     "\\*", "\\par", "\\uc9", "\\f", "\\cf", "\\fs",
                                     ";",   "\\u-",  "\xff",  "\0"};
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        size_t at = rng() % s.size();
        switch (rng() % 5) {
            case 0:
                s[at] = static_cast<char>(rng() % 256);
                break;
            case 1:
                s.insert(at, pieces[rng() % std::size(pieces)]);
                break;
            case 2:
                s.erase(at, 1 + rng() % 16);
                break;
            case 3:
                // Cutting the string off models a file that ends part-way through a group or a
                // control word.
                s.resize(at);
                break;
            default:
                s.insert(at, s.substr(rng() % s.size(), rng() % 64));
                break;
        }
    }
    return s;
}

TEST(RtfRobustness, MutatedNotesGiveStableNotes) {
    const std::string fixtures[] = {
        ReadFixture("tolvane-written.rtf"), ReadFixture("tolvane-via-libreoffice.rtf"),
        ReadFixture("libreoffice-note.rtf"), ReadFixture("libreoffice-features.rtf")};
    // With a fixed seed, every run tries the same inputs, so a failure repeats.
    std::mt19937 rng(20261213);
    for (int i = 0; i < 4000; ++i) {
        // The fixtures take turns, so each gets 1000 mutations.
        const std::string& base = fixtures[i % std::size(fixtures)];
        ASSERT_FALSE(base.empty());
        std::string input = Mutate(base, rng);
        ExpectStable(input);
        // Stops at the first broken input instead of reporting the same fault thousands of times.
        if (HasFatalFailure()) return;
    }
}

TEST(RtfRobustness, RandomBytesGiveStableNotes) {
    std::mt19937 rng(7);
    for (int i = 0; i < 1000; ++i) {
        // Odd inputs start with an RTF header so that random bytes also reach the body parser;
        // even inputs are not RTF at all.
        std::string input = i % 2 ? "{\\rtf1 " : "";
        // Lengths run from 0 to 399, so an empty input also comes up.
        size_t n = rng() % 400;
        for (size_t k = 0; k < n; ++k) input += static_cast<char>(rng() % 256);
        ExpectStable(input);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tolvane
