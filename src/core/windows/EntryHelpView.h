#pragma once
// What the data-entry help window shows, as its controller tells it.

#include <string_view>

namespace tolvane {

class EntryHelpView {
  public:
    virtual ~EntryHelpView() = default;

    virtual void SetHelpText(std::string_view text) = 0;
    // Shown (in front of the others) or hidden.
    virtual void ShowHelp(bool shown) = 0;
};

}  // namespace tolvane
