// The model's work per keystroke: seven texts and four selections in, every shown text out.

#include "model/parse_count.h"
#include "model/recalculation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_WholeRecalculation(benchmark::State& state)
{
    const orvenly::RecalcInputs inputs = orvenly::DefaultInputs(0);
    for (auto _ : state) {
        orvenly::DisplayedResult shown = orvenly::Present(inputs);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WholeRecalculation);

// The same, with the result's strings kept from one keystroke to the next.
void BM_WholeRecalculationReusingStorage(benchmark::State& state)
{
    const orvenly::RecalcInputs inputs = orvenly::DefaultInputs(0);
    orvenly::DisplayedResult shown;
    for (auto _ : state) {
        orvenly::Present(inputs, shown);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WholeRecalculationReusingStorage);

void BM_WholeRecalculationWithMessage(benchmark::State& state)
{
    orvenly::RecalcInputs inputs = orvenly::DefaultInputs(0);
    inputs.waflReserve = "";
    for (auto _ : state) {
        orvenly::DisplayedResult shown = orvenly::Present(inputs);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WholeRecalculationWithMessage);

// The two steps apart: reading the texts, and computing on values read once.
void BM_ReadInputs(benchmark::State& state)
{
    const orvenly::RecalcInputs inputs = orvenly::DefaultInputs(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvenly::ReadInputs(inputs));
}
BENCHMARK(BM_ReadInputs);

void BM_ComputeTyped(benchmark::State& state)
{
    const orvenly::Reading reading = orvenly::ReadInputs(orvenly::DefaultInputs(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(orvenly::Compute(reading.inputs));
}
BENCHMARK(BM_ComputeTyped);

void BM_Evaluate(benchmark::State& state)
{
    const orvenly::RecalcInputs inputs = orvenly::DefaultInputs(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvenly::Evaluate(inputs));
}
BENCHMARK(BM_Evaluate);

// A pasted megabyte of digits must not make typing sluggish.
void BM_ParseMegabyte(benchmark::State& state)
{
    const std::string text = std::string(1 << 20, '0') + "14";
    for (auto _ : state)
        benchmark::DoNotOptimize(orvenly::ParseCount(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMegabyte)->Unit(benchmark::kMicrosecond);

} // namespace
