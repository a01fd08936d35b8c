#pragma once
// The three reference workloads of the side-by-side comparison (bench/workloads.json holds the
// same, for the numpy program): the formula in our syntax and in muparser's, and the variables,
// each sampled linearly with its sample count.

#include <string>
#include <vector>

namespace tolvane::bench {

struct WorkloadVariable {
    std::string Name;
    double Min, Max;
    int Samples;
};

struct Workload {
    std::string Id;
    std::string Name;
    std::string Formula;
    std::string MuparserFormula;
    std::vector<WorkloadVariable> Variables;

    double Combinations() const {
        double n = 1;
        for (const WorkloadVariable& v : Variables) n *= v.Samples;
        return n;
    }
};

inline std::vector<Workload> Workloads() {
    return {
        {"W1",
         "regulator",
         "Vref*(1+R2/R1)+Iadj*R2",
         "Vref*(1+R2/R1)+Iadj*R2",
         {{"Vref", 1.2, 1.3, 32},
          {"R1", 237.0, 243.0, 32},
          {"R2", 712.0, 728.0, 32},
          {"Iadj", 4.5e-5, 1e-4, 32}}},
        {"W2",
         "filter",
         "A/SQR(1+(F*6.283185307179586*R*C)^2)*COS(ATAN(F*6.283185307179586*R*C)+P)",
         "A/sqrt(1+(F*6.283185307179586*R*C)^2)*cos(atan(F*6.283185307179586*R*C)+P)",
         {{"A", 0.9, 1.1, 16},
          {"F", 100.0, 10000.0, 16},
          {"R", 900.0, 1100.0, 16},
          {"C", 9e-9, 1.1e-8, 16},
          {"P", -0.2, 0.2, 16}}},
        {"W3",
         "polynomial",
         "(((a*x+b)*x+c)*x+d+(x*y-a*d)*(b+c*y))/(1+x*x+y*y)-a*b",
         "(((a*x+b)*x+c)*x+d+(x*y-a*d)*(b+c*y))/(1+x*x+y*y)-a*b",
         {{"x", 0.5, 2.5, 10},
          {"y", -1.0, 1.0, 10},
          {"a", 0.9, 1.1, 10},
          {"b", -2.0, -1.0, 10},
          {"c", 0.1, 0.5, 10},
          {"d", 3.0, 4.0, 10}}},
    };
}

// The workload's sample points: sample k = Min + k*step, step = (Max-Min)/(Samples-1), the last
// one exactly Max.
inline std::vector<std::vector<double>> SamplePoints(const Workload& w) {
    std::vector<std::vector<double>> points;
    for (const WorkloadVariable& v : w.Variables) {
        std::vector<double> p;
        double step = (v.Max - v.Min) / (v.Samples - 1);
        for (int k = 0; k < v.Samples; ++k)
            p.push_back(k + 1 == v.Samples ? v.Max : v.Min + k * step);
        points.push_back(p);
    }
    return points;
}

// Moves a grid's odometer to the next combination, the first variable fastest: index[k] is
// the sample of variable k and values[k] its value.
inline void NextGridPoint(std::vector<size_t>& index, std::vector<double>& values,
                          const std::vector<std::vector<double>>& points) {
    for (size_t k = 0; k < index.size(); ++k) {
        if (++index[k] < points[k].size()) {
            values[k] = points[k][index[k]];
            return;
        }
        index[k] = 0;
        values[k] = points[k][0];
    }
}

// A W1-shaped workload with other sample counts (the memory measurement's large grids).
inline Workload ScaledRegulator(const std::vector<int>& samples) {
    Workload w = Workloads()[0];
    for (size_t i = 0; i < w.Variables.size() && i < samples.size(); ++i)
        w.Variables[i].Samples = samples[i];
    return w;
}

}  // namespace tolvane::bench
