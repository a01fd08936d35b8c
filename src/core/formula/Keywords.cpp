/*
 * Checks a token against the fixed keyword list by exact, case-sensitive match; an empty token
 * never matches.
 */
#include "formula/Keywords.h"

#include <algorithm>

namespace tolvane {

bool IsKeyword(std::string_view token) {
    return !token.empty() &&
           std::find(KeywordList.begin(), KeywordList.end(), token) != KeywordList.end();
}

}  // namespace tolvane
