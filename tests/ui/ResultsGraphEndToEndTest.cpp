// The Results and Graph windows end to end on the offscreen platform: the amplifier example
// calculated in the Worksheet window, its record's results compared with what the command line
// prints for the same file, the Graph window's slider, and both windows shown and hidden from
// the View menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "ui/DesktopProgram.h"
#include "ui/GraphWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/WorksheetWindow.h"
#include "workspace/FormatValue.h"

namespace tolvane::ui {
namespace {

class ResultsGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Amplifier.TV", "Amplifier.VAR"})
            ASSERT_TRUE(
                QFile::copy(QString(TOLVANE_EXAMPLES) + "/" + name, documents.filePath(name)));
        ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
        ASSERT_TRUE(program.OpenFile(documents.filePath("Amplifier.TV")));
        window = program.Worksheet();
        window->Command("CalcAll")->trigger();
        window->SetCurrentRow(1);
    }

    // The first record as `tolvane-cli calc --json` prints it for the same file.
    QJsonObject CommandLineRecord() {
        QProcess cli;
        cli.start(TOLVANE_CLI, {"calc", documents.filePath("Amplifier.TV"), "--all", "--json"});
        EXPECT_TRUE(cli.waitForFinished(60000));
        QJsonDocument doc = QJsonDocument::fromJson(cli.readAllStandardOutput());
        return doc.object()["records"].toArray().at(0).toObject();
    }

    QTemporaryDir programFolder, documents;
    DesktopProgram program{"Version test"};
    WorksheetWindow* window = nullptr;
};

QString Lines(QString text) {
    return text.replace("\r\n", "\n");
}

TEST_F(ResultsGraphTest, ResultsShowWhatTheCommandLineCalculates) {
    ResultsWindow* results = window->Results();
    ASSERT_FALSE(results->isVisible());
    window->Command("WorksheetResults")->trigger();
    ASSERT_TRUE(results->isVisible());
    EXPECT_TRUE(window->Command("WorksheetResults")->isChecked());
    EXPECT_EQ(results->windowTitle(), "Results for Analysis Gain");

    QJsonObject cli = CommandLineRecord();
    ASSERT_EQ(cli["name"].toString(), "Gain");
    EXPECT_EQ(results->Solutions()->toPlainText(), Lines(cli["results_text"].toString()));

    const QJsonArray sens = cli["sensitivities"].toArray();
    const std::vector<SensitivityBar>& rows = results->Content().Panel.Rows;
    ASSERT_EQ(rows.size(), static_cast<size_t>(sens.size()));
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        QJsonObject s = sens.at(static_cast<qsizetype>(i)).toObject();
        EXPECT_EQ(rows[i].Name, s["variable"].toString().toStdString()) << i;
        EXPECT_EQ(rows[i].Percent, FormatNumber(s["percent"].toDouble(), Precision5) + " %") << i;
        EXPECT_EQ(rows[i].Optimum, FormatNumber(s["optimum"].toDouble(), Precision5)) << i;
        EXPECT_EQ(rows[i].Negative, s["percent"].toDouble() < 0) << i;
    }
    const ResultsPicture& picture = results->Content().Picture;
    EXPECT_TRUE(picture.BarsShown);
    EXPECT_EQ(picture.MinValue, FormatNumber(cli["minimum"].toDouble(), Precision5));
    EXPECT_EQ(picture.MaxValue, FormatNumber(cli["maximum"].toDouble(), Precision5));
    EXPECT_EQ(picture.Status.Results, cli["status"].toString().toStdString());

    window->Command("WorksheetResults")->trigger();
    EXPECT_FALSE(results->isVisible());
    EXPECT_FALSE(window->Command("WorksheetResults")->isChecked());
}

TEST_F(ResultsGraphTest, TheSliderChangesTheGraphedVariable) {
    GraphWindow* graph = window->Graph();
    window->Command("WorkGraph")->trigger();
    ASSERT_TRUE(graph->isVisible());
    EXPECT_TRUE(window->Command("WorkGraph")->isChecked());
    QSlider* slider = graph->Slider();
    // Four varying variables, in alphabetical order.
    ASSERT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->maximum(), 4);
    const char* names[] = {"Rf", "Rg", "TC", "Temp"};
    for (int value : {2, 4, 1, 3}) {
        slider->setValue(value);
        ASSERT_TRUE(graph->State().Picture) << value;
        EXPECT_EQ(graph->State().Picture->VarName, names[value - 1]);
        EXPECT_EQ(slider->toolTip().toStdString(), names[value - 1]);
        EXPECT_EQ(graph->State().Message, "");
    }

    // The close box unchecks View > Graphs; the menu shows the window again.
    graph->close();
    EXPECT_FALSE(window->Command("WorkGraph")->isChecked());
    EXPECT_EQ(program.Ws().Prefs.ShowGraphs, 0);
    window->Command("WorkGraph")->trigger();
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->State().Picture->VarName, "TC");
}

TEST_F(ResultsGraphTest, BothWindowsFollowTheSelectedRecord) {
    window->Command("WorksheetResults")->trigger();
    window->Command("WorkGraph")->trigger();
    // A blank record: nothing calculated, no graph.
    window->SetCurrentRow(3);
    EXPECT_EQ(window->Graph()->State().Message, "GRAPH DATA NOT AVAILABLE");
    EXPECT_TRUE(window->Results()->Content().Panel.Rows.empty());
    window->SetCurrentRow(1);
    EXPECT_TRUE(window->Graph()->State().Picture);
    EXPECT_EQ(window->Results()->Content().Panel.Rows.size(), 4u);
}

// Shown tall with its graphs, the Graph window gives its slider the focus: the arrow keys then
// step through the graphs.
TEST_F(ResultsGraphTest, TheGraphsToggleFocusesTheSlider) {
    window->Command("WorkGraph")->trigger();
    GraphWindow* graph = window->Graph();
    ASSERT_TRUE(graph->isVisible());
    ASSERT_TRUE(graph->Slider()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(graph));
    EXPECT_EQ(graph->focusWidget(), graph->Slider());
    const int before = graph->Slider()->value();
    QTest::keyClick(graph->Slider(), Qt::Key_Right);
    EXPECT_EQ(graph->Slider()->value(), before + 1);
}

}  // namespace
}  // namespace tolvane::ui
