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
    Options.SetSheetLayout(rows, columns);
    Options.Open(settings);
}

PrintRun PrintDialogModel::Run() const {
    PrintRunInput in = counts_;
    in.StartSlot = Options.GetStartSlot();
    in.FirstLabelOnly = Options.IsFirstLabelOnly();
    return PrintRun(in);
}

bool PrintDialogModel::IsRawRun() const {
    return IsContinuous() && !Target.IsPdf() && Options.DriverIndex >= 0 &&
           Options.DriverIndex < PrintOptions::kWindowsDriver;
}

int32_t PrintDialogModel::RunDriver() const {
    if (!IsContinuous() || Target.IsPdf()) {
        return PrintOptions::kWindowsDriver;
    }
    return Options.DriverIndex;
}

bool PrintDialogModel::CanAccept() const {
    if (Run().LabelsToPrint() == 0) {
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
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string PrintDialogModel::SummaryText() const {
    PrintRun run = Run();
    uint64_t labels = run.LabelsToPrint();
    if (labels == 0) {
        return "No labels to print: no analysis has a container";
    }
    if (DriverEnabled() && !CanAccept()) {
        return "Choose the dot-matrix driver";
    }
    std::string text = CountText(labels, "label", "labels");
    const char* inPdf = Target.IsPdf() ? " in a PDF file" : "";
    uint64_t pages = run.PageCount();
    if (IsRawRun()) {
        return text + " as " + CountText(labels, "raw job", "raw jobs") + " to " + Target.Queue;
    }
    if (IsContinuous()) {
        double inches = 0;
        for (uint64_t n = 1; n <= pages; ++n) {
            inches += run.Page(n)->LengthInches;
        }
        return text + " drawn on " + CountText(pages, "continuous page", "continuous pages") +
               " (" + InchesText(inches) + " inches)" + inPdf;
    }
    uint32_t slot = run.FirstSlot();
    int32_t columns = Options.Columns;
    uint32_t row = (slot - 1) / uint32_t(columns) + 1;
    uint32_t column = (slot - 1) % uint32_t(columns) + 1;
    return text + " on " + CountText(pages, "sheet", "sheets") + inPdf +
           (labels == 1 ? ", at row " : ", starting at row ") + std::to_string(row) + ", column " +
           std::to_string(column);
}

std::vector<SheetCell> PrintDialogModel::FirstSheetCells() const {
    std::vector<SheetCell> cells;
    if (IsContinuous() || Options.Rows <= 0) {
        return cells;
    }
    PrintRun run = Run();
    uint64_t first = run.FirstSlot();
    uint64_t onFirstSheet = run.PageCount() > 0 ? run.Page(1)->LabelCount : 0;
    uint64_t count = uint64_t(Options.Rows) * uint64_t(Options.Columns);
    cells.reserve(count);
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
