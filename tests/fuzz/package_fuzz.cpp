// Bytes from the server, cut into packages the way the socket client reads them.
#include <cstddef>
#include <cstdint>

#include "engine/protocol/ByteInput.h"
#include "engine/protocol/Package.h"
#include "engine/utils/CToolLog.h"

// Cuts the input into packages until less than a header remains or a record has no body, with the
// log silenced on the first input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        zentrove::CToolLog::o().setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    zentrove::Package codec;
    zentrove::ByteInput in(std::span<const uint8_t>(data, size));
    while (in.bytesAvailable() >= zentrove::Package::HEADER_BYTES) {
        zentrove::PackageRecord rec = codec.decode(in);
        if (!rec.body) break;
        // A body shorter or longer than its declared length counts as a crash.
        if (static_cast<int>(rec.body->size()) != rec.length) __builtin_trap();
    }
    return 0;
}
