#include <algorithm>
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

namespace {

// The operand of a step that reads no register.
constexpr double NoOperand = 0;

// One replay of a family over rows (ReplayFamilyRows). Registers that change from row to row
// get a column each; the others are worked once, into the cache, where the numbers written in
// the formula are preset. When two or more slots change, a register that reads only some of
// them is worked in the distinct rows of those slots' map, and spread over every row where a
// register of another map, or of every row, reads it.
class FamilyReplay {
  public:
    FamilyReplay(const FastFamily& f, size_t firstSlot, std::span<const FastColumn> slots,
                 std::span<double> out, std::span<uint8_t> members, FastRowScratch& s,
                 FastRowCache& cache)
        : f_(f),
          firstSlot_(firstSlot),
          registers_(f.Base + f.Steps.size()),
          slots_(slots),
          rows_(out.size()),
          out_(out.data()),
          members_(members.data()),
          s_(s),
          cache_(cache) {}

    void Run() {
        KeepOrClearCache();
        PlaceColumns();
        std::fill_n(members_, rows_, f_.Members);
        const size_t maps = PlanMaps(f_, firstSlot_, slots_, rows_, changing_, s_);
        for (size_t k = 0; k < slots_.size(); ++k) SettleSlot(k);
        for (size_t i = 0; i < f_.Steps.size(); ++i) WorkStep(i);
        AgreeWithMaps(maps);
        ReadResult();
    }

  private:
    // The cache holds the registers that were the same in every row of the replay before; it
    // is kept when that replay was of this family, over as many slots.
    void KeepOrClearCache() {
        keep_ = cache_.Serial == f_.Serial && cache_.SlotBits.size() == slots_.size();
        if (!keep_) {
            cache_.Registers = f_.Registers;
            cache_.Members.assign(registers_, AllMembers);
            cache_.SlotBits.assign(slots_.size(), 0);
            cache_.Changed.assign(slots_.size(), 1);
        }
        cache_.Serial = 0;  // until this replay is through
    }

    // The slots that change from row to row, those that keep a value other than the cache's,
    // and a column for each register that changes from row to row.
    void PlaceColumns() {
        s_.ColumnOf.assign(registers_, NoColumn);
        changed_ = keep_ ? 0 : ~uint64_t{0};
        int32_t columns = 0;
        for (size_t k = 0; k < slots_.size(); ++k) {
            if (slots_[k].Stride != 0) {
                changing_ |= SlotBit(k);
                s_.ColumnOf[firstSlot_ + k] = columns++;
            } else if (cache_.Changed[k] ||
                       cache_.SlotBits[k] != std::bit_cast<uint64_t>(*slots_[k].Values)) {
                changed_ |= SlotBit(k);
            }
        }
        // A comparison writes no value: its register reads the same in every row.
        for (size_t i = 0; i < f_.Steps.size(); ++i)
            if ((f_.Uses[i] & changing_) != 0 && f_.Steps[i].Kind != FastStepKind::Compare)
                s_.ColumnOf[f_.Base + i] = columns++;
        s_.Columns.resize(static_cast<size_t>(columns) * rows_);
        s_.Raw.resize(rows_);
        s_.Classes.resize(rows_);
        s_.Holds.resize(rows_);
    }

    double* Column(size_t reg) { return s_.Columns.data() + s_.ColumnOf[reg] * rows_; }
    double* Distinct(size_t reg) { return s_.DistinctValues.data() + s_.DistinctAt[reg]; }
    const FastRowMap& MapOf(size_t reg) const {
        return s_.Maps[static_cast<size_t>(s_.MapOf[reg])];
    }

    // A register worked in a map's distinct rows, copied to every row where it is read so.
    void Spread(size_t reg) {
        if (s_.MapOf[reg] < 0 || !s_.ReadAll[reg]) return;
        const uint32_t* of = MapOf(reg).Of.data();
        const double* from = Distinct(reg);
        double* to = Column(reg);
        for (size_t r = 0, rows = rows_; r < rows; ++r) to[r] = from[of[r]];
    }

    // Rounds the n values in Raw into `to` and keeps in `agree` the members that recorded each
    // value's class, where the arithmetic held.
    void Settle(size_t n, const ClassMembers& recorded, double* to, uint8_t* agree) {
        Round15Classes(s_.Raw.data(), n, to, s_.Classes.data());
        AgreeRows(n, recorded, s_.Classes.data(), s_.Holds.data(), agree);
    }

    // Slot k's values rounded as the text reads them: once when the slot keeps its value (and
    // only when that differs from the cache's), in its map's distinct rows, or in every row.
    void SettleSlot(size_t k) {
        const FastColumn& from = slots_[k];
        const size_t reg = firstSlot_ + k;
        double* raw = s_.Raw.data();
        uint8_t* holds = s_.Holds.data();
        if (from.Stride == 0) {
            if ((changed_ & SlotBit(k)) == 0) return;
            raw[0] = *from.Values;
            holds[0] = AllMembers;
            cache_.Members[reg] = AllMembers;
            Settle(1, f_.SlotMembers[k], &cache_.Registers[reg], &cache_.Members[reg]);
        } else if (s_.MapOf[reg] >= 0) {
            FastRowMap& m = s_.Maps[static_cast<size_t>(s_.MapOf[reg])];
            for (size_t j = 0; j < m.Distinct.size(); ++j) {
                raw[j] = from.Values[m.Distinct[j] * from.Stride];
                holds[j] = AllMembers;
            }
            Settle(m.Distinct.size(), f_.SlotMembers[k], Distinct(reg), m.Members.data());
            Spread(reg);
        } else {
            const double* values = from.Values;
            const size_t stride = from.Stride;
            for (size_t r = 0, rows = rows_; r < rows; ++r) {
                raw[r] = values[r * stride];
                holds[r] = AllMembers;
            }
            Settle(rows_, f_.SlotMembers[k], Column(reg), members_);
        }
    }

    // An operand as a step worked in `space` (WorkedOnce, EveryRow or a map) reads it; a column
    // read by a step of a map is gathered at the map's distinct rows.
    RowOperand Operand(FastOperand o, int8_t space, std::vector<double>& gathered) {
        RowOperand x;
        x.Sign = o.Negative ? -1.0 : 1.0;
        if (o.Register < 0) {
            x.Values = &NoOperand;
        } else if (auto reg = static_cast<size_t>(o.Register); s_.ColumnOf[reg] == NoColumn) {
            x.Values = &cache_.Registers[reg];
        } else if (space < 0) {
            x.Values = Column(reg);
            x.Stride = 1;
        } else if (s_.MapOf[reg] == space) {
            x.Values = Distinct(reg);
            x.Stride = 1;
        } else {
            const FastRowMap& m = s_.Maps[static_cast<size_t>(space)];
            gathered.resize(m.Distinct.size());
            const double* all = Column(reg);
            for (size_t j = 0; j < m.Distinct.size(); ++j) gathered[j] = all[m.Distinct[j]];
            x.Values = gathered.data();
            x.Stride = 1;
        }
        return x;
    }

    // Step i over the rows it changes in (once when it changes in none), its values settled.
    void WorkStep(size_t i) {
        const FastStep& step = f_.Steps[i];
        const size_t reg = f_.Base + i;
        const bool shared = (f_.Uses[i] & changing_) == 0;
        // Steps on numbers written in the formula alone are worked when nothing is kept.
        if (shared && keep_ && (f_.Uses[i] & changed_) == 0) return;
        const int8_t space = shared ? WorkedOnce : s_.MapOf[reg];
        FastRowMap* m = space >= 0 ? &s_.Maps[static_cast<size_t>(space)] : nullptr;
        const size_t n = shared ? 1 : m ? m->Distinct.size() : rows_;
        uint8_t* agree = shared ? &cache_.Members[reg] : m ? m->Members.data() : members_;
        if (shared) cache_.Members[reg] = AllMembers;
        Work(step, Operand(step.A, space, s_.GatherA), Operand(step.B, space, s_.GatherB), n,
             s_.Raw.data(), s_.Holds.data());
        if (step.Kind == FastStepKind::Compare) {
            if (!shared) cache_.Members[reg] = AllMembers;  // it agrees row by row
            const uint8_t* holds = s_.Holds.data();
            for (size_t r = 0; r < n; ++r) agree[r] = static_cast<uint8_t>(agree[r] & holds[r]);
            return;
        }
        double* to = shared ? &cache_.Registers[reg] : m ? Distinct(reg) : Column(reg);
        if (step.Kind != FastStepKind::Round || !KeepRounded(i, n, to, agree))
            Settle(n, f_.StepMembers[i], to, agree);
        if (m) Spread(reg);
    }

    // A Round of a slot's or a step's value: the value reads back as itself, unless it is
    // subnormal, and is kept as it is. False when it must be settled.
    bool KeepRounded(size_t i, size_t n, double* to, uint8_t* agree) {
        if (!AlreadyRounded(f_.Steps[i].A, static_cast<int32_t>(firstSlot_), 1.0)) return false;
        const double* raw = s_.Raw.data();
        for (size_t r = 0; r < n; ++r)
            if (!(std::fabs(raw[r]) >= DBL_MIN || raw[r] == 0)) return false;
        const ClassMembers& recorded = f_.StepMembers[i];
        for (size_t r = 0; r < n; ++r) {
            to[r] = raw[r] + 0.0;  // a zero is kept as +0, as every rounding gives it
            agree[r] = static_cast<uint8_t>(agree[r] & recorded[ValueClass(raw[r])]);
        }
        return true;
    }

    // Each row keeps the members its distinct row of every map agreed with.
    void AgreeWithMaps(size_t maps) {
        for (size_t q = 0; q < maps; ++q) {
            const FastRowMap& m = s_.Maps[q];
            if (!m.Worth) continue;
            // Mostly every distinct row agreed with every member, and there is nothing to take
            // away.
            uint8_t everywhere = AllMembers;
            for (uint8_t agreed : m.Members) everywhere = static_cast<uint8_t>(everywhere & agreed);
            if ((everywhere & f_.Members) == f_.Members) continue;
            uint8_t* members = members_;
            const uint8_t* agreed = m.Members.data();
            const uint32_t* of = m.Of.data();
            for (size_t r = 0, rows = rows_; r < rows; ++r)
                members[r] = static_cast<uint8_t>(members[r] & agreed[of[r]]);
        }
    }

    // The result of every row, and the members every row agreed with through the registers
    // worked once; the cache is kept for the next replay when some member is left.
    void ReadResult() {
        uint8_t same = AllMembers;
        for (size_t reg = firstSlot_; reg < registers_; ++reg)
            if (s_.ColumnOf[reg] == NoColumn)
                same = static_cast<uint8_t>(same & cache_.Members[reg]);
        const RowOperand result = Operand(f_.Result, EveryRow, s_.GatherA);
        double* out = out_;
        uint8_t* members = members_;
        auto finish = [&](size_t r, double x) {
            out[r] = x;
            members[r] =
                static_cast<uint8_t>(members[r] & same & (std::isfinite(x) ? AllMembers : 0));
        };
        if (result.Stride == 1) {
            for (size_t r = 0, rows = rows_; r < rows; ++r)
                finish(r, result.Values[r] * result.Sign);
        } else {
            for (size_t r = 0, rows = rows_; r < rows; ++r) finish(r, result.At(r));
        }
        if (same == 0) return;
        for (size_t k = 0; k < slots_.size(); ++k) {
            cache_.Changed[k] = slots_[k].Stride != 0 ? 1 : 0;
            if (slots_[k].Stride == 0)
                cache_.SlotBits[k] = std::bit_cast<uint64_t>(*slots_[k].Values);
        }
        cache_.Serial = f_.Serial;
    }

    const FastFamily& f_;
    const size_t firstSlot_, registers_;
    const std::span<const FastColumn> slots_;
    const size_t rows_;
    double* const out_;
    uint8_t* const members_;
    FastRowScratch& s_;
    FastRowCache& cache_;
    bool keep_ = false;
    uint64_t changing_ = 0;  // the slots that change from row to row
    uint64_t changed_ = 0;   // the slots that keep a value the cache does not hold
};

}  // namespace

void ReplayFamilyRows(const FastFamily& f, size_t firstSlot, std::span<const FastColumn> slots,
                      std::span<double> out, std::span<uint8_t> members, FastRowScratch& s,
                      FastRowCache& cache) {
    FamilyReplay(f, firstSlot, slots, out, members, s, cache).Run();
}

}  // namespace tolvane
