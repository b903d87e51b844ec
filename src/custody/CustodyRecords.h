#pragma once
// The custody record as data: one record per container, in the order the labels print, each
// with the number exactly as its bar code carries it. The same run plan as the labels' decides
// which sample and analysis each container is, so the records and the labels cannot differ.
// CSV and JSON are UTF-8; their columns and keys keep their order from one version to the
// next (new ones are only ever added at the end).

#include "custody/CustodyForm.h"
#include "project/CSampleDoc.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vintrel {

struct CustodyRecord {
    // What the label's bar code carries ("00001001"); without a bar code the number the label
    // prints; empty when the label has neither.
    std::string Number;
    uint64_t Label = 0;                                  // the label's place in the run, from 1
    std::string Sample, Matrix, Analysis, Preservative;  // Windows-1252; empty when blank
    uint64_t Container = 0;                              // k of Containers, from 1
    uint64_t Containers = 0;                             // n
    bool BlankSample = false;
    bool BlankAnalysis = false;
    std::string Date, Time;  // as the labels print them; empty when written in
    bool operator==(const CustodyRecord&) const = default;
};

// Every container of the form's run (its blank rows and columns too), in label order.
std::vector<CustodyRecord> CustodyRecords(const CustodyForm& form);

// What a container's number is on its label: the bar code's data, else the printed number.
std::string LabelNumber(const CSampleDoc& doc, uint64_t labelIndex);

// A CSV field of Windows-1252 text: UTF-8, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& cp1252);

// The columns of the CSV, in order.
const std::vector<std::string>& CustodyCsvColumns();

// The records as CSV (RFC 4180: a header line, CRLF line ends, quotes where needed).
std::string CustodyCsv(const std::vector<CustodyRecord>& records);

// Values of the form's checklist, by key ("coc_number", ...), in their order on the form.
using CustodyValues = std::vector<std::pair<std::string, std::string>>;

// The records as one JSON document: the project's lines, the sampler, the date and time,
// the checklist values and the containers.
std::string CustodyJson(const CustodyForm& form, const std::vector<CustodyRecord>& records,
                        const CustodyValues& checklist);

}  // namespace vintrel
