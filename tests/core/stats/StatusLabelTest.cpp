/*
 * Checks ShowStatusLabel, which turns a record's Status into the words for the Results and
 * Worksheet labels, a probability text and a colour. The percent comes from the workspace's
 * LastProbability, so 0.0125 gives 1.25 %, formatted with the display precision. On the Worksheet
 * label it follows the word after two blanks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stats/StatusLabel.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

struct LabelCase {
    const char* status;
    double outsideProb;
    bool withPercent;
    const char* word;
    std::optional<Rgb> colour;
};

TEST(ShowStatusLabel, WordPercentAndColour) {
    // Leading blanks are dropped from the word, and the colours match the label colours of
    // StatusColoursFor, none for an empty status.
    const LabelCase cases[] = {
        {"OK", 0, false, "OK", Rgb{0, 192, 0}},
        {"  Q/INFO", 0, false, "Q/INFO", Rgb{0, 0, 255}},
        {"Q/CAUTION", 0.0005, true, "Q/CAUTION", Rgb{192, 192, 0}},
        {"ALERT", 0.25, true, "ALERT", Rgb{255, 0, 0}},
        {"Incomplete", 0.25, true, "Incomplete", Rgb{0, 0, 0}},
        {"", 0, false, "", std::nullopt},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.status);
        Workspace ws;
        ws.DisplayPrecision = Precision3;
        ws.Work[1].Status = c.status;
        ws.Work[1].OutsideProb = c.outsideProb;
        // The drawing's last probability, not the stored one, is what the label shows.
        ws.LastProbability = 0.0125;
        StatusLabels labels = ShowStatusLabel(ws, 1);
        std::string percent = FormatValue(NumberText(1.25), ws) + " %";
        EXPECT_EQ(labels.Results, c.word);
        EXPECT_EQ(labels.Worksheet, c.withPercent ? c.word + std::string("  ") + percent : c.word);
        EXPECT_EQ(labels.Probability, c.withPercent ? percent : "");
        EXPECT_EQ(labels.Colour, c.colour);
    }
}

}  // namespace
}  // namespace tolvane
