// A pressure sensor's signal chain, from the reference to the ADC code.

#include "ExampleWorksheets.h"

namespace tolvane::test {

// Describes the worksheet shipped as examples/SensorFrontEnd.TV, its .VAR and its notes files; the
// examples test requires the shipped files to equal what this description saves, so any change
// here must be followed by running Examples.DISABLED_Write. The report tests calculate that
// shipped copy and rely on its record order, record count and note headings.
ExampleWorksheet SensorFrontEndExample() {
    ExampleWorksheet w;
    // Gives the file names SensorFrontEnd.TV, SensorFrontEnd.VAR and SensorFrontEndWorkNote...
    // .rtf; the report test copies every example file whose name starts with this base.
    w.base = "SensorFrontEnd";
    // Fields are name, description, minimum, maximum and samples, then optionally type and scale.
    // A0 and Ib have scale 1, so their samples count per decade: A0 runs from 3E+04 to 3E+06, two
    // decades, and 2 per decade give the three points its note names. Temp is the only Dynamic
    // variable and gets 6 samples; every other variable keeps the default type Stat. Ileak spans
    // zero because the leakage may have either sign.
    w.variables = {
        {"Vref", "Reference voltage, 2.5 V 0.2% including drift (V)", 2.495, 2.505, 2},
        {"Rd1", "Pedestal divider upper resistor, 90k 0.1% (ohm)", 89910, 90090, 2},
        {"Rd2", "Pedestal divider lower resistor, 10k 0.1% (ohm)", 9990, 10010, 2},
        {"Sb", "Bridge sensitivity at full-scale pressure (mV/V)", 1.8, 2.2, 3},
        {"Ob", "Bridge offset at zero pressure (mV/V)", -0.25, 0.25, 3},
        {"Rb", "Bridge output resistance (ohm)", 2800, 4200, 2},
        {"Rg", "In-amp gain resistor, 165 ohm 0.1% (ohm)", 164.835, 165.165, 2},
        {"A0", "In-amp open-loop gain (V/V)", 3E+04, 3E+06, 2, "Stat", 1},
        {"Ib", "In-amp input bias current (A)", 1E-10, 1E-08, 2, "Stat", 1},
        {"Ileak", "ADC input leakage current, either sign (A)", -1E-06, 1E-06, 3},
        {"Rf", "Filter resistor, 1k 1% (ohm)", 990, 1010, 2},
        {"Cf0", "Filter capacitor at 25 degC, 100 nF X7R 10% (F)", 9E-08, 1.1E-07, 2},
        {"Cx", "X7R capacitance lost at the ends of the temperature range (fraction)", 0.05, 0.15,
         3},
        {"Temp", "Ambient temperature (degC)", -40, 85, 6, "Dyn"},
        {"Fsw", "Switching frequency of the nearby converter (Hz)", 9000, 11000, 2},
    };
    // Each record lists name, description, formula, minimum and maximum limit, estimate and note;
    // the estimate 0 is written out only because the note follows it positionally. The list order
    // is the worksheet's numbering from 1: Vfull is eighth, which the report test reads as
    // Work[8], and Vzero seventh, whose value row is Rows[13]. Each formula names only variables
    // and records listed above it. Fifteen records give the report test's 2 * 15 rows and 15
    // charts.
    w.records = {
        {"Vmid",
         "Offset pedestal from the reference divider (V)",
         "Vref*Rd2/(Rd1+Rd2)",
         0.245,
         0.255,
         0,
         {"# About this worksheet",
          "The signal of a pressure sensor, followed from the bridge to the ADC code. A 2.5 V "
          "reference excites a resistive bridge (about 2 mV per volt at 100 kPa) and is also the "
          "reference of a 12-bit ADC, so the reading is ratiometric: a reference that is a little "
          "high raises the bridge signal and the ADC's full scale together. An instrumentation "
          "amplifier with a gain of about 300 (set by Rg) lifts the bridge signal onto a pedestal "
          "of 0.25 V (the divider Rd1, Rd2 across the reference), so that a negative bridge "
          "offset still gives a positive voltage. An RC low-pass (Rf, Cf0) in front of the ADC "
          "keeps out the 9 to 11 kHz ripple of a nearby switching converter.",
          "# How the records build on each other",
          "Vmid, Vfs, Voff, Gi, G and Vbias are the building blocks. Vzero and Vfull combine them "
          "into the amplifier output at zero and at full-scale pressure; Zcode, Code, Span and Res "
          "turn those into ADC counts; CfT, Fc and AttdB are the filter. A record names the "
          "records it needs, and the calculation varies every variable they use, so Span is "
          "worked over eleven variables at once.",
          "# What to look at",
          "Turn on Calculate > Make Min/Max Equations first: the filter records use the Dynamic "
          "variable Temp, and the calculation then adds a _MAX and a _MIN record below each of "
          "them. Then Calculate > All Records.",
          "Three records do not read OK: Vzero (ALERT), Vfull (CAUTION) and AttdB (ALERT). Their "
          "notes say why and what to change. Every record has limits: the status word says "
          "whether the result stays within them, the picture shows where the limits cut the "
          "distribution.",
          "# This record",
          "The pedestal: the reference divided by Rd1 and Rd2 (90k over 10k), 0.249 to 0.251 V."}},
        {"Vfs", "Bridge signal at full-scale pressure (V)", "Vref*Sb/1000", 0.0044, 0.0056},
        {"Voff", "Bridge offset at zero pressure (V)", "Vref*Ob/1000", -0.0007, 0.0007},
        {"Gi", "Ideal in-amp gain (V/V)", "1+49400/Rg", 299, 302},
        {"G",
         "In-amp gain with its finite open-loop gain (V/V)",
         "Gi/(1+Gi/A0)",
         296,
         302,
         0,
         {"# A logarithmic variable",
          "The ideal gain Gi = 1 + 49.4k / Rg is reduced by the amplifier's finite open-loop gain "
          "A0 to Gi / (1 + Gi / A0). A0 is only known to within two decades (3E+04 to 3E+06), so "
          "it is a LOG variable: its Samples field counts points per decade, and 2 per decade "
          "give the three points 3E+04, 3E+05 and 3E+06. At the low end the gain loses 1 %, "
          "which the limits (296 to 302) allow."}},
        {"Vbias",
         "Input offset from the bias current through the bridge (V)",
         "Ib*Rb",
         -5E-05,
         5E-05,
         0,
         {"# Bias current",
          "The amplifier's input bias current Ib flows through the bridge's output resistance Rb "
          "and appears as an input offset. Ib is another LOG variable, 100 pA to 10 nA. At most "
          "42 uV: small beside the bridge's own offset (Voff, up to 0.63 mV)."}},
        {"Vzero",
         "Amplifier output at zero pressure (V)",
         "Vmid+G*(Voff+Vbias)",
         0.1,
         0.5,
         0,
         {"# Why ALERT",
          "At zero pressure the amplifier output is the pedestal plus the gain times the bridge "
          "offset. With the most negative offset (-0.25 mV/V), the highest gain and the lowest "
          "pedestal it would have to go down to 0.062 V, but the amplifier's output swings only "
          "to 0.1 V above ground (the minimum limit): low pressures would read as clipped. The "
          "probability of lying below the limit is about 0.5 %, above the ALERT threshold of "
          "0.1 % (Tools > Set ALERT Threshhold), so the word is ALERT.",
          "# What to change",
          "Raise the pedestal and lower the gain a little: Rd1 = 75k (74925 to 75075 ohm) and "
          "Rg = 174 ohm (173.826 to 174.174) keep Vzero between 0.115 and 0.486 V and Vfull "
          "below 2.06 V. Change the bounds in the Variables window and calculate again; Vmid, Gi "
          "and G then read ALERT until their limits are moved to the new design (0.29 to 0.3 V, "
          "284 to 286, 281 to 286)."}},
        {"Vfull",
         "Amplifier output at full-scale pressure (V)",
         "Vzero+G*Vfs",
         1.2,
         2.1,
         0,
         {"# Why CAUTION",
          "Vfull reaches 2.109 V, a little above the 2.1 V the ADC's input takes (the maximum "
          "limit). Only the corner where bridge sensitivity, bridge offset, reference and gain "
          "all sit at their top ends gets there, so the probability of lying above the limit is "
          "tiny, about 1E-07 %. Above 0 but below the ALERT threshold: CAUTION. Worth a look "
          "rather than a redesign; the Results window shows the combination of the maximum."}},
        {"Zcode", "ADC code at zero pressure (counts)", "(Vzero-Ileak*Rf)/Vref*4096", 50, 900},
        {"Code", "ADC code at full-scale pressure (counts)", "(Vfull-Ileak*Rf)/Vref*4096", 2000,
         4000},
        {"Span",
         "Counts from zero to full-scale pressure",
         "Code-Zcode",
         2000,
         3000,
         0,
         {"# The ratiometric span",
          "Span is what the pressure itself moves the ADC code by: 2191 to 2709 counts for "
          "100 kPa. The reference, the pedestal, the offsets and the ADC's leakage drop out of "
          "the difference; the sensitivities (Results window) give them 0 % and leave the bridge "
          "sensitivity Sb (97 %), the open-loop gain A0 and Rg. The spread of Span is what a "
          "one-point offset calibration cannot remove."}},
        {"Res", "Pressure per count, 100 kPa full scale (kPa)", "100/Span", 0.03, 0.05},
        {"CfT",
         "Filter capacitance at temperature (F)",
         "Cf0*(1-Cx*((Temp-25)/65)^2)",
         7E-08,
         1.2E-07,
         0,
         {"# A Dynamic temperature",
          "An X7R ceramic capacitor loses capacitance away from room temperature: here the "
          "fraction Cx (5 to 15 %) at -40 degC and a little less at 85 degC. Temp is a Dynamic "
          "variable: it moves while the product works, whereas a Static variable such as a "
          "resistor's value is fixed once the unit is built.",
          "With Calculate > Make Min/Max Equations on, the calculation puts CfT_MAX and CfT_MIN "
          "below this record. Each keeps Temp at its value in the worst case (35 degC for the "
          "largest capacitance, -40 degC for the smallest; their notes list it) and lets the "
          "Static variables vary. Fc and AttdB, which use CfT, get their own pair."}},
        {"Fc",
         "Anti-alias filter corner frequency (Hz)",
         "1/(2*Pi*Rf*CfT)",
         1300,
         2300,
         0,
         {"# Corner frequency",
          "1434 to 2101 Hz. The highest corner comes with the smallest capacitance, in the "
          "cold."}},
        {"AttdB",
         "Attenuation of the converter ripple by the filter (dB)",
         "20*LOG(1/SQR(1+(Fsw/Fc)^2))",
         -40,
         -15,
         0,
         {"# Why ALERT",
          "The filter must take the converter's ripple down by at least 15 dB (the maximum limit "
          "-15 dB). With the capacitor at the low end of its tolerance, cold, and the converter "
          "at its lowest frequency (9 kHz), it gives only 12.9 dB; about 5.6 % of the results "
          "lie above the limit, far beyond the ALERT threshold.",
          "# What to look at",
          "AttdB_MAX is the least attenuation. Its note lists the application value Temp = -40, "
          "and its own range is what the Static parts alone do at that temperature: 36 % "
          "outside. AttdB_MIN, at 35 degC, fares much better.",
          "# What to change",
          "A 1.5k filter resistor (1485 to 1515 ohm) moves the corner down to 956 to 1401 Hz and "
          "the attenuation to at least 16.3 dB; the limits of Fc then need moving too. A C0G "
          "capacitor alone, without the X7R loss, is not enough: the 10 % tolerance of Cf0 still "
          "leaves the corner at 1.8 kHz."}},
    };
    // Only the first record's note carries the paragraphs about the whole worksheet; the others
    // explain their own record, each paragraph starting with "# " becoming a bold heading.
    return w;
}

}  // namespace tolvane::test
