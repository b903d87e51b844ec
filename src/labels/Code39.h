#pragma once
// Code 39 bar codes drawn as filled bars, in place of the Windows program's bar-code font.

#include "platform/Canvas.h"

#include <string>

namespace vintrel {

// Draws text (digits and the '*' start/stop character; other characters are skipped) as a
// Code 39 bar code whose right end is at rightXUnits, standing on the baseline
// baselineYUnits, barHeightUnits tall, on a device with unitsPerInchX horizontal units per
// inch. Returns the width drawn, in device units.
int DrawCode39(Canvas& canvas, const std::string& text, int rightXUnits, int baselineYUnits,
               int barHeightUnits, int unitsPerInchX);

}  // namespace vintrel
