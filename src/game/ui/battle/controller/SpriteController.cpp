/*
 * Keeps one lazily built map from names to views; reset() destroys it, so a reference taken from
 * o() must not be used after that call.
 */
#include "game/ui/battle/controller/SpriteController.h"

namespace zentrove {

namespace {
std::unique_ptr<SpriteController>& instance() {
    static std::unique_ptr<SpriteController> inst;
    return inst;
}
}  // namespace

SpriteController& SpriteController::o() {
    auto& inst = instance();
    if (!inst) inst.reset(new SpriteController());
    return *inst;
}

void SpriteController::reset() { instance().reset(); }

void SpriteController::setSpriteMap(const std::string& name,
                                    const std::shared_ptr<platform::display::DisplayObject>& view) {
    // A null view unregisters the name; a second view under the same name replaces the first.
    if (!view) {
        _map.erase(name);
        return;
    }
    _map[name] = view;
}

std::shared_ptr<platform::display::DisplayObject> SpriteController::getSpriteByName(const std::string& name) const {
    auto it = _map.find(name);
    if (it == _map.end()) return nullptr;
    return it->second.lock();
}

void SpriteController::clearSpriteMap() { _map.clear(); }

}  // namespace zentrove
