#pragma once
// The options with a value that more than one command takes, and how a refused value reads.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::cli {

// What a refused value of `option` reads as: the value, when there was one, and what is taken.
std::string RefusedValue(std::string_view option, std::string_view takes, const std::string* value);

// --precision 3|5|9 read from args[i + 1], moving i past it. Returns what is wrong, or "" when
// the value is taken.
std::string ParsePrecision(const std::vector<std::string>& args, size_t& i, double& precision);

}  // namespace tolvane::cli
