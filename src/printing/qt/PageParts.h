#pragma once
// What the page outputs share: the paper of a run's page, the custody form's page layout, and
// the watch on a run's progress. The printer's outputs live apart from the PDF and PNG ones
// (PrinterPages.cpp), so that a program that only writes files does not load Qt's printing.

#include "printing/DrawnOutput.h"
#include "printing/PrintRun.h"
#include "printing/RunProgress.h"

#include <QPageLayout>
#include <QPageSize>

#include <cstdint>

namespace vintrel {

// The paper of page n: Letter for sheets, 5 inches by the page's length for continuous stock.
inline QPageSize RunPaper(const PrintRun& run, const PagePlan& page) {
    if (!run.IsContinuous()) {
        return QPageSize(QPageSize::Letter);
    }
    return QPageSize(QSizeF(kContinuousWidthInches, page.LengthInches), QPageSize::Inch,
                     QStringLiteral("Continuous"), QPageSize::ExactMatch);
}

// Letter, landscape, no margins: the form counts from the paper's corner.
inline QPageLayout CustodyFormLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

// Passes each drawn label on to the caller's progress and notes when it asked to stop.
class StopWatch {
public:
    explicit StopWatch(const RunProgress& progress) : progress_(progress) {}
    // What DrawPage hears; empty when nobody listens, so drawing pays nothing for it.
    RunProgress PerLabel() {
        if (!progress_) {
            return {};
        }
        return [this](uint64_t done, uint64_t total) {
            stop_ = !progress_(done, total);
            return !stop_;
        };
    }
    // Asked to stop with labels of the run still undrawn.
    bool Stopped(uint64_t done, uint64_t total) const { return stop_ && done < total; }

private:
    const RunProgress& progress_;
    bool stop_ = false;
};

}  // namespace vintrel
