#include "printing/PrintRefusal.h"

#include "platform/Reporter.h"

namespace vintrel {

PrintRefusal CheckPrintable(uint64_t samples, uint64_t blankSamples, uint64_t analyses,
                            uint64_t blankAnalyses) {
    if (samples == 0 && blankSamples == 0) {
        return PrintRefusal::NoSamples;
    }
    if (analyses == 0 && blankAnalyses == 0) {
        return PrintRefusal::NoAnalyses;
    }
    return PrintRefusal::None;
}

int RefusalStringId(PrintRefusal refusal) {
    switch (refusal) {
        case PrintRefusal::NoSamples:
            return 644;
        case PrintRefusal::NoAnalyses:
            return 645;
        case PrintRefusal::None:
            break;
    }
    return 0;
}

const char* RefusalText(PrintRefusal refusal) {
    switch (refusal) {
        case PrintRefusal::NoSamples:
            return "You must first enter Samples in the Sample Page";
        case PrintRefusal::NoAnalyses:
            return "You must first enter Analyses in the Analysis Page";
        case PrintRefusal::None:
            break;
    }
    return "";
}

void ReportRefusal(PrintRefusal refusal) {
    if (refusal != PrintRefusal::None) {
        // The framework's message box for a plain OK box carries the exclamation icon.
        Report(kAppCaption, RefusalText(refusal), MessageIcon::Warning);
    }
}

}  // namespace vintrel
