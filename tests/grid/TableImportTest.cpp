// Sample and analysis lists from spreadsheet files: formats, encodings, and refusals that
// name the file, line and field.

#include "grid/TableImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vintrel;

namespace {

std::vector<std::pair<std::string, std::string>> Samples(const TableImport<CSample>& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const CSample& s : r.Records) {
        out.push_back({s.GetName(), s.GetMatrix()});
    }
    return out;
}

// A sample list of n rows, "W-1,Water" and on.
std::string Rows(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += "W-" + std::to_string(i) + ",Water\n";
    }
    return text;
}

}  // namespace

TEST(TableImport, TakesEveryRowUpToTheLimitWhateverTheTableHoldsAlready) {
    // The table's 100 rows are where it starts, not a limit: the table grows.
    for (auto [rows, used] : {std::pair{150, 0}, std::pair{kMaxImportRows, 99}}) {
        TableImport<CSample> r = ImportSamples(Rows(rows), "s.csv", used, 100);
        ASSERT_TRUE(r.Ok) << rows << ": " << r.Error;
        ASSERT_EQ(r.Records.size(), size_t(rows));
        EXPECT_EQ(r.Records.back().GetName(), "W-" + std::to_string(rows));
        EXPECT_EQ(r.Records.back().GetMatrix(), "Water");
    }
}

TEST(TableImport, SplitsCsvAndTsvAsSpreadsheetsWriteThem) {
    struct Case {
        const char* what;
        std::string text;
        char delimiter;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"quotes, commas, doubled quotes, CR LF",
         "\"MW-1, north\",Water\r\n\"The \"\"old\"\" well\",Soil\r\nplain,\"\"\r\n",
         ',',
         {{"MW-1, north", "Water"}, {"The \"old\" well", "Soil"}, {"plain", ""}}},
        {"a line break inside quotes stays in the field; no final line end",
         "a,\"two\nlines\"\nb,c",
         ',',
         {{"a", "two\nlines"}, {"b", "c"}}},
        {"tabs make it tab-separated; commas are text",
         "Smith, J.\tSoil\nx\t\"q\tr\"\n",
         '\t',
         {{"Smith, J.", "Soil"}, {"x", "q\tr"}}},
        {"old Mac line ends and blank lines", "a,b\r\rc,d\r", ',', {{"a", "b"}, {""}, {"c", "d"}}},
    };
    for (const Case& c : cases) {
        DelimitedText out;
        std::string error;
        ASSERT_TRUE(SplitDelimited(c.text, out, error)) << c.what << ": " << error;
        EXPECT_EQ(out.Delimiter, c.delimiter) << c.what;
        std::vector<std::vector<std::string>> rows;
        for (const auto& r : out.Rows) {
            rows.push_back(r.Fields);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // A record that spans lines is numbered by the line it starts on.
    DelimitedText out;
    std::string error;
    ASSERT_TRUE(SplitDelimited("a\n\"b\nc\"\nd\n", out, error));
    ASSERT_EQ(out.Rows.size(), 3u);
    EXPECT_EQ(out.Rows[2].Line, 4);

    for (auto [text, why] : {std::pair{"a\n\"open,b\n", "line 2: a quoted field is not closed"},
                             std::pair{"\"x\"y,z\n", "line 1: text after the closing quote"}}) {
        EXPECT_FALSE(SplitDelimited(text, out, error)) << text;
        EXPECT_EQ(error.rfind(why, 0), 0u) << error;
    }
}

TEST(TableImport, ReadsUtf8WithOrWithoutMarkAndWindows1252) {
    const std::string expected =
        "Jos\xE9 Pe\xF1"
        "a";  // Windows-1252, as the project holds it
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8",
         "Jos\xC3\xA9 Pe\xC3\xB1"
         "a,Water\n"},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBFJos\xC3\xA9 Pe\xC3\xB1"
         "a,Water\n"},
        {"Windows-1252",
         "Jos\xE9 Pe\xF1"
         "a,Water\n"},
    };
    for (const Case& c : cases) {
        TableImport<CSample> r = ImportSamples(c.bytes, "s.csv", 0, 100);
        ASSERT_TRUE(r.Ok) << c.what << ": " << r.Error;
        EXPECT_EQ(Samples(r),
                  (std::vector<std::pair<std::string, std::string>>{{expected, "Water"}}))
            << c.what;
    }
}

TEST(TableImport, RowsGetTheChecksAndDefaultsOfTypedRows) {
    // A header row is skipped; an analysis without a count gets 1 as a typed one does; blanks
    // around fields and blank lines go.
    TableImport<CAnalyte> a = ImportAnalyses(
        "Analysis,Preservative,Containers\n VOCs 8260B , HCl ,3\n\nMetals,HNO3\n,,\n", "a.csv", 2,
        100);
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_TRUE(a.HadHeader);
    ASSERT_EQ(a.Records.size(), 2u);
    EXPECT_EQ(a.Records[0].GetName(), "VOCs 8260B");
    EXPECT_EQ(a.Records[0].GetPreservative(), "HCl");
    EXPECT_EQ(a.Records[0].GetContainers(), 3);
    EXPECT_EQ(a.Records[1].GetName(), "Metals");
    EXPECT_EQ(a.Records[1].GetContainers(), 1);

    TableImport<CSample> s = ImportSamples("name\tmatrix\nMW-1\t\n", "s.tsv", 0, 100, "Soil");
    ASSERT_TRUE(s.Ok) << s.Error;
    EXPECT_TRUE(s.HadHeader);
    EXPECT_EQ(s.Delimiter, '\t');
    EXPECT_EQ(Samples(s), (std::vector<std::pair<std::string, std::string>>{{"MW-1", "Soil"}}));

    struct Refused {
        const char* what;
        std::string text;
        int used;
        std::string error;  // how it begins
    } refused[] = {
        {"a name over 38 characters", "MW-1,Water\n" + std::string(39, 'x') + ",Water\n", 0,
         "s.csv: line 2, field Sample: "},
        {"a matrix over 5 characters", "MW-1,Groundwater\n", 0, "s.csv: line 1, field Matrix: "},
        {"a semicolon the project file cannot hold", "MW;1,Water\n", 0,
         "s.csv: line 1, field Sample: "},
        {"a line break in a quoted name", "\"MW\n1\",Water\n", 0, "s.csv: line 1, field Sample: "},
        {"a character Windows-1252 lacks", "MW-1 \xE2\x9C\x93,Water\n", 0,
         "s.csv: line 1, field Sample: "},
        {"a row without a name", "MW-1,Water\n,Soil\n", 0, "s.csv: line 2, field Sample: "},
        {"more fields than columns", "MW-1,Water,extra\n", 0, "s.csv: line 1, field 3: "},
        {"more rows than an import takes", Rows(kMaxImportRows + 1), 0,
         "s.csv: the list has 10001 rows; an import takes at most 10000"},
        {"nothing but a header", "Sample,Matrix\n\n", 0, "s.csv: no samples to import"},
        {"an unclosed quote", "\"MW-1,Water\n", 0, "s.csv: line 1: a quoted field"},
    };
    for (const Refused& r : refused) {
        TableImport<CSample> out = ImportSamples(r.text, "s.csv", r.used, 100);
        EXPECT_FALSE(out.Ok) << r.what;
        EXPECT_TRUE(out.Records.empty()) << r.what;
        EXPECT_EQ(out.Error.rfind(r.error, 0), 0u) << r.what << ": " << out.Error;
    }
    for (auto [text, error] : {std::pair{"Metals,HNO3,0\n", "a.csv: line 1, field Containers: "},
                               std::pair{"Metals,HNO3,two\n", "a.csv: line 1, field Containers: "},
                               std::pair{"Metals,HNO3,2,x\n", "a.csv: line 1, field 4: "}}) {
        TableImport<CAnalyte> out = ImportAnalyses(text, "a.csv", 0, 100);
        EXPECT_FALSE(out.Ok) << text;
        EXPECT_EQ(out.Error.rfind(error, 0), 0u) << text << ": " << out.Error;
    }
}
