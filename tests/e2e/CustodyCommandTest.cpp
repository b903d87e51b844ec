// vintrel-batch custody: the chain-of-custody form as a PDF, PNG pages or a dry run. Its
// pages together show every sample and analysis, its totals are the labels the same project's
// print run makes, and its words stay inside their cells.

#include "e2e/BatchRun.h"
#include "support/CupsPrinter.h"

#include "custody/CustodyForm.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

using namespace vintrel;
using namespace vintrel::test;

namespace {

// The example project in the source tree; the first test finds its six samples, four analyses and
// 48 containers.
const std::string kDemo = std::string(VINTREL_SOURCE_DIR) + "/examples/demo.prj";

// The value after "name: " in a dry run's output, or -1.
long long Field(const std::string& out, const std::string& name) {
    std::smatch m;
    // The name must start the output or follow a newline, and be followed by a colon and a space,
    // so "labels" does not match the "labels with the blanks" line. Only the first match counts.
    if (std::regex_search(out, m, std::regex("(^|\n)" + name + ": ([0-9]+)"))) {
        return std::stoll(m[2]);
    }
    return -1;
}

// The words of one page whose middle lies between two heights (points), left to right.
std::vector<PdfWord> Line(const std::vector<PdfWord>& words, int page, double top, double bottom) {
    std::vector<PdfWord> line;
    for (const auto& w : words) {
        // A word belongs to the line holding the middle of its box; the bounds are open, so a word
        // centred exactly on a row edge is in neither line.
        const double y = (w.yMin + w.yMax) / 2;
        if (w.page == page && y > top && y < bottom) {
            line.push_back(w);
        }
    }
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
}

std::vector<std::string> Texts(const std::vector<PdfWord>& words) {
    std::vector<std::string> t;
    for (const auto& w : words) {
        t.push_back(w.text);
    }
    return t;
}

double Points(int mils) {
    // Mils are thousandths of an inch and a point is 1/72 inch: 250 mils give 250 × 72 / 1000 = 18
    // points.
    return mils * 72.0 / 1000.0;
}

ProjectSpec Big(int samples, int analyses) {
    ProjectSpec p;
    // The defaults of ProjectSpec are cleared so the project holds only the generated names.
    p.samples.clear();
    p.analyses.clear();
    for (int i = 1; i <= samples; ++i) {
        p.samples.push_back(Format("MW-%02d", i));
    }
    for (int j = 1; j <= analyses; ++j) {
        // Containers per analysis cycle with j: AN01 gets 2, AN02 gets 3, AN03 gets 1, AN04 gets 2
        // again.
        p.analyses.push_back({Format("AN%02d-Lead", j), 1 + j % 3});
    }
    return p;
}

}  // namespace

TEST(CustodyCommand, TheDemoIsOnePageWithEverySampleAnalysisAndCount) {
    BatchRun run;
    const std::string pdf = run.Dir().File("form.pdf");
    ProcessResult r = run.Batch({"custody", kDemo, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 48 is six samples times the 3 + 1 + 2 + 2 containers that the demo's analyses ask for.
    EXPECT_NE(r.out.find("1 page, 48 containers"), std::string::npos) << r.out;
    const auto words = PdfWords(pdf);
    std::string text;
    for (const auto& w : words) {
        text += w.text + " ";
    }
    for (const char* s : {"MW-1", "MW-2", "MW-3D", "SB-1 (2-4 ft)", "SB-2 (6-8 ft)", "DUP-1",
                          "VOCs 8260B", "Metals 6010D", "SVOCs 8270E", "TPH-DRO 8015C", "HCl",
                          "HNO3", "None", "Harbor Fuels Inc.", "Sampled by: JRK", "Page 1 of 1"}) {
        EXPECT_NE(text.find(s), std::string::npos) << s;
    }
    // Every word pdftotext found must be on page 1, so no later page carries any text.
    EXPECT_EQ(std::set<int>({1}), [&] {
        std::set<int> pages;
        for (const auto& w : words)
            pages.insert(w.page);
        return pages;
    }());
    // Each sample's row: its number, name, matrix, then VOCs 3, Metals 1, SVOCs 2, TPH 2 and
    // the sample's 8; the totals row: 18, 6, 12, 12 and 48.
    const double rowHeight = Points(CustodyGeometry::kRowHeight);
    for (int r = 0; r < 7; ++r) {
        // RowTop(0) is the first sample row; rows 0 to 5 hold the six samples and row 6 the
        // totals.
        const double top = Points(CustodyForm::RowTop(uint64_t(r)));
        auto row = Texts(Line(words, 1, top, top + rowHeight));
        ASSERT_GE(row.size(), 5u) << r;
        // The counts are the last five words of the row, however many words the name and matrix
        // split into.
        std::vector<std::string> counts(row.end() - 5, row.end());
        if (r < 6) {
            EXPECT_EQ(row[0], std::to_string(r + 1));
            EXPECT_EQ(counts, (std::vector<std::string>{"3", "1", "2", "2", "8"})) << r;
        } else {
            EXPECT_EQ(row[0], "Total");
            // Each total is six times the per-sample count: 6 × 3 = 18, 6 × 1 = 6, 6 × 2 = 12, and
            // 6 × 8 = 48.
            EXPECT_EQ(counts, (std::vector<std::string>{"18", "6", "12", "12", "48"}));
        }
    }
}

TEST(CustodyCommand, ThreePagesEachWayShowEverySampleAndAnalysisOncePerPageSet) {
    BatchRun run;
    // 40 rows: pages of 17, 17 and 6; 20 columns: sets of 7, 7 and 6.
    const std::string prj = run.WriteProject(Big(40, 20));
    const std::string pdf = run.Dir().File("form.pdf");
    ProcessResult r = run.Batch({"custody", prj, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(pdf);
    std::map<std::string, std::set<int>> pagesOf;
    std::map<std::string, int> times;
    for (const auto& w : words) {
        pagesOf[w.text].insert(w.page);
        ++times[w.text];
    }
    // "Record" is one word of the form's title; nine pages are three row pages for each of the
    // three column sets.
    ASSERT_EQ(pagesOf["Record"].size(), 9u);  // the title on every page
    // Pages go set by set: 1-3 the first seven analyses, 4-6 the next, 7-9 the last six.
    for (int i = 1; i <= 40; ++i) {
        const std::string s = Format("MW-%02d", i);
        // Worked example: MW-18 gives (18 - 1) / 17 = 1, so it sits on the second row page of each
        // set, pages 2, 5 and 8.
        const int rowPage = (i - 1) / 17;
        EXPECT_EQ(pagesOf[s], (std::set<int>{1 + rowPage, 4 + rowPage, 7 + rowPage})) << s;
        EXPECT_EQ(times[s], 3) << s;
    }
    for (int j = 1; j <= 20; ++j) {
        const std::string a = Format("AN%02d-Lead", j);
        // Worked example: AN08 gives (8 - 1) / 7 = 1, the second set, so it shows on pages 4, 5
        // and 6.
        const int set = (j - 1) / 7;
        EXPECT_EQ(pagesOf[a], (std::set<int>{3 * set + 1, 3 * set + 2, 3 * set + 3})) << a;
        EXPECT_EQ(times[a], 3) << a;  // one column on each page of its set
    }
    EXPECT_EQ(pagesOf["Total"],
              (std::set<int>{3, 6, 7, 8, 9}));  // totals rows, the last set's column

    // The grand total is the label count of the same project's print run, blanks aside; with
    // blanks the form says how many labels the run prints.
    for (auto [bs, ba] : {std::pair{"0", "0"}, std::pair{"3", "2"}}) {
        // The form's dry run is compared field by field with two print dry runs, one without
        // blanks and one with the same blanks.
        ProcessResult form = run.Batch({"custody", prj, "--pdf", pdf, "--blank-samples", bs,
                                        "--blank-analyses", ba, "--dry-run"});
        ProcessResult named = run.Batch({"print", prj, "--pdf", pdf, "--dry-run"});
        ProcessResult all = run.Batch({"print", prj, "--pdf", pdf, "--dry-run", "--blank-samples",
                                       bs, "--blank-analyses", ba});
        ASSERT_EQ(form.status, 0) << form.err;
        // Blank rows and columns leave the form's grand total alone: it equals the label count of
        // a print with no blanks.
        EXPECT_EQ(Field(form.out, "total containers"), Field(named.out, "labels")) << form.out;
        EXPECT_EQ(Field(form.out, "labels with the blanks"), Field(all.out, "labels"));
        // Field gives -1 when a line is absent, so this makes sure the equalities above compare
        // real counts.
        EXPECT_GT(Field(named.out, "labels"), 0);
    }
    ProcessResult dry = run.Batch({"custody", prj, "--pdf", pdf, "--dry-run", "--blank-samples",
                                   "3", "--blank-analyses", "1"});
    // With 3 blank rows there are 43 rows, still three pages of 17; with 1 blank column there are
    // 21 columns, exactly three sets of 7.
    EXPECT_NE(dry.out.find("pages: 9 (3 page sets of 3 pages)"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("rows: 40 samples, 3 blank rows"), std::string::npos);
    EXPECT_NE(dry.out.find("columns: 20 analyses, 1 blank column"), std::string::npos);
}

TEST(CustodyCommand, WordsStayInsideTheirCellsAndCutNamesAreSaid) {
    BatchRun run;
    ProjectSpec spec = Big(3, 9);
    // Names long enough that the form must cut them, and the run must warn about each one on
    // stderr.
    spec.samples[1] = "MW-2 duplicate taken from the east well after purging three volumes";
    spec.analyses[2].first = "Volatile Organic Compounds by GC/MS Method 8260B (low level)";
    const std::string prj = run.WriteProject(spec);
    const std::string pdf = run.Dir().File("form.pdf");
    // These blank counts must match the CustodyRequest below, or the geometry rebuilt in this
    // process would not be the one the PDF was drawn with.
    ProcessResult r = run.Batch({"custody", prj, "--pdf", pdf, "--date", "12/15/26", "--time",
                                 "09:30", "--blank-samples", "2", "--blank-analyses", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: the custody form cuts the sample name \"" + spec.samples[1]),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("cuts the analysis name \"Volatile Organic"), std::string::npos) << r.err;

    // The project is read back and the form laid out again here, to learn each page's rows and
    // columns.
    AppSettings settings;
    CSampleDoc doc(settings);
    std::string error;
    ASSERT_TRUE(doc.ReadProject(prj, error)) << error;
    CustodyRequest blanks;
    blanks.BlankSamples = 2;
    blanks.BlankAnalyses = 1;
    CustodyForm form(doc, blanks);
    ASSERT_EQ(form.PageCount(), 2u);
    const auto words = PdfWords(pdf);
    for (uint64_t n = 1; n <= 2; ++n) {
        const CustodyPage page = form.Page(n);
        // A page's columns are the fixed ones, then that page's analysis columns, then the total
        // column on pages that carry one; columns[5] is taken as the left edge where the analyses
        // start.
        std::vector<CustodyColumnSpan> columns = CustodyForm::FixedColumns();
        for (uint64_t c = page.FirstColumn; c < page.FirstColumn + page.ColumnCount; ++c) {
            columns.push_back(form.AnalysisColumn(page, c));
        }
        if (page.TotalColumn) {
            columns.push_back(form.TotalColumn(page));
        }
        const double tableTop = Points(CustodyGeometry::kTableTop);
        // The band reaches the top of row RowCount + 1 and so takes in row RowCount; in the demo
        // form that is row 6, after six samples, which is the totals row.
        const double tableBottom = Points(CustodyForm::RowTop(page.RowCount + 1));
        const double analysesLeft = Points(columns[5].Left);
        int checked = 0;
        for (const auto& w : Line(words, int(n), tableTop, tableBottom)) {
            const double mid = (w.xMin + w.xMax) / 2;
            if (mid < analysesLeft && (w.yMin + w.yMax) / 2 < Points(CustodyForm::RowTop(0))) {
                continue;  // the captions of the head's bands run across the first columns
            }
            auto in = std::find_if(columns.begin(), columns.end(), [&](const CustodyColumnSpan& c) {
                // Columns are half-open, so a word whose middle falls exactly on a shared edge
                // belongs to the right-hand column.
                return mid >= Points(c.Left) && mid < Points(c.Left + c.Width);
            });
            ASSERT_NE(in, columns.end()) << w.text;
            // Each edge allows 0.1 point of slack against the column's bounds.
            EXPECT_GE(w.xMin, Points(in->Left) - 0.1) << "page " << n << ": " << w.text;
            EXPECT_LE(w.xMax, Points(in->Left + in->Width) + 0.1) << "page " << n << ": " << w.text;
            ++checked;
        }
        // A floor on the number of words checked, so a band that missed the table cannot pass by
        // checking nothing.
        EXPECT_GT(checked, 20);
    }
    // What was cut off is not in the PDF, hidden or not.
    std::string text;
    for (const auto& w : words) {
        text += w.text + " ";
    }
    // "purging" lies only in the part of the long sample name that was cut, while its start must
    // still show.
    EXPECT_EQ(text.find("purging"), std::string::npos);
    EXPECT_NE(text.find("MW-2 duplicate"), std::string::npos);
    // The time given on the command line appears on the form.
    EXPECT_NE(text.find("09:30"), std::string::npos);
}

TEST(CustodyCommand, PngPagesAndRefusals) {
    BatchRun run;
    // Twenty samples fill 17 rows on the first page and 3 on the second, so exactly two PNG pages
    // come out.
    const std::string prj = run.WriteProject(Big(20, 3));
    const std::string empty = run.WriteProject(Big(0, 3), "empty.prj");
    const std::string pngDir = run.Dir().File("pages");
    ProcessResult r = run.Batch({"custody", prj, "--png", pngDir, "--dpi", "40"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(pngDir + "/custody-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(pngDir + "/custody-0002.png"));
    EXPECT_FALSE(std::filesystem::exists(pngDir + "/custody-0003.png"));
    ProcessResult identify = RunProcess({FindProgram("identify"), pngDir + "/custody-0001.png"});
    // At 40 dpi, 440 × 340 pixels is an 11 × 8.5 inch page: 440 / 40 = 11 and 340 / 40 = 8.5.
    EXPECT_NE(identify.out.find(" 440x340 "), std::string::npos) << identify.out;

    // Saved so the check below can show that no refused run changed the project file.
    const std::string projectBytes = Slurp(prj);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {"no destination", {"custody", prj}, 2, "--pdf"},
        {"two destinations", {"custody", prj, "--pdf", "a.pdf", "--png", "d"}, 2, ""},
        {"--dpi without --png", {"custody", prj, "--pdf", "a.pdf", "--dpi", "100"}, 2, "--dpi"},
        {"too many blank rows",
         {"custody", prj, "--pdf", "a.pdf", "--blank-samples", "101"},
         2,
         "--blank-samples"},
        {"the project as the PDF", {"custody", prj, "--pdf", prj}, 2, "is the project file"},
        {"old form pages", {"custody", prj, "--png", pngDir}, 2, "already holds form pages"},
        {"no project", {"custody", run.Dir().File("none.prj"), "--pdf", "a.pdf"}, 1, "none.prj"},
        {"no samples", {"custody", empty, "--pdf", "a.pdf"}, 1, "has no samples"},
        {"--wait without a printer",
         {"custody", prj, "--pdf", "a.pdf", "--wait"},
         2,
         "--wait follows the form's print job"},
    };
    // Status 2 marks a refused command line; status 1 marks a failure while running, such as a
    // missing project or one with no samples.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessResult out = run.Batch(c.args);
        EXPECT_EQ(out.status, c.status) << out.err;
        // An empty expected message matches any stderr, so for "two destinations" only the next
        // check, that something was written to stderr, has force.
        EXPECT_NE(out.err.find(c.says), std::string::npos) << out.err;
        EXPECT_FALSE(out.err.empty());
    }
    EXPECT_EQ(Slurp(prj), projectBytes);
    // The "old form pages" case depends on the PNG run above having left pages in pngDir, and the
    // refusal must not add a third page.
    EXPECT_FALSE(std::filesystem::exists(pngDir + "/custody-0003.png"));
    // Blank rows alone make a form to fill in by hand.
    ProcessResult blanks = run.Batch(
        {"custody", empty, "--blank-samples", "5", "--pdf", run.Dir().File("b.pdf"), "--dry-run"});
    EXPECT_EQ(blanks.status, 0) << blanks.err;
    // With no samples the total is 0; the five blank rows add no containers to it.
    EXPECT_EQ(Field(blanks.out, "total containers"), 0);
}

TEST(CustodyCommand, APrinterGetsTheFormAsOneNamedJobOfTheLabelsPrintPath) {
    using namespace std::chrono_literals;
    CupsPrinter cups(10, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("front-desk", &error)) << error;
    ASSERT_TRUE(cups.AddQueue("rejecting", &error)) << error;
    // cupsreject makes the queue refuse new jobs with this reason, and the refusal message below
    // must repeat it.
    ASSERT_EQ(RunProcess({AdminProgram("cupsreject"), "-r", "out of paper", "rejecting"}).status,
              0);
    BatchRun run;
    // ServerEnv points vintrel-batch at this test's CUPS server; with --wait the output gains the
    // second line, reporting that the job completed.
    ProcessResult r =
        run.Batch({"custody", kDemo, "--printer", "front-desk", "--wait"}, {cups.ServerEnv()});
    ASSERT_EQ(r.status, 0) << r.err << cups.Log();
    std::smatch m;
    // The whole output must match; group 2 is the numeric job id, compared with the queue's
    // listing below.
    ASSERT_TRUE(std::regex_match(
        r.out, m,
        std::regex("printed the custody form \\(1 page, 48 containers\\) to front-desk as job "
                   "(front-desk-([0-9]+))\n"
                   "job front-desk-[0-9]+ completed\n")))
        << r.out;
    // One application/pdf job, titled after the project, as the queue lists it.
    std::vector<QueueJob> listed = QueueJobs("front-desk");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, std::stoi(m[2]));
    EXPECT_EQ(listed[0].title, "demo.prj (custody form)");
    EXPECT_EQ(listed[0].format, "application/pdf");
    // The raw queue hands the PDF on as it is: the form, every sample on it.
    const auto jobs = cups.Printer().WaitForJobs(1, 60s);
    ASSERT_EQ(jobs.size(), 1u) << cups.Log();
    const std::string pdf = run.Dir().File("job.pdf");
    // Saved as a file so that pdftotext can read it.
    Spit(pdf, jobs[0]);
    ProcessResult text = RunProcess({FindProgram("pdftotext"), pdf, "-"});
    for (const char* s : {"Chain of Custody Record", "MW-3D", "TPH-DRO", "Relinquished"}) {
        EXPECT_NE(text.out.find(s), std::string::npos) << s << "\n" << text.out;
    }
    // A streamed document is amended at its end as a file is.
    EXPECT_NE(jobs[0].find("/ViewerPreferences << /PrintScaling /None >>"), std::string::npos);

    // The queue is asked first: one that takes no jobs, or is not there, gets nothing.
    struct Case {
        const char* queue;
        std::string says;
    } refusals[] = {
        {"rejecting", "vintrel-batch: the queue rejecting on " + cups.Cups().Socket() +
                          " does not accept jobs: out of paper\n"},
        {"no-such-queue",
         "vintrel-batch: no queue named no-such-queue on " + cups.Cups().Socket() + "\n"},
    };
    for (const Case& c : refusals) {
        ProcessResult refused =
            run.Batch({"custody", kDemo, "--printer", c.queue}, {cups.ServerEnv()});
        // A refusal exits with 1 and writes exactly the message to stderr and nothing to stdout.
        EXPECT_EQ(refused.status, 1) << c.queue;
        EXPECT_EQ(refused.err, c.says);
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_TRUE(QueueJobs("rejecting").empty());
    // The printer still holds only the demo's single job.
    EXPECT_EQ(cups.Printer().WaitForJobs(2, 2s).size(), 1u);
}

namespace {

// The numbers the labels of a PDF print, in the order the run draws them: page by page, each
// sheet row by row.
std::vector<std::string> DrawnNumbers(const std::string& pdf) {
    std::vector<PdfWord> words = PdfWords(pdf);
    std::vector<PdfWord> numbers;
    for (const auto& w : words) {
        // Label numbers are the eight-digit words, such as 00001001; every other word on the sheet
        // is dropped.
        if (std::regex_match(w.text, std::regex("[0-9]{8}"))) {
            numbers.push_back(w);
        }
    }
    std::sort(numbers.begin(), numbers.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page) {
            return a.page < b.page;
        }
        // Words whose tops differ by at most 2 points count as one sheet row and are ordered by x;
        // tops of 100 and 101.5 tie, while 100 and 103 do not.
        if (std::abs(a.yMin - b.yMin) > 2) {
            return a.yMin < b.yMin;
        }
        return a.xMin < b.xMin;
    });
    return Texts(numbers);
}

// Splits CSV into rows of fields. Inside quotes, a doubled quote is one literal quote, and commas
// and line ends are kept. Outside quotes, a comma ends a field and CR LF ends a record. A record
// is stored only once its CR LF is read, and a lone LF stays in the field. Example: "a ""b""",c
// then CR LF gives the fields a "b" and c.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

}  // namespace

TEST(CustodyCommand, TheDataHoldsEveryContainerWithTheNumberItsLabelCarries) {
    BatchRun run;
    const std::string labels = run.Dir().File("labels.pdf");
    // The demo's labels are drawn into a PDF, to compare with the data files.
    ASSERT_EQ(run.Batch({"print", kDemo, "--pdf", labels}).status, 0);
    const std::vector<std::string> drawn = DrawnNumbers(labels);
    ASSERT_EQ(drawn.size(), 48u);
    // The decoded codes are sorted because scan order says nothing about where labels lie; they
    // are compared as sorted lists below.
    std::vector<std::string> scanned = ScanPdf(labels, run.Dir());
    std::sort(scanned.begin(), scanned.end());

    const std::string csv = run.Dir().File("c.csv"), json = run.Dir().File("c.json");
    ProcessResult r = run.Batch({"custody", kDemo, "--csv", csv, "--json", json, "--date",
                                 "06/14/25", "--time", "09:45 CDT"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "wrote 48 container records to " + csv + "\nwrote 48 container records to " +
                         json + "\n");
    const auto rows = CsvRows(Slurp(csv));
    // A header row plus one record per container: 1 + 48 = 49.
    ASSERT_EQ(rows.size(), 49u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"number", "label", "sample", "matrix",
                                                 "analysis", "preservative", "container",
                                                 "containers", "blank_sample", "blank_analysis",
                                                 "date", "time"}));
    std::vector<std::string> numbers;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 12u) << i;
        numbers.push_back(rows[i][0]);
    }
    // The CSV lists containers in the order their labels are drawn, and each number is the one
    // printed on its label.
    EXPECT_EQ(numbers, drawn);
    std::vector<std::string> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, the numbers also equal what the bar codes decode to.
    EXPECT_EQ(sorted, scanned);
    // The first sample's three VOC vials, then its metals bottle; the last is DUP-1's TPH.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"00001001", "1", "MW-1", "Water", "VOCs 8260B",
                                                 "HCl", "1", "3", "no", "no", "06/14/25",
                                                 "09:45 CDT"}));
    // rows[4] is MW-1's fourth container, its metals bottle after the three VOC vials in rows 1 to
    // 3.
    EXPECT_EQ(rows[4][4], "Metals 6010D");
    EXPECT_EQ(rows[48][2], "DUP-1");
    // The last record is the second of DUP-1's two TPH containers.
    EXPECT_EQ(rows[48][6] + " of " + rows[48][7], "2 of 2");

    const auto doc = nlohmann::json::parse(Slurp(json));
    ASSERT_EQ(doc["containers"].size(), 48u);
    for (size_t i = 0; i < 48; ++i) {
        // The JSON containers follow the CSV's order record for record.
        EXPECT_EQ(doc["containers"][i]["number"], numbers[i]);
        EXPECT_EQ(doc["containers"][i]["sample"], rows[i + 1][2]);
    }
    EXPECT_EQ(doc["project"]["sampled_by"], "JRK");
    EXPECT_EQ(doc["project"]["lines"][0], "Harbor Fuels Inc. - Quarterly Groundwater Monitoring");
    EXPECT_EQ(doc["total_containers"], 48);

    // To standard output, the lines that say so go to stderr; blanks are records too.
    r = run.Batch({"custody", kDemo, "--csv", "-", "--blank-samples", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The messages go to stderr because stdout carries the CSV; the 56 records are the demo's 48
    // plus one blank sample of 8 containers, as many as each named sample has.
    EXPECT_EQ(r.err, "wrote 56 container records to standard output\n");
    const auto withBlanks = CsvRows(r.out);
    ASSERT_EQ(withBlanks.size(), 57u);
    // The blank's last container continues the sequence: 1001 + 55 = 1056, with an empty sample
    // name and blank_sample set to yes.
    EXPECT_EQ(withBlanks[56][0], "00001056");
    EXPECT_EQ(withBlanks[56][2], "");
    EXPECT_EQ(withBlanks[56][8], "yes");
}

TEST(CustodyCommand, TheDataRefusesWhatItMustNotReplace) {
    BatchRun run;
    const std::string project = run.Dir().File("site.prj");
    // The demo is copied so that the project file the cases name lies in the scratch folder.
    Spit(project, Slurp(kDemo));
    const std::string before = Slurp(project);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--csv", project}, 2, "--csv " + project + " is the project file"},
        {{"--json", project}, 2, "--json " + project + " is the project file"},
        {{"--csv", "-", "--json", "-"}, 2, "cannot both write to standard output"},
        {{"--csv", run.Dir().File("x"), "--json", run.Dir().File("x")}, 2, "name the same file"},
        {{"--pdf", run.Dir().File("f.pdf"), "--csv", run.Dir().File("f.pdf")}, 2,
         "is the --pdf file"},
        {{}, 2, "give where the form goes"},
        {{"--csv", run.Dir().File("no/such/dir/c.csv")}, 1, "no/such/dir/c.csv: "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"custody", project};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult r = run.Batch(args);
        // Status 2 for arguments refused before anything runs, 1 when the folder for the CSV does
        // not exist.
        EXPECT_EQ(r.status, c.status) << c.says << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // None of the refused runs may change the project's bytes.
    EXPECT_EQ(Slurp(project), before);
}
