// Raw dot-matrix runs through a private CUPS server to a loopback "printer": 1,000 labels
// as 1,000 jobs (the scheduler holds 500, so the run waits for it to drain) against the
// same bytes as one job. Wall time until the last byte has reached the printer.
//
//   build/bench/bench_raw_jobs            (needs cupsd and lpadmin: make deps)

#include "platform/SettingsStore.h"
#include "printing/CupsRawSink.h"
#include "printing/RunRenderer.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace vintrel;

namespace {

// The run's size; the project below is built to match it: 100 samples (kLabels / 10) against one
// analysis whose count is 10, 100 × 10 = 1000.
constexpr int kLabels = 1000;

std::unique_ptr<CSampleDoc> Project(const AppSettings& settings) {
    auto doc = std::make_unique<CSampleDoc>(settings);
    doc->SetLine1("Harbor Fuels Inc.");
    doc->SetSampledBy("JRK");
    doc->SetLabelType(1);
    doc->SetSeqOn(1);
    doc->SetSeqStart(1001);
    for (int i = 1; i <= kLabels / 10; ++i) {
        doc->Samples.push_back(std::make_unique<CSample>("MW-" + std::to_string(i), "Water"));
    }
    doc->Analyses.push_back(std::make_unique<CAnalyte>("VOCs 8260B", "HCl", 10));
    return doc;
}

// Both benchmarks share this body and differ only in the sink, so the two timings cover the same
// rendered labels.
void Run(benchmark::State& state, bool oneJob) {
    test::TempDir dir;
    // The settings store is installed before AppSettings is built below, and is cleared only after
    // the loop.
    SettingsStore store(dir.File("Vintrel.ini"));
    SetAppSettingsStore(&store);
    test::PrivateCups cups;
    if (!cups.Ok()) {
        state.SkipWithError(cups.Error().c_str());
        return;
    }
    AppSettings settings;
    auto doc = Project(settings);
    RunRenderer renderer(*doc, RunRequest{});
    int queue = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh listener and its own queue (bench1, bench2, …), so nothing
        // left over from an earlier iteration reaches this printer.
        test::LoopbackListener printer(kLabels, std::chrono::seconds(600));
        std::string name = "bench" + std::to_string(++queue), error;
        if (!cups.AddRawQueue(name, printer.Port(), &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The clock starts after the queue exists, so adding the queue is not counted.
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<RawSink> sink;
        if (oneJob) {
            sink = std::make_unique<CupsOneJobSink>(name, "bench.prj (1000 labels)");
        } else {
            sink = std::make_unique<CupsRawSink>(name);
        }
        RawRunResult result = renderer.SendRaw(*sink, 1);
        // Per-label sending expects one job per label (1000); one-job sending expects exactly one.
        size_t jobs = oneJob ? 1 : size_t(kLabels);
        auto got = printer.WaitForJobs(jobs, std::chrono::seconds(600));
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        // Manual time covers sending plus the wait until the printer has every expected job, not
        // just the send call.
        state.SetIterationTime(seconds.count());
        if (!result.Ok() || got.size() != jobs) {
            state.SkipWithError("not every label reached the printer");
            return;
        }
    }
    SetAppSettingsStore(nullptr);
    state.counters["labels"] = kLabels;
}

void PerLabelJobs(benchmark::State& state) {
    Run(state, false);
}
void OneJob(benchmark::State& state) {
    Run(state, true);
}

}  // namespace

// A single iteration each; the per-label run is reported in seconds, the one-job run in
// milliseconds.
BENCHMARK(PerLabelJobs)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(OneJob)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
