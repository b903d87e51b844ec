/*
 * Works out the page that a label type's calibration sheet needs and draws that sheet.
 * CalibrationPageOf chooses between a laser sheet, whose cells are the layout's grid, and a
 * continuous strip. DrawCalibrationSheet takes the same page and draws every cell outline and
 * centre cross through an OffsetCanvas that applies the stored offsets, then the two
 * sixteenth-inch rulers.
 */
#include "printing/CalibrationSheet.h"

#include "labels/CLabelLayout.h"
#include "platform/OffsetCanvas.h"
#include "printing/PrintRun.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vintrel {
namespace {

constexpr double kStripInches = 10.0;
constexpr int kMaxStripCells = 10;
constexpr double kCrossArmInches = 0.125;
constexpr double kNumberGapInches = 0.04;
// Tick lengths of the rulers by the finest fraction a tick marks: inch, half, quarter,
// eighth, sixteenth.
constexpr double kTickInches[] = {0.25, 0.18, 0.13, 0.09, 0.06};
constexpr int kTicksPerInch = 16;
constexpr double kRulerFontInches = 0.09;
constexpr double kCellFontInches = 0.11;

// tick counts sixteenths from the corner: 16 marks an inch, 8 a half, 4 a quarter, other even
// ticks an eighth and odd ones a sixteenth; tick 24 gets the half-inch length 0.18.
double TickLength(int tick) {
    if (tick % 16 == 0) {
        return kTickInches[0];
    }
    if (tick % 8 == 0) {
        return kTickInches[1];
    }
    if (tick % 4 == 0) {
        return kTickInches[2];
    }
    return kTickInches[tick % 2 == 0 ? 3 : 4];
}

int Round(double v) {
    return int(std::lround(v));
}

}  // namespace

CalibrationPage CalibrationPageOf(int32_t type) {
    CLabelLayout layout(type);
    CalibrationPage page;
    if (layout.Down() > 0 && layout.Across() > 0) {
        page.Cells = layout.Across() * layout.Down();
        return page;
    }
    page.Continuous = true;
    double pitch = layout.Inches(Geo::NextY);
    // The test is written negated so that a NaN pitch also fails it.
    if (!(pitch >= PrintRun::kMinContinuousPitchInches &&
          pitch <= PrintRun::kMaxContinuousPitchInches)) {
        pitch = 1.0;  // a damaged Test type: the strip still shows one usable label
    }
    // A 1.5-inch pitch gives int(6.67) = 6 cells and a length of 9 inches plus the lead; a
    // 0.5-inch pitch would give 20 and is held to 10.
    page.Cells = std::clamp(int(kStripInches / pitch), 1, kMaxStripCells);
    page.LengthInches = page.Cells * pitch + PrintRun::kContinuousLeadInches;
    return page;
}

void DrawCalibrationSheet(Canvas& target, int32_t type, int32_t xDpi, int32_t yDpi,
                          const CalibrationOffsets& offsets, double widthInches,
                          double heightInches) {
    OffsetCanvas canvas(target, OffsetUnits(offsets.XInches, xDpi),
                        OffsetUnits(offsets.YInches, yDpi));
    CLabelLayout layout(type);
    layout.SetResolution(xDpi, yDpi);
    const CalibrationPage page = CalibrationPageOf(type);
    // Continuous layouts report no columns; one column keeps the modulo and division below
    // defined.
    const int across = std::max(1, int(layout.Across()));
    const int pageX = layout.Units(Geo::PageX), pageY = layout.Units(Geo::PageY);
    const int nextX = layout.Units(Geo::NextX), nextY = layout.Units(Geo::NextY);
    const int armX = Round(kCrossArmInches * xDpi), armY = Round(kCrossArmInches * yDpi);

    canvas.SetAlign(TextAlign::LeftBaseline);
    canvas.SetFont({"Arial", Round(kCellFontInches * yDpi)});
    for (int cell = 0; cell < page.Cells; ++cell) {
        // Cells are placed as labels are: the pitch rounded to device units, then multiplied.
        const int x = pageX + (cell % across) * nextX;
        const int y = pageY + (cell / across) * nextY;
        canvas.DrawLine(x, y, x + nextX, y);
        canvas.DrawLine(x + nextX, y, x + nextX, y + nextY);
        canvas.DrawLine(x + nextX, y + nextY, x, y + nextY);
        canvas.DrawLine(x, y + nextY, x, y);
        // The cross's arms reach an eighth of an inch each way from the centre, and the number's
        // baseline sits just right of and above it.
        const int cx = x + nextX / 2, cy = y + nextY / 2;
        canvas.DrawLine(cx - armX, cy, cx + armX, cy);
        canvas.DrawLine(cx, cy - armY, cx, cy + armY);
        canvas.DrawText(cx + Round(kNumberGapInches * xDpi), cy - Round(kNumberGapInches * yDpi),
                        std::to_string(cell + 1));
    }

    // Rulers from the corner of the printable area: ticks every 1/16 inch, inches numbered.
    canvas.SetFont({"Arial", Round(kRulerFontInches * yDpi)});
    // Tick counts are truncated, so the rulers stop at the last whole sixteenth inside the bounds.
    const int widthTicks = int(widthInches * kTicksPerInch);
    const int heightTicks = int(heightInches * kTicksPerInch);
    canvas.DrawLine(0, 0, Round(widthTicks * double(xDpi) / kTicksPerInch), 0);
    canvas.DrawLine(0, 0, 0, Round(heightTicks * double(yDpi) / kTicksPerInch));
    for (int t = 1; t <= widthTicks; ++t) {
        // Each position is rounded from t itself rather than added to the one before, so rounding
        // error never builds up along the ruler.
        int x = Round(t * double(xDpi) / kTicksPerInch);
        canvas.DrawLine(x, 0, x, Round(TickLength(t) * yDpi));
        if (t % kTicksPerInch == 0) {
            // Inch numbers sit below the top ruler on a baseline as deep as an inch tick; those of
            // the left ruler start past a half-inch tick's length.
            canvas.DrawText(x + Round(kNumberGapInches * xDpi), Round(kTickInches[0] * yDpi),
                            std::to_string(t / kTicksPerInch));
        }
    }
    for (int t = 1; t <= heightTicks; ++t) {
        int y = Round(t * double(yDpi) / kTicksPerInch);
        canvas.DrawLine(0, y, Round(TickLength(t) * xDpi), y);
        if (t % kTicksPerInch == 0) {
            canvas.DrawText(Round(kTickInches[1] * xDpi), y - Round(kNumberGapInches * yDpi),
                            std::to_string(t / kTicksPerInch));
        }
    }
}

}  // namespace vintrel
