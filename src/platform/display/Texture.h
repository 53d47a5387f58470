#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Rectangle.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace zentrove::platform::display {

class BitmapData;

// Pixels that can be drawn: a root texture keeps its source pixels (so it can be
// made again after a lost context), a sub-texture is a region of its parent
// (an atlas entry). The drawing handle is made on first use by the renderer.
class Texture {
public:
    // Takes ownership of the surface; none gives none.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    static std::shared_ptr<Texture> fromBitmapData(const BitmapData& data);
    // A region of parent, in the parent's pixels; clipped to the parent.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region);

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    double width() const { return _frame.width; }
    double height() const { return _frame.height; }
    // The region in the root texture's pixels.
    const Rectangle& frame() const { return _frame; }
    const Texture& root() const { return _parent ? _parent->root() : *this; }
    Texture& root() { return _parent ? _parent->root() : *this; }
    // The source pixels of the root (none for render textures); made again from their source
    // when they were dropped on upload.
    SDL_Surface* surface() const { return root().pixels(); }
    // Pixels that can be made again from elsewhere (the file they were decoded from) need not
    // stay beside the renderer's copy: they are dropped once a drawing handle is made, and
    // reload makes them again whenever a handle or the pixels are wanted later. Not with mipmaps,
    // which are made from the pixels.
    void dropPixelsOnUpload(std::function<SDL_Surface*()> reload);
    // Whether the root holds its source pixels now (tests and measurements).
    bool holdsPixels() const { return root()._surface != nullptr; }

    // The root's ARGB8888 pixels where they are held now, never made again for this: its own,
    // else the renderer's when its drawing handle there is a picture in memory (on the software
    // renderer a streaming texture's lock hands out the very pixels it draws from). None when
    // neither is at hand. Read only, and only while it lives (it keeps the handle locked).
    class HeldPixels {
    public:
        HeldPixels(const Texture& texture, SDL_Renderer* renderer);
        ~HeldPixels();
        HeldPixels(const HeldPixels&) = delete;
        HeldPixels& operator=(const HeldPixels&) = delete;
        const void* pixels() const { return _pixels; }
        int width() const { return _w; }
        int height() const { return _h; }
        int pitch() const { return _pitch; }

    private:
        const void* _pixels = nullptr;
        int _w = 0, _h = 0, _pitch = 0;
        SDL_Texture* _locked = nullptr;
    };

    SDL_Texture* handle(SDL_Renderer* renderer);

    // Mipmaps: the root's picture halved again and again, for drawing it small
    // without shimmer. Only textures with source pixels have them.
    bool mipMapping() const { return root()._mipMapping; }
    void setMipMapping(bool on);
    // Level k (1 = half size) of the root, made on first use; none past the
    // last level (a side of one pixel) or without mipmaps.
    std::shared_ptr<Texture> mipLevel(int k);
    // Frees pixels and handle; the texture then draws nothing.
    virtual void dispose();
    bool disposed() const { return root()._disposed; }
    // Counts drawings into the pixels (render textures).
    uint64_t contentVersion() const { return root()._contentVersion; }

    // Drops every drawing handle: forgotten when the renderer is gone (it freed
    // them), destroyed when its context was lost and the handles are stale.
    static void forgetAllHandles();
    static void releaseAllHandles();

protected:
    Texture();
    virtual SDL_Texture* makeHandle(SDL_Renderer* renderer);
    void forgetHandle() {
        _handle = nullptr;
        _owner = nullptr;
        _handlePixels = nullptr;
    }
    void releaseHandle();
    SDL_Surface* pixels() const;

    mutable SDL_Surface* _surface = nullptr;
    std::function<SDL_Surface*()> _reload;
    SDL_Texture* _handle = nullptr;
    SDL_Renderer* _owner = nullptr;
    // Where the handle's pixels lay when they were written, when the renderer holds them in memory.
    void* _handlePixels = nullptr;
    int _handlePitch = 0;
    std::shared_ptr<Texture> _parent;
    Rectangle _frame;
    bool _disposed = false;
    uint64_t _contentVersion = 0;
    bool _mipMapping = false;
    std::vector<std::shared_ptr<Texture>> _mips;
};

}  // namespace zentrove::platform::display
