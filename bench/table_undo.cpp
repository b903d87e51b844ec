// What one undo step of a table costs where it is dearest: a table of 10,000 analyses (the
// most an import takes), one cell typed and recorded as the window records it, and a step
// undone and redone.

#include "grid/AnalyteTable.h"
#include "grid/TableChange.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace vintrel {
namespace {

constexpr int kRows = 10000;

struct BigTable : AnalyteTable {
    BigTable() {
        SetUp();
        std::vector<CAnalyte> rows;
        for (int i = 0; i < kRows; ++i) {
            rows.emplace_back("Analysis " + std::to_string(i), "HNO3", 2);
        }
        GrowFor(kRows);
        AppendItems(rows, false);
    }
};

const TruncateDecision kTruncate = [](const std::string&) { return true; };

void TypeAndRecord(benchmark::State& state) {
    BigTable table;
    TableRecorder recorder(table);
    int n = 0;
    for (auto _ : state) {
        table.EnterText(kRows / 2, 2, (n++ % 2) ? "HCl" : "H2SO4", kTruncate);
        benchmark::DoNotOptimize(recorder.Take());
    }
}
BENCHMARK(TypeAndRecord)->Unit(benchmark::kMicrosecond);

void UndoAndRedo(benchmark::State& state) {
    BigTable table;
    TableRecorder recorder(table);
    table.EnterText(kRows / 2, 1, "Mercury 7470A", kTruncate);
    const TableChange step = recorder.Take();
    for (auto _ : state) {
        recorder.Apply(step, false);
        recorder.Apply(step, true);
    }
}
BENCHMARK(UndoAndRedo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vintrel

BENCHMARK_MAIN();
