#pragma once
// What the print dialog decides, without its widgets: the choices (PrintOptions and the
// target), what the run will be with them ("42 labels on 3 sheets, starting at row 2,
// column 1"), which cells of the first sheet it fills, and which controls can be used. The
// widgets write the choices in as they change and show the answers.

#include "printing/Calibration.h"
#include "printing/PrintOptions.h"
#include "printing/PrintRun.h"
#include "printing/PrintTarget.h"
#include "printing/RunTextFit.h"
#include "project/AppSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vintrel {

// A cell of the first sheet, as the sheet picture shows it.
enum class SheetCell {
    Skipped,  // before the start slot: already used on a sheet fed again
    Printed,  // this run prints here
    Empty,    // after the run's last label on the first sheet
};

class PrintDialogModel {
public:
    // The dot-matrix drivers, in the list's order (driver number = index).
    static const std::array<const char*, PrintOptions::kDriverCount>& DriverNames();
    // The note under the driver list.
    static const char* DriverNote();

    // counts: the run's counts, sheet size and pitch (StartSlot and FirstLabelOnly are
    // taken from the choices). rows and columns: Down and Across of the label type. Opens
    // the choices as the dialog does: row 1, column 1, all labels, Replace, the remembered
    // report box and, on continuous stock, the remembered driver.
    PrintDialogModel(const PrintRunInput& counts, int32_t rows, int32_t columns,
                     const AppSettings& settings, PrintTarget target = PrintTarget::Pdf());

    PrintOptions Options;
    PrintTarget Target;
    // "Labels from ... to ..." (Options.RangeMode kRangeLabels): positions in the whole run,
    // from 1. They open as the whole run.
    uint64_t RangeFrom = 1;
    uint64_t RangeTo = 0;
    // A raw run to a printer goes as one CUPS job instead of one job per label.
    bool OneJob = false;
    // The stored calibration offsets of the chosen destination (the dialog reads them).
    CalibrationOffsets Offsets;

    bool IsContinuous() const { return Options.IsContinuous(); }
    // The run as the choices make it.
    PrintRun Run() const;
    // Continuous stock to a printer with a raw driver (0 to 3): one raw job per label.
    bool IsRawRun() const;
    // The driver the run uses: on continuous stock the chosen one, except that a PDF can
    // only hold drawn labels (4); on sheets 4.
    int32_t RunDriver() const;

    // Labels in the whole run, whatever part of it is chosen.
    uint64_t WholeRunLabels() const;
    bool IsLabelRange() const { return Options.RangeMode == PrintOptions::kRangeLabels; }
    // Why the typed range cannot be printed ("Labels from 15 to 50: the run has 42 labels"),
    // or empty.
    std::string RangeError() const;
    // The run prints only part of its labels. The summary report describes a whole run, so a
    // part writes none.
    bool IsPartial() const;
    bool ReportAllowed() const { return !IsPartial(); }
    bool WritesReport() const { return Options.SummaryOn != 0 && ReportAllowed(); }
    // Said beside the greyed report box while only part of the run is chosen; else empty.
    const char* ReportNote() const;
    // The raw run goes to the printer as one job.
    bool SendsOneJob() const { return OneJob && IsRawRun(); }
    bool OneJobShown() const { return DriverShown(); }
    bool OneJobEnabled() const { return IsRawRun(); }

    // The destination whose calibration offsets apply: the queue, or "PDF".
    std::string CalibrationDestination() const;
    // Offsets move drawn labels; raw printer codes carry no positions.
    bool OffsetsApply() const { return !IsRawRun(); }
    // The offsets the run uses (none for raw jobs).
    CalibrationOffsets RunOffsets() const {
        return OffsetsApply() ? Offsets : CalibrationOffsets{};
    }
    // "Calibration: 0.05 in right, 0.10 in up", "Calibration: none".
    std::string OffsetsText() const;

    // The line above OK, in Windows-1252 (a queue name is ASCII), followed by a line naming
    // the analyses that get no labels because they have no containers.
    std::string SummaryText() const;
    // "Mercury 7470A has no containers: no labels for it", "A and B have no containers: no
    // labels for them"; empty when every analysis has a container, and when none has (the
    // summary says that already).
    std::string NoContainersText() const;
    // The run's texts cut at the label's edge even narrowed (the window measures them).
    RunTextFit CutTexts;
    // "3 labels have text that does not fit" ("1 label has ..."), counted among the labels
    // the choices print; empty when none has, and for a raw run, which prints characters,
    // not drawn text.
    std::string CutTextLine() const;
    // What the "Show..." list holds: label, field and text, at most limit rows; empty when
    // CutTextLine is.
    std::vector<CutTextRow> CutTextRows(size_t limit) const;

    // Rows x Columns cells of the first sheet, row by row; empty on continuous stock.
    std::vector<SheetCell> FirstSheetCells() const;
    // Picks the start slot from a cell of the sheet picture (0-based, row by row); a cell
    // outside the sheet changes nothing.
    void PickCell(int64_t cell);

    // Enabling rules.
    bool ReportModeEnabled() const { return Options.ReportModeEnabled() && ReportAllowed(); }
    bool StartSlotShown() const { return !IsContinuous(); }
    bool DriverShown() const { return IsContinuous(); }
    // A PDF takes drawn labels whatever the driver, so the list has nothing to decide then.
    bool DriverEnabled() const { return IsContinuous() && !Target.IsPdf(); }
    // Printer properties exist only for a printer.
    bool SetupEnabled() const { return !Target.IsPdf(); }
    bool RangeFieldsEnabled() const { return IsLabelRange(); }
    // OK needs labels to print, a range within the run and, for continuous stock to a
    // printer, a driver.
    bool CanAccept() const;

    // Group box title and the text before the start fields or the driver list.
    const char* OptionsTitle() const;
    const char* StartLabelText() const;

    // OK: the remembered report box and, on continuous stock, the driver.
    void Accept(AppSettings& settings) const { Options.Accept(settings); }

private:
    std::string RunText() const;

    PrintRunInput counts_;
};

// "1 label" / "42 labels".
std::string CountText(uint64_t n, const char* one, const char* many);
// A length in inches with at most one decimal: "43", "40.4".
std::string InchesText(double inches);

}  // namespace vintrel
