#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace zentrove::platform::display {

class Texture;

// Named regions of one texture, as an atlas description lists them:
//   <TextureAtlas imagePath="sheet.png">
//     <SubTexture name="hero_1" x="0" y="0" width="64" height="64"
//                 frameX="-2" frameY="0" frameWidth="68" frameHeight="64" rotated="false"/>
//   </TextureAtlas>
// The frame (a trimmed region's place in its untrimmed picture) and the
// rotation are kept as the description gives them; the regions themselves are
// sub-textures of the atlas texture.
class TextureAtlas {
public:
    explicit TextureAtlas(std::shared_ptr<Texture> texture);
    // Adds every SubTexture of the description's root; entries without a name
    // or with a size that is not a positive number are skipped.
    TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& atlasXml);
    // The same from a whole description, whose root is the atlas.
    TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_document& atlasDoc);

    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // The sub-texture of that name, or none.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // The sub-textures whose names start with prefix, sorted by name.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    std::optional<Rectangle> getRegion(const std::string& name) const;
    std::optional<Rectangle> getFrame(const std::string& name) const;
    bool getRotation(const std::string& name) const;
    // The point a frame turns and stands on (attributes pivotX and pivotY), when given.
    std::optional<Point> getPivot(const std::string& name) const;
    void setPivot(const std::string& name, std::optional<Point> pivot);

    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(const std::string& name);

    // Frees the atlas texture's pixels (and so every region's).
    void dispose();

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
        std::optional<Point> pivot;
    };
    std::shared_ptr<Texture> _texture;
    std::map<std::string, Entry> _entries;
};

}  // namespace zentrove::platform::display
