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
