#pragma once
// The core's texts are UTF-8; the windows show them as QStrings.

#include <QString>
#include <string_view>

namespace tolvane::ui {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tolvane::ui
