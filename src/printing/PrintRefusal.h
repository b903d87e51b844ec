#pragma once
// Why a print run is refused before anything is shown or printed: nothing to label. The
// sample test comes first, so a project with neither samples nor analyses asks for samples.

#include <cstdint>

namespace vintrel {

enum class PrintRefusal {
    None,        // there is something to print
    NoSamples,   // string 644
    NoAnalyses,  // string 645
};

// S and A count the document's samples and analyses (analyses, not containers: analyses
// whose counts are all 0 pass this check and make a run of 0 labels).
PrintRefusal CheckPrintable(uint64_t samples, uint64_t blankSamples, uint64_t analyses,
                            uint64_t blankAnalyses);

// The string-table id and the text of a refusal; 0 and an empty text for None.
int RefusalStringId(PrintRefusal refusal);
const char* RefusalText(PrintRefusal refusal);

// Shows the refusal in the application's message box (caption "Vintrel"); nothing for None.
void ReportRefusal(PrintRefusal refusal);

}  // namespace vintrel
