#include "printing/qt/PdfCompression.h"

#include <dlfcn.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// libdeflate's level for the streams begun on this thread; 0 outside a scope, where zlib
// compresses as Qt asks.
thread_local int pageLevel = 0;

// libdeflate writes the same zlib streams three times as fast as zlib. At 6 the pages come
// out the size zlib's default makes them (0.7 % larger for labels); at 9, 12 % smaller and
// still faster than zlib's default.
constexpr int kFastLevel = 6;
constexpr int kCompactLevel = 9;

// A stream whose compression this file took over: the input is kept until the caller
// finishes, then compressed whole and handed out as the caller's buffers allow.
struct TakenStream {
    int level = kFastLevel;
    std::vector<unsigned char> in;
    std::vector<unsigned char> out;  // its first outLength bytes are the compressed stream
    size_t outLength = 0;
    size_t handedOut = 0;
    bool compressed = false;
};

// The buffers of the thread's last finished stream, for its next one: a run compresses a
// stream per page, and fresh buffers would cost their allocation and page faults every time.
thread_local std::vector<unsigned char> spareIn, spareOut;

std::mutex takenMutex;
std::unordered_map<z_streamp, std::unique_ptr<TakenStream>> taken;

TakenStream* Taken(z_streamp stream) {
    std::lock_guard<std::mutex> lock(takenMutex);
    if (taken.empty()) {
        return nullptr;
    }
    auto it = taken.find(stream);
    return it == taken.end() ? nullptr : it->second.get();
}

// zlib's own functions of the names defined below.
template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using DeflateFunction = int (*)(z_streamp, int);
using DeflateEndFunction = int (*)(z_streamp);

// One compressor per level and thread: allocating one costs more than a page.
libdeflate_compressor* Compressor(int level) {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    thread_local std::unique_ptr<libdeflate_compressor, Free> compressors[13];
    auto& slot = compressors[level];
    if (!slot) {
        slot.reset(libdeflate_alloc_compressor(level));
    }
    return slot.get();
}

int Finish(z_streamp stream, TakenStream& t) {
    if (!t.compressed) {
        libdeflate_compressor* compressor = Compressor(t.level);
        if (compressor == nullptr) {
            return Z_MEM_ERROR;
        }
        const size_t bound = libdeflate_zlib_compress_bound(compressor, t.in.size());
        if (t.out.size() < bound) {
            t.out.resize(bound);
        }
        t.outLength =
            libdeflate_zlib_compress(compressor, t.in.data(), t.in.size(), t.out.data(), bound);
        if (t.outLength == 0) {
            return Z_STREAM_ERROR;
        }
        t.compressed = true;
    }
    const size_t left = t.outLength - t.handedOut;
    if (left > 0 && stream->avail_out == 0) {
        return Z_BUF_ERROR;
    }
    const size_t n = std::min<size_t>(left, stream->avail_out);
    std::memcpy(stream->next_out, t.out.data() + t.handedOut, n);
    t.handedOut += n;
    stream->next_out += n;
    stream->avail_out -= uInt(n);
    stream->total_out += uLong(n);
    return t.handedOut == t.outLength ? Z_STREAM_END : Z_OK;
}

}  // namespace

namespace vintrel {

PdfCompressionScope::PdfCompressionScope(PdfCompression compression) : previous_(pageLevel) {
    pageLevel = compression == PdfCompression::Fast ? kFastLevel : kCompactLevel;
}

PdfCompressionScope::~PdfCompressionScope() {
    pageLevel = previous_;
}

}  // namespace vintrel

// Qt's PDF writer deflates each page, font and image stream through zlib's streaming calls,
// beginning with deflateInit(stream, Z_DEFAULT_COMPRESSION), then deflate() chunk by chunk
// and deflateEnd(). Defined in the program, these answer the libraries' calls before zlib's
// own do. A stream begun at the default level on a thread inside a scope is taken over and
// compressed whole by libdeflate when it is finished; every other stream (an explicit level,
// outside a scope, PNG pages) goes to zlib as before.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    const bool take = level == Z_DEFAULT_COMPRESSION && pageLevel != 0;
    // zlib still sets the stream up, so that any other call on it finds a valid one.
    const int result = deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                     version, streamSize);
    if (result == Z_OK && take) {
        auto t = std::make_unique<TakenStream>();
        t->level = pageLevel;
        t->in = std::move(spareIn);
        t->in.clear();
        t->out = std::move(spareOut);
        std::lock_guard<std::mutex> lock(takenMutex);
        taken[stream] = std::move(t);
    }
    return result;
}

extern "C" int deflate(z_streamp stream, int flush) {
    static const auto zlibDeflate = Next<DeflateFunction>("deflate");
    TakenStream* t = stream != nullptr ? Taken(stream) : nullptr;
    if (t == nullptr) {
        return zlibDeflate(stream, flush);
    }
    if (stream->avail_in > 0) {
        if (t->compressed) {
            return Z_STREAM_ERROR;  // input after the end
        }
        t->in.insert(t->in.end(), stream->next_in, stream->next_in + stream->avail_in);
        stream->next_in += stream->avail_in;
        stream->total_in += stream->avail_in;
        stream->avail_in = 0;
    } else if (flush != Z_FINISH) {
        return Z_BUF_ERROR;  // as zlib: nothing to do
    }
    // Until the end, the input is all taken and nothing is due out.
    return flush == Z_FINISH ? Finish(stream, *t) : Z_OK;
}

extern "C" int deflateEnd(z_streamp stream) {
    static const auto zlibDeflateEnd = Next<DeflateEndFunction>("deflateEnd");
    {
        std::lock_guard<std::mutex> lock(takenMutex);
        if (auto it = taken.find(stream); it != taken.end()) {
            spareIn = std::move(it->second->in);
            spareOut = std::move(it->second->out);
            taken.erase(it);
        }
    }
    return zlibDeflateEnd(stream);
}
