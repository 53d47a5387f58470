#include "engine/ui/func/CImageUtils.h"

#include <cmath>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CImageCache.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::ColorMatrixFilter;

namespace {
// Draws the view with the mark (when there is one) at the bottom left into a
// 960 x 640 opaque picture, then takes the mark off again.
CImageUtils::BitmapDataPtr drawWithMark(platform::display::DisplayObjectContainer& sprite,
                                        const CImageUtils::BitmapDataPtr& art) {
    const auto& cfg = CApplicationConfig::o();
    std::shared_ptr<Bitmap> mark;
    if (art) {
        mark = std::make_shared<Bitmap>(art);
        mark->setX(0);
        mark->setY(static_cast<double>(cfg.STAGE_HEIGHT) - art->height());
        mark->setAlpha(0.5);
        sprite.addChild(mark);
    } else {
        // Shared without the mark rather than not at all.
        CToolLog::o().debug("the watermark picture is missing");
    }
    auto data = std::make_shared<BitmapData>(static_cast<int>(cfg.STAGE_WIDTH), static_cast<int>(cfg.STAGE_HEIGHT),
                                             false, 0xFFFFFFFF);
    data->draw(sprite);
    if (mark) sprite.removeChild(mark);
    return data;
}
}  // namespace

std::function<CImageUtils::BitmapDataPtr()> CImageUtils::watermark;

CImageUtils::Filters CImageUtils::GetGreyFilter(int b) {
    double o = b;
    return {ColorMatrixFilter(
        {0.3086, 0.694, 0.082, 0, o, 0.3086, 0.694, 0.082, 0, o, 0.3086, 0.694, 0.082, 0, o, 0, 0, 0, 1, 0})};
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
    if (watermark) {
        auto data = drawWithMark(sprite, watermark());
        if (callback) callback(data);
        return;
    }
    // The mark comes through the picture preload, so it may be renewed like any picture.
    auto view = sprite.weak_from_this();
    if (view.expired()) {
        // A view not held by anyone else can only be drawn at once: with the mark if it is cached.
        auto data = drawWithMark(sprite, CImageCache::o().getBitmap("media/watermark.png"));
        if (callback) callback(data);
        return;
    }
    QCpuImagePreload::preload("watermark.png", [view, callback](std::shared_ptr<Bitmap> mark) {
        auto target = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(view.lock());
        if (!target) {
            CToolLog::o().debug("the view to picture went before its watermark came");
            return;
        }
        auto data = drawWithMark(*target, mark ? mark->bitmapData() : nullptr);
        if (callback) callback(data);
    });
}

CImageUtils::BitmapDataPtr CImageUtils::GetThumbBitmapData(platform::display::DisplayObject& sprite) {
    auto data = std::make_shared<BitmapData>(256, 170, false, 0xFFFFFFFF);
    data->draw(sprite);
    return data;
}

}  // namespace zentrove
