/*
 * Keeps shared pointers in one sorted map per kind of asset, so the same name can stand in several
 * kinds without a clash. Lookups give null for an unknown name, and texture lookups go on to the
 * atlases when no plain texture matches. Removal drops the store's reference; for textures and
 * atlases it can also dispose the object, which its other holders then notice.
 */
#include "platform/display/gpu/AssetManager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/display/Texture.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/sound/Sound.h"

namespace zentrove::platform::display {

AssetManager::AssetManager(double scaleFactor, bool useMipMaps) : _scaleFactor(scaleFactor), _useMipMaps(useMipMaps) {}

// Only lets go of the references: a texture held elsewhere stays usable, whereas purge disposes it
// first.
AssetManager::~AssetManager() = default;

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    _textures[name] = std::move(texture);
}

std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const {
    // An entry found here ends the search, even when its stored pointer is null.
    if (auto it = _textures.find(name); it != _textures.end()) return it->second;
    // Atlases are asked in the order of their names, not of their adding: an entry in both "a" and
    // "b" comes from "a".
    for (const auto& [atlasName, atlas] : _atlases) {
        if (auto t = atlas->getTexture(name)) return t;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(const std::string& prefix) const {
    // Sorted by name across plain textures and atlas entries; a plain texture
    // wins over an atlas entry of the same name, as in getTexture.
    std::map<std::string, std::shared_ptr<Texture>> found;
    for (const auto& [atlasName, atlas] : _atlases) {
        // emplace keeps what is already there, so the first atlas by name wins here too.
        for (const auto& name : atlas->getNames(prefix)) found.emplace(name, atlas->getTexture(name));
    }
    // Names with a common prefix lie together in the sorted map, so the scan can stop at the first
    // that lacks it: for "walk", the names "run", "walk1", "walk2", "win" give the middle two.
    // Plain assignment, unlike emplace, overwrites an atlas entry.
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix); ++it)
        found[it->first] = it->second;
    std::vector<std::shared_ptr<Texture>> out;
    out.reserve(found.size());
    for (auto& [name, t] : found) out.push_back(std::move(t));
    return out;
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return;
    if (dispose && it->second) it->second->dispose();
    _textures.erase(it);
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    _atlases[name] = std::move(atlas);
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = _atlases.find(name);
    return it == _atlases.end() ? nullptr : it->second;
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = _atlases.find(name);
    if (it == _atlases.end()) return;
    if (dispose && it->second) it->second->dispose();
    _atlases.erase(it);
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<sound::Sound> sound) {
    _sounds[name] = std::move(sound);
}

std::shared_ptr<sound::Sound> AssetManager::getSound(const std::string& name) const {
    auto it = _sounds.find(name);
    return it == _sounds.end() ? nullptr : it->second;
}

void AssetManager::removeSound(const std::string& name) { _sounds.erase(name); }

void AssetManager::addObject(const std::string& name, std::shared_ptr<Json> object) {
    _objects[name] = std::move(object);
}

std::shared_ptr<Json> AssetManager::getObject(const std::string& name) const {
    auto it = _objects.find(name);
    return it == _objects.end() ? nullptr : it->second;
}

void AssetManager::removeObject(const std::string& name) { _objects.erase(name); }

void AssetManager::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml) {
    _xmls[name] = std::move(xml);
}

std::shared_ptr<pugi::xml_document> AssetManager::getXml(const std::string& name) const {
    auto it = _xmls.find(name);
    return it == _xmls.end() ? nullptr : it->second;
}

void AssetManager::removeXml(const std::string& name) { _xmls.erase(name); }

void AssetManager::purge() {
    // Disposal has to come before the maps are cleared, while the objects can still be reached.
    for (auto& [name, t] : _textures)
        if (t) t->dispose();
    for (auto& [name, a] : _atlases)
        if (a) a->dispose();
    _textures.clear();
    _atlases.clear();
    _sounds.clear();
    _objects.clear();
    _xmls.clear();
}

}  // namespace zentrove::platform::display
