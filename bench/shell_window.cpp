// The desktop program's start-up and project opening, in-process on the offscreen platform:
//   start-up: settings read, window built and shown, both group libraries loaded, with 1,000
//             group files in each library folder;
//   open:     File Open of a project of 100 samples and 100 analyses, tabs rebuilt and the
//             Project tab loaded; and the same followed by showing the Sample, Analysis and
//             Preview tabs (both tables filled, the label drawn).
// Opening never asks "Save changes?" here (loading does not mark the project modified); if it
// did, the benchmark stops with an error instead of waiting for an answer.
// Run: build/bench_shell_window (QT_QPA_PLATFORM=offscreen is set when unset).

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "grid/qt/CSampleGrid.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/SampleGridPage.h"
#include "shell/qt/SamplePropertySheet.h"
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

// The real tabs, with a question answered by failing the run rather than by waiting.
struct OpenedApp {
    vintrel::CollectingReporter quiet;
    vintrel::ScopedReporter scoped{quiet};
    vintrel::SettingsStore store = vintrel::SettingsStore::FromText(Fixture().ini);
    vintrel::CSampleApp app{store};
    int questions = 0;

    OpenedApp() {
        app.GetPrompts().askSaveChanges = [this](const QString&) {
            ++questions;
            return QMessageBox::No;
        };
        app.InitInstance({});
    }
    ~OpenedApp() { app.ExitInstance(); }

    bool Open(benchmark::State& state) {
        if (!app.OpenDocumentFile(QString::fromStdString(Fixture().project))) {
            state.SkipWithError("the project did not open");
            return false;
        }
        if (questions != 0) {
            state.SkipWithError("opening asked to save a project nobody changed");
            return false;
        }
        return true;
    }
};

void BM_OpenProject100x100(benchmark::State& state) {
    OpenedApp opened;
    for (auto _ : state) {
        if (!opened.Open(state)) {
            break;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenProject100x100)->Unit(benchmark::kMillisecond);

void BM_OpenProject100x100AndShowEveryTab(benchmark::State& state) {
    OpenedApp opened;
    for (auto _ : state) {
        if (!opened.Open(state)) {
            break;
        }
        vintrel::SamplePropertySheet* sheet = opened.app.View()->Sheet();
        for (int tab = 1; tab < sheet->count(); ++tab) {
            sheet->setCurrentIndex(tab);
            QCoreApplication::processEvents();
        }
        if (opened.app.View()->SamplesPage()->Grid().NextFreeRow() != 101) {
            state.SkipWithError("the Sample tab did not show the 100 samples");
            break;
        }
    }
}
BENCHMARK(BM_OpenProject100x100AndShowEveryTab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
