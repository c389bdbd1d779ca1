// The pn junction's Run on six arbitrary field texts (see RunFuzzing.h).
#include "PnRun.h"
#include "RunFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::InitializeRunFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::TRunInput input = fuzz::SplitRunInput(data, size);
    TPnState state;
    fuzz::CheckRun(
        input, 7, [](THeadlessHost &) {}, [&](THeadlessHost &host) { RunPn(state, host); });
    return 0;
}
