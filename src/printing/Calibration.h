#pragma once
// Calibration offsets: how far a printer puts its print off where it belongs, kept per
// destination (a CUPS queue name, or "PDF") in the settings section "Calibration\NAME" as
// OffsetX and OffsetY, inches with two decimals. They move everything drawn on laser sheets
// and on continuous stock through the driver; raw dot-matrix jobs carry no positions and are
// not moved.

#include <string>

namespace vintrel {

class SettingsStore;

struct CalibrationOffsets {
    double XInches = 0;  // positive moves right
    double YInches = 0;  // positive moves down
    bool IsZero() const { return XInches == 0 && YInches == 0; }
    bool operator==(const CalibrationOffsets&) const = default;
};

// The range an offset may take, in inches: half an inch covers any printer that feeds a
// sheet at all; more is a typing slip.
inline constexpr double kMaxOffsetInches = 0.5;
// The destination name of PDF output.
inline constexpr const char* kPdfDestination = "PDF";

std::string CalibrationSection(const std::string& destination);

// Reads an offset typed by a person or stored in the settings: a decimal number from -0.5
// to 0.5 with at most two decimals ("0.05", "-.1", "+0.25"). False for anything else.
bool ParseOffset(const std::string& text, double& inches);
// The text an offset is stored and shown as: two decimals ("0.05", "-0.10", "0.00").
std::string FormatOffset(double inches);

// The destination's stored offsets; a value that is absent or not a valid offset (a
// hand-edited file) counts as 0, so a damaged entry never moves the print off the sheet.
CalibrationOffsets LoadCalibration(const SettingsStore& store, const std::string& destination);
// Stores both offsets for the destination; false when the settings file could not be written.
bool SaveCalibration(SettingsStore& store, const std::string& destination,
                     const CalibrationOffsets& offsets);

}  // namespace vintrel
