/*
 * Builds the one-line warnings a batch command gives about a project before a run. It covers a
 * UTF-8 file, a bar code repeated on every label, texts longer than a table or label type holds,
 * analyses with no containers, options the label type has no place for, and the dry run's bar-code
 * value. ProjectWarnings runs the byte-count checks first and records the name of each value it
 * reports in saidLong. When a TextMeasure is given it then passes saidLong to WidthWarnings, which
 * builds a CLabel from the document, measures each drawn field and skips any name already
 * reported. CarriesBarCode is shared by SymbologyWarnings and PlanBarCode, so both agree on
 * whether the labels carry a bar code.
 */
#include "batch/ProjectWarnings.h"

#include "labels/CLabel.h"
#include "labels/CLabelLayout.h"
#include "labels/LabelTextFit.h"
#include "platform/Cp1252.h"
#include "platform/Excerpt.h"
#include "platform/Strings.h"
#include "project/ProjectFileCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace vintrel::batch {
namespace {

// The entry limits of the tables and the project page, in Windows-1252 bytes.
constexpr size_t kSampleChars = 38, kMatrixChars = 5, kAnalysisChars = 36, kPreservativeChars = 32,
                 kSampledByChars = 3, kDateChars = 8, kTimeChars = 5;

// A value in a warning: at most 80 characters of it, shown for a terminal.
std::string Quoted(const std::string& cp1252) {
    // The cut is made on the Windows-1252 text, before ShownText turns it into what a terminal
    // shows.
    return ShownText(Excerpt(cp1252));
}

// The result clause for every measured field except the date and the time, which do not narrow but
// run into the caption that follows them.
constexpr const char* kNotWhole = "it will not print whole even with its letters narrowed to 70 %";

std::string Inches(double units) {
    // For example, a width of 2.5 times kMeasureUnitsPerInch gives "2.50 in".
    return Format("%.2f in", units / kMeasureUnitsPerInch);
}

// Texts too wide for their places on the drawn label even narrowed, measured as the drawing
// measures them.
// Each project line, sample, analysis and run text is said once.
// A value already named for its character count (the key is the name a warning gives it,
// "sample 3") is not named again.
void WidthWarnings(const CSampleDoc& doc, const std::string& fileName, const std::string& type,
                   const std::string& dateText, const std::string& timeText,
                   const TextMeasure& measure, const std::set<std::string>& saidLong,
                   Symbology symbology, std::vector<std::string>& out) {
    CLabel label(doc.GetLabelType(), doc.GetLine1(), doc.GetLine2(), doc.GetLine3(), doc.GetLine4(),
                 doc.GetSampledBy());
    // The same resolution on both axes makes FieldFit widths and rooms come out in the units that
    // Inches divides by.
    label.SetResolution(kMeasureUnitsPerInch, kMeasureUnitsPerInch);
    label.SetDateText(dateText);
    label.SetTimeText(timeText);
    label.SetSymbology(symbology);
    label.SetNumbering(doc.GetSeqOn() != 0, doc.GetBarCodeOn() != 0, doc.GetSeqStart());
    // Starts with empty sample and analysis texts, so the first check measures only the
    // project-wide fields; the loops below then set one sample or analysis at a time.
    label.SetSample("", "");
    label.SetAnalysis("", "", 1);

    auto say = [&](const std::string& what, const FieldFit& f, const char* result) {
        if (saidLong.count(what) != 0) {
            return;
        }
        out.push_back(fileName + ": " + what + " \"" + Quoted(f.text) + "\" is " +
                      Inches(f.widthUnits) + " wide; " + type + " has " + Inches(f.roomUnits) +
                      " for it, so " + result);
    };
    // The key is the field's integer value followed by the text. Two samples both named "MW-1" are
    // therefore said once, while the same text in another field is still said.
    std::set<std::string> said;  // field and text: a repeated value is said once
    // number is the 1-based position used in the field's name; it is empty for the project-wide
    // fields.
    auto check = [&](std::vector<LabelField> fields, const std::string& number) {
        for (const FieldFit& f : MeasureLabelTexts(label, measure, fields)) {
            // Because of the short-circuit, a field enters `said` only when it does not print
            // whole. A second field with the same text is then skipped by insert's false result.
            if (PrintsWhole(f.fit) || !said.insert(std::to_string(int(f.field)) + f.text).second) {
                continue;
            }
            switch (f.field) {
                case LabelField::ProjectLine1:
                case LabelField::ProjectLine2:
                case LabelField::ProjectLine3:
                case LabelField::ProjectLine4:
                    // The line number is the enum value plus one, so it matches ProjectWarnings'
                    // "project line N" keys only while ProjectLine1 is 0 and the four lines follow
                    // each other.
                    say("project line " + std::to_string(int(f.field) + 1), f, kNotWhole);
                    break;
                case LabelField::Sample:
                    say("sample " + number, f, kNotWhole);
                    break;
                case LabelField::Analysis:
                    say("analysis " + number + " name", f, kNotWhole);
                    break;
                case LabelField::Preservative:
                    say("analysis " + number + " preservative", f, kNotWhole);
                    break;
                case LabelField::Date:
                    say("--date", f, "it overprints the Time caption");
                    break;
                case LabelField::Time:
                    say("--time", f, "it overprints the By caption");
                    break;
                case LabelField::SampledBy:
                    say("sampled by", f, kNotWhole);
                    break;
            }
        }
    };
    check({LabelField::ProjectLine1, LabelField::ProjectLine2, LabelField::ProjectLine3,
           LabelField::ProjectLine4, LabelField::Date, LabelField::Time, LabelField::SampledBy},
          {});
    // Counts every sample, including those with nothing to say, so the numbers match the positions
    // that ProjectWarnings and show use.
    int number = 0;
    for (const auto& s : doc.Samples) {
        label.SetSample(*s);
        check({LabelField::Sample}, std::to_string(++number));
    }
    // Clears the last sample before the analyses are measured, so they are measured as in the
    // first check, without a sample.
    label.SetSample("", "");
    number = 0;
    for (const auto& a : doc.Analyses) {
        label.SetAnalysis(*a);
        check({LabelField::Analysis, LabelField::Preservative}, std::to_string(++number));
    }
}

}  // namespace

// Only a count of exactly 0 warns. An unnamed analysis is named by its 1-based position: the third
// one, unnamed, gives "analysis 3 has no containers".
std::vector<std::string> NoContainerWarnings(const CSampleDoc& doc, const std::string& fileName) {
    std::vector<std::string> out;
    int number = 0;
    for (const auto& a : doc.Analyses) {
        ++number;
        // A negative count is damage, refused or said by the reader's caller.
        if (a->GetContainers() == 0) {
            const std::string name =
                a->GetName().empty() ? "analysis " + std::to_string(number) : Quoted(a->GetName());
            out.push_back(fileName + ": " + name + " has no containers: no labels for it");
        }
    }
    return out;
}

namespace {

// True only when the project's bar code is on and the layout of its label type has a place for
// one.
bool CarriesBarCode(const CSampleDoc& doc) {
    return doc.GetBarCodeOn() != 0 && CLabelLayout(doc.GetLabelType()).BarCodeFits();
}

}  // namespace

// Gives no line when the labels carry a bar code. Otherwise it gives one line whose reason is the
// switched-off bar code when that applies, and only then the label type.
std::vector<std::string> SymbologyWarnings(const CSampleDoc& doc, const std::string& fileName,
                                           const std::string& given) {
    if (CarriesBarCode(doc)) {
        return {};
    }
    return {fileName + ": --symbology " + given + " changes nothing: " +
            (doc.GetBarCodeOn() == 0
                 ? std::string("the project's bar code is off")
                 : "label type " + std::to_string(doc.GetLabelType()) + " has no place for one") +
            ", so the labels carry no bar code"};
}

// Cases: a carried bar code in Code 39 gives "", and one in another symbology gives its title.
// With no bar code carried, an explicit request or a non-Code 39 choice gives "off"; otherwise "".
std::string PlanBarCode(const CSampleDoc& doc, Symbology symbology, bool asked) {
    if (CarriesBarCode(doc)) {
        return symbology == Symbology::Code39 ? std::string() : SymbologyTitle(symbology);
    }
    return asked || symbology != Symbology::Code39 ? "off" : "";
}

// The two checks are independent, so a type with room for neither item gives two lines.
std::vector<std::string> TypeWarnings(const CSampleDoc& doc, const std::string& fileName) {
    std::vector<std::string> out;
    CLabelLayout layout(doc.GetLabelType());
    const std::string type = "label type " + std::to_string(doc.GetLabelType());
    if (doc.GetBarCodeOn() && !layout.BarCodeFits()) {
        out.push_back(fileName + ": the bar code is on, but " + type +
                      " has no place for one: the labels print without a bar code");
    }
    if (doc.GetSeqOn() && !layout.SeqNumFits()) {
        out.push_back(fileName + ": sequential numbers are on, but " + type +
                      " has no place for them: the labels print without numbers");
    }
    return out;
}

std::vector<std::string> ProjectWarnings(const CSampleDoc& doc, const std::string& fileName,
                                         const std::string& fileBytes, const std::string& dateText,
                                         const std::string& timeText, const TextMeasure* measure,
                                         Symbology symbology) {
    std::vector<std::string> out;
    // Only the first UTF-8 line found is reported. It shows the text as written and as it comes
    // out when its bytes are read as Windows-1252.
    if (std::optional<Utf8Line> utf8 = FindUtf8Line(fileBytes)) {
        // One line is enough to tell the whole file's story.
        out.push_back(fileName + " line " + std::to_string(utf8->Line) +
                      " is UTF-8 text: project files are Windows-1252, so \"" +
                      Utf8Excerpt(utf8->Text) + "\" prints as \"" +
                      Cp1252ToUtf8(Excerpt(utf8->Text)) + "\" (save the file as Windows-1252)");
    }
    CLabelLayout layout(doc.GetLabelType());
    const std::string type = "label type " + std::to_string(doc.GetLabelType());
    // Only when the layout has a place for the bar code; otherwise no label carries one, and
    // TypeWarnings covers that case.
    if (doc.GetBarCodeOn() && !doc.GetSeqOn() && layout.BarCodeFits()) {
        out.push_back(fileName +
                      ": the bar code is on and sequential numbers are off: every "
                      "label carries the same bar code");
    }

    // Holds the names of the values already reported for their byte count. It must be complete
    // before WidthWarnings reads it.
    std::set<std::string> saidLong;
    // The byte count equals the character count for Windows-1252 text. key is separate from what:
    // a sample's name and its matrix share the key "sample N", so either one suppresses that
    // sample's width warning, while an analysis's name and preservative are keyed apart.
    auto tooLong = [&](const std::string& what, const std::string& text, size_t limit,
                       const std::string& key) {
        if (text.size() > limit) {
            saidLong.insert(key);
            out.push_back(Format("%s: %s \"%s\" has %zu characters; labels hold %zu",
                                 fileName.c_str(), what.c_str(), Quoted(text).c_str(), text.size(),
                                 limit));
        }
    };
    const std::string* projectLines[] = {&doc.GetLine1(), &doc.GetLine2(), &doc.GetLine3(),
                                         &doc.GetLine4()};
    for (int i = 0; i < 4; ++i) {
        int32_t chars = i < 2 ? layout.Line12Chars() : layout.Line34Chars();
        // No check when the layout prints no project lines or gives a limit of 0 or less.
        if (layout.ProjectLines() && chars > 0 && projectLines[i]->size() > size_t(chars)) {
            saidLong.insert("project line " + std::to_string(i + 1));
            out.push_back(Format("%s: project line %d \"%s\" has %zu characters; %s prints %d",
                                 fileName.c_str(), i + 1, Quoted(*projectLines[i]).c_str(),
                                 projectLines[i]->size(), type.c_str(), chars));
        }
    }
    tooLong("sampled by", doc.GetSampledBy(), kSampledByChars, "sampled by");
    int number = 0;
    for (const auto& s : doc.Samples) {
        const std::string sample = "sample " + std::to_string(++number);
        tooLong(sample + " name", s->GetName(), kSampleChars, sample);
        tooLong(sample + " matrix", s->GetMatrix(), kMatrixChars, sample);
        // Beside a matrix the name has a column of its own in dot-matrix text, narrower than
        // the name's limit; a drawn label keeps the name whole (measured below).
        const size_t column = layout.ShortCaptions() ? 24 : 32;
        // Only without a measure, that is, for dot-matrix types or callers that pass none. Names
        // over kSampleChars were already reported by tooLong.
        if (!measure && !s->GetMatrix().empty() && s->GetName().size() > column &&
            s->GetName().size() <= kSampleChars) {
            saidLong.insert(sample);
            out.push_back(
                Format("%s: %s name \"%s\" has %zu characters; beside its matrix %s "
                       "prints the first %zu",
                       fileName.c_str(), sample.c_str(), Quoted(s->GetName()).c_str(),
                       s->GetName().size(), type.c_str(), column));
        }
    }
    number = 0;
    for (const auto& a : doc.Analyses) {
        const std::string analysis = "analysis " + std::to_string(++number);
        tooLong(analysis + " name", a->GetName(), kAnalysisChars, analysis + " name");
        tooLong(analysis + " preservative", a->GetPreservative(), kPreservativeChars,
                analysis + " preservative");
    }
    // The run's --date and --time lines carry no file name, because those texts come from the
    // command line.
    if (dateText.size() > kDateChars) {
        saidLong.insert("--date");
        out.push_back(Format("--date \"%s\" has %zu characters; labels hold %zu",
                             Quoted(dateText).c_str(), dateText.size(), kDateChars));
    }
    if (timeText.size() > kTimeChars) {
        saidLong.insert("--time");
        out.push_back(Format("--time \"%s\" has %zu characters; labels hold %zu",
                             Quoted(timeText).c_str(), timeText.size(), kTimeChars));
    }
    // Runs last so that every byte-count name is already in saidLong.
    if (measure) {
        WidthWarnings(doc, fileName, type, dateText, timeText, *measure, saidLong, symbology, out);
    }
    return out;
}

}  // namespace vintrel::batch
