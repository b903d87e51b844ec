#include "platform/SettingsStore.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/Strings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace vintrel {
namespace {

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x < 0x80 && y < 0x80 ? std::tolower(x) != std::tolower(y) : x != y) {
            return false;
        }
    }
    return true;
}

std::string Escape(const std::string& value) {
    std::string out;
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7F) {
            out += Format("\\x%02X", u);
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char n = text[i + 1];
        if (n == '\\') {
            out += '\\', ++i;
        } else if (n == 'r') {
            out += '\r', ++i;
        } else if (n == 'n') {
            out += '\n', ++i;
        } else if (n == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            out += char(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            out += c;  // a lone backslash stands for itself
        }
    }
    return out;
}

SettingsStore* gInstalled = nullptr;
std::unique_ptr<SettingsStore> gDefault;

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    std::string text;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        return;  // first run: no file yet
    }
    if (!ReadFile(path_, text, lastError_)) {
        unreadable_ = true;
        lastError_ = path_ + ": " + lastError_;
        return;
    }
    Parse(text);
}

std::string SettingsStore::DefaultPath() {
    if (const char* env = std::getenv("VINTREL_SETTINGS"); env && *env) {
        return env;
    }
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/Quillory/Vintrel.ini";
}

void SettingsStore::Parse(const std::string& text) {
    Section* current = nullptr;
    for (std::string line : SplitTextModeLines(text)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
            continue;
        }
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            std::string name = Utf8OrCp1252ToCp1252(trimmed.substr(1, trimmed.size() - 2));
            current = nullptr;
            for (auto& s : sections_) {
                if (SameName(s.name, name)) {
                    current = &s;
                }
            }
            if (!current) {
                sections_.push_back(Section{name, {}});
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || !current) {
            continue;
        }
        std::string name = Utf8OrCp1252ToCp1252(Trim(line.substr(0, eq)));
        std::string value = Unescape(Utf8OrCp1252ToCp1252(line.substr(eq + 1)));
        bool replaced = false;
        for (auto& e : current->entries) {
            if (SameName(e.name, name)) {
                e.value = value;
                replaced = true;
            }
        }
        if (!replaced) {
            current->entries.push_back(Entry{name, value});
        }
    }
}

const SettingsStore::Entry* SettingsStore::Find(const std::string& section,
                                                const std::string& name) const {
    for (const auto& s : sections_) {
        if (!SameName(s.name, section)) {
            continue;
        }
        for (const auto& e : s.entries) {
            if (SameName(e.name, name)) {
                return &e;
            }
        }
    }
    return nullptr;
}

bool SettingsStore::Has(const std::string& section, const std::string& name) const {
    return Find(section, name) != nullptr;
}

std::string SettingsStore::GetString(const std::string& section, const std::string& name,
                                     const std::string& fallback) const {
    const Entry* e = Find(section, name);
    return e ? e->value : fallback;
}

int32_t SettingsStore::GetInt(const std::string& section, const std::string& name,
                              int32_t fallback) const {
    const Entry* e = Find(section, name);
    return e ? DecimalValue(e->value) : fallback;
}

bool SettingsStore::WriteString(const std::string& section, const std::string& name,
                                const std::string& value) {
    Section* target = nullptr;
    for (auto& s : sections_) {
        if (SameName(s.name, section)) {
            target = &s;
        }
    }
    if (!target) {
        sections_.push_back(Section{section, {}});
        target = &sections_.back();
    }
    Entry* entry = nullptr;
    for (auto& e : target->entries) {
        if (SameName(e.name, name)) {
            entry = &e;
        }
    }
    if (entry && entry->value == value) {
        return true;
    }
    if (entry) {
        entry->value = value;
    } else {
        target->entries.push_back(Entry{name, value});
    }
    dirty_ = true;
    return deferDepth_ > 0 || Flush();
}

bool SettingsStore::WriteInt(const std::string& section, const std::string& name, int32_t value) {
    return WriteString(section, name, std::to_string(value));
}

std::string SettingsStore::Serialize() const {
    std::string out;
    for (const auto& s : sections_) {
        if (!out.empty()) {
            out += '\n';
        }
        out += "[" + Cp1252ToUtf8(s.name) + "]\n";  // section names are the program's own
        for (const auto& e : s.entries) {
            // '=' ends a name, so a name cannot hold one; names are the program's own.
            out += Cp1252ToUtf8(Escape(e.name)) + "=" + Cp1252ToUtf8(Escape(e.value)) + "\n";
        }
    }
    return out;
}

bool SettingsStore::Flush() {
    if (!dirty_) {
        return true;
    }
    if (unreadable_) {
        lastError_ = path_ + ": the settings file could not be read, so it is not overwritten";
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    std::string error;
    if (!WriteFileAtomic(path_, Serialize(), error)) {
        lastError_ = path_ + ": " + error;
        return false;
    }
    dirty_ = false;
    lastError_.clear();
    return true;
}

SettingsStore& AppSettingsStore() {
    if (gInstalled) {
        return *gInstalled;
    }
    if (!gDefault) {
        gDefault = std::make_unique<SettingsStore>(SettingsStore::DefaultPath());
    }
    return *gDefault;
}

void SetAppSettingsStore(SettingsStore* store) {
    gInstalled = store;
}

}  // namespace vintrel
