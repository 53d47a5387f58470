/*
 * Fits each loaded picture into a fixed box and lays a VIP clip over it. The base loader calls
 * onImagePut() once a picture is in place; that scales it, draws the frame and then tells the
 * owner.
 */
#include "engine/ui/cpu/HeadImageLoader.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

using platform::display::MovieClip;

HeadImageLoader::HeadImageLoader(double w, double h, int vipLevel, Callback cb)
    : QCpuImageLoader("HeadImageLoader"), _w(w), _h(h), _vipLevel(vipLevel), _cb(std::move(cb)) {}

void HeadImageLoader::setVip(std::optional<int> viplevel) { _vipLevel = viplevel.value_or(-1); }

void HeadImageLoader::setImageSource(const std::string& value, DisplayObjectPtr holder) {
    // Asking for the current picture again loads nothing and does not run the callback, but it
    // does apply a level changed by setVip().
    if (CApplicationConfig::o().RESOURCE_PATH_MEDIA + value == source()) {
        if (holder) placeHolder = std::move(holder);
        drawVip();
        return;
    }
    QCpuImageLoader::setImageSource(value, std::move(holder));
}

void HeadImageLoader::onImagePut() {
    if (_image) {
        const double iw = _image->bitmapData() ? _image->bitmapData()->width() : 0;
        const double ih = _image->bitmapData() ? _image->bitmapData()->height() : 0;
        // Each axis is scaled on its own: a 120 x 240 picture in a 60 x 60 box gets 0.5 and 0.25,
        // so it fills the box without keeping its proportions.
        if (iw > 0) _image->setScaleX(_w / iw);
        if (ih > 0) _image->setScaleY(_h / ih);
    }
    drawVip();
    if (_cb) _cb();
}

void HeadImageLoader::drawVip() {
    if (_vipLevel <= 0) {
        // The clip is only taken off, and is used again if the level rises.
        if (_vipmc && _vipmc->parent() == this) QCpuNode::removeChild(_vipmc);
        return;
    }
    if (!_vipmc) {
        if (auto cls = CClass::getClassDirect(VIP_CLASS, VIP_BUNDLE)) _vipmc = cls->createAs<MovieClip>();
        if (!_vipmc) {
            CToolLog::o().warn(std::string("[HeadImageLoader] no VIP frame ") + VIP_CLASS + " in " + VIP_BUNDLE);
            return;
        }
    }
    auto frame = _vipmc->getChildByName("vipframe");
    if (frame) frame->setVisible(_vipLevel == 3);
    if (auto mark = std::dynamic_pointer_cast<MovieClip>(_vipmc->getChildByName("vipMC")))
        mark->gotoAndStop(_vipLevel + 1);
    const double fw = frame ? frame->width() : 0;
    if (fw > 0) {
        _vipmc->setScaleX(_w / fw);
        // The width ratio serves both axes, which keeps the clip's proportions.
        _vipmc->setScaleY(_w / fw);
    }
    addChild(_vipmc);
}

}  // namespace zentrove
