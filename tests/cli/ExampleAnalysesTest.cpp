// The two analyses shipped in examples/, calculated by tolvane-cli with their worst-case records,
// against the same designs worked out here in plain double arithmetic: every record's minimum,
// maximum, average and typical value come from loops over the sample points of the variables it
// uses, and its status from whether that range crosses its limits.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "ExampleWorksheets.h"
#include "support/CliRunner.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

using Values = std::map<std::string, double>;
using Formula = std::function<double(const Values&)>;

// The sample points of a variable: Samples points evenly spread on a linear scale; on a
// logarithmic one Samples points per decade, the count rounded half to even and at least 2.
// The last point is the Maximum itself.
std::vector<double> SamplePoints(const ExampleVariable& v) {
    if (v.min == v.max) return {v.min};
    std::vector<double> points;
    if (v.scale == 0) {
        for (int k = 0; k < v.samples; ++k)
            points.push_back(v.min + (v.max - v.min) * k / (v.samples - 1));
    } else {
        // Decades are counted with this very divisor, not ln 10.
        double decades = std::log(v.max) / 2.30258509 - std::log(v.min) / 2.30258509;
        double count = std::max(2.0, 1 + decades * (v.samples - 1));
        int n = static_cast<int>(std::nearbyint(count));
        for (int k = 0; k < n; ++k)
            points.push_back(v.min * std::pow(10.0, static_cast<double>(k) / (v.samples - 1)));
    }
    points.back() = v.max;
    return points;
}

// The point a typical value is taken at: the middle of a linear range, the geometric mean of a
// logarithmic one (every Skew is 0.5).
double Nominal(const ExampleVariable& v) {
    return v.scale == 0 ? (v.min + v.max) / 2 : std::sqrt(v.min * v.max);
}

// The variables a record's formula reaches, directly or through the records it names, in the
// order of the Variables Library.
std::vector<const ExampleVariable*> UsedVariables(const ExampleWorksheet& w,
                                                  const std::string& record) {
    std::set<std::string> seen, names;
    std::vector<std::string> pending{record};
    while (!pending.empty()) {
        std::string name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second) continue;
        for (const ExampleRecord& r : w.records) {
            if (r.name != name) continue;
            std::string token;
            for (char c : r.formula + " ") {
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    token += c;
                    continue;
                }
                if (!token.empty()) pending.push_back(token), names.insert(token);
                token.clear();
            }
        }
    }
    std::vector<const ExampleVariable*> used;
    for (const ExampleVariable& v : w.variables)
        if (names.count(v.name)) used.push_back(&v);
    return used;
}

struct Extremes {
    double min = INFINITY, max = -INFINITY, mean = 0, typical = 0;
    Values atMin, atMax;  // the first combination, in the calculation's order, of each extreme
};

// Every combination of the sample points, the first variable changing fastest; a variable in
// fixed keeps the value given there.
Extremes Sweep(const std::vector<const ExampleVariable*>& vars, const Formula& f,
               const Values& fixed = {}) {
    std::vector<std::vector<double>> points;
    for (const ExampleVariable* v : vars)
        points.push_back(fixed.count(v->name) ? std::vector{fixed.at(v->name)} : SamplePoints(*v));
    Extremes e;
    std::vector<size_t> k(vars.size(), 0);
    Values x;
    double sum = 0;
    long count = 0;
    for (;;) {
        for (size_t i = 0; i < vars.size(); ++i) x[vars[i]->name] = points[i][k[i]];
        double r = f(x);
        if (r < e.min) e.min = r, e.atMin = x;
        if (r > e.max) e.max = r, e.atMax = x;
        sum += r;
        ++count;
        size_t i = 0;
        while (i < vars.size() && ++k[i] == points[i].size()) k[i++] = 0;
        if (i == vars.size()) break;
    }
    e.mean = sum / count;
    for (const ExampleVariable* v : vars)
        x[v->name] = fixed.count(v->name) ? fixed.at(v->name) : Nominal(*v);
    e.typical = f(x);
    // A typical value at or beyond an extreme says nothing; the average stands in for it.
    if (e.typical <= e.min || e.typical >= e.max) e.typical = e.mean;
    return e;
}

// The designs, written out in plain arithmetic.
struct SensorFrontEnd {
    double vmid, vfs, voff, gi, g, vbias, vzero, vfull, zcode, code, span, res, cft, fc, att;
    explicit SensorFrontEnd(const Values& x) {
        auto v = [&x](const char* name) { return x.at(name); };
        // Only the branch asked for is worked, so a record reads only its own variables.
        vmid = x.count("Rd1") ? v("Vref") * v("Rd2") / (v("Rd1") + v("Rd2")) : 0;
        vfs = x.count("Sb") ? v("Vref") * v("Sb") / 1000 : 0;
        voff = x.count("Ob") ? v("Vref") * v("Ob") / 1000 : 0;
        gi = x.count("Rg") ? 1 + 49400 / v("Rg") : 0;
        g = x.count("A0") ? gi / (1 + gi / v("A0")) : 0;
        vbias = x.count("Ib") ? v("Ib") * v("Rb") : 0;
        vzero = vmid + g * (voff + vbias);
        vfull = vzero + g * vfs;
        double drop = x.count("Ileak") ? v("Ileak") * v("Rf") : 0;
        zcode = x.count("Vref") ? (vzero - drop) / v("Vref") * 4096 : 0;
        code = x.count("Vref") ? (vfull - drop) / v("Vref") * 4096 : 0;
        span = code - zcode;
        res = 100 / span;
        double t = x.count("Temp") ? (v("Temp") - 25) / 65 : 0;
        cft = x.count("Cf0") ? v("Cf0") * (1 - v("Cx") * t * t) : 0;
        fc = x.count("Rf") && cft ? 1 / (2 * std::numbers::pi * v("Rf") * cft) : 0;
        att = x.count("Fsw") ? 20 * std::log10(1 / std::sqrt(1 + std::pow(v("Fsw") / fc, 2))) : 0;
    }
};

// The spring presses the stack together, the stack yields by Cs per newton and so widens the
// spring's room: Gap = Room - Shim + Cs*Force with Force = Ks*(Lf - Gap), solved for Force.
struct BearingStack {
    double stack, room, shim, gap, force, travel, drag;
    explicit BearingStack(const Values& x) {
        auto v = [&x](const char* name) { return x.count(name) ? x.at(name) : 0.0; };
        stack = v("W1") + v("Ws") + v("W2");
        room = v("D") - v("Hs") - stack;
        shim = room > 1.125 ? 0.2 : 0;
        force = v("Ks") * (v("Lf") - (room - shim)) / (1 + v("Cs") * v("Ks"));
        gap = room - shim + v("Cs") * force;
        travel = gap - v("Lsol");
        drag = v("Mu") * force * 20 / 2;
    }
};

struct RecordCase {
    const char* name;
    Formula formula;
    const char* status = "";  // the word the notes explain; "" where the limits decide alone
};

template <class Design, class Field>
Formula Of(Field field) {
    return [field](const Values& x) { return Design(x).*field; };
}

const ExampleWorksheet& Find(const std::string& base) {
    static const std::vector<ExampleWorksheet> all = ExampleWorksheets();
    for (const ExampleWorksheet& w : all)
        if (w.base == base) return w;
    throw std::runtime_error("no example " + base);
}

const ExampleRecord& FindRecord(const ExampleWorksheet& w, const std::string& name) {
    for (const ExampleRecord& r : w.records)
        if (r.name == name) return r;
    throw std::runtime_error("no record " + name);
}

void ExpectRecord(const std::string& json, const std::string& name, const Extremes& e,
                  const ExampleRecord& limits, const char* status) {
    SCOPED_TRACE(name);
    std::string rec = RecordJson(json, name);
    ASSERT_FALSE(rec.empty()) << json;
    // The calculation rounds every intermediate value to 15 significant digits.
    double tol = 1e-10 * std::max(std::fabs(e.min), std::fabs(e.max));
    EXPECT_NEAR(JsonNumber(rec, "minimum"), e.min, tol);
    EXPECT_NEAR(JsonNumber(rec, "maximum"), e.max, tol);
    EXPECT_NEAR(JsonNumber(rec, "average"), e.mean, tol);
    EXPECT_NEAR(JsonNumber(rec, "typical"), e.typical, tol);
    std::string word = JsonText(rec, "status");
    bool within = e.min >= limits.minLimit && e.max <= limits.maxLimit;
    if (within)
        EXPECT_EQ(word, "OK");
    else
        EXPECT_TRUE(word == "CAUTION" || word == "ALERT") << word;
    if (*status) {
        EXPECT_EQ(word, status);
    }
}

// Calculates every record of the example (with the worst-case records of those that use a
// Dynamic variable) and checks each against its sweep; a worst-case record keeps the Dynamic
// variables at their values in its parent's extreme combination.
void CheckExample(const std::string& base, const std::vector<RecordCase>& cases,
                  const std::set<std::string>& withWorstCases) {
    const ExampleWorksheet& w = Find(base);
    CliRun run =
        RunCli("calc '" + (Examples / (base + ".TV")).string() + "' --all --min-max --json");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "");
    ASSERT_EQ(cases.size(), w.records.size()) << "every record is checked";
    for (const RecordCase& c : cases) {
        std::vector<const ExampleVariable*> vars = UsedVariables(w, c.name);
        const ExampleRecord& r = FindRecord(w, c.name);
        Extremes e = Sweep(vars, c.formula);
        ExpectRecord(run.out, c.name, e, r, c.status);

        bool dynamic = false;
        Values atMin, atMax;
        for (const ExampleVariable* v : vars) {
            if (v->type != "Dyn" || v->min == v->max) continue;
            dynamic = true;
            atMin[v->name] = e.atMin.at(v->name);
            atMax[v->name] = e.atMax.at(v->name);
        }
        EXPECT_EQ(dynamic, withWorstCases.count(c.name) == 1) << c.name;
        bool made = !RecordJson(run.out, std::string(c.name) + "_MIN").empty();
        EXPECT_EQ(made, dynamic) << c.name;
        if (!dynamic) continue;
        ExpectRecord(run.out, std::string(c.name) + "_MIN", Sweep(vars, c.formula, atMin), r, "");
        ExpectRecord(run.out, std::string(c.name) + "_MAX", Sweep(vars, c.formula, atMax), r, "");
    }
}

TEST(ExampleAnalyses, SensorFrontEndNumbersMatchAPlainSweep) {
    using S = SensorFrontEnd;
    const std::vector<RecordCase> cases = {
        {"Vmid", Of<S>(&S::vmid)},
        {"Vfs", Of<S>(&S::vfs)},
        {"Voff", Of<S>(&S::voff)},
        {"Gi", Of<S>(&S::gi)},
        {"G", Of<S>(&S::g)},
        {"Vbias", Of<S>(&S::vbias)},
        // The pedestal is too low for the most negative bridge offset at the highest gain.
        {"Vzero", Of<S>(&S::vzero), "ALERT"},
        // Only the rare corner of every part at its top end passes the 2.1 V the ADC takes.
        {"Vfull", Of<S>(&S::vfull), "CAUTION"},
        {"Zcode", Of<S>(&S::zcode)},
        {"Code", Of<S>(&S::code)},
        {"Span", Of<S>(&S::span)},
        {"Res", Of<S>(&S::res)},
        {"CfT", Of<S>(&S::cft)},
        {"Fc", Of<S>(&S::fc)},
        // The X7R capacitor loses capacitance in the cold: the corner rises, the ripple passes.
        {"AttdB", Of<S>(&S::att), "ALERT"},
    };
    CheckExample("SensorFrontEnd", cases, {"CfT", "Fc", "AttdB"});
}

TEST(ExampleAnalyses, BearingStackNumbersMatchAPlainSweep) {
    using B = BearingStack;
    const std::vector<RecordCase> cases = {
        {"Stack", Of<B>(&B::stack)}, {"Room", Of<B>(&B::room)},   {"Shim", Of<B>(&B::shim)},
        {"Gap", Of<B>(&B::gap)},     {"Force", Of<B>(&B::force)}, {"Travel", Of<B>(&B::travel)},
        {"Drag", Of<B>(&B::drag)},
    };
    CheckExample("BearingStack", cases, {});
}

}  // namespace
}  // namespace tolvane::test
