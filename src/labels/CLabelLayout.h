#pragma once
// One label type's layout converted for one output device: flags, counts, geometry in
// inches with its conversion to device units, the five fonts and the dot-matrix control
// codes.
//
// Every conversion rounds one geometry value on its own (dX, dY), so a position such as
// origin + offset is a sum of rounded values, never a rounded sum; drawing code relies on
// that to land on the same units as the Windows program.
//
// Building a layout reads the Test type's geometry and the font settings from
// AppSettingsStore() and writes each value back at once, so that a first run stores every
// default; one layout operation costs at most one file write, and none when nothing changed.

#include "labels/LabelTypes.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string>

namespace vintrel {

// The dot-matrix printer drivers, in the order of the print dialog's list.
enum DotMatrixDriver : int32_t {
    kDriverEpson9Pin = 0,
    kDriverEpson24Pin = 1,
    kDriverIbmProprinter = 2,
    kDriverGeneric9Pin = 3,
    kDriverWindows = 4,  // draw through the printer's own driver: no control codes
};

class CLabelLayout {
public:
    // Driver "Windows driver" and a tenth of a millimetre per unit (254 per inch).
    explicit CLabelLayout(int32_t type);

    void SetType(int32_t type);
    // Device units per inch, horizontally and vertically; rebuilds the fonts.
    void SetResolution(int32_t xUnitsPerInch, int32_t yUnitsPerInch);
    void SetDriver(int32_t driver);

    int32_t GetType() const { return type_; }
    int32_t GetDriver() const { return driver_; }
    bool IsTestType() const { return !IsBuiltInLabelType(type_); }

    bool ShortCaptions() const { return shortCaptions_ != 0; }
    bool ProjectLines() const { return projectLines_ != 0; }
    bool Lines34WithBarCode() const { return lines34WithBarCode_ != 0; }
    bool BarCodeFits() const { return barCodeFits_ != 0; }
    bool SeqNumFits() const { return seqNumFits_ != 0; }

    int32_t Across() const { return across_; }
    int32_t Down() const { return down_; }  // 0: continuous stock
    int32_t LabelsPerPage() const { return across_ * down_; }
    int32_t Line12Chars() const { return line12Chars_; }
    int32_t Line34Chars() const { return line34Chars_; }

    float Inches(Geo g) const { return geometry_[size_t(g)]; }
    const GeometryInches& Geometry() const { return geometry_; }
    // A geometry value in device units: dX for the values ending in X, dY for the others.
    int Units(Geo g) const { return IsHorizontal(g) ? dX(Inches(g)) : dY(Inches(g)); }
    // Inches to device units, rounded half up (see the .cpp for the exact arithmetic).
    int dX(float inches) const;
    int dY(float inches) const;

    float AspectXY() const { return aspectXY_; }
    float FontScale() const { return fontScale_; }
    // Horizontal device units per inch, rounded: dX(1).
    int PixelsPerInchX() const { return dX(1.0f); }
    // Vertical device units per inch, truncated.
    int ResYWhole() const;

    // Fonts; an absent font has an empty face (the type's flags never select it).
    const CanvasFont& NumberFont() const { return numberFont_; }
    // Its face is the "Facename" setting; the bars are drawn by DrawCode39 with the
    // font's character height as bar height.
    const CanvasFont& BarCodeFont() const { return barCodeFont_; }
    const CanvasFont& ValueFont() const { return valueFont_; }
    const CanvasFont& CaptionFont() const { return captionFont_; }
    const CanvasFont& ProjectFont() const { return projectFont_; }
    // The character height in device units of a font of nominal height n: a point size of
    // floor(FontScale * n) tenths, converted at 96 dots per inch as the Windows program's
    // fonts were, so the printed size does not depend on the printer.
    int CharHeight(int32_t nominalHeight) const;

    // Dot-matrix control codes; all empty for laser types and the Windows driver.
    const std::string& InitCode() const { return initCode_; }
    const std::string& PitchCode() const { return pitchCode_; }
    const std::string& HeaderCode() const { return headerCode_; }
    const std::string& ProjectEnd() const { return projectEnd_; }
    const std::string& BodyCode() const { return bodyCode_; }
    const std::string& TrailerCode() const { return trailerCode_; }

private:
    void LoadGeometry();
    void BuildFonts();
    void BuildCodes();

    CanvasFont numberFont_;
    CanvasFont barCodeFont_;
    CanvasFont valueFont_;
    CanvasFont captionFont_;
    CanvasFont projectFont_;

    int32_t type_ = kTestLabelType;
    int32_t driver_ = kDriverWindows;

    int32_t shortCaptions_ = 0;
    int32_t projectLines_ = 0;
    int32_t lines34WithBarCode_ = 0;
    int32_t barCodeFits_ = 0;
    int32_t seqNumFits_ = 0;

    GeometryInches geometry_{};

    float resY_ = 254.0f;
    float aspectXY_ = 1.0f;
    float fontScale_ = 25.4f;

    int32_t across_ = 1;
    int32_t down_ = 0;
    int32_t line12Chars_ = 0;
    int32_t line34Chars_ = 0;

    std::string initCode_;
    std::string pitchCode_;
    std::string headerCode_;
    std::string projectEnd_;
    std::string bodyCode_;
    std::string trailerCode_;
};

}  // namespace vintrel
