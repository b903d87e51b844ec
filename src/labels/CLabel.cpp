/*
 * Holds one label's data and turns it into output in two ways: Draw renders it on a Canvas in
 * device units, and GetDotMatrixText builds a byte stream framed by the layout's printer codes.
 * Placement state (position_, originX_, originY_) is set by the constructor, SetPosition,
 * SetOrigin and Advance, and Draw and PlacedBarCode read it. Numbering state goes through
 * FormatNumber, so seqText_ and barCodeText_ always match number_. PlacedBarCode caches its symbol
 * placement in mutable members keyed on every input it depends on. That lets Draw,
 * SeqNumberRightUnits and BarCodeProblem share one placement without re-encoding.
 */
#include "labels/CLabel.h"

#include "platform/Saturate.h"

#include "labels/BarCodeSymbol.h"
#include "labels/Code39.h"
#include "labels/LabelTextFit.h"
#include "labels/TextMeasure.h"
#include "platform/Strings.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace vintrel {
namespace {

// Device coordinates are int; a sum that would leave that range (an absurd resolution or
// origin) saturates instead of overflowing.
int Clamp(int64_t value) {
    return SaturateToInt32(value);
}

// The addition happens in 64 bits before the clamp, so 2000000000 + 500000000 gives 2147483647
// instead of wrapping negative.
int Sum(int64_t a, int64_t b) {
    return Clamp(a + b);
}

// The canvas's own font metrics as a measure, so the drawing narrows by what its device
// draws.
class CanvasTextMeasure : public TextMeasure {
public:
    // Holds only a reference, so the canvas must outlive the measure; in Draw it lives just for
    // the measuring loop.
    explicit CanvasTextMeasure(const Canvas& canvas) : canvas_(canvas) {}
    double TextWidthUnits(const CanvasFont& font, const std::string& text) const override {
        return canvas_.TextWidthIn(font, text);
    }

private:
    const Canvas& canvas_;
};

constexpr const char* kIndent = "          ";  // every dot-matrix text line but one: 10 blanks
constexpr const char* kCrLf = "\r\n";

}  // namespace

// Only the project lines are given here; the test sample and analysis come from the member
// initializers.
CLabel::CLabel()
    : CLabel(1, "Project Line 1", "Project Line 2", "Project Line 3", "Project Line 4", "") {}

CLabel::CLabel(int32_t labelType, std::string line1, std::string line2, std::string line3,
               std::string line4, std::string sampledBy)
    : line1_(std::move(line1)),
      line2_(std::move(line2)),
      line3_(std::move(line3)),
      line4_(std::move(line4)),
      sampledBy_(std::move(sampledBy)),
      layout_(labelType) {
    // The label starts at position 1, or at the page offset on single-across stock. The return
    // value is ignored because position_ starts at 1, which is always valid.
    ComputeOrigin();
}

void CLabel::SetSample(const std::string& name, const std::string& matrix) {
    sample_ = CSample(name, matrix);
}

void CLabel::SetAnalysis(const std::string& name, const std::string& preservative,
                         int32_t containers) {
    analysis_ = CAnalyte(name, preservative, containers);
}

void CLabel::SetNumbering(bool seqOn, bool barCodeOn, int32_t number) {
    seqOn_ = seqOn;
    barCodeOn_ = barCodeOn;
    number_ = number;
    // Must follow the three stores, or the printed texts would still show the old number or
    // switches.
    FormatNumber();
}

void CLabel::FormatNumber() {
    // 42 gives "00000042" and "*00000042*". Each text is empty when its switch is off, which later
    // hides the bar code and blanks the number.
    seqText_ = seqOn_ ? Format("%08d", number_) : std::string();
    barCodeText_ = barCodeOn_ ? Format("*%08d*", number_) : std::string();
}

void CLabel::SetOrigin(int xUnits, int yUnits) {
    // position_ is left unchanged, so on sheet stock a later Advance or SetPosition recomputes the
    // origin from the old position.
    originX_ = xUnits;
    originY_ = yUnits;
}

bool CLabel::SetPosition(uint32_t position) {
    position_ = position;
    return ComputeOrigin();
}

bool CLabel::ComputeOrigin() {
    const CLabelLayout& layout = layout_;
    const int pageX = layout.Units(Geo::PageX);
    const int pageY = layout.Units(Geo::PageY);
    const int64_t across = layout.Across();
    // Continuous stock (one across) has no slots to count; every position maps to the page offset.
    if (across <= 1) {
        originX_ = pageX;
        originY_ = pageY;
        return true;
    }
    // The product is in 64 bits so a large across times down cannot overflow int.
    const int64_t slots = across * int64_t(layout.Down());
    // Position 0 is not on the sheet either; counting from it would give row 2^32 / across.
    if (position_ == 0 || int64_t(position_) > slots) {
        position_ = 1;
        originX_ = pageX;
        originY_ = pageY;
        return false;
    }
    // With 3 across and position 5: row (5-1)/3 = 1 and column (5-1)%3 = 1, so the origin is one
    // NextX right and one NextY down from the page offset.
    const int64_t row = (int64_t(position_) - 1) / across;
    const int64_t column = (int64_t(position_) - 1) % across;
    // The pitch is rounded to device units before it is multiplied, as the sheets were
    // laid out.
    originX_ = Clamp(column * layout.Units(Geo::NextX) + pageX);
    originY_ = Clamp(row * layout.Units(Geo::NextY) + pageY);
    return true;
}

bool CLabel::Advance() {
    // The number steps before the position, so the label reached by this call already carries the
    // next number.
    if (seqOn_) {
        // Past the largest number the count wraps as 32-bit arithmetic does, without
        // undefined behaviour; eight-digit numbers never get there.
        number_ = int32_t(uint32_t(number_) + 1u);
        FormatNumber();
    }
    if (layout_.Across() > 1) {
        ++position_;
        // Past the last slot, ComputeOrigin resets to position 1 and returns false; that is the
        // sheet-full signal.
        return ComputeOrigin();
    }
    // Continuous stock moves down one pitch with no bound; only Sum's saturation limits it.
    originY_ = Sum(originY_, layout_.Units(Geo::NextY));
    return true;  // continuous stock never fills a page
}

LabelSize CLabel::GetLabelSize() const {
    // The pitch (NextX, NextY), not the printed area, so cells tile without a gap.
    return LabelSize{layout_.Units(Geo::NextX), layout_.Units(Geo::NextY)};
}

std::string CLabel::SampleCaption() const {
    return layout_.ShortCaptions() ? "Sa:" : "Sample:";
}

std::string CLabel::AnalysisCaption() const {
    return layout_.ShortCaptions() ? "An:" : "Analysis:";
}

std::string CLabel::PreservativeCaption() const {
    return layout_.ShortCaptions() ? "Pr:" : "Preservative:";
}

std::string CLabel::SampleValue() const {
    const std::string& matrix = sample_.GetMatrix();
    if (matrix.empty()) {
        return sample_.GetName();
    }
    const int width = layout_.ShortCaptions() ? 24 : 32;
    // With width 32, name "River" and matrix "Water", the name is left-justified in 32 columns,
    // then one blank, then "Water"; a longer name is cut to 32 first.
    return Format("%-*s %s", width, Cut(sample_.GetName(), width).c_str(), matrix.c_str());
}

std::string CLabel::DrawnSampleValue() const {
    const size_t width = layout_.ShortCaptions() ? 24 : 32;
    // The long form is used only when a matrix exists and the name overflows its column, e.g. a
    // 40-character name with width 32.
    if (sample_.GetMatrix().empty() || sample_.GetName().size() <= width) {
        return SampleValue();
    }
    return sample_.GetName() + " " + sample_.GetMatrix();
}

std::string CLabel::ProjectLine(int n) const {
    switch (n) {
        case 1:
            return Cut(line1_, layout_.Line12Chars());
        case 2:
            return Cut(line2_, layout_.Line12Chars());
        case 3:
            return Cut(line3_, layout_.Line34Chars());
        case 4:
            return Cut(line4_, layout_.Line34Chars());
        default:
            return {};
    }
}

void CLabel::Draw(Canvas& canvas) const {
    const CLabelLayout& layout = layout_;
    const int x0 = originX_;
    const int y0 = originY_;
    // Each geometry value is converted on its own and added to the origin.
    auto x = [&](Geo g) { return Sum(x0, layout.Units(g)); };
    auto y = [&](Geo g) { return Sum(y0, layout.Units(g)); };

    // A text wider than its place is drawn narrowed, as LabelTextFit measures it on this
    // device; one that fits is drawn exactly as it always was.
    double scales[int(LabelField::SampledBy) + 1];
    // Every field starts at scale 1.0, so a canvas without text metrics draws every text plainly.
    std::fill(std::begin(scales), std::end(scales), 1.0);
    if (canvas.HasTextMetrics()) {
        const CanvasTextMeasure measure(canvas);
        for (const FieldFit& f : MeasureLabelTexts(*this, measure)) {
            // Only fields MeasureLabelTexts reports get a scale; captions are drawn with DrawText
            // and are never narrowed.
            scales[int(f.field)] = GlyphScale(f);
        }
    }
    auto text = [&](LabelField field, int xUnits, int yUnits, const std::string& value) {
        const double scale = scales[int(field)];
        if (scale < 1.0) {
            canvas.DrawNarrowedText(xUnits, yUnits, value, scale);
        } else {
            canvas.DrawText(xUnits, yUnits, value);
        }
    };

    // Saved here and restored at the end, because the font and alignment are changed several times
    // below.
    const CanvasFont oldFont = canvas.Font();
    const TextAlign oldAlign = canvas.Align();
    canvas.SetAlign(TextAlign::LeftBaseline);

    if (layout.ProjectLines()) {
        canvas.SetFont(layout.ProjectFont());
        text(LabelField::ProjectLine1, x(Geo::LeftX), y(Geo::Line1Y), ProjectLine(1));
        text(LabelField::ProjectLine2, x(Geo::LeftX), y(Geo::Line2Y), ProjectLine(2));
        // Some stock has the bar code where lines 3 and 4 would go.
        if (!barCodeOn_ || layout.Lines34WithBarCode()) {
            text(LabelField::ProjectLine3, x(Geo::LeftX), y(Geo::Line3Y), ProjectLine(3));
            text(LabelField::ProjectLine4, x(Geo::LeftX), y(Geo::Line4Y), ProjectLine(4));
        }
    }

    canvas.SetFont(layout.CaptionFont());
    canvas.DrawText(x(Geo::LeftX), y(Geo::SampleY), SampleCaption());
    canvas.DrawText(x(Geo::LeftX), y(Geo::AnalyteY), AnalysisCaption());
    canvas.DrawText(x(Geo::LeftX), y(Geo::PreserveY), PreservativeCaption());
    canvas.DrawText(x(Geo::LeftX), y(Geo::DateY), "Date:");
    canvas.DrawText(x(Geo::TimeLabelX), y(Geo::DateY), "Time:");
    canvas.DrawText(x(Geo::ByLabelX), y(Geo::DateY), "By:");

    canvas.SetFont(layout.ValueFont());
    text(LabelField::Sample, x(Geo::SampleX), y(Geo::SampleY), DrawnSampleValue());
    text(LabelField::Analysis, x(Geo::AnalyteX), y(Geo::AnalyteY), analysis_.GetName());
    text(LabelField::Preservative, x(Geo::PreserveX), y(Geo::PreserveY),
         analysis_.GetPreservative());

    // g: about 0.14 inch kept free before the next caption.
    const int64_t ppiX = layout.PixelsPerInchX();
    // At 300 units per inch g is 42 units.
    const int64_t g = 14 * ppiX / 100;
    const int64_t dateX = layout.Units(Geo::DateX);
    const int64_t timeLabelX = layout.Units(Geo::TimeLabelX);
    const int64_t timeX = layout.Units(Geo::TimeX);
    const int64_t byLabelX = layout.Units(Geo::ByLabelX);
    const int dateY = y(Geo::DateY);
    if (!dateText_.empty()) {
        text(LabelField::Date, x(Geo::DateX), dateY, dateText_);
    } else {
        // Two slashes splitting the blank into month, day and year.
        const int64_t s = (timeLabelX - g - dateX) / 3;
        canvas.DrawText(Sum(x0, dateX + s), dateY, "/");
        canvas.DrawText(Sum(x0, dateX + 2 * s), dateY, "/");
    }
    if (!timeText_.empty()) {
        text(LabelField::Time, x(Geo::TimeX), dateY, timeText_);
    } else {
        // The colon sits midway between TimeX and the point g before the By caption.
        canvas.DrawText(Sum(x0, timeX + (byLabelX - g - timeX) / 2), dateY, ":");
    }
    text(LabelField::SampledBy, x(Geo::ByX), dateY, sampledBy_);

    // Right-baseline alignment is set before both the bar code text and the sequence number, so x
    // is where they end.
    canvas.SetAlign(TextAlign::RightBaseline);
    if (layout.BarCodeFits() && !barCodeText_.empty()) {
        canvas.SetFont(layout.BarCodeFont());
        // Code 39 is drawn from the asterisked text with the bar code font; every other symbology
        // goes through the cached placement.
        if (symbology_ == Symbology::Code39) {
            DrawCode39(canvas, barCodeText_, x(Geo::RightX), y(Geo::BarCodeY),
                       layout.BarCodeFont().heightUnits, layout.PixelsPerInchX(), dotsPerInch_);
        } else {
            const LabelSymbol& code = PlacedBarCode();
            DrawSymbol(canvas, code.symbol, code.at);
        }
    }
    if (layout.SeqNumFits()) {
        canvas.SetFont(layout.NumberFont());
        // Ends at RightX, or earlier when a code occupies the label's right end.
        canvas.DrawText(Sum(x0, SeqNumberRightUnits()), y(Geo::SeqNumY), seqText_);
    }

    // Write-in underlines, on every label: u a fiftieth of an inch below the value rows,
    // d a tenth of an inch kept free before the Time and By captions.
    const int64_t u = 2 * int64_t(layout.ResYWhole()) / 100;
    const int64_t d = ppiX / 10;
    const int right = x(Geo::RightX);
    for (Geo row : {Geo::SampleY, Geo::AnalyteY, Geo::PreserveY}) {
        // Each underline starts where its value starts and runs to RightX.
        const Geo start = row == Geo::SampleY    ? Geo::SampleX
                          : row == Geo::AnalyteY ? Geo::AnalyteX
                                                 : Geo::PreserveX;
        const int lineY = Sum(y(row), u);
        canvas.DrawLine(x(start), lineY, right, lineY);
    }
    const int dateLineY = Sum(dateY, 2);  // two units below the baseline at any resolution
    // The date underline stops d before the Time caption; the time underline stops d before the By
    // caption.
    canvas.DrawLine(x(Geo::DateX), dateLineY, Sum(x0, timeLabelX - d), dateLineY);
    canvas.DrawLine(x(Geo::TimeX), dateLineY, Sum(x0, byLabelX - d), dateLineY);
    canvas.DrawLine(x(Geo::ByX), dateLineY, right, dateLineY);

    canvas.SetFont(oldFont);
    canvas.SetAlign(oldAlign);
}

std::string CLabel::BarCodeData() const {
    // The Code 39 text without its start and stop characters: the number as printed.
    if (barCodeText_.size() >= 2 && barCodeText_.front() == '*' && barCodeText_.back() == '*') {
        return barCodeText_.substr(1, barCodeText_.size() - 2);
    }
    return barCodeText_;
}

const LabelSymbol& CLabel::PlacedBarCode() const {
    const CLabelLayout& layout = layout_;
    // Same conditions as Draw's bar code branch, minus Code 39.
    const bool drawn =
        symbology_ != Symbology::Code39 && layout.BarCodeFits() && !barCodeText_.empty();
    // When nothing is drawn, the data and symbology fields are fixed (empty, Code 39), so turning
    // off the bar code gives one key whatever the number.
    PlacedKey key{drawn ? BarCodeData() : std::string(),
                  originX_,
                  originY_,
                  layout.PixelsPerInchX(),
                  dotsPerInch_,
                  int(layout.GetType()),
                  drawn ? symbology_ : Symbology::Code39,
                  layout.SeqNumFits() && !seqText_.empty()};
    // Any change to data, origin, either resolution, type, symbology or the number-below flag
    // re-places the symbol; the same label drawn twice is encoded once.
    if (!placedValid_ || !(key == placedKey_)) {
        placed_ = PlaceLabelSymbol(layout, key.symbology, key.data, originX_, originY_,
                                   dotsPerInch_, key.numberBelow);
        placedKey_ = std::move(key);
        placedValid_ = true;
    }
    // The reference stays valid, but its contents change on the next call with a different key.
    return placed_;
}

int CLabel::SeqNumberRightUnits() const {
    const int right = layout_.Units(Geo::RightX);
    const LabelSymbol& code = PlacedBarCode();
    if (code.symbol.IsEmpty() || code.place != CodePlace::RightEnd) {
        return right;
    }
    // withQuietZone is in absolute device units, so the origin is subtracted: origin 1000, quiet
    // zone at 1800 and RightX 900 give min(900, 800) = 800.
    return std::min(right, code.at.withQuietZone.xUnits - originX_);
}

std::string CLabel::BarCodeProblem() const {
    const CLabelLayout& layout = layout_;
    // The same cases that draw no placed symbol report no problem.
    if (symbology_ == Symbology::Code39 || !layout.BarCodeFits() || barCodeText_.empty()) {
        return {};
    }
    const int dots = GridDotsPerInch(layout.PixelsPerInchX(), dotsPerInch_);
    const std::string where =
        Format(" on label type %d at %d dots per inch", int(layout.GetType()), dots);
    const char* title = SymbologyTitle(symbology_);
    const LabelSymbol& code = PlacedBarCode();
    // An encoding failure is checked first; an empty symbol has no modules to measure for fit.
    if (code.symbol.IsEmpty()) {
        return Format("%s cannot hold the bar code \"%s\": %s", title, BarCodeData().c_str(),
                      code.symbol.Error().c_str());
    }
    if (!code.fits) {
        // A linear code is limited by the width of its place alone; a 2D code by a square room, so
        // neededDots appears twice.
        if (!IsTwoDimensional(symbology_)) {
            return Format(
                "%s does not fit the bar code's place%s: its %d modules of at least %d "
                "dots need %d dots, the place is %d dots wide",
                title, where.c_str(), code.symbol.Columns(), code.leastModuleDots, code.neededDots,
                code.roomDots);
        }
        return Format(
            "%s does not fit%s: its %d x %d modules of at least 0.25 mm (%d dot%s) with "
            "their quiet zone need %d x %d dots, the label has room for %d",
            title, where.c_str(), code.symbol.Rows(), code.symbol.Columns(), code.leastModuleDots,
            code.leastModuleDots == 1 ? "" : "s", code.neededDots, code.neededDots, code.roomDots);
    }
    return {};
}

std::string CLabel::GetDotMatrixText() const {
    const CLabelLayout& layout = layout_;
    const bool shortForm = layout.ShortCaptions();
    // For a layout with no codes (Windows driver or a non-dot-matrix type), these prefixes and
    // suffixes are empty and only the text remains.
    std::string out = layout.InitCode() + layout.PitchCode();

    if (layout.ProjectLines()) {
        out += layout.HeaderCode();
        out += kIndent + ProjectLine(1) + kCrLf;
        out += kIndent + ProjectLine(2) + kCrLf;
        out += kIndent + ProjectLine(3) + kCrLf;
        out += kIndent + ProjectLine(4);
        out += layout.ProjectEnd();
    }
    if (layout.SeqNumFits()) {
        // Right of project lines 1 and 2, on the line below line 4: it ends with CR only.
        out += std::string(size_t(std::max(0, layout.Line12Chars()) + 2), ' ');
        out += seqText_ + "\r";
    }
    out += layout.BodyCode();

    // Blanks are as wide as the longest long-form value (38 = 32 + 1 + 5 for the sample).
    const bool sampleFilled = sample_.HasName();
    const bool analysisFilled = analysis_.HasName();
    out += kIndent;
    out += shortForm ? "Sa: " : "Sample: ";
    // A sample without a name prints a row of underscores instead, 30 wide in short form.
    out += sampleFilled ? SampleValue() : std::string(shortForm ? 30 : 38, '_');
    out += kCrLf;
    out += kIndent;
    out += shortForm ? "An: " : "Analysis: ";
    out += analysisFilled ? analysis_.GetName() : std::string(shortForm ? 30 : 36, '_');
    out += kCrLf;
    out += kIndent;
    out += shortForm ? "Pr: " : "Preservative: ";
    out += analysisFilled ? analysis_.GetPreservative() : std::string(shortForm ? 30 : 32, '_');
    out += kCrLf;

    out += kIndent;
    out += "Date: ";
    if (!dateText_.empty()) {
        // After a filled date, seven blanks in long form keep the Time caption near where the
        // blank form puts it.
        out += dateText_ + (shortForm ? " Time: " : "       Time: ");
    } else {
        out += shortForm ? "__/__/__ Time: " : "____/____/____ Time: ";
    }
    if (!timeText_.empty()) {
        out += timeText_ + (shortForm ? " By: " : "     By: ");
    } else {
        out += shortForm ? "__:__ By: " : "____:____ By: ";
    }
    if (!sampledBy_.empty()) {
        out += sampledBy_;
    } else {
        out += shortForm ? "___" : "_____";
    }

    out += layout.TrailerCode();
    // The stream ends with the same init code it starts with.
    out += layout.InitCode();
    return out;
}

}  // namespace vintrel
