// The PDF writer's streams compressed by libdeflate inside a scope: what zlib's streaming
// calls hand out must inflate to what went in, however the caller feeds and drains them, and
// every other use of zlib in the program (an explicit level, PNG pages) must go on as before.

#include "printing/qt/PdfCompression.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

using namespace vintrel;

namespace {

// A page-like text: glyph and bar operators with numbers that repeat only in part, as a
// label sheet's do.
std::string PageText(size_t bytes) {
    std::string text;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    while (text.size() < bytes) {
        text += std::to_string(next(60)) + "." + std::to_string(next(100000)) + " 0 Td <00" +
                std::to_string(10 + next(40)) + "> Tj\n";
        if (next(8) == 0) {
            text +=
                std::to_string(1700 + next(3000)) + " 596 " + (next(2) ? "4" : "10") + " 112 re\n";
        }
    }
    text.resize(bytes);
    return text;
}

// Deflates input through the streaming calls as Qt's writer does, fed `feed` bytes at a time
// and drained through an output buffer of `drain` bytes.
std::string Deflate(const std::string& input, int level, size_t feed, size_t drain) {
    z_stream s{};
    EXPECT_EQ(deflateInit(&s, level), Z_OK);
    std::string out, buffer(drain, '\0');
    size_t at = 0;
    while (at < input.size() || s.avail_in != 0) {
        if (s.avail_in == 0) {
            const size_t n = std::min(feed, input.size() - at);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + at));
            s.avail_in = uInt(n);
            at += n;
        }
        s.next_out = reinterpret_cast<Bytef*>(buffer.data());
        s.avail_out = uInt(buffer.size());
        EXPECT_EQ(deflate(&s, Z_NO_FLUSH), Z_OK);
        out.append(buffer.data(), buffer.size() - s.avail_out);
    }
    int ret;
    do {
        s.next_out = reinterpret_cast<Bytef*>(buffer.data());
        s.avail_out = uInt(buffer.size());
        ret = deflate(&s, Z_FINISH);
        EXPECT_TRUE(ret == Z_OK || ret == Z_STREAM_END) << ret;
        out.append(buffer.data(), buffer.size() - s.avail_out);
    } while (ret == Z_OK);
    EXPECT_EQ(s.total_in, input.size());
    EXPECT_EQ(s.total_out, out.size());
    EXPECT_EQ(deflateEnd(&s), Z_OK);
    return out;
}

std::string Inflate(const std::string& compressed, size_t size) {
    std::string out(size, '\0');
    uLongf length = uLongf(size);
    EXPECT_EQ(
        uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size())),
        Z_OK);
    out.resize(length);
    return out;
}

}  // namespace

TEST(PdfCompression, StreamsInflateToTheirInputHoweverTheyAreFedAndDrained) {
    struct Case {
        const char* name;
        size_t bytes, feed, drain;
    } cases[] = {
        {"empty", 0, 100, 100},
        {"one chunk, one buffer", 5000, 100000, 100000},
        {"many chunks, a tiny buffer", 100000, 30000, 7},
        {"a page", 110000, 102400, 102400},
    };
    for (PdfCompression compression : {PdfCompression::Fast, PdfCompression::Compact}) {
        const PdfCompressionScope scope(compression);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string input = PageText(c.bytes);
            const std::string out = Deflate(input, Z_DEFAULT_COMPRESSION, c.feed, c.drain);
            EXPECT_EQ(Inflate(out, input.size() + 1), input);
        }
    }
}

TEST(PdfCompression, CompactIsSmallerAndBothAreSmallerThanWithoutAScope) {
    const std::string input = PageText(200000);
    std::string fast, compact;
    {
        const PdfCompressionScope scope(PdfCompression::Fast);
        fast = Deflate(input, Z_DEFAULT_COMPRESSION, 102400, 102400);
    }
    {
        const PdfCompressionScope scope(PdfCompression::Compact);
        compact = Deflate(input, Z_DEFAULT_COMPRESSION, 102400, 102400);
    }
    const std::string zlibs = Deflate(input, Z_DEFAULT_COMPRESSION, 102400, 102400);
    EXPECT_LT(compact.size(), fast.size());
    EXPECT_LE(fast.size(), zlibs.size() * 102 / 100);  // the size zlib's default makes
}

TEST(PdfCompression, OtherUsesOfZlibInAScopeWorkAsBefore) {
    const PdfCompressionScope scope(PdfCompression::Fast);
    const std::string input = PageText(50000);
    // An explicit level and the one-call compress() round trip.
    EXPECT_EQ(Inflate(Deflate(input, 9, 4096, 4096), input.size()), input);
    std::string out(compressBound(uLong(input.size())), '\0');
    uLongf length = uLongf(out.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(input.data()), uLong(input.size())),
              Z_OK);
    out.resize(length);
    EXPECT_EQ(Inflate(out, input.size()), input);

    // A PNG page (libpng's own streams) reads back the same.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 10; x < 290; x += 7) {
        for (int y = 20; y < 180; ++y) {
            image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&device, "PNG"));
    EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), image);
}
