// Text machinery beside the C library doing the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <strings.h>

#include "framework/core/YMessage.h"
#include "framework/core/YString.h"

namespace
{
// Runs formatting, comparing and appending in pairs: one benchmark on the YString code, one on a
// standard library routine given the same values, so the two timings of a pair can be set side by
// side. Results pass through DoNotOptimize, without which the compiler could drop the work.
void BM_YStringFormatter(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
    {
        ++i;
        benchmark::DoNotOptimize(YFormat("Value {0} of {1;.2}", i, 0.5 * i));
    }
}
BENCHMARK(BM_YStringFormatter);

void BM_Reference_snprintf(benchmark::State& state)
{
    int i = 0;
    char buffer[64];
    for (auto _ : state)
    {
        ++i;
        std::snprintf(buffer, sizeof buffer, "Value %d of %.2f", i, 0.5 * i);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_Reference_snprintf);

void BM_YStringCompare(benchmark::State& state)
{
    const YString a = YString::CopyText("Parameter Gain Left Channel");
    const YString b = YString::CopyText("parameter gain left channeL");
    for (auto _ : state)
        benchmark::DoNotOptimize(YString::Compare(a, b));
}
BENCHMARK(BM_YStringCompare);

void BM_Reference_strcasecmp(benchmark::State& state)
{
    const char* a = "Parameter Gain Left Channel";
    const char* b = "parameter gain left channeL";
    for (auto _ : state)
    {
        // Passing the pointers themselves through DoNotOptimize hides that they point at known
        // literals; otherwise the compiler could work out the comparison ahead of time.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(strcasecmp(a, b));
    }
}
BENCHMARK(BM_Reference_strcasecmp);

void BM_YStringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new string in each pass puts construction, growth from empty to 2000 characters and
        // destruction inside the timing.
        YString text;
        for (int i = 0; i < 1000; ++i)
            text.AppendText("ab");
        benchmark::DoNotOptimize(text.Length());
    }
}
BENCHMARK(BM_YStringAppend);

void BM_Reference_u16stringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::u16string text;
        for (int i = 0; i < 1000; ++i)
            text += u"ab";
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_Reference_u16stringAppend);
} // namespace
