#pragma once
// A note with everything a notes box shows beyond character formatting, for the screenshots:
// raised and lowered text, a bullet and a numbered list, a small table, an Arabic and a
// Chinese phrase.

#include "files/RtfDocument.h"

namespace tolvane::ui {

tolvane::RtfDocument FeaturesNote();

}  // namespace tolvane::ui
