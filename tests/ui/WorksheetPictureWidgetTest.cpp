/*
 * Drives a WorksheetPictureWidget through its WorksheetPictureController over a one-record
 * workspace, and checks what the widget shows and what the user's scroll-bar moves do to the
 * record. PictureWindow builds the workspace, attaches the controller to the widget, records every
 * column the widget asks to select, and shows record 1. Members are constructed in declaration
 * order, and the controller is built from the four members before it. Tests then either change the
 * record and call Show again to refresh the widget, or trigger scroll-bar actions and read back
 * the record's limits, saved flag and status.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "port/NoWorkspaceEvents.h"
#include "support/ScriptedUi.h"
#include "ui/WorksheetPictureWidget.h"
#include "windows/WorksheetPictureController.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {
namespace {

// The widget over its controller, showing a calculated record over 0..10 with limits 2 and 8.
struct PictureWindow {
    Workspace ws;
    test::ScriptedUi ui;
    NoWorkspaceEvents events;
    WorksheetPictureWidget widget;
    // Built from the members above it, so it must stay declared after them.
    WorksheetPictureController controller{ws, ui, events, widget};
    // Every column passed to selectLimitColumn, in call order.
    std::vector<int> columns;

    PictureWindow() {
        WorksheetRecord& r = ws.Work[1];
        r.Name = "Gain";
        r.Formula = "2*5";
        r.Minimum = 0;
        r.Average = 5;
        r.Maximum = 10;
        r.ResultPeaking = 2;
        r.CalcState = Calculated::ByStandardCalc;
        r.Status = "OK";
        r.MinLimit = 2;
        r.MaxLimit = 8;
        // Starting as saved lets the tests see whether a change clears the flag.
        ws.Work.Saved = 1;
        widget.SetController(&controller);
        // The widget's column callback is replaced with one that only records the column.
        widget.selectLimitColumn = [this](int c) { columns.push_back(c); };
        // Show comes last, once the controller is attached and the callback set.
        controller.Show(1);
    }
};

TEST(WorksheetPictureWidget, ShowsTheControllersPicture) {
    PictureWindow w;
    EXPECT_EQ(w.widget.title(), "Analysis Summary for Gain");
    // The label carries the picture's Worksheet status text unchanged.
    EXPECT_EQ(w.widget.StatusLabel()->text().toStdString(), w.widget.Picture().Status.Worksheet);
    // Whole at once, before any layout pass: a picture grabbed now shows the whole word.
    EXPECT_GE(w.widget.StatusLabel()->width(), w.widget.StatusLabel()->sizeHint().width());
    for (LimitSide side : {LimitSide::Min, LimitSide::Max}) {
        const PictureLimit& limit =
            side == LimitSide::Min ? w.widget.Picture().MinLimit : w.widget.Picture().MaxLimit;
        EXPECT_FALSE(w.widget.Adjuster(side)->isHidden());
        // Each adjuster sits at the scroll position the picture computed for its limit.
        EXPECT_EQ(w.widget.Adjuster(side)->value(), limit.Scroll);
    }
    // Showing the picture set the adjusters; that moved no limit.
    EXPECT_EQ(w.ws.Work[1].MinLimit, 2);
    EXPECT_EQ(w.ws.Work[1].MaxLimit, 8);
    // Saved still 1 shows that setting the adjusters from the picture counted as no edit.
    EXPECT_EQ(w.ws.Work.Saved, 1);
}

TEST(WorksheetPictureWidget, TheUsersMoveSetsTheLimit) {
    struct Case {
        LimitSide side;
        QAbstractSlider::SliderAction action;
        int column;
    } cases[] = {
        {LimitSide::Min, QAbstractSlider::SliderToMinimum, 5},
        {LimitSide::Max, QAbstractSlider::SliderToMaximum, 9},
        {LimitSide::Max, QAbstractSlider::SliderPageStepSub, 9},
    };
    // Each case gets a fresh window, so one case's move doesn't carry into the next.
    for (const auto& c : cases) {
        PictureWindow w;
        QScrollBar* bar = w.widget.Adjuster(c.side);
        // Moves the bar as a user action would, rather than by setting its value directly.
        bar->triggerAction(c.action);
        const WorksheetRecord& r = w.ws.Work[1];
        double limit = c.side == LimitSide::Min ? r.MinLimit : r.MaxLimit;
        // The stored limit must equal LimitFromScroll of the bar's new position over the record's
        // range 0..10, within 1e-12.
        EXPECT_NEAR(limit, LimitFromScroll(bar->value(), 0, 10), 1e-12);
        // A user's move clears Saved.
        EXPECT_EQ(w.ws.Work.Saved, 0);
        // Exactly one column is asked for per move: 5 for the minimum side, 9 for the maximum.
        EXPECT_EQ(w.columns, std::vector<int>{c.column});
        // The label tells the record's new status word.
        EXPECT_TRUE(w.widget.StatusLabel()->text().startsWith(QString::fromStdString(r.Status)))
            << w.widget.StatusLabel()->text().toStdString() << " / " << r.Status;
    }
}

TEST(WorksheetPictureWidget, TheStatusWordsGroundHugsItAfterALongerOne) {
    PictureWindow w;
    ASSERT_GT(w.widget.StatusLabel()->text().size(), 8);  // "ALERT  ... %"
    // Limits outside 0..10 make the status "OK", a shorter word than the one shown before.
    w.ws.Work[1].MinLimit = -1;
    w.ws.Work[1].MaxLimit = 11;
    w.controller.Show(1);
    ASSERT_EQ(w.widget.StatusLabel()->text(), "OK");
    // The label shrinks to its new size hint; the bound of the word's advance plus 20 pixels shows
    // that it didn't keep the old width.
    EXPECT_EQ(w.widget.StatusLabel()->width(), w.widget.StatusLabel()->sizeHint().width());
    QFontMetrics metrics(w.widget.StatusLabel()->font());
    EXPECT_LT(w.widget.StatusLabel()->width(), metrics.horizontalAdvance("OK") + 20);
}

TEST(WorksheetPictureWidget, AdjustersHideWithTheirLimits) {
    PictureWindow w;
    // Removing only the lower limit hides only the lower adjuster.
    w.ws.Work[1].MinLimit = NoLowLimitValue;
    w.controller.Show(1);
    EXPECT_TRUE(w.widget.Adjuster(LimitSide::Min)->isHidden());
    EXPECT_FALSE(w.widget.Adjuster(LimitSide::Max)->isHidden());
    w.ws.Work[1].MaxLimit = NoHighLimitValue;
    w.controller.Show(1);
    EXPECT_TRUE(w.widget.Adjuster(LimitSide::Max)->isHidden());
}

}  // namespace
}  // namespace tolvane::ui
