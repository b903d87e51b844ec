/*
 * Replaces fontconfig's system configuration with a small one held in memory, but only for runs
 * whose faces all belong to a fixed set. UseRunFontsOnly checks the environment and the faces
 * first. It then parses kConfig into a new configuration, builds its font list, and confirms that
 * two Liberation families resolve. Only after all of that does it make the new configuration
 * current.
 */
#include "labels/qt/RunFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vintrel {
namespace {

// Faces and what stands in for them when they are not installed, as Debian's own
// 30-metric-aliases.conf has it. The user's folder is named, not "xdg": that prefix also
// means every system data folder, the whole font tree.
constexpr const char* kConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/msttcorefonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir>~/.local/share/fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
  <alias binding="same"><family>Courier New</family><accept><family>Liberation Mono</family></accept></alias>
  <alias binding="same"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
  </match>
</fontconfig>
)";

std::string Lower(std::string text) {
    // The cast to unsigned char keeps tolower defined for bytes above 0x7F.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool OwnFace(const std::string& face) {
    // These are compared case-insensitively, so "ARIAL" and "Arial" both count.
    static const char* const kFaces[] = {"arial",           "liberation sans", "courier new",
                                         "liberation mono", "times new roman", "liberation serif"};
    const std::string lower = Lower(face);
    return std::any_of(std::begin(kFaces), std::end(kFaces),
                       [&](const char* f) { return lower == f; });
}

// Whether config finds an installed file of family.
bool HasFamily(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Only the file property is requested, because the question is just whether any font matches.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    // FcFontList can return null, which counts as "not found".
    const bool has = found && found->nfont > 0;
    if (found) {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return has;
}

}  // namespace

bool UseRunFontsOnly(const std::vector<std::string>& faces) {
    // If the user has set either variable, their own configuration is never overridden.
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) {
        return false;
    }
    // A face left empty (no font) does not count against the run.
    if (!std::all_of(faces.begin(), faces.end(),
                     [](const std::string& f) { return f.empty() || OwnFace(f); })) {
        return false;
    }
    FcConfig* config = FcConfigCreate();
    if (!config) {
        return false;
    }
    // The && chain stops at the first failure, so FcConfigSetCurrent runs only after parsing,
    // building and both family checks succeed; Liberation Serif is not checked.
    const bool ready = FcConfigParseAndLoadFromMemory(
                           config, reinterpret_cast<const FcChar8*>(kConfig), FcFalse) &&
                       FcConfigBuildFonts(config) && HasFamily(config, "Liberation Sans") &&
                       HasFamily(config, "Liberation Mono") && FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
    // On false the configuration that was current before stays in use.
    return ready;
}

}  // namespace vintrel
