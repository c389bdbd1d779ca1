// Voltage sweeps of diodelab-cli, in points per second, beside the cost of
// one ReadNumber + FormatNumber pair: a sweep point runs six reads, up to
// seven formats and the arithmetic between them, so its time per point is
// best read as a multiple of that pair.
#include <benchmark/benchmark.h>

#include <string>

#include "CanvasBase.h"
#include "HeadlessHost.h"
#include "Junctions.h"
#include "NumberText.h"
#include "Sweep.h"

namespace {

void FillDefaults(const TJunctionKind &kind, THeadlessHost &host) {
    for (const TInputOption &input : kind.Inputs)
        host.SetFieldText(input.Field, kind.DefaultText(input.Field));
    host.SetRadioButton(schottky_fields::NTypeButton, true);
}

void SweepPoints(benchmark::State &state, const TJunctionKind &kind) {
    TCanvasBase canvas;
    THeadlessHost host(canvas, '.');
    FillDefaults(kind, host);
    // 100,000 points from −10 V towards the diffusion potential, all computed.
    const TSweepRange range = ParseSweep("-10:0.49999:0.0001");
    std::string csv;
    for (auto _ : state) {
        csv.clear();
        AppendCsvHeader(csv, kind);
        RunSweep(kind, host, range, [&](const TSweepRow &row) {
            AppendCsvRow(csv, kind, row);
            if (csv.size() >= 1 << 16) csv.clear(); // as the tool writes out a block
        });
        benchmark::DoNotOptimize(csv);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * range.Points));
}

void BM_PnSweep100k(benchmark::State &state) {
    SweepPoints(state, PnKind());
}
BENCHMARK(BM_PnSweep100k)->Unit(benchmark::kMillisecond);

void BM_SchottkySweep100k(benchmark::State &state) {
    SweepPoints(state, SchottkyKind());
}
BENCHMARK(BM_SchottkySweep100k)->Unit(benchmark::kMillisecond);

void BM_ReadAndFormatPair(benchmark::State &state) {
    const std::string texts[] = {"0.1", "11.8", "0.6", "1e15", "1e18", "-2.5"};
    const double values[] = {885.089458649652, 0.884205253396256, 28.9141201777669,
                             2703.99296071301, 3.86381183375753,  0.0669835350178703};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumber(texts[i % 6]));
        benchmark::DoNotOptimize(FormatNumber(values[i % 6]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAndFormatPair);

} // namespace
