// File > Print on the offscreen platform, answered as a user would: the report chosen, its
// charts ticked, the document built with the windows' pictures and handed to the desktop to
// open (here caught by a handler of file addresses, so that no program starts).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "calc/RecordSelection.h"
#include "support/CliRunner.h"
#include "support/ReportRtf.h"
#include "ui/ChoiceDialog.h"
#include "ui/DesktopProgram.h"
#include "ui/EquationsWindow.h"
#include "ui/NoteBox.h"
#include "ui/RecordGridWidget.h"
#include "ui/VariablesWindow.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {
namespace {

class OpenedDocuments : public QObject {
    Q_OBJECT
  public:
    OpenedDocuments() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedDocuments() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<std::string> paths;

  public slots:
    void Open(const QUrl& url) { paths.push_back(url.toLocalFile().toStdString()); }
};

// Answers the print questions: OK to the message, "Save as PDF" as asked with the given report,
// probabilities ticked (the PDF box left as the first question set it).
class PrintAnswers {
  public:
    explicit PrintAnswers(int report, bool pdf = false) : report_(report), pdf_(pdf) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    std::vector<std::string> seen;
    std::vector<bool> pdfTicked;  // the PDF box of each check-box question as it was shown

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back((box->windowTitle() + ": " + box->text()).toStdString());
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ok ? ok->click() : box->reject();
        } else if (auto* choice = qobject_cast<ChoiceDialog*>(modal)) {
            if (choice->Option(0) && choice->Option(0)->isVisible()) {
                if (choice->PdfCheck()->isVisible()) choice->PdfCheck()->setChecked(pdf_);
                choice->Option(report_)->click();
            } else {
                pdfTicked.push_back(choice->PdfCheck()->isChecked());
                choice->Check(0)->setChecked(true);
                choice->CreateButton()->click();
            }
        }
    }
    int report_;
    bool pdf_;
    QTimer timer_;
};

void CopyExample(const QString& base, const QDir& to) {
    QDir examples(TOLVANE_EXAMPLES);
    for (const QString& name : examples.entryList({base + "*"}, QDir::Files))
        QFile::copy(examples.filePath(name), to.filePath(name));
}

class PrintEndToEnd : public ::testing::Test {
  protected:
    // Starts the program and opens a copy of the example's Worksheet in docs; calculated: every
    // record calculated first, whatever the calculation asks.
    void OpenExample(const QString& base, bool calculated) {
        CopyExample(base, QDir(docs.path()));
        ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
        ASSERT_TRUE(program.OpenFile(docs.filePath(base + ".TV")));
        if (!calculated) return;
        PrintAnswers calc(0);
        program.Worksheet()->Command("CalcAll")->trigger();
    }

    QTemporaryDir programFolder, docs;
    DesktopProgram program{"Version test"};
};

TEST_F(PrintEndToEnd, AllRecordsWithProbabilitiesAreSavedBesideTheWorksheetAndOpened) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("Regulator", true));
    Workspace& ws = program.Ws();
    OpenedDocuments opened;
    int charts = 0;
    for (int r = 1; r <= ws.WorkMaxCalc(); ++r)
        if (ws.Work[r].Minimum != ws.Work[r].Maximum) ++charts;
    ASSERT_GT(charts, 0);

    PrintAnswers answers(2);
    program.Worksheet()->Command("WorkPrint")->trigger();
    std::string doc = docs.filePath("Regulator Analysis Worksheet.doc").toStdString();
    EXPECT_EQ(opened.paths, std::vector<std::string>{doc});
    EXPECT_EQ(answers.seen,
              std::vector<std::string>{"TV REPORT: A Word document will be prepared with file name "
                                       "Regulator Analysis Worksheet and saved to the current "
                                       "Worksheet directory."});
    test::ReportRead read = test::ReadReport(test::ReadWholeFile(doc));
    EXPECT_EQ(read.Rows.size(), 2u * ws.WorkMaxCalc());
    ASSERT_EQ(read.Pictures.size(), static_cast<size_t>(charts));
    for (const auto& picture : read.Pictures) EXPECT_TRUE(picture.Bytes.starts_with("\x89PNG"));
    EXPECT_EQ(ws.RunBusy, 0);
}

TEST_F(PrintEndToEnd, SaveAsPdfWritesAndOpensAPdfInsteadOfTheDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("Regulator", true));
    OpenedDocuments opened;
    // Ticked with the report chosen, the box stays ticked in the charts' question.
    PrintAnswers answers(2, true);
    program.Worksheet()->Command("WorkPrint")->trigger();
    EXPECT_EQ(answers.pdfTicked, std::vector<bool>{true});
    std::string pdf = docs.filePath("Regulator Analysis Worksheet.pdf").toStdString();
    EXPECT_EQ(opened.paths, std::vector<std::string>{pdf});
    EXPECT_TRUE(test::ReadWholeFile(pdf).starts_with("%PDF-"));
    EXPECT_FALSE(QFile::exists(docs.filePath("Regulator Analysis Worksheet.doc")));

    // The summary, which asks nothing more, as PDF too.
    QFile::remove(QString::fromStdString(pdf));
    PrintAnswers summary(0, true);
    program.Worksheet()->Command("WorkPrint")->trigger();
    EXPECT_TRUE(summary.pdfTicked.empty());
    EXPECT_EQ(opened.paths, (std::vector<std::string>{pdf, pdf}));
    EXPECT_TRUE(test::ReadWholeFile(pdf).starts_with("%PDF-"));
    EXPECT_FALSE(QFile::exists(docs.filePath("Regulator Analysis Worksheet.doc")));
}

// The Variables and Equations windows' File > Print as PDF: the message names a PDF document,
// which is laid out and opened; no Word document is made.
TEST_F(PrintEndToEnd, TheLibrariesPrintAsPdfFromTheirFileMenus) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("Regulator", false));
    program.Worksheet()->Command("WorkShowEq")->trigger();
    struct Case {
        QAction* command;
        const char* name;
    };
    const Case cases[] = {
        {program.Variables().Command("VarPrintPdf"), "Regulator Analysis Variables"},
        {program.Equations().Command("EqPrintPdf"), "NewEq Equations"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.command, nullptr);
        EXPECT_EQ(c.command->text(), "Print as PD&F");
        OpenedDocuments opened;
        PrintAnswers answers(0);
        c.command->trigger();
        EXPECT_EQ(answers.seen, std::vector<std::string>{
                                    std::string("TV REPORT: A PDF document will be prepared with "
                                                "file name ") +
                                    c.name + " and saved to the current Worksheet directory."});
        std::string pdf = docs.filePath(QString(c.name) + ".pdf").toStdString();
        EXPECT_EQ(opened.paths, std::vector<std::string>{pdf});
        EXPECT_TRUE(test::ReadWholeFile(pdf).starts_with("%PDF-"));
        EXPECT_FALSE(QFile::exists(docs.filePath(QString(c.name) + ".doc")));
    }
}

TEST_F(PrintEndToEnd, CancelOnTheProgressWindowLeavesNoDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenExample("SensorFrontEnd", true));
    OpenedDocuments opened;
    // The user presses Cancel as soon as the progress window offers it.
    QTimer cancel;
    int clicks = 0;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        QPushButton* button = program.Ui().Progress().CancelButton();
        if (program.Ws().RunBusy && button->isVisible() && clicks == 0) {
            ++clicks;
            button->click();
        }
    });
    cancel.start(5);
    PrintAnswers answers(2);
    program.Worksheet()->Command("WorkPrint")->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(opened.paths.empty());
    EXPECT_FALSE(QFile::exists(docs.filePath("SensorFrontEnd Analysis Worksheet.doc")));
    EXPECT_EQ(program.Ws().RunBusy, 0);
    EXPECT_EQ(program.Ws().CancelWord, Cancel::None);
}

// The template is saved beside the Worksheet and opened; asked again, the filled-in copy is
// kept when the user does not say Yes to replacing it.
TEST_F(PrintEndToEnd, TheReportTemplateIsSavedOnceAndNeverOverTheUsersReport) {
    QFile installed(QDir(programFolder.path()).filePath("WCA REPORT TEMPLATE.doc"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("{\\rtf1 the template\\par}");
    installed.close();
    ASSERT_NO_FATAL_FAILURE(OpenExample("Regulator", false));
    OpenedDocuments opened;
    std::string copy = docs.filePath("WCA REPORT for [PRODUCT NAME].doc").toStdString();
    {
        PrintAnswers answers(0);
        program.Worksheet()->Command("WCAReport")->trigger();
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_TRUE(
            answers.seen[0].starts_with("TV REPORT: A Word document with file name WCA "
                                        "REPORT for [PRODUCT NAME].doc will be prepared."));
    }
    EXPECT_EQ(opened.paths, std::vector<std::string>{copy});
    EXPECT_EQ(test::ReadWholeFile(copy), "{\\rtf1 the template\\par}");

    QFile filled(QString::fromStdString(copy));
    ASSERT_TRUE(filled.open(QIODevice::WriteOnly));
    filled.write("filled in");
    filled.close();
    PrintAnswers answers(0);  // OK to the announcement, the replace question closed
    program.Worksheet()->Command("WCAReport")->trigger();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_TRUE(answers.seen[1].find("already exists") != std::string::npos) << answers.seen[1];
    EXPECT_EQ(test::ReadWholeFile(copy), "filled in");
    EXPECT_EQ(opened.paths.size(), 1u);
}

TEST_F(PrintEndToEnd, TheEquationsDocumentHasTheNoteBeingWritten) {
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    program.OpenWorksheet();
    program.Worksheet()->Command("WorkShowEq")->trigger();
    EquationsWindow& window = program.Equations();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RecordGridWidget* grid = window.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
    QTest::keyClicks(grid->Box(), "Gain");
    QTest::keyClick(grid->Box(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClicks(window.Notes(), "set by the divider");

    OpenedDocuments opened;
    PrintAnswers answers(0);
    window.Command("EqPrint")->trigger();
    ASSERT_EQ(opened.paths.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened.paths[0])).fileName(), "NewEq Equations.doc");
    test::ReportRead read = test::ReadReport(test::ReadWholeFile(opened.paths[0]));
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0].Texts[1], "Gain");
    std::vector<std::string> texts = test::OutsideTexts(read);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "set by the divider"), texts.end());
}

}  // namespace
}  // namespace tolvane::ui

#include "PrintEndToEndTest.moc"
