#pragma once
// The worksheets shipped in examples/, described once: the test that keeps the shipped files
// equal to what SaveDocument writes, and the command-line tests that check their numbers, both
// read them from here.

#include <string>
#include <vector>

#include "workspace/Records.h"

namespace tolvane::test {

struct ExampleVariable {
    std::string name, description;
    double min, max;
    int samples;  // per decade for a logarithmic variable
    std::string type = "Stat";
    int scale = 0;  // 1: logarithmic
};

// A note is a list of paragraphs; one that starts with "# " is a heading, shown in bold.
using ExampleNote = std::vector<std::string>;

struct ExampleRecord {
    std::string name, description, formula;
    double minLimit = NoLowLimitValue;
    double maxLimit = NoHighLimitValue;
    double estimate = 0;  // where a circular reference's iteration starts
    ExampleNote note{};
};

struct ExampleWorksheet {
    std::string base;  // file names: base + ".TV", base + ".VAR", base + "WorkNote1.rtf" ...
    std::vector<ExampleVariable> variables;
    std::vector<ExampleRecord> records;
};

// The two analyses meant to be studied, each with its notes: a pressure sensor's signal chain
// and a bearing stack held by a wave spring.
ExampleWorksheet SensorFrontEndExample();
ExampleWorksheet BearingStackExample();

inline std::vector<ExampleWorksheet> ExampleWorksheets() {
    return {
        {"Regulator",
         {{"Vref", "Reference voltage of the adjustable regulator (V)", 1.2, 1.3, 3},
          {"R1", "Upper divider resistor, 240 ohm 1%", 237.6, 242.4, 3},
          {"R2", "Lower divider resistor, 720 ohm 1%", 712.8, 727.2, 3},
          {"Iadj", "Adjust pin current (A)", 0.00005, 0.0001, 2}},
         {{"Vout", "Regulator output voltage (V)", "Vref*(1+R2/R1)+Iadj*R2", 4.9, 5.3}}},
        {"Amplifier",
         {{"Rf", "Feedback resistor, 10k 1%", 9900, 10100, 3},
          {"Rg", "Gain resistor, 1k 1%", 990, 1010, 3},
          {"TC", "Gain temperature coefficient (1/degC)", 0.00005, 0.00025, 3},
          {"Temp", "Operating temperature (degC)", -40, 85, 6, "Dyn"}},
         {{"Gain", "Non-inverting amplifier gain", "(1+Rf/Rg)*(1+TC*(Temp-25))", 10.5, 11.5}}},
        {"RCFilter",
         {{"R", "Filter resistor, 10k 5%", 9500, 10500, 5},
          {"C", "Filter capacitor, 10nF 10%", 9E-9, 1.1E-8, 5}},
         {{"Fc", "Cutoff frequency (Hz)", "1/(2*Pi*R*C)", NoLowLimitValue, 1900},
          {"Wc", "Cutoff angular frequency (rad/s)", "2*Pi*Fc"}}},
        SensorFrontEndExample(),
        BearingStackExample(),
    };
}

}  // namespace tolvane::test
