#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bytes.h"

struct SDL_Surface;
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"
#include "platform/display/gpu/bundle/ParticleSystem.h"

namespace zentrove::platform::display {
class AssetManager;
}

namespace zentrove::platform::gpu {

class BitmapFont;
class BundleClip;
class BundleSprite;
class BundleTextField;
class Scale9Image;

// One file of a bundle: its name in the bundle folder and its bytes.
struct GpuBundleFile {
    std::string name;
    SharedBytes bytes;
};

// The pixels of an atlas picture decoded ahead of GpuBundle::load (off the loop), or why not.
struct DecodedPicture {
    std::shared_ptr<SDL_Surface> pixels;  // ARGB8888
    std::string error;
};
using DecodedPictures = std::map<std::string, DecodedPicture>;

// A loaded GPU bundle (its format: GpuBundleLayout.h). It creates display
// objects by symbol name (a missing symbol, or one of another kind, is one
// log line and none), holds its own texture manager, its bitmap fonts
// (registered by name while it is loaded) and its frame rate, which every
// clip made from it plays at.
class GpuBundle : public std::enable_shared_from_this<GpuBundle> {
public:
    // None, with the reason in error, when the files are not a bundle.
    // Atlas pictures found in decoded are taken from there instead of being decoded here.
    static std::shared_ptr<GpuBundle> load(const std::string& name, const std::vector<GpuBundleFile>& files,
                                           unsigned fps = 30, std::string* error = nullptr,
                                           const DecodedPictures* decoded = nullptr);
    // Whether load decodes the file as an atlas picture (so it may be decoded ahead).
    static bool isPngPicture(const std::string& file);
    // Decodes a PNG atlas picture; touches nothing but the bytes, so any thread may call it.
    static DecodedPicture decodePng(const Bytes& bytes);
    ~GpuBundle();
    GpuBundle(const GpuBundle&) = delete;
    GpuBundle& operator=(const GpuBundle&) = delete;

    const std::string& name() const { return _name; }
    unsigned fps() const { return static_cast<unsigned>(*_fps); }
    void setFps(unsigned fps) { *_fps = fps; }
    const GpuBundleLayout& layout() const { return *_layout; }
    display::AssetManager& textureManager() const { return *_textures; }

    bool hasSymbol(const std::string& symbol) const { return _layout->symbols.count(symbol) != 0; }
    // An image symbol or a texture of that name.
    bool hasImage(const std::string& name) const;

    // Any kind of symbol.
    display::DisplayObjectPtr create(const std::string& symbol) const;
    std::shared_ptr<BundleSprite> createSprite(const std::string& symbol) const;
    std::shared_ptr<BundleClip> createMovieClip(const std::string& symbol) const;
    // An image symbol, or else a texture of that name.
    std::shared_ptr<Image> createImage(const std::string& name) const;
    std::shared_ptr<BundleTextField> createTextField(const std::string& symbol) const;
    display::DisplayObjectPtr createButton(const std::string& symbol) const;
    std::shared_ptr<Scale9Image> createScale9Image(const std::string& symbol) const;
    std::shared_ptr<Image> createShapeImage(const std::string& symbol) const;
    display::DisplayObjectPtr createComponent(const std::string& symbol) const;
    std::shared_ptr<ParticleSystem> createParticleSystem(const std::string& symbol) const;

    std::shared_ptr<display::Texture> getTexture(const std::string& name) const;
    std::shared_ptr<BitmapFont> font(const std::string& name) const;

    // The placed child of a symbol: created, then placed by its record.
    display::DisplayObjectPtr instantiate(const GpuBundlePlacing& placing) const;
    static void applyPlacing(display::DisplayObject& object, const GpuBundlePlacing& placing);

    // Frees the textures and forgets the fonts; objects made from it draw nothing after.
    void dispose();

private:
    GpuBundle() = default;
    const GpuBundleSymbol* find(const std::string& symbol, GpuSymbolKind kind, bool quiet = false) const;
    std::shared_ptr<BundleSprite> buildChildren(const std::string& symbol, const GpuBundleSymbol& s) const;

    std::string _name;
    std::shared_ptr<double> _fps = std::make_shared<double>(30);
    std::shared_ptr<const GpuBundleLayout> _layout;
    std::shared_ptr<display::AssetManager> _textures;
    std::map<std::string, std::shared_ptr<BitmapFont>> _fonts;
    std::map<std::string, ParticleSettings> _particles;
    bool _disposed = false;
};

}  // namespace zentrove::platform::gpu
