// The classic bundle reader: the bytes as a whole bundle file, and the bytes as
// the description inside a well-formed file, so the JSON checks are reached as
// often as the container. Whatever reads is then instantiated, class by class,
// and every clip is walked through its frames; nothing may crash or hang.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/ClassicBundle.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/bundle/classic/ContentLoader.h"
#include "platform/display/MovieClip.h"

using namespace zentrove::platform;

namespace {

void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes wrap(const uint8_t* data, size_t size) {
    uLongf zSize = compressBound(size);
    Bytes z(zSize);
    if (compress2(z.data(), &zSize, data, size, 1) != Z_OK) return {};
    z.resize(zSize);
    Bytes out = {'Z', 'C', 'A', 'B', 1, 0, 0, 0};
    put32(out, static_cast<uint32_t>(size));
    put32(out, static_cast<uint32_t>(z.size()));
    put32(out, 0);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

void exercise(const Bytes& bytes) {
    std::string error;
    auto bundle = classic::ClassicBundle::read(bytes, &error);
    if (!bundle) {
        if (error.empty()) abort();  // a refusal always says why
        return;
    }
    classic::LoaderInfo info("fuzz", std::make_shared<classic::ClassDomain>());
    classic::ContentLoader::defineClasses(bundle, info);
    for (const auto& def : bundle->classes()) {
        auto cls = info.applicationDomain()->getDefinition(def.linkage);
        if (!cls) abort();  // every class of a bundle that read is defined
        auto object = cls->create();
        auto* clip = dynamic_cast<display::MovieClip*>(object.get());
        if (!clip) continue;
        const int last = std::min(clip->totalFrames(), 40);
        for (int f = 1; f <= last; ++f) clip->gotoAndPlay(f);
        clip->gotoAndStop(1);
        object->dispose();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (setNoticeSink([](const std::string&) {}), true);
    (void)quiet;
    if (size > (1u << 20)) return 0;
    exercise(Bytes(data, data + size));
    const Bytes wrapped = wrap(data, size);
    if (!wrapped.empty()) exercise(wrapped);
    return 0;
}
