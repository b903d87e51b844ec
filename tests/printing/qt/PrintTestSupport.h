#pragma once
// What the window-printing tests share: settings kept in a temporary file, small projects
// built in memory, and PDFs read back with poppler and zbarimg.

#include "platform/SettingsStore.h"
#include "platform/Strings.h"
#include "printing/RawSink.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vintrel::test {

// A temporary settings file installed as the application's store for one test.
class ScopedSettings {
public:
    ScopedSettings() : store_(dir_.File("Vintrel.ini")) { SetAppSettingsStore(&store_); }
    ~ScopedSettings() { SetAppSettingsStore(nullptr); }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    SettingsStore store_;
};

struct ProjectParts {
    int32_t labelType = 9;
    std::vector<std::string> samples = {"MW-1", "MW-2"};
    std::vector<std::pair<std::string, int32_t>> analyses = {{"VOCs 8260B", 3}, {"Metals", 1}};
    int32_t seqStart = 1001;
};

inline std::unique_ptr<CSampleDoc> MakeDoc(const AppSettings& settings, const ProjectParts& p) {
    auto doc = std::make_unique<CSampleDoc>(settings);
    doc->SetLine1("Harbor Fuels Inc.");
    doc->SetLine2("Former Bulk Terminal");
    doc->SetSampledBy("JRK");
    doc->SetLabelType(p.labelType);
    doc->SetSeqOn(1);
    doc->SetBarCodeOn(1);
    doc->SetSeqStart(p.seqStart);
    for (const auto& s : p.samples) {
        doc->Samples.push_back(std::make_unique<CSample>(s, "Water"));
    }
    for (const auto& [name, n] : p.analyses) {
        doc->Analyses.push_back(std::make_unique<CAnalyte>(name, "HCl", n));
    }
    return doc;
}

inline int PdfPages(const std::string& pdf) {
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

// Every bar code on every page of the PDF, rasterised at 300 dpi into scratch.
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

// "00001001", "00001002", ...: the numbers a run from first prints.
inline std::set<std::string> Numbers(long long first, long long count) {
    std::set<std::string> out;
    for (long long n = first; n < first + count; ++n) {
        out.insert(Format("%08lld", n));
    }
    return out;
}

// Keeps every raw stream of a run, in order: the bytes a printer should receive.
class KeptStreams : public RawSink {
public:
    std::string Destination() const override { return "kept"; }
    std::vector<std::string> streams;

protected:
    bool DoSend(const std::string& bytes, std::string&) override {
        streams.push_back(bytes);
        return true;
    }
};

}  // namespace vintrel::test
