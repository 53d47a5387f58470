/*
 * Compares a screenshot with a stored PNG and reports the outcome as test failures.
 * expectScreenLikeReference takes the shot into a temporary folder, shotBesideReference loads both
 * pictures, and the count of differing pixels is held against a limit derived from the picture's
 * area. Renewal of the reference happens before either picture is loaded.
 */
#include "support/ReferenceImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace zentrove::test {

std::optional<ScreenImage> ScreenImage::load(const std::filesystem::path& png) {
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // The converted copy stands on its own, so the original is freed before the null check and
    // neither exit leaks it.
    SDL_FreeSurface(raw);
    if (!argb) return std::nullopt;
    ScreenImage image;
    image._width = argb->w;
    image._height = argb->h;
    image._pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 4, so the row start is
        // computed in bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) image._pixels[static_cast<std::size_t>(y) * argb->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(argb);
    return image;
}

int ScreenImage::differingPixels(const ScreenImage& other, int tolerance) const {
    // Besides giving the full count, this keeps the loop from indexing past a smaller picture.
    if (other._width != _width || other._height != _height) return _width * _height;
    int off = 0;
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const std::uint32_t p = _pixels[i], q = other._pixels[i];
        for (int sh = 0; sh < 24; sh += 8) {
            // The casts to int let the difference go negative. At tolerance 40, channels 128 and
            // 168 still match, while 128 and 169 do not.
            if (std::abs(static_cast<int>((p >> sh) & 0xFF) - static_cast<int>((q >> sh) & 0xFF)) > tolerance) {
                ++off;
                // One channel is enough; without the break a pixel could count three times.
                break;
            }
        }
    }
    return off;
}

void updateReferenceIfAsked(const std::filesystem::path& shot, const std::filesystem::path& reference) {
    // Only the variable's presence counts, so a value of 0 also renews the picture.
    if (std::getenv("ZENTROVE_UPDATE_REFERENCE"))
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
}

std::optional<ShotBesideReference> shotBesideReference(const std::filesystem::path& shot,
                                                       const std::filesystem::path& reference) {
    updateReferenceIfAsked(shot, reference);
    auto a = ScreenImage::load(shot);
    auto b = ScreenImage::load(reference);
    if (!a) {
        ADD_FAILURE() << "cannot read the frame " << shot;
        return std::nullopt;
    }
    if (!b) {
        ADD_FAILURE() << "missing reference " << reference;
        return std::nullopt;
    }
    if (a->width() != b->width() || a->height() != b->height()) {
        ADD_FAILURE() << "the frame is " << a->width() << "x" << a->height() << ", the reference " << b->width() << "x"
                      << b->height();
        return std::nullopt;
    }
    return ShotBesideReference{std::move(*a), std::move(*b)};
}

void expectScreenLikeReference(UiDriver& ui, const std::string& name) {
    TempDir dir;
    const auto shot = dir.path() / name;
    const auto reference = std::filesystem::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / name;
    ASSERT_TRUE(ui.screenshot(shot.string()));
    const auto pair = shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    // The limit itself already fails: 800x600 gives 960, so 959 stray pixels pass and 960 do not.
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
}

}  // namespace zentrove::test
