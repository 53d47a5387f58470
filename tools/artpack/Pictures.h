#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Files.h"

namespace zentrove::artpack {

// A colour of a source: "#rrggbb" or "#rrggbbaa".
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Fails with a BuildError naming the file when the text is no colour.
    static Colour parse(const std::string& text, const std::filesystem::path& file);
};

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

namespace Pictures {

// Writes the text in small letters on a dark strip at the picture's top
// left: the debugging label of a generated picture.
void label(Picture& picture, const std::string& text);

// A PNG source (a BuildError naming the file when it does not decode).
Picture readPng(const std::filesystem::path& file);
// PNG bytes, the same for the same picture.
Bytes encodePng(const Picture& picture);
// Baseline JPEG bytes (alpha dropped over black), the same for the same picture.
Bytes encodeJpeg(const Picture& picture, const std::filesystem::path& source);

// The point a frame turns and stands on, in its own pixels.
struct Pivot {
    double x = 0, y = 0;
    bool operator==(const Pivot&) const = default;
};
struct AtlasEntry {
    AtlasEntry(std::string name, Picture picture, std::optional<Pivot> pivot = std::nullopt)
        : name(std::move(name)), picture(std::move(picture)), pivot(pivot) {}
    std::string name;
    Picture picture;
    std::optional<Pivot> pivot;
};
struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::optional<Pivot> pivot = std::nullopt;
};
struct AtlasPage {
    Picture picture;
    std::vector<AtlasRegion> regions;
};

// Packs the pictures onto as few pages of at most maxSide x maxSide pixels as
// it can, the same layout for the same entries; a picture larger than a page
// fails naming `source`.
std::vector<AtlasPage> packAtlas(std::vector<AtlasEntry> entries, const std::filesystem::path& source,
                                 int maxSide = 2048, int padding = 1);

// The atlas description the GPU asset manager reads:
//   <TextureAtlas imagePath="..."><SubTexture name x y width height [pivotX pivotY]/>...</TextureAtlas>
std::string atlasXml(const AtlasPage& page, const std::string& imagePath);

}  // namespace Pictures

}  // namespace zentrove::artpack
