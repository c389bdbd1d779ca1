// ReadNumber against strtod and FormatNumber against snprintf("%.15g"), on
// the same inputs in one run. The ratio of each pair is what matters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "NumberText.h"

namespace {

std::vector<double> SampleValues() {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 20);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    return values;
}

std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts;
    for (double v : SampleValues()) texts.push_back(FormatNumber(v));
    return texts;
}

void BM_ReadNumber(benchmark::State &state) {
    const auto texts = SampleTexts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ReadNumber(texts[i++ & 1023]));
}
BENCHMARK(BM_ReadNumber);

void BM_strtod(benchmark::State &state) {
    const auto texts = SampleTexts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[i++ & 1023].c_str(), nullptr));
}
BENCHMARK(BM_strtod);

void BM_FormatNumber(benchmark::State &state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FormatNumber(values[i++ & 1023]));
}
BENCHMARK(BM_FormatNumber);

void BM_snprintf(benchmark::State &state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.15g", values[i++ & 1023]);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_snprintf);

} // namespace
