#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zentrove::test {

// JPEG files for picture tests: real ones from the encoder SDL_image uses, and
// hand-laid headers (segment by segment) of the kind a hostile server sends.
struct JpegFiles {
    // A real baseline JPEG of one colour; empty when the encoder fails.
    static std::string encoded(int width, int height, uint32_t argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return {};
        SDL_FillRect(s, nullptr, argb);
        std::vector<char> buffer(256 * 1024);
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        const bool saved = rw && IMG_SaveJPG_RW(s, rw, 0, 90) == 0;
        const Sint64 size = rw ? SDL_RWtell(rw) : 0;
        if (rw) SDL_RWclose(rw);
        SDL_FreeSurface(s);
        return saved && size > 0 ? std::string(buffer.data(), static_cast<size_t>(size)) : std::string();
    }

    static std::string bytes(std::initializer_list<int> list) {
        std::string out;
        for (int b : list) out.push_back(static_cast<char>(b));
        return out;
    }
    static std::string soi() { return bytes({0xFF, 0xD8}); }
    // A marker with its length (the payload's plus the two length bytes) and payload.
    static std::string segment(int marker, const std::string& payload) {
        const size_t length = payload.size() + 2;
        return bytes({0xFF, marker, int(length >> 8) & 0xFF, int(length) & 0xFF}) + payload;
    }
    static std::string app0() { return segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)); }
    // A frame header (SOF0, SOF2, ...) of 8-bit samples for that many components.
    static std::string frame(int marker, unsigned width, unsigned height, int components = 3) {
        std::string payload = bytes(
            {8, int(height >> 8) & 0xFF, int(height) & 0xFF, int(width >> 8) & 0xFF, int(width) & 0xFF, components});
        for (int c = 1; c <= components; ++c) payload += bytes({c, 0x11, 0});
        return segment(marker, payload);
    }
    static std::string scan(int components = 3) {
        std::string payload = bytes({components});
        for (int c = 1; c <= components; ++c) payload += bytes({c, 0});
        return segment(0xDA, payload + bytes({0, 63, 0})) + bytes({0x12, 0x34, 0x56});
    }
    static std::string eoi() { return bytes({0xFF, 0xD9}); }
};

}  // namespace zentrove::test
