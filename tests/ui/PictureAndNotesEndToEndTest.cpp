// The Worksheet window's picture band and notes window end to end on the offscreen platform: a
// calculated example, a limit moved with the mouse on its adjuster, a note typed into the notes
// window and saved with the Worksheet.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "SavingUser.h"
#include "files/RtfPlainText.h"
#include "ui/DesktopProgram.h"
#include "ui/WorkNotesWindow.h"
#include "ui/WorksheetPictureWidget.h"
#include "ui/WorksheetWindow.h"
#include "windows/LimitChange.h"
#include "workspace/FormatValue.h"

namespace tolvane::ui {
namespace {

class PictureAndNotesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name :
             {"SensorFrontEnd.TV", "SensorFrontEnd.VAR", "SensorFrontEndWorkNote8.rtf"})
            ASSERT_TRUE(
                QFile::copy(QString(TOLVANE_EXAMPLES) + "/" + name, documents.filePath(name)));
        ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
        ASSERT_TRUE(program.OpenFile(documents.filePath("SensorFrontEnd.TV")));
        window = program.Worksheet();
        window->Command("CalcAll")->trigger();
        row = 8;
        ASSERT_EQ(program.Ws().Work[row].Name, "Vfull");
        window->SetCurrentRow(row);
    }

    QTemporaryDir programFolder, documents;
    DesktopProgram program{"Version test"};
    test::SavingUser user;
    WorksheetWindow* window = nullptr;
    int row = 0;
};

TEST_F(PictureAndNotesTest, LabelsTellTheCalculatedRecord) {
    Workspace& ws = program.Ws();
    const WorksheetRecord& r = ws.Work[row];
    ASSERT_EQ(r.CalcState, Calculated::ByStandardCalc);
    WorksheetPictureWidget* picture = window->Picture();
    EXPECT_EQ(picture->title(), "Analysis Summary for Vfull");
    auto shown = [&](const QString& prefix) {
        for (QLabel* l : picture->findChildren<QLabel*>())
            if (l->isVisibleTo(picture) && l->text().startsWith(prefix)) return l->text();
        return QString();
    };
    double& prec = ws.DisplayPrecision;
    EXPECT_EQ(shown("Min = ").toStdString(), "Min = " + FormatNumber(r.Minimum, prec));
    EXPECT_EQ(shown("Average = ").toStdString(), "Average = " + FormatNumber(r.Average, prec));
    EXPECT_EQ(shown("Max = ").toStdString(), "Max = " + FormatNumber(r.Maximum, prec));
    EXPECT_TRUE(shown("Std Dev = ").size() > 10);
    EXPECT_TRUE(picture->StatusLabel()->text().startsWith(QString::fromStdString(r.Status)));
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(PictureAndNotesTest, AClickBesideTheAdjustersThumbMovesTheLimit) {
    Workspace& ws = program.Ws();
    const WorksheetRecord& r = ws.Work[row];
    ws.Work.Saved = 1;
    const double maxLimit = r.MaxLimit, outside = r.OutsideProb;
    QScrollBar* bar = window->Picture()->Adjuster(LimitSide::Max);
    ASSERT_TRUE(bar->isVisible());
    const int before = bar->value();
    // Left of the thumb, which stands near the right end: one page towards the minimum.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->height() + 4, bar->height() / 2));
    ASSERT_LT(bar->value(), before);
    EXPECT_NEAR(r.MaxLimit, LimitFromScroll(bar->value(), r.Minimum, r.Maximum), 1e-12);
    EXPECT_LT(r.MaxLimit, maxLimit);
    EXPECT_EQ(ws.Work.Saved, 0);
    EXPECT_NE(r.SensitivityText.find("#Obsolete#"), std::string::npos);
    // A lower limit: more of the result lies above it, and the label says what the status is.
    EXPECT_GT(r.OutsideProb, outside);
    EXPECT_TRUE(window->Picture()->StatusLabel()->text().startsWith(
        QString::fromStdString(r.Status + "  ")));
    EXPECT_EQ(window->Picture()->Picture().MaxLimit.Value,
              FormatNumber(r.MaxLimit, ws.DisplayPrecision));
}

TEST_F(PictureAndNotesTest, ANoteTypedIsSavedWithTheWorksheet) {
    QAction* notesItem = window->Command("WorkNotes");
    notesItem->trigger();
    WorkNotesWindow* notes = window->Notes();
    ASSERT_TRUE(notes->isVisible());
    EXPECT_TRUE(notesItem->isChecked());
    EXPECT_EQ(notes->windowTitle(), "NOTES for Vfull");
    EXPECT_TRUE(notes->Box()->toPlainText().startsWith("Why CAUTION"));

    program.Ws().Work.Saved = 1;
    notes->Box()->setFocus();
    QTest::keyClicks(notes->Box(), "Checked on the bench. ");
    EXPECT_EQ(program.Ws().Work.Saved, 0);

    window->Command("WorkSave")->trigger();
    QFile file(documents.filePath("SensorFrontEndWorkNote8.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string saved = RtfToPlainText(file.readAll().toStdString());
    EXPECT_EQ(saved.rfind("Checked on the bench. Why CAUTION", 0), 0u) << saved;
    // The other records' notes are untouched: record 1 had none, and has none.
    EXPECT_FALSE(QFile::exists(documents.filePath("SensorFrontEndWorkNote1.rtf")));

    // Closing the window with its close box unchecks View > Notes.
    notes->close();
    EXPECT_FALSE(notesItem->isChecked());
}

}  // namespace
}  // namespace tolvane::ui
