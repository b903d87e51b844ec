#pragma once
// Which bar code a label carries in its bar-code place. Code 39 is the program's own and the
// default; the others are encoded by libzint (BarCodeSymbol). The project file has no room
// for the choice, so it is the user's setting (BarCodeSymbology in the section "Settings"),
// and vintrel-batch print can override it for one run.

#include <cstdint>
#include <optional>
#include <string>

namespace vintrel {

struct AppSettings;

enum class Symbology : int32_t {
    Code39,
    Code128,
    DataMatrix,  // ECC 200, square sizes only
    QrCode,
};

inline constexpr Symbology kSymbologies[] = {Symbology::Code39, Symbology::Code128,
                                             Symbology::DataMatrix, Symbology::QrCode};

// The name on the command line and in the settings file: "code39", "code128", "datamatrix",
// "qr".
const char* SymbologyName(Symbology symbology);
// The name a person reads: "Code 39", "Code 128", "Data Matrix", "QR Code".
const char* SymbologyTitle(Symbology symbology);
// A name as SymbologyName gives it, in any letter case; nothing for any other text.
std::optional<Symbology> ParseSymbology(const std::string& name);
bool IsTwoDimensional(Symbology symbology);

// The symbology the settings choose; Code 39 when the stored name is none of ours (a
// hand-edited file), as it was before there was a choice.
Symbology ChosenSymbology(const AppSettings& settings);
// The settings value's text when it names no symbology, else empty: what a caller warns about.
std::string UnknownSymbologySetting(const AppSettings& settings);

}  // namespace vintrel
