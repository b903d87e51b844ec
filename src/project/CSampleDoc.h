#pragma once
// The project document: four project lines, the sampler, the label options and the ordered
// samples and analyses of one sampling project, with its .prj reader and writer and the
// summary report.
//
// The setters mark the document modified only when a value really changes, so loading a tab
// from the document never marks it. DateText and TimeText are not saved in the .prj file and
// never mark the document; DateText is kept only while DateOn is set (TimeText likewise).
//
// A failed open leaves the document exactly as it was (the old project stays on screen, as in
// any editor); a failed save leaves FilePath and the modified flag as they were.

#include "project/CAnalyte.h"
#include "project/CSample.h"
#include "platform/FileIo.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vintrel {

struct AppSettings;

// Something the reader found wrong in a project file: the line it saw it on (from 1) and
// what was wrong, in plain words (Windows-1252; a quoted value is cut to a few dozen
// characters). The reader goes on and keeps what it could read.
struct ProjectDamage {
    int Line = 0;
    std::string What;
    bool operator==(const ProjectDamage&) const = default;
};

// The first line of every project file written.
inline constexpr const char* kProjectVersionLine = "Version 3.0.1";

class CSampleDoc {
public:
    // A new project with the defaults of settings, which must outlive the document; later
    // changes to the settings reach the next new project.
    explicit CSampleDoc(const AppSettings& settings);
    CSampleDoc(CSampleDoc&&) = default;
    CSampleDoc& operator=(CSampleDoc&&) = default;

    // Empties both arrays and sets every field to its new-project value; FilePath stays.
    void ResetToDefaults();
    // File New: the defaults, no path, not modified.
    void NewProject();

    const std::string& GetLine1() const { return line1_; }
    const std::string& GetLine2() const { return line2_; }
    const std::string& GetLine3() const { return line3_; }
    const std::string& GetLine4() const { return line4_; }
    const std::string& GetSampledBy() const { return sampledBy_; }
    int32_t GetLabelType() const { return labelType_; }
    int32_t GetBarCodeOn() const { return barCodeOn_; }
    int32_t GetSeqOn() const { return seqOn_; }
    int32_t GetSeqStart() const { return seqStart_; }
    int32_t GetDateOn() const { return dateOn_; }
    int32_t GetTimeOn() const { return timeOn_; }
    const std::string& GetDateText() const { return dateText_; }
    const std::string& GetTimeText() const { return timeText_; }

    void SetLine1(const std::string& text) { SetText(line1_, text); }
    void SetLine2(const std::string& text) { SetText(line2_, text); }
    void SetLine3(const std::string& text) { SetText(line3_, text); }
    void SetLine4(const std::string& text) { SetText(line4_, text); }
    void SetSampledBy(const std::string& text) { SetText(sampledBy_, text); }
    void SetLabelType(int32_t n) { SetValue(labelType_, n); }
    void SetBarCodeOn(int32_t f) { SetValue(barCodeOn_, f); }
    void SetSeqOn(int32_t f) { SetValue(seqOn_, f); }
    void SetSeqStart(int32_t n) { SetValue(seqStart_, n); }
    void SetDateOn(int32_t f);
    void SetTimeOn(int32_t f);
    void SetDateText(const std::string& text) { dateText_ = text; }
    void SetTimeText(const std::string& text) { timeText_ = text; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // The pages replace these directly and mark the document modified themselves.
    std::vector<std::unique_ptr<CSample>> Samples;
    std::vector<std::unique_ptr<CAnalyte>> Analyses;
    // Full path of the .prj file last read or written; empty for a project never saved.
    std::string FilePath;

    // File Open. On success the document holds the project (every value the file does not
    // supply at its new-project value), FilePath is the file's full path and the document is
    // not modified. Messages about the content ("Bad format", a file that ends early) go to
    // the current reporter and do not fail the read. On failure (the file cannot be read)
    // returns false with "path: reason" in error and leaves the document unchanged.
    bool ReadProject(const std::string& path, std::string& error);
    // After a recovery copy was read (ReadProject): the document is the project at
    // projectPath (empty for one never saved) with unsaved changes, and baseline (the file
    // as the window that wrote the copy last read or saved it) is what a save must not find
    // changed: another program's save since then is asked about.
    void TakeRecoveredProject(const std::string& projectPath, const FileStamp& baseline);
    // The file at FilePath as this document last read or wrote it.
    const FileStamp& Stamp() const { return stamp_; }
    // Fills the document from the bytes of a .prj file as ReadProject does; FilePath and the
    // modified flag are not touched.
    void ReadProjectBytes(const std::string& bytes);
    // What the last read found wrong, in file order; empty for a sound file (and for a
    // project that was not read from a file). A file that ends early, a record line without
    // its second semicolon, a count or an option that is not a number, a count of analyses
    // or samples that disagrees with the record lines after it, a container count below 0
    // or above kMaxContainers: what was read is kept, but the project is not the one that
    // was saved (or it would not print every container's label).
    const std::vector<ProjectDamage>& Damage() const { return damage_; }

    // Whether another program changed, replaced or removed the file at FilePath since this
    // document read or wrote it (modification time, size, identity, then the content's hash).
    // False for a project never saved.
    bool ChangedOnDisk() const;

    // File Save / Save As: writes the file atomically; then FilePath is its full path and
    // the document is not modified. On failure returns false with "path: reason" in error.
    bool WriteProject(const std::string& path, std::string& error);
    // The bytes of the .prj file of this project.
    std::string ProjectBytes() const;

    // The report file beside the project: FilePath with its ".prj" (in any letter case)
    // replaced by ".rpt", or FilePath plus ".rpt" when it does not end in ".prj"; "Untitled.rpt"
    // in the current directory for a project never saved.
    std::string SummaryReportPath() const;
    // The report's text for the time now (local time), with CR LF line ends. blankAnalyses is
    // the run's number of blank analyses (Ba): their labels follow each sample's analyses and
    // take sequence numbers, so the report counts them to show the numbers on the labels.
    std::string SummaryReportText(const std::tm& now, uint64_t blankAnalyses = 0) const;
    // Writes the summary report, replacing the file or appending to it. When the file cannot
    // be written, shows "Can't Open!" with the file name and returns false.
    bool WriteSummaryReport(bool replace, uint64_t blankAnalyses = 0);
    bool WriteSummaryReport(bool replace, const std::tm& now, uint64_t blankAnalyses = 0);
    // The same without a message: on failure error holds "path: reason". The report is
    // written as a stream (an appended report's old text is copied in chunks), so its size
    // costs no memory; a report path that is the project file itself (a link to it, say) is
    // refused.
    bool WriteSummaryReport(bool replace, const std::tm& now, std::string& error,
                            uint64_t blankAnalyses = 0) const;

private:
    friend class ProjectReader;  // fills the fields from a file's lines
    void EmitSummaryReport(const std::tm& now, uint64_t blankAnalyses,
                           const std::function<void(const std::string&)>& line) const;
    void SetText(std::string& field, const std::string& text);
    void SetValue(int32_t& field, int32_t value);

    const AppSettings* settings_;
    FileStamp stamp_;  // the file at FilePath as last read or written
    std::string line1_, line2_, line3_, line4_;
    std::string sampledBy_;
    int32_t labelType_ = 0;
    int32_t barCodeOn_ = 0;
    int32_t seqOn_ = 0;
    int32_t seqStart_ = 1;
    int32_t dateOn_ = 0;
    int32_t timeOn_ = 0;
    std::string dateText_, timeText_;
    bool modified_ = false;
    std::vector<ProjectDamage> damage_;
};

}  // namespace vintrel
