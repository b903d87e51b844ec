/*
 * Builds an incremental update that asks PDF readers to print at actual size. From the file's head
 * and tail it finds the last trailer and the catalog's latest revision, then returns text to
 * append after the file's size bytes: a new catalog revision with /ViewerPreferences <<
 * /PrintScaling /None >>, a cross-reference section for it, and a trailer that chains back through
 * /Prev. The helpers scan PDF text: DictionaryEnd matches << >>, Entry cuts out a key's value,
 * NumberAt reads integers, and Padded writes fixed-width xref fields. An empty result means there
 * is nothing to append.
 */
#include "printing/PdfPrintScaling.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace vintrel {
namespace {

// PDF whitespace, NUL included.
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The index just past the ">>" that closes the dictionary opening at text[open], or npos.
// Strings may hold brackets of their own.
size_t DictionaryEnd(std::string_view text, size_t open) {
    // Counts nested << >> pairs, so only the pair that closes the outer dictionary ends the scan.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        // A literal string is skipped by balancing parentheses, and a backslash skips the
        // character after it, so brackets inside strings do not count.
        if (c == '(') {
            int parens = 0;
            for (; i < text.size(); ++i) {
                if (text[i] == '\\') {
                    ++i;
                } else if (text[i] == '(') {
                    ++parens;
                } else if (text[i] == ')' && --parens == 0) {
                    break;
                }
            }
        } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '<') {
            ++depth;
            ++i;
        } else if (c == '>' && i + 1 < text.size() && text[i + 1] == '>') {
            ++i;
            if (--depth == 0) {
                return i + 1;
            }
        } else if (c == '<') {
            // A lone '<' opens a hex string, which is skipped to its '>'. An unterminated one
            // fails the scan.
            i = text.find('>', i);  // a hex string
            if (i == std::string_view::npos) {
                return i;
            }
        }
    }
    return std::string_view::npos;
}

// Skips whitespace, then reads decimal digits and leaves at just past them. Gives nullopt when no
// digit follows or the value gets near overflow.
std::optional<uint64_t> NumberAt(std::string_view text, size_t& at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
        return std::nullopt;
    }
    uint64_t n = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Refuses one digit early: any n above (2^64-10)/10 is rejected, even where n*10+digit
        // would still fit.
        if (n > (UINT64_MAX - 9) / 10) {
            return std::nullopt;
        }
        n = n * 10 + uint64_t(text[at] - '0');
    }
    return n;
}

// The value of /key in a dictionary's text, up to the next key or the end: "12 0 R", "[<..>]".
std::string_view Entry(std::string_view dict, std::string_view key) {
    size_t at = 0;
    while ((at = dict.find(key, at)) != std::string_view::npos) {
        const size_t end = at + key.size();
        // The key must be followed by whitespace, '[' or '<', so "/Root" does not match inside a
        // longer name. Such a hit moves the search on past it.
        if (end < dict.size() && (IsSpace(dict[end]) || dict[end] == '[' || dict[end] == '<')) {
            size_t stop = end;
            // An array value such as /ID [<a><b>] runs to its first ']'. Any other value runs to
            // the next '/', where the next key starts.
            if (dict[end] == '[' || (end + 1 < dict.size() && dict[end + 1] == '[')) {
                stop = dict.find(']', end);
                stop = stop == std::string_view::npos ? dict.size() : stop + 1;
            } else {
                stop = dict.find('/', end);
                stop = stop == std::string_view::npos ? dict.size() : stop;
            }
            std::string_view value = dict.substr(end, stop - end);
            while (!value.empty() && IsSpace(value.front())) {
                value.remove_prefix(1);
            }
            while (!value.empty() && IsSpace(value.back())) {
                value.remove_suffix(1);
            }
            return value;
        }
        at = end;
    }
    return {};
}

std::string Padded(uint64_t n, int width) {
    char buffer[32];
    // 1000 at width 10 gives 0000001000, the fixed offset field of an xref entry.
    std::snprintf(buffer, sizeof buffer, "%0*llu", width, (unsigned long long)n);
    return buffer;
}

}  // namespace

std::string PrintScalingUpdate(std::string_view head, std::string_view tail, uint64_t size) {
    // The last trailer and where the last cross-reference section starts.
    const size_t startxref = tail.rfind("startxref");
    if (startxref == std::string_view::npos) {
        return {};
    }
    // 9 is the length of "startxref". The number after it, the previous section's offset, becomes
    // /Prev.
    size_t at = startxref + 9;
    const std::optional<uint64_t> previous = NumberAt(tail, at);
    // Only a classic trailer is handled. With no "trailer" keyword before startxref, nothing is
    // returned.
    const size_t trailer = tail.rfind("trailer", startxref);
    const size_t trailerOpen =
        trailer == std::string_view::npos ? trailer : tail.find("<<", trailer);
    if (!previous || trailerOpen == std::string_view::npos) {
        return {};
    }
    const size_t trailerEnd = DictionaryEnd(tail, trailerOpen);
    if (trailerEnd == std::string_view::npos || trailerEnd > startxref) {
        return {};
    }
    // The entries only: the last one's value ends before the closing brackets.
    const std::string_view trailerDict =
        tail.substr(trailerOpen + 2, trailerEnd - 2 - (trailerOpen + 2));
    const std::string_view root = Entry(trailerDict, "/Root");
    const std::string_view objects = Entry(trailerDict, "/Size");
    at = 0;
    const std::optional<uint64_t> number = NumberAt(root, at);
    const std::optional<uint64_t> generation = NumberAt(root, at);
    if (!number || !generation || objects.empty()) {
        return {};
    }

    // The catalog's latest revision: "N G obj" at the start of a line, then its dictionary.
    const std::string objectLine =
        std::to_string(*number) + " " + std::to_string(*generation) + " obj";
    std::string_view catalog;
    // The tail is searched first, because a later revision of the catalog supersedes an earlier
    // one. Within each text, the backward search takes the last "N G obj" that starts a line.
    for (std::string_view text : {tail, head}) {
        size_t object = text.size();
        while (object > 0 &&
               (object = text.rfind(objectLine, object - 1)) != std::string_view::npos) {
            if (object > 0 && (text[object - 1] == '\n' || text[object - 1] == '\r')) {
                break;
            }
        }
        const size_t open = object == std::string_view::npos || object == 0
                                ? std::string_view::npos
                                : text.find("<<", object);
        const size_t close = open == std::string_view::npos ? open : DictionaryEnd(text, open);
        if (close != std::string_view::npos) {
            catalog = text.substr(open + 2, close - 2 - (open + 2));
            break;
        }
    }
    if (catalog.empty()) {
        return {};
    }
    // An object without /Catalog is not the catalog. One that already has /ViewerPreferences is
    // left as it is.
    if (catalog.find("/Catalog") == std::string_view::npos ||
        catalog.find("/ViewerPreferences") != std::string_view::npos) {
        return {};
    }

    std::string out;
    // The object line must start a line of its own. The added newline is counted in catalogAt.
    if (!tail.empty() && tail.back() != '\n' && tail.back() != '\r') {
        out += '\n';
    }
    // Offsets count from the start of the whole file: with size 1000 and a tail that ends in a
    // newline, the catalog lands at 1000.
    const uint64_t catalogAt = size + out.size();
    out += objectLine + "\n<<";
    out += catalog;
    if (catalog.find("/Version") == std::string_view::npos) {
        out += "/Version /1.6\n";  // the version that defines /PrintScaling
    }
    out += "/ViewerPreferences << /PrintScaling /None >>\n>>\nendobj\n";
    const uint64_t xrefAt = size + out.size();
    // There are two subsections: the free entry 0, and the catalog's number alone. Each entry is
    // 20 bytes, hence the space before the newline.
    out += "xref\n0 1\n0000000000 65535 f \n" + std::to_string(*number) + " 1\n" +
           Padded(catalogAt, 10) + " " + Padded(*generation, 5) + " n \n";
    // /Size carries over because no object number is added. /Info and /ID are copied when the old
    // trailer has them.
    out += "trailer\n<<\n/Size " + std::string(objects) + "\n/Root " + std::string(root) + "\n";
    for (std::string_view key : {"/Info", "/ID"}) {
        if (std::string_view value = Entry(trailerDict, key); !value.empty()) {
            out += std::string(key) + " " + std::string(value) + "\n";
        }
    }
    // /Prev links this section to the previous one, so readers still find every other object.
    out += "/Prev " + std::to_string(*previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) +
           "\n%%EOF\n";
    return out;
}

}  // namespace vintrel
