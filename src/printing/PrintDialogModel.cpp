/*
 * Answers the print dialog's questions from its current choices. Each answer builds a fresh
 * PrintRun from the stored counts, the Options and the typed range, so nothing is cached and every
 * answer follows the latest edit. RangeError decides whether the typed range is used: Run,
 * IsPartial and the cut-text lines apply it only when it is empty, and otherwise keep the range
 * fields the counts came with. RunText words the run one way for each kind: raw jobs to a queue,
 * drawn continuous pages with their total length, or sheets with the first slot's row and column.
 */
#include "printing/PrintDialogModel.h"

#include "platform/Strings.h"

#include <cmath>

namespace vintrel {

const std::array<const char*, PrintOptions::kDriverCount>& PrintDialogModel::DriverNames() {
    static const std::array<const char*, PrintOptions::kDriverCount> names = {
        "Epson 9-pin compatible", "Epson 24-pin compatible", "IBM Proprinter", "Generic 9-pin",
        "Windows driver"};
    return names;
}

const char* PrintDialogModel::DriverNote() {
    return "Select the appropriate printer driver for the Dot Matrix printer.  \n"
           "NOTE:  Selecting Windows driver may not render labels properly.";
}

PrintDialogModel::PrintDialogModel(const PrintRunInput& counts, int32_t rows, int32_t columns,
                                   const AppSettings& settings, PrintTarget target)
    : Target(std::move(target)), counts_(counts) {
    // The layout must come first, because Open calls IsContinuous, which reads Columns, to decide
    // whether to restore the remembered driver.
    Options.SetSheetLayout(rows, columns);
    Options.Open(settings);
    // RangeTo opens at the whole run, so choosing the range mode starts as "1 to N", which is
    // already valid.
    RangeTo = WholeRunLabels();
}

PrintRun PrintDialogModel::Run() const {
    PrintRunInput in = counts_;
    in.StartSlot = Options.GetStartSlot();
    in.FirstLabelOnly = Options.IsFirstLabelOnly();
    // An invalid range is not applied. A valid one goes from 1-based and inclusive to a 0-based
    // first and a count: 15 to 20 gives RangeFirst 14 and RangeCount 6.
    if (IsLabelRange() && RangeError().empty()) {
        in.RangeFirst = RangeFrom - 1;
        in.RangeCount = RangeTo - RangeFrom + 1;
    }
    return PrintRun(in);
}

uint64_t PrintDialogModel::WholeRunLabels() const {
    PrintRunInput in = counts_;
    in.RangeFirst = 0;
    // Starting at 0 with the largest count covers every label, whatever range the stored counts
    // carry, so LabelCount is the size of the whole run.
    in.RangeCount = UINT64_MAX;
    return PrintRun(in).LabelCount();
}

std::string PrintDialogModel::RangeError() const {
    if (!IsLabelRange()) {
        return {};
    }
    const std::string range =
        "Labels from " + std::to_string(RangeFrom) + " to " + std::to_string(RangeTo);
    // The checks run in this order, so a start of 0 is reported before an inverted range. On a run
    // of 42 labels, 15 to 50 passes the first two checks and fails here with "the run has 42
    // labels".
    if (RangeFrom < 1) {
        return range + ": labels are counted from 1";
    }
    if (RangeFrom > RangeTo) {
        return range + ": the first must not come after the last";
    }
    const uint64_t whole = WholeRunLabels();
    if (RangeTo > whole) {
        return range + ": the run has " + CountText(whole, "label", "labels");
    }
    return {};
}

bool PrintDialogModel::IsPartial() const {
    // RangeError is checked before Run, so an invalid range never counts as partial.
    return IsLabelRange() && RangeError().empty() && Run().IsPartial();
}

const char* PrintDialogModel::ReportNote() const {
    return ReportAllowed() ? "" : "Not written for part of a run.";
}

std::string PrintDialogModel::CalibrationDestination() const {
    return Target.IsPdf() ? std::string(kPdfDestination) : Target.Queue;
}

std::string PrintDialogModel::OffsetsText() const {
    if (!OffsetsApply()) {
        return "Calibration: raw printer codes are not moved";
    }
    std::string moves;
    // Skips a zero offset and joins the rest with commas. The sign picks the word: positive X is
    // right and negative X is left, positive Y is down and negative Y is up.
    auto add = [&moves](double inches, const char* plus, const char* minus) {
        if (inches == 0) {
            return;
        }
        moves += (moves.empty() ? "" : ", ") + FormatOffset(std::fabs(inches)) + " in " +
                 (inches > 0 ? plus : minus);
    };
    add(Offsets.XInches, "right", "left");
    add(Offsets.YInches, "down", "up");
    return "Calibration: " + (moves.empty() ? std::string("none") : moves);
}

bool PrintDialogModel::IsRawRun() const {
    // Driver 4 draws labels, so only 0 to 3 are raw. A PDF is never raw, and -1 (no driver chosen)
    // is not raw either.
    return IsContinuous() && !Target.IsPdf() && Options.DriverIndex >= 0 &&
           Options.DriverIndex < PrintOptions::kWindowsDriver;
}

int32_t PrintDialogModel::RunDriver() const {
    // Sheets and PDF output always use the drawing driver 4. Otherwise the chosen index is
    // returned as it is, which may be -1.
    if (!IsContinuous() || Target.IsPdf()) {
        return PrintOptions::kWindowsDriver;
    }
    return Options.DriverIndex;
}

bool PrintDialogModel::CanAccept() const {
    // By the time the driver is checked, the range and the label count have passed. The driver
    // index only matters while the list is enabled.
    if (!RangeError().empty() || Run().LabelsToPrint() == 0) {
        return false;
    }
    return !DriverEnabled() ||
           (Options.DriverIndex >= 0 && Options.DriverIndex < PrintOptions::kDriverCount);
}

std::string CountText(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string InchesText(double inches) {
    std::string text = Format("%.1f", inches);
    // Drops a trailing ".0", so 43.0 gives "43" and 40.4 stays "40.4".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string PrintDialogModel::SummaryText() const {
    std::string text = RunText();
    if (std::string none = NoContainersText(); !none.empty()) {
        text += "\n" + none;
    }
    return text;
}

std::string PrintDialogModel::NoContainersText() const {
    std::vector<std::string> names;
    const size_t count = counts_.Containers.size();
    for (size_t j = 0; j < count; ++j) {
        // A count below 1 means no containers. A missing or empty name becomes "Analysis" with its
        // 1-based position.
        if (counts_.Containers[j] < 1) {
            names.push_back(j < counts_.AnalysisNames.size() && !counts_.AnalysisNames[j].empty()
                                ? counts_.AnalysisNames[j]
                                : "Analysis " + std::to_string(j + 1));
        }
    }
    // Returns empty when none is missing or all are; in the second case RunText already says "No
    // labels to print". Three names read "A, B and C".
    if (names.empty() || names.size() == count) {
        return {};
    }
    std::string list = names[0];
    for (size_t k = 1; k < names.size(); ++k) {
        list += (k + 1 == names.size() ? " and " : ", ") + names[k];
    }
    return names.size() == 1 ? list + " has no containers: no labels for it"
                             : list + " have no containers: no labels for them";
}

std::string PrintDialogModel::CutTextLine() const {
    // A raw run prints characters, not drawn text, and an invalid range has no labels to count, so
    // both give no line.
    if (IsRawRun() || !RangeError().empty() || !CutTexts.AnyCut()) {
        return {};
    }
    const uint64_t n = CutTexts.CutLabels(Run());
    if (n == 0) {
        return {};
    }
    return CountText(n, "label", "labels") + (n == 1 ? " has" : " have") +
           " text that does not fit";
}

std::vector<CutTextRow> PrintDialogModel::CutTextRows(size_t limit) const {
    if (IsRawRun() || !RangeError().empty()) {
        return {};
    }
    return CutTexts.Rows(Run(), limit);
}

std::string PrintDialogModel::RunText() const {
    if (std::string error = RangeError(); !error.empty()) {
        return error;
    }
    PrintRun run = Run();
    uint64_t labels = run.LabelsToPrint();
    if (labels == 0) {
        return "No labels to print: no analysis has a container";
    }
    // The range and the label count have passed at this point, so only a missing driver can make
    // CanAccept false here.
    if (DriverEnabled() && !CanAccept()) {
        return "Choose the dot-matrix driver";
    }
    std::string text = CountText(labels, "label", "labels");
    if (run.IsPartial() && IsLabelRange()) {
        // Which labels of the whole run: the numbers a reprint is checked against.
        text += labels == 1 ? " (" + std::to_string(RangeFrom)
                            : " (" + std::to_string(RangeFrom) + " to " + std::to_string(RangeTo);
        text += " of " + std::to_string(run.LabelCount()) + ")";
    }
    const char* inPdf = Target.IsPdf() ? " in a PDF file" : "";
    uint64_t pages = run.PageCount();
    // One raw job for the whole run when SendsOneJob holds, else one job per label.
    if (IsRawRun()) {
        if (SendsOneJob()) {
            return text + " as 1 job to " + Target.Queue;
        }
        return text + " as " + CountText(labels, "raw job", "raw jobs") + " to " + Target.Queue;
    }
    if (IsContinuous()) {
        double inches = 0;
        // Pages are numbered from 1. Their lengths add up to the run's total length of stock.
        for (uint64_t n = 1; n <= pages; ++n) {
            inches += run.Page(n)->LengthInches;
        }
        return text + " drawn on " + CountText(pages, "continuous page", "continuous pages") +
               " (" + InchesText(inches) + " inches)" + inPdf;
    }
    uint32_t slot = run.FirstSlot();
    int32_t columns = Options.Columns;
    // Sheets have more than one column here, so the division is defined. With 4 columns, slot 6 is
    // row 2, column 2.
    uint32_t row = (slot - 1) / uint32_t(columns) + 1;
    uint32_t column = (slot - 1) % uint32_t(columns) + 1;
    return text + " on " + CountText(pages, "sheet", "sheets") + inPdf +
           (labels == 1 ? ", at row " : ", starting at row ") + std::to_string(row) + ", column " +
           std::to_string(column);
}

std::vector<SheetCell> PrintDialogModel::FirstSheetCells() const {
    std::vector<SheetCell> cells;
    // Rows at 0 or below would make no cells.
    if (IsContinuous() || Options.Rows <= 0) {
        return cells;
    }
    PrintRun run = Run();
    uint64_t first = run.FirstSlot();
    // The number of labels that go on the first sheet, starting at the first slot.
    uint64_t onFirstSheet = run.PageCount() > 0 ? run.Page(1)->LabelCount : 0;
    uint64_t count = uint64_t(Options.Rows) * uint64_t(Options.Columns);
    cells.reserve(count);
    // On a sheet of 3 rows by 2 columns with first slot 3 and 2 labels on the first sheet, the
    // cells read Skipped, Skipped, Printed, Printed, Empty, Empty.
    for (uint64_t slot = 1; slot <= count; ++slot) {
        if (slot < first) {
            cells.push_back(SheetCell::Skipped);
        } else if (slot < first + onFirstSheet) {
            cells.push_back(SheetCell::Printed);
        } else {
            cells.push_back(SheetCell::Empty);
        }
    }
    return cells;
}

void PrintDialogModel::PickCell(int64_t cell) {
    // The cell is 0-based and counted row by row. With 3 columns, cell 4 becomes row 2, column 2.
    if (IsContinuous() || cell < 0 || cell >= int64_t(Options.Rows) * Options.Columns) {
        return;
    }
    Options.StartRow = int32_t(cell / Options.Columns) + 1;
    Options.StartColumn = int32_t(cell % Options.Columns) + 1;
}

const char* PrintDialogModel::OptionsTitle() const {
    return IsContinuous() ? "Dot Matrix Printer Options" : "Laser Label options";
}

const char* PrintDialogModel::StartLabelText() const {
    return IsContinuous() ? "Dot Matrix Driver:" : "Start printing at label:";
}

}  // namespace vintrel
