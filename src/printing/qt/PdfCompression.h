#pragma once
// How hard the PDF writer compresses its pages. Qt's writer deflates every page stream at
// zlib's default level and has no setting for it; while a PdfCompressionScope is alive on a
// thread, the writer's pages on that thread are deflated at the scope's level instead.
//
// Fast (the default of a run) spends less than half the time on compression for a file
// about a tenth larger; Compact is the level Qt chooses, the smaller file.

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
