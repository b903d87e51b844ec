#pragma once
// The chain-of-custody form of a project: the sheet that travels with the cooler, listing the
// samples, the analyses with their preservatives and container counts, and the signatures of
// everyone who hands the cooler on. It is drawn from the same document as the labels, so its
// container counts are the labels' counts: each analysis column of a sample holds the labels
// that sample gets for it, and the grand total is the labels of the named samples.
//
// US Letter, landscape. Rows that do not fit go on to the next page; analyses that do not fit
// across go on to a further page set, which repeats every sample row. Pages are numbered set
// by set: all pages of the first analyses, then those of the next. Every page repeats the
// header, the column titles, the remarks box and the custody rows, and says which samples and
// analyses it holds. Blank samples and blank analyses are empty rows and columns to write in.
//
// Geometry is in thousandths of an inch from the paper's top-left corner and becomes device
// units at the drawing's resolution. Every text is cut at its cell (Canvas::SetClip);
// CutTexts says which would be.

#include "platform/Canvas.h"
#include "project/CSampleDoc.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace vintrel {

struct CustodyRequest {
    uint64_t BlankSamples = 0;   // empty rows after the samples, 0 to 100
    uint64_t BlankAnalyses = 0;  // empty columns after the analyses, 0 to 100
    // The sampling date and time of every sample (Windows-1252); empty leaves a cell to
    // write in.
    std::string DateText;
    std::string TimeText;
    // The day the form was printed, as it is to appear ("12/16/2026").
    std::string PrintedDate;
};

// The day the form is printed as the form shows it: MM/DD/YYYY.
std::string CustodyPrintedDate(const std::tm& now);

// A page: which rows (samples, then blank samples) and which columns (analyses, then blank
// analyses) it holds, counted from 0.
struct CustodyPage {
    uint64_t Set = 0;  // page set, from 0
    uint64_t FirstRow = 0;
    uint64_t RowCount = 0;
    uint64_t FirstColumn = 0;
    uint64_t ColumnCount = 0;
    bool TotalsRow = false;    // the last page of its set ends with the totals
    bool TotalColumn = false;  // the last set has the samples' totals
    bool operator==(const CustodyPage&) const = default;
};

// A text that does not fit its cell and is cut there.
struct CustodyCut {
    std::string Field;  // "sample name", "analysis name", "project line 2", ...
    std::string Text;   // the whole text, Windows-1252
    bool operator==(const CustodyCut&) const = default;
};

// Geometry of the form, in thousandths of an inch.
struct CustodyGeometry {
    static constexpr int kPaperWidth = 11000;  // Letter, landscape
    static constexpr int kPaperHeight = 8500;
    static constexpr int kMargin = 400;
    static constexpr int kRowHeight = 220;
    static constexpr int kAnalysisWidth = 750;
    static constexpr int kTotalWidth = 600;
    static constexpr int kTableTop = 1500;
    static constexpr int kHeaderHeight = 830;  // names, preservatives, column titles
    static constexpr int kTableBottom = 6460;  // the remarks box starts below
    static constexpr uint64_t kRowsPerPage = 17;
    static constexpr uint64_t kColumnsPerSet = 7;
};

// A column of the table: its left edge and width in thousandths of an inch.
struct CustodyColumnSpan {
    int Left = 0;
    int Width = 0;
};

class CustodyForm {
public:
    // The document must outlive the form.
    CustodyForm(const CSampleDoc& doc, CustodyRequest request);

    const CustodyRequest& Request() const { return request_; }
    const CSampleDoc& Doc() const { return doc_; }
    uint64_t Rows() const { return samples_ + request_.BlankSamples; }
    uint64_t Columns() const { return analyses_ + request_.BlankAnalyses; }
    uint64_t PageSets() const { return sets_; }
    uint64_t PagesPerSet() const { return rowPages_; }
    uint64_t PageCount() const { return sets_ * rowPages_; }
    // Page n, from 1 (n within 1 .. PageCount()).
    CustodyPage Page(uint64_t n) const;

    // Containers of analysis j (a count below 0, from a hand-edited file, counts 0).
    uint64_t Containers(size_t analysis) const;
    // Containers of one sample: every analysis' count.
    uint64_t SampleTotal() const { return perSample_; }
    // Containers of analysis j over all samples.
    uint64_t AnalysisTotal(size_t analysis) const { return samples_ * Containers(analysis); }
    // All containers of the samples listed: the labels of the named samples' named analyses.
    uint64_t GrandTotal() const { return samples_ * perSample_; }
    // Every label the same project's run prints with these blanks.
    uint64_t RunLabels() const { return Rows() * (perSample_ + request_.BlankAnalyses); }

    // Where the fixed columns and the analysis columns of a page lie.
    static std::vector<CustodyColumnSpan> FixedColumns();  // No., Sample, Matrix, Date, Time
    CustodyColumnSpan AnalysisColumn(const CustodyPage& page, uint64_t column) const;
    CustodyColumnSpan TotalColumn(const CustodyPage& page) const;
    // The top of row r of a page (from 0); the totals row follows the last.
    static int RowTop(uint64_t rowOnPage);

    // Draws page n on a canvas of dpi device units per inch whose origin is the paper's
    // top-left corner.
    void DrawPage(Canvas& canvas, uint64_t page, int dpi) const;
    // The texts that will not fit their cells, each once, measured in the canvas's fonts.
    std::vector<CustodyCut> CutTexts(Canvas& measure, int dpi) const;
    // What the form holds, in one line: "1 page: 6 samples, 4 analyses, 48 containers".
    std::string Summary() const;
    // "Samples 1 to 17 of 60; analyses 1 to 7 of 14": what a page holds.
    std::string PageScope(const CustodyPage& page) const;

private:
    std::string ColumnName(uint64_t column) const;
    std::string ColumnPreservative(uint64_t column) const;

    const CSampleDoc& doc_;
    CustodyRequest request_;
    uint64_t samples_ = 0;
    uint64_t analyses_ = 0;
    uint64_t perSample_ = 0;
    uint64_t rowPages_ = 1;
    uint64_t sets_ = 1;
};

}  // namespace vintrel
