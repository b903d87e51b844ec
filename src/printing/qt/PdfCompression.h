#pragma once
// How the PDF writer compresses its streams. Qt's writer deflates every page, font and image
// through zlib at its default level and has no setting for it; while a PdfCompressionScope is
// alive on a thread, the writer's streams on that thread are compressed by libdeflate instead.
//
// Fast (the default of a run) makes the file zlib's default would, in a third of the time;
// Compact makes it about an eighth smaller, still faster than zlib.

namespace vintrel {

enum class PdfCompression { Fast, Compact };

class PdfCompressionScope {
public:
    explicit PdfCompressionScope(PdfCompression compression);
    ~PdfCompressionScope();
    PdfCompressionScope(const PdfCompressionScope&) = delete;
    PdfCompressionScope& operator=(const PdfCompressionScope&) = delete;

private:
    int previous_;
};

}  // namespace vintrel
