// Reading a large settings file: every command reads the settings first, so the time to read
// one grows with the file's size only (50,000 values should take well under a second; a
// reader that looks up each new value in a list took half a minute). Also the cost of a
// rewrite after one changed value.

#include "platform/SettingsStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vintrel;

namespace {

// n values spread over sections of 100, as a settings file that many tools wrote into.
std::string SettingsText(int64_t n) {
    std::string text;
    for (int64_t i = 0; i < n; ++i) {
        if (i % 100 == 0) {
            text += "[Section" + std::to_string(i / 100) + "]\n";
        }
        text += "Name" + std::to_string(i) + "=value of entry " + std::to_string(i) + "\n";
    }
    return text;
}

void ReadSettingsFile(benchmark::State& state) {
    test::TempDir dir;
    const std::string path = dir.File("Vintrel.ini");
    test::Spit(path, SettingsText(state.range(0)));
    for (auto _ : state) {
        SettingsStore store(path);
        benchmark::DoNotOptimize(store.GetString("Section0", "Name0", ""));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadSettingsFile)
    ->RangeMultiplier(5)
    ->Range(400, 50000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void RewriteAfterOneChange(benchmark::State& state) {
    test::TempDir dir;
    const std::string path = dir.File("Vintrel.ini");
    test::Spit(path, SettingsText(state.range(0)));
    SettingsStore store(path);
    int64_t i = 0;
    for (auto _ : state) {
        store.WriteString("Section0", "Name0", std::to_string(++i));
    }
}
BENCHMARK(RewriteAfterOneChange)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
