/*
 * Each report test gets a Workspace rooted in a fresh temporary folder with "docs" and "program"
 * subfolders, fixed library file names and stamps, a ScriptedUi, a NotesStore bound to that
 * Workspace and a MarkerCharts. Build hands all of these to ReportBuild. Saved reads the written
 * file back as raw bytes and parses it with ReadReport. DocsFiles lists what ended up in the
 * Worksheet's folder. MarkerCharts can be told to draw nothing, so tests can cover charts that are
 * left out.
 */
#pragma once
// A Worksheet, its libraries and their notes in a scratch folder, a scripted Ui and a chart
// source that draws a marker picture per chart and writes down what it was asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/NotesStore.h"
#include "report/ChartSource.h"
#include "report/ReportBuild.h"
#include "stats/GraphText.h"
#include "support/ReportRtf.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane::test {

class MarkerCharts : public ChartSource {
  public:
    // Holds one entry per chart request, in the order the report asked for them, and keeps growing
    // whether or not anything is drawn.
    std::vector<std::string> asked;  // "prob 2", "sens 2", "graph 2 Vin: title"
    // When this is false, every chart method still records its request but returns nullopt.
    bool draws = true;

    std::optional<ReportPicture> ProbabilityChart(Workspace&, int rec) override {
        return Draw("prob " + std::to_string(rec), 485, 160);
    }
    std::optional<ReportPicture> SensitivityChart(Workspace&, int rec) override {
        return Draw("sens " + std::to_string(rec), 485, 120);
    }
    std::optional<ReportPicture> Graph(Workspace&, int rec, const GraphEntry& graph,
                                       std::string_view title) override {
        return Draw("graph " + std::to_string(rec) + " " + graph.VarName + ":" + std::string(title),
                    420, 221);
    }

  private:
    // The picture carries the request text and pixel sizes twice its point sizes, so a probability
    // chart of 485 by 160 points is 970 by 320 pixels.
    std::optional<ReportPicture> Draw(std::string what, double w, double h) {
        asked.push_back(what);
        if (!draws) return std::nullopt;
        return ReportPicture{what, 2 * static_cast<int>(w), 2 * static_cast<int>(h), w, h};
    }
};

class ReportFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two random draws are joined into the folder name so that tests running side by side are
        // unlikely to share a folder.
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("tolvane-report-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root / "docs");
        std::filesystem::create_directories(root / "program");
        ws.ProgramFolder = (root / "program").string();
        ws.Work.Folder = (root / "docs").string();
        ws.Work.FileName = "Pump.TV";
        ws.Work.Stamp = "12/13/2026";
        ws.Var.FileName = "Parts.VAR";
        ws.Var.Stamp = "12/12/2026";
        ws.Eq.FileName = "Formulas.EQ";
        ws.Eq.Stamp = "12/11/2026";
        ws.DisplayPrecision = 0.0001;
    }
    void TearDown() override {
        std::error_code ec;
        // This uses the error_code overload, so a folder that cannot be removed does not make
        // TearDown throw.
        std::filesystem::remove_all(root, ec);
    }

    ReportResult Build(ReportRequest request) {
        return ReportBuild(ws, ui, notes, charts, request);
    }

    static std::string ReadBytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The file at result.Path is read as binary bytes before parsing, so line endings reach
    // ReadReport unchanged.
    ReportRead Saved(const ReportResult& result) const {
        return ReadReport(ReadBytesOf(result.Path));
    }

    // directory_iterator gives no fixed order, so callers should compare these names as a set.
    std::vector<std::string> DocsFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root / "docs"))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path root;
    Workspace ws;
    ScriptedUi ui;
    // NotesStore is built from ws, so ws must stay declared above notes; members are constructed
    // in declaration order.
    NotesStore notes{ws};
    MarkerCharts charts;
};

}  // namespace tolvane::test
