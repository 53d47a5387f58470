/*
 * Keeps a map from names to regions of one shared texture, filled from XML or by addRegion. Each
 * entry holds a ready sub-texture beside the region, frame, rotation and pivot it was given. The
 * lookups only read the map, and an unknown name gives an empty result, not an error. As the map
 * is sorted, names sharing a prefix lie side by side.
 */
#include "platform/display/gpu/TextureAtlas.h"

#include <pugixml.hpp>

#include <cmath>

#include "platform/display/Texture.h"

namespace zentrove::platform::display {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_document& atlasDoc)
    : TextureAtlas(std::move(texture), atlasDoc.document_element()) {}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& atlasXml)
    : _texture(std::move(texture)) {
    for (pugi::xml_node sub : atlasXml.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        // A missing attribute reads as 0, so an entry without x or y starts at 0, while one
        // without width or height is skipped below.
        Rectangle region{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                         sub.attribute("width").as_double(), sub.attribute("height").as_double()};
        // NaN fails both comparisons, so a hostile "nan" size is skipped too.
        if (name.empty() || !(region.width > 0) || !(region.height > 0) || !std::isfinite(region.x) ||
            !std::isfinite(region.y) || !std::isfinite(region.width) || !std::isfinite(region.height))
            continue;
        std::optional<Rectangle> frame;
        double frameWidth = sub.attribute("frameWidth").as_double();
        double frameHeight = sub.attribute("frameHeight").as_double();
        // Both sizes must be positive, so an entry without frame attributes gets no frame. The
        // frame's x and y may be negative.
        if (frameWidth > 0 && frameHeight > 0) {
            frame = Rectangle{sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(), frameWidth,
                              frameHeight};
        }
        // Must come before setPivot, which changes only names already in the map. A name listed
        // twice keeps its last entry.
        addRegion(name, region, frame, sub.attribute("rotated").as_bool());
        const auto px = sub.attribute("pivotX"), py = sub.attribute("pivotY");
        // A pivot needs both attributes: with only pivotX the entry has none.
        if (px && py && std::isfinite(px.as_double()) && std::isfinite(py.as_double()))
            setPivot(name, Point{px.as_double(), py.as_double()});
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : it->second.texture;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // Jumps to the first name not below the prefix and stops at the first that lacks it; an empty
    // prefix gives all the names. The order is that of text, so "hero_10" comes before "hero_2",
    // and numbered frames need leading zeros to play in order.
    for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // The names come from this same map, so at() finds each of them.
    for (const auto& name : getNames(prefix)) out.push_back(_entries.at(name).texture);
    return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(const std::string& name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second.region;
}

// Empty both for an unknown name and for a region without a frame; getRegion tells the two apart.
std::optional<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second.frame;
}

// An unknown name gives false, just as an unrotated region does.
bool TextureAtlas::getRotation(const std::string& name) const {
    auto it = _entries.find(name);
    return it != _entries.end() && it->second.rotated;
}

std::optional<Point> TextureAtlas::getPivot(const std::string& name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second.pivot;
}

void TextureAtlas::setPivot(const std::string& name, std::optional<Point> pivot) {
    auto it = _entries.find(name);
    if (it != _entries.end()) it->second.pivot = pivot;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    // Replaces the whole entry when the name exists, its pivot included, so set the pivot again
    // afterwards.
    _entries[name] = Entry{Texture::fromTexture(_texture, region), region, frame, rotated, std::nullopt};
}

// Drops only the atlas's own hold: a sub-texture still shared elsewhere lives on. An unknown name
// does nothing.
void TextureAtlas::removeRegion(const std::string& name) { _entries.erase(name); }

void TextureAtlas::dispose() {
    // The entries stay in the map, so names and regions can still be looked up afterwards.
    if (_texture) _texture->dispose();
}

}  // namespace zentrove::platform::display
