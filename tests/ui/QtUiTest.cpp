// The Ui port with Qt dialogs: the answers of message boxes, prompts and choices as the user
// gives them in the dialog, the windows kept disabled during a run, the pick list and the
// progress window's buttons reaching the cancel word through Yield.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <optional>

#include "ModalDriver.h"
#include "ui/QtUi.h"

namespace tolvane::ui {
namespace {

using test::WhenModal;

// A fresh Workspace and QtUi per case means no answer or window state carries over between cases.
TEST(QtUi, MessageBoxAnswersAsTheButtonPressed) {
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButton pressed;  // NoButton: the box is closed with Esc
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::OK, QMessageBox::Ok, Answer::OK},
        {Buttons::OKCancel, QMessageBox::Cancel, Answer::Cancel},
        {Buttons::OKCancel, QMessageBox::NoButton, Answer::Cancel},
        {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNo, QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pressed));
        Workspace ws;
        QtUi ui(ws);
        QString title, text;
        int buttonCount = 0;
        // WhenModal must be armed before Message is called, because Message blocks in the dialog's
        // nested event loop and the timer fires only inside it.
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A failing ASSERT inside the lambda returns only from the lambda, so the box is left
            // open and Message does not return.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            buttonCount = static_cast<int>(box->buttons().size());
            if (c.pressed == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.pressed)->click();
        });
        EXPECT_EQ(ui.Message("WORKSHEET", "Save Worksheet?", c.buttons, Icon::None), c.answer);
        EXPECT_EQ(title, "WORKSHEET");
        EXPECT_EQ(text, "Save Worksheet?");
        // Indexed by the enum's integer value, so this holds only while Buttons lists OK,
        // OKCancel, YesNo and YesNoCancel as 0 to 3; YesNoCancel is 3 and expects three buttons.
        const int expectedCount[] = {1, 2, 2, 3};
        EXPECT_EQ(buttonCount, expectedCount[static_cast<int>(c.buttons)]);
    }
}

TEST(QtUi, PromptGivesTheTypedTextOrTheDefault) {
    struct Case {
        const char* typed;
        int key;
        std::string answer;
    };
    // Escape gives the default even after "2.5" has been typed.
    const Case cases[] = {
        {"2.5", Qt::Key_Return, "2.5"},
        {"", Qt::Key_Return, "1"},  // an empty answer is the default
        {"2.5", Qt::Key_Escape, "1"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        QtUi ui(ws);
        QString caption, shownPrompt;
        WhenModal([&](QWidget* w) {
            caption = w->windowTitle();
            shownPrompt = w->findChild<QLabel*>()->text();
            auto* line = w->findChild<QLineEdit*>();
            // Whatever the line edit holds is cleared first, so the answer is only the typed text
            // and the empty case really submits nothing.
            line->clear();
            QTest::keyClicks(line, c.typed);
            QTest::keyClick(line, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(ui.AskValue("Initial value?", "1"), c.answer);
        // The prompt's caption is fixed at "DATA" whatever the question is.
        EXPECT_EQ(caption, "DATA");
        EXPECT_EQ(shownPrompt, "Initial value?");
    }
}

TEST(QtUi, ChoiceOffersTheGivenOptionsAndClosingCancels) {
    struct Case {
        ChoiceMode mode;
        std::optional<bool> pdf;  // the report's question: its "Save as PDF" box at first
        bool tickPdf;             // the box clicked before the answer
        // option or check box 0..2; -1: Cancel, -2: the close box, -3: Create
        int clicked;
        int visible;  // option buttons (mode 0) or check boxes (mode 1), Save as PDF too, shown
        ChoiceFlags flags;
    };
    // Without a pdf value the plain AskChoice is used and SaveAsPdf must stay false.
    const Case cases[] = {
        {ChoiceMode::Options, {}, false, 1, 2, {.Choice2 = true}},
        {ChoiceMode::Options, {}, false, -1, 2, {.ChoiceCancel = true}},
        {ChoiceMode::Options, {}, false, -2, 2, {.ChoiceCancel = true}},
        {ChoiceMode::CheckBoxes,
         {},
         false,
         -3,
         2,
         {.ChoiceCreate = true, .PrintProbabilities = true}},
        // The report's questions: the box ticked with an option, or with the check boxes.
        {ChoiceMode::Options, false, false, 1, 3, {.Choice2 = true}},
        {ChoiceMode::Options, false, true, 1, 3, {.Choice2 = true, .SaveAsPdf = true}},
        {ChoiceMode::CheckBoxes,
         false,
         true,
         -3,
         3,
         {.ChoiceCreate = true, .PrintProbabilities = true, .SaveAsPdf = true}},
        // Ticked by the first question, kept unless the user clears it.
        {ChoiceMode::CheckBoxes,
         true,
         false,
         -3,
         3,
         {.ChoiceCreate = true, .PrintProbabilities = true, .SaveAsPdf = true}},
        {ChoiceMode::CheckBoxes,
         true,
         true,
         -3,
         3,
         {.ChoiceCreate = true, .PrintProbabilities = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clicked << " pdf " << c.pdf.has_value() << c.tickPdf);
        Workspace ws;
        QtUi ui(ws);
        int visible = 0;
        QString firstCaption;
        bool createShown = false;
        WhenModal([&](QWidget* w) {
            const auto radios = w->findChildren<QRadioButton*>();
            const auto checks = w->findChildren<QCheckBox*>();
            for (QAbstractButton* b : radios)
                if (b->isVisible()) ++visible;
            for (QAbstractButton* b : checks)
                if (b->isVisible()) ++visible;
            firstCaption = c.mode == ChoiceMode::Options ? radios[0]->text() : checks[0]->text();
            QPushButton* create = nullptr;
            QPushButton* cancel = nullptr;
            // Any push button not labelled "Create &Report" is taken as Cancel, so this relies on
            // the dialog having just those two.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                (b->text() == "Create &Report" ? create : cancel) = b;
            createShown = create->isVisible();
            // In the last case the box starts ticked, so this click clears it and SaveAsPdf comes
            // back false.
            if (c.tickPdf)
                for (QCheckBox* b : checks)
                    if (b->text() == "Save as &PDF") b->click();
            if (c.clicked >= 0)
                QTest::mouseClick(radios[c.clicked], Qt::LeftButton);
            else if (c.clicked == -1)
                cancel->click();
            else if (c.clicked == -2)
                w->close();
            else {
                // Ticking check box 0 before Create must give PrintProbabilities.
                checks[0]->click();
                create->click();
            }
        });
        ChoiceFlags got =
            c.pdf ? ui.AskReportChoice("Calculations Halted", "Cancel calculations for R1",
                                       "cancel &All calculations", "", c.mode, *c.pdf)
                  : ui.AskChoice("Calculations Halted", "Cancel calculations for R1",
                                 "cancel &All calculations", "", c.mode);
        // The expected counts are 2 without the PDF box and 3 with it.
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(firstCaption, "&1 Cancel calculations for R1");
        EXPECT_EQ(createShown, c.mode == ChoiceMode::CheckBoxes);
        EXPECT_EQ(got.Choice1, c.flags.Choice1);
        EXPECT_EQ(got.Choice2, c.flags.Choice2);
        EXPECT_EQ(got.Choice3, c.flags.Choice3);
        EXPECT_EQ(got.ChoiceCancel, c.flags.ChoiceCancel);
        EXPECT_EQ(got.ChoiceCreate, c.flags.ChoiceCreate);
        EXPECT_EQ(got.PrintProbabilities, c.flags.PrintProbabilities);
        EXPECT_EQ(got.SaveAsPdf, c.flags.SaveAsPdf);
    }
}

// A prompt shown while the windows are greyed must leave them greyed when it closes; only
// EnableWindows may enable them again.
TEST(QtUi, APromptDuringARunLeavesTheWindowsDisabled) {
    Workspace ws;
    QtUi ui(ws);
    QWidget worksheet, startup;
    worksheet.show();
    startup.show();
    ui.SetWindow(Window::Worksheet, &worksheet);
    ui.SetWindow(Window::Startup, &startup);
    ui.DisableWindows();
    WhenModal([](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return); });
    ui.AskValue("Estimate?", "1");
    EXPECT_FALSE(worksheet.isEnabled());
    EXPECT_FALSE(startup.isEnabled());
    ui.EnableWindows();
    EXPECT_TRUE(worksheet.isEnabled());
    EXPECT_TRUE(startup.isEnabled());
}

// A run shorter than the delay shows no progress window and greys nothing; one that goes on
// shows both at its next yield; a question shows them at once.
TEST(QtUi, TheProgressWindowAndTheGreyedWindowsWaitForALongRun) {
    enum class Then { EndsAtOnce, GoesOn, Asks };
    for (Then then : {Then::EndsAtOnce, Then::GoesOn, Then::Asks}) {
        Workspace ws;
        QtUi ui(ws);
        QWidget worksheet;
        worksheet.show();
        ui.SetWindow(Window::Worksheet, &worksheet);
        ui.ShowProgress();
        ui.DisableWindows();
        // An immediate yield falls inside ProgressDelayMs, so nothing is shown and the worksheet
        // stays enabled.
        ui.YieldNow();
        EXPECT_FALSE(ui.Progress().isVisible());
        EXPECT_TRUE(worksheet.isEnabled());
        bool shown = then != Then::EndsAtOnce;
        if (then == Then::GoesOn) {
            // The extra 10 ms puts the next yield surely past the delay.
            QThread::msleep(QtUi::ProgressDelayMs + 10);
            ui.YieldNow();
        } else if (then == Then::Asks) {
            bool shownWhenAsked = false;
            WhenModal([&](QWidget* w) {
                // Checked while the question is open, since a question must bring up the progress
                // window and grey the windows at once.
                shownWhenAsked = ui.Progress().isVisible() && !worksheet.isEnabled();
                QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return);
            });
            ui.AskValue("Estimate?", "1");
            EXPECT_TRUE(shownWhenAsked);
        }
        EXPECT_EQ(ui.Progress().isVisible(), shown);
        EXPECT_EQ(worksheet.isEnabled(), !shown);
        ui.EnableWindows();
        ui.HideProgress();
        EXPECT_FALSE(ui.Progress().isVisible());
        EXPECT_TRUE(worksheet.isEnabled());
        // Waiting past the delay again proves HideProgress ended the pending delay.
        QThread::msleep(QtUi::ProgressDelayMs + 10);
        ui.YieldNow();
        EXPECT_FALSE(ui.Progress().isVisible()) << "an ended run shows nothing later";
        EXPECT_TRUE(worksheet.isEnabled());
    }
}

TEST(QtUi, HiddenWindowsAreNeitherDisabledNorEnabled) {
    Workspace ws;
    QtUi ui(ws);
    QWidget variables;
    // The window is never shown, so DisableWindows and EnableWindows must both leave its state
    // alone.
    variables.setEnabled(false);  // as another step left it
    ui.SetWindow(Window::Variables, &variables);
    ui.DisableWindows();
    ui.EnableWindows();
    EXPECT_FALSE(variables.isEnabled());
}

TEST(QtUi, TheProgressButtonsReachTheCancelWordThroughYield) {
    struct Case {
        bool stop;
        Cancel word;
    };
    for (const Case& c : {Case{false, Cancel::Rec}, Case{true, Cancel::Iter}}) {
        Workspace ws;
        QtUi ui(ws);
        ui.ShowProgress();
        ui.ShowStopIteration(true);
        ProgressWindow& p = ui.Progress();
        // The click is queued, so it runs only when something processes events; the next line
        // proves it has not yet reached the cancel word.
        QMetaObject::invokeMethod(c.stop ? p.StopButton() : p.CancelButton(), "click",
                                  Qt::QueuedConnection);
        EXPECT_EQ(ws.CancelWord, Cancel::None);
        // Sleeping past YieldIntervalMs and calling Yield CallsPerClockCheck times lets at least
        // one call check the clock and process the queued click. Cancel gives Cancel::Rec and Stop
        // gives Cancel::Iter.
        QThread::msleep(QtUi::YieldIntervalMs + 5);
        for (int i = 0; i < QtUi::CallsPerClockCheck; ++i) ui.Yield();
        EXPECT_EQ(ws.CancelWord, c.word);
        ui.HideProgress();
    }
}

TEST(QtUi, ClosingTheProgressWindowCancelsTheRecordAndKeepsItShown) {
    Workspace ws;
    QtUi ui(ws);
    ui.ShowProgress();
    QThread::msleep(QtUi::ProgressDelayMs + 10);
    ui.YieldNow();
    ASSERT_TRUE(ui.Progress().isVisible());
    // Closing sets Cancel::Rec, yet the window must still be visible afterwards.
    ui.Progress().close();
    EXPECT_EQ(ws.CancelWord, Cancel::Rec);
    EXPECT_TRUE(ui.Progress().isVisible());
}

TEST(QtUi, PickListGivesTheIndexOfThePickedItemInTheCallersOrder) {
    struct Case {
        const char* picked;  // nullptr: Cancel is pressed instead
        std::optional<size_t> index;
    };
    const Case cases[] = {{"Alpha", 2}, {"Zeta", 0}, {nullptr, std::nullopt}};
    for (const Case& c : cases) {
        Workspace ws;
        QtUi ui(ws);
        ui.ShowProgress();
        ProgressWindow& p = ui.Progress();
        // The single shot fires inside PickFromList's wait, picking by text or pressing Cancel.
        QTimer::singleShot(10, [&] {
            if (!c.picked) {
                p.CancelButton()->click();
                return;
            }
            QListWidgetItem* item = p.List()->findItems(c.picked, Qt::MatchExactly).at(0);
            p.List()->setCurrentItem(item);
            p.EnterButton()->click();
        });
        // The index refers to the caller's list: "Alpha" is shown first after sorting but is at
        // index 2 in {"Zeta", "Mu", "Alpha"}.
        EXPECT_EQ(ui.PickFromList("Please select a SCAN variable for R", {"Zeta", "Mu", "Alpha"}),
                  c.index);
        EXPECT_EQ(p.Caption(), "Please select a SCAN variable for R");
        EXPECT_EQ(p.List()->item(0)->text(), "Alpha");  // the list is sorted
        EXPECT_FALSE(p.List()->isVisible());
        ui.HideProgress();
    }
}

TEST(QtUi, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* core;
        const char* qt;
    };
    // Description and pattern alternate between bars; only the descriptions are kept, joined with
    // ";;", and an empty filter stays empty.
    const Case cases[] = {
        {"Worksheets (*.TV)|*.TV|All Files (*.*)|*.*", "Worksheets (*.TV);;All Files (*.*)"},
        {"Worksheets (*.TV)|*.TV", "Worksheets (*.TV)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QtFileFilter(c.core), c.qt) << c.core;
}

}  // namespace
}  // namespace tolvane::ui
