#include "formula/DerivativeTerms.h"

#include <algorithm>

#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "workspace/NumberText.h"

namespace tolvane {

namespace {

std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The records named in `term` written out, those already being written out (`open`) standing
// as their solved value.
bool WriteOutRecords(const Workspace& ws, const SolvedRecords& solved, std::string& term,
                     std::vector<int>& open) {
    size_t p = 0, end = 0;
    while (NextNameToken(term, p, end)) {
        const std::string name = term.substr(p, end - p);
        int w = FindRecord(ws, name);
        if (w == 0) {
            p = end;
            continue;
        }
        std::string written;
        auto slot = static_cast<size_t>(w);
        if (std::find(open.begin(), open.end(), w) != open.end()) {
            if (slot >= solved.Names.size() || solved.Names[slot] != name) {
                p = end;
                continue;
            }
            written = NumberText(solved.Values[slot]);
        } else {
            written = WithoutBlanks(ws.Work[w].Formula);
            open.push_back(w);
            bool fits = WriteOutRecords(ws, solved, written, open);
            open.pop_back();
            if (!fits) return false;
        }
        // A term that is the name alone takes the formula as it stands, so that a formula that
        // is itself a DER or INT is read as one. Written in here alone, and passed over: what it
        // holds is written out already.
        if (p != 0 || end != term.size()) written = "(" + written + ")";
        term.replace(p, end - p, written);
        if (term.size() > MaxWrittenOutTerm) return false;
        p += written.size();
    }
    return true;
}

}  // namespace

bool WriteOutDerivativeTerms(const Workspace& ws, const SolvedRecords& solved, std::string& twin) {
    for (size_t at = twin.find("DER("); at != std::string::npos; at = twin.find("DER(", at + 1)) {
        size_t inside = at + 4;
        size_t close = MatchingParenthesis(twin, inside - 1);
        if (close == NoPosition) return true;  // the evaluator reports the broken form
        size_t comma = DepthZeroComma(std::string_view(twin).substr(inside, close - inside), 0);
        if (comma == NoPosition) return true;
        std::string term = twin.substr(inside, comma);
        std::vector<int> open;
        if (!WriteOutRecords(ws, solved, term, open)) return false;
        twin.replace(inside, comma, term);
    }
    return true;
}

}  // namespace tolvane
