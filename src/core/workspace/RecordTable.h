#pragma once
// One record table with the state of the document that holds it.
//
// Records are numbered from 1, as the grid rows that show them. Slots 0 to Rows()+1 exist:
// slot 0 is never shown and slot Rows()+1 is a spare that always holds defaults, so code that
// moves records may read one past the last row.

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

namespace tolvane {

inline constexpr int MinimumRows = 20;

struct DocumentState {
    std::string FileName;      // without folder
    std::string Folder;        // without trailing separator
    std::string BackupFolder;  // folder chosen for the last Backup
    int Saved = 1;             // 1 = no unsaved change
    std::string Stamp;         // "General Date" text of the last change
};

template <class Record>
class RecordTable : public DocumentState {
  public:
    RecordTable() { Resize(MinimumRows); }

    int Rows() const { return rows_; }
    int Count() const { return count_; }

    Record& operator[](int n) {
        assert(n >= 0 && n <= rows_ + 1);
        return slots_[static_cast<size_t>(n)];
    }
    const Record& operator[](int n) const {
        assert(n >= 0 && n <= rows_ + 1);
        return slots_[static_cast<size_t>(n)];
    }

    // Sets the row count; records below the new count stay, new slots (and the spare) get
    // defaults.
    void Resize(int newRows) {
        newRows = std::max(newRows, 0);
        size_t firstNew = static_cast<size_t>(std::min(rows_, newRows)) + 1;
        slots_.resize(static_cast<size_t>(newRows) + 2);
        // The old spare becomes a row when the table grows; whatever was parked there goes.
        for (size_t n = firstNew; n < slots_.size(); ++n) slots_[n] = Record{};
        rows_ = newRows;
        count_ = std::clamp(count_, 1, std::max(rows_, 1));
    }

    // Record count: the number of the last non-blank record, at least 1.
    int MaxCalc() {
        count_ = 1;
        for (int n = rows_; n >= 1; --n) {
            if (!slots_[static_cast<size_t>(n)].IsBlank()) {
                count_ = n;
                break;
            }
        }
        return count_;
    }

    // Entering a cell below the last counted record raises the count to it.
    void RaiseCount(int n) { count_ = std::clamp(std::max(count_, n), 1, std::max(rows_, 1)); }

    void Init(int n) { (*this)[n] = Record{}; }

    // A new document: minimum rows, every record at defaults, count 1.
    void Clear() {
        slots_.assign(static_cast<size_t>(MinimumRows) + 2, Record{});
        rows_ = MinimumRows;
        count_ = 1;
    }

    // Before reading a file that stores `storedCount` records: rows = max(minimum, stored),
    // every record 1..rows+1 at defaults. The count is left for the reader to set.
    void SizeForLoad(int storedCount) {
        int rows = std::max(MinimumRows, storedCount);
        slots_.assign(static_cast<size_t>(rows) + 2, Record{});
        rows_ = rows;
        count_ = 1;
    }

    // Adds one row at the end only when the last row is not blank (Insert, Enter on the last
    // row). Returns whether the table grew.
    bool GrowIfLastRowUsed() {
        if (rows_ >= 1 && slots_[static_cast<size_t>(rows_)].IsBlank()) return false;
        Resize(rows_ + 1);
        return true;
    }

    // After a record was removed: one row fewer, but never below the minimum.
    void ShrinkAfterRemove() {
        int rows = rows_ > 0 ? rows_ - 1 : rows_;
        Resize(std::max(rows, MinimumRows));
    }

    // Sets the count as stored in a file (readers only).
    void SetCount(int n) { count_ = std::clamp(n, 1, std::max(rows_, 1)); }

  private:
    std::vector<Record> slots_;
    int rows_ = 0;
    int count_ = 1;
};

}  // namespace tolvane
