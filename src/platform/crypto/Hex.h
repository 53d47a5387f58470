#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrove::platform {

// Hex texts and bytes, as the runtime's cipher facility converts them.
class Hex {
public:
    // White space and ":" are dropped; an odd count of digits gets a leading "0";
    // each pair becomes one byte. A pair whose first character is no hex digit
    // gives 0, one whose second is none gives the first digit's value alone.
    static std::vector<uint8_t> toArray(std::string_view hex);
    // Lower-case, two digits per byte.
    static std::string fromArray(const std::vector<uint8_t>& bytes);
};

}  // namespace zentrove::platform
