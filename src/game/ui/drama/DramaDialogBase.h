#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/drama/DramaEntry.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class QELImageLoader;
class HeadImageLoader;

namespace platform::display {
class TextField;
}

// What the drama's dialog views share: one clip of the drama bundle made when
// the view first reaches the stage, the entry shown, and the end of an entry
// (hidden, then the bus event that the drama goes on). Disposing the view
// cancels its timers, tweens and tap.
class DramaDialogBase : public QCpuLayer {
public:
    static constexpr const char* BUNDLE = "drama.bundle";

    DramaDialogBase(const std::string& nodeName, std::string linkage);
    ~DramaDialogBase() override;

    const std::string& linkage() const { return _linkage; }
    const DramaEntry& entry() const { return _entry; }
    // The clip, or none when the bundle lacks it.
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }

    virtual void setInfo(const DramaEntry& entry);
    // Visible; a view without its art ends the entry on the next frame, so the drama never waits on it.
    virtual void show();

    // The GPU background of the entry shown, or none.
    const std::shared_ptr<QELImageLoader>& gpuBackground() const { return _gpuBg; }
    // The text with every backslash-"n" pair turned into a line break.
    static std::string withLineBreaks(const std::string& text);
    // Whether a background path is a compressed texture for the GPU tree.
    static bool isGpuBackground(const std::string& bg) { return bg.find("gtx", 1) != std::string::npos; }

protected:
    void onInitialize() override;
    void onDispose() override;
    // Makes the clip when it is not there yet (also before the view reaches the stage); false without it.
    bool ensureClip();
    // Hides the view, then announces that the drama goes on.
    void finish();
    // A child of the clip by names joined with "/", or none.
    platform::display::DisplayObjectPtr part(const std::string& path) const;
    platform::display::TextField* textPart(const std::string& path) const;
    // The entry's title in the optional title clip; an entry without one shows no empty plate.
    void showTitle(const std::string& title);
    // Taps on the whole view call onTap from now on (until disarmed or disposed).
    void armTap();
    void disarmTap() { _tap.reset(); }
    virtual void onTap() {}
    // The tweens this view started on one of its parts, stopped.
    void stopTweensOf(const platform::display::DisplayObjectPtr& part);

    // An entry's background (a file under media/): a compressed texture ("gtx" after the
    // first character) on the running GPU scene's above layer, for this entry only;
    // any other picture beneath the clip, kept until the view goes.
    void putBackground(const std::string& bg);
    // The GPU background of the entry, removed and disposed.
    void dropGpuBackground();

    DramaEntry _entry;
    platform::OwnedTimers _timers;

private:
    std::string _linkage;
    platform::display::DisplayObjectPtr _clip;
    bool _clipMissing = false;  // logged once
    platform::Subscription _tap;
    std::shared_ptr<QELImageLoader> _gpuBg;
    int _classicBackgrounds = 0;
};

}  // namespace zentrove
