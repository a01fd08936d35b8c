/*
 * Finds the name tokens of a formula and looks names up in the workspace. NextNameToken passes
 * over operators, exponent markers and numbers, so callers only get candidate names. FindRecord
 * and FindVariable search 1-based and return 0 when nothing matches.
 */
#include "formula/FormulaTokens.h"

#include "workspace/RecordNames.h"

namespace tolvane {

bool IsNumberToken(std::string_view token) {
    if (token.empty() || !(IsDigit(token[0]) || token[0] == '.')) return false;
    // Signs break tokens, so "1E+5" arrives as "1E" and "5", and both pass.
    return token.find_first_not_of("E.0123456789") == std::string_view::npos;
}

bool IsExponentSign(const std::string& text, size_t p) {
    if (p == 0 || p + 1 >= text.size() || text[p] != 'E') return false;
    char prev = text[p - 1], next = text[p + 1];
    return (IsDigit(prev) || prev == '.') && (next == '+' || next == '-' || IsDigit(next));
}

bool NextNameToken(const std::string& text, size_t& p, size_t& end) {
    while (p < text.size()) {
        while (p + 1 < text.size() && (IsTokenBreaker(text[p]) || IsExponentSign(text, p))) ++p;
        end = p;
        while (end < text.size() && !IsTokenBreaker(text[end])) ++end;
        if (end == p) {  // an operator as the last character
            ++p;
            continue;
        }
        if (IsNumberToken(std::string_view(text).substr(p, end - p))) {
            p = end;
            continue;
        }
        return true;
    }
    return false;
}

int FindRecord(const Workspace& ws, std::string_view name) {
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        std::string_view n = TrimmedName(ws.Work[r].Name);
        // A blank record name is skipped, so an empty name never matches.
        if (!n.empty() && n == name) return r;
    }
    return 0;
}

int FindVariable(const Workspace& ws, std::string_view name) {
    for (int v = 1; v <= ws.Var.Count(); ++v) {
        const std::string& n = ws.Var[v].Name;
        if (!n.empty() && n == name) return v;
    }
    return 0;
}

}  // namespace tolvane
