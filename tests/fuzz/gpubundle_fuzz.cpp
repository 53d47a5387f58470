// The GPU bundle reader. The first byte picks what the rest is: a bundle
// layout file (zlib-compressed JSON), the same bytes as plain layout JSON, an
// atlas description of a well-formed bundle, or particle settings. Whatever
// is read must be usable: every symbol of a layout that was accepted is
// created, and nothing read may be refused and accepted at once.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Diagnostics.h"
#include "platform/Json.h"
#include "platform/display/gpu/CompressedTexture.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"
#include "platform/display/gpu/bundle/ParticleSystem.h"

namespace {

using namespace zentrove::platform;
using namespace zentrove::platform::gpu;

SharedBytes shared(Bytes b) { return std::make_shared<const Bytes>(std::move(b)); }
SharedBytes shared(const std::string& s) { return std::make_shared<const Bytes>(s.begin(), s.end()); }

// A 4 x 4 atlas picture in the compressed texture container.
SharedBytes atlasPicture() {
    static SharedBytes bytes = shared(display::CompressedTexture::encode(4, 4, Bytes(64, 0xFF)));
    return bytes;
}

void createAll(const std::shared_ptr<GpuBundle>& bundle) {
    for (const auto& [name, s] : bundle->layout().symbols) {
        if (!bundle->create(name)) std::abort();  // an accepted layout makes every symbol
    }
}

void loadWith(Bytes layout, const std::string& xml) {
    std::vector<GpuBundleFile> files = {{GpuBundleLayout::FILE_NAME, shared(std::move(layout))},
                                        {"a.gtx", atlasPicture()},
                                        {"a.xml", shared(xml)},
                                        {"p.pex", shared(std::string("<particleEmitterConfig/>"))}};
    std::string error;
    auto bundle = GpuBundle::load("fuzz", files, 30, &error);
    if (!bundle && error.empty()) std::abort();
    if (bundle) createAll(bundle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        setNoticeSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    std::span<const uint8_t> rest(data + 1, size - 1);
    const std::string text(rest.begin(), rest.end());
    switch (mode) {
        case 0: {
            std::string error;
            auto layout = GpuBundleLayout::read(rest, &error);
            if (!layout && error.empty()) std::abort();
            if (layout) loadWith(Bytes(rest.begin(), rest.end()), "<TextureAtlas/>");
            break;
        }
        case 1: {
            auto doc = Json::parse(text, nullptr, false);
            if (doc.is_discarded()) break;
            std::string error;
            auto layout = GpuBundleLayout::parse(doc, &error);
            if (!layout && error.empty()) std::abort();
            if (layout) loadWith(GpuBundleLayout::encode(doc), "<TextureAtlas/>");
            break;
        }
        case 2: {
            Json doc = {{"format", GpuBundleLayout::FORMAT},
                        {"version", GpuBundleLayout::VERSION},
                        {"atlases", {{{"name", "a"}, {"image", "a.gtx"}, {"xml", "a.xml"}}}},
                        {"symbols",
                         {{"img", {{"kind", "image"}, {"texture", "t"}}},
                          {"s9", {{"kind", "scale9"}, {"texture", "t"}, {"grid", {1, 1, 1, 1}}}},
                          {"spr", {{"kind", "sprite"}, {"children", {{{"symbol", "img"}}}}}}}}};
            loadWith(GpuBundleLayout::encode(doc), text);
            break;
        }
        default: {
            std::string error;
            auto s = ParticleSettings::parse(text, &error);
            if (!s && error.empty()) std::abort();
            if (s && (s->maxParticles < 0 || s->maxParticles > ParticleSettings::MAX_PARTICLES)) std::abort();
            break;
        }
    }
    return 0;
}
