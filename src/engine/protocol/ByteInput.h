#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zentrove {

using Bytes = std::vector<uint8_t>;

// Bytes with a read position: the socket's arrivals are appended, the codecs
// read from the front. Consumed bytes are dropped now and then, not per read.
class ByteInput {
public:
    ByteInput() = default;
    explicit ByteInput(std::span<const uint8_t> bytes) : _data(bytes.begin(), bytes.end()) {}

    size_t bytesAvailable() const { return _data.size() - _pos; }
    void append(std::span<const uint8_t> bytes);
    uint8_t readByte() { return _data[_pos++]; }
    // Takes n bytes (n must not exceed bytesAvailable()).
    Bytes readBytes(size_t n);
    const uint8_t* data() const { return _data.data() + _pos; }
    void clear() {
        _data.clear();
        _pos = 0;
    }

private:
    Bytes _data;
    size_t _pos = 0;
};

}  // namespace zentrove
