#pragma once
// Scanning images with zbarimg and rasterising PDF pages with pdftoppm, for tests that
// prove a printed bar code reads back.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace vintrel::test {

// The full path of a program found on PATH, or "" when there is none.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

struct ScanResult {
    int status = -1;                 // zbarimg's exit status: 0 found, 4 nothing found
    std::vector<std::string> codes;  // the data of every symbol, in the order reported
    std::string err;
};

// Scans image files with zbarimg; every symbol's data on its own line (no type prefix).
inline ScanResult ScanImages(const std::vector<std::string>& images) {
    ScanResult r;
    std::vector<std::string> argv = {FindProgram("zbarimg"), "--raw", "-q", "--nodbus"};
    argv.insert(argv.end(), images.begin(), images.end());
    ProcessResult p = RunProcess(argv);
    r.status = p.status;
    r.err = p.err;
    std::stringstream lines(p.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            r.codes.push_back(line);
        }
    }
    return r;
}

// Rasterises the first page of a PDF at dpi dots per inch into pngPath; true on success.
inline bool PdfToPng(const std::string& pdfPath, const std::string& pngPath, int dpi) {
    std::string stem = pngPath.substr(0, pngPath.size() - 4);  // pdftoppm adds ".png"
    ProcessResult p = RunProcess(
        {FindProgram("pdftoppm"), "-r", std::to_string(dpi), "-png", "-singlefile", pdfPath, stem});
    return p.status == 0 && ::access(pngPath.c_str(), R_OK) == 0;
}

// Every bar code on every page of the PDF, rasterised at 300 dpi into scratch ("scan-N.png").
inline std::vector<std::string> ScanPdf(const std::string& pdf, const TempDir& scratch) {
    std::string stem = scratch.File("scan");
    RunProcess({FindProgram("pdftoppm"), "-r", "300", "-png", pdf, stem});
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(scratch.Path())) {
        if (e.path().filename().string().rfind("scan", 0) == 0) {
            pages.push_back(e.path().string());
        }
    }
    std::sort(pages.begin(), pages.end());
    return ScanImages(pages).codes;
}

// The PDF's page count as pdfinfo says it, or -1.
inline int PdfPageCount(const std::string& pdf) {
    auto r = RunProcess({FindProgram("pdfinfo"), pdf});
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            return std::stoi(line.substr(6));
        }
    }
    return -1;
}

// Every page of a PDF rasterised by cairo at dpi as stem-N.png, in page order; the same
// pages give the same files, byte for byte.
inline std::vector<std::string> PdfPagesToPng(const std::string& pdfPath, const std::string& stem,
                                              int dpi) {
    ProcessResult p =
        RunProcess({FindProgram("pdftocairo"), "-png", "-r", std::to_string(dpi), pdfPath, stem});
    std::vector<std::string> pages;
    if (p.status != 0) {
        return pages;
    }
    const std::filesystem::path base(stem);
    for (const auto& e : std::filesystem::directory_iterator(base.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind(base.filename().string() + "-", 0) == 0 && e.path().extension() == ".png") {
            pages.push_back(e.path().string());
        }
    }
    // stem-1.png ... stem-9.png, then stem-10.png: by length, then by name.
    std::sort(pages.begin(), pages.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return pages;
}

}  // namespace vintrel::test
