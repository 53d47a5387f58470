/*
 * Builds display objects from the loaded battle bundles, finds named parts inside them, and wraps
 * the battle speed, figure texts and sounds for the battle views. GPU parts go through one bundle
 * lookup that runs on each request, so no part is cached here and a bundle loaded later is picked
 * up by the next call. A missing bundle, symbol or class gives a null pointer, so callers have to
 * test what they get.
 */
#include "game/ui/battle/BattleViewArt.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;

namespace {

std::shared_ptr<platform::gpu::GpuBundle> bundle() {
    auto b = GpuBundleManager::o().getBundle(BattleViewArt::GPU_BUNDLE);
    if (!b)
        BattleViewArt::warn("BattleViewArt",
                            BattleViewArt::join({"bundle ", BattleViewArt::GPU_BUNDLE, " is not loaded"}));
    return b;
}

}  // namespace

// A temporary part such as std::to_string(type) lives until the calling expression ends, which is
// long enough because the parts are copied into the result here.
std::string BattleViewArt::join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

void BattleViewArt::warn(const std::string& who, const std::string& what) {
    CToolLog::o().warn(std::string("[").append(who).append("] ").append(what));
}

std::shared_ptr<platform::gpu::BundleClip> BattleViewArt::clip(const std::string& symbol, bool loop) {
    auto b = bundle();
    if (!b) return nullptr;
    auto c = b->createMovieClip(symbol);
    if (!c) {
        warn("BattleViewArt", BattleViewArt::join({"no clip ", symbol}));
        return nullptr;
    }
    c->loop = loop;
    return c;
}

std::shared_ptr<platform::gpu::Image> BattleViewArt::image(const std::string& symbol) {
    auto b = bundle();
    if (!b) return nullptr;
    auto i = b->createImage(symbol);
    if (!i) warn("BattleViewArt", BattleViewArt::join({"no image ", symbol}));
    return i;
}

std::shared_ptr<platform::gpu::BundleSprite> BattleViewArt::sprite(const std::string& symbol) {
    auto b = bundle();
    if (!b) return nullptr;
    auto s = b->createSprite(symbol);
    if (!s) warn("BattleViewArt", BattleViewArt::join({"no sprite ", symbol}));
    return s;
}

std::shared_ptr<platform::display::MovieClip> BattleViewArt::classicClip(const std::string& cname,
                                                                         const std::string& file) {
    auto cls = CClass::getClassDirect(cname, file);
    if (!cls) {
        // A skill type without art comes every round: said once per class.
        static std::set<std::string> told;
        // insert reports true only for a key not yet in the set, so a second miss of the same file
        // and class stays silent.
        if (told.insert(BattleViewArt::join({file, "/", cname})).second)
            warn("BattleViewArt", BattleViewArt::join({"no class ", cname, " in ", file}));
        return nullptr;
    }
    auto object = cls->create();
    if (auto mc = std::dynamic_pointer_cast<platform::display::MovieClip>(object)) return mc;
    if (!object) return nullptr;
    // An object that is no clip goes inside a one-frame clip, so callers can use stop and the
    // frame calls on whatever the class is.
    auto holder = std::make_shared<platform::display::MovieClip>(1);
    holder->addChild(object);
    return holder;
}

std::shared_ptr<DisplayObjectContainer> BattleViewArt::child(const DisplayObjectContainer* in,
                                                             const std::string& name) {
    if (!in) return nullptr;
    // A direct child wins over a deeper one of the same name. A direct child that is no container
    // is passed over, and the search goes on depth first in child order.
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(in->getChildByName(name))) return c;
    for (const auto& c : in->children())
        if (auto sub = std::dynamic_pointer_cast<DisplayObjectContainer>(c))
            if (auto found = child(sub.get(), name)) return found;
    return nullptr;
}

std::shared_ptr<platform::gpu::GpuTextField> BattleViewArt::text(const DisplayObjectContainer* in,
                                                                 const std::string& name) {
    if (!in) return nullptr;
    auto direct = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(in->getChildByName(name));
    if (direct) {
        // The font is set by the call that finds the field as a direct child; the outer calls of
        // the recursion pass it up as it is.
        CFontUtils::setGpuEmbeddedFonts(*direct);
        return direct;
    }
    for (const auto& c : in->children())
        if (auto sub = std::dynamic_pointer_cast<DisplayObjectContainer>(c))
            if (auto found = text(sub.get(), name)) return found;
    return nullptr;
}

double BattleViewArt::speed() {
    const double s = BattleParams::battleSpeed();
    // Both 1.5 and 2 are exact in binary, so == is enough. A setting of 3 or 0 gives 1, which also
    // keeps divisions by the speed away from zero.
    return (s == 1.5 || s == 2) ? s : 1;
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string BattleViewArt::intText(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

void BattleViewArt::playSkillSound(int type) {
    if (auto name = BattleManager::getSkillSoundName(type)) playSound(*name);
}

void BattleViewArt::playSound(const std::string& name) {
    if (!name.empty()) CSoundManager::getInstance().playSoundByName(name);
}

}  // namespace zentrove
