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

// The analyses with no containers (a count of 0 is legal, but prints no label): one line
// each, "FILE: VOCs 8260B has no containers: no labels for it". Every command that reads a
// project says them (ReadProjectFile; show lists them among its warnings).
std::vector<std::string> NoContainerWarnings(const CSampleDoc& doc, const std::string& fileName);

// --symbology NAME on a project whose labels carry no bar code (it is off, or the label type
// has no place for one): the warning that the option changes nothing; else none.
std::vector<std::string> SymbologyWarnings(const CSampleDoc& doc, const std::string& fileName,
                                           const std::string& given);
// The dry run's "bar code:" value: the symbology's title when it is not Code 39, "off" when
// the labels carry none though a symbology was asked for or chosen; empty (no line)
// otherwise, so a Code 39 run's plan reads as it always has.
std::string PlanBarCode(const CSampleDoc& doc, Symbology symbology, bool asked);

// What the document's label type has no place for though the project asks for it (the bar
// code, sequence numbers): for print --type, since the window switches those options off when
// a type that cannot print them is chosen.
std::vector<std::string> TypeWarnings(const CSampleDoc& doc, const std::string& fileName);

}  // namespace vintrel::batch
