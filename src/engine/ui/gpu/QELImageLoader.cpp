/*
 * Shows the texture of a file, taken from a process-wide table or loaded and then put there.
 * setImageSource gives up the old texture, then either shares an existing one at once or starts a
 * preload whose result goes through delivered to source, which swaps the place-holder for the
 * image and sends EVENT_IMAGE_COMPLETE. A view showing a table entry holds one count of it, given
 * back by _minusTextureCount on a new path, on dispose or on destruction. _ticket tells the
 * current preload from abandoned ones.
 */
#include "engine/ui/gpu/QELImageLoader.h"

#include <cctype>

#include "engine/utils/CToolLog.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/CompressedTexture.h"

namespace zentrove {

using platform::display::Texture;

namespace {
std::map<std::string, QELImageLoader::Shared>& table() {
    static std::map<std::string, QELImageLoader::Shared> shared;
    return shared;
}

bool isGtx(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    // Case is ignored, so "a.GTX" counts too. std::tolower needs a value in the unsigned char
    // range, hence the inner cast.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "gtx";
}
}  // namespace

QELImageLoader::QELImageLoader() = default;

QELImageLoader::~QELImageLoader() {
    // A view dropped without dispose still gives back its use.
    if (!_disposed) _minusTextureCount();
}

const QELImageLoader::Shared* QELImageLoader::sharedTexture(const std::string& path) {
    auto it = table().find(path);
    return it == table().end() ? nullptr : &it->second;
}

void QELImageLoader::resetSharedTextures() { table().clear(); }

void QELImageLoader::setImageSource(const std::string& path, platform::display::DisplayObjectPtr placeHolder) {
    if (placeHolder) {
        _diposePlaceHolder();
        _placeHolder = std::move(placeHolder);
    }
    if (path == _path) return;
    // This must run while _path still names the old file, as the count is looked up under it.
    _minusTextureCount();
    _path = path;
    if (_image) removeChild(_image);
    if (_placeHolder) addChild(_placeHolder);
    abandonPreload();
    auto it = table().find(path);
    if (it != table().end()) {
        ++it->second.count;
        source(it->second.texture);
        return;
    }
    // Starting from 0, loading A gives ticket 2 and then loading B gives 4, since abandonPreload
    // adds one as well; a late result for A carries 2 and is dropped.
    const std::uint64_t ticket = ++_ticket;
    if (isGtx(path)) {
        auto p = std::make_shared<QELGtxPreload>();
        // Stored before the call, because a result that comes within it clears _preload in
        // delivered.
        _preload = p;
        p->preload(path, QELGtxPreload::ErrorFirstCallback(
                             _guard.wrap([this, ticket, path](std::nullptr_t, platform::SharedBytes bytes) {
                                 if (ticket != _ticket || !bytes) return;
                                 std::string why;
                                 // Decoding is skipped when another view has already shared this
                                 // file; delivered then takes the shared texture.
                                 auto made = sharedTexture(path)
                                                 ? nullptr
                                                 : platform::display::CompressedTexture::decode(*bytes, &why);
                                 if (!made && !sharedTexture(path)) {
                                     CToolLog::o().warn("texture media/" + path + ": " + why);
                                     return;
                                 }
                                 delivered(ticket, made);
                             })));
    } else {
        auto p = std::make_shared<QCpuImagePreload>();
        _preload = p;
        p->preload(path, QCpuImagePreload::ErrorFirstCallback(
                             _guard.wrap([this, ticket, path](std::nullptr_t, QCpuImagePreload::BitmapPtr bitmap) {
                                 if (ticket != _ticket || !bitmap || !bitmap->bitmapData()) return;
                                 delivered(ticket, sharedTexture(path)
                                                       ? nullptr
                                                       : Texture::fromBitmapData(*bitmap->bitmapData()));
                             })));
    }
}

void QELImageLoader::delivered(std::uint64_t ticket, const std::shared_ptr<Texture>& made) {
    if (ticket != _ticket) return;
    _preload = std::monostate{};
    auto it = table().find(_path);
    if (it != table().end()) {
        // Another view made it meanwhile.
        ++it->second.count;
        source(it->second.texture);
        return;
    }
    if (!made) return;
    // Only a texture made here takes this view's choice; a shared one keeps how it was made.
    made->setMipMapping(_useMipMap);
    // The entry must exist before source runs, whose event may lead a listener to change the path
    // and give the count back. A second view that finishes loading the same file later raises the
    // count to 2.
    table()[_path] = Shared{1, made};
    source(made);
}

void QELImageLoader::source(const std::shared_ptr<Texture>& texture) {
    _texture = texture;
    if (!_image) {
        _image = std::make_shared<platform::gpu::Image>(texture);
    } else {
        _image->setTexture(texture);
        _image->readjustSize();
    }
    // Only taken off the display; it is kept so that the next path can show it again while
    // loading.
    if (_placeHolder) removeChild(_placeHolder);
    addChild(_image);
    dispatchEventWith(EVENT_IMAGE_COMPLETE);
}

void QELImageLoader::_minusTextureCount() {
    if (_texture && !_path.empty()) {
        auto it = table().find(_path);
        // The texture is compared too, since after resetSharedTextures the entry may be gone or
        // hold another texture.
        if (it != table().end() && it->second.texture == _texture) {
            if (--it->second.count <= 0) {
                it->second.texture->dispose();
                table().erase(it);
            }
        }
    }
    _texture.reset();
}

void QELImageLoader::abandonPreload() {
    if (auto* p = std::get_if<std::shared_ptr<QCpuImagePreload>>(&_preload)) (*p)->dispose();
    // This dispose does not stop the callback; raising the ticket below is what drops its late
    // result.
    if (auto* g = std::get_if<std::shared_ptr<QELGtxPreload>>(&_preload)) (*g)->dispose();
    _preload = std::monostate{};
    ++_ticket;
}

void QELImageLoader::_diposePlaceHolder() {
    if (!_placeHolder) return;
    removeChild(_placeHolder);
    _placeHolder->dispose();
    _placeHolder.reset();
}

void QELImageLoader::dispose() {
    if (_disposed) return;
    _disposed = true;
    // The place-holder is disposed once, below, whether on display or not.
    if (_placeHolder) removeChild(_placeHolder);
    GpuSprite::dispose();
    abandonPreload();
    _diposePlaceHolder();
    _minusTextureCount();
}

}  // namespace zentrove
