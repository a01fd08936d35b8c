#include "calc/CalcRun.h"

#include <chrono>

#include "workspace/RecordNames.h"

namespace tolvane {

CalcRun::CalcRun(Workspace& ws, Ui& ui, WorkspaceEvents& events)
    : Ws(ws), UserUi(ui), Events(events), Ctx{ws, ui, {}} {
    // Counted from the run's start: the note works in single precision, which keeps
    // milliseconds only for small numbers of seconds.
    double start = SteadySeconds();
    Clock = [start] { return SteadySeconds() - start; };
}

void CalcRun::SetCaption(std::string text) {
    Caption = std::move(text);
    UserUi.ProgressCaption(Caption);
}

std::string CalcRun::RecordName() {
    return std::string(TrimmedName(Record().Name));
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tolvane
