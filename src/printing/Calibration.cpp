/*
 * Reads, writes and stores calibration offsets as whole hundredths of an inch in each
 * destination's settings section. ParseOffset and FormatOffset are the two sides of the stored
 * text, LoadCalibration reads both entries through ParseOffset, and SaveCalibration writes them
 * through FormatOffset.
 */
#include "printing/Calibration.h"

#include "platform/SettingsStore.h"

#include <cmath>
#include <cstdio>

namespace vintrel {
namespace {

constexpr const char* kOffsetX = "OffsetX";
constexpr const char* kOffsetY = "OffsetY";

}  // namespace

std::string CalibrationSection(const std::string& destination) {
    return "Calibration\\" + destination;
}

bool ParseOffset(const std::string& text, double& inches) {
    // Whole hundredths, so that the value stored is exactly the value typed.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long whole = 0;
    int wholeDigits = 0;
    // At most three whole digits are read; a fourth stops the loop and then fails the end check
    // below, as do spaces or any other byte.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && wholeDigits < 3) {
        whole = whole * 10 + (text[i] - '0');
        ++i;
        ++wholeDigits;
    }
    long hundredths = 0;
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && decimals < 3) {
            hundredths = hundredths * 10 + (text[i] - '0');
            ++i;
            ++decimals;
        }
    }
    // Rejects text left unread, a bare sign or ".", and three decimals such as "0.123"; "1."
    // passes here but then fails the range test.
    if (i != text.size() || (wholeDigits == 0 && decimals == 0) || decimals > 2) {
        return false;
    }
    // For "-.1", one decimal gives 1, scaled to 10 hundredths, so the result is -0.10.
    if (decimals == 1) {
        hundredths *= 10;
    }
    long total = whole * 100 + hundredths;
    if (total > long(std::lround(kMaxOffsetInches * 100))) {
        return false;
    }
    inches = (negative ? -total : total) / 100.0;
    return true;
}

std::string FormatOffset(double inches) {
    long hundredths = std::lround(inches * 100);
    char text[32];
    // The sign is written apart from the magnitude because -5 hundredths divided by 100 is 0 and
    // would lose it: -0.05 prints as "-", "0" and "05".
    std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : "",
                  std::labs(hundredths) / 100, std::labs(hundredths) % 100);
    return text;
}

CalibrationOffsets LoadCalibration(const SettingsStore& store, const std::string& destination) {
    CalibrationOffsets offsets;
    const std::string section = CalibrationSection(destination);
    double value = 0;
    if (ParseOffset(store.GetString(section, kOffsetX, "0"), value)) {
        offsets.XInches = value;
    }
    if (ParseOffset(store.GetString(section, kOffsetY, "0"), value)) {
        offsets.YInches = value;
    }
    return offsets;
}

bool SaveCalibration(SettingsStore& store, const std::string& destination,
                     const CalibrationOffsets& offsets) {
    SettingsStore::DeferWrites defer(store);
    const std::string section = CalibrationSection(destination);
    store.WriteString(section, kOffsetX, FormatOffset(offsets.XInches));
    store.WriteString(section, kOffsetY, FormatOffset(offsets.YInches));
    // Success needs both a flush that succeeds and no write that failed under the deferral.
    return store.Flush() && !store.WriteFailed();
}

}  // namespace vintrel
