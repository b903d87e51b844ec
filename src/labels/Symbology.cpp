/*
 * Maps each symbology to its settings name and its display title, and reads the user's choice back
 * from the settings. ParseSymbology lower-cases the text and compares it against SymbologyName of
 * every entry in kSymbologies, so parsing accepts exactly the names SymbologyName gives.
 */
#include "labels/Symbology.h"

#include "project/AppSettings.h"

#include <cctype>

namespace vintrel {

const char* SymbologyName(Symbology symbology) {
    switch (symbology) {
        case Symbology::Code39:
            return "code39";
        case Symbology::Code128:
            return "code128";
        case Symbology::DataMatrix:
            return "datamatrix";
        case Symbology::QrCode:
            return "qr";
    }
    // Reached only for a value outside the enumerators, such as an integer cast to Symbology.
    return "code39";
}

const char* SymbologyTitle(Symbology symbology) {
    switch (symbology) {
        case Symbology::Code39:
            return "Code 39";
        case Symbology::Code128:
            return "Code 128";
        case Symbology::DataMatrix:
            return "Data Matrix";
        case Symbology::QrCode:
            return "QR Code";
    }
    return "Code 39";
}

std::optional<Symbology> ParseSymbology(const std::string& name) {
    std::string folded;
    for (char c : name) {
        // The unsigned char cast keeps std::tolower defined for bytes above 127; "QR" folds to
        // "qr".
        folded += char(std::tolower(static_cast<unsigned char>(c)));
    }
    for (Symbology s : kSymbologies) {
        if (folded == SymbologyName(s)) {
            return s;
        }
    }
    return std::nullopt;
}

bool IsTwoDimensional(Symbology symbology) {
    return symbology == Symbology::DataMatrix || symbology == Symbology::QrCode;
}

Symbology ChosenSymbology(const AppSettings& settings) {
    return ParseSymbology(settings.BarCodeSymbology).value_or(Symbology::Code39);
}

std::string UnknownSymbologySetting(const AppSettings& settings) {
    // Empty when the stored name parses, so callers warn only about unknown text.
    return ParseSymbology(settings.BarCodeSymbology) ? std::string() : settings.BarCodeSymbology;
}

}  // namespace vintrel
