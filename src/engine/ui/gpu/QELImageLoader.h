#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/gpu/QELGtxPreload.h"
#include "platform/Guard.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"

namespace zentrove {

// A GPU node showing one picture or compressed texture (".gtx") by file name
// relative to "media/". Views showing one file share one texture, counted by
// use and disposed when the last view lets go.
class QELImageLoader : public platform::gpu::GpuSprite {
public:
    static inline const std::string EVENT_IMAGE_COMPLETE = "EVENT_IMAGE_COMPLETE";
    // For listeners only: a failed load leaves the place-holder and sends nothing.
    static inline const std::string EVENT_IMAGE_FAIL = "EVENT_IMAGE_FAIL";

    struct Shared {
        int count = 0;
        std::shared_ptr<platform::display::Texture> texture;
    };

    QELImageLoader();
    ~QELImageLoader() override;
    std::string className() const override { return "QELImageLoader"; }

    void dispose() override;
    void setImageSource(const std::string& path, platform::display::DisplayObjectPtr placeHolder = nullptr);
    // The GPU image, or none before the first show.
    const std::shared_ptr<platform::gpu::Image>& image() const { return _image; }
    bool useMipMap() const { return _useMipMap; }
    void setUseMipMap(bool value) { _useMipMap = value; }
    const std::string& path() const { return _path; }

    // The shared texture of a file name, or none (for checks and tests).
    static const Shared* sharedTexture(const std::string& path);
    // Forgets the table without freeing anything (a fresh start in tests).
    static void resetSharedTextures();

private:
    void _diposePlaceHolder();
    void _minusTextureCount();
    void source(const std::shared_ptr<platform::display::Texture>& texture);
    void abandonPreload();
    void delivered(std::uint64_t ticket, const std::shared_ptr<platform::display::Texture>& made);

    std::variant<std::monostate, std::shared_ptr<QCpuImagePreload>, std::shared_ptr<QELGtxPreload>> _preload;
    std::uint64_t _ticket = 0;  // which preload is current; a delivery within the call counts too
    std::string _path;
    std::shared_ptr<platform::gpu::Image> _image;
    platform::display::DisplayObjectPtr _placeHolder;
    std::shared_ptr<platform::display::Texture> _texture;
    bool _useMipMap = false;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove
