#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/FastRun.h"
#include "formula/Round15.h"

namespace tolvane {

namespace {

// A step's operand over the rows: Values[r * Stride], negated when a "-" stood before it.
struct RowOperand {
    const double* Values = nullptr;
    size_t Stride = 0;
    double Sign = 1;
    double At(size_t r) const { return Values[r * Stride] * Sign; }
};

template <FastStepKind Kind, bool ColumnA, bool ColumnB>
void ArithmeticRows(const FastStep& step, RowOperand a, RowOperand b, size_t rows, uint8_t* good,
                    double* raw) {
    const double first = ColumnA ? 0 : a.At(0), second = ColumnB ? 0 : b.At(0);
    for (size_t r = 0; r < rows; ++r) {
        double x = 0;
        bool ok = StepArithmetic(Kind, step.Row, ColumnA ? a.Values[r] * a.Sign : first,
                                 ColumnB ? b.Values[r] * b.Sign : second, x);
        raw[r] = x;
        good[r] = static_cast<uint8_t>(good[r] & static_cast<uint8_t>(ok));
    }
}

template <FastStepKind Kind>
void Arithmetic(const FastStep& step, RowOperand a, RowOperand b, size_t rows, double* out,
                uint8_t* good, double* raw) {
    // Operands that change from row to row are read as columns, the others once.
    if (a.Stride != 0 && b.Stride != 0)
        ArithmeticRows<Kind, true, true>(step, a, b, rows, good, raw);
    else if (a.Stride != 0)
        ArithmeticRows<Kind, true, false>(step, a, b, rows, good, raw);
    else if (b.Stride != 0)
        ArithmeticRows<Kind, false, true>(step, a, b, rows, good, raw);
    else
        ArithmeticRows<Kind, false, false>(step, a, b, rows, good, raw);
    Round15Settle(raw, rows, step.Class, out, good);
}

void WorkStep(const FastStep& step, int32_t firstRounded, RowOperand a, RowOperand b, size_t rows,
              double* out, uint8_t* good, double* raw) {
    switch (step.Kind) {
        case FastStepKind::Multiply:
            return Arithmetic<FastStepKind::Multiply>(step, a, b, rows, out, good, raw);
        case FastStepKind::Divide:
            return Arithmetic<FastStepKind::Divide>(step, a, b, rows, out, good, raw);
        case FastStepKind::IntDivide:
            return Arithmetic<FastStepKind::IntDivide>(step, a, b, rows, out, good, raw);
        case FastStepKind::Add:
            return Arithmetic<FastStepKind::Add>(step, a, b, rows, out, good, raw);
        case FastStepKind::Subtract:
            return Arithmetic<FastStepKind::Subtract>(step, a, b, rows, out, good, raw);
        case FastStepKind::Power:
            return Arithmetic<FastStepKind::Power>(step, a, b, rows, out, good, raw);
        case FastStepKind::Function:
            return Arithmetic<FastStepKind::Function>(step, a, b, rows, out, good, raw);
        case FastStepKind::Atan2:
            return Arithmetic<FastStepKind::Atan2>(step, a, b, rows, out, good, raw);
        case FastStepKind::Round:
            for (size_t r = 0; r < rows; ++r) {
                double x = a.At(r);
                if (AlreadyRounded(step.A, firstRounded, std::fabs(x))) {
                    out[r] = std::fabs(x);
                } else if (!Round15SettleOne(x, step.Class, out[r])) {
                    good[r] = 0;
                }
            }
            return;
        case FastStepKind::Compare:
            for (size_t r = 0; r < rows; ++r)
                if (Chosen(step, a.At(r), b.At(r)) != step.Chosen) good[r] = 0;
            return;
    }
}

}  // namespace

void ReplayTapeRows(const FastTape& tape, size_t firstSlot, std::span<const FastColumn> slots,
                    size_t rows, double* out, uint8_t* good, FastRowScratch& s,
                    FastRowCache& cache) {
    const size_t steps = tape.Steps.size();
    // Registers that change from row to row get a column each; the others are worked once,
    // into the cache, where the numbers written in the formula are preset.
    const bool keep = cache.Serial == tape.Serial && cache.SlotBits.size() == slots.size();
    if (!keep) {
        cache.Registers.assign(tape.Registers.begin(), tape.Registers.end());
        cache.SlotBits.assign(slots.size(), 0);
        cache.Changed.assign(slots.size(), 1);
    }
    cache.Serial = 0;  // until this replay is through
    s.ColumnOf.assign(tape.Base + steps, -1);
    uint64_t changing = 0, changed = keep ? 0 : ~uint64_t{0};
    int32_t columns = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        if (slots[k].Stride != 0) {
            changing |= SlotBit(k);
            s.ColumnOf[firstSlot + k] = columns++;
        } else if (cache.Changed[k] || cache.SlotBits[k] != std::bit_cast<uint64_t>(*slots[k].Values)) {
            changed |= SlotBit(k);
        }
    }
    // A comparison writes no value: its register reads the same in every row.
    for (size_t i = 0; i < steps; ++i)
        if ((tape.Uses[i] & changing) != 0 && tape.Steps[i].Kind != FastStepKind::Compare)
            s.ColumnOf[tape.Base + i] = columns++;
    s.Columns.resize(static_cast<size_t>(columns) * rows);
    s.Raw.resize(rows);
    auto column = [&](size_t reg) { return s.Columns.data() + s.ColumnOf[reg] * rows; };
    for (size_t r = 0; r < rows; ++r) good[r] = 1;
    uint8_t same = 1;  // whether what every row shares holds

    for (size_t k = 0; k < slots.size(); ++k) {
        const FastColumn& from = slots[k];
        if (from.Stride == 0) {
            if ((changed & SlotBit(k)) == 0) continue;
            double v = *from.Values;
            bool holds = Round15SettleOne(v, tape.SlotClasses[k], cache.Registers[firstSlot + k]);
            same = static_cast<uint8_t>(same & static_cast<uint8_t>(holds));
            continue;
        }
        for (size_t r = 0; r < rows; ++r) s.Raw[r] = from.Values[r * from.Stride];
        Round15Settle(s.Raw.data(), rows, tape.SlotClasses[k], column(firstSlot + k), good);
    }
    static const double zero = 0;
    auto operand = [&](FastOperand o) {
        RowOperand x;
        x.Sign = o.Negative ? -1.0 : 1.0;
        if (o.Register < 0) {
            x.Values = &zero;
        } else if (auto reg = static_cast<size_t>(o.Register); s.ColumnOf[reg] >= 0) {
            x.Values = column(reg);
            x.Stride = 1;
        } else {
            x.Values = &cache.Registers[reg];
        }
        return x;
    };
    const auto firstRounded = static_cast<int32_t>(firstSlot);
    for (size_t i = 0; i < steps; ++i) {
        const FastStep& step = tape.Steps[i];
        const size_t reg = tape.Base + i;
        if ((tape.Uses[i] & changing) == 0) {
            // Steps on numbers written in the formula alone are worked when nothing is kept.
            if (keep && (tape.Uses[i] & changed) == 0) continue;
            if (step.Kind == FastStepKind::Round || step.Kind == FastStepKind::Compare) {
                WorkStep(step, firstRounded, operand(step.A), operand(step.B), 1,
                         &cache.Registers[reg], &same, s.Raw.data());
                continue;
            }
            // One value: worked straight through.
            double x = 0;
            bool ok = StepArithmetic(step.Kind, step.Row, operand(step.A).At(0),
                                     operand(step.B).At(0), x);
            ok = Round15SettleOne(x, step.Class, cache.Registers[reg]) && ok;
            same = static_cast<uint8_t>(same & static_cast<uint8_t>(ok));
            continue;
        }
        double* to = step.Kind == FastStepKind::Compare ? nullptr : column(reg);
        WorkStep(step, firstRounded, operand(step.A), operand(step.B), rows, to, good,
                 s.Raw.data());
    }
    RowOperand result = operand(tape.Result);
    for (size_t r = 0; r < rows; ++r) {
        out[r] = result.At(r);
        good[r] = static_cast<uint8_t>(good[r] & same & (std::isfinite(out[r]) ? 1 : 0));
    }
    if (!same) return;
    for (size_t k = 0; k < slots.size(); ++k) {
        cache.Changed[k] = slots[k].Stride != 0 ? 1 : 0;
        if (slots[k].Stride == 0) cache.SlotBits[k] = std::bit_cast<uint64_t>(*slots[k].Values);
    }
    cache.Serial = tape.Serial;
}

}  // namespace tolvane
