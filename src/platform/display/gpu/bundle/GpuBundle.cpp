/*
 * Loads a bundle from its files in memory and builds display objects from its symbols. load reads
 * the layout, then the atlases, then checks symbols and fonts against the textures, then takes the
 * sounds, and gives out a bundle only when all of this succeeded. Afterwards create picks the
 * object by symbol kind; containers go through buildChildren and instantiate, which call create
 * again for each child. The typed create methods check the kind first and then mostly use the same
 * path. Textures, fonts and sounds belong to the bundle until dispose.
 */
#include "platform/display/gpu/bundle/GpuBundle.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include "platform/Diagnostics.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/CompressedTexture.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleComponent.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/BundleTextField.h"
#include "platform/display/gpu/bundle/GpuBundleRuntime.h"
#include "platform/display/gpu/bundle/Scale9Image.h"
#include "platform/display/gpu/bundle/ShapeImage.h"
#include "platform/sound/Sound.h"

namespace zentrove::platform::gpu {

namespace {

constexpr int kMaxAtlasSide = 4096;

// A reference of its own to a shared surface (SDL counts them; each free drops one).
SDL_Surface* shareSurface(const std::shared_ptr<SDL_Surface>& s) {
    // The shared_ptr's deleter and the new holder each free the surface once; without the extra
    // count the first free would take the pixels from the other.
    ++s->refcount;
    return s.get();
}

// The picture's pixels, kept only until the texture is on the renderer: a renderer that needs
// them again (a lost context, a new offscreen size) decodes the file's bytes once more.
std::shared_ptr<display::Texture> textureOf(SDL_Surface* pixels, const SharedBytes& file) {
    auto texture = display::Texture::fromSurface(pixels);
    if (texture && file)
        texture->dropPixelsOnUpload([file]() -> SDL_Surface* {
            // The callback owns a share of the file's bytes, so they stay in memory for as long as
            // it does. The decoded picture here is a local that frees its surface on return, hence
            // the extra reference.
            auto again = GpuBundle::decodePng(*file);
            return again.pixels ? shareSurface(again.pixels) : nullptr;
        });
    return texture;
}

std::shared_ptr<display::Texture> decodePicture(const std::string& file, const SharedBytes& bytes,
                                                const DecodedPictures* decoded, std::string& error) {
    // Only the .gtx branch passes by the pictures decoded beforehand; its errors come straight
    // from the decoder.
    if (file.ends_with(".gtx")) return display::CompressedTexture::decode(*bytes, &error);
    DecodedPicture picture;
    // The second test of decoded comes before the comparison, so the default iterator used when
    // there is no map is never compared. A picture found in the map is taken as it is, failed ones
    // included: its error is reported and the file is not decoded again.
    if (auto it = decoded ? decoded->find(file) : DecodedPictures::const_iterator(); decoded && it != decoded->end())
        picture = it->second;
    else picture = GpuBundle::decodePng(*bytes);
    if (!picture.pixels) {
        error = picture.error;
        return nullptr;
    }
    return textureOf(shareSurface(picture.pixels), bytes);
}

}  // namespace

// Must stay in step with the suffix test in decodePicture, since the pictures it accepts are the
// ones looked up in the decoded map.
bool GpuBundle::isPngPicture(const std::string& file) { return !file.ends_with(".gtx"); }

// Gives either pixels or an error text, never both. The text is the tail of a sentence: load puts
// the file name before it, as in "a.png is not a PNG picture".
DecodedPicture GpuBundle::decodePng(const Bytes& bytes) {
    DecodedPicture out;
    // The stream reads the caller's bytes in place, and the PNG loader leaves it open, so it is
    // closed here whether or not decoding worked.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        out.error = "is not a PNG picture";
        return out;
    }
    // Each side is tested by itself: 4096 by 4096 passes, 4097 by 10 does not. Testing before the
    // conversion avoids a second copy of a picture that is refused anyway.
    if (s->w > kMaxAtlasSide || s->h > kMaxAtlasSide) {
        SDL_FreeSurface(s);
        out.error = "is larger than an atlas may be";
        return out;
    }
    // Every surface handed out is ARGB8888. The conversion makes a new surface, so the source is
    // freed even when the conversion fails.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
        if (!s) {
            out.error = "is not a PNG picture";
            return out;
        }
    }
    out.pixels = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    return out;
}

// On failure returns null and, when error is given, a sentence naming the bundle and the cause.
std::shared_ptr<GpuBundle> GpuBundle::load(const std::string& name, const std::vector<GpuBundleFile>& files,
                                           unsigned fps, std::string* error, const DecodedPictures* decoded) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<GpuBundle> {
        if (error) *error = "GPU bundle \"" + name + "\": " + why;
        return nullptr;
    };
    // These pointers borrow from files and are used only during this call; shared holds the owning
    // handles that textures need for decoding again. A file without bytes is left out and so
    // counts as missing, and of two files with one name the later wins.
    std::map<std::string, const Bytes*> byName;
    std::map<std::string, SharedBytes> shared;
    for (const auto& f : files)
        if (f.bytes) {
            byName[f.name] = f.bytes.get();
            shared[f.name] = f.bytes;
        }
    auto it = byName.find(GpuBundleLayout::FILE_NAME);
    if (it == byName.end()) return fail(std::string("lacks ") + GpuBundleLayout::FILE_NAME);
    std::string why;
    auto layout = GpuBundleLayout::read(*it->second, &why);
    if (!layout) return fail(std::string(GpuBundleLayout::FILE_NAME) + ": " + why);

    std::shared_ptr<GpuBundle> b(new GpuBundle());
    b->_name = name;
    *b->_fps = fps;
    b->_textures = std::make_shared<display::AssetManager>();
    for (const auto& a : layout->atlases) {
        auto img = byName.find(a.image);
        auto xml = byName.find(a.xml);
        if (img == byName.end()) return fail("lacks the atlas picture " + a.image);
        if (xml == byName.end()) return fail("lacks the atlas description " + a.xml);
        auto texture = decodePicture(a.image, shared[a.image], decoded, why);
        if (!texture) return fail(a.image + " " + why);
        pugi::xml_document doc;
        // The description must both parse and have a TextureAtlas root; the atlas built next reads
        // its regions from that node.
        if (!doc.load_buffer(xml->second->data(), xml->second->size()) || !doc.child("TextureAtlas"))
            return fail(a.xml + " is not an atlas description");
        auto atlas = std::make_shared<display::TextureAtlas>(texture, doc.child("TextureAtlas"));
        b->_textures->addTextureAtlas(a.name, atlas);
        // The whole page goes in as a plain texture too, under the same name as its atlas.
        b->_textures->addTexture(a.name, texture);
    }
    // Throws instead of returning, so that checks nested in the loops below share one exit that
    // purges the textures and reports the text.
    auto needTexture = [&](const std::string& t, const std::string& who) {
        if (!b->_textures->getTexture(t)) throw std::runtime_error(who + " names the missing texture \"" + t + "\"");
    };
    try {
        // Checking here makes a missing texture fail the load instead of showing up later, when a
        // symbol is created.
        for (const auto& [sname, s] : layout->symbols) {
            if (s.kind == GpuSymbolKind::Image || s.kind == GpuSymbolKind::Shape || s.kind == GpuSymbolKind::Scale9 ||
                s.kind == GpuSymbolKind::Particle)
                needTexture(s.texture, "symbol \"" + sname + "\"");
            if (s.kind == GpuSymbolKind::Particle) {
                auto pex = byName.find(s.pex);
                if (pex == byName.end()) throw std::runtime_error("lacks the particle settings " + s.pex);
                auto settings = ParticleSettings::parse(std::string(pex->second->begin(), pex->second->end()), &why);
                if (!settings) throw std::runtime_error(s.pex + ": " + why);
                // Parsed once and kept under the symbol's name; create reads it with at(), which
                // relies on every particle symbol having an entry.
                b->_particles[sname] = *settings;
            }
        }
        for (const auto& [fname, f] : layout->fonts) {
            // A font may come without a page, since drawing uses only the glyphs' own textures.
            auto font = std::make_shared<BitmapFont>(fname, f.page.empty() ? nullptr : b->_textures->getTexture(f.page),
                                                     f.size, f.lineHeight);
            for (const auto& g : f.glyphs) {
                // addChar silently ignores a null texture, so without this check the character
                // would just be absent from the text.
                needTexture(g.texture, "font \"" + fname + "\"");
                font->addChar(g.code, b->_textures->getTexture(g.texture), g.xOffset, g.yOffset, g.xAdvance);
            }
            b->_fonts[fname] = font;
        }
    } catch (const std::runtime_error& e) {
        b->_textures->purge();
        return fail(e.what());
    }
    // A sound file that is missing fails the load, while one that yields no sound is left out and
    // loading goes on.
    for (const auto& [sname, file] : layout->sounds) {
        auto s = byName.find(file);
        if (s == byName.end()) {
            b->_textures->purge();
            return fail("lacks the sound " + file);
        }
        if (auto snd = sound::Sound::fromBytes(*s->second)) b->_textures->addSound(sname, snd);
    }
    // Registration waits until nothing can fail any more, so a refused bundle never puts fonts
    // into the shared table.
    for (const auto& [fname, font] : b->_fonts) BitmapFont::registerFont(font);
    // Moves the layout out, so it must come after the last loop over it. It is shared because each
    // clip keeps it beyond the bundle's own life.
    b->_layout = std::make_shared<const GpuBundleLayout>(std::move(*layout));
    return b;
}

GpuBundle::~GpuBundle() { dispose(); }

// Can be called by hand and again by the destructor; the flag makes the second call do nothing.
// The layout stays, so symbols can still be looked up, but getTexture and font give null from then
// on.
void GpuBundle::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Fonts leave the shared table before the bundle drops its own references. A font of the same
    // name from another bundle stays registered.
    for (const auto& [n, f] : _fonts) BitmapFont::unregisterFont(f.get());
    _fonts.clear();
    if (_textures) _textures->purge();
}

// A symbol hides an atlas texture of the same name: if "coin" is a sprite symbol, the answer is
// false even when a texture "coin" exists.
bool GpuBundle::hasImage(const std::string& name) const {
    auto it = _layout->symbols.find(name);
    if (it != _layout->symbols.end()) return it->second.kind == GpuSymbolKind::Image;
    return getTexture(name) != nullptr;
}

std::shared_ptr<display::Texture> GpuBundle::getTexture(const std::string& name) const {
    return _disposed ? nullptr : _textures->getTexture(name);
}

std::shared_ptr<BitmapFont> GpuBundle::font(const std::string& name) const {
    auto it = _fonts.find(name);
    return it == _fonts.end() ? nullptr : it->second;
}

// Gives the symbol only when it exists and has the wanted kind, and otherwise logs which of the
// two failed. quiet is for callers that still have another way to try.
const GpuBundleSymbol* GpuBundle::find(const std::string& symbol, GpuSymbolKind kind, bool quiet) const {
    auto it = _layout->symbols.find(symbol);
    if (it == _layout->symbols.end()) {
        if (!quiet) notice("GPU bundle \"" + _name + "\" has no symbol \"" + symbol + "\"");
        return nullptr;
    }
    if (it->second.kind != kind) {
        if (!quiet)
            notice("GPU bundle \"" + _name + "\": \"" + symbol + "\" is a " + gpuSymbolKindName(it->second.kind) +
                   ", not a " + gpuSymbolKindName(kind));
        return nullptr;
    }
    return &it->second;
}

// Serves new objects and also those a clip carries over to its next frame. An unnamed placing
// leaves the name the object already has.
void GpuBundle::applyPlacing(display::DisplayObject& o, const GpuBundlePlacing& p) {
    if (!p.name.empty()) o.setName(p.name);
    o.setX(p.x);
    o.setY(p.y);
    o.setScaleX(p.scaleX);
    o.setScaleY(p.scaleY);
    // Equal skews amount to a turn and are added to the rotation; unequal ones add nothing.
    // Rotation 0.5 with skews 0.25 and 0.25 gives 0.75, with skews 0.25 and 0 it stays 0.5.
    o.setRotation(p.rotation + (p.skewX == p.skewY ? p.skewX : 0));
    o.setAlpha(p.alpha);
    o.setVisible(p.visible);
    // A colorMatrix filter goes directly on the object even for a component; only the other types
    // are handed over.
    if (p.filter) {
        // A component may rework its filter (a fan's blur becomes a glow); it sets it itself.
        if (auto* c = dynamic_cast<BundleComponent*>(&o); c && p.filter->type != "colorMatrix")
            c->setBundleFilter(*p.filter);
        else o.setFilters({displayFilter(*p.filter)});
    }
}

display::DisplayObjectPtr GpuBundle::instantiate(const GpuBundlePlacing& p) const {
    display::DisplayObjectPtr o = create(p.symbol);
    if (!o) return nullptr;
    applyPlacing(*o, p);
    // Comes after create has run the component's initialization and after the placement, so the
    // properties meet a finished component. For objects that are not components they are ignored.
    if (!p.editableProperties.is_null())
        if (auto* c = dynamic_cast<BundleComponent*>(o.get())) c->setEditableProperties(p.editableProperties);
    return o;
}

std::shared_ptr<BundleSprite> GpuBundle::buildChildren(const std::string& symbol, const GpuBundleSymbol& s) const {
    auto sprite = std::make_shared<BundleSprite>(symbol);
    // Children are added in the order of the layout. One that cannot be created is skipped, so the
    // rest of the sprite still appears.
    for (const auto& p : s.children)
        if (auto c = instantiate(p)) sprite->addChild(c);
    return sprite;
}

// Works for every kind and gives null with a notice for an unknown name. The result carries the
// symbol's name until a placing gives it another.
display::DisplayObjectPtr GpuBundle::create(const std::string& symbol) const {
    auto it = _layout->symbols.find(symbol);
    if (it == _layout->symbols.end()) {
        notice("GPU bundle \"" + _name + "\" has no symbol \"" + symbol + "\"");
        return nullptr;
    }
    const GpuBundleSymbol& s = it->second;
    switch (s.kind) {
        case GpuSymbolKind::Sprite: return buildChildren(symbol, s);
        // weak_from_this needs the bundle to be held by a shared_ptr, as load returns it. Passing
        // the _fps pointer rather than its value lets a later change of rate reach clips already
        // made.
        case GpuSymbolKind::Clip: return std::make_shared<BundleClip>(weak_from_this(), _layout, symbol, _fps);
        case GpuSymbolKind::Image: {
            auto img = std::make_shared<Image>(getTexture(s.texture));
            img->setName(symbol);
            return img;
        }
        case GpuSymbolKind::Shape: {
            auto img = std::make_shared<ShapeImage>(getTexture(s.texture));
            img->setName(symbol);
            return img;
        }
        case GpuSymbolKind::Text: {
            // The font name may be that of a registered bitmap font; Verdana stands in only when
            // the symbol names none.
            auto t = std::make_shared<BundleTextField>(s.width, s.height, s.text, s.font.empty() ? "Verdana" : s.font,
                                                       s.size, s.color);
            t->setHAlign(s.align);
            t->setVAlign(s.vAlign);
            t->setName(symbol);
            return t;
        }
        case GpuSymbolKind::Button: {
            // The skin is an ordinary sprite of the symbol's children; the runtime decides which
            // button class wraps it.
            auto skin = buildChildren(symbol, s);
            return GpuBundleRuntime::createButton(skin, symbol);
        }
        case GpuSymbolKind::Scale9: {
            auto img = std::make_shared<Scale9Image>(getTexture(s.texture), s.grid);
            // A width or height of 0 or less leaves the image at the size it was built with.
            if (s.width > 0) img->setWidth(s.width);
            if (s.height > 0) img->setHeight(s.height);
            img->setName(symbol);
            return img;
        }
        case GpuSymbolKind::Component: {
            auto content = buildChildren(symbol, s);
            std::string key = GpuBundleRuntime::componentKeyFor(symbol);
            display::DisplayObjectPtr comp = key.empty() ? nullptr : GpuBundleRuntime::createComponent(key);
            // The cast gives null both when no component was made and when the class does not
            // implement the contract, so one test covers both. The content already bears the
            // symbol's name from its constructor.
            auto* contract = dynamic_cast<BundleComponent*>(comp.get());
            if (!contract) return content;  // no class for it: the plain content
            comp->setName(symbol);
            contract->initialization(content);
            return comp;
        }
        case GpuSymbolKind::Particle: {
            auto ps = std::make_shared<ParticleSystem>(_particles.at(symbol), getTexture(s.texture));
            ps->setName(symbol);
            return ps;
        }
    }
    // Each case returns, so this is reached only by a kind that has no case.
    return nullptr;
}

// Calls buildChildren directly because it already returns the sprite type, so no cast is needed.
std::shared_ptr<BundleSprite> GpuBundle::createSprite(const std::string& symbol) const {
    const auto* s = find(symbol, GpuSymbolKind::Sprite);
    return s ? buildChildren(symbol, *s) : nullptr;
}

std::shared_ptr<BundleClip> GpuBundle::createMovieClip(const std::string& symbol) const {
    // The static cast is right only because find has just confirmed the kind and create makes a
    // BundleClip for it; the casts in the methods below rest on the same pairing.
    return find(symbol, GpuSymbolKind::Clip) ? std::static_pointer_cast<BundleClip>(create(symbol)) : nullptr;
}

// Tries an image symbol first, then a bare atlas texture, but the texture only when no symbol has
// the name. The first search is quiet because a miss there is not yet a failure.
std::shared_ptr<Image> GpuBundle::createImage(const std::string& name) const {
    if (find(name, GpuSymbolKind::Image, true)) return std::static_pointer_cast<Image>(create(name));
    if (!hasSymbol(name)) {
        if (auto t = getTexture(name)) {
            auto img = std::make_shared<Image>(t);
            img->setName(name);
            return img;
        }
    }
    find(name, GpuSymbolKind::Image);  // logs why
    return nullptr;
}

std::shared_ptr<BundleTextField> GpuBundle::createTextField(const std::string& symbol) const {
    return find(symbol, GpuSymbolKind::Text) ? std::static_pointer_cast<BundleTextField>(create(symbol)) : nullptr;
}

// Returned as a plain display object, since the button's class is chosen by the runtime.
display::DisplayObjectPtr GpuBundle::createButton(const std::string& symbol) const {
    return find(symbol, GpuSymbolKind::Button) ? create(symbol) : nullptr;
}

std::shared_ptr<Scale9Image> GpuBundle::createScale9Image(const std::string& symbol) const {
    return find(symbol, GpuSymbolKind::Scale9) ? std::static_pointer_cast<Scale9Image>(create(symbol)) : nullptr;
}

// create makes a ShapeImage here; callers get it as its base Image.
std::shared_ptr<Image> GpuBundle::createShapeImage(const std::string& symbol) const {
    return find(symbol, GpuSymbolKind::Shape) ? std::static_pointer_cast<Image>(create(symbol)) : nullptr;
}

// May be the plain content sprite when no component class serves the symbol, so callers must not
// assume a BundleComponent.
display::DisplayObjectPtr GpuBundle::createComponent(const std::string& symbol) const {
    return find(symbol, GpuSymbolKind::Component) ? create(symbol) : nullptr;
}

std::shared_ptr<ParticleSystem> GpuBundle::createParticleSystem(const std::string& symbol) const {
    // Each call makes a new system from the settings parsed at load.
    return find(symbol, GpuSymbolKind::Particle) ? std::static_pointer_cast<ParticleSystem>(create(symbol)) : nullptr;
}

}  // namespace zentrove::platform::gpu
