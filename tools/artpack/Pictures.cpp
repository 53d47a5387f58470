#include "Pictures.h"

#include <png.h>
// jpeglib.h needs stdio's FILE first.
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "BuildError.h"
#include "PackCache.h"

namespace zentrove::artpack {

namespace fs = std::filesystem;

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A 5 x 7 font for printable ASCII (space to tilde), one byte per column,
// the lowest bit the top row. Built in so every machine draws the same pixels.
constexpr int GLYPH_W = 5;
constexpr int GLYPH_H = 7;
constexpr std::array<std::array<std::uint8_t, GLYPH_W>, 95> FONT = {{
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x0C, 0x52, 0x52, 0x52, 0x3E},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x02, 0x01, 0x02, 0x04, 0x02},
}};

const std::array<std::uint8_t, GLYPH_W>& glyph(unsigned char c) {
    if (c < 32 || c > 126) c = '?';
    return FONT[c - 32];
}

void setPixel(Picture& p, int x, int y, const Colour& c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    auto* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    px[0] = c.r;
    px[1] = c.g;
    px[2] = c.b;
    px[3] = c.a;
}

constexpr int MAX_PNG_SIDE = 4096;

void putU32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(Bytes& out, const char type[4], const Bytes& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<std::uint32_t>(crc));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// A pivot as an author writes it: 30, not 30.000000; fractions kept as given.
std::string number(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

Colour Colour::parse(const std::string& text, const fs::path& file) {
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!shaped) throw BuildError(file, "\"" + text + "\" is no colour (\"#rrggbb\" or \"#rrggbbaa\")");
    const auto byteAt = [&](std::size_t i) {
        return static_cast<std::uint8_t>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1]));
    };
    Colour c;
    c.r = byteAt(1);
    c.g = byteAt(3);
    c.b = byteAt(5);
    c.a = text.size() == 9 ? byteAt(7) : 255;
    return c;
}

namespace Pictures {

void label(Picture& p, const std::string& text) {
    const int cellW = GLYPH_W + 1;
    const int fit = (p.width - 2) / cellW;
    if (fit <= 0 || p.height < GLYPH_H + 2 || text.empty()) return;
    const std::string shown = text.substr(0, static_cast<std::size_t>(fit));
    const int stripW = static_cast<int>(shown.size()) * cellW + 1;
    for (int y = 0; y < GLYPH_H + 2; ++y)
        for (int x = 0; x < stripW && x < p.width; ++x) setPixel(p, x, y, Colour{0, 0, 0, 200});
    int left = 1;
    for (const char ch : shown) {
        const auto& g = glyph(static_cast<unsigned char>(ch));
        for (int gx = 0; gx < GLYPH_W; ++gx)
            for (int gy = 0; gy < GLYPH_H; ++gy)
                if (g[gx] & (1u << gy)) setPixel(p, left + gx, 1 + gy, Colour{255, 255, 255, 255});
        left += cellW;
    }
}

Picture readPng(const fs::path& file) {
    const Bytes bytes = Files::read(file);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        const std::string why = image.message;
        png_image_free(&image);
        throw BuildError(file, "is no PNG picture: " + why);
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_PNG_SIDE || image.height > MAX_PNG_SIDE) {
        const std::string size = std::to_string(image.width) + std::string(" x ").append(std::to_string(image.height));
        png_image_free(&image);
        throw BuildError(file, "is " + size +
                                   std::string(" pixels; a picture is at most ").append(std::to_string(MAX_PNG_SIDE)) +
                                   " pixels a side");
    }
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw BuildError(file, "is no PNG picture: " + why);
    }
    return p;
}

namespace {
// libjpeg's own handler ends the process; the encoder jumps back and reports instead.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->back, 1);
}
}  // namespace

namespace {
Bytes jpegBytes(const Picture& picture, const std::filesystem::path& source) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        throw std::invalid_argument("a JPEG needs a picture of at least one pixel whose pixels match its size");
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        const unsigned alpha = picture.rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>(picture.rgba[i * 4 + c] * alpha / 255);
    }
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        throw BuildError(source, std::string("could not be encoded as JPEG: ") + error.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * picture.width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

Bytes pngBytes(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        throw std::invalid_argument("a PNG needs a picture of at least one pixel whose pixels match its size");
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;

    // Each row with the filter that gives the smallest sum of signed bytes,
    // the usual guess at what compresses best; fixed choice, fixed bytes.
    Bytes raw;
    raw.reserve((stride + 1) * picture.height);
    std::vector<std::uint8_t> best(stride), trial(stride);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = &picture.rgba[y * stride];
        const std::uint8_t* up = y > 0 ? &picture.rgba[(y - 1) * stride] : nullptr;
        long bestScore = -1;
        std::uint8_t bestType = 0;
        for (std::uint8_t type = 0; type < 5; ++type) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = up ? up[i] : 0;
                const int c = (up && i >= 4) ? up[i - 4] : 0;
                int predicted = 0;
                switch (type) {
                    case 1: predicted = a; break;
                    case 2: predicted = b; break;
                    case 3: predicted = (a + b) / 2; break;
                    case 4: predicted = paeth(a, b, c); break;
                    default: break;
                }
                trial[i] = static_cast<std::uint8_t>(row[i] - predicted);
                score += std::abs(static_cast<int>(static_cast<std::int8_t>(trial[i])));
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                best.swap(trial);
            }
        }
        raw.push_back(bestType);
        raw.insert(raw.end(), best.begin(), best.end());
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress the picture");
    packed.resize(packedSize);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32(header, static_cast<std::uint32_t>(picture.width));
    putU32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace

Bytes encodeJpeg(const Picture& picture, const std::filesystem::path& source) {
    return PackCache::encoded("jpg", picture, [&] { return jpegBytes(picture, source); });
}

Bytes encodePng(const Picture& picture) {
    return PackCache::encoded("png", picture, [&] { return pngBytes(picture); });
}

std::vector<AtlasPage> packAtlas(std::vector<AtlasEntry> entries, const fs::path& source, int maxSide, int padding) {
    std::vector<AtlasPage> pages;
    if (entries.empty()) return pages;
    padding = std::max(padding, 0);
    std::map<std::string, int> seen;
    long long area = 0;
    int widest = 0;
    for (const auto& e : entries) {
        const auto& p = e.picture;
        if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4)
            throw BuildError(source, "the picture \"" + e.name + "\" has no pixels");
        if (p.width > maxSide || p.height > maxSide)
            throw BuildError(source, "the picture \"" + e.name + std::string("\" is ").append(std::to_string(p.width)) +
                                         " x " + std::to_string(p.height) + " pixels, larger than an atlas page of " +
                                         std::to_string(maxSide) + std::string(" x ").append(std::to_string(maxSide)));
        if (++seen[e.name] > 1) throw BuildError(source, "two pictures are named \"" + e.name + "\"");
        area += static_cast<long long>(p.width + padding) * (p.height + padding);
        widest = std::max(widest, p.width);
    }

    // Tallest first (then widest, then by name, so equal entries in any order
    // give one layout), onto shelves of a page about as wide as it is high.
    std::stable_sort(entries.begin(), entries.end(), [](const AtlasEntry& a, const AtlasEntry& b) {
        if (a.picture.height != b.picture.height) return a.picture.height > b.picture.height;
        if (a.picture.width != b.picture.width) return a.picture.width > b.picture.width;
        return a.name < b.name;
    });
    const int pageWidth =
        std::min(maxSide, std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))))));

    struct Shelf {
        int y, height, used;
    };
    struct Layout {
        std::vector<Shelf> shelves;
        int bottom = 0;  // where the next shelf starts
        std::vector<std::pair<const AtlasEntry*, AtlasRegion>> placed;
    };
    std::vector<Layout> layouts;
    for (const auto& e : entries) {
        const int w = e.picture.width, h = e.picture.height;
        bool done = false;
        for (auto& l : layouts) {
            for (auto& s : l.shelves) {
                const int x = s.used == 0 ? 0 : s.used + padding;
                if (h <= s.height && x + w <= pageWidth) {
                    l.placed.push_back({&e, {e.name, x, s.y, w, h, e.pivot}});
                    s.used = x + w;
                    done = true;
                    break;
                }
            }
            if (done) break;
            const int y = l.bottom == 0 ? 0 : l.bottom + padding;
            if (y + h <= maxSide) {
                l.shelves.push_back({y, h, w});
                l.bottom = y + h;
                l.placed.push_back({&e, {e.name, 0, y, w, h, e.pivot}});
                done = true;
                break;
            }
        }
        if (!done) {
            Layout l;
            l.shelves.push_back({0, h, w});
            l.bottom = h;
            l.placed.push_back({&e, {e.name, 0, 0, w, h, e.pivot}});
            layouts.push_back(std::move(l));
        }
    }

    for (const auto& l : layouts) {
        AtlasPage page;
        int right = 0;
        for (const auto& [entry, region] : l.placed) right = std::max(right, region.x + region.width);
        page.picture.width = right;
        page.picture.height = l.bottom;
        page.picture.rgba.assign(static_cast<std::size_t>(right) * l.bottom * 4, 0);
        for (const auto& [entry, region] : l.placed) {
            const auto& src = entry->picture;
            for (int y = 0; y < src.height; ++y) {
                const auto* from = &src.rgba[static_cast<std::size_t>(y) * src.width * 4];
                auto* to = &page.picture.rgba[(static_cast<std::size_t>(region.y + y) * right + region.x) * 4];
                std::copy(from, from + static_cast<std::size_t>(src.width) * 4, to);
            }
            page.regions.push_back(region);
        }
        std::sort(page.regions.begin(), page.regions.end(),
                  [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
        pages.push_back(std::move(page));
    }
    return pages;
}

std::string atlasXml(const AtlasPage& page, const std::string& imagePath) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"";
    xml.append(xmlEscape(imagePath)).append("\">\n");
    for (const auto& r : page.regions) {
        xml.append("  <SubTexture name=\"").append(xmlEscape(r.name));
        xml.append("\" x=\"").append(std::to_string(r.x));
        xml.append("\" y=\"").append(std::to_string(r.y));
        xml.append("\" width=\"").append(std::to_string(r.width));
        xml.append("\" height=\"").append(std::to_string(r.height));
        if (r.pivot) {
            xml.append("\" pivotX=\"").append(number(r.pivot->x));
            xml.append("\" pivotY=\"").append(number(r.pivot->y));
        }
        xml.append("\"/>\n");
    }
    xml.append("</TextureAtlas>\n");
    return xml;
}

}  // namespace Pictures

}  // namespace zentrove::artpack
