#include "engine/ui/func/CImageUtils.h"

#include <cmath>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace zentrove {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::ColorMatrixFilter;

namespace {
CImageUtils::BitmapDataPtr loadWatermark() {
    auto* rt = platform::Runtime::current();
    if (!rt) return nullptr;
    return BitmapData::load((rt->folders().appDir() / "asset" / "media" / "watermark.png").string());
}
}  // namespace

std::function<CImageUtils::BitmapDataPtr()> CImageUtils::watermark = loadWatermark;

CImageUtils::Filters CImageUtils::GetGreyFilter(int b) {
    double o = b;
    return {ColorMatrixFilter({0.3086, 0.694, 0.082, 0, o, 0.3086, 0.694, 0.082, 0, o, 0.3086, 0.694, 0.082, 0, o, 0, 0, 0,
                               1, 0})};
}

CImageUtils::Filters CImageUtils::GetBrigtnessFilter(int b) {
    double o = b;
    return {ColorMatrixFilter({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0})};
}

std::shared_ptr<Bitmap> CImageUtils::CreateSnapShot(platform::display::DisplayObject& sprite) {
    auto data = std::make_shared<BitmapData>(static_cast<int>(std::floor(sprite.width())),
                                             static_cast<int>(std::floor(sprite.height())), false, 0xFFFFFFFF);
    data->draw(sprite);
    return std::make_shared<Bitmap>(data);
}

void CImageUtils::GetSnapShotBitmapData(platform::display::DisplayObjectContainer& sprite,
                                        const std::function<void(const BitmapDataPtr&)>& callback) {
    const auto& cfg = CApplicationConfig::o();
    std::shared_ptr<Bitmap> mark;
    if (auto art = watermark ? watermark() : nullptr) {
        mark = std::make_shared<Bitmap>(art);
        mark->setX(0);
        mark->setY(static_cast<double>(cfg.STAGE_HEIGHT) - art->height());
        mark->setAlpha(0.5);
        sprite.addChild(mark);
    } else {
        // Shared without the mark rather than not at all.
        CToolLog::o().debug("the watermark picture is missing");
    }
    auto data = std::make_shared<BitmapData>(static_cast<int>(cfg.STAGE_WIDTH), static_cast<int>(cfg.STAGE_HEIGHT), false,
                                             0xFFFFFFFF);
    data->draw(sprite);
    if (mark) sprite.removeChild(mark);
    if (callback) callback(data);
}

CImageUtils::BitmapDataPtr CImageUtils::GetThumbBitmapData(platform::display::DisplayObject& sprite) {
    auto data = std::make_shared<BitmapData>(256, 170, false, 0xFFFFFFFF);
    data->draw(sprite);
    return data;
}

}  // namespace zentrove
