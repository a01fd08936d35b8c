#pragma once
// A Variables record with the fields the sampling and the special forms read.

#include "workspace/Records.h"

namespace tolvane::test {

inline VariableRecord Variable(const char* name, double minimum, double maximum, int scale,
                               int samples) {
    VariableRecord v;
    v.Name = name;
    v.Minimum = minimum;
    v.Maximum = maximum;
    v.Scale = scale;
    v.Samples = samples;
    return v;
}

}  // namespace tolvane::test
