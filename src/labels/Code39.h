#pragma once
// Code 39 bar codes drawn as filled bars, in place of the Windows program's bar-code font.
//
// Every bar and space is a whole number of device units, so a code printed at 600 dots per
// inch or rendered at 300 pixels per inch has crisp edges and the same narrow-to-wide ratio
// in every character.

#include "platform/Canvas.h"

#include <string>

namespace vintrel {

// Widths of one narrow and one wide element (bar or space), in device units.
struct Code39Widths {
    int narrowUnits = 0;
    int wideUnits = 0;
};

// The element widths used on a device with unitsPerInchX horizontal units per inch, for a
// printer of dotsPerInch (0: not known; see BarCodeGridUnits): whole printer dots, the
// narrow one at least 1/150 inch, the wide one 2.5 times as wide (rounded down to a dot).
Code39Widths Code39ElementWidths(int unitsPerInchX, int dotsPerInch = 0);

// The width of text as a Code 39 bar code on that device, in device units; 0 when the text
// is empty or holds a character that Code 39 cannot encode.
int Code39Width(const std::string& text, int unitsPerInchX, int dotsPerInch = 0);

// Draws text as a Code 39 bar code whose right end is at rightXUnits, standing on the
// baseline baselineYUnits (the bars end just above it, as text glyphs do), barHeightUnits
// tall, on a device with unitsPerInchX horizontal units per inch, for a printer of
// dotsPerInch (every bar and space whole dots; for a printer given, the right end on the
// edge of one of its dots). The characters are taken
// as they stand: the caller writes the '*' start and stop characters ("*00000042*").
// Code 39 holds 0-9, A-Z, '-', '.', ' ', '$', '/', '+', '%' and '*'; a text with any other
// character draws nothing, because a code that scans as something other than its text is
// worse than no code. Returns the width drawn, in device units (0 when nothing was drawn).
int DrawCode39(Canvas& canvas, const std::string& text, int rightXUnits, int baselineYUnits,
               int barHeightUnits, int unitsPerInchX, int dotsPerInch = 0);

}  // namespace vintrel
