#pragma once
// Everything one label shows, where it sits on its sheet, how it is drawn and how it is
// written as a dot-matrix byte stream.
//
// The print job fills one CLabel with the project's data, then for each label sets the
// sample and analysis, draws it (or asks for its dot-matrix text) and advances it, which
// moves it to the next place on the sheet and steps the sequence number. Positions are
// device units of the resolution last given to SetResolution; the caller positions the
// label again (SetPosition or SetOrigin) after changing the resolution.

#include "labels/BarCodeSymbol.h"
#include "labels/CLabelLayout.h"
#include "labels/SymbolPlacement.h"
#include "labels/Symbology.h"
#include "platform/Canvas.h"
#include "project/CAnalyte.h"
#include "project/CSample.h"

#include <cstdint>
#include <string>

namespace vintrel {

struct LabelSize {
    int widthUnits = 0;
    int heightUnits = 0;
};

class CLabel {
public:
    // The Preview page's label: type 1, "Project Line 1" to "Project Line 4", the test
    // sample ("Test Sample", "Water") and analysis ("Test Analysis", "Test Preservative", 1).
    CLabel();
    // For printing: the given type, project lines and sampler; otherwise as above.
    CLabel(int32_t labelType, std::string line1, std::string line2, std::string line3,
           std::string line4, std::string sampledBy);

    void SetLine1(const std::string& text) { line1_ = text; }
    void SetLine2(const std::string& text) { line2_ = text; }
    void SetLine3(const std::string& text) { line3_ = text; }
    void SetLine4(const std::string& text) { line4_ = text; }
    void SetSampledBy(const std::string& text) { sampledBy_ = text; }
    // Empty texts print write-in blanks.
    void SetDateText(const std::string& text) { dateText_ = text; }
    void SetTimeText(const std::string& text) { timeText_ = text; }
    void SetSample(const std::string& name, const std::string& matrix);
    void SetSample(const CSample& sample) { sample_ = sample; }
    void SetAnalysis(const std::string& name, const std::string& preservative, int32_t containers);
    void SetAnalysis(const CAnalyte& analysis) { analysis_ = analysis; }

    void SetLabelType(int32_t type) { layout_.SetType(type); }
    void SetResolution(int32_t xUnitsPerInch, int32_t yUnitsPerInch) {
        layout_.SetResolution(xUnitsPerInch, yUnitsPerInch);
    }
    void SetDriver(int32_t driver) { layout_.SetDriver(driver); }
    // The bar code's symbology; Code 39 unless set. It encodes the number as the label
    // prints it ("00000042"), whatever the symbology.
    void SetSymbology(Symbology symbology) { symbology_ = symbology; }
    // The dots per inch of the printer the label is drawn for (a queue's printer-resolution,
    // a PNG's dpi): every bar and module is whole dots of it. 0, the default: a drawing at a
    // multiple of 300 units per inch keeps to 300-dot dots, any other to its own units.
    void SetDotsPerInch(int dotsPerInch) { dotsPerInch_ = dotsPerInch; }
    int GetDotsPerInch() const { return dotsPerInch_; }

    // SeqText "%08d" of the number when numbering is on, BarCodeText "*%08d*" when the bar
    // code is on (whatever the numbering switch says); otherwise empty.
    void SetNumbering(bool seqOn, bool barCodeOn, int32_t number);

    // Places the label at a fixed point (the preview).
    void SetOrigin(int xUnits, int yUnits);
    // Places the label at position p (1-based, row by row) of its sheet. False when p is
    // not on the sheet: the label then goes back to position 1.
    bool SetPosition(uint32_t position);
    // The next label: steps the number when numbering is on, then the position (sheets)
    // or the origin (continuous stock). False when the sheet is full (back at position 1).
    bool Advance();
    // One label cell including the gap to the next (the pitch), in device units.
    LabelSize GetLabelSize() const;

    // Draws the label at its origin. The canvas's font and alignment are as they came in
    // when it returns.
    void Draw(Canvas& canvas) const;
    // The label as a raw dot-matrix job: text and the layout's control codes.
    std::string GetDotMatrixText() const;
    // Why the bar code this label draws cannot be printed in its symbology at the label's
    // resolution (modules too small to scan, a quiet zone outside the label's cell, a text
    // the symbology cannot hold), in one line; empty when it can, and for Code 39, a type
    // without a bar code or a label with the bar code off.
    std::string BarCodeProblem() const;
    // Where the label's Code 128, Data Matrix or QR Code stands and how large (see
    // SymbolPlacement); an empty symbol for Code 39, without a bar code or its place.
    const LabelSymbol& PlacedBarCode() const;
    // Where the sequence number ends on the right, in device units from the label's left:
    // RightX, or before the quiet zone of a code at the label's right end.
    int SeqNumberRightUnits() const;

    // Texts as the label shows them.
    std::string SampleCaption() const;
    std::string AnalysisCaption() const;
    std::string PreservativeCaption() const;
    // The sample name, or with a matrix the name cut and padded to 24 (short captions)
    // or 32 characters, a blank and the matrix.
    std::string SampleValue() const;
    // The sample value a drawn label shows: as SampleValue, except that a name longer than
    // its column is kept whole before the blank and the matrix, because drawing narrows a
    // text to fit instead of cutting characters (two names that differ at the end must not
    // print the same). The dot-matrix text keeps its fixed columns.
    std::string DrawnSampleValue() const;
    // Project line n (1 to 4) cut to the layout's limit; empty for other n.
    std::string ProjectLine(int n) const;

    const std::string& GetLine1() const { return line1_; }
    const std::string& GetLine2() const { return line2_; }
    const std::string& GetLine3() const { return line3_; }
    const std::string& GetLine4() const { return line4_; }
    const std::string& GetSampledBy() const { return sampledBy_; }
    const std::string& GetDateText() const { return dateText_; }
    const std::string& GetTimeText() const { return timeText_; }
    const std::string& GetSeqText() const { return seqText_; }
    const std::string& GetBarCodeText() const { return barCodeText_; }
    int GetOriginX() const { return originX_; }
    int GetOriginY() const { return originY_; }
    const CLabelLayout& GetLayout() const { return layout_; }
    const CAnalyte& GetAnalysis() const { return analysis_; }
    const CSample& GetSample() const { return sample_; }
    uint32_t GetPosition() const { return position_; }
    int32_t GetNumber() const { return number_; }
    bool GetSeqOn() const { return seqOn_; }
    bool GetBarCodeOn() const { return barCodeOn_; }
    Symbology GetSymbology() const { return symbology_; }

private:
    bool ComputeOrigin();
    // The number the bar code encodes: BarCodeText without the Code 39 asterisks.
    std::string BarCodeData() const;
    void FormatNumber();

    std::string line1_, line2_, line3_, line4_;
    std::string sampledBy_;
    std::string dateText_, timeText_;
    std::string seqText_;
    std::string barCodeText_;
    int originX_ = 0;
    int originY_ = 0;
    CLabelLayout layout_;
    CAnalyte analysis_{"Test Analysis", "Test Preservative", 1};
    CSample sample_{"Test Sample", "Water"};
    uint32_t position_ = 1;
    int32_t number_ = 0;
    bool seqOn_ = false;
    bool barCodeOn_ = false;
    Symbology symbology_ = Symbology::Code39;
    int dotsPerInch_ = 0;
    // The last placement and what it was made for: a label is measured, then drawn.
    struct PlacedKey {
        std::string data;
        int originX = 0, originY = 0, units = 0, dots = 0, type = 0;
        Symbology symbology = Symbology::Code39;
        bool numberBelow = false;
        bool operator==(const PlacedKey&) const = default;
    };
    mutable PlacedKey placedKey_;
    mutable LabelSymbol placed_;
    mutable bool placedValid_ = false;
};

}  // namespace vintrel
