#pragma once
#include <string>
#include <string_view>

#include "engine/protocol/ByteInput.h"

namespace zentrove {

// UTF-8 text coding of the socket client.
class Protocol {
public:
    static Bytes strencode(std::string_view str) { return Bytes(str.begin(), str.end()); }
    static std::string strdecode(const Bytes& bytes, size_t from = 0) {
        return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    }
};

}  // namespace zentrove
