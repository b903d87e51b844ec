#pragma once
// The fonts of a PDF run, read on their own. The system's font configuration reads some
// seventy files and lists every installed font before the first text is drawn, a fifth of a
// short run's time; the label faces need a handful of files. When every face of a run is one
// of Arial, Courier New and Times New Roman (or their Liberation twins), the program's own
// configuration takes its place: the folders where those faces live (the Liberation fonts,
// Microsoft's core fonts, the user's own), the Liberation twins as the substitutes, and the
// slight hinting Debian sets, which keeps text at the font's own advances. The faces resolve
// to the font files the system's configuration gives them, so a PDF embeds the same fonts.
//
// It must come before the first text is measured or drawn. It does nothing when the user
// names a configuration of their own (FONTCONFIG_FILE or FONTCONFIG_PATH), when a face is
// another one, or when the Liberation fonts are missing; the system's configuration then
// serves as before.

#include <string>
#include <vector>

namespace vintrel {

// True when the program's own configuration is now the one in use.
bool UseRunFontsOnly(const std::vector<std::string>& faces);

}  // namespace vintrel
