/*
 * Gives the common boxes one place to create their art, find named parts in it, fill text fields
 * and reach the popup layer. Failed lookups come back as null, so callers test the result before
 * use.
 */
#include "game/ui/common/BoxArt.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

DisplayObjectPtr BoxArt::make(const std::string& linkage) {
    auto cls = CClass::getClassDirect(linkage, BUNDLE);
    DisplayObjectPtr art = cls ? cls->create() : nullptr;
    if (!art) CToolLog::o().error("no art class " + linkage + " in " + BUNDLE);
    return art;
}

// Looks at direct children only, and the first one with the name wins.
DisplayObjectPtr BoxArt::child(const DisplayObjectPtr& art, const std::string& name) {
    if (!art || !art->isContainer()) return nullptr;
    for (const auto& c : static_cast<DisplayObjectContainer&>(*art).children()) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

// Null also when the child exists but is no text field. The pointer is borrowed and lasts as long
// as the art keeps that child.
platform::display::TextField* BoxArt::text(const DisplayObjectPtr& art, const std::string& name) {
    return dynamic_cast<platform::display::TextField*>(child(art, name).get());
}

void BoxArt::fill(platform::display::TextField& tf, const std::string& text) {
    tf.setAutoSize("center");
    CFontUtils::setEmbeddedFonts(tf, text);
}

DisplayObjectContainer* BoxArt::popupLayer() {
    auto root = QCpuRootNode::existing();
    return root ? &root->aboveLayer() : nullptr;
}

}  // namespace zentrove
