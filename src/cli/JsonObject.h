#pragma once
// Writes one JSON object member by member, for the listings of tolvane-cli show.

#include <iosfwd>
#include <optional>
#include <string_view>

namespace tolvane::cli {

// A JSON string literal of UTF-8 text.
void WriteJsonString(std::ostream& out, std::string_view s);
// The shortest text that reads back as the same double; null for nothing, infinity or NaN.
void WriteJsonNumber(std::ostream& out, std::optional<double> x);

// Opens with "{" and closes with "}" when it goes out of scope.
class JsonObject {
  public:
    explicit JsonObject(std::ostream& out);
    ~JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& Text(std::string_view key, std::string_view value);
    JsonObject& Number(std::string_view key, std::optional<double> value);

  private:
    void Key(std::string_view key);
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace tolvane::cli
