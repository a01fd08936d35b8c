#pragma once
// The compiled form's inner workings: its tokens, the tapes it records and replays, and the
// working memory of one thread. Included only by the compiled path's own sources; the words
// are those of the glossary in CompiledFormula.h.

#include <array>
#include <cstdint>
#include <vector>

#include "formula/CompiledFormula.h"
#include "formula/Round15.h"

namespace tolvane {

// A number token that no recorded run keeps in a register, and an operand that reads as 0.
inline constexpr int32_t NoRegister = -1;

enum class FastKind : uint8_t {
    Number,
    Plus,
    Minus,
    Multiply,
    Divide,
    IntDivide,
    Power,
    Factorial,
    Open,
    Close,
    Comma,
    Less,
    Greater,
    Equal,
    Function,
    IfOpen,     // "IF("
    Atan2Open,  // "ATAN2("
    Slot,       // "(" + NumberText(variable) + ")"
};

struct FastToken {
    FastKind Kind = FastKind::Number;
    uint8_t Row = 0;                // Function: 1-based row of FunctionTable
    bool Canonical = true;          // Number: its text is NumberText(Value)
    bool AllDigits = false;         // Number written by the user: digits only
    bool ExponentSign = false;      // Number written by the user: a sign after its "E" or "D"
    uint8_t TrailingDigits = 0;     // Number written by the user: digits at its end (at most 255)
    uint32_t Slot = 0;              // Slot: the variable's slot
    int32_t Register = NoRegister;  // Number: where a recorded run keeps its value (FastTape)
    double Value = 0;               // Number: its magnitude (the sign is a token of its own)
};

// A number as an operator reads it: a register, negated when a "-" stood before it; no register
// reads as 0.
struct FastOperand {
    int32_t Register = NoRegister;
    bool Negative = false;
};

enum class FastStepKind : uint8_t {
    Multiply,
    Divide,
    IntDivide,
    Add,
    Subtract,
    Power,
    Function,
    Atan2,
    Round,
    Compare
};

struct FastStep {
    FastStepKind Kind = FastStepKind::Round;
    uint8_t Row = 0;      // Function: its row; Compare: the comparison's FastKind
    bool Chosen = false;  // Compare: its outcome when recorded
    uint8_t Class = 0;    // the sign and notation of the rounded result when recorded
    FastOperand A, B;
};

// The arithmetic of one run of the token steps, in order, with what decided its course: the
// sign and notation of every value and the outcome of every comparison. Replaying it with other
// values is the same run as long as all of those come out the same; otherwise the tokens are
// worked again.
struct FastTape {
    uint64_t Owner = 0;  // the Identity of the compiled formula it belongs to
    bool Valid = false;
    size_t Base = 0;                // registers before this are constants, then slots
    std::vector<double> Registers;  // constants preset
    std::vector<uint8_t> SlotClasses;
    std::vector<FastStep> Steps;  // step i writes register Base + i
    FastOperand Result;
    // Per step, the slots its value depends on (slot k as bit min(k, 63)).
    std::vector<uint64_t> Uses;
    // The registers hold the outcome of a whole replay, for the slot values they hold: steps
    // whose slots kept their values need not be worked again.
    bool Fresh = false;
};

// Per class (NotFiniteClass included), the members of a family that recorded it.
inline constexpr size_t ClassCount = NotFiniteClass + 1;
using ClassMembers = std::array<uint8_t, ClassCount>;

// Tapes of one formula that take the same steps on the same registers and differ only in the
// signs of their values (and so in the "-" before an operand): one replay with signed values
// serves them all. A row it answers must have met, step by step, the sign and notation one of
// the members recorded; that member's replay then gives the very same value.
struct FastFamily {
    uint8_t Members = 0;  // bit t: Tapes[t]
    uint64_t Serial = 0;  // new whenever the family is made, for the caches of its replays
    size_t Base = 0;
    std::vector<double> Registers;  // the numbers written in the formula preset
    // Each operand's Negative: the "-" before it that does not come from its value's own sign.
    std::vector<FastStep> Steps;
    std::vector<uint64_t> Uses;
    FastOperand Result;
    // Per step and per slot, per class (NotFiniteClass included), the members that recorded it.
    std::vector<ClassMembers> StepMembers, SlotMembers;
};

// What a replay over rows left of the registers that were the same in every row: the next
// replay of the same family keeps those whose slots kept their values.
struct FastRowCache {
    uint64_t Serial = 0;             // the family's; 0 when nothing is kept
    std::vector<double> Registers;   // signed
    std::vector<uint8_t> Members;    // per register, the members its value agreed with
    std::vector<uint64_t> SlotBits;  // per slot, its value as bits (when it was the same)
    std::vector<uint8_t> Changed;    // per slot, whether it changed from row to row
};

// Rows of a replay that hold the same values in some of the slots that change (in odometer
// order, a run of two variables repeats the values of the fastest one and keeps those of the
// next one for a stretch): a step that reads only those slots is worked once per distinct row.
struct FastRowMap {
    uint64_t Slots = 0;              // the slots' bits
    std::vector<size_t> Changing;    // the slots compared (those of the changing ones it holds)
    std::vector<uint32_t> Distinct;  // the first row of each distinct set of values
    std::vector<uint32_t> Of;        // per row, its distinct row's place in Distinct
    std::vector<uint8_t> Members;    // per distinct row, the members its steps agreed with
    bool Worth = false;              // few enough distinct rows to be worth working so
};

// A register of a replay over rows that is the same in every row has no column.
inline constexpr int32_t NoColumn = -1;

// Where the operands of a replayed step are read and its result written: in one value worked
// once for all rows, in every row, or (0 and up) in the distinct rows of that row map.
inline constexpr int8_t WorkedOnce = -2;
inline constexpr int8_t EveryRow = -1;

// A row no tape answered, or a tape in no family.
inline constexpr int NoTape = -1;
inline constexpr int8_t NoFamily = -1;

// The tapes a scratch keeps for replaying.
inline constexpr size_t FastTapeCount = 8;

// Working memory of evaluations over many rows at once.
struct FastRowScratch {
    std::vector<int32_t> ColumnOf;  // per register: its column, or NoColumn
    std::vector<double> Columns;    // the values of the registers that change, column by column
    std::vector<double> Raw;        // a step's values before the rounding
    std::vector<uint8_t> Classes;   // the classes of their roundings
    std::vector<uint8_t> Holds;     // whether a step's arithmetic held, per row
    std::vector<double> Row;        // one row's slot values, to work it alone
    std::vector<size_t> Pending;    // rows not answered yet
    std::vector<size_t> Chosen;     // rows to be tried on one course
    std::vector<int> Answered;      // per row, the tape that answered it, or NoTape
    std::vector<int> Course;        // the same for the rows of the evaluation before
    std::vector<int> Courses;       // the families of the tapes in Course, each once
    // Per tape of the formula evaluated, at t + 1, its family; NoFamily at 0, for NoTape.
    std::array<int, FastTapeCount + 1> TapeFamilies{};
    std::vector<FastColumn> Slots;  // the slots of those rows
    std::vector<double> Gathered;   // their values of the slots that change
    std::vector<double> Out;
    std::vector<uint8_t> Members;  // per row, the members of the family it agreed with
    std::vector<FastRowMap> Maps;
    std::vector<int8_t> MapOf;        // per register: its map, or EveryRow
    std::vector<uint8_t> ReadAll;     // per register: whether its values are read in every row
    std::vector<int32_t> DistinctAt;  // per register worked in a map: its place in Distinct
    std::vector<double> DistinctValues;
    std::vector<double> GatherA, GatherB;  // a step's operands at a map's distinct rows
};

// What a FastScratch holds: the working memory of one thread's evaluations.
struct FastState {
    std::vector<std::vector<FastToken>> Levels;  // the text worked at each depth of sub-terms
    std::vector<uint64_t> LastBits;              // per slot: the last value seen, as bits
    std::vector<double> LastRounded;             // per slot: its 15-digit rounding
    std::vector<bool> Seen;
    std::vector<uint8_t> LastClasses;  // per slot: the sign and notation of that rounding
    // The last runs that worked, for replaying: values that cross zero take other courses, and
    // each course keeps its own tape.
    std::array<FastTape, FastTapeCount> Tapes;
    size_t NextTape = 0;  // the one a new recording replaces
    size_t LastTape = 0;  // the one that answered last, tried first
    FastTape Recording;   // the run being worked
    size_t Replayed = 0;  // evaluations answered by replaying, for measurements
    FastRowScratch Rows;
    uint64_t Recordings = 0;
    // The tapes' families, made again after each recording: the family of tape t is
    // Families[FamilyOf[t]], or NoFamily.
    std::array<FastFamily, FastTapeCount> Families;
    std::array<int8_t, FastTapeCount> FamilyOf{};
    std::array<FastRowCache, FastTapeCount> RowCaches;  // per family
    uint64_t FamiliesMade = ~uint64_t{0};               // Recordings when they were made
    uint64_t FamiliesOwner = 0;
    uint64_t FamilySerials = 0;
};

}  // namespace tolvane
