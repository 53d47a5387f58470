#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Json.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Rectangle.h"

namespace zentrove::platform::gpu {

// The layout of a GPU bundle. A bundle is a folder (or a list of named byte
// arrays with the same names):
//
//   layout.zjson        the layout below as UTF-8 JSON in a zlib stream (RFC 1950)
//   <atlas>.png|.gtx    atlas pictures (PNG, or our compressed texture container)
//   <atlas>.xml         the atlas descriptions (TextureAtlas)
//   <name>.pex          particle settings (XML), when the layout names them
//   <name>.mp3|.wav|.ogg  sounds, when the layout names them
//
// The JSON:
//   { "format": "zentrove-gpubundle", "version": 1,
//     "atlases": [ {"name": "...", "image": "a.png", "xml": "a.xml"} ],
//     "fonts":   { "<font>": {"page": "<texture>", "size": 120, "lineHeight": 120,
//                             "glyphs": [ {"char": "0", "texture": "img_num_0",
//                                          "xOffset": 0, "yOffset": 0, "xAdvance": 60} ]} },
//     "sounds":  { "<name>": "file.mp3" },
//     "symbols": { "<name>": SYMBOL } }
//
//   SYMBOL, by "kind":
//     "sprite", "component", "button": {"children": [PLACING, ...]}
//         (a component's children are its content; a button's are its skin)
//     "clip":   {"frames": [ {"label": "...", "children": [PLACING, ...]} ]}   frames count from 1
//     "image", "shape": {"texture": "<atlas entry>"}
//     "scale9": {"texture": "...", "grid": [x, y, w, h], "width": w, "height": h}
//     "text":   {"width", "height", "text", "font", "size", "color", "align", "vAlign"}
//     "particle": {"pex": "file.pex", "texture": "<atlas entry>"}
//
//   PLACING: {"symbol": "<name>", "name": "<instance>", "x", "y", "scaleX", "scaleY",
//             "skewX", "skewY", "rotation" (degrees), "alpha", "visible",
//             "filter": FILTER, "editableProperties": {...}}   all but "symbol" optional
//   FILTER: {"type": "colorMatrix", "matrix": [20 numbers]} |
//           {"type": "blur", "blurX", "blurY"} | {"type": "glow", "color", "alpha", "blurX", "blurY"}
//
// Equal skews act as a rotation; unequal skews (shears) are not drawn.
// Every size is bounded (the limits below); placings must name symbols of the
// bundle, no symbol may hold itself, directly or deeper, and none may make
// more than MAX_NODES display objects with all its nesting.
struct GpuBundleFilter {
    std::string type;  // "colorMatrix", "blur", "glow"
    std::array<double, 20> matrix{};
    double blurX = 0, blurY = 0;
    uint32_t color = 0;
    double alpha = 1;
};

// The display's filter for a layout's filter: a blur, or a glow (strength 1) of its colour and alpha.
display::BitmapFilter displayFilter(const GpuBundleFilter& f);

struct GpuBundlePlacing {
    std::string symbol;
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, skewX = 0, skewY = 0, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<GpuBundleFilter> filter;
    Json editableProperties;  // null when the placing has none
};

struct GpuBundleFrame {
    std::string label;
    std::vector<GpuBundlePlacing> children;
};

enum class GpuSymbolKind { Sprite, Clip, Image, Text, Button, Scale9, Shape, Component, Particle };

struct GpuBundleSymbol {
    GpuSymbolKind kind = GpuSymbolKind::Sprite;
    std::vector<GpuBundlePlacing> children;
    std::vector<GpuBundleFrame> frames;
    std::string texture;
    display::Rectangle grid;
    double width = 0, height = 0;
    std::string text, font, align = "left", vAlign = "top";
    double size = 12;
    uint32_t color = 0;
    std::string pex;
};

struct GpuBundleGlyph {
    uint32_t code = 0;
    std::string texture;
    double xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct GpuBundleFont {
    std::string page;
    double size = 12, lineHeight = 12;
    std::vector<GpuBundleGlyph> glyphs;
};

struct GpuBundleAtlas {
    std::string name, image, xml;
};

struct GpuBundleLayout {
    static constexpr int VERSION = 1;
    static constexpr const char* FORMAT = "zentrove-gpubundle";
    static constexpr const char* FILE_NAME = "layout.zjson";
    static constexpr size_t MAX_INFLATED = 16u << 20;
    static constexpr size_t MAX_SYMBOLS = 20000;
    static constexpr size_t MAX_CHILDREN = 4096;
    static constexpr size_t MAX_FRAMES = 10000;
    static constexpr size_t MAX_ATLASES = 64;
    static constexpr size_t MAX_GLYPHS = 4096;
    static constexpr size_t MAX_NAME = 256;
    static constexpr size_t MAX_TEXT = 4096;
    static constexpr int MAX_DEPTH = 32;
    // Display objects one symbol may make, all its nesting counted.
    static constexpr size_t MAX_NODES = 50000;
    static constexpr double MAX_EXTENT = 16384;

    std::vector<GpuBundleAtlas> atlases;
    std::map<std::string, GpuBundleFont> fonts;
    std::map<std::string, std::string> sounds;
    std::map<std::string, GpuBundleSymbol> symbols;

    // None, with the reason in error, for bytes that are not such a layout.
    static std::optional<GpuBundleLayout> read(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // The JSON text alone (no zlib), for the packer's checks and tests.
    static std::optional<GpuBundleLayout> parse(const Json& doc, std::string* error = nullptr);
    // The file bytes for a JSON layout document.
    static Bytes encode(const Json& doc);
};

const char* gpuSymbolKindName(GpuSymbolKind kind);

}  // namespace zentrove::platform::gpu
