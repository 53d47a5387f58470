#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zentrove::platform {

// Randomness an outsider cannot guess (OpenSSL's generator), for values that
// stand as proof, such as the state of a sign-in round trip.
class SecureRandom {
public:
    // False when the generator could not seed itself: the caller must not go on with a weak value.
    static bool fill(void* out, size_t size);
    // count decimal digits, each equally likely; none when the generator failed.
    static std::optional<std::string> digits(size_t count);
};

}  // namespace zentrove::platform
