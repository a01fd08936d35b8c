/*
 * Puts a variable's Skew and Peaking back in range in place, then decides what its picture shows.
 * An unusable range gives at most a constant line and the average flag. A usable one gets scroll
 * positions, a mode and bars from DistributionBars. The scroll conversions undo the factors 10 and
 * 200.
 */
#include "stats/VariableDistribution.h"

#include <algorithm>
#include <cmath>

#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane {

double PeakingFromScroll(int value) {
    return value / 10.0;
}

double SkewFromScroll(int value) {
    double skew = value / 200.0;
    // A skew of exactly 0 or 1 is never returned. For example, scroll 200 gives 1.0, which becomes
    // 0.999.
    if (skew >= 1) return 0.999;
    if (skew <= 0) return 0.001;
    return skew;
}

VariablePicture VariableDistribution(Workspace& ws, int row) {
    VariablePicture pic;
    VariableRecord& v = ws.Var[row];
    // Both tests are negated so that a NaN, which fails every comparison, is reset too.
    if (!(v.Skew >= 0 && v.Skew <= 1)) v.Skew = 0.5;
    if (!(v.Peaking >= 1)) v.Peaking = 2.8;
    // The maximum stays one above PeakingScroll. For example, Peaking 25 gives scroll 250 and
    // maximum 251. The 1e8 cap keeps the product within int.
    if (v.Peaking >= 20)
        pic.PeakingScrollMax = static_cast<int>(std::lround(std::min(v.Peaking, 1e8) * 10 + 1));

    bool unavailable = v.Minimum > v.Maximum || v.Minimum <= ws.NoLowLimit ||
                       v.Maximum >= ws.NoHighLimit || v.Maximum == v.Minimum;
    if (unavailable) {
        // A constant needs equal bounds that are both entered.
        bool constant =
            v.Minimum == v.Maximum && v.Minimum > ws.NoLowLimit && v.Maximum > ws.NoLowLimit;
        if (!v.Name.empty() && constant)
            pic.ConstantText =
                "\n" + v.Name + " is a Constant = " + FormatNumber(v.Minimum, ws.DisplayPrecision);
        // An equal-bounds range shows no average; a named constant shows its value text instead.
        pic.AverageShown = !v.Name.empty() && v.Minimum != v.Maximum;
        return pic;
    }
    pic.AverageShown = !v.Name.empty();
    pic.PeakingScroll = static_cast<int>(std::lround(std::min(v.Peaking, 1e8) * 10));
    pic.SkewScroll = static_cast<int>(std::lround(v.Skew * 200));
    pic.Mode = v.Minimum + WorkingSkew(v.Skew) * (v.Maximum - v.Minimum);
    pic.Bars = DistributionBars(v.Minimum, v.Maximum, pic.Mode, v.Peaking);
    pic.Available = pic.Bars.Computed;
    if (!pic.Available) pic.NotAvailableText = DistributionNotAvailable;
    return pic;
}

}  // namespace tolvane
