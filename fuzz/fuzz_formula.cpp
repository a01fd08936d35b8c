// The text evaluator on any formula text: it must give a value or its error marker, never crash,
// loop or read out of bounds. The text is worked twice: alone, and with itself as the unexpanded
// formula that DER and INT read their variable from.

#include <cstdint>
#include <string>

#include "FuzzUi.h"
#include "formula/EvalFormula.h"
#include "workspace/Workspace.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (bool withTwin : {false, true}) {
        Workspace ws;
        ws.Prefs.DisplayPrecision = 0.0001;
        fuzz::FuzzUi ui;
        FormulaContext ctx{ws, ui, {}};
        std::string text = input;
        EvalFormula(ctx, text, withTwin ? std::string_view(input) : std::string_view("Error"));
    }
    return 0;
}
