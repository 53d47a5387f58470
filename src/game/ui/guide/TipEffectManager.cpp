/*
 * Keeps a static table from a target's address to weak holds on the target and its glow, while the
 * glow itself is owned by the parent it was added to. Lookups, counts and additions first drop
 * entries whose target is gone, since a new object could later get the same address.
 */
#include "game/ui/guide/TipEffectManager.h"

#include <map>

#include "game/ui/guide/TipEffect1.h"
#include "game/ui/guide/TipEffect2.h"
#include "game/ui/guide/TipEffect3.h"
#include "game/ui/guide/TipEffect4.h"

namespace zentrove {

using platform::display::DisplayObject;

namespace {
struct Entry {
    std::weak_ptr<const DisplayObject> target;
    std::weak_ptr<TipEffect> glow;
};
// By the target's address; an entry whose target is gone is forgotten at the
// next use (its glow stays with its parent, as any other child).
std::map<const DisplayObject*, Entry>& table() {
    static std::map<const DisplayObject*, Entry> t;
    return t;
}
void forgetGone() {
    auto& t = table();
    // erase returns the next entry, so the iterator moves on by itself only when nothing was
    // erased.
    for (auto it = t.begin(); it != t.end();) {
        if (it->second.target.expired()) {
            it = t.erase(it);
        } else {
            ++it;
        }
    }
}
void takeAway(const std::weak_ptr<TipEffect>& glow) {
    // A glow that has already died with its parent is skipped.
    if (auto g = glow.lock()) g->removeFromParent(true);
}
}  // namespace

std::shared_ptr<TipEffect> TipEffectManager::create(int type) {
    switch (type) {
        case 1: return std::make_shared<TipEffect2>();
        case 2: return std::make_shared<TipEffect3>();
        case 3: return std::make_shared<TipEffect4>();
        default: return std::make_shared<TipEffect1>();
    }
}

std::shared_ptr<TipEffect> TipEffectManager::addTipEffect(const DisplayObject& target,
                                                          platform::display::DisplayObjectContainer& parent, int type) {
    forgetGone();
    // The earlier glow must go before the entry is overwritten, or it would stay on screen with
    // nothing here pointing to it.
    removeTipEffect(target);
    auto glow = create(type);
    table()[&target] = Entry{target.weak_from_this(), glow};
    parent.addChild(glow);
    return glow;
}

void TipEffectManager::removeTipEffect(const DisplayObject& target) {
    auto& t = table();
    auto it = t.find(&target);
    if (it == t.end()) return;
    takeAway(it->second.glow);
    t.erase(it);
}

void TipEffectManager::removeAllTipEffects() {
    // The table is emptied before the glows are removed, so code run by a removal finds no
    // half-cleared entries.
    auto all = std::move(table());
    table().clear();
    for (auto& [key, entry] : all) takeAway(entry.glow);
}

std::shared_ptr<TipEffect> TipEffectManager::tipEffectOf(const DisplayObject& target) {
    forgetGone();
    auto it = table().find(&target);
    return it == table().end() ? nullptr : it->second.glow.lock();
}

size_t TipEffectManager::count() {
    forgetGone();
    return table().size();
}

}  // namespace zentrove
