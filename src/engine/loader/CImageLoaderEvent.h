#pragma once
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/display/BitmapData.h"

namespace zentrove {

// The outcome of a picture load; no bitmap for "image_err".
class CImageLoaderEvent : public platform::Event {
public:
    CImageLoaderEvent(const std::string& type, std::shared_ptr<platform::display::BitmapData> bitmapData)
        : platform::Event(type, false), bitmapData(std::move(bitmapData)) {}

    std::shared_ptr<platform::display::BitmapData> bitmapData;
};

}  // namespace zentrove
