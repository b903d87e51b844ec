#pragma once
// What vintrel-batch says about a project whose labels will come out wrong, before it prints
// or shows it: the run still goes, each problem is one line naming the field, the sample or
// analysis, and the limit. Texts are UTF-8 for the terminal, control characters escaped.

#include "labels/Symbology.h"
#include "labels/TextMeasure.h"
#include "platform/Excerpt.h"  // ShownText
#include "project/CSampleDoc.h"

#include <string>
#include <vector>

namespace vintrel::batch {

// fileBytes: the project file as read (for what the document no longer shows: its encoding).
// dateText, timeText: the run's texts, Windows-1252. measure: when given, texts too wide for
// their places on a drawn label are named too (labels/LabelTextFit), beside the bar code of
// symbology.
std::vector<std::string> ProjectWarnings(const CSampleDoc& doc, const std::string& fileName,
                                         const std::string& fileBytes,
                                         const std::string& dateText = {},
                                         const std::string& timeText = {},
                                         const TextMeasure* measure = nullptr,
                                         Symbology symbology = Symbology::Code39);

// What the document's label type has no place for though the project asks for it (the bar
// code, sequence numbers): for print --type, since the window switches those options off when
// a type that cannot print them is chosen.
std::vector<std::string> TypeWarnings(const CSampleDoc& doc, const std::string& fileName);

}  // namespace vintrel::batch
