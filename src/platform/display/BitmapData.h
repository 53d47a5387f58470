#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Matrix.h"

struct SDL_Surface;

namespace zentrove::platform::display {

class DisplayObject;
class Texture;

// Picture data: ARGB pixels that can be filled, read, drawn into (a display
// object under a matrix) and saved. Drawing needs the screen's renderer.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    // Takes ownership of the surface (converted to ARGB); none gives a 0 x 0 picture.
    explicit BitmapData(SDL_Surface* surface);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Decodes PNG or JPEG bytes; none when they are not a picture.
    static std::shared_ptr<BitmapData> decode(const std::string& bytes);
    // Decodes bytes of that format only (no guessing: the guess also takes
    // formats such as SVG that a picture file must not be).
    enum class Format { Png, Jpeg };
    static std::shared_ptr<BitmapData> decode(const std::string& bytes, Format format);
    static std::shared_ptr<BitmapData> load(const std::string& path);

    int width() const;
    int height() const;
    bool transparent() const { return _transparent; }
    SDL_Surface* surface() const { return _surface; }

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    // Draws source in its own coordinates, transformed by matrix, over the pixels.
    // Gives false when there is no renderer to draw with.
    bool draw(DisplayObject& source, const Matrix& matrix = {});
    bool savePng(const std::string& path) const;
    // A new picture of these pixels repeated across x down times (each at least once).
    std::shared_ptr<BitmapData> tiled(int across, int down) const;
    void dispose();

    // Counts the changes of the pixels.
    uint64_t version() const { return _version; }

    // The texture that draws these pixels, made again after each change.
    std::shared_ptr<Texture> texture();

private:
    SDL_Surface* _surface = nullptr;
    bool _transparent = true;
    std::shared_ptr<Texture> _texture;
    uint64_t _version = 0;
};

}  // namespace zentrove::platform::display
