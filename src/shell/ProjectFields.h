#pragma once
// What the Project tab holds and decides, apart from its widgets: its fields, how they are
// taken from the boxes (in a fixed order, stopping at the first that fails its check), how
// they go into and come from the document, and which label options a label type allows.
//
// The date and time texts belong to the page, not to the project: a page starts with the
// moment it was built and keeps its texts when another project is loaded into it.

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace vintrel {

class CSampleDoc;
struct AppSettings;

inline constexpr int kLine12Limit = 62;
inline constexpr int kLine34Limit = 50;
inline constexpr int kSampledByLimit = 3;
inline constexpr int kDateTextLimit = 8;
inline constexpr int kTimeTextLimit = 5;
inline constexpr int32_t kSeqStartMax = 99999999;

// Texts are Windows-1252 bytes.
struct ProjectFields {
    std::array<std::string, 4> lines;
    int32_t barCodeOn = 0;
    int32_t seqOn = 0;
    int32_t seqStart = 0;
    std::string sampledBy;
    int32_t dateOn = 0;
    int32_t timeOn = 0;
    std::string dateText;
    std::string timeText;
    bool operator==(const ProjectFields&) const = default;
};

// What the boxes show; texts are UTF-8.
struct ProjectControls {
    std::array<std::string, 4> lines;
    bool barCode = false;
    bool seq = false;
    std::string seqStart;
    std::string sampledBy;
    bool date = false;
    bool time = false;
    std::string dateText;
    std::string timeText;
};

// The boxes in the order their values are taken.
enum class ProjectBox {
    Line1,
    Line2,
    Line3,
    Line4,
    BarCode,
    Seq,
    SeqStart,
    SampledBy,
    Date,
    Time,
    DateText,
    TimeText
};

struct ProjectExchangeFailure {
    ProjectBox box;
    std::string message;  // UTF-8
};

// Takes the boxes into fields in order. The first value that fails its check stops the
// exchange: the fields before it are taken, it and the later ones keep their values.
std::optional<ProjectExchangeFailure> TakeProjectControls(const ProjectControls& controls,
                                                          ProjectFields& fields);
ProjectControls ShowProjectFields(const ProjectFields& fields);

// Every field but the date and time texts from the document.
void LoadProjectFields(const CSampleDoc& doc, ProjectFields& fields);
// The fields and the label type into the document (each setter marks it modified only on a
// real change); the date and time texts only while their box is on.
void StoreProjectFields(const ProjectFields& fields, int32_t labelType, CSampleDoc& doc);

// "MM/DD/YY" and "HH:MM" of a local time.
std::string ProjectDateText(const std::tm& now);
std::string ProjectTimeText(const std::tm& now);

// Which label options a type allows. A bar code is offered only with sequential numbers.
struct LabelOptionState {
    bool seqEnabled = false;
    bool seqStartEnabled = false;
    bool barCodeEnabled = false;
};

// Applies the label type's flags to the fields (switching off what the type cannot print)
// and to the remembered settings (DefaultLabel is the type; BarCode goes off with the bar
// code), and answers which boxes are enabled.
LabelOptionState ApplyLabelType(int32_t labelType, ProjectFields& fields, AppSettings& settings);

}  // namespace vintrel
