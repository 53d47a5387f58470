#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrove::test {

// A saved frame read back as 0xRRGGBB pixels, to compare with a reference PNG.
class ScreenImage {
public:
    static std::optional<ScreenImage> load(const std::filesystem::path& png);

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint32_t rgb(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }

    // Pixels with a colour channel more than `tolerance` away from the other
    // picture's (text rasterisation differs a little between library versions).
    // Pictures of different sizes differ everywhere.
    int differingPixels(const ScreenImage& other, int tolerance = 40) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
};

// With ZENTROVE_UPDATE_REFERENCE set, the new frame becomes the reference.
void updateReferenceIfAsked(const std::filesystem::path& shot, const std::filesystem::path& reference);

// A saved frame beside its reference picture.
struct ShotBesideReference {
    ScreenImage shot;
    ScreenImage reference;
    // Pixels that may stray (text rasterisation): one in 500.
    int strayLimit() const { return shot.width() * shot.height() / 500; }
    int stray() const { return shot.differingPixels(reference); }
};
// Renews the reference when asked, then reads both pictures; none, with a
// test failure saying why, when either cannot be read or their sizes differ.
std::optional<ShotBesideReference> shotBesideReference(const std::filesystem::path& shot,
                                                       const std::filesystem::path& reference);

class UiDriver;
// Shoots the screen and expects it like the kept picture tests/reference/<name>, within the stray
// pixels of text rasterisation (ZENTROVE_UPDATE_REFERENCE=1 renews the picture).
void expectScreenLikeReference(UiDriver& ui, const std::string& name);

}  // namespace zentrove::test
