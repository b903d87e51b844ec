#pragma once
// Where a print run from the window goes: a CUPS destination (drawn pages through its driver,
// or raw jobs on continuous stock) or a PDF file.

#include <string>

namespace vintrel {

struct PrintTarget {
    enum class Kind { Printer, PdfFile };
    Kind kind = Kind::PdfFile;
    std::string Queue;    // Printer: the CUPS destination's name
    std::string PdfPath;  // PdfFile: asked for when the dialog is confirmed

    bool IsPdf() const { return kind == Kind::PdfFile; }
    static PrintTarget Printer(std::string queue) { return {Kind::Printer, std::move(queue), {}}; }
    static PrintTarget Pdf(std::string path = {}) { return {Kind::PdfFile, {}, std::move(path)}; }
};

}  // namespace vintrel
