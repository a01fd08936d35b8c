/*
 * Paints worksheet pictures built from a one-record workspace onto white images and checks the
 * colours found at chosen points. PictureOf fills record 1 of a fresh Workspace with calculated
 * figures and limits and turns it into a WorksheetPicture, returned by value. Paint draws that
 * picture at the origin of an image of WorksheetPictureSize. At converts the twip coordinates of
 * the picture's layout rectangles to pixels before reading a colour, so the tests can probe bars
 * and limit markers where the layout places them. CountColour tells whether a colour appears
 * anywhere at all.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "render/WorksheetPicturePainter.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane::render {
namespace {

// Passing these for a limit means that side has no limit, and the cases below expect no marker for
// it.
constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// A calculated record over 0..10, mode 5, triangular, with the given limits.
WorksheetPicture PictureOf(double minLimit, double maxLimit, double min = 0, double max = 10,
                           const char* status = "OK") {
    // The workspace lives only for this call; the tests keep only the picture made from it.
    Workspace ws;
    WorksheetRecord& r = ws.Work[1];
    r.Name = "Gain";
    r.Formula = "2*5";
    r.Minimum = min;
    // The average is the midpoint, so the defaults 0 and 10 give 5.
    r.Average = (min + max) / 2;
    r.Maximum = max;
    r.ResultPeaking = 2;
    r.CalcState = Calculated::ByStandardCalc;
    r.Status = status;
    r.MinLimit = minLimit;
    r.MaxLimit = maxLimit;
    test::ScriptedUi ui;
    return MakeWorksheetPicture(ws, ui, 1);
}

QImage Paint(const WorksheetPicture& picture) {
    // The image is exactly the picture's size, so pixels near its corners belong to the picture's
    // ground.
    QImage image(WorksheetPictureSize(), QImage::Format_RGB32);
    // White differs from the ground colour, so any pixel the painter leaves untouched stands out.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintWorksheetPicture(painter, picture, QPoint(0, 0));
    return image;
}

// Rounds to the nearest pixel at 15 twips each: 45 twips give 3 pixels, 60 give 4 and 150 give 10.
int Px(int twips) {
    return qRound(twips / 15.0);
}

QColor At(const QImage& image, int xTwips, int yTwips) {
    return image.pixelColor(Px(xTwips), Px(yTwips));
}

// Reads every pixel once, so each call costs width times height reads.
int CountColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(WorksheetPicturePainter, BarsStandOnTheGroundInYellow) {
    WorksheetPicture picture = PictureOf(NoLow, NoHigh);
    QImage image = Paint(picture);
    // Both probes sit one pixel in from a corner of the painted area.
    EXPECT_EQ(image.pixelColor(1, 1), PictureGround());
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), PictureGround());
    for (const TwipsRect& bar : picture.Bars) {
        // The bar's horizontal centre in twips.
        const int x = bar.Left + bar.Width / 2;
        // Inside the bar (of the ones higher than their outline), just above the base line and
        // just below its top.
        if (bar.Height > 100) {
            // 45 twips is 3 pixels, so this probe lies just inside the bar above the base line.
            EXPECT_EQ(At(image, x, picture::BaseLine - 45), BarFill()) << bar.Left;
            EXPECT_EQ(At(image, x, bar.Top + 45), BarFill()) << bar.Left;
        }
        // Above a bar lower than the tallest lies the ground.
        if (bar.Top > picture::BaseLine - picture::TallestBar + 150) {
            // Only bars whose top lies more than 150 twips (10 pixels) below the tallest bar's
            // height are probed, and the probe sits 60 twips (4 pixels) above their top.
            EXPECT_EQ(At(image, x, bar.Top - 60), PictureGround()) << bar.Left;
        }
    }
    // With both limits absent, no pixel may carry the limit colour.
    EXPECT_EQ(CountColour(image, LimitColour()), 0);
}

TEST(WorksheetPicturePainter, LimitMarkersInRed) {
    struct Case {
        const char* what;
        double minLimit, maxLimit;
        bool minShown, maxShown;
    } cases[] = {
        {"both limits", 2, 8, true, true},
        {"max limit only", NoLow, 8, false, true},
        {"min limit only", 2, NoHigh, true, false},
    };
    for (const auto& c : cases) {
        WorksheetPicture picture = PictureOf(c.minLimit, c.maxLimit);
        QImage image = Paint(picture);
        for (const auto& [limit, shown] :
             {std::pair{picture.MinLimit, c.minShown}, std::pair{picture.MaxLimit, c.maxShown}}) {
            // A mismatch ends the whole test, not just this case.
            ASSERT_EQ(limit.Shown, shown) << c.what;
            if (!shown) continue;
            const int x = limit.Marker.Left + limit.Marker.Width / 2;
            // Probes the marker's centre column at 200 twips above the base line and at 100 twips
            // below MarkerTop, so red must cover both heights.
            EXPECT_EQ(At(image, x, picture::BaseLine - 200), LimitColour()) << c.what;
            EXPECT_EQ(At(image, x, picture::MarkerTop + 100), LimitColour()) << c.what;
        }
        EXPECT_GT(CountColour(image, LimitColour()), 0) << c.what;
    }
}

TEST(WorksheetPicturePainter, NoBarsWhenTheTextStandsInstead) {
    // Minimum and maximum of 5 make a constant result above the maximum limit of 4, with status
    // "ALERT".
    WorksheetPicture constant = PictureOf(NoLow, 4, 5, 5, "ALERT");
    ASSERT_FALSE(constant.BarsShown);
    QImage image = Paint(constant);
    EXPECT_EQ(CountColour(image, BarFill()), 0);
    // The constant outside its limit is told in red.
    EXPECT_TRUE(constant.TextAlert);
    EXPECT_GT(CountColour(image, LimitColour()), 0);
}

TEST(WorksheetPicturePainter, DrawsAtAnyOrigin) {
    WorksheetPicture picture = PictureOf(2, 8);
    // The image is 40 by 30 pixels larger than the picture, so the picture still fits when drawn
    // at that offset.
    QImage image(WorksheetPictureSize() + QSize(40, 30), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintWorksheetPicture(painter, picture, QPoint(40, 30));
    // Ending the painter finishes its drawing before the pixels are read.
    painter.end();
    // White just before (40, 30) and ground just after place the picture's top-left corner at that
    // origin.
    EXPECT_EQ(image.pixelColor(39, 29), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(41, 31), PictureGround());
    // Needs at least 11 bars; the probe below lies 150 twips (10 pixels) right of this bar's left
    // edge.
    const TwipsRect& mid = picture.Bars[10];
    EXPECT_EQ(image.pixelColor(40 + Px(mid.Left + 150), 30 + Px(picture::BaseLine - 45)),
              BarFill());
}

}  // namespace
}  // namespace tolvane::render
