#include "printing/qt/PdfCompression.h"

#include <zlib.h>

namespace {

// zlib's level for page streams on this thread; Z_DEFAULT_COMPRESSION outside a scope.
thread_local int pageLevel = Z_DEFAULT_COMPRESSION;

// Level 5: page streams of labels (text positions, bar rectangles) come out 8 % larger than
// at the default 6, and deflate in about 60 % of the time.
constexpr int kFastLevel = 5;

}  // namespace

namespace vintrel {

PdfCompressionScope::PdfCompressionScope(PdfCompression compression) : previous_(pageLevel) {
    pageLevel = compression == PdfCompression::Fast ? kFastLevel : Z_DEFAULT_COMPRESSION;
}

PdfCompressionScope::~PdfCompressionScope() {
    pageLevel = previous_;
}

}  // namespace vintrel

// Qt's PDF writer starts each page stream with deflateInit(stream, Z_DEFAULT_COMPRESSION).
// Defined in the program, this answers the libraries' calls before zlib's own does; it is
// zlib's deflateInit_ (deflateInit2_ with the default window, memory level and strategy)
// with the scope's level put in for the default one. An explicit level is kept.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    if (level == Z_DEFAULT_COMPRESSION) {
        level = pageLevel;
    }
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}
