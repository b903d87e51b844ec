// Sample and analysis lists from spreadsheet files: formats, encodings, and refusals that
// name the file, line and field.

#include "grid/TableImport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vintrel;

namespace {

// Flattens the import into (name, matrix) pairs, kept in the order of Records, so one EXPECT_EQ
// can compare a whole list and print both sides when they differ.
std::vector<std::pair<std::string, std::string>> Samples(const TableImport<CSample>& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const CSample& s : r.Records) {
        out.push_back({s.GetName(), s.GetMatrix()});
    }
    return out;
}

// A sample list of n rows, "W-1,Water" and on.
std::string Rows(int n) {
    // Rows(2) gives "W-1,Water\nW-2,Water\n": every line, the last included, ends in a line break,
    // and the last name tells how many lines were read.
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += "W-" + std::to_string(i) + ",Water\n";
    }
    return text;
}

}  // namespace

// Two runs must both import everything: 150 rows into an empty table, and kMaxImportRows rows
// while 99 are in use. Neither the rows in use nor the 100 passed with them caps the count.
// Checking the last record shows that the final line came through whole.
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

// Each case states which delimiter the split must detect and the fields of every row. In the last
// case a lone CR ends a line, so "\r\r" gives an empty line, kept here as a row of one empty field
// {""}.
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
        // ASSERT stops the whole test at the first case that fails to split, since the checks
        // below would otherwise read a half-filled out.
        ASSERT_TRUE(SplitDelimited(c.text, out, error)) << c.what << ": " << error;
        EXPECT_EQ(out.Delimiter, c.delimiter) << c.what;
        std::vector<std::vector<std::string>> rows;
        // Only the fields are compared here; the Line numbers of the rows are checked on their own
        // below.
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
        // out and error are reused from above; after a failed split only the return value and the
        // message are checked.
        EXPECT_FALSE(SplitDelimited(text, out, error)) << text;
        EXPECT_EQ(error.rfind(why, 0), 0u) << error;
    }
}

TEST(TableImport, ReadsUtf8WithOrWithoutMarkAndWindows1252) {
    // All three encodings of the same text must come out as these single-byte Windows-1252 bytes.
    // The UTF-8 sequences are narrowed and the UTF-8 mark is dropped, so none of it reaches the
    // name.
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
        // The rows in use (0) and the 100 passed with them cannot cause a refusal for a one-line
        // list.
        TableImport<CSample> r = ImportSamples(c.bytes, "s.csv", 0, 100);
        ASSERT_TRUE(r.Ok) << c.what << ": " << r.Error;
        EXPECT_EQ(Samples(r),
                  (std::vector<std::pair<std::string, std::string>>{{expected, "Water"}}))
            << c.what;
    }
}

// Here "used" is 2 and the list still imports. ",,\n" is a row whose fields are all blank and is
// dropped like the empty line, which is why only two records remain. " 1" shows that blanks around
// a count are trimmed before it is read.
TEST(TableImport, RowsGetTheChecksAndDefaultsOfTypedRows) {
    // A header row is skipped; blanks around fields and blank lines go.
    TableImport<CAnalyte> a = ImportAnalyses(
        "Analysis,Preservative,Containers\n VOCs 8260B , HCl ,3\n\nMetals,HNO3, 1\n,,\n", "a.csv",
        2, 100);
    ASSERT_TRUE(a.Ok) << a.Error;
    EXPECT_TRUE(a.HadHeader);
    ASSERT_EQ(a.Records.size(), 2u);
    EXPECT_EQ(a.Records[0].GetName(), "VOCs 8260B");
    EXPECT_EQ(a.Records[0].GetPreservative(), "HCl");
    EXPECT_EQ(a.Records[0].GetContainers(), 3);
    EXPECT_EQ(a.Records[1].GetName(), "Metals");
    EXPECT_EQ(a.Records[1].GetContainers(), 1);

    // The last argument, "Soil", fills the matrix of a row that leaves it empty: "MW-1\t" has an
    // empty second field. The tab in the header row makes the whole list tab-separated.
    TableImport<CSample> s = ImportSamples("name\tmatrix\nMW-1\t\n", "s.tsv", 0, 100, "Soil");
    ASSERT_TRUE(s.Ok) << s.Error;
    EXPECT_TRUE(s.HadHeader);
    EXPECT_EQ(s.Delimiter, '\t');
    EXPECT_EQ(Samples(s), (std::vector<std::pair<std::string, std::string>>{{"MW-1", "Soil"}}));

    // Each refusal begins with the file, then the line, then the field, named by its column. A
    // field beyond the last column is named by its number instead. The limits traced here are 38
    // characters for a name (39 is refused) and 5 for a matrix ("Groundwater" is refused).
    // kMaxImportRows + 1 rows must produce a message reading 10001 and 10000.
    struct Refused {
        const char* what;
        std::string text;
        int used;
        std::string error;  // how it begins
    } refused[] = {
        {"a name over 38 characters", "MW-1,Water\n" + std::string(39, 'x') + ",Water\n", 0,
         "s.csv: line 2, field Sample: "},
        {"a matrix over 5 characters", "MW-1,Groundwater\n", 0, "s.csv: line 1, field Matrix: "},
        {"a semicolon the project file cannot hold", "MW-1,Water\nMW;1,Water\n", 0,
         "s.csv: line 2, field Sample: "},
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
    // Every refusal also leaves Records empty: a list with one bad line imports nothing at all.
    for (const Refused& r : refused) {
        TableImport<CSample> out = ImportSamples(r.text, "s.csv", r.used, 100);
        EXPECT_FALSE(out.Ok) << r.what;
        EXPECT_TRUE(out.Records.empty()) << r.what;
        EXPECT_EQ(out.Error.rfind(r.error, 0), 0u) << r.what << ": " << out.Error;
    }
    // Analyses have three columns, so a fourth field is named "field 4". A count of 0 and a count
    // written in words are both refused under Containers.
    for (auto [text, error] : {std::pair{"Metals,HNO3,0\n", "a.csv: line 1, field Containers: "},
                               std::pair{"Metals,HNO3,two\n", "a.csv: line 1, field Containers: "},
                               std::pair{"Metals,HNO3,2,x\n", "a.csv: line 1, field 4: "}}) {
        TableImport<CAnalyte> out = ImportAnalyses(text, "a.csv", 0, 100);
        EXPECT_FALSE(out.Ok) << text;
        EXPECT_EQ(out.Error.rfind(error, 0), 0u) << text << ": " << out.Error;
    }
}

TEST(TableImport, EveryRefusedLineIsNamedAndTruncateCutsOnlyWhatIsTooLong) {
    // 30 letters plus the 11 characters of "-downstream" make 41, three over the 38 allowed for a
    // name.
    const std::string longName = std::string(30, 'A') + "-downstream";  // 41 characters
    const std::string list = "MW-1,Water\n" + longName + ",Water\n;x,Soil\nMW-4,Groundwater\n";
    TableImport<CSample> out = ImportSamples(list, "s.csv", 0, 100);
    EXPECT_FALSE(out.Ok);
    EXPECT_TRUE(out.Records.empty());
    ASSERT_EQ(out.Refused.size(), 3u);
    EXPECT_EQ(out.Error.rfind("s.csv: line 2, field Sample: ", 0), 0u) << out.Error;
    const std::vector<std::pair<int, bool>> lines = {{2, true}, {3, false}, {4, true}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(out.Refused[i].Line, lines[i].first);
        EXPECT_EQ(out.Refused[i].TooLong, lines[i].second) << out.Refused[i].Why;
    }
    EXPECT_FALSE(OnlyTooLong(out.Refused));
    // Truncate leaves the line a list cannot hold refused.
    EXPECT_FALSE(ImportSamples(list, "s.csv", 0, 100, "", true).Ok);

    // Without the semicolon line, every refusal is TooLong. Truncating then imports all three
    // rows: the name is cut to its first 38 characters and the matrix to "Groun", its first 5.
    const std::string onlyLong = "MW-1,Water\n" + longName + ",Water\nMW-4,Groundwater\n";
    out = ImportSamples(onlyLong, "s.csv", 0, 100);
    EXPECT_TRUE(OnlyTooLong(out.Refused));
    out = ImportSamples(onlyLong, "s.csv", 0, 100, "", true);
    ASSERT_TRUE(out.Ok) << out.Error;
    EXPECT_EQ(Samples(out),
              (std::vector<std::pair<std::string, std::string>>{
                  {"MW-1", "Water"}, {longName.substr(0, 38), "Water"}, {"MW-4", "Groun"}}));
    // A container count is never cut: it is refused as it is.
    TableImport<CAnalyte> a = ImportAnalyses("Metals,HNO3,x\n", "a.csv", 0, 100, true);
    EXPECT_FALSE(a.Ok);
    EXPECT_FALSE(OnlyTooLong(a.Refused));
}

TEST(TableImport, RefusedLinesShowTwentyAndCountTheRest) {
    std::vector<ImportRefusal> refused;
    for (int line = 1; line <= 23; ++line) {
        refused.push_back({line, "Sample", "the Sample is empty", false});
    }
    const std::string text = RefusedLines(refused);
    EXPECT_EQ(text.rfind("line 1, field Sample: the Sample is empty\nline 2, field Sample: ", 0),
              0u);
    EXPECT_NE(text.find("line 20, field Sample: the Sample is empty\nand 3 more"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("line 21"), std::string::npos);
    // At exactly 20 refusals every one is listed, so no "more" line appears; this is the boundary
    // of the cut.
    refused.resize(20);
    EXPECT_EQ(RefusedLines(refused).find("more"), std::string::npos);
}

namespace {

// Latin-1 text as UTF-16 with its byte-order mark, as a spreadsheet's "Unicode text" export.
std::string Utf16(const std::string& latin1, bool bigEndian) {
    // The mark is FE FF for big-endian and FF FE for little-endian. Each input byte becomes one
    // 16-bit unit whose high byte is zero, which is right only for Latin-1 text, where each byte
    // equals its code point.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : latin1) {
        // unit[0] is the character and unit[1] the zero byte; big-endian writes the zero byte
        // first.
        const char unit[2] = {c, '\0'};
        out += bigEndian ? std::string{unit[1], unit[0]} : std::string{unit[0], unit[1]};
    }
    return out;
}

// The defaulted == lets a vector of these be compared in one EXPECT_EQ, with name, preservative
// and count all counting.
struct Analysis {
    std::string name, preservative;
    int containers;
    bool operator==(const Analysis&) const = default;
};

std::vector<Analysis> Analyses(const TableImport<CAnalyte>& r) {
    std::vector<Analysis> out;
    for (const CAnalyte& a : r.Records) {
        out.push_back({a.GetName(), a.GetPreservative(), a.GetContainers()});
    }
    return out;
}

}  // namespace

// In the header case, columns are matched by name in any order and any letter case. Unknown
// columns are dropped and named in Warning in the order they appear. "Name" and "Qty" are taken as
// the analysis and count columns. No other case may warn.
TEST(TableImport, ReadsWhatSpreadsheetsWrite) {
    const std::vector<Analysis> metalsAndToc = {{"Metals, total", "HNO3", 2}, {"TOC", "H2SO4", 1}};
    struct Case {
        const char* what;
        std::string bytes;
        char delimiter;
        std::vector<Analysis> records;
        std::string warning;
    } cases[] = {
        {"semicolons, where the decimal sign is a comma", "Metals, total;HNO3;2\r\nTOC;H2SO4;1\r\n",
         ';', metalsAndToc, ""},
        {"semicolons found from the first line only; a quoted field holds one",
         "\"Metals, total\";HNO3;2\nTOC;\"H2SO4\";1\n", ';', metalsAndToc, ""},
        {"a comma list whose first line quotes a semicolon-free comma",
         "\"Metals, total\",HNO3,2\nTOC,H2SO4,1\n", ',', metalsAndToc, ""},
        {"UTF-16 little-endian, tab-separated, with a header",
         Utf16("Analysis\tPreservative\tContainers\r\nMetals, total\tHNO3\t2\r\nTOC\tH2SO4\t1\r\n",
               false),
         '\t', metalsAndToc, ""},
        {"UTF-16 big-endian", Utf16("Metals, total\tHNO3\t2\nTOC\tH2SO4\t1\n", true), '\t',
         metalsAndToc, ""},
        {"UTF-16 beyond ASCII",
         Utf16("M\xE9taux\tHNO3\t2\n", false),
         '\t',
         {{"M\xE9taux", "HNO3", 2}},
         ""},
        {"a header in another order and letter case, with columns left out",
         "containers;Notes;ANALYSIS;Date;preservative\n2;filtered;Metals, total;5/1;HNO3\n"
         "1;;TOC;;H2SO4\n",
         ';', metalsAndToc, "a.csv: columns left out: Notes, Date"},
        {"a header that calls the count Qty",
         "Preservative,Name,Qty\nHNO3,Metals,1\n",
         ',',
         {{"Metals", "HNO3", 1}},
         ""},
    };
    for (const Case& c : cases) {
        TableImport<CAnalyte> r = ImportAnalyses(c.bytes, "a.csv", 0, 100);
        ASSERT_TRUE(r.Ok) << c.what << ": " << r.Error;
        // The UTF-16 cases must also report a tab, found after the text is decoded.
        EXPECT_EQ(r.Delimiter, c.delimiter) << c.what;
        EXPECT_EQ(Analyses(r), c.records) << c.what;
        EXPECT_EQ(r.Warning, c.warning) << c.what;
    }

    // Samples: the header names the columns the other way round.
    TableImport<CSample> s = ImportSamples("MATRIX;sample\nSoil;SB-1 (2-4 ft)\n", "s.csv", 0, 100);
    ASSERT_TRUE(s.Ok) << s.Error;
    EXPECT_EQ(Samples(s),
              (std::vector<std::pair<std::string, std::string>>{{"SB-1 (2-4 ft)", "Soil"}}));
}

// A count must be digits only, from 1 to 99999999. A field that is empty or only blanks is
// "empty", and so is a missing third field. A value too long to quote is cut to its first 80
// characters followed by "...".
TEST(TableImport, AContainerCountIsDigitsFromOneUp) {
    struct Case {
        std::string text;
        std::string error;  // all of it after "a.csv: line 2, field Containers: "
    } cases[] = {
        {"Metals,HNO3,3.5",
         "the container count \"3.5\" is not a whole number written in digits (1, 2, 3, ...)"},
        {"Metals,HNO3,3 bottles",
         "the container count \"3 bottles\" is not a whole number written in digits (1, 2, 3, "
         "...)"},
        {"Metals,HNO3,1e3",
         "the container count \"1e3\" is not a whole number written in digits (1, 2, 3, ...)"},
        {"Metals,HNO3,-2",
         "the container count \"-2\" is not a whole number written in digits (1, 2, 3, ...)"},
        {"Metals,HNO3,", "the container count is empty; give a whole number from 1 up"},
        {"Metals,HNO3,  ", "the container count is empty; give a whole number from 1 up"},
        {"Metals,HNO3,0", "the container count is 0; it must be 1 or more"},
        {"Metals,HNO3,99999999999",
         "the container count \"99999999999\" is more than 99999999, the most a label's number "
         "can carry"},
        {"Metals,HNO3,100000000",
         "the container count \"100000000\" is more than 99999999, the most a label's number can "
         "carry"},
        {"Metals,HNO3," + std::string(200, '7'),
         "the container count \"" + std::string(80, '7') +
             "...\" is more than 99999999, the most a label's number can carry"},
        {"Metals,HNO3", "the container count is empty; give a whole number from 1 up"},
    };
    for (const Case& c : cases) {
        TableImport<CAnalyte> r = ImportAnalyses("TOC,H2SO4,1\n" + c.text + "\n", "a.csv", 0, 100);
        EXPECT_FALSE(r.Ok) << c.text;
        EXPECT_TRUE(r.Records.empty());
        EXPECT_EQ(r.Error, "a.csv: line 2, field Containers: " + c.error) << c.text;
    }
    // Leading zeros and the largest count are whole numbers all the same.
    TableImport<CAnalyte> r = ImportAnalyses("A,B,007\nC,D,99999999\n", "a.csv", 0, 100);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(Analyses(r), (std::vector<Analysis>{{"A", "B", 7}, {"C", "D", 99999999}}));

    // A header that does not name the first column, or names one twice, is refused.
    for (auto [text, error] :
         {std::pair{"Preservative,Containers\nHNO3,2\n",
                    "a.csv: line 1: the header names no Analysis column"},
          std::pair{"Analysis,Name,Containers\nA,B,2\n",
                    "a.csv: line 1: the header names the Analysis column twice"},
          std::pair{"Analysis,Containers\nMetals,2,extra\n",
                    "a.csv: line 2, field 3: the header row names only 2 columns"}}) {
        TableImport<CAnalyte> out = ImportAnalyses(text, "a.csv", 0, 100);
        EXPECT_FALSE(out.Ok) << text;
        EXPECT_EQ(out.Error, error);
    }
}

// A list's count of containers is found under any of the names lists give it, or given for
// every row by the caller; a list without one is refused, never read as 1 container a row.
TEST(TableImport, TheCountIsNamedInTheListOrGivenNeverTakenAsOne) {
    // Matching a count column ignores letter case, blanks around the name and doubled inner
    // blanks, and "no.of containers" matches without its space. Every name must import with count
    // 3 and no warning.
    for (const char* name :
         {"Containers", "Container", "Count", "Qty", "Quantity", "Bottles", "No. of Containers",
          "# Containers", "Container Count", "CONTAINER  COUNT", " qty ", "no.of containers"}) {
        TableImport<CAnalyte> r = ImportAnalyses(
            std::string("Analysis,Preservative,") + name + "\nPFAS,None,3\n", "a.csv", {});
        ASSERT_TRUE(r.Ok) << name << ": " << r.Error;
        EXPECT_EQ(Analyses(r), (std::vector<Analysis>{{"PFAS", "None", 3}})) << name;
        EXPECT_EQ(r.Warning, "") << name;
    }

    // every is ContainersForEvery, where 0 means no count was given. A given count is stamped on
    // every row, but only when the list has no count of its own: having both is refused.
    // NoCountColumn is set only when the refusal is for want of a count.
    struct Case {
        const char* what;
        std::string text;
        int32_t every;         // --containers
        std::string error;     // empty: imported, each row with `every` containers
        bool noCount = false;  // refused for want of a count
    } cases[] = {
        {"a header without a count", "Analysis,Preservative\nPFAS,None\n", 0,
         "a.csv: line 1: the header names no column for the number of containers; name one "
         "Containers (or Count, Qty, Bottles)",
         true},
        {"a count column under a name of its own", "Analysis,Preservative,Amount\nPFAS,None,3\n", 0,
         "a.csv: line 1: the header names no column for the number of containers; name one "
         "Containers (or Count, Qty, Bottles)",
         true},
        {"no header and no third column", "PFAS,None\nTOC,H2SO4\n", 0,
         "a.csv: the list has no third column for the number of containers; add one, or a "
         "header row naming it Containers",
         true},
        {"a header without a count, the count given", "Analysis,Preservative\nPFAS,None\n", 2, ""},
        {"no third column, the count given", "PFAS,None\nTOC,H2SO4\n", 2, ""},
        {"a count column and a count given", "Analysis,Qty\nPFAS,3\n", 2,
         "a.csv: the header names a column for the number of containers, and a count for every "
         "row was given too: leave one out"},
        {"a third column and a count given", "PFAS,None,3\n", 2,
         "a.csv: the list has a third column for the number of containers, and a count for "
         "every row was given too: leave one out"},
        {"a row that leaves out the count of a list that has one", "PFAS,None,3\nTOC,H2SO4\n", 0,
         "a.csv: line 2, field Containers: the container count is empty; give a whole number "
         "from 1 up"},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.ContainersForEvery = c.every;
        TableImport<CAnalyte> r = ImportAnalyses(c.text, "a.csv", options);
        // For a refused case Records is empty, so the loop below checks counts only on imported
        // lists.
        EXPECT_EQ(r.Ok, c.error.empty()) << c.what << ": " << r.Error;
        EXPECT_EQ(r.Error, c.error) << c.what;
        EXPECT_EQ(r.NoCountColumn, c.noCount) << c.what;
        for (const CAnalyte& a : r.Records) {
            EXPECT_EQ(a.GetContainers(), c.every) << c.what;
        }
    }
    // Samples have no count: a sample list is as it was.
    EXPECT_TRUE(ImportSamples("MW-1,Water\n", "s.csv", ImportOptions{}).Ok);
}

TEST(TableImport, Utf16WithoutAByteOrderMarkIsRecognisedAndOtherNulBytesRefused) {
    // This lambda writes no byte-order mark: each ASCII byte is paired with a zero byte before it
    // (big-endian) or after it. Both orders must still be read as tab-separated UTF-16.
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string out;
        for (char c : ascii) {
            out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return out;
    };
    for (bool bigEndian : {false, true}) {
        TableImport<CAnalyte> r = ImportAnalyses(
            utf16("Analysis\tPreservative\tContainers\r\nPFAS, total\tNone\t3\r\n", bigEndian),
            "a.txt", ImportOptions{});
        ASSERT_TRUE(r.Ok) << bigEndian << ": " << r.Error;
        EXPECT_EQ(Analyses(r), (std::vector<Analysis>{{"PFAS, total", "None", 3}}));
        EXPECT_EQ(r.Delimiter, '\t');
    }
    // NUL bytes that are not UTF-16's: not a list at all, said in those words.
    std::string binary = std::string("PK\x03\x04\0\0\x14\0", 8) + "MW-1,Water\n";
    TableImport<CSample> s = ImportSamples(binary, "s.xlsx", ImportOptions{});
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Error,
              "s.xlsx: is not a text list: it holds NUL bytes (save it from the spreadsheet as "
              "CSV or as Unicode text)");
}

TEST(TableImport, RowsEqualToTheProjectsAreLeftOutUnlessAllowed) {
    std::vector<std::unique_ptr<CSample>> existing;
    existing.push_back(std::make_unique<CSample>("MW-1", "Water"));
    existing.push_back(std::make_unique<CSample>("MW-2", "Water"));
    const std::string list = "Sample,Matrix\nMW-1,Water\nMW-2,Soil\nMW-2,Water\nMW-3,Water\n";
    TableImport<CSample> r = ImportSamples(list, "s.csv", ImportOptions{});
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(LeaveOutDuplicates(r, existing, "s.csv", false),
              "s.csv: 2 rows are already in the project (line 2 MW-1, line 4 MW-2): left out");
    EXPECT_EQ(Samples(r), (std::vector<std::pair<std::string, std::string>>{{"MW-2", "Soil"},
                                                                            {"MW-3", "Water"}}));
    EXPECT_EQ(r.Lines, (std::vector<int>{3, 5}));
    // Said again, and nothing is left out, when allowed; nothing said when there are none.
    r = ImportSamples(list, "s.csv", ImportOptions{});
    EXPECT_EQ(LeaveOutDuplicates(r, existing, "s.csv", true),
              "s.csv: 2 rows are already in the project (line 2 MW-1, line 4 MW-2): imported "
              "again as asked");
    EXPECT_EQ(r.Records.size(), 4u);
    r = ImportSamples("MW-9,Air\n", "s.csv", ImportOptions{});
    // With no duplicates the message is empty and the record is kept.
    EXPECT_EQ(LeaveOutDuplicates(r, existing, "s.csv", false), "");
    EXPECT_EQ(r.Records.size(), 1u);

    // Analyses are the same entry by name and preservative, whatever their counts.
    std::vector<std::unique_ptr<CAnalyte>> analyses;
    analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    TableImport<CAnalyte> a = ImportAnalyses("Metals,HNO3,3\nTOC,H2SO4,1\n", "a.csv", {});
    EXPECT_EQ(LeaveOutDuplicates(a, analyses, "a.csv", false),
              "a.csv: 1 row is already in the project (line 1 Metals): left out");
    EXPECT_EQ(Analyses(a), (std::vector<Analysis>{{"TOC", "H2SO4", 1}}));
}
