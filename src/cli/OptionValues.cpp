/*
 * Shares option parsing between commands: RefusedValue forms the error text, and ParsePrecision
 * maps the three digit choices to their display precisions.
 */
#include "OptionValues.h"

#include "workspace/FormatValue.h"

namespace tolvane::cli {

std::string RefusedValue(std::string_view option, std::string_view takes,
                         const std::string* value) {
    std::string fault = std::string(option) + " takes " + std::string(takes);
    // With a value it reads "--precision takes 3, 5 or 9, not '4'"; without one, the text stops
    // before the comma.
    if (value) fault += ", not '" + *value + "'";
    return fault;
}

std::string ParsePrecision(const std::vector<std::string>& args, size_t& i, double& precision) {
    constexpr std::string_view Takes = "3, 5 or 9";
    if (i + 1 >= args.size()) return RefusedValue("--precision", Takes, nullptr);
    // i moves past the value even when the value is refused.
    const std::string& digits = args[++i];
    if (digits == "3")
        precision = Precision3;
    else if (digits == "5")
        precision = Precision5;
    else if (digits == "9")
        precision = Precision9;
    else
        return RefusedValue("--precision", Takes, &digits);
    return {};
}

}  // namespace tolvane::cli
