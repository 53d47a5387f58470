/*
 * Creates the skill tree's art and finds parts inside it by name or path. The typed lookups build
 * on the plain one, and callers must be ready for a null result from any of them.
 */
#include "game/ui/heroCard/tree/HeroTreeArt.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

DisplayObjectPtr HeroTreeArt::make(const std::string& className) {
    auto cls = CClass::getClassDirect(className, BUNDLE);
    DisplayObjectPtr art = cls ? cls->create() : nullptr;
    if (!art) CToolLog::o().error("no art class " + className + " in " + BUNDLE);
    return art;
}

// The path "expbar/barMask" first finds "expbar" in the art, then "barMask" within it. Null art, a
// missing child or a step into something that is no container ends the walk with null.
DisplayObjectPtr HeroTreeArt::part(const DisplayObjectPtr& art, const std::string& path) {
    DisplayObjectPtr at = art;
    size_t from = 0;
    while (at && from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!at->isContainer()) return nullptr;
        at = static_cast<DisplayObjectContainer&>(*at).getChildByName(name);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

std::shared_ptr<platform::display::TextField> HeroTreeArt::field(const DisplayObjectPtr& art, const std::string& path) {
    // Null also when the part exists but is no text field, so one check by the caller covers both
    // cases.
    return std::dynamic_pointer_cast<platform::display::TextField>(part(art, path));
}

std::shared_ptr<platform::display::MovieClip> HeroTreeArt::clip(const DisplayObjectPtr& art, const std::string& path) {
    return std::dynamic_pointer_cast<platform::display::MovieClip>(part(art, path));
}

// The layer still belongs to its scene or root; the caller gets a plain pointer, null when neither
// exists.
DisplayObjectContainer* HeroTreeArt::dialogLayer() {
    if (auto scene = QELDirector::o().currentCpuScene()) return &scene->aboveLayer();
    auto root = QCpuRootNode::existing();
    return root ? &root->aboveLayer() : nullptr;
}

}  // namespace zentrove
