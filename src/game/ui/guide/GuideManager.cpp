#include "game/ui/guide/GuideManager.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace {
std::unique_ptr<GuideManager>& instance() {
    static std::unique_ptr<GuideManager> p;
    return p;
}
// Clip names and the linkage names of their classes in the guide bundle.
const std::map<std::string, std::string>& linkages() {
    static const std::map<std::string, std::string> table = {
        {"guide5", "qel.game.view.guide.Guide5MC"},
        {"battleGuide1_1", "qel.game.view.guide.BattleGuide1_1MC"},
    };
    return table;
}
}  // namespace

GuideManager& GuideManager::inst() {
    if (!instance()) instance().reset(new GuideManager());
    return *instance();
}

void GuideManager::reset() { instance().reset(); }

platform::display::DisplayObjectPtr GuideManager::getGuideAsset(const std::string& guideName) {
    if (auto it = _assets.find(guideName); it != _assets.end()) return it->second;
    auto link = linkages().find(guideName);
    if (link == linkages().end()) {
        CToolLog::o().warn("GuideManager: no guide clip named " + guideName);
        return nullptr;
    }
    auto cls = CClass::getClassDirect(link->second, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        CToolLog::o().warn("GuideManager: no class " + link->second + " in " + BUNDLE);
        return nullptr;
    }
    // Named after the clip, so a screen can find the hint by name.
    if (clip->name().empty()) clip->setName(guideName);
    if (!_click) _click = platform::listener([] { CSoundManager::getInstance().playClickSound(); });
    clip->addEventListener(platform::display::MouseEvent::CLICK, _click);
    _assets.emplace(guideName, clip);
    return clip;
}

}  // namespace zentrove
