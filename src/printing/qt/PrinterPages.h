#pragma once
// The labels' pages drawn on a QPrinter (the print preview's). It lives in vintrel_ui, apart
// from PageOutput, so that vintrel-batch loads no Qt PrintSupport or Widgets (the custody
// form's preview is custody/qt/CustodyPreview, for the same reason).

#include "printing/OutputResult.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PageOutput.h"

class QPrinter;

namespace vintrel {

// Draws the run on a QPrinter (the print preview's), then sets its paper back to US Letter.
OutputResult PrintToPrinter(const RunRenderer& run, QPrinter& printer,
                            const PageProgress& progress = {});

// After every run through the driver the printer's paper goes back to US Letter.
void ResetPaperToLetter(QPrinter& printer);

}  // namespace vintrel
