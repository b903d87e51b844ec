// vintrel-batch types: the catalogue of label types, as the label-size list shows them,
// with their flags, counts and geometry. The Test type's values come from the settings
// (reading them stores their defaults on a first run, as building any Test layout does).

#include "batch/BatchCommand.h"
#include "labels/CLabelLayout.h"
#include "labels/LabelTypes.h"
#include "platform/Cp1252.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

// One row of the catalogue in a single shape, whether it comes from a built-in spec or from the
// Test layout, so that the JSON and table writers read both alike.
struct TypeEntry {
    int32_t type;
    int listRow;  // -1: the Test type, which has no row
    std::string listText;
    LabelStock stock;
    bool shortCaptions, projectLines, lines34WithBarCode, barCodeFits, seqNumFits;
    int32_t across, down, line12Chars, line34Chars;
    GeometryInches geometry;
};

// The spec's integer flags become bools by comparison with 0, so any nonzero value reads as yes.
TypeEntry FromSpec(const LabelTypeSpec& spec) {
    return TypeEntry{spec.type,
                     spec.listRow,
                     LabelListText(spec.type),
                     StockOf(spec.type),
                     spec.shortCaptions != 0,
                     spec.projectLines != 0,
                     spec.lines34WithBarCode != 0,
                     spec.barCodeFits != 0,
                     spec.seqNumFits != 0,
                     spec.across,
                     spec.down,
                     spec.line12Chars,
                     spec.line34Chars,
                     spec.geometry};
}

// The Test type has no list row, so listText stays empty; both writers print null or a settings
// note in its place.
TypeEntry FromLayout(const CLabelLayout& layout) {
    return TypeEntry{kTestLabelType,
                     -1,
                     {},
                     StockOf(layout.GetType()),
                     layout.ShortCaptions(),
                     layout.ProjectLines(),
                     layout.Lines34WithBarCode(),
                     layout.BarCodeFits(),
                     layout.SeqNumFits(),
                     layout.Across(),
                     layout.Down(),
                     layout.Line12Chars(),
                     layout.Line34Chars(),
                     layout.Geometry()};
}

// The list's rows in order, then the Test type.
std::vector<TypeEntry> Catalogue() {
    std::vector<TypeEntry> entries;
    for (int row = 0; row < kLabelListRows; ++row) {
        // Row 0 to kLabelListRows - 1 in list order; each row's type is looked up, then its
        // built-in spec.
        entries.push_back(FromSpec(*BuiltInLabelType(LabelTypeAtListRow(row))));
    }
    // Building this layout reads the Test settings, which stores their defaults on a first run.
    entries.push_back(FromLayout(CLabelLayout(kTestLabelType)));
    return entries;
}

// The shortest decimal that reads back as the same float: 0.65f prints as 0.65, the
// decimal the catalogue was written in, not as 0.649999976.
std::string ShortDecimal(float value) {
    char buffer[32];
    // to_chars writes no terminator; result.ptr marks the end of the digits, so the string is
    // built from that range.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A float widened straight to double would print as 0.649999976158142; parsing the shortest text
// back gives the double 0.65, which the JSON then shows.
nlohmann::ordered_json InchesJson(float value) {
    const std::string text = ShortDecimal(value);
    double shortest = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), shortest);
    if (result.ec != std::errc()) {
        return nullptr;  // infinity from a Test-type setting: JSON has no number for it
    }
    return shortest;
}

std::string ToJson(const std::vector<TypeEntry>& entries) {
    // ordered_json keeps keys in insertion order, so every item lists its keys in the order they
    // are set below.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        nlohmann::ordered_json geometry = nlohmann::ordered_json::object();
        for (Geo g : AllGeo()) {
            // Keys come from GeoName in AllGeo order; each Geo value indexes the entry's geometry
            // array.
            geometry[GeoName(g)] = InchesJson(e.geometry[size_t(g)]);
        }
        nlohmann::ordered_json item;
        item["type"] = e.type;
        item["listRow"] =
            e.listRow < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(e.listRow);
        item["listText"] = e.listRow < 0 ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(Cp1252ToUtf8(e.listText));
        item["stock"] = StockName(e.stock);
        item["across"] = e.across;
        item["down"] = e.down;
        item["shortCaptions"] = e.shortCaptions;
        item["projectLines"] = e.projectLines;
        item["lines34WithBarCode"] = e.lines34WithBarCode;
        item["barCodeFits"] = e.barCodeFits;
        item["seqNumFits"] = e.seqNumFits;
        item["line12Chars"] = e.line12Chars;
        item["line34Chars"] = e.line34Chars;
        item["geometry"] = std::move(geometry);
        out.push_back(std::move(item));
    }
    // Two-space indent, and a final newline so the output ends as a text file should.
    return out.dump(2) + "\n";
}

std::string ToTable(const std::vector<TypeEntry>& entries) {
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    // The snprintf widths below are matched to these headings; a change to one needs the same
    // change to the other.
    std::string out =
        "Row  Type  Stock       Per sheet       Short  Project  3-4+bar  Bar code  Seq no  "
        "Chars  List text\n";
    for (const auto& e : entries) {
        std::string row = e.listRow < 0 ? "-" : std::to_string(e.listRow);
        std::string type = e.listRow < 0 ? "Test" : std::to_string(e.type);
        // A down of 0 marks continuous stock: across 1, down 0 shows as "1 x continuous".
        std::string sheet = e.down == 0 ? std::to_string(e.across) + " x continuous"
                                        : std::to_string(e.across) + " x " + std::to_string(e.down);
        std::string chars = std::to_string(e.line12Chars) + "/" + std::to_string(e.line34Chars);
        // snprintf truncates rather than overruns if the padded columns ever exceed 256 bytes.
        char line[256];
        std::snprintf(line, sizeof line,
                      "%-4s %5s  %-10s  %-14s  %-5s  %-7s  %-7s  %-8s  %-6s  %-5s  ", row.c_str(),
                      type.c_str(), StockName(e.stock), sheet.c_str(), yesNo(e.shortCaptions),
                      yesNo(e.projectLines), yesNo(e.lines34WithBarCode), yesNo(e.barCodeFits),
                      yesNo(e.seqNumFits), chars.c_str());
        out += line;
        // The list text goes last, unpadded and uncut; the Test row points instead to its settings
        // section, whose backslash is escaped here.
        out += e.listRow < 0 ? "(geometry from the settings section LabelType\\Test)"
                             : Cp1252ToUtf8(e.listText);
        out += "\n";
    }
    // The geometry table is transposed: one column per entry, one row per Geo value.
    out += "\nGeometry in inches (columns in the rows' order)\n";
    char cell[64];
    out += "Value     ";
    for (const auto& e : entries) {
        std::snprintf(cell, sizeof cell, " %6s",
                      e.listRow < 0 ? "Test" : std::to_string(e.type).c_str());
        out += cell;
    }
    out += "\n";
    for (Geo g : AllGeo()) {
        std::snprintf(cell, sizeof cell, "%-10s", GeoName(g));
        out += cell;
        for (const auto& e : entries) {
            std::snprintf(cell, sizeof cell, " %6s", ShortDecimal(e.geometry[size_t(g)]).c_str());
            out += cell;
        }
        out += "\n";
    }
    return out;
}

class TypesCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        // Rejects --json=value; main's Describe turns CLI11's error into "option --json takes no
        // value".
        command.add_flag("--json", json_, "the catalogue as JSON")->disable_flag_override();
    }
    int Run() override;

private:
    bool json_ = false;
};

int TypesCommand::Run() {
    // The Test layout is read from the settings before anything is written.
    const std::vector<TypeEntry> entries = Catalogue();
    const std::string text = json_ ? ToJson(entries) : ToTable(entries);
    // The whole text is built first and written in one call; buffered write errors such as a full
    // disk or a closed pipe surface at the flush below.
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0) {
        return Failure("types: could not write the output");
    }
    return kExitOk;
}

// Registered at static initialisation; main builds one subcommand per registered entry, and its
// Formatter shows this usage line in the command's help.
const CommandRegistrar kRegistrar({"types", "types [--json]",
                                   "list the label types with their flags and geometry",
                                   Make<TypesCommand>});

}  // namespace
}  // namespace vintrel::batch
