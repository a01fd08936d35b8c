#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/FastRun.h"
#include "formula/Round15.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tolvane {

namespace {

constexpr uint8_t AllMembers = 0xff;

// The place in DistinctValues of a register that is not worked in a map.
constexpr int32_t NotInMap = -1;

// Whether register `reg` of the tape held a negative value when it was recorded: a "-" was
// written before its magnitude then.
bool RecordedNegative(const FastTape& tape, size_t firstSlot, int32_t reg) {
    if (reg < 0) return false;
    auto r = static_cast<size_t>(reg);
    if (r >= tape.Base) return IsNegativeClass(tape.Steps[r - tape.Base].Class);
    if (r >= firstSlot) return IsNegativeClass(tape.SlotClasses[r - firstSlot]);
    return false;  // a number written in the formula
}

// The operand with the "-" its value's own sign put before it taken away.
FastOperand Unsigned(const FastTape& tape, size_t firstSlot, FastOperand o) {
    o.Negative = o.Negative != RecordedNegative(tape, firstSlot, o.Register);
    return o;
}

bool SameOperand(FastOperand a, FastOperand b) {
    return a.Register == b.Register && a.Negative == b.Negative;
}

// Whether the tape takes the family's steps, with the same "-" besides its values' own signs.
bool Fits(const FastFamily& f, const FastTape& tape, size_t firstSlot) {
    if (tape.Base != f.Base || tape.Steps.size() != f.Steps.size() ||
        tape.SlotClasses.size() != f.SlotMembers.size() ||
        !SameOperand(Unsigned(tape, firstSlot, tape.Result), f.Result))
        return false;
    for (size_t i = 0; i < f.Steps.size(); ++i) {
        const FastStep &a = tape.Steps[i], &b = f.Steps[i];
        if (a.Kind != b.Kind || a.Row != b.Row || a.Chosen != b.Chosen ||
            !SameOperand(Unsigned(tape, firstSlot, a.A), b.A) ||
            !SameOperand(Unsigned(tape, firstSlot, a.B), b.B))
            return false;
    }
    return true;
}

void Join(FastFamily& f, const FastTape& tape, size_t t) {
    auto bit = static_cast<uint8_t>(1u << t);
    f.Members = static_cast<uint8_t>(f.Members | bit);
    for (size_t i = 0; i < tape.Steps.size(); ++i) f.StepMembers[i][tape.Steps[i].Class] |= bit;
    for (size_t k = 0; k < tape.SlotClasses.size(); ++k)
        f.SlotMembers[k][tape.SlotClasses[k]] |= bit;
}

void Found(FastFamily& f, const FastTape& tape, size_t firstSlot, uint64_t serial) {
    f.Members = 0;
    f.Serial = serial;
    f.Base = tape.Base;
    f.Registers.assign(tape.Registers.begin(),
                       tape.Registers.begin() + static_cast<long>(firstSlot));
    f.Registers.resize(tape.Base + tape.Steps.size(), 0.0);
    f.Steps = tape.Steps;
    for (FastStep& step : f.Steps) {
        step.A = Unsigned(tape, firstSlot, step.A);
        step.B = Unsigned(tape, firstSlot, step.B);
    }
    f.Uses = tape.Uses;
    f.Result = Unsigned(tape, firstSlot, tape.Result);
    f.StepMembers.assign(tape.Steps.size(), {});
    f.SlotMembers.assign(tape.SlotClasses.size(), {});
}

// A step's operand over the rows: Values[r * Stride], negated when a "-" stood before it.
struct RowOperand {
    const double* Values = nullptr;
    size_t Stride = 0;
    double Sign = 1;
    double At(size_t r) const { return Values[r * Stride] * Sign; }
};

template <FastStepKind Kind, bool ColumnA, bool ColumnB>
void ArithmeticRows(const FastStep& step, RowOperand a, RowOperand b, size_t rows,
                    double* __restrict raw, uint8_t* __restrict holds) {
    const double* __restrict left = a.Values;
    const double* __restrict right = b.Values;
    const double first = ColumnA ? 0 : a.At(0), second = ColumnB ? 0 : b.At(0);
    const double leftSign = a.Sign, rightSign = b.Sign;
    const uint8_t row = step.Row;
    for (size_t r = 0; r < rows; ++r) {
        double x = 0;
        holds[r] = StepArithmetic(Kind, row, ColumnA ? left[r] * leftSign : first,
                                  ColumnB ? right[r] * rightSign : second, x)
                       ? AllMembers
                       : 0;
        raw[r] = x;
    }
}

template <FastStepKind Kind>
void Arithmetic(const FastStep& step, RowOperand a, RowOperand b, size_t rows, double* raw,
                uint8_t* holds) {
    // Operands that change from row to row are read as columns, the others once.
    if (a.Stride != 0 && b.Stride != 0)
        ArithmeticRows<Kind, true, true>(step, a, b, rows, raw, holds);
    else if (a.Stride != 0)
        ArithmeticRows<Kind, true, false>(step, a, b, rows, raw, holds);
    else if (b.Stride != 0)
        ArithmeticRows<Kind, false, true>(step, a, b, rows, raw, holds);
    else
        ArithmeticRows<Kind, false, false>(step, a, b, rows, raw, holds);
}

// A step's value before the rounding in raw[r], and in holds[r] 0 where the arithmetic does
// not go on or a comparison comes out otherwise than recorded.
void Work(const FastStep& step, RowOperand a, RowOperand b, size_t rows, double* raw,
          uint8_t* holds) {
    switch (step.Kind) {
        case FastStepKind::Multiply:
            return Arithmetic<FastStepKind::Multiply>(step, a, b, rows, raw, holds);
        case FastStepKind::Divide:
            return Arithmetic<FastStepKind::Divide>(step, a, b, rows, raw, holds);
        case FastStepKind::IntDivide:
            return Arithmetic<FastStepKind::IntDivide>(step, a, b, rows, raw, holds);
        case FastStepKind::Add:
            return Arithmetic<FastStepKind::Add>(step, a, b, rows, raw, holds);
        case FastStepKind::Subtract:
            return Arithmetic<FastStepKind::Subtract>(step, a, b, rows, raw, holds);
        case FastStepKind::Power:
            return Arithmetic<FastStepKind::Power>(step, a, b, rows, raw, holds);
        case FastStepKind::Function:
            return Arithmetic<FastStepKind::Function>(step, a, b, rows, raw, holds);
        case FastStepKind::Atan2:
            return Arithmetic<FastStepKind::Atan2>(step, a, b, rows, raw, holds);
        case FastStepKind::Round:
            for (size_t r = 0; r < rows; ++r) {
                raw[r] = a.At(r);
                holds[r] = AllMembers;
            }
            return;
        case FastStepKind::Compare:
            for (size_t r = 0; r < rows; ++r)
                holds[r] = Chosen(step, a.At(r), b.At(r)) == step.Chosen ? AllMembers : 0;
            return;
    }
}

// agree[r] keeps the members that recorded classes[r] and for which holds[r] holds.
void AgreeRowsPlain(size_t n, const uint8_t* table, const uint8_t* __restrict classes,
                    const uint8_t* __restrict holds, uint8_t* __restrict agree) {
    for (size_t r = 0; r < n; ++r)
        agree[r] = static_cast<uint8_t>(agree[r] & holds[r] & table[classes[r]]);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen rows at a time: a class is at most NotFiniteClass, so one byte shuffle looks up all
// sixteen in the table.
__attribute__((target("ssse3"))) void AgreeRowsWide(size_t n, const uint8_t* table,
                                                    const uint8_t* __restrict classes,
                                                    const uint8_t* __restrict holds,
                                                    uint8_t* __restrict agree) {
    alignas(16) uint8_t padded[16] = {};
    for (size_t c = 0; c <= NotFiniteClass; ++c) padded[c] = table[c];
    const __m128i lookup = _mm_load_si128(reinterpret_cast<const __m128i*>(padded));
    size_t r = 0;
    for (; r + 16 <= n; r += 16) {
        const __m128i found = _mm_shuffle_epi8(
            lookup, _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + r)));
        const __m128i kept = _mm_and_si128(
            _mm_and_si128(found, _mm_loadu_si128(reinterpret_cast<const __m128i*>(holds + r))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(agree + r)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(agree + r), kept);
    }
    AgreeRowsPlain(n - r, table, classes + r, holds + r, agree + r);
}
#endif

void AgreeRows(size_t n, const ClassMembers& recorded, const uint8_t* classes, const uint8_t* holds,
               uint8_t* agree) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool wide = __builtin_cpu_supports("ssse3");
    if (wide && n >= 16) return AgreeRowsWide(n, recorded.data(), classes, holds, agree);
#endif
    AgreeRowsPlain(n, recorded.data(), classes, holds, agree);
}

// Maps are made for replays of this many rows on, and at most this many in one replay.
constexpr size_t MapRows = 16;
constexpr size_t MaxMaps = 8;

// Finds the distinct rows of the map's slots: a row that holds the values of the row one period
// back (the first row to repeat row 0 sets the period) or of the row before is theirs; any other
// row starts a distinct one. Rows are only ever joined when their values are the same, bit for
// bit. Not worth it when more than half of the rows are distinct.
template <class Same>
void FindDistinct(FastRowMap& m, size_t rows, Same same) {
    m.Distinct.clear();
    m.Of.resize(rows);
    m.Worth = false;
    size_t period = 0;
    for (size_t r = 0; r < rows; ++r) {
        if (period > 0 && r >= period && same(r, r - period)) {
            m.Of[r] = m.Of[r - period];
        } else if (r > 0 && same(r, r - 1)) {
            m.Of[r] = m.Of[r - 1];
        } else if (period == 0 && r > 0 && same(r, 0)) {
            period = r;
            m.Of[r] = 0;
        } else {
            if (m.Distinct.size() >= rows / 2) return;
            m.Of[r] = static_cast<uint32_t>(m.Distinct.size());
            m.Distinct.push_back(static_cast<uint32_t>(r));
        }
    }
    m.Members.assign(m.Distinct.size(), AllMembers);
    m.Worth = true;
}

void MakeMap(FastRowMap& m, std::span<const FastColumn> slots, size_t rows) {
    m.Changing.clear();
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].Stride != 0 && (SlotBit(k) & m.Slots) != 0) m.Changing.push_back(k);
    auto bits = [&](size_t k, size_t r) {
        return std::bit_cast<uint64_t>(slots[k].Values[r * slots[k].Stride]);
    };
    if (m.Changing.size() == 1) {
        const double* values = slots[m.Changing[0]].Values;
        const size_t stride = slots[m.Changing[0]].Stride;
        FindDistinct(m, rows, [&](size_t r, size_t q) {
            return std::bit_cast<uint64_t>(values[r * stride]) ==
                   std::bit_cast<uint64_t>(values[q * stride]);
        });
        return;
    }
    FindDistinct(m, rows, [&](size_t r, size_t q) {
        for (size_t k : m.Changing)
            if (bits(k, r) != bits(k, q)) return false;
        return true;
    });
}

// Which registers of a replay over `rows` rows are worked in the distinct rows of a map (MapOf),
// where in DistinctValues (DistinctAt), and which of them are read in every row (ReadAll); the
// maps are made as the registers need them. Returns how many maps were made.
size_t PlanMaps(const FastFamily& f, size_t firstSlot, std::span<const FastColumn> slots,
                size_t rows, uint64_t changing, FastRowScratch& s) {
    const size_t steps = f.Steps.size();
    const size_t registers = f.Base + steps;
    size_t maps = 0;
    s.MapOf.assign(registers, EveryRow);
    if (rows < MapRows || std::popcount(changing) < 2) return 0;
    auto mapFor = [&](uint64_t uses) -> int8_t {
        const uint64_t sub = uses & changing;
        if (sub == changing || sub == 0) return EveryRow;
        for (size_t m = 0; m < maps; ++m)
            if (s.Maps[m].Slots == sub) return s.Maps[m].Worth ? static_cast<int8_t>(m) : EveryRow;
        if (maps == MaxMaps) return EveryRow;
        if (s.Maps.size() == maps) s.Maps.emplace_back();
        FastRowMap& m = s.Maps[maps++];
        m.Slots = sub;
        MakeMap(m, slots, rows);
        return m.Worth ? static_cast<int8_t>(maps - 1) : EveryRow;
    };
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].Stride != 0) s.MapOf[firstSlot + k] = mapFor(SlotBit(k));
    for (size_t i = 0; i < steps; ++i) s.MapOf[f.Base + i] = mapFor(f.Uses[i]);
    s.ReadAll.assign(registers, 0);
    s.DistinctAt.assign(registers, NotInMap);
    auto reads = [&](FastOperand o, int8_t space) {
        if (o.Register < 0) return;
        auto reg = static_cast<size_t>(o.Register);
        if (s.ColumnOf[reg] >= 0 && s.MapOf[reg] >= 0 && s.MapOf[reg] != space) s.ReadAll[reg] = 1;
    };
    for (size_t i = 0; i < steps; ++i) {
        if ((f.Uses[i] & changing) == 0) continue;
        reads(f.Steps[i].A, s.MapOf[f.Base + i]);
        reads(f.Steps[i].B, s.MapOf[f.Base + i]);
    }
    reads(f.Result, EveryRow);
    int32_t at = 0;
    for (size_t reg = firstSlot; reg < registers; ++reg) {
        if (s.ColumnOf[reg] < 0 || s.MapOf[reg] < 0) continue;
        s.DistinctAt[reg] = at;
        at += static_cast<int32_t>(s.Maps[static_cast<size_t>(s.MapOf[reg])].Distinct.size());
    }
    s.DistinctValues.resize(static_cast<size_t>(at));
    return maps;
}

}  // namespace

void MakeFamilies(FastState& s, uint64_t owner, size_t firstSlot) {
    if (s.FamiliesMade == s.Recordings && s.FamiliesOwner == owner) return;
    s.FamiliesMade = s.Recordings;
    s.FamiliesOwner = owner;
    s.FamilyOf.fill(NoFamily);
    for (size_t t = 0; t < s.Tapes.size(); ++t) {
        const FastTape& tape = s.Tapes[t];
        if (tape.Owner != owner || !tape.Valid || s.FamilyOf[t] >= 0 ||
            tape.Uses.size() != tape.Steps.size())
            continue;
        FastFamily& f = s.Families[t];
        Found(f, tape, firstSlot, ++s.FamilySerials);
        for (size_t u = t; u < s.Tapes.size(); ++u) {
            const FastTape& other = s.Tapes[u];
            if (other.Owner != owner || !other.Valid || s.FamilyOf[u] >= 0 ||
                !Fits(f, other, firstSlot))
                continue;
            Join(f, other, u);
            s.FamilyOf[u] = static_cast<int8_t>(t);
        }
    }
}

void ReplayFamilyRows(const FastFamily& f, size_t firstSlot, std::span<const FastColumn> slots,
                      size_t rows, double* out, uint8_t* members, FastRowScratch& s,
                      FastRowCache& cache) {
    const size_t steps = f.Steps.size();
    const size_t registers = f.Base + steps;
    // Registers that change from row to row get a column each; the others are worked once,
    // into the cache, where the numbers written in the formula are preset.
    const bool keep = cache.Serial == f.Serial && cache.SlotBits.size() == slots.size();
    if (!keep) {
        cache.Registers = f.Registers;
        cache.Members.assign(registers, AllMembers);
        cache.SlotBits.assign(slots.size(), 0);
        cache.Changed.assign(slots.size(), 1);
    }
    cache.Serial = 0;  // until this replay is through
    s.ColumnOf.assign(registers, NoColumn);
    uint64_t changing = 0, changed = keep ? 0 : ~uint64_t{0};
    int32_t columns = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        if (slots[k].Stride != 0) {
            changing |= SlotBit(k);
            s.ColumnOf[firstSlot + k] = columns++;
        } else if (cache.Changed[k] ||
                   cache.SlotBits[k] != std::bit_cast<uint64_t>(*slots[k].Values)) {
            changed |= SlotBit(k);
        }
    }
    // A comparison writes no value: its register reads the same in every row.
    for (size_t i = 0; i < steps; ++i)
        if ((f.Uses[i] & changing) != 0 && f.Steps[i].Kind != FastStepKind::Compare)
            s.ColumnOf[f.Base + i] = columns++;
    s.Columns.resize(static_cast<size_t>(columns) * rows);
    s.Raw.resize(rows);
    s.Classes.resize(rows);
    s.Holds.resize(rows);
    auto column = [&](size_t reg) { return s.Columns.data() + s.ColumnOf[reg] * rows; };
    for (size_t r = 0; r < rows; ++r) members[r] = f.Members;

    // When two or more slots change, a register that reads only some of them is worked in the
    // distinct rows of those slots' map, and spread over every row where a register of another
    // map, or of every row, reads it.
    const size_t maps = PlanMaps(f, firstSlot, slots, rows, changing, s);
    auto distinct = [&](size_t reg) { return s.DistinctValues.data() + s.DistinctAt[reg]; };
    auto spread = [&](size_t reg) {
        if (s.MapOf[reg] < 0 || !s.ReadAll[reg]) return;
        const FastRowMap& m = s.Maps[static_cast<size_t>(s.MapOf[reg])];
        const double* from = distinct(reg);
        double* to = column(reg);
        for (size_t r = 0; r < rows; ++r) to[r] = from[m.Of[r]];
    };

    // Rounds raw into `to` and keeps in `agree` the members that recorded each value's class.
    auto settle = [&](size_t n, const ClassMembers& recorded, double* to, uint8_t* agree) {
        Round15Classes(s.Raw.data(), n, to, s.Classes.data());
        AgreeRows(n, recorded, s.Classes.data(), s.Holds.data(), agree);
    };
    for (size_t k = 0; k < slots.size(); ++k) {
        const FastColumn& from = slots[k];
        const size_t reg = firstSlot + k;
        if (from.Stride == 0) {
            if ((changed & SlotBit(k)) == 0) continue;
            s.Raw[0] = *from.Values;
            s.Holds[0] = AllMembers;
            cache.Members[reg] = AllMembers;
            settle(1, f.SlotMembers[k], &cache.Registers[reg], &cache.Members[reg]);
        } else if (s.MapOf[reg] >= 0) {
            FastRowMap& m = s.Maps[static_cast<size_t>(s.MapOf[reg])];
            for (size_t j = 0; j < m.Distinct.size(); ++j) {
                s.Raw[j] = from.Values[m.Distinct[j] * from.Stride];
                s.Holds[j] = AllMembers;
            }
            settle(m.Distinct.size(), f.SlotMembers[k], distinct(reg), m.Members.data());
            spread(reg);
        } else {
            for (size_t r = 0; r < rows; ++r) {
                s.Raw[r] = from.Values[r * from.Stride];
                s.Holds[r] = AllMembers;
            }
            settle(rows, f.SlotMembers[k], column(reg), members);
        }
    }
    static const double zero = 0;
    // An operand as a step worked once, in a map's distinct rows or in every row reads it.
    auto operand = [&](FastOperand o, int8_t space, std::vector<double>& gathered) {
        RowOperand x;
        x.Sign = o.Negative ? -1.0 : 1.0;
        if (o.Register < 0) {
            x.Values = &zero;
        } else if (auto reg = static_cast<size_t>(o.Register); s.ColumnOf[reg] < 0) {
            x.Values = &cache.Registers[reg];
        } else if (space < 0) {
            x.Values = column(reg);
            x.Stride = 1;
        } else if (s.MapOf[reg] == space) {
            x.Values = distinct(reg);
            x.Stride = 1;
        } else {
            const FastRowMap& m = s.Maps[static_cast<size_t>(space)];
            gathered.resize(m.Distinct.size());
            const double* all = column(reg);
            for (size_t j = 0; j < m.Distinct.size(); ++j) gathered[j] = all[m.Distinct[j]];
            x.Values = gathered.data();
            x.Stride = 1;
        }
        return x;
    };
    const auto firstRounded = static_cast<int32_t>(firstSlot);
    for (size_t i = 0; i < steps; ++i) {
        const FastStep& step = f.Steps[i];
        const size_t reg = f.Base + i;
        const bool shared = (f.Uses[i] & changing) == 0;
        // Steps on numbers written in the formula alone are worked when nothing is kept.
        if (shared && keep && (f.Uses[i] & changed) == 0) continue;
        const int8_t space = shared ? WorkedOnce : s.MapOf[reg];
        FastRowMap* m = space >= 0 ? &s.Maps[static_cast<size_t>(space)] : nullptr;
        const size_t n = shared ? 1 : m ? m->Distinct.size() : rows;
        uint8_t* agree = shared ? &cache.Members[reg] : m ? m->Members.data() : members;
        if (shared) cache.Members[reg] = AllMembers;
        Work(step, operand(step.A, space, s.GatherA), operand(step.B, space, s.GatherB), n,
             s.Raw.data(), s.Holds.data());
        if (step.Kind == FastStepKind::Compare) {
            if (!shared) cache.Members[reg] = AllMembers;  // it agrees row by row
            for (size_t r = 0; r < n; ++r) agree[r] = static_cast<uint8_t>(agree[r] & s.Holds[r]);
            continue;
        }
        double* to = shared ? &cache.Registers[reg] : m ? distinct(reg) : column(reg);
        bool rounded = false;
        if (step.Kind == FastStepKind::Round && AlreadyRounded(step.A, firstRounded, 1.0)) {
            // A slot's or a step's value reads back as itself, unless it is subnormal.
            bool normal = true;
            for (size_t r = 0; r < n && normal; ++r)
                normal = std::fabs(s.Raw[r]) >= DBL_MIN || s.Raw[r] == 0;
            if (normal) {
                for (size_t r = 0; r < n; ++r) {
                    to[r] = s.Raw[r] + 0.0;  // a zero is kept as +0, as every rounding gives it
                    agree[r] =
                        static_cast<uint8_t>(agree[r] & f.StepMembers[i][ValueClass(s.Raw[r])]);
                }
                rounded = true;
            }
        }
        if (!rounded) settle(n, f.StepMembers[i], to, agree);
        if (m) spread(reg);
    }
    for (size_t q = 0; q < maps; ++q) {
        const FastRowMap& m = s.Maps[q];
        if (!m.Worth) continue;
        // Mostly every distinct row agreed with every member, and there is nothing to take away.
        uint8_t everywhere = AllMembers;
        for (uint8_t agreed : m.Members) everywhere = static_cast<uint8_t>(everywhere & agreed);
        if ((everywhere & f.Members) == f.Members) continue;
        for (size_t r = 0; r < rows; ++r)
            members[r] = static_cast<uint8_t>(members[r] & m.Members[m.Of[r]]);
    }
    uint8_t same = AllMembers;
    for (size_t reg = firstSlot; reg < registers; ++reg)
        if (s.ColumnOf[reg] < 0) same = static_cast<uint8_t>(same & cache.Members[reg]);
    RowOperand result = operand(f.Result, EveryRow, s.GatherA);
    auto finish = [&](size_t r, double x) {
        out[r] = x;
        members[r] = static_cast<uint8_t>(members[r] & same & (std::isfinite(x) ? AllMembers : 0));
    };
    if (result.Stride == 1) {
        for (size_t r = 0; r < rows; ++r) finish(r, result.Values[r] * result.Sign);
    } else {
        for (size_t r = 0; r < rows; ++r) finish(r, result.At(r));
    }
    if (same == 0) return;
    for (size_t k = 0; k < slots.size(); ++k) {
        cache.Changed[k] = slots[k].Stride != 0 ? 1 : 0;
        if (slots[k].Stride == 0) cache.SlotBits[k] = std::bit_cast<uint64_t>(*slots[k].Values);
    }
    cache.Serial = f.Serial;
}

}  // namespace tolvane
