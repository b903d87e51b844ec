#pragma once
// Reading every bar code of a whole page image, as a scanner would, and matching the codes to
// the page's labels: zbarimg for Code 39, Code 128 and QR Code (Debian's zbarimg does not say
// where a code is, so its codes are matched as a set: each label's number once, nothing
// else), dmtxread -R for Data Matrix (with each symbol's corners: each code on its own label).

#include "labels/Symbology.h"

#include "support/RunProcess.h"
#include "support/Zbar.h"

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vintrel::test {

// A code found on a page: its text and, when the reader says it, the middle of its outline
// in pixels from the image's top-left corner.
struct FoundCode {
    std::string text;
    bool placed = false;
    double x = 0, y = 0;
};

// The height of a PNG image in pixels (its header), or 0.
inline int PngHeight(const std::string& png) {
    std::FILE* f = std::fopen(png.c_str(), "rb");
    unsigned char header[24] = {};
    const bool read = f && std::fread(header, 1, sizeof header, f) == sizeof header;
    if (f) {
        std::fclose(f);
    }
    return read ? (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] : 0;
}

// Every code of the symbology on the page image (at most `most` Data Matrix symbols: dmtxread
// stops there instead of searching the rest of the page).
inline std::vector<FoundCode> ReadPageCodes(const std::string& png, Symbology symbology,
                                            size_t most) {
    std::vector<FoundCode> found;
    if (symbology == Symbology::DataMatrix) {
        // dmtxread -R writes each symbol's corners ("x,y:x,y:x,y:x,y:", y from the top) on
        // standard error and its message on standard output, each in the order found: they
        // are paired by that order. A page of 4,000 pixels and more is
        // searched at half size (-S2), which is as fast as a 300-dpi page and as sure.
        const int shrink = PngHeight(png) > 4000 ? 2 : 1;
        const ProcessResult r =
            RunProcess({FindProgram("dmtxread"), "-n", "-R", "-N", std::to_string(most), "-S",
                        std::to_string(shrink), png});
        static const std::regex quad(
            R"re((-?[0-9]+),(-?[0-9]+):(-?[0-9]+),(-?[0-9]+):(-?[0-9]+),(-?[0-9]+):(-?[0-9]+),(-?[0-9]+):)re");
        std::vector<std::pair<double, double>> middles;
        for (auto it = std::sregex_iterator(r.err.begin(), r.err.end(), quad);
             it != std::sregex_iterator(); ++it) {
            double x = 0, y = 0;
            for (int i = 0; i < 4; ++i) {
                x += std::stod((*it)[1 + 2 * i]) * shrink / 4;
                y += std::stod((*it)[2 + 2 * i]) * shrink / 4;
            }
            middles.emplace_back(x, y);
        }
        std::istringstream lines(std::regex_replace(r.out, quad, ""));
        std::string text;
        while (std::getline(lines, text)) {
            if (!text.empty()) {
                found.push_back({text, false, 0, 0});
            }
        }
        if (middles.size() == found.size()) {
            for (size_t i = 0; i < found.size(); ++i) {
                found[i].placed = true;
                found[i].x = middles[i].first;
                found[i].y = middles[i].second;
            }
        }
        return found;
    }
    // zbarimg's own binarisation misses some of many QR codes on a whole grey page (the
    // grey edges poppler draws) that it reads one by one, as an imager that sees one label
    // does: the page is made black and white at 50 % first, as an imager's sensor does.
    const std::string bw = png.substr(0, png.size() - 4) + "-bw.png";
    RunProcess({FindProgram("convert"), png, "-threshold", "50%", bw});
    const char* only = symbology == Symbology::Code39    ? "-Scode39.enable"
                       : symbology == Symbology::Code128 ? "-Scode128.enable"
                                                         : "-Sqrcode.enable";
    const ProcessResult r =
        RunProcess({FindProgram("zbarimg"), "--raw", "-q", "--nodbus", "-Sdisable", only, bw});
    std::istringstream lines(r.out);
    std::string text;
    while (std::getline(lines, text)) {
        if (!text.empty()) {
            found.push_back({text, false, 0, 0});
        }
    }
    return found;
}

// A label's cell on the page image, in pixels.
struct PixelCell {
    double x = 0, y = 0, width = 0, height = 0;
};

// What is wrong with the codes found on a page whose labels' cells and numbers are given, in
// order: a code outside every cell, two on one label, a label without one, a wrong value
// (codes without a place: a number read twice or not at all, a value no label carries).
// Empty when every label carries exactly its own code.
inline std::vector<std::string> LabelCodeProblems(const std::vector<FoundCode>& found,
                                                  const std::vector<PixelCell>& cells,
                                                  const std::vector<std::string>& expected) {
    std::vector<std::string> problems;
    std::map<size_t, std::string> byLabel;
    std::map<std::string, int> unplaced;
    for (const FoundCode& f : found) {
        if (!f.placed) {
            ++unplaced[f.text];
            continue;
        }
        size_t label = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const PixelCell& c = cells[i];
            if (f.x >= c.x && f.y >= c.y && f.x < c.x + c.width && f.y < c.y + c.height) {
                label = i + 1;
            }
        }
        if (label == 0) {
            problems.push_back("\"" + f.text + "\" read outside every label");
        } else if (!byLabel.emplace(label, f.text).second) {
            problems.push_back("label " + std::to_string(label) + ": a second code \"" + f.text +
                               "\"");
        }
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string label = "label " + std::to_string(i + 1);
        if (auto it = unplaced.find(expected[i]); it != unplaced.end()) {
            if (it->second > 1) {
                problems.push_back(label + ": \"" + expected[i] + "\" read " +
                                   std::to_string(it->second) + " times");
            }
            unplaced.erase(it);
            continue;
        }
        auto it = byLabel.find(i + 1);
        if (it == byLabel.end()) {
            problems.push_back(label + ": no code read");
        } else if (it->second != expected[i]) {
            problems.push_back(label + ": read \"" + it->second + "\", not \"" + expected[i] +
                               "\"");
        }
    }
    for (const auto& [text, times] : unplaced) {
        problems.push_back("\"" + text + "\" read, which no label carries");
    }
    return problems;
}

}  // namespace vintrel::test
