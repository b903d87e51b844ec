#include "project/CSampleDoc.h"

#include "platform/FileIo.h"
#include "platform/Excerpt.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"
#include "platform/Strings.h"
#include "project/AppSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <filesystem>

namespace vintrel {
namespace {

constexpr const char* kEol = "\r\n";
// Caption of the messages about a project file's content (the document's type name).
constexpr const char* kProjectCaption = "Sample Project";

std::string FullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

// The text with its first n bytes removed (empty when it is shorter).
std::string DropFront(const std::string& text, size_t n) {
    return n >= text.size() ? std::string() : text.substr(n);
}

// Bytes of the decimal text of a value: its digits, plus one for a minus sign.
size_t DecimalWidth(int32_t value) {
    int64_t v = value;
    size_t width = v < 0 ? 1 : 0;
    v = v < 0 ? -v : v;
    do {
        ++width;
        v /= 10;
    } while (v != 0);
    return width;
}

// Reads lines and remembers whether the reader ever ran past the end of the file.
class ProjectLines {
public:
    explicit ProjectLines(const std::string& bytes) : reader_(bytes) {}
    std::string Next() {
        std::string line;
        ++number_;
        if (!reader_.ReadLine(line)) {
            ended_ = true;
        } else {
            held_ = number_;
        }
        return line;
    }
    bool Ended() const { return ended_; }
    // The number of the line Next() returned last, from 1.
    int Number() const { return number_; }
    // The number of lines the file held up to the last one read.
    int Held() const { return held_; }

private:
    ArchiveLineReader reader_;
    bool ended_ = false;
    int number_ = 0;
    int held_ = 0;
};

// A count line as the writer writes it: a whole number, blanks around it allowed.
bool IsWholeNumber(std::string_view text) {
    std::string t = Trim(text);
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    return i < t.size() && t.find_first_not_of("0123456789", i) == std::string::npos;
}

// The container field of an analysis line: the text after the second semicolon up to the
// third (the writer ends the line with it), a whole number.
bool IsContainerField(const std::string& afterSecond) {
    return IsWholeNumber(afterSecond.substr(0, afterSecond.find(';')));
}

// The options line as the reader takes it: blank-separated whole numbers (or nothing).
bool IsOptionsLine(const std::string& line) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !IsSpace(line[end])) {
            ++end;
        }
        if (!IsWholeNumber(std::string_view(line).substr(i, end - i))) {
            return false;
        }
        i = end;
    }
    return true;
}

std::string Quoted(const std::string& text) {
    return "\"" + Excerpt(text) + "\"";
}

// A line as the writer writes a sample or an analysis: a name, then two semicolons or more,
// the last one ending it. No project line holds one where a count belongs, nor where the
// sampler does: a sampler has at most 3 characters, and this takes 4.
bool IsRecordShaped(const std::string& line) {
    const std::string t = TrimRight(line);
    return t.size() >= 4 && std::count(t.begin(), t.end(), ';') >= 2 && t.back() == ';' &&
           !Trim(std::string_view(t).substr(0, t.find(';'))).empty();
}

// Why a container field (a whole number) cannot be a count: below 0, or more than a label's
// number can carry. Empty for 0 to kMaxContainers.
std::string ContainerCountProblem(const std::string& field) {
    std::string digits = Trim(field.substr(0, field.find(';')));
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        digits.erase(0, 1);
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return {};
    }
    if (negative) {
        return "has a negative number of containers";
    }
    if (digits.size() > 8) {
        return Format("has more containers than a label's number can carry (at most %d)",
                      int(kMaxContainers));
    }
    return {};
}

}  // namespace

CSampleDoc::CSampleDoc(const AppSettings& settings) : settings_(&settings) {
    NewProject();
}

void CSampleDoc::ResetToDefaults() {
    Analyses.clear();
    Samples.clear();
    line1_ = settings_->DefaultLine1;
    line2_ = settings_->DefaultLine2;
    line3_ = settings_->DefaultLine3;
    line4_ = settings_->DefaultLine4;
    sampledBy_ = settings_->DefaultSampledBy;
    labelType_ = settings_->DefaultLabel;
    barCodeOn_ = settings_->BarCode;
    seqOn_ = settings_->SequentialNumbers;
    seqStart_ = 1;
    dateOn_ = 0;
    timeOn_ = 0;
    dateText_.clear();
    timeText_.clear();
    damage_.clear();
}

void CSampleDoc::NewProject() {
    ResetToDefaults();
    FilePath.clear();
    stamp_ = {};
    modified_ = false;
}

void CSampleDoc::SetText(std::string& field, const std::string& text) {
    if (field != text) {
        field = text;
        modified_ = true;
    }
}

void CSampleDoc::SetValue(int32_t& field, int32_t value) {
    if (field != value) {
        field = value;
        modified_ = true;
    }
}

void CSampleDoc::SetDateOn(int32_t f) {
    if (dateOn_ != f) {
        dateOn_ = f;
        if (f == 0) {
            dateText_.clear();
        }
        modified_ = true;
    }
}

void CSampleDoc::SetTimeOn(int32_t f) {
    if (timeOn_ != f) {
        timeOn_ = f;
        if (f == 0) {
            timeText_.clear();
        }
        modified_ = true;
    }
}

// ---- the .prj file -------------------------------------------------------------------------

std::string CSampleDoc::ProjectBytes() const {
    // Texts are written as they are: no quoting, so a semicolon or a line break inside a text
    // cannot come back the same (the file format has no way to say it).
    std::string out;
    out += kProjectVersionLine;
    out += kEol;
    for (const std::string* line : {&line1_, &line2_, &line3_, &line4_}) {
        out += *line + kEol;
    }
    // The reader takes one byte for each flag, so a flag read from a damaged file as another
    // number (-1, 110) is written as the 1 it means; its full text would shift every later
    // field when the file is opened again.
    auto flag = [](int32_t f) { return f != 0 ? 1 : 0; };
    out += Format("0 0 %d %d %d %d %d %d\r\n", labelType_, flag(barCodeOn_), flag(seqOn_),
                  seqStart_, flag(dateOn_), flag(timeOn_));
    out += Format("%d\r\n", int(Analyses.size()));
    for (const auto& a : Analyses) {
        out += a->GetName() + "; " + a->GetPreservative() + "; " +
               Format("%d;\r\n", a->GetContainers());
    }
    out += Format("%d\r\n", int(Samples.size()));
    for (const auto& s : Samples) {
        out += s->GetName() + "; " + s->GetMatrix() + ";" + kEol;
    }
    out += sampledBy_ + kEol;
    return out;
}

bool CSampleDoc::WriteProject(const std::string& path, std::string& error) {
    std::string full = FullPath(path);
    const std::string bytes = ProjectBytes();
    if (!WriteFileAtomic(full, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    stamp_ = FileStamp::ForBytes(full, bytes);
    FilePath = full;
    modified_ = false;
    return true;
}

void CSampleDoc::TakeRecoveredProject(const std::string& projectPath, const FileStamp& baseline) {
    FilePath = projectPath;
    stamp_ = projectPath.empty() ? FileStamp() : baseline;
    modified_ = true;
}

bool CSampleDoc::ChangedOnDisk() const {
    return !FilePath.empty() && ChangedSince(FilePath, stamp_);
}

bool CSampleDoc::ReadProject(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    // Read into a fresh document so that this one changes only as a whole.
    CSampleDoc read(*settings_);
    read.ReadProjectBytes(bytes);
    read.FilePath = FullPath(path);
    read.stamp_ = FileStamp::ForBytes(read.FilePath, bytes);
    read.modified_ = false;
    *this = std::move(read);
    return true;
}

// Reads a project file's lines into a document, one stage per part of the file, noting what
// it finds wrong as it goes. Whatever a short file does not hold reads as empty: empty texts,
// zero counts, and the options at their new-project values.
class ProjectReader {
public:
    ProjectReader(CSampleDoc& doc, const std::string& bytes)
        : doc_(doc), bytes_(bytes), in_(bytes) {}

    void Read() {
        doc_.ResetToDefaults();
        in_.Next();  // the version line; any text is accepted
        if (ReadProjectLinesAndOptions() && ReadAnalyses() && ReadSamples()) {
            ReadSampler();
        }
        // A count's damage is found after the lines it counts, and is said at its own line.
        std::stable_sort(
            doc_.damage_.begin(), doc_.damage_.end(),
            [](const ProjectDamage& a, const ProjectDamage& b) { return a.Line < b.Line; });
    }

private:
    void Damaged(int line, const std::string& what) { doc_.damage_.push_back({line, what}); }
    void Damaged(const std::string& what) { Damaged(in_.Number(), what); }

    // The user is told, since such a file is damaged. Said at the last line the file holds
    // (0 for an empty file).
    void EndsEarly(const std::string& what) {
        doc_.sampledBy_.clear();
        Report(kProjectCaption,
               bytes_.empty() ? "The file is empty." : "The file ends early: " + what,
               MessageIcon::Warning);
        Damaged(in_.Held(), bytes_.empty()
                                ? "the file is empty"
                                : "the file ends there: " + what.substr(0, what.size() - 1));
    }

    bool ReadProjectLinesAndOptions() {
        doc_.line1_ = in_.Next();
        doc_.line2_ = in_.Next();
        doc_.line3_ = in_.Next();
        doc_.line4_ = in_.Next();
        ReadOptions(in_.Next());
        if (in_.Ended()) {
            EndsEarly("the project lines or the options line are missing.");
            return false;
        }
        return true;
    }

    // The options line is taken apart from the front: a number's width is that of its own
    // decimal text, a flag is one byte wide, and a line that stops early leaves the later
    // fields at their new-project values.
    void ReadOptions(std::string options) {
        if (!in_.Ended() && !IsOptionsLine(options)) {
            Damaged("the options " + Quoted(options) + " are not all numbers");
        }
        for (int reserved = 0; reserved < 2; ++reserved) {
            options = TrimLeft(DropFront(options, 1));
        }
        struct Field {
            int32_t* value;
            bool number;  // LabelType and SeqStart; the others are flags
        };
        const std::array<Field, 6> fields = {{{&doc_.labelType_, true},
                                              {&doc_.barCodeOn_, false},
                                              {&doc_.seqOn_, false},
                                              {&doc_.seqStart_, true},
                                              {&doc_.dateOn_, false},
                                              {&doc_.timeOn_, false}}};
        for (const Field& field : fields) {
            if (options.empty()) {
                break;
            }
            *field.value = DecimalValue(options);
            size_t width = field.number ? DecimalWidth(*field.value) : 1;
            options = TrimLeft(DropFront(options, width));
        }
    }

    // A count line; false when the file ended before it. noun: "analyses", "samples".
    // A count line that is a record line means the count before it was too small.
    bool ReadCount(const char* noun, const char* missing, int32_t& count) {
        const std::string line = in_.Next();
        count = DecimalValue(line);
        if (in_.Ended()) {
            EndsEarly(missing);
            return false;
        }
        if (IsWholeNumber(line)) {
            return true;
        }
        if (countsOff_) {
            // Already said: the number of analyses was too large, so this is a sample line.
        } else if (analysisCountLine_ > 0 && IsRecordShaped(line)) {
            countsOff_ = true;
            Damaged(analysisCountLine_,
                    Format("the number of analyses is %d, but more analysis lines follow: "
                           "line %d %s stands where the number of samples belongs",
                           analysisCount_, in_.Number(), Quoted(line).c_str()));
        } else {
            Damaged(std::string("the number of ") + noun + " " + Quoted(line) + " is not a number");
        }
        return true;
    }

    // Every line counts towards the announced number, whether or not it makes a record. The
    // count may be anything; reading stops at the end of the file, so a count larger than the
    // file holds cannot keep the reader going.
    bool ReadAnalyses() {
        if (!ReadCount("analyses", "the list of analyses is missing.", analysisCount_)) {
            return false;
        }
        analysisCountLine_ = in_.Number();
        for (int32_t i = 0; i < analysisCount_; ++i) {
            std::string line = in_.Next();
            if (in_.Ended()) {
                EndsEarly(
                    Format("it announces %d analysis lines but holds %d.", analysisCount_, i));
                return false;
            }
            ReadAnalysisLine(line, i);
        }
        return true;
    }

    void ReadAnalysisLine(const std::string& line, int32_t index) {
        size_t semi = line.find(';');
        if (semi == std::string::npos) {
            if (IsWholeNumber(line) && !countsOff_) {
                // The number of samples, read as an analysis: the count was too large.
                countsOff_ = true;
                Damaged(analysisCountLine_,
                        Format("the number of analyses is %d, but only %d analysis lines follow",
                               analysisCount_, index));
            } else if (!Trim(line).empty()) {
                Damaged("the analysis line " + Quoted(line) + " has no semicolon");
            }
            return;  // empty lines too
        }
        std::string name = TrimRight(line.substr(0, semi));
        std::string rest = line.substr(semi + 1);
        std::string preservative;
        int32_t containers = 0;
        if (size_t second = rest.find(';'); second != std::string::npos) {
            preservative = Trim(rest.substr(0, second));
            const std::string field = rest.substr(second + 1);
            containers = DecimalValue(field);
            if (!IsContainerField(field)) {
                Damaged("the analysis line " + Quoted(line) +
                        " has no number of containers after its second semicolon");
            } else if (std::string why = ContainerCountProblem(field); !why.empty()) {
                Damaged("the analysis line " + Quoted(line) + " " + why);
            }
        } else {
            Report("Analyte Group", "Bad format", MessageIcon::Error);
            Damaged("the analysis line " + Quoted(line) +
                    " has one semicolon; it needs two (name; preservative; containers;)");
            containers = DecimalValue(rest);
        }
        doc_.Analyses.push_back(std::make_unique<CAnalyte>(name, preservative, containers));
    }

    bool ReadSamples() {
        if (!ReadCount("samples", "the list of samples is missing.", sampleCount_)) {
            return false;
        }
        sampleCountLine_ = in_.Number();
        for (int32_t i = 0; i < sampleCount_; ++i) {
            std::string line = in_.Next();
            if (in_.Ended()) {
                EndsEarly(Format("it announces %d sample lines but holds %d.", sampleCount_, i));
                return false;
            }
            ReadSampleLine(line);
        }
        return true;
    }

    void ReadSampleLine(const std::string& line) {
        size_t semi = line.find(';');
        if (semi == std::string::npos) {
            if (!Trim(line).empty()) {
                Damaged("the sample line " + Quoted(line) + " has no semicolon");
            }
            return;
        }
        std::string name = TrimRight(line.substr(0, semi));
        std::string rest = line.substr(semi + 1);
        std::string matrix;
        if (size_t second = rest.find(';'); second != std::string::npos) {
            matrix = Trim(rest.substr(0, second));
        } else {
            Report("Sample Group", "Bad format", MessageIcon::Error);
            Damaged("the sample line " + Quoted(line) +
                    " has one semicolon; it needs two (name; matrix;)");
        }
        doc_.Samples.push_back(std::make_unique<CSample>(name, matrix));
    }

    // The last line. Record lines from here on mean the number of samples was too small
    // (their labels would be left out without a word), or lines were added after the end.
    void ReadSampler() {
        doc_.sampledBy_ = in_.Next();
        if (in_.Ended()) {
            EndsEarly("the sampler line is missing.");
            return;
        }
        if (countsOff_) {
            return;
        }
        const bool samplerIsRecord = IsRecordShaped(doc_.sampledBy_);
        const int samplerLine = in_.Number();
        int firstAfter = 0;
        // 64 bits: the count may be negative or near the largest int, and a file's lines
        // (at most 64 MB of them) cannot overflow it.
        int64_t more = samplerIsRecord ? 1 : 0;
        for (std::string line = in_.Next(); !in_.Ended(); line = in_.Next()) {
            if (IsRecordShaped(line)) {
                firstAfter = firstAfter > 0 ? firstAfter : in_.Number();
                ++more;
            }
        }
        if (samplerIsRecord) {
            Damaged(sampleCountLine_,
                    Format("the number of samples is %d, but %lld sample lines follow (line %d "
                           "%s would be read as the sampler)",
                           sampleCount_, static_cast<long long>(sampleCount_ + more), samplerLine,
                           Quoted(doc_.sampledBy_).c_str()));
        } else if (firstAfter > 0) {
            Damaged(firstAfter, "a record line after the sampler line, where the file ends");
        }
    }

    CSampleDoc& doc_;
    const std::string& bytes_;
    ProjectLines in_;
    int32_t analysisCount_ = 0, sampleCount_ = 0;
    int analysisCountLine_ = 0, sampleCountLine_ = 0;
    // A count already found to disagree with its lines: what follows is read out of step,
    // and saying each consequence would only hide the cause.
    bool countsOff_ = false;
};

void CSampleDoc::ReadProjectBytes(const std::string& bytes) {
    ProjectReader(*this, bytes).Read();
}

// ---- the summary report --------------------------------------------------------------------

std::string CSampleDoc::SummaryReportPath() const {
    std::string base = FilePath;
    if (base.size() >= 4) {
        std::string ext = base.substr(base.size() - 4);
        for (char& c : ext) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        if (ext == ".prj") {
            base.resize(base.size() - 4);
        }
    }
    // Another name keeps every character: cutting four blindly made "jb" into "../edg.rpt".
    return (base.empty() ? "Untitled" : base) + ".rpt";
}

void CSampleDoc::EmitSummaryReport(const std::tm& now, uint64_t blankAnalyses,
                                   const std::function<void(const std::string&)>& emit) const {
    auto line = [&emit](const std::string& text) { emit(text + kEol); };
    line("Vintrel(TM) 3.0 Summary Report");
    line("");
    line("Project Information:");
    for (const std::string* projectLine : {&line1_, &line2_, &line3_, &line4_}) {
        line("\t" + *projectLine);
    }
    int year = ((now.tm_year + 1900) % 100 + 100) % 100;
    line(Format("Print Date: %02d/%02d/%02d", now.tm_mon + 1, now.tm_mday, year));
    line(Format("Print Time: %02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec));
    line("Label Date: " + (dateText_.empty() ? std::string("Not Printed") : dateText_));
    line("Sampled By: " + sampledBy_);
    line("");
    line("Sample  Containers  Analysis");

    // 64 bits: SeqStart near the top of its range plus thousands of labels must not wrap.
    // Blank analyses number at most 100, so adding them cannot overflow either.
    int64_t n = seqStart_;
    int sampleNumber = 0;
    for (const auto& sample : Samples) {
        line(Format("%d. ", ++sampleNumber) + sample->GetName() + "  " + sample->GetMatrix());
        for (const auto& analysis : Analyses) {
            int32_t k = analysis->GetContainers();
            line(Format("            %d       ", k) + analysis->GetName());
            line("                        " + analysis->GetPreservative());
            if (seqOn_ != 0 && k > 0) {
                // A count of 0 (or below, in a damaged file) prints no labels, so it takes
                // no numbers: showing the next analysis's number would name it twice.
                int64_t used = k;
                if (used == 1) {
                    line(Format("                        Seq. No:  %08lld", (long long)n));
                } else {
                    line(Format("                        Seq. Nos: %08lld to %08lld", (long long)n,
                                (long long)(n + used - 1)));
                }
                n += used;
            }
        }
        // The sample's blank-analysis labels come next in the run and carry the next numbers.
        n += int64_t(std::min<uint64_t>(blankAnalyses, uint64_t(INT32_MAX)));
        line("");
    }
}

std::string CSampleDoc::SummaryReportText(const std::tm& now, uint64_t blankAnalyses) const {
    std::string out;
    EmitSummaryReport(now, blankAnalyses, [&out](const std::string& text) { out += text; });
    return out;
}

bool CSampleDoc::WriteSummaryReport(bool replace, const std::tm& now, std::string& error,
                                    uint64_t blankAnalyses) const {
    std::string path = SummaryReportPath();
    if (!FilePath.empty() && (path == FilePath || IsSameFile(path, FilePath))) {
        // The report must never take the project's place, not even through a link.
        error = path + ": the report would overwrite the project file";
        return false;
    }
    SaveFile file(path, replace ? SaveFile::Mode::Replace : SaveFile::Mode::Append);
    bool ok = file.Open();
    EmitSummaryReport(now, blankAnalyses,
                      [&](const std::string& text) { ok = ok && file.Write(text); });
    if (!ok || !file.Commit()) {
        error = path + ": " + file.Error();
        return false;
    }
    return true;
}

bool CSampleDoc::WriteSummaryReport(bool replace, const std::tm& now, uint64_t blankAnalyses) {
    std::string error;
    if (!WriteSummaryReport(replace, now, error, blankAnalyses)) {
        Report("Can't Open!", SummaryReportPath(), MessageIcon::None);
        return false;
    }
    return true;
}

bool CSampleDoc::WriteSummaryReport(bool replace, uint64_t blankAnalyses) {
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return WriteSummaryReport(replace, now, blankAnalyses);
}

}  // namespace vintrel
