#pragma once
#include <array>

struct SDL_Surface;

namespace zentrove::platform::display {

// A 4 x 5 colour matrix (rows red, green, blue, alpha; the fifth column an
// offset in 0 to 255), applied to the drawn pixels of an object.
class ColorMatrixFilter {
public:
    using Values = std::array<double, 20>;
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const Values& m) : _m(m) {}
    const Values& matrix() const { return _m; }
    // Rewrites the ARGB pixels in place (straight alpha).
    void apply(SDL_Surface* surface) const;
    bool operator==(const ColorMatrixFilter&) const = default;

private:
    Values _m;
};

}  // namespace zentrove::platform::display
