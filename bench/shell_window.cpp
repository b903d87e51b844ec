// The desktop program's start-up and project opening, in-process on the offscreen platform:
//   start-up: settings read, window built and shown, both group libraries loaded, with 1,000
//             group files in each library folder;
//   open:     File Open of a project of 100 samples and 100 analyses, tabs rebuilt and loaded.
// Run: build/bench_shell_window (QT_QPA_PLATFORM=offscreen is set when unset).

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "shell/qt/CSampleApp.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using vintrel::test::Spit;

struct Library {
    vintrel::test::TempDir dir;
    std::string ini;
    std::string project;

    Library() {
        char name[64];
        for (int i = 0; i < 1000; ++i) {
            std::snprintf(name, sizeof name, "/Group %04d.sid", i);
            Spit(dir.Path() + name, "Wells\r\nMW-1; Water;\r\nMW-2; Water;\r\nMW-3; Soil;\r\n");
            std::snprintf(name, sizeof name, "/Group %04d.anl", i);
            Spit(dir.Path() + name, "Metals\r\nMetals 6010D; HNO3; 1;\r\nVOCs; HCl; 3;\r\n");
        }
        ini = "[Settings]\nSampleDir=" + dir.Path() + "\nAnalyteDir=" + dir.Path() + "\n";
        project = dir.Path() + "/big.prj";
        std::string bytes = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1001 0 0\r\n100\r\n";
        for (int i = 0; i < 100; ++i) {
            bytes += "Analysis " + std::to_string(i) + "; HCl; 2;\r\n";
        }
        bytes += "100\r\n";
        for (int i = 0; i < 100; ++i) {
            bytes += "MW-" + std::to_string(i) + "; Water;\r\n";
        }
        bytes += "JRK\r\n";
        Spit(project, bytes);
    }
};

Library& Fixture() {
    static Library library;
    return library;
}

void BM_StartUpWithLargeLibraries(benchmark::State& state) {
    vintrel::CollectingReporter quiet;
    vintrel::ScopedReporter scoped(quiet);
    for (auto _ : state) {
        vintrel::SettingsStore store = vintrel::SettingsStore::FromText(Fixture().ini);
        auto app = std::make_unique<vintrel::CSampleApp>(store);
        app->InitInstance({});
        benchmark::DoNotOptimize(app->Library().SampleGroups.size());
        state.PauseTiming();
        if (app->Library().SampleGroups.size() != 1000) {
            state.SkipWithError("the library did not load");
        }
        app->ExitInstance();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithLargeLibraries)->Unit(benchmark::kMillisecond);

void BM_OpenProject100x100(benchmark::State& state) {
    vintrel::CollectingReporter quiet;
    vintrel::ScopedReporter scoped(quiet);
    vintrel::SettingsStore store = vintrel::SettingsStore::FromText(Fixture().ini);
    vintrel::CSampleApp app(store);
    app.InitInstance({});
    QString path = QString::fromStdString(Fixture().project);
    for (auto _ : state) {
        if (!app.OpenDocumentFile(path)) {
            state.SkipWithError("the project did not open");
        }
        QCoreApplication::processEvents();
    }
    app.ExitInstance();
}
BENCHMARK(BM_OpenProject100x100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
