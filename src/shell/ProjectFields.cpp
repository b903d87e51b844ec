/*
 * Moves the Project tab's values between three forms: the boxes' UTF-8 texts and check states
 * (ProjectControls), the checked ProjectFields, and the CSampleDoc. TakeProjectControls checks the
 * boxes and copies them into the fields. ShowProjectFields turns the fields back into box values.
 * LoadProjectFields and StoreProjectFields read and write the document. ApplyLabelType trims the
 * fields to what a label layout can print, and ProjectChangeName names the difference between two
 * states.
 */
#include "shell/ProjectFields.h"

#include "labels/CLabelLayout.h"
#include "platform/Cp1252.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/FieldChecks.h"

#include <cstdio>
#include <vector>

namespace vintrel {

namespace {

int LineLimit(int index) {
    return index < 2 ? kLine12Limit : kLine34Limit;
}

}  // namespace

std::optional<ProjectExchangeFailure> TakeProjectControls(const ProjectControls& controls,
                                                          ProjectFields& fields) {
    // On success the checked bytes replace the field. On failure the field keeps its value and the
    // failure carries this box and the check's message.
    auto takeText = [](const std::string& utf8, int limit, std::string& field,
                       ProjectBox box) -> std::optional<ProjectExchangeFailure> {
        TextCheck check = CheckTextLimit(utf8, limit);
        if (!check.bytes)
            return ProjectExchangeFailure{box, check.message};
        field = std::move(*check.bytes);
        return std::nullopt;
    };
    // ProjectBox lists Line1 to Line4 one after another, so Line1 plus i is the box of line i.
    for (int i = 0; i < 4; ++i) {
        if (auto failure = takeText(controls.lines[i], LineLimit(i), fields.lines[i],
                                    static_cast<ProjectBox>(int(ProjectBox::Line1) + i)))
            return failure;
    }
    fields.barCodeOn = controls.barCode ? 1 : 0;
    fields.seqOn = controls.seq ? 1 : 0;
    // By the time this check runs, the lines and both check boxes have been taken, so a bad start
    // leaves them changed.
    NumberCheck start = CheckWholeNumber(controls.seqStart, 0, kSeqStartMax);
    if (!start.value)
        return ProjectExchangeFailure{ProjectBox::SeqStart, start.message};
    fields.seqStart = int32_t(*start.value);
    if (auto failure =
            takeText(controls.sampledBy, kSampledByLimit, fields.sampledBy, ProjectBox::SampledBy))
        return failure;
    fields.dateOn = controls.date ? 1 : 0;
    fields.timeOn = controls.time ? 1 : 0;
    if (auto failure =
            takeText(controls.dateText, kDateTextLimit, fields.dateText, ProjectBox::DateText))
        return failure;
    if (auto failure =
            takeText(controls.timeText, kTimeTextLimit, fields.timeText, ProjectBox::TimeText))
        return failure;
    return std::nullopt;
}

std::string ProjectChangeName(const ProjectState& before, const ProjectState& after) {
    const ProjectFields& a = before.fields;
    const ProjectFields& b = after.fields;
    std::vector<std::string> changed;
    for (int i = 0; i < 4; ++i) {
        if (a.lines[i] != b.lines[i])
            changed.push_back("Line " + std::to_string(i + 1));
    }
    if (a.sampledBy != b.sampledBy)
        changed.push_back("Sampled By");
    if (a.seqOn != b.seqOn)
        changed.push_back("Sequential Numbers");
    if (a.seqStart != b.seqStart)
        changed.push_back("Sequence Start");
    if (a.barCodeOn != b.barCodeOn)
        changed.push_back("Bar Code");
    if (a.dateOn != b.dateOn || a.dateText != b.dateText)
        changed.push_back("Date");
    if (a.timeOn != b.timeOn || a.timeText != b.timeText)
        changed.push_back("Time");
    // A new label type may switch options off with it: the type is what the user did.
    if (before.labelType != after.labelType)
        return "Label Size";
    return changed.size() == 1 ? changed.front() : "Project Changes";
}

// Texts go back to UTF-8, and any nonzero flag shows as checked.
ProjectControls ShowProjectFields(const ProjectFields& fields) {
    ProjectControls controls;
    for (int i = 0; i < 4; ++i)
        controls.lines[i] = Cp1252ToUtf8(fields.lines[i]);
    controls.barCode = fields.barCodeOn != 0;
    controls.seq = fields.seqOn != 0;
    controls.seqStart = std::to_string(fields.seqStart);
    controls.sampledBy = Cp1252ToUtf8(fields.sampledBy);
    controls.date = fields.dateOn != 0;
    controls.time = fields.timeOn != 0;
    controls.dateText = Cp1252ToUtf8(fields.dateText);
    controls.timeText = Cp1252ToUtf8(fields.timeText);
    return controls;
}

void LoadProjectFields(const CSampleDoc& doc, ProjectFields& fields) {
    fields.lines = {doc.GetLine1(), doc.GetLine2(), doc.GetLine3(), doc.GetLine4()};
    fields.sampledBy = doc.GetSampledBy();
    fields.barCodeOn = doc.GetBarCodeOn();
    fields.seqOn = doc.GetSeqOn();
    fields.seqStart = doc.GetSeqStart();
    fields.dateOn = doc.GetDateOn();
    fields.timeOn = doc.GetTimeOn();
}

// While a date or time box is off, its text is not stored, and the document keeps the text it had.
void StoreProjectFields(const ProjectFields& fields, int32_t labelType, CSampleDoc& doc) {
    doc.SetLabelType(labelType);
    doc.SetLine1(fields.lines[0]);
    doc.SetLine2(fields.lines[1]);
    doc.SetLine3(fields.lines[2]);
    doc.SetLine4(fields.lines[3]);
    doc.SetSampledBy(fields.sampledBy);
    doc.SetBarCodeOn(fields.barCodeOn);
    doc.SetSeqOn(fields.seqOn);
    doc.SetSeqStart(fields.seqStart);
    doc.SetDateOn(fields.dateOn);
    doc.SetTimeOn(fields.timeOn);
    if (fields.dateOn)
        doc.SetDateText(fields.dateText);
    if (fields.timeOn)
        doc.SetTimeText(fields.timeText);
}

std::string ProjectDateText(const std::tm& now) {
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900. Adding 1900 and taking the remainder by 100
    // keeps the year's last two digits, and %02d pads each part to two digits.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.tm_mon + 1, now.tm_mday,
                  (now.tm_year + 1900) % 100);
    return text;
}

std::string ProjectTimeText(const std::tm& now) {
    char text[32];
    // For example, hour 9 and minute 5 give "09:05".
    std::snprintf(text, sizeof text, "%02d:%02d", now.tm_hour, now.tm_min);
    return text;
}

// The sequence step runs first because it may clear seqOn, and the bar code test reads seqOn
// afterwards. So a layout without room for sequence numbers also turns the bar code off in both
// the fields and the settings.
LabelOptionState ApplyLabelType(int32_t labelType, ProjectFields& fields, AppSettings& settings) {
    settings.DefaultLabel = labelType;
    const CLabelLayout layout(labelType);
    LabelOptionState state;
    if (layout.SeqNumFits()) {
        state.seqEnabled = true;
        state.seqStartEnabled = fields.seqOn != 0;
    } else {
        fields.seqOn = 0;
    }
    if (layout.BarCodeFits() && fields.seqOn) {
        state.barCodeEnabled = true;
    } else {
        fields.barCodeOn = 0;
        settings.BarCode = 0;
    }
    return state;
}

}  // namespace vintrel
