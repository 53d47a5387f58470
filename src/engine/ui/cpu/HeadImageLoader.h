#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

// A player's head picture at a fixed size, with the VIP frame over it.
class HeadImageLoader : public QCpuImageLoader {
public:
    static constexpr const char* VIP_CLASS = "qel.game.ui.vip.frame";
    static constexpr const char* VIP_BUNDLE = "main.bundle";
    using Callback = std::function<void()>;

    HeadImageLoader(double w, double h, int vipLevel = -1, Callback cb = nullptr);
    std::string className() const override { return "HeadImageLoader"; }

    // None gives -1; the frame follows at the next picture or setImageSource.
    void setVip(std::optional<int> viplevel);
    int vipLevel() const { return _vipLevel; }
    // The VIP frame clip, or none when none was ever needed.
    std::shared_ptr<platform::display::MovieClip> getVipMC() const { return _vipmc; }
    void setImageSource(const std::string& value, DisplayObjectPtr placeHolder = nullptr) override;

protected:
    void onImagePut() override;

private:
    void drawVip();

    double _w;
    double _h;
    int _vipLevel;
    std::shared_ptr<platform::display::MovieClip> _vipmc;
    Callback _cb;
};

}  // namespace zentrove
