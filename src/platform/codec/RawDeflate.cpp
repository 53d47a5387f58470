#include "platform/codec/RawDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>

namespace zentrove::platform {

namespace {

// Server bodies shrink about six times; a first guess that holds them spares regrowing.
size_t firstGuess(size_t inputSize, size_t maxOutput) {
    const size_t guess = inputSize * 8 + 256;
    return guess < maxOutput ? guess : maxOutput;
}

// Bits of a stream, least significant first, as deflate packs them.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> in) : _in(in) {}
    // False once the stream has run out.
    bool take(unsigned n, unsigned& v) {
        while (_count < n) {
            if (_at == _in.size()) return false;
            _bits |= static_cast<uint64_t>(_in[_at++]) << _count;
            _count += 8;
        }
        v = static_cast<unsigned>(_bits & ((1u << n) - 1));
        _bits >>= n;
        _count -= n;
        return true;
    }
    // Up to n bits without taking them; missing ones read as zero.
    unsigned peek(unsigned n) {
        while (_count < n && _at < _in.size()) {
            _bits |= static_cast<uint64_t>(_in[_at++]) << _count;
            _count += 8;
        }
        return static_cast<unsigned>(_bits & ((1u << n) - 1));
    }
    bool skip(unsigned n) {
        unsigned v;
        return take(n, v);
    }

private:
    std::span<const uint8_t> _in;
    size_t _at = 0;
    uint64_t _bits = 0;
    unsigned _count = 0;
};

// Whether code lengths make a complete prefix code: every bit string starts a code.
bool complete(const uint8_t* lengths, size_t count, unsigned longest) {
    uint64_t room = 0;
    for (size_t i = 0; i < count; ++i)
        if (lengths[i]) room += uint64_t{1} << (longest - lengths[i]);
    return room == (uint64_t{1} << longest);
}

// A stream that is one final block with its own codes, each complete, and no
// more symbols than the format has. The fast inflater reads such a stream as
// zlib does, bit for bit (it differs on reserved symbols and on incomplete
// codes, which cannot occur here), and where it refuses one, zlib is asked why.
bool oneCompleteDynamicBlock(std::span<const uint8_t> input) {
    BitReader in(input);
    unsigned final, type, hlit, hdist, hclen;
    if (!in.take(1, final) || !in.take(2, type) || final != 1 || type != 2) return false;
    if (!in.take(5, hlit) || !in.take(5, hdist) || !in.take(4, hclen)) return false;
    const size_t nlen = hlit + 257, ndist = hdist + 1;
    if (nlen > 286 || ndist > 30) return false;
    static constexpr uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint8_t pre[19] = {};
    for (unsigned i = 0; i < hclen + 4; ++i) {
        unsigned v;
        if (!in.take(3, v)) return false;
        pre[order[i]] = static_cast<uint8_t>(v);
    }
    if (!complete(pre, 19, 7)) return false;
    // The code-length code as a table of its 7-bit prefixes (reversed, as read).
    std::array<uint16_t, 128> table{};
    {
        unsigned counts[8] = {}, next[8] = {};
        for (uint8_t l : pre) counts[l]++;
        counts[0] = 0;
        for (unsigned l = 1, code = 0; l < 8; ++l) {
            code = (code + counts[l - 1]) << 1;
            next[l] = code;
        }
        for (unsigned sym = 0; sym < 19; ++sym) {
            const unsigned l = pre[sym];
            if (!l) continue;
            const unsigned code = next[l]++;
            unsigned reversed = 0;
            for (unsigned b = 0; b < l; ++b) reversed |= ((code >> b) & 1u) << (l - 1 - b);
            for (unsigned fill = reversed; fill < 128; fill += 1u << l)
                table[fill] = static_cast<uint16_t>(sym << 3 | l);
        }
    }
    uint8_t lengths[286 + 30];
    size_t n = 0;
    while (n < nlen + ndist) {
        const uint16_t entry = table[in.peek(7)];
        unsigned sym = entry >> 3, extra;
        if (!in.skip(entry & 7)) return false;
        if (sym < 16) {
            lengths[n++] = static_cast<uint8_t>(sym);
            continue;
        }
        unsigned repeat;
        uint8_t value = 0;
        if (sym == 16) {
            if (n == 0 || !in.take(2, extra)) return false;
            value = lengths[n - 1];
            repeat = 3 + extra;
        } else if (sym == 17) {
            if (!in.take(3, extra)) return false;
            repeat = 3 + extra;
        } else {
            if (!in.take(7, extra)) return false;
            repeat = 11 + extra;
        }
        if (n + repeat > nlen + ndist) return false;
        std::memset(lengths + n, value, repeat);
        n += repeat;
    }
    return lengths[256] != 0 && complete(lengths, nlen, 15) && complete(lengths + nlen, ndist, 15);
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

enum class Fast { done, failed, ask_zlib };

// The whole stream at once into `out`, grown up to maxOutput while it is too small.
Fast inflateWhole(std::span<const uint8_t> input, std::vector<uint8_t>& out, size_t room, size_t maxOutput,
                  std::string* error) {
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return Fast::ask_zlib;
    while (true) {
        out.resize(room);
        size_t used = 0, made = 0;
        const libdeflate_result r = libdeflate_deflate_decompress_ex(decompressor.get(), input.data(), input.size(),
                                                                     out.data(), out.size(), &used, &made);
        if (r == LIBDEFLATE_SUCCESS) {
            out.resize(made);
            if (used == input.size()) return Fast::done;
            if (error) *error = "bytes after the end of the deflate stream";
            return Fast::failed;
        }
        if (r != LIBDEFLATE_INSUFFICIENT_SPACE || room >= maxOutput) return Fast::ask_zlib;
        const size_t grow = room * 2 + 64;
        room = grow < maxOutput ? grow : maxOutput;
    }
}

}  // namespace

bool RawDeflate::inflateInto(std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* error,
                             size_t maxOutput) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // A reused buffer's whole capacity is room too.
    size_t room = firstGuess(input.size(), maxOutput);
    if (out.capacity() > room) room = out.capacity() < maxOutput ? out.capacity() : maxOutput;
    // A server's body is mostly one such block; the fast inflater takes it at twice zlib's speed.
    if (oneCompleteDynamicBlock(input)) {
        const Fast f = inflateWhole(input, out, room, maxOutput, error);
        if (f != Fast::ask_zlib) return f == Fast::done;
    }
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return fail("inflate init failed");
    out.resize(room);
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    while (true) {
        if (zs.total_out == out.size()) {
            if (out.size() >= maxOutput) {
                inflateEnd(&zs);
                return fail("inflated data too large");
            }
            size_t grow = out.size() * 2 + 64;
            out.resize(grow < maxOutput ? grow : maxOutput);
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        const int rc = ::inflate(&zs, Z_FINISH);
        if (rc == Z_STREAM_END) break;
        if ((rc == Z_OK || rc == Z_BUF_ERROR) && zs.avail_out == 0) continue;  // more room, then on
        if (rc == Z_OK || rc == Z_BUF_ERROR) {
            inflateEnd(&zs);
            return fail(zs.avail_in == 0 ? "truncated deflate stream" : "corrupt deflate stream");
        }
        inflateEnd(&zs);
        return fail(zs.msg ? zs.msg : "corrupt deflate stream");
    }
    bool trailing = zs.avail_in != 0;
    out.resize(zs.total_out);
    inflateEnd(&zs);
    if (trailing) return fail("bytes after the end of the deflate stream");
    return true;
}

std::optional<std::vector<uint8_t>> RawDeflate::inflate(std::span<const uint8_t> input, std::string* error,
                                                        size_t maxOutput) {
    std::vector<uint8_t> out;
    if (!inflateInto(input, out, error, maxOutput)) return std::nullopt;
    return out;
}

std::vector<uint8_t> RawDeflate::deflate(std::span<const uint8_t> input, int level) {
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(input.size())));
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    ::deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace zentrove::platform
