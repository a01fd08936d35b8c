/*
 * Checks the text form of graph entries, in which GraphEntryText writes one entry, GraphCount
 * counts the entries in a text and ParseGraphText reads them back. The tests compare written text
 * to fixed strings, write several random entries end to end and read them back, and feed damaged
 * or random text to the parser to see that it stays in bounds. In the cases shown, a read entry is
 * Complete() when the number of Low/High/Mid triples it holds equals its N.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "stats/GraphText.h"

namespace tolvane {
namespace {

// Builds a three-sample entry whose written layout is fixed by WritesTheEntryLayout. The other
// tests copy it and change only the fields they need.
GraphEntry Sample() {
    GraphEntry e;
    e.Scan = 0;
    e.Scale = "0";
    e.VarName = "A";
    e.VarNum = 1;
    e.GraphNum = 1;
    e.VarMin = 0;
    e.VarMax = 10;
    e.RecName = "R1";
    e.RecMin = 0;
    e.RecMax = 30;
    e.Low = {0, 5, 10};
    e.High = {20, 25, 30};
    e.Mid = {10, 15, 20};
    e.N = 3;
    return e;
}

TEST(GraphText, WritesTheEntryLayout) {
    // The text opens with "&", separates fields with "@" and closes with "#". It holds Scan,
    // Scale, VarName, VarNum, GraphNum, VarMin, VarMax, the sample count 3, a 0, RecName, RecMin
    // and RecMax, then one Low, High, Mid triple per sample: 0,20,10 then 5,25,15 then 10,30,20.
    EXPECT_EQ(GraphEntryText(Sample()), "&0@0@A@1@1@0@10@3@0@R1@0@30@0@20@10@5@25@15@10@30@20@#");
}

TEST(GraphText, NumbersAsPlainNumberText) {
    // N stays 3 from Sample, yet the count written below is 1, the number of triples the entry
    // holds.
    GraphEntry e = Sample();
    e.Scan = 4;
    e.Scale = "1";
    e.VarMin = 0.5;
    e.VarMax = 1e6;
    e.RecMin = -2.25;
    e.RecMax = 1.5e-7;
    e.Low = {1e30};
    e.High = {-1e30};
    e.Mid = {1.0 / 3};
    // Numbers drop the zero before the point (.5) and switch to an exponent with sign and two
    // digits for very large or small sizes (1.5E-07, 1E+30). They keep 15 significant digits, so
    // 1/3 is written as .333333333333333.
    EXPECT_EQ(GraphEntryText(e),
              "&4@1@A@1@1@.5@1000000@1@0@R1@-2.25@1.5E-07@1E+30@-1E+30@.333333333333333@#");
}

// Numbers travel as 15 significant digits: equal to that many digits, and the text of what was
// read is the text that was written.
bool Close(double a, double b) {
    // The tolerance is relative to b, so when b is 0 only an exact 0 passes.
    return std::fabs(a - b) <= 1e-14 * std::fabs(b);
}

bool Close(const std::vector<double>& a, const std::vector<double>& b) {
    // Curves of different lengths never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Close(a[i], b[i])) return false;
    return true;
}

// Text and integer fields must match exactly, while every floating field goes through Close.
bool SameEntry(const GraphEntry& a, const GraphEntry& b) {
    return a.Scan == b.Scan && a.Scale == b.Scale && a.VarName == b.VarName &&
           a.VarNum == b.VarNum && a.GraphNum == b.GraphNum && Close(a.VarMin, b.VarMin) &&
           Close(a.VarMax, b.VarMax) && a.N == b.N && a.RecName == b.RecName &&
           Close(a.RecMin, b.RecMin) && Close(a.RecMax, b.RecMax) && Close(a.Low, b.Low) &&
           Close(a.High, b.High) && Close(a.Mid, b.Mid);
}

// Four entries with seeded random bounds and 5 to 8 samples each are joined into one text. Reading
// it back must give the same four entries, each complete, and writing each read entry again must
// give exactly the text first written.
TEST(GraphText, RoundTripOfSeveralEntries) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::string text;
    std::vector<GraphEntry> written;
    const char* names[] = {"Alpha", "beta", "R_load", "T"};
    for (int g = 0; g < 4; ++g) {
        GraphEntry e = Sample();
        e.Scan = g == 3 ? 2 : 0;
        e.Scale = g % 2 ? "1" : "0";
        e.VarName = names[g];
        e.VarNum = 7 + g;
        e.GraphNum = g + 1;
        e.VarMin = value(rng);
        e.VarMax = e.VarMin + 100;
        e.RecName = "OUT_MAX";
        e.Low.clear(), e.High.clear(), e.Mid.clear();
        for (int k = 0; k < 5 + g; ++k) {
            e.Low.push_back(static_cast<float>(value(rng)));
            // Sample 2 carries -1E+30 as High and 0 as Mid, the start values an unreached column
            // keeps, so those values must round-trip too.
            e.High.push_back(k == 2 ? -1e30 : static_cast<float>(value(rng)));
            e.Mid.push_back(k == 2 ? 0 : static_cast<float>(value(rng)));
        }
        // N matches the sample count, so each read entry is expected to be Complete.
        e.N = static_cast<int>(e.Low.size());
        written.push_back(e);
        text += GraphEntryText(e);
    }
    EXPECT_EQ(GraphCount(text), 4);
    std::vector<GraphEntry> read = ParseGraphText(text);
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(SameEntry(read[i], written[i])) << i;
        EXPECT_TRUE(read[i].Complete()) << i;
        EXPECT_EQ(GraphEntryText(read[i]), GraphEntryText(written[i])) << i;
    }
}

TEST(GraphText, DamagedTextsParseWithoutHarm) {
    // A negative N keeps no triples, even though three numbers follow. An N larger than the
    // triples present leaves the entry incomplete, and triples past N are dropped. Words where
    // numbers belong still parse, giving two full triples for N 2.
    struct Case {
        const char* what;
        const char* text;
        size_t entries;
        size_t triples;
        bool complete;
    } cases[] = {
        {"empty", "", 0, 0, false},
        {"no entry", "@@##", 0, 0, false},
        {"cut inside a triple", "&0@0@A@1@1@0@10@3@0@R1@0@30@0@20@10@5@25", 1, 1, false},
        {"cut in the header", "&0@0@A@1", 1, 0, false},
        {"huge sample count", "&0@0@A@1@1@0@10@1E+9@0@R1@0@30@1@2@3@#", 1, 1, false},
        {"negative sample count", "&0@0@A@1@1@0@10@-3@0@R1@0@30@1@2@3@#", 1, 0, false},
        {"more triples than N", "&0@0@A@1@1@0@10@1@0@R1@0@30@1@2@3@4@5@6@#", 1, 1, true},
        {"words for numbers", "&x@0@A@y@z@0@10@2@0@R1@0@30@a@b@c@d@e@f@#", 1, 2, true},
    };
    for (const auto& c : cases) {
        auto entries = ParseGraphText(c.text);
        ASSERT_EQ(entries.size(), c.entries) << c.what;
        // When no entry is expected, there is nothing in it to check.
        if (c.entries == 0) continue;
        EXPECT_EQ(entries[0].Low.size(), c.triples) << c.what;
        EXPECT_EQ(entries[0].Mid.size(), c.triples) << c.what;
        EXPECT_EQ(entries[0].Complete(), c.complete) << c.what;
    }
    // Arbitrary bytes never crash the parser; an entry runs to the next "#", so an "&" inside
    // it starts nothing.
    std::mt19937 rng(11);
    // Separators, digits and number characters dominate the alphabet, so random strings often look
    // like entries.
    const std::string alphabet = "&@#0123456789.E+-AZaz ";
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        int n = static_cast<int>(rng() % 80);
        for (int j = 0; j < n; ++j) text += alphabet[rng() % alphabet.size()];
        auto entries = ParseGraphText(text);
        // The parser never returns more entries than GraphCount finds, nor more triples in an
        // entry than its N.
        EXPECT_LE(static_cast<int>(entries.size()), GraphCount(text)) << text;
        for (const auto& e : entries) EXPECT_LE(e.Low.size(), static_cast<size_t>(e.N));
    }
}

}  // namespace
}  // namespace tolvane
