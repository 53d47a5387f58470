// Feeds arbitrary bytes to the AMF 3 reader; whatever it accepts must write and read back.
#include <cstdint>
#include <cstdlib>

#include "platform/amf/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zentrove::platform::Amf3;
    auto r = Amf3::read(data, size);
    if (r.value) {
        if (r.consumed == 0 || r.consumed > size) std::abort();
        auto bytes = Amf3::write(*r.value);
        if (!bytes) std::abort();  // nothing read can be too long to write
        auto again = Amf3::read(*bytes);
        // Written out, values met by reference are inline: only a limit may refuse them then.
        if (!again.value && !again.overLimit) std::abort();
        if (!again.value) return 0;
        (void)again.value->dump();  // every text must be valid UTF-8
    } else if (r.error.empty()) {
        std::abort();
    }
    return 0;
}
