/*
 * Tests use this in a set order: a test fills in a ProjectSpec, ProjectText turns it into the CR
 * LF text of a project file, and WriteProject saves that text in the object's own TempDir and
 * returns the path. Batch then runs the vintrel-batch binary on such paths, with a settings file
 * in that same folder, so every run of one BatchRun shares one settings file. PdfWords reads back
 * the words a PDF run drew.
 */
#pragma once
// What the end-to-end tests of the label extras share: a scratch folder with its own
// settings file, projects written as the program writes them, vintrel-batch runs, and the
// words of a PDF with their positions (pdftotext -bbox).

#include "platform/Strings.h"

#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/Zbar.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace vintrel::test {

struct ProjectSpec {
    int labelType = 9;
    int seqStart = 1001;
    bool seqOn = true;
    bool barCodeOn = true;
    std::vector<std::pair<std::string, int>> analyses = {{"VOCs 8260B", 3}, {"Metals", 1}};
    std::vector<std::string> samples = {"MW-1", "MW-2"};
};

inline std::string ProjectText(const ProjectSpec& p) {
    std::string t =
        "Version 3.0.1\r\nHarbor Fuels Inc.\r\nFormer Bulk Terminal\r\n"
        "Project 24-0317\r\nNorthgate Analytical\r\n";
    // The project's settings line: the label type, the bar code and sequence flags and the first
    // sequence number, set between fixed zero fields.
    t += Format("0 0 %d %d %d %d 0 0\r\n", p.labelType, p.barCodeOn, p.seqOn, p.seqStart);
    // Each list is written as its count on a line of its own, then one line per entry.
    t += std::to_string(p.analyses.size()) + "\r\n";
    for (const auto& [name, n] : p.analyses) {
        t += Format("%s; HCl; %d;\r\n", name.c_str(), n);
    }
    t += std::to_string(p.samples.size()) + "\r\n";
    for (const auto& s : p.samples) {
        t += s + "; Water;\r\n";
    }
    return t + "JRK\r\n";
}

// A word on a PDF page and its box, in points from the page's top-left corner.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
    ProcessResult r = RunProcess({FindProgram("pdftotext"), "-bbox", pdf, "-"});
    std::vector<PdfWord> words;
    int page = 0;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    size_t start = 0;
    std::string text = r.out;
    for (;;) {
        size_t line = text.find('\n', start);
        // On the last line find gives npos, and substr with npos as the length takes the rest of
        // the text.
        std::string l = text.substr(start, line == std::string::npos ? line : line - start);
        std::smatch m;
        // A page tag is counted before any word of its page, so words of the first page get page 1
        // and any word before the first page tag keeps 0.
        if (l.find("<page ") != std::string::npos) {
            ++page;
        } else if (std::regex_search(l, m, word)) {
            words.push_back(
                {page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
        if (line == std::string::npos) {
            break;
        }
        start = line + 1;
    }
    return words;
}

class BatchRun {
public:
    std::string WriteProject(const ProjectSpec& spec, const std::string& name = "site.prj") {
        std::string path = dir_.File(name);
        Spit(path, ProjectText(spec));
        return path;
    }
    ProcessResult Batch(std::vector<std::string> args, std::vector<std::string> env = {}) {
        // Every run of this object is pointed at the same Vintrel.ini in its scratch folder.
        args.insert(args.begin(), {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini")});
        // Qt's offscreen platform lets the binary run with no display.
        env.push_back("QT_QPA_PLATFORM=offscreen");
        return RunProcess(args, env);
    }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace vintrel::test
