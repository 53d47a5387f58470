/*
 * Assembles a GPU bundle in memory from a few pictures and JSON symbols, or writes it to a folder.
 * files() puts the encoded layout() first, then packs the pictures into one strip, encodes that
 * with png() and describes the rectangles in an XML atlas; writeTo() saves the same list. Fill the
 * public fields before calling either, since the bundle is built anew from them on each call.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"

namespace zentrove::test {

// Builds GPU bundles in the runtime's format for tests: solid-colour pictures
// laid side by side on one atlas "atlas", the symbols given as JSON.
struct GpuBundleFiles {
    struct Picture {
        std::string name;
        int width, height;
        uint32_t argb;
    };
    std::vector<Picture> pictures;
    Json symbols = Json::object();
    Json fonts = Json::object();
    std::vector<platform::gpu::GpuBundleFile> extra;

    static platform::SharedBytes shared(const std::string& s) {
        return std::make_shared<const platform::Bytes>(s.begin(), s.end());
    }
    static platform::SharedBytes shared(platform::Bytes b) {
        return std::make_shared<const platform::Bytes>(std::move(b));
    }

    // Expects w * h pixels, row by row from the top. The picture goes through a temporary file,
    // which is read back and deleted before the bytes are returned.
    static platform::Bytes png(int w, int h, const std::vector<uint32_t>& argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // pitch is a row's length in bytes and may exceed w * 4, hence the byte pointer for the
        // row step.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = argb[y * w + x];
        // Process id and counter together keep the file names apart, both between parallel test
        // processes and between calls in one process.
        static std::atomic<int> n{0};
        auto file = std::filesystem::temp_directory_path() /
                    ("gpubundle_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".png");
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        std::ifstream in(file, std::ios::binary);
        platform::Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        return out;
    }

    Json layout() const {
        Json doc = {{"format", "zentrove-gpubundle"}, {"version", 1}, {"symbols", symbols}, {"fonts", fonts}};
        // Without pictures the layout names no atlas, in step with files(), which then adds
        // neither image nor XML.
        if (!pictures.empty()) doc["atlases"] = {{{"name", "atlas"}, {"image", "atlas.png"}, {"xml", "atlas.xml"}}};
        return doc;
    }

    std::vector<platform::gpu::GpuBundleFile> files() const {
        std::vector<platform::gpu::GpuBundleFile> out;
        out.push_back(
            {platform::gpu::GpuBundleLayout::FILE_NAME, shared(platform::gpu::GpuBundleLayout::encode(layout()))});
        if (!pictures.empty()) {
            // The strip is as wide as all pictures together and as high as the tallest: 10 x 20
            // and 30 x 5 give 40 x 20, with x offsets 0 and 10.
            int w = 0, h = 0;
            for (const auto& p : pictures) {
                w += p.width;
                h = std::max(h, p.height);
            }
            // Zero is fully transparent, and it remains below the pictures that are shorter than
            // the strip.
            std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
            std::string xml = "<TextureAtlas imagePath=\"atlas.png\">";
            int x0 = 0;
            for (const auto& p : pictures) {
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x) px[static_cast<size_t>(y) * w + x0 + x] = p.argb;
                xml += "<SubTexture name=\"" + p.name + "\" x=\"" + std::to_string(x0) + "\" y=\"0\" width=\"" +
                       std::to_string(p.width) + "\" height=\"" + std::to_string(p.height) + "\"/>";
                x0 += p.width;
            }
            xml += "</TextureAtlas>";
            out.push_back({"atlas.png", shared(png(w, h, px))});
            out.push_back({"atlas.xml", shared(xml)});
        }
        for (const auto& e : extra) out.push_back(e);
        return out;
    }

    void writeTo(const std::filesystem::path& folder) const {
        std::filesystem::create_directories(folder);
        for (const auto& f : files()) {
            std::ofstream o(folder / f.name, std::ios::binary);
            o.write(reinterpret_cast<const char*>(f.bytes->data()), static_cast<std::streamsize>(f.bytes->size()));
        }
    }
};

}  // namespace zentrove::test
