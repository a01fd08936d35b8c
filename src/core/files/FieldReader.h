#pragma once
// Reads the comma-separated fields of a document file held in memory.
//
// Fields are taken in order regardless of line boundaries: a comma or a line end (CR LF, a lone
// CR or a lone LF) ends a field, and blanks before a field are skipped. A field that opens with
// a double quote runs to the next double quote, line ends included; there is no escape. Any
// fault throws FileFault with the kind the user is told about, so a reader can be written as a
// straight sequence of reads; the document procedures catch it at their boundary.

#include <cstddef>
#include <string>
#include <string_view>

#include "port/FileErrors.h"

namespace tolvane {

struct FileFault {
    FileErrorKind kind;
};

class FieldReader {
  public:
    // The reader keeps a view of bytes: they must outlive it.
    explicit FieldReader(std::string_view bytes) : data_(bytes) {}

    // The next field's raw bytes (Windows-1252, quotes removed).
    std::string RawField();
    // The next field as UTF-8 text.
    std::string Text();
    // The next field as a number: empty reads as 0; anything but a number is a type fault
    // (the catch-all kind), a number beyond a double's range an overflow.
    double Number();
    // A number that must be a whole number fitting an int (rounded to the nearest).
    int WholeNumber();
    void Skip(int fields);

    // True when nothing but blanks, line ends and an end-of-file mark is left.
    bool AtEnd() const;
    // Bytes not yet read; lets a reader reject a stored count the rest of the file cannot hold
    // before sizing anything by it.
    size_t Remaining() const { return data_.size() - pos_; }

  private:
    std::string_view data_;
    size_t pos_ = 0;

    void SkipBlanks();
    void EndField();
};

// A number field read the way the reader reads one, for callers that hold the text already.
bool ParseNumberField(std::string_view field, double& value);

}  // namespace tolvane
