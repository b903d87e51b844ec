/*
 * Lays out and draws a chain-of-custody form for a sample document: one row per sample followed by
 * blank rows, one column per analysis followed by blank columns, each analysis cell holding that
 * analysis's container count and a total column on the right. The constructor counts samples,
 * analyses and containers per sample, then splits the rows into row pages and the columns into
 * page sets; Page maps a page number to its slice, taking all row pages of one set before the next
 * set. DrawPage draws through FormPen in thousandths of an inch, writing all texts under per-cell
 * clips first and the rules afterwards. CutTexts measures the same texts with the same fonts and
 * inner widths and reports which would be cut.
 */
#include "custody/CustodyForm.h"

#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace vintrel {
namespace {

using G = CustodyGeometry;

// The face of every font that FormPen sets.
constexpr const char* kFace = "Arial";
// Font sizes in points.
constexpr double kTitlePt = 14;
// FormPen turns these sizes into device units for the canvas's dpi.
constexpr double kPagePt = 10;
constexpr double kHeaderPt = 9;
constexpr double kCellPt = 8;
constexpr double kSmallPt = 7;

// The bands of the table's head: analysis names (three lines), preservatives (two lines),
// then the column titles.
constexpr int kNameBandTop = G::kTableTop;
// The name band is 380 high, room for three 7-point lines at kSmallPitch; the preservative band is
// 250, room for two.
constexpr int kPreservativeBandTop = kNameBandTop + 380;
constexpr int kTitleBandTop = kPreservativeBandTop + 250;
constexpr int kRowsTop = G::kTableTop + G::kHeaderHeight;
// Distance between the baselines of successive wrapped lines in the head bands.
constexpr int kSmallPitch = 110;  // line pitch of 7-point text
constexpr int kPad = 40;          // text keeps this far from a cell's sides

constexpr int kRight = G::kPaperWidth - G::kMargin;
// The fixed columns end here: the last span in FixedColumns runs from 4250 and is 500 wide.
constexpr int kFixedRight = 4750;  // the analyses start here
// Left edge of the header's right block; its cells start at this minus kPad so the text itself
// lands on 5700.
constexpr int kHeaderRightLeft = 5700;
// The header's four lines: baselines at 850, 1010, 1170 and 1330, each cell reaching 30 below
// its baseline for the descenders.
constexpr int kHeaderTop = 720;

// The remarks box and the custody rows below the table.
constexpr int kRemarksTop = 6560;
// The remarks box runs from 6560 to 7060; the custody block then runs from 7160 past a 180-high
// caption row and three 250-high rows to 8090.
constexpr int kRemarksHeight = 500;
constexpr int kCustodyTop = 7160;
constexpr int kCustodyTitleHeight = 180;
constexpr int kCustodyRowHeight = 250;
constexpr int kCustodyRows = 3;

// Thicknesses in thousandths of an inch; HRule and VRule round them to device units and never go
// below 1 unit.
constexpr int kThin = 5;    // rules inside the table
constexpr int kMedium = 9;  // under the head, above the totals
constexpr int kThick = 13;  // round the table

// A caption of the custody block, with its column's left and right edges in thousandths of an
// inch.
struct CustodyCaption {
    const char* text;
    int left;
    int right;
};
// Each column's right edge is the next one's left; the fourth starts the "received" half and gets
// the medium rule.
constexpr CustodyCaption kCustodyColumns[] = {
    {"Relinquished by (signature)", G::kMargin, 4000},
    {"Date", 4000, 4900},
    {"Time", 4900, 5600},
    {"Received by (signature)", 5600, 9200},
    {"Date", 9200, 10000},
    {"Time", 10000, kRight},
};

std::string Number(uint64_t n) {
    return std::to_string(n);
}

std::string Range(uint64_t first, uint64_t last) {
    // Range(3, 3) gives "3"; Range(21, 30) gives "21 to 30".
    return first == last ? Number(first) : Number(first) + " to " + Number(last);
}

// Draws in thousandths of an inch on a canvas of dpi units per inch.
class FormPen {
public:
    // Holds a reference, so the canvas must outlive the pen.
    FormPen(Canvas& canvas, int dpi) : canvas_(canvas), dpi_(dpi) {}

    // Thousandths of an inch to device units, rounded: 40 at 300 dpi gives 12, and 1000 gives 300.
    int U(int mils) const { return int(std::lround(double(mils) * dpi_ / 1000.0)); }
    // Points to device units at 72 points an inch: 8 points at 300 dpi is 33.33, rounded to 33.
    void Font(double points) { canvas_.SetFont({kFace, int(std::lround(points * dpi_ / 72.0))}); }
    // Does text fit width (thousandths of an inch) in the current font?
    bool Fits(const std::string& text, int width) {
        // Measured in the current font, so Font must be set to the size the text will be drawn in.
        return canvas_.TextWidth(text) <= double(U(width));
    }

    // Text in a cell [left, left + width) x [top, top + height): left, right or centred on
    // the baseline, cut at the cell's inner sides.
    enum class Place { Left, Right, Centre };
    // The clip set here stays in force until the next Text call or EndTexts; rules drawn before
    // EndTexts would be clipped to the last cell.
    void Text(const std::string& text, int left, int top, int width, int height, int baseline,
              Place place = Place::Left) {
        if (text.empty()) {
            return;
        }
        const int x0 = U(left + kPad), x1 = U(left + width - kPad);
        // A cell narrower than both pads together gets a clip width of 0, not a negative one.
        canvas_.SetClip({x0, U(top), std::max(0, x1 - x0), U(top + height) - U(top)});
        if (place == Place::Right) {
            canvas_.SetAlign(TextAlign::RightBaseline);
            canvas_.DrawText(x1, U(baseline), text);
            // Restores the alignment that DrawPage sets at its start, which the left and centred
            // cases rely on.
            canvas_.SetAlign(TextAlign::LeftBaseline);
            return;
        }
        int x = x0;
        if (place == Place::Centre) {
            const double w = canvas_.TextWidth(text);
            // With x0 100, x1 300 and a width of 50, x is 175; text wider than the cell is held at
            // x0, so only its right end is cut.
            x = std::max(x0, int(std::lround((x0 + x1 - w) / 2.0)));
        }
        canvas_.DrawText(x, U(baseline), text);
    }
    void EndTexts() { canvas_.ResetClip(); }

    void HRule(int x1, int x2, int y, int thickness) {
        // The rule is centred on y and runs t/2 past each end, so crossing rules and box corners
        // meet without gaps.
        const int t = std::max(1, U(thickness));
        canvas_.FillRect(U(x1) - t / 2, U(y) - t / 2, U(x2) - U(x1) + t, t);
    }
    void VRule(int x, int y1, int y2, int thickness) {
        const int t = std::max(1, U(thickness));
        canvas_.FillRect(U(x) - t / 2, U(y1) - t / 2, t, U(y2) - U(y1) + t);
    }
    void Box(int left, int top, int right, int bottom, int thickness) {
        HRule(left, right, top, thickness);
        HRule(left, right, bottom, thickness);
        VRule(left, top, bottom, thickness);
        VRule(right, top, bottom, thickness);
    }

    Canvas& canvas() { return canvas_; }

private:
    Canvas& canvas_;
    int dpi_;
};

// Words of text on at most maxLines lines of width; what does not fit goes on the last line,
// to be cut there. cut tells whether any line is wider than width.
std::vector<std::string> Wrap(FormPen& pen, const std::string& text, int width, size_t maxLines,
                              bool& cut) {
    // Words are split on spaces alone; runs of spaces collapse and leading or trailing spaces
    // vanish.
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) {
            break;
        }
        size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        at = end == std::string::npos ? text.size() : end;
    }
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string longer = line.empty() ? words[i] : line + " " + words[i];
        // A word on an empty line is taken even when it is too wide by itself; the cut check below
        // reports it.
        if (line.empty() || pen.Fits(longer, width)) {
            line = std::move(longer);
            continue;
        }
        // With maxLines - 1 lines already full, this word and all that follow go onto the last
        // line, which will be cut when drawn.
        if (lines.size() + 1 == maxLines) {
            // The last line takes the rest.
            line = std::move(longer);
            for (++i; i < words.size(); ++i) {
                line += " " + words[i];
            }
            break;
        }
        lines.push_back(std::move(line));
        // The word that did not fit starts the next line.
        line = words[i];
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    // Checks every finished line, so a lone long word on an early line also sets cut.
    cut = false;
    for (const auto& l : lines) {
        cut = cut || !pen.Fits(l, width);
    }
    return lines;
}

// The width left for text once kPad is taken from both sides.
int Inner(int width) {
    return width - 2 * kPad;
}

// Baseline of a single line of size points centred in a band of height.
int CentredBaseline(int top, int height, double points) {
    // The capitals of Arial stand about 0.72 of the em above the baseline.
    const int cap = int(std::lround(points * 1000.0 / 72.0 * 0.72));
    // The visible capitals are centred in the band: 8 points gives a cap of 80, so in a 250-high
    // band the baseline sits 165 below the top.
    return top + (height + cap) / 2;
}

}  // namespace

std::string CustodyPrintedDate(const std::tm& now) {
    // tm_mon counts from 0 and tm_year from 1900, hence the adjustments; the result reads
    // month/day/year.
    return Format("%02d/%02d/%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
}

CustodyForm::CustodyForm(const CSampleDoc& doc, CustodyRequest request)
    : doc_(doc), request_(std::move(request)) {
    // Every sample carries every analysis, so perSample_ is the sum of all analyses' container
    // counts and is the same for each sample.
    samples_ = doc_.Samples.size();
    analyses_ = doc_.Analyses.size();
    for (size_t j = 0; j < analyses_; ++j) {
        perSample_ += Containers(j);
    }
    // Rounds up and keeps at least one row page and one page set, so a form with nothing in it
    // still has a page; kRowsPerPage + 1 rows give 2 row pages.
    rowPages_ = std::max<uint64_t>(1, (Rows() + G::kRowsPerPage - 1) / G::kRowsPerPage);
    sets_ = std::max<uint64_t>(1, (Columns() + G::kColumnsPerSet - 1) / G::kColumnsPerSet);
}

uint64_t CustodyForm::Containers(size_t analysis) const {
    // A negative container count is treated as 0.
    return uint64_t(std::max<int32_t>(0, doc_.Analyses[analysis]->GetContainers()));
}

CustodyPage CustodyForm::Page(uint64_t n) const {
    CustodyPage page;
    // A number outside 1 to PageCount gives a default-constructed page.
    if (n < 1 || n > PageCount()) {
        return page;
    }
    // Pages run through every row page of a set before the next set: with 2 row pages, page 3 is
    // set 1, row page 0.
    const uint64_t set = (n - 1) / rowPages_, rowPage = (n - 1) % rowPages_;
    page.Set = set;
    page.FirstRow = rowPage * G::kRowsPerPage;
    // The inner min keeps the unsigned subtraction from wrapping when FirstRow lies past the last
    // row.
    page.RowCount = std::min(G::kRowsPerPage, Rows() - std::min(Rows(), page.FirstRow));
    page.FirstColumn = set * G::kColumnsPerSet;
    page.ColumnCount =
        std::min(G::kColumnsPerSet, Columns() - std::min(Columns(), page.FirstColumn));
    // The totals row goes only on the last row page, the total column only on the last set.
    page.TotalsRow = rowPage + 1 == rowPages_;
    page.TotalColumn = set + 1 == sets_;
    return page;
}

std::vector<CustodyColumnSpan> CustodyForm::FixedColumns() {
    // Spans of left edge and width in thousandths of an inch, each starting where the last one
    // ends; the last ends at kFixedRight.
    return {{G::kMargin, 350}, {750, 2200}, {2950, 550}, {3500, 750}, {4250, 500}};
}

CustodyColumnSpan CustodyForm::AnalysisColumn(const CustodyPage& page, uint64_t column) const {
    // The position depends on the column's place on the page: the page's third column starts at
    // kFixedRight + 2 * kAnalysisWidth.
    return {kFixedRight + int(column - page.FirstColumn) * G::kAnalysisWidth, G::kAnalysisWidth};
}

CustodyColumnSpan CustodyForm::TotalColumn(const CustodyPage& page) const {
    // Right of the page's last analysis column; DrawPage uses this position even on pages that
    // show no total column.
    return {kFixedRight + int(page.ColumnCount) * G::kAnalysisWidth, G::kTotalWidth};
}

int CustodyForm::RowTop(uint64_t rowOnPage) {
    // rowOnPage counts from the page's first row, not from the form's first row.
    return kRowsTop + int(rowOnPage) * G::kRowHeight;
}

std::string CustodyForm::ColumnName(uint64_t column) const {
    // Columns past the analyses are blank columns and get an empty name, which Wrap turns into no
    // lines.
    return column < analyses_ ? doc_.Analyses[column]->GetName() : std::string();
}

std::string CustodyForm::ColumnPreservative(uint64_t column) const {
    return column < analyses_ ? doc_.Analyses[column]->GetPreservative() : std::string();
}

std::string CustodyForm::PageScope(const CustodyPage& page) const {
    // The part of [first, first + count) that falls in [from, from + n), counted from 1.
    auto part = [](uint64_t first, uint64_t count, uint64_t from, uint64_t n, uint64_t& a,
                   uint64_t& b) {
        // An empty overlap (lo >= hi) means this page shows none of that part, and its phrase is
        // left out.
        const uint64_t lo = std::max(first, from), hi = std::min(first + count, from + n);
        if (lo >= hi) {
            return false;
        }
        a = lo - from + 1;
        b = hi - from;
        return true;
    };
    auto scope = [&](uint64_t first, uint64_t count, uint64_t named, uint64_t blanks,
                     const char* what, const char* blankWhat) {
        std::string text;
        uint64_t a = 0, b = 0;
        if (part(first, count, 0, named, a, b)) {
            text = std::string(what) + " " + Range(a, b) + " of " + Number(named);
        }
        if (part(first, count, named, blanks, a, b)) {
            text += (text.empty() ? "" : ", ") + std::string(blankWhat) + " " + Range(a, b) +
                    " of " + Number(blanks);
        }
        return text;
    };
    std::string rows = scope(page.FirstRow, page.RowCount, samples_, request_.BlankSamples,
                             "samples", "blank rows");
    std::string columns = scope(page.FirstColumn, page.ColumnCount, analyses_,
                                request_.BlankAnalyses, "analyses", "blank columns");
    std::string text = rows + "; " + columns;
    // Only the first character is raised, turning "samples ..." into "Samples ...".
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (sets_ > 1) {
        text += " (page set " + Number(page.Set + 1) + " of " + Number(sets_) + ")";
    }
    return text;
}

std::string CustodyForm::Summary() const {
    // Picks the singular only for exactly 1, so 0 takes the plural.
    auto count = [](uint64_t n, const char* one, const char* many) {
        return Number(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(PageCount(), "page", "pages");
    if (sets_ > 1) {
        text += " in " + Number(sets_) + " page sets";
    }
    text += ": " + count(samples_, "sample", "samples");
    if (request_.BlankSamples > 0) {
        text += " and " + count(request_.BlankSamples, "blank row", "blank rows");
    }
    text += ", " + count(analyses_, "analysis", "analyses");
    if (request_.BlankAnalyses > 0) {
        text += " and " + count(request_.BlankAnalyses, "blank column", "blank columns");
    }
    return text + ", " + count(GrandTotal(), "container", "containers");
}

void CustodyForm::DrawPage(Canvas& canvas, uint64_t n, int dpi) const {
    if (n < 1 || n > PageCount()) {
        return;
    }
    // Everything below depends on this page's slice of rows and columns and on whether it carries
    // the totals row and total column.
    const CustodyPage page = Page(n);
    FormPen pen(canvas, dpi);
    using Place = FormPen::Place;
    canvas.SetAlign(TextAlign::LeftBaseline);

    // The header: title and project on the left, sampler, date, signature and scope on the
    // right.
    pen.Font(kTitlePt);
    // Cells start kPad to the left of the margin so the text itself starts on the margin.
    pen.Text("Chain of Custody Record", G::kMargin - kPad, 300, 5000, 400, 600);
    pen.Font(kPagePt);
    // The cell reaches kPad past kRight, so the right-aligned text ends on the right margin.
    pen.Text("Page " + Number(n) + " of " + Number(PageCount()), 8000, 300, kRight + kPad - 8000,
             400, 600, Place::Right);
    pen.Font(kHeaderPt);
    const std::string* lines[] = {&doc_.GetLine1(), &doc_.GetLine2(), &doc_.GetLine3(),
                                  &doc_.GetLine4()};
    for (int i = 0; i < 4; ++i) {
        // Cells 160 high, 160 apart, give the baselines 850 to 1330 named at kHeaderTop.
        pen.Text(*lines[i], G::kMargin - kPad, kHeaderTop + 160 * i, 5200 + 2 * kPad, 160,
                 850 + 160 * i);
    }
    const int rx = kHeaderRightLeft - kPad;
    pen.Text("Sampled by: " + doc_.GetSampledBy(), rx, kHeaderTop, 2400, 160, 850);
    pen.Text("Form printed: " + request_.PrintedDate, 8000, kHeaderTop, kRight + kPad - 8000, 160,
             850, Place::Right);
    pen.Text("Printed name:", rx, kHeaderTop + 160, 1000, 160, 1010);
    pen.Text("Signature:", 8100, kHeaderTop + 160, 800, 160, 1010);
    // GrandTotal covers the listed samples only; the run's label count, which includes the blanks,
    // is added only when there are blanks.
    std::string labels = "Containers of the samples listed: " + Number(GrandTotal());
    if (request_.BlankSamples > 0 || request_.BlankAnalyses > 0) {
        labels += "; with the blanks the run prints " + Number(RunLabels()) + " labels";
    }
    pen.Text(labels, rx, kHeaderTop + 320, kRight + kPad - rx, 160, 1170);
    pen.Text(PageScope(page), rx, kHeaderTop + 480, kRight + kPad - rx, 160, 1330);

    // The table's head.
    const auto fixed = FixedColumns();
    const char* titles[] = {"No.", "Sample", "Matrix", "Date", "Time"};
    pen.Font(kSmallPt);
    // Right-aligned in the fixed columns' part of each band, so these captions sit beside the
    // analysis columns they describe.
    pen.Text("Analysis", G::kMargin, kNameBandTop, kFixedRight - G::kMargin, 380,
             kNameBandTop + 225, Place::Right);
    pen.Text("Preservative", G::kMargin, kPreservativeBandTop, kFixedRight - G::kMargin, 250,
             CentredBaseline(kPreservativeBandTop, 250, kSmallPt), Place::Right);
    const int titleBaseline = CentredBaseline(kTitleBandTop, 200, kSmallPt);
    for (size_t i = 0; i < fixed.size(); ++i) {
        pen.Text(titles[i], fixed[i].Left, kTitleBandTop, fixed[i].Width, 200, titleBaseline);
    }
    for (uint64_t c = page.FirstColumn; c < page.FirstColumn + page.ColumnCount; ++c) {
        const CustodyColumnSpan col = AnalysisColumn(page, c);
        bool cut = false;
        // The cut flag is not used here; CutTexts reports cut names and preservatives.
        const auto name = Wrap(pen, ColumnName(c), Inner(col.Width), 3, cut);
        for (size_t i = 0; i < name.size(); ++i) {
            // Up to three lines with baselines 115, 225 and 335 below the top of the 380-high
            // band.
            pen.Text(name[i], col.Left, kNameBandTop, col.Width, 380,
                     kNameBandTop + 115 + kSmallPitch * int(i), Place::Centre);
        }
        const auto preservative = Wrap(pen, ColumnPreservative(c), Inner(col.Width), 2, cut);
        for (size_t i = 0; i < preservative.size(); ++i) {
            pen.Text(preservative[i], col.Left, kPreservativeBandTop, col.Width, 250,
                     kPreservativeBandTop + 100 + kSmallPitch * int(i), Place::Centre);
        }
        pen.Text("Containers", col.Left, kTitleBandTop, col.Width, 200, titleBaseline,
                 Place::Centre);
    }
    const CustodyColumnSpan total = TotalColumn(page);
    if (page.TotalColumn) {
        // "all analyses" appears only when there are several page sets, since the total then also
        // counts columns printed on other pages.
        if (sets_ > 1) {
            pen.Text("all", total.Left, kPreservativeBandTop, total.Width, 250,
                     kPreservativeBandTop + 100, Place::Centre);
            pen.Text("analyses", total.Left, kPreservativeBandTop, total.Width, 250,
                     kPreservativeBandTop + 100 + kSmallPitch, Place::Centre);
        }
        pen.Text("Total", total.Left, kTitleBandTop, total.Width, 200, titleBaseline,
                 Place::Centre);
    }

    // One row per sample, then the blank rows.
    pen.Font(kCellPt);
    for (uint64_t r = 0; r < page.RowCount; ++r) {
        const uint64_t row = page.FirstRow + r;
        const int top = RowTop(r);
        const int base = CentredBaseline(top, G::kRowHeight, kCellPt);
        // Every row is numbered, blank rows included, counting across row pages.
        pen.Text(Number(row + 1), fixed[0].Left, top, fixed[0].Width, G::kRowHeight, base,
                 Place::Right);
        if (row >= samples_) {
            continue;  // a blank sample: everything is written in
        }
        const CSample& sample = *doc_.Samples[row];
        pen.Text(sample.GetName(), fixed[1].Left, top, fixed[1].Width, G::kRowHeight, base);
        pen.Text(sample.GetMatrix(), fixed[2].Left, top, fixed[2].Width, G::kRowHeight, base);
        // Every sample row shows the same date and time, taken from the request.
        pen.Text(request_.DateText, fixed[3].Left, top, fixed[3].Width, G::kRowHeight, base);
        pen.Text(request_.TimeText, fixed[4].Left, top, fixed[4].Width, G::kRowHeight, base);
        // Blank columns past the analyses stay empty for writing in.
        for (uint64_t c = page.FirstColumn; c < page.FirstColumn + page.ColumnCount; ++c) {
            if (c < analyses_) {
                const CustodyColumnSpan col = AnalysisColumn(page, c);
                pen.Text(Number(Containers(c)), col.Left, top, col.Width, G::kRowHeight, base,
                         Place::Centre);
            }
        }
        if (page.TotalColumn) {
            pen.Text(Number(perSample_), total.Left, top, total.Width, G::kRowHeight, base,
                     Place::Centre);
        }
    }
    // The top of the first row below the page's last row, where the totals row goes when there is
    // one.
    const int rowsBottom = RowTop(page.RowCount);
    int tableBottom = rowsBottom;
    if (page.TotalsRow) {
        tableBottom += G::kRowHeight;
        const int base = CentredBaseline(rowsBottom, G::kRowHeight, kCellPt);
        pen.Text("Total containers", fixed[1].Left, rowsBottom, fixed[1].Width, G::kRowHeight,
                 base);
        for (uint64_t c = page.FirstColumn; c < page.FirstColumn + page.ColumnCount; ++c) {
            if (c < analyses_) {
                const CustodyColumnSpan col = AnalysisColumn(page, c);
                pen.Text(Number(AnalysisTotal(c)), col.Left, rowsBottom, col.Width, G::kRowHeight,
                         base, Place::Centre);
            }
        }
        if (page.TotalColumn) {
            pen.Text(Number(GrandTotal()), total.Left, rowsBottom, total.Width, G::kRowHeight, base,
                     Place::Centre);
        }
    }

    // Remarks and the custody rows.
    pen.Text("Remarks:", G::kMargin, kRemarksTop, 2000, kRemarksHeight, kRemarksTop + 150);
    pen.Font(kSmallPt);
    const int captionBase = CentredBaseline(kCustodyTop, kCustodyTitleHeight, kSmallPt);
    for (const auto& c : kCustodyColumns) {
        pen.Text(c.text, c.left, kCustodyTop, c.right - c.left, kCustodyTitleHeight, captionBase);
    }
    // Drops the clip left by the last text so that the rules below are drawn in full.
    pen.EndTexts();

    // The rules, after the texts: a text's clip must not cut them.
    const int tableRight = total.Left + (page.TotalColumn ? total.Width : 0);
    const int analysesRight = total.Left;
    // The preservative band's rule spans only the analysis columns; the title band's rule runs
    // from the margin.
    pen.HRule(kFixedRight, analysesRight, kPreservativeBandTop, kThin);
    pen.HRule(G::kMargin, analysesRight, kTitleBandTop, kThin);
    pen.HRule(G::kMargin, tableRight, kRowsTop, kMedium);
    for (uint64_t r = 1; r < page.RowCount; ++r) {
        pen.HRule(G::kMargin, tableRight, RowTop(r), kThin);
    }
    // With no rows on the page, this rule would lie on the rule at kRowsTop, so it is skipped.
    if (page.TotalsRow && page.RowCount > 0) {
        pen.HRule(G::kMargin, tableRight, rowsBottom, kMedium);
    }
    // The first fixed column's left edge is drawn by the box below, so the loop starts at 1.
    for (size_t i = 1; i < fixed.size(); ++i) {
        pen.VRule(fixed[i].Left, kTitleBandTop, tableBottom, kThin);
    }
    // The <= takes one edge more than the page's columns, closing the last analysis column at
    // total.Left; the first edge, between the fixed and analysis columns, is medium.
    for (uint64_t c = page.FirstColumn; c <= page.FirstColumn + page.ColumnCount; ++c) {
        const int x = kFixedRight + int(c - page.FirstColumn) * G::kAnalysisWidth;
        pen.VRule(x, G::kTableTop, tableBottom, c == page.FirstColumn ? kMedium : kThin);
    }
    pen.Box(G::kMargin, G::kTableTop, tableRight, tableBottom, kThick);

    pen.Box(G::kMargin, kRemarksTop, kRight, kRemarksTop + kRemarksHeight, kMedium);
    const int custodyBottom = kCustodyTop + kCustodyTitleHeight + kCustodyRows * kCustodyRowHeight;
    // Rule 0 lies under the captions and is medium; rules 1 to 3 close the three custody rows.
    for (int i = 0; i <= kCustodyRows; ++i) {
        pen.HRule(G::kMargin, kRight, kCustodyTop + kCustodyTitleHeight + i * kCustodyRowHeight,
                  i == 0 ? kMedium : kThin);
    }
    for (size_t i = 1; i < std::size(kCustodyColumns); ++i) {
        // Index 3 is the "Received by" column at 5600, so the medium rule divides the relinquished
        // half from the received half.
        pen.VRule(kCustodyColumns[i].left, kCustodyTop, custodyBottom, i == 3 ? kMedium : kThin);
    }
    pen.Box(G::kMargin, kCustodyTop, kRight, custodyBottom, kThick);
    // The write-in lines of the header.
    pen.HRule(6700, 8000, 1030, kThin);
    pen.HRule(8850, kRight, 1030, kThin);
}

std::vector<CustodyCut> CustodyForm::CutTexts(Canvas& measure, int dpi) const {
    // Only measures: the canvas is used for font sizes and text widths, and nothing is drawn.
    FormPen pen(measure, dpi);
    std::vector<CustodyCut> cuts;
    // Widths here are the inner widths DrawPage leaves for the text; a project line drawn in a
    // 5200 + 2 * kPad cell has 5200 to fill.
    auto check = [&](const std::string& field, const std::string& text, int width, size_t lines) {
        if (text.empty()) {
            return;
        }
        bool cut = false;
        // A single line is measured directly; names and preservatives are wrapped as DrawPage
        // wraps them, with the same line limits.
        if (lines == 1) {
            cut = !pen.Fits(text, width);
        } else {
            Wrap(pen, text, width, lines, cut);
        }
        CustodyCut c{field, text};
        // A field and text pair is reported once, however many samples share the same cut matrix
        // or name.
        if (cut && std::find(cuts.begin(), cuts.end(), c) == cuts.end()) {
            cuts.push_back(std::move(c));
        }
    };
    pen.Font(kHeaderPt);
    const std::string* lines[] = {&doc_.GetLine1(), &doc_.GetLine2(), &doc_.GetLine3(),
                                  &doc_.GetLine4()};
    for (int i = 0; i < 4; ++i) {
        check("project line " + Number(uint64_t(i + 1)), *lines[i], 5200, 1);
    }
    check("sampled by", "Sampled by: " + doc_.GetSampledBy(), Inner(2400), 1);
    pen.Font(kSmallPt);
    for (size_t j = 0; j < analyses_; ++j) {
        check("analysis name", doc_.Analyses[j]->GetName(), Inner(G::kAnalysisWidth), 3);
        check("preservative", doc_.Analyses[j]->GetPreservative(), Inner(G::kAnalysisWidth), 2);
    }
    pen.Font(kCellPt);
    const auto fixed = FixedColumns();
    for (const auto& s : doc_.Samples) {
        check("sample name", s->GetName(), Inner(fixed[1].Width), 1);
        check("matrix", s->GetMatrix(), Inner(fixed[2].Width), 1);
    }
    // The date, time and container counts are checked only when there are samples.
    if (samples_ > 0) {
        check("date", request_.DateText, Inner(fixed[3].Width), 1);
        check("time", request_.TimeText, Inner(fixed[4].Width), 1);
        // A count cut at its cell would read as another number.
        for (size_t j = 0; j < analyses_; ++j) {
            check("container total of " + doc_.Analyses[j]->GetName(), Number(AnalysisTotal(j)),
                  Inner(G::kAnalysisWidth), 1);
        }
        check("containers of each sample", Number(perSample_), Inner(G::kTotalWidth), 1);
        check("grand total", Number(GrandTotal()), Inner(G::kTotalWidth), 1);
    }
    // "Sampled by: " is the form's own; the warning names the initials.
    for (auto& c : cuts) {
        if (c.Field == "sampled by") {
            c.Text = doc_.GetSampledBy();
        }
    }
    return cuts;
}

}  // namespace vintrel
