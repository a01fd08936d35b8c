/*
 * Works out a Worksheet record's distribution picture and its probability outside the limits.
 * RecordDistribution resets OutsideProb, draws bars only when the result lies inside the no-limit
 * sentinels with a nonzero range and a status, places the limit markers through LimitScrollValue,
 * and writes the constant text for a zero range. It then computes OutsideProb and refreshes the
 * status last, so the status follows the new probability.
 */
#include "stats/RecordDistribution.h"

#include <algorithm>
#include <cmath>

#include "stats/RecordStatus.h"
#include "stats/ResultStatistics.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane {

int LimitScrollValue(double limit, double minimum, double resultRange) {
    // Halves go to the even position, as the adjusters have always been set.
    double v = std::nearbyint((10 + 100 * (limit - minimum) / resultRange) / 1.2);
    if (!(v >= 0)) return 0;  // also a fault (NaN)
    return v > 100 ? 100 : static_cast<int>(v);
}

RecordPicture RecordDistribution(Workspace& ws, int rec) {
    RecordPicture pic;
    WorksheetRecord& r = ws.Work[rec];
    r.OutsideProb = 0;
    // A peaking outside 1 to 200, NaN included, is reset to 2.8.
    if (!(r.ResultPeaking >= 1 && r.ResultPeaking <= 200)) r.ResultPeaking = 2.8;

    double range = r.Maximum - r.Minimum;
    bool hasMinLimit = r.MinLimit > ws.NoLowLimit;
    bool hasMaxLimit = r.MaxLimit < ws.NoHighLimit;
    if (r.Minimum <= r.Maximum && r.Maximum < ws.NoHighLimit && r.Minimum > ws.NoLowLimit &&
        range != 0 && !r.Status.empty()) {
        pic.Bars = DistributionBars(r.Minimum, r.Maximum, r.Average, r.ResultPeaking);
        pic.Drawn = pic.Bars.Computed;
        if (!pic.Drawn) pic.NotAvailableText = DistributionNotAvailable;
    }
    if (pic.Drawn) {
        // Each marker needs its limit to be set, and it is hidden when the whole result lies
        // beyond the other limit.
        pic.MinMarker.Shown = !(r.Minimum > r.MaxLimit) && hasMinLimit;
        pic.MaxMarker.Shown = !(r.Maximum < r.MinLimit) && hasMaxLimit;
        if (pic.MinMarker.Shown)
            pic.MinMarker.Scroll = LimitScrollValue(r.MinLimit, r.Minimum, range);
        if (pic.MaxMarker.Shown)
            pic.MaxMarker.Scroll = LimitScrollValue(r.MaxLimit, r.Minimum, range);
    }

    if (range == 0 && IsCalculated(r.CalcState) && !r.Name.empty()) {
        pic.ConstantText =
            "\n\n\n" + r.Name + " is a Constant = " + FormatNumber(r.Average, ws.DisplayPrecision);
        // The 100% ALERT line appears only when the status already ends in ALERT and at least one
        // limit is set.
        if (r.Status.ends_with("ALERT") && (hasMinLimit || hasMaxLimit)) {
            pic.ConstantText += "\n\nALERT 100%";
            pic.ConstantAlert = true;
            r.OutsideProb = 1;
            // The status label tells the probability last worked out: this one, not the one of
            // the record drawn before.
            ws.LastProbability = 1;
        }
    }
    // A zero range skips OutsideProbability, so OutsideProb keeps 0, or the 1 set above for an
    // ALERT constant.
    if (range != 0) r.OutsideProb = OutsideProbability(ws, rec);
    SetRecordStatus(ws, rec);
    return pic;
}

}  // namespace tolvane
