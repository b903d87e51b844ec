// The custody record as data: one record per container in label order, numbers as the labels
// carry them (one number for all when numbering is off), blanks as records, and CSV fields
// quoted where a name holds a comma, a quote or a line end.

#include "custody/CustodyRecords.h"

#include "printing/qt/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vintrel;

TEST(CustodyRecords, FollowTheLabelsNumbersAndBlanks) {
    AppSettings settings;
    test::ProjectParts parts;
    parts.analyses = {{"VOCs", 2}, {"None", 0}, {"Metals", 1}};
    auto doc = test::MakeDoc(settings, parts);
    CustodyRequest request;
    request.BlankSamples = 1;
    request.BlankAnalyses = 1;
    CustodyForm form(*doc, request);
    const auto records = CustodyRecords(form);
    ASSERT_EQ(records.size(), form.RunLabels());
    ASSERT_EQ(records.size(), 12u);  // 3 slots x (2 + 1 + 1 blank)
    struct Row {
        const char* number;
        const char* sample;
        const char* analysis;
        uint64_t k, n;
        bool blankSample, blankAnalysis;
    } rows[] = {
        {"00001001", "MW-1", "VOCs", 1, 2, false, false},
        {"00001002", "MW-1", "VOCs", 2, 2, false, false},
        {"00001003", "MW-1", "Metals", 1, 1, false, false},
        {"00001004", "MW-1", "", 1, 1, false, true},
        {"00001005", "MW-2", "VOCs", 1, 2, false, false},
        {"00001009", "", "VOCs", 1, 2, true, false},
        {"00001012", "", "", 1, 1, true, true},
    };
    for (const Row& r : rows) {
        const auto it = std::find_if(records.begin(), records.end(),
                                     [&](const CustodyRecord& c) { return c.Number == r.number; });
        ASSERT_NE(it, records.end()) << r.number;
        EXPECT_EQ(it->Label, uint64_t(std::stoi(r.number) - 1000)) << r.number;
        EXPECT_EQ(it->Sample, r.sample) << r.number;
        EXPECT_EQ(it->Analysis, r.analysis) << r.number;
        EXPECT_EQ(it->Container, r.k) << r.number;
        EXPECT_EQ(it->Containers, r.n) << r.number;
        EXPECT_EQ(it->BlankSample, r.blankSample) << r.number;
        EXPECT_EQ(it->BlankAnalysis, r.blankAnalysis) << r.number;
    }

    // Numbering off with the bar code on: every label carries the same code, as printed.
    doc->SetSeqOn(0);
    for (const auto& r : CustodyRecords(form)) {
        EXPECT_EQ(r.Number, "00001001");
    }
    doc->SetBarCodeOn(0);
    EXPECT_EQ(CustodyRecords(form)[3].Number, "");
}

TEST(CustodyRecords, CsvIsUtf8WithFieldsQuotedWhereTheyMustBe) {
    CustodyRecord r;
    r.Number = "00000042";
    r.Label = 42;
    r.Sample = "SB-1, \"deep\"";
    r.Matrix = "Soil\xB0";  // Windows-1252 degree sign
    r.Analysis = "Metals";
    r.Container = 1;
    r.Containers = 1;
    r.BlankAnalysis = true;
    const std::string csv = CustodyCsv({r});
    EXPECT_EQ(csv,
              "number,label,sample,matrix,analysis,preservative,container,containers,"
              "blank_sample,blank_analysis,date,time\r\n"
              "00000042,42,\"SB-1, \"\"deep\"\"\",Soil\xC2\xB0,Metals,,1,1,no,yes,,\r\n");
}
