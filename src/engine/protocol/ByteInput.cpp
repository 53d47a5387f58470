/*
 * Appends arrivals behind the unread bytes and uses that moment to drop consumed ones, so pointers
 * from data() do not survive an append.
 */
#include "engine/protocol/ByteInput.h"

namespace zentrove {

void ByteInput::append(std::span<const uint8_t> bytes) {
    if (_pos > 0 && _pos == _data.size()) {
        _data.clear();
        _pos = 0;
    } else if (_pos > 65536 && _pos * 2 > _data.size()) {
        // With 70000 of 100000 bytes consumed, 30000 move; with 70000 of 200000, nothing does.
        _data.erase(_data.begin(), _data.begin() + static_cast<std::ptrdiff_t>(_pos));
        _pos = 0;
    }
    _data.insert(_data.end(), bytes.begin(), bytes.end());
}

Bytes ByteInput::readBytes(size_t n) {
    Bytes out(_data.begin() + static_cast<std::ptrdiff_t>(_pos), _data.begin() + static_cast<std::ptrdiff_t>(_pos + n));
    _pos += n;
    return out;
}

}  // namespace zentrove
