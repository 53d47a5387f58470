#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

// Colour filters and snapshots of classic views.
class CImageUtils {
public:
    using Filters = std::vector<platform::display::BitmapFilter>;
    using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;

    // The grey matrix (weights 0.3086, 0.694, 0.082) with brightness as offset.
    static Filters GetGreyFilter(int brightness = 0);
    static Filters GetBrigtnessFilter(int brightness = -100);
    // An opaque picture of the view's size, white where nothing is drawn, in the view's own coordinates.
    static std::shared_ptr<platform::display::Bitmap> CreateSnapShot(platform::display::DisplayObject& sprite);
    // A 960 x 640 picture of the view with the watermark ("media/watermark.png", through the
    // picture preload) at its bottom left, half see-through; handed to callback once the mark
    // is there, or without it when it cannot be had.
    static void GetSnapShotBitmapData(platform::display::DisplayObjectContainer& sprite,
                                      const std::function<void(const BitmapDataPtr&)>& callback);
    // The view's top-left 256 x 170 pixels, unscaled.
    static BitmapDataPtr GetThumbBitmapData(platform::display::DisplayObject& sprite);
    // Replaces the preloaded mark when set (drawn at once then).
    static std::function<BitmapDataPtr()> watermark;
};

}  // namespace zentrove
