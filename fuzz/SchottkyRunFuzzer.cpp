// The Schottky junction's Run on six arbitrary field texts, n- or p-type (see
// RunFuzzing.h).
#include <string>

#include "RunFuzzing.h"
#include "SchottkyRun.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::InitializeRunFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::TRunInput input = fuzz::SplitRunInput(data, size);
    const bool pType = input.Options.find('p') != std::string::npos;
    TSchottkyState state;
    fuzz::CheckRun(
        input, 3,
        [&](THeadlessHost &host) {
            host.SetRadioButton(schottky_fields::NTypeButton, !pType);
            host.SetRadioButton(schottky_fields::PTypeButton, pType);
        },
        [&](THeadlessHost &host) { RunSchottky(state, host); });
    return 0;
}
