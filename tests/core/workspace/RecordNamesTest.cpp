// What the program asks of a record's name: the blanks typed before it do not count, and the
// worst-case records are told by their ending alone, in capitals.

#include <gtest/gtest.h>

#include "workspace/RecordNames.h"

namespace tolvane::test {
namespace {

TEST(RecordNames, LeadingBlanksAreTrimmedAndNothingElse) {
    struct Case {
        const char* typed;
        const char* trimmed;
    };
    const Case cases[] = {
        {"GAIN", "GAIN"}, {"  GAIN", "GAIN"}, {"GAIN  ", "GAIN  "}, {" A B", "A B"},
        {"   ", ""},      {"", ""},           {"\tGAIN", "\tGAIN"},  // only blanks are typed before
                                                                     // a name
    };
    for (const Case& c : cases) EXPECT_EQ(TrimmedName(c.typed), c.trimmed) << '"' << c.typed << '"';
}

TEST(RecordNames, WorstCaseRecordsEndInMinOrMax) {
    struct Case {
        const char* name;
        bool worstCase;
    };
    const Case cases[] = {
        {"GAIN_MIN", true},   {"GAIN_MAX", true}, {"_MIN", true},       {"GAIN_min", false},
        {"GAIN_MINX", false}, {"MIN", false},     {"GAIN_MIN ", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWorstCaseName(c.name), c.worstCase) << c.name;
}

}  // namespace
}  // namespace tolvane::test
