#pragma once
// Builds the bytes of a document file: fields separated by commas, lines ended by CR LF, texts
// between double quotes in Windows-1252, numbers as NumberText writes them.
//
// A text field has no way to hold a double quote (a reader would end the field there), so each
// one is written as two apostrophes: 5" (inches) stays readable as 5'' and never turns into 5'
// (feet). Texts without double quotes are written unchanged.

#include <string>
#include <string_view>

namespace tolvane {

class FieldWriter {
  public:
    FieldWriter& Text(std::string_view utf8);
    FieldWriter& Number(double value);
    FieldWriter& Empty();
    // Ends the line: CR LF, and the next field starts a new line without a comma.
    FieldWriter& EndLine();

    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
    bool lineStarted_ = false;

    void Separate();
};

// The text as it is stored in a text field (double quotes replaced, see above).
std::string StorableText(std::string_view utf8);

}  // namespace tolvane
