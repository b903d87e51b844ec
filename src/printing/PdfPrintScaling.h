#pragma once
// A PDF that asks viewers to print it at its own size. A viewer that prints at "fit to page"
// shrinks a sheet of labels by a few per cent, enough to put them off their cells; the
// catalog's /ViewerPreferences << /PrintScaling /None >> asks it not to. Qt's PDF writer has
// no such setting, so the finished document gets an incremental update: a new revision of its
// catalog with the preference (and the version, 1.6, that defines it), its cross-reference
// section and trailer appended after the writer's own. Every byte the writer wrote stays where
// it was, so a document streamed to a printer page by page can be amended at its end.

#include <cstdint>
#include <string>
#include <string_view>

namespace vintrel {

// What the amendment needs of a finished PDF: its first bytes (where the writer puts the
// catalog), its last bytes (the trailer and startxref) and its size.
inline constexpr size_t kPdfHeadKept = 64 * 1024;
inline constexpr size_t kPdfTailKept = 4 * 1024;

// The bytes to append to a PDF of size bytes whose first bytes are head and last bytes tail;
// empty when the document already asks for it or its catalog or trailer cannot be found
// there (the document is then left as it is).
std::string PrintScalingUpdate(std::string_view head, std::string_view tail, uint64_t size);

}  // namespace vintrel
