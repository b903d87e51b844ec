// The tabs' interactive costs: redrawing the Preview tab (target under 16 ms, one frame) and
// pasting 100 spreadsheet rows of two columns into the Sample table (target under 100 ms),
// each through the page as the user reaches it, including the store into the document.
//
//   build/bench/bench_pages      (runs offscreen when there is no display)

#include "grid/qt/CSampleGrid.h"
#include "labels/qt/CLabelSizeDialog.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/SampleGridPage.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vintrel {
namespace {

// A full repaint of the shown page (background, frame, label), as after a type change.
void BM_PreviewRedraw(benchmark::State& state) {
    AppSettings settings;
    CSampleDoc doc(settings);
    doc.SetLabelType(int32_t(state.range(0)));
    doc.SetSeqOn(1);
    doc.SetBarCodeOn(1);
    doc.SetSeqStart(42);
    doc.SetLine1("Quillory Environmental, 1200 Harbour Road");
    doc.Samples.push_back(std::make_unique<CSample>("MW-01 shallow well", "Water"));
    doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    PreviewPage page(settings);
    page.resize(640, 400);
    page.show();
    page.LoadPreview(doc);
    QApplication::processEvents();
    for (auto _ : state) {
        page.repaint();
    }
}
BENCHMARK(BM_PreviewRedraw)->Arg(9)->Arg(15)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PasteHundredSampleRows(benchmark::State& state) {
    QString rows;
    for (int i = 1; i <= 100; ++i)
        rows += QString("MW-%1 monitoring well\tWater\r\n").arg(i);
    QApplication::clipboard()->setText(rows);
    AppSettings settings;
    CSampleDoc doc(settings);
    SampleGridPage page;
    QObject::connect(&page, &SamplePage::PageNotify, [&](int, int store) {
        if (store)
            page.StoreSamples(doc);
    });
    page.resize(640, 400);
    page.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        page.Grid().ClearRows();
        page.Grid().ShowCell(1, 1);
        state.ResumeTiming();
        if (!page.Grid().PasteSelection())
            state.SkipWithError("paste refused");
        QApplication::processEvents();
    }
    if (doc.Samples.size() != 100)
        state.SkipWithError("not 100 samples stored");
}
BENCHMARK(BM_PasteHundredSampleRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vintrel

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
