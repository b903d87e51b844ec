#include "batch/ProjectWarnings.h"

#include "labels/CLabelLayout.h"
#include "platform/Cp1252.h"
#include "platform/Strings.h"

#include <cstdio>

namespace vintrel::batch {
namespace {

// The entry limits of the tables and the project page, in Windows-1252 bytes.
constexpr size_t kSampleChars = 38, kMatrixChars = 5, kAnalysisChars = 36,
                 kPreservativeChars = 32, kSampledByChars = 3, kDateChars = 8, kTimeChars = 5;

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Whether the bytes hold a UTF-8 sequence of two or more bytes and nothing that is not UTF-8:
// what a modern editor saves, which Windows-1252 shows as "SociÃ©tÃ©".
bool LooksLikeUtf8(const std::string& line) {
    bool multiByte = false;
    for (size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > line.size() || (n == 2 && c < 0xC2)) {
            return false;
        }
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = multiByte || n > 1;
        i += n;
    }
    return multiByte;
}

// The options line as the reader takes it: blank-separated whole numbers.
bool AllNumbers(const std::string& line) {
    bool any = false;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        size_t j = i;
        if (line[j] == '-' || line[j] == '+') {
            ++j;
        }
        size_t digits = j;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') {
            ++j;
        }
        if (j == digits || (j < line.size() && line[j] != ' ' && line[j] != '\t')) {
            return false;
        }
        any = true;
        i = j;
    }
    return any;
}

}  // namespace

std::string ShownText(const std::string& cp1252) {
    std::string out;
    for (char c : cp1252) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return Cp1252ToUtf8(out);
}

std::vector<std::string> ProjectWarnings(const CSampleDoc& doc, const std::string& fileName,
                                         const std::string& fileBytes,
                                         const std::string& dateText,
                                         const std::string& timeText) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = Lines(fileBytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (LooksLikeUtf8(lines[i])) {
            out.push_back(fileName + " line " + std::to_string(i + 1) +
                          " is UTF-8 text: project files are Windows-1252, so \"" +
                          ShownText(lines[i]) + "\" prints as \"" +
                          Cp1252ToUtf8(lines[i]) + "\" (save the file as Windows-1252)");
            break;  // one line is enough to tell the whole file's story
        }
    }
    if (lines.size() >= 6 && !AllNumbers(lines[5])) {
        out.push_back(Format(
            "%s line 6: the options \"%s\" are not all numbers; taken as label type %d%s, bar "
            "code %s, sequential numbers %s from %d, date %s, time %s",
            fileName.c_str(), ShownText(lines[5]).c_str(), doc.GetLabelType(),
            doc.GetLabelType() >= 1 && doc.GetLabelType() <= 16 ? "" : " (the Test type)",
            doc.GetBarCodeOn() ? "on" : "off", doc.GetSeqOn() ? "on" : "off", doc.GetSeqStart(),
            doc.GetDateOn() ? "on" : "off", doc.GetTimeOn() ? "on" : "off"));
    }
    if (doc.GetBarCodeOn() && !doc.GetSeqOn()) {
        out.push_back(fileName + ": the bar code is on and sequential numbers are off: every "
                                 "label carries the same bar code");
    }

    auto tooLong = [&](const std::string& what, const std::string& text, size_t limit) {
        if (text.size() > limit) {
            out.push_back(Format("%s: %s \"%s\" has %zu characters; labels hold %zu",
                                 fileName.c_str(), what.c_str(), ShownText(text).c_str(),
                                 text.size(), limit));
        }
    };
    CLabelLayout layout(doc.GetLabelType());
    const std::string type = "label type " + std::to_string(doc.GetLabelType());
    const std::string* projectLines[] = {&doc.GetLine1(), &doc.GetLine2(), &doc.GetLine3(),
                                         &doc.GetLine4()};
    for (int i = 0; i < 4; ++i) {
        int32_t chars = i < 2 ? layout.Line12Chars() : layout.Line34Chars();
        if (layout.ProjectLines() && chars > 0 && projectLines[i]->size() > size_t(chars)) {
            out.push_back(Format("%s: project line %d \"%s\" has %zu characters; %s prints %d",
                                 fileName.c_str(), i + 1, ShownText(*projectLines[i]).c_str(),
                                 projectLines[i]->size(), type.c_str(), chars));
        }
    }
    tooLong("sampled by", doc.GetSampledBy(), kSampledByChars);
    int number = 0;
    for (const auto& s : doc.Samples) {
        ++number;
        tooLong("sample " + std::to_string(number) + " name", s->GetName(), kSampleChars);
        tooLong("sample " + std::to_string(number) + " matrix", s->GetMatrix(), kMatrixChars);
    }
    number = 0;
    for (const auto& a : doc.Analyses) {
        ++number;
        tooLong("analysis " + std::to_string(number) + " name", a->GetName(), kAnalysisChars);
        tooLong("analysis " + std::to_string(number) + " preservative", a->GetPreservative(),
                kPreservativeChars);
    }
    if (dateText.size() > kDateChars) {
        out.push_back(Format("--date \"%s\" has %zu characters; labels hold %zu",
                             ShownText(dateText).c_str(), dateText.size(), kDateChars));
    }
    if (timeText.size() > kTimeChars) {
        out.push_back(Format("--time \"%s\" has %zu characters; labels hold %zu",
                             ShownText(timeText).c_str(), timeText.size(), kTimeChars));
    }
    return out;
}

}  // namespace vintrel::batch
