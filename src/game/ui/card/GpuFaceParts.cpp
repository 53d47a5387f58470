#include "game/ui/card/GpuFaceParts.h"

#include <algorithm>

#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;

GpuFaceParts::GpuFaceParts(std::string face, const char* bundle, const char* sprite) : _face(std::move(face)) {
    if (auto b = GpuBundleManager::o().getBundle(bundle)) _content = b->createSprite(sprite);
    if (!_content) {
        warn(std::string("bundle ").append(bundle).append(" or its ").append(sprite).append(" is not there"));
        _content = std::make_shared<platform::gpu::BundleSprite>(sprite);
    }
}

void GpuFaceParts::warn(const std::string& what) const {
    CToolLog::o().warn(std::string("[").append(_face).append("] ").append(what));
}

std::shared_ptr<GpuSprite> GpuFaceParts::holder(const char* name) const {
    auto s = std::dynamic_pointer_cast<GpuSprite>(platform::display::findDescendant(_content, name));
    if (!s) {
        warn(std::string("the face lacks the part ").append(name));
        s = std::make_shared<GpuSprite>();
        s->setName(name);
        _content->addChild(s);
    }
    return s;
}

std::shared_ptr<GpuTextField> GpuFaceParts::text(const char* name) const {
    auto tf = std::dynamic_pointer_cast<GpuTextField>(platform::display::findDescendant(_content, name));
    if (tf) CFontUtils::setGpuEmbeddedFonts(*tf);
    else warn(std::string("the face lacks the text ").append(name));
    return tf;
}

std::shared_ptr<platform::ui::Button> GpuFaceParts::clickLayer(double scale) const {
    const auto bounds = _content->localBounds();
    auto fill = std::make_shared<platform::gpu::Quad>(std::max(1.0, bounds.width * scale),
                                                      std::max(1.0, bounds.height * scale), 0);
    fill->setAlpha(0);
    auto button = std::make_shared<platform::ui::Button>();
    button->setName("clickLayer");
    button->setDefaultIcon(fill);
    button->setX(bounds.x);
    button->setY(bounds.y);
    return button;
}

// Copies the child list first, because removeChildren empties the holder and the copy keeps the
// children alive until each is disposed.
void GpuFaceParts::clear(GpuSprite& holder) {
    std::vector<platform::display::DisplayObjectPtr> old = holder.children();
    holder.removeChildren();
    for (auto& o : old) o->dispose();
}

}  // namespace zentrove
