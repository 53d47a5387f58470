/*
 * Finds the textures, atlases and animations of the battle movies and plays sounds by name. A
 * missing piece is logged through artError and comes back as null or false, so callers must test
 * the result. What atlas returns is passed to sequence to build an animation sequence, which
 * addAnimation can then extend.
 */
#include "game/ui/battleMovie/BattleArt.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"

namespace zentrove::battlemovie {

void artError(const std::string& what) {
    // Once per text: a missing atlas would otherwise be reported by every soldier of every movie.
    static std::set<std::string> told;
    // The text includes the user's name, so one texture missing for two different users is logged
    // twice, and repeats from either stay silent.
    if (told.insert(what).second) CToolLog::o().error("battle movie art: " + what);
}

std::shared_ptr<platform::display::AssetManager> store() { return CEngine::assetManager(); }

std::shared_ptr<platform::display::Texture> texture(const std::string& name, const std::string& who) {
    auto s = store();
    auto found = s ? s->getTexture(name) : nullptr;
    if (!found) artError("no texture \"" + name + "\" (for " + who + ")");
    return found;
}

std::shared_ptr<platform::display::TextureAtlas> atlas(const std::string& name, const std::string& who) {
    auto s = store();
    auto found = s ? s->getTextureAtlas(name) : nullptr;
    if (!found) artError("no atlas \"" + name + "\" (for " + who + ")");
    return found;
}

std::shared_ptr<QELAnimationSequence> sequence(const std::shared_ptr<platform::display::TextureAtlas>& atlas,
                                               const std::string& atlasName, std::vector<std::string> animations,
                                               double fps, bool loop, const std::string& who) {
    // No message for a null atlas, because the lookup in atlas has already logged it.
    if (!atlas || animations.empty()) return nullptr;
    // A row may name one animation for several uses; each is built once.
    std::vector<std::string> unique;
    // First appearances keep their order: run, hit, run becomes run, hit.
    for (auto& a : animations)
        if (std::find(unique.begin(), unique.end(), a) == unique.end()) unique.push_back(a);
    for (const auto& a : unique) {
        // One missing animation rejects the whole sequence, so a caller never gets one with only
        // part of its names.
        if (a.empty() || atlas->getNames(a).empty()) {
            artError("atlas \"" + atlasName + "\" has no animation \"" + a + "\" (for " + who + ")");
            return nullptr;
        }
    }
    try {
        // The loop above copied the names, so the first one is still there to pass on.
        return std::make_shared<QELAnimationSequence>(atlas, unique, animations.front(), fps, loop);
    } catch (const std::exception& e) {
        artError(std::string(e.what()) + " (for " + who + ")");
        return nullptr;
    }
}

// Adds a single animation to an existing sequence, with its own frame rate and possibly from
// another atlas. On false the caller still holds the sequence it passed in.
bool addAnimation(QELAnimationSequence& sequence, const std::shared_ptr<platform::display::TextureAtlas>& atlas,
                  const std::string& atlasName, const std::string& animation, double fps, const std::string& who) {
    if (!atlas) return false;
    if (animation.empty() || atlas->getNames(animation).empty()) {
        artError("atlas \"" + atlasName + "\" has no animation \"" + animation + "\" (for " + who + ")");
        return false;
    }
    try {
        sequence.addTextureAtlasWithAnimations(atlas, {animation}, fps);
        return true;
    } catch (const std::exception& e) {
        artError(std::string(e.what()) + " (for " + who + ")");
        return false;
    }
}

void playSound(const std::string& name) { CSoundManager::getInstance().playSoundByName(name); }

}  // namespace zentrove::battlemovie
