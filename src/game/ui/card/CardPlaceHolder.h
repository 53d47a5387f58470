#pragma once
#include <functional>
#include <memory>

namespace zentrove {

namespace platform::display {
class Bitmap;
class BitmapData;
class Texture;
}  // namespace platform::display
namespace platform::gpu {
class Image;
}

// The two pictures every card face shows while its art is loading, loaded
// once at start-up and kept for the run.
class CardPlaceHolder {
public:
    static constexpr const char* BIG = "card_big_placeholder.jpg";
    static constexpr const char* SMALL = "card_small_placeholder.jpg";

    // Preloads the big picture, then the small one, keeps both, then calls back.
    static void loadHolder(std::function<void()> callback = nullptr);
    // A new classic view of the kept picture each call; none before loadHolder has called back.
    static std::shared_ptr<platform::display::Bitmap> getBigHolder();
    static std::shared_ptr<platform::display::Bitmap> getSmallHolder();
    // A new GPU image on the texture made from the kept picture on the first call.
    static std::shared_ptr<platform::gpu::Image> getBigGpuHolder();
    static std::shared_ptr<platform::gpu::Image> getSmallGpuHolder();
    // Forgets both pictures and textures (tests).
    static void reset();
};

}  // namespace zentrove
