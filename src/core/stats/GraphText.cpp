/*
 * Writes and reads the GraphText format. GraphEntryText writes one entry's fields, with '@' before
 * each number, and closes the entry with "@#". ParseGraphText finds each span from '&' to '#',
 * splits it at '@', and reads the fields by position, so a short or garbled entry still parses
 * into an entry. GraphCount only counts '&' characters and does not parse anything.
 */
#include "stats/GraphText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "workspace/NumberText.h"

namespace tolvane {

namespace {

void AppendNumber(std::string& out, double x) {
    char buf[NumberTextMax];
    out += '@';
    // NumberTextTo writes into the fixed buffer and returns the number of characters used.
    out.append(buf, NumberTextTo(buf, x));
}

// Values outside the int range, NaN included, read as 0.
int ToInt(double x) {
    if (!(std::fabs(x) < static_cast<double>(std::numeric_limits<int>::max()))) return 0;
    return static_cast<int>(std::lround(x));
}

}  // namespace

std::string GraphEntryText(const GraphEntry& e) {
    size_t n = e.Low.size();
    // Scan is the first field, so it is written without a leading '@'.
    std::string out = "&" + NumberText(e.Scan) + "@" + e.Scale + "@" + e.VarName;
    AppendNumber(out, e.VarNum);
    AppendNumber(out, e.GraphNum);
    AppendNumber(out, e.VarMin);
    AppendNumber(out, e.VarMax);
    AppendNumber(out, static_cast<double>(n));
    // Field 8 is always "0", and the parser never reads it.
    out += "@0@" + e.RecName;
    AppendNumber(out, e.RecMin);
    AppendNumber(out, e.RecMax);
    for (size_t k = 0; k < n; ++k) {
        AppendNumber(out, e.Low[k]);
        // When High or Mid is shorter than Low, the missing entries are written as the
        // unreached-column values, -1E+30 and 0.
        AppendNumber(out, k < e.High.size() ? e.High[k] : -1e30);
        AppendNumber(out, k < e.Mid.size() ? e.Mid[k] : 0.0);
    }
    return out + "@#";
}

int GraphCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '&'));
}

std::vector<GraphEntry> ParseGraphText(std::string_view text) {
    std::vector<GraphEntry> entries;
    size_t pos = 0;
    while ((pos = text.find('&', pos)) != std::string_view::npos) {
        // An entry without a closing '#' runs to the end of the text.
        size_t end = text.find('#', pos + 1);
        std::string_view body = text.substr(
            pos + 1, end == std::string_view::npos ? std::string_view::npos : end - pos - 1);
        // The next search starts just past this entry's '#'.
        pos = end == std::string_view::npos ? text.size() : end + 1;

        std::vector<std::string_view> f;
        size_t start = 0;
        for (;;) {
            size_t at = body.find('@', start);
            f.push_back(body.substr(
                start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
        // A missing field reads as empty, and number() turns anything that gives a non-finite
        // value into 0.
        auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string_view(); };
        auto number = [&](size_t i) {
            double x = NumberValue(field(i));
            return std::isfinite(x) ? x : 0.0;
        };

        GraphEntry e;
        e.Scan = ToInt(number(0));
        e.Scale = std::string(field(1));
        e.VarName = std::string(field(2));
        e.VarNum = ToInt(number(3));
        e.GraphNum = ToInt(number(4));
        e.VarMin = number(5);
        e.VarMax = number(6);
        // A negative N is read as 0.
        e.N = std::max(0, ToInt(number(7)));
        e.RecName = std::string(field(9));
        e.RecMin = number(10);
        e.RecMax = number(11);
        // The closing "@#" leaves one empty field after the last triple.
        size_t triples = f.size() > 12 ? (f.size() - 12) / 3 : 0;
        // Capped at N, so extra fields are ignored and a large N never makes the vectors longer
        // than the text supplies.
        triples = std::min(triples, static_cast<size_t>(e.N));
        for (size_t k = 0; k < triples; ++k) {
            e.Low.push_back(number(12 + 3 * k));
            e.High.push_back(number(13 + 3 * k));
            e.Mid.push_back(number(14 + 3 * k));
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace tolvane
