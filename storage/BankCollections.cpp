// The bank's answer for the ready-made programs of a model. It lives here, beside the
// collections it hands out, because the runtime library does not reach the user's program
// folder.

#include "MicrocodeBank.h"
#include "ProgramCollections.h"

std::vector<ProgramCollection> MicrocodeBank::collections(const CalculatorModel& model) const {
    return ProgramLibrary::collections(model);
}
