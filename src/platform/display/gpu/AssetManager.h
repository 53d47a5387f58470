#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace pugi {
class xml_document;
}

namespace zentrove::platform::sound {
class Sound;
}

namespace zentrove::platform::display {

class Texture;
class TextureAtlas;

// The GPU tree's asset store: textures, texture atlases, sounds, JSON objects
// and XML documents, each kind by its own base name. Adding under a name that
// is taken replaces the old entry (a replaced texture or atlas is not freed).
class AssetManager {
public:
    explicit AssetManager(double scaleFactor = 1, bool useMipMaps = false);
    ~AssetManager();

    double scaleFactor() const { return _scaleFactor; }
    bool useMipMaps() const { return _useMipMaps; }

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // The texture by name, else a sub-texture of that name in any atlas; none otherwise.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // The textures and atlas entries whose names start with prefix, sorted by name.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    // dispose: also frees the texture's pixels.
    void removeTexture(const std::string& name, bool dispose = true);

    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    void removeTextureAtlas(const std::string& name, bool dispose = true);

    void addSound(const std::string& name, std::shared_ptr<sound::Sound> sound);
    std::shared_ptr<sound::Sound> getSound(const std::string& name) const;
    void removeSound(const std::string& name);

    // JSON objects are shared, not copied: readers that change them copy first.
    void addObject(const std::string& name, std::shared_ptr<Json> object);
    std::shared_ptr<Json> getObject(const std::string& name) const;
    void removeObject(const std::string& name);

    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml);
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) const;
    void removeXml(const std::string& name);

    // Drops everything, freeing textures and atlases.
    void purge();

private:
    double _scaleFactor;
    bool _useMipMaps;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    std::map<std::string, std::shared_ptr<TextureAtlas>> _atlases;
    std::map<std::string, std::shared_ptr<sound::Sound>> _sounds;
    std::map<std::string, std::shared_ptr<Json>> _objects;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> _xmls;
};

}  // namespace zentrove::platform::display
