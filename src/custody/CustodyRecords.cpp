/*
 * Turns a custody form into data: the records come from a print run built with the form's own
 * blank counts, so each label of the run becomes one record, in run order. CustodyCsv and
 * CustodyJson then write those records as UTF-8. LabelNumber and CsvField are the shared per-field
 * helpers, and CustodyCsvColumns names the CSV columns in the order CustodyCsv writes them.
 */
#include "custody/CustodyRecords.h"

#include "platform/Cp1252.h"
#include "platform/Saturate.h"
#include "platform/Strings.h"
#include "printing/RunCursor.h"
#include "printing/RunRenderer.h"

#include <nlohmann/json.hpp>

namespace vintrel {

std::string LabelNumber(const CSampleDoc& doc, uint64_t labelIndex) {
    const bool seqOn = doc.GetSeqOn() != 0;
    // A label with neither numbering nor a bar code has no number, so the record's Number stays
    // empty.
    if (!seqOn && doc.GetBarCodeOn() == 0) {
        return {};
    }
    // As the labels step it: only numbering moves the number on.
    const int64_t number = int64_t(doc.GetSeqStart()) + (seqOn ? int64_t(labelIndex) : 0);
    // The sum is clamped to the int32 range before formatting, so 1001 comes out as "00001001".
    return Format("%08d", SaturateToInt32(number));
}

std::vector<CustodyRecord> CustodyRecords(const CustodyForm& form) {
    const CSampleDoc& doc = form.Doc();
    RunRequest request;
    request.BlankSamples = form.Request().BlankSamples;
    request.BlankAnalyses = form.Request().BlankAnalyses;
    // The run is rebuilt from the form's blank counts only. It must match the labels' run, since
    // it decides which sample and analysis each record names.
    const PrintRun run(MakeRunInput(doc, request));
    std::vector<CustodyRecord> records;
    records.reserve(size_t(run.LabelCount()));
    for (RunCursor c(run); !c.AtEnd(); c.Next()) {
        const RunLabel& at = c.Label();
        CustodyRecord r;
        r.Number = LabelNumber(doc, at.Index);
        // Index is counted from 0 in the run, while records count labels from 1.
        r.Label = at.Index + 1;
        r.BlankSample = at.BlankSample;
        r.BlankAnalysis = at.BlankAnalysis;
        if (!at.BlankSample) {
            r.Sample = doc.Samples[at.Sample]->GetName();
            r.Matrix = doc.Samples[at.Sample]->GetMatrix();
        }
        // A blank column has no analysis behind it, so its label is taken as container 1 of 1.
        if (at.BlankAnalysis) {
            r.Container = r.Containers = 1;
        } else {
            r.Analysis = doc.Analyses[at.Analysis]->GetName();
            r.Preservative = doc.Analyses[at.Analysis]->GetPreservative();
            r.Container = at.Container + 1;
            r.Containers = form.Containers(at.Analysis);
        }
        // Every record, blank rows included, carries the request's date and time, which are empty
        // when they are left to write in.
        r.Date = form.Request().DateText;
        r.Time = form.Request().TimeText;
        records.push_back(std::move(r));
    }
    return records;
}

std::string CsvField(const std::string& cp1252) {
    std::string utf8 = Cp1252ToUtf8(cp1252);
    // The text is converted before it is checked, and the quote doubling below works on UTF-8
    // bytes. Multi-byte characters pass through unchanged because none of their bytes is a comma,
    // quote, CR or LF.
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        return utf8;
    }
    std::string quoted = "\"";
    for (char c : utf8) {
        quoted += c;
        // A quote is doubled inside the quoted field: He said "hi" becomes "He said ""hi""".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

const std::vector<std::string>& CustodyCsvColumns() {
    // Built once on first call. The order here must stay the order of the fields CustodyCsv writes
    // for each record.
    static const std::vector<std::string> columns = {
        "number",    "label",      "sample",       "matrix",         "analysis", "preservative",
        "container", "containers", "blank_sample", "blank_analysis", "date",     "time"};
    return columns;
}

namespace {

const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

}  // namespace

std::string CustodyCsv(const std::vector<CustodyRecord>& records) {
    std::string out;
    for (const std::string& c : CustodyCsvColumns()) {
        // The empty check puts no comma before the first column name.
        out += (out.empty() ? "" : ",") + c;
    }
    out += "\r\n";
    for (const CustodyRecord& r : records) {
        // Numbers go out unquoted and the flags as yes/no. Every line, the last included, ends in
        // CRLF.
        out += CsvField(r.Number) + "," + std::to_string(r.Label) + "," + CsvField(r.Sample) + "," +
               CsvField(r.Matrix) + "," + CsvField(r.Analysis) + "," + CsvField(r.Preservative) +
               "," + std::to_string(r.Container) + "," + std::to_string(r.Containers) + "," +
               YesNo(r.BlankSample) + "," + YesNo(r.BlankAnalysis) + "," + CsvField(r.Date) + "," +
               CsvField(r.Time) + "\r\n";
    }
    return out;
}

std::string CustodyJson(const CustodyForm& form, const std::vector<CustodyRecord>& records,
                        const CustodyValues& checklist) {
    using Json = nlohmann::ordered_json;
    const CSampleDoc& doc = form.Doc();
    auto text = [](const std::string& cp1252) { return Cp1252ToUtf8(cp1252); };
    Json project = Json::object();
    project["lines"] = Json::array(
        {text(doc.GetLine1()), text(doc.GetLine2()), text(doc.GetLine3()), text(doc.GetLine4())});
    project["sampled_by"] = text(doc.GetSampledBy());
    project["date"] = text(form.Request().DateText);
    project["time"] = text(form.Request().TimeText);
    project["form_printed"] = text(form.Request().PrintedDate);
    Json values = Json::object();
    for (const auto& [key, value] : checklist) {
        // A repeated checklist key keeps its first position and takes the last value.
        values[key] = text(value);
    }
    Json containers = Json::array();
    for (const CustodyRecord& r : records) {
        Json c = Json::object();
        c["number"] = text(r.Number);
        c["label"] = r.Label;
        c["sample"] = text(r.Sample);
        c["matrix"] = text(r.Matrix);
        c["analysis"] = text(r.Analysis);
        c["preservative"] = text(r.Preservative);
        c["container"] = r.Container;
        c["containers"] = r.Containers;
        c["blank_sample"] = r.BlankSample;
        c["blank_analysis"] = r.BlankAnalysis;
        c["date"] = text(r.Date);
        c["time"] = text(r.Time);
        containers.push_back(std::move(c));
    }
    Json out = Json::object();
    out["format"] = "vintrel-custody";
    out["version"] = 1;
    out["project"] = std::move(project);
    out["checklist"] = std::move(values);
    // GrandTotal counts only the named samples' named analyses. With blank rows or columns, the
    // containers array below holds more entries than this total.
    out["total_containers"] = form.GrandTotal();
    out["containers"] = std::move(containers);
    return out.dump(2) + "\n";
}

}  // namespace vintrel
