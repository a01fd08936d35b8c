/*
 * Drives ValuePrompt through each way a user can end it and checks what Answer returns. One
 * parameterised test opens the prompt with the default 0.5, optionally replaces that text, ends
 * the prompt one way, then expects it hidden and its answer equal to the case's.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "ui/ValuePrompt.h"

namespace tolvane::ui {
namespace {

// How the user ends the prompt after typing into it.
enum class Ending { Enter, Tab, Escape, DoubleClick, CloseBox, OkButton };

// One row of the table: what to type, how to end the prompt, and the expected Answer, where
// std::nullopt stands for a cancelled prompt.
struct PromptCase {
    const char* typed;  // replaces the default; nullptr leaves it
    Ending ending;
    std::optional<QString> answer;
};

class ValuePromptCases : public ::testing::TestWithParam<PromptCase> {};

TEST_P(ValuePromptCases, EndsAsTheUserDid) {
    const PromptCase& c = GetParam();
    ValuePrompt prompt(nullptr, "Please enter the initial value", "0.5");
    prompt.show();
    QLineEdit* line = prompt.TextLine();
    // Clearing first makes the typed text replace the default instead of joining it; with an empty
    // string the line is left blank, so Enter then answers an empty QString, not 0.5.
    if (c.typed) {
        line->clear();
        QTest::keyClicks(line, c.typed);
    }
    switch (c.ending) {
        case Ending::Enter:
            QTest::keyClick(line, Qt::Key_Return);
            break;
        case Ending::Tab:
            QTest::keyClick(line, Qt::Key_Tab);
            break;
        case Ending::Escape:
            QTest::keyClick(line, Qt::Key_Escape);
            break;
        case Ending::DoubleClick:
            QTest::mouseDClick(line, Qt::LeftButton);
            break;
        case Ending::CloseBox:
            prompt.close();
            break;
        case Ending::OkButton: {
            // The first QAbstractButton child found is used as the OK button.
            auto* ok = prompt.findChild<QAbstractButton*>();
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        }
    }
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.Answer(), c.answer);
}

// Enter, Tab and OK accept the line as typed; Escape, a double click and the close box all answer
// std::nullopt even after typing.
INSTANTIATE_TEST_SUITE_P(Endings, ValuePromptCases,
                         ::testing::Values(PromptCase{"12k", Ending::Enter, QString("12k")},
                                           PromptCase{"7", Ending::Tab, QString("7")},
                                           PromptCase{"7", Ending::OkButton, QString("7")},
                                           PromptCase{nullptr, Ending::Enter, QString("0.5")},
                                           PromptCase{"", Ending::Enter, QString("")},
                                           PromptCase{"99", Ending::Escape, std::nullopt},
                                           PromptCase{"99", Ending::DoubleClick, std::nullopt},
                                           PromptCase{"99", Ending::CloseBox, std::nullopt}));

}  // namespace
}  // namespace tolvane::ui
