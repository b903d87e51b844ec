#pragma once
// The calibration sheet of a label type: every label cell's outline, a cross at each cell's
// centre with the cell's number beside it, and rulers in sixteenths of an inch along the top
// and left edges, all moved by the destination's offsets. Held against a blank sheet of the
// stock, it shows how far the printer puts the print off the cells, which is the correction
// to store.

#include "platform/Canvas.h"
#include "printing/Calibration.h"

#include <cstdint>

namespace vintrel {

struct CalibrationPage {
    bool Continuous = false;
    int Cells = 0;            // cells drawn: the sheet's, or a strip of continuous labels
    double LengthInches = 0;  // continuous stock: the page's length; 0 for laser sheets
};

// The page the sheet of a type needs. Continuous stock gets a strip of labels about ten
// inches long (at least one, at most ten labels).
CalibrationPage CalibrationPageOf(int32_t type);

// Draws the sheet on a canvas of xDpi x yDpi units per inch whose origin is the printable
// area's top-left corner (as a print run's pages are drawn). widthInches and heightInches
// bound the rulers.
void DrawCalibrationSheet(Canvas& canvas, int32_t type, int32_t xDpi, int32_t yDpi,
                          const CalibrationOffsets& offsets, double widthInches,
                          double heightInches);

}  // namespace vintrel
