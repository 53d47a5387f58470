#pragma once
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove::platform::ui {

// The base of the UI kit's controls: set up once (initialize) before its first
// layout, then laid out again (draw) whenever something was invalidated. A
// control validates when it reaches the GPU stage, before it is drawn, and
// whenever someone asks (validate).
class Control : public gpu::GpuSprite {
public:
    static constexpr const char* INVALIDATION_FLAG_ALL = "all";
    static constexpr const char* INVALIDATION_FLAG_STATE = "state";
    static constexpr const char* INVALIDATION_FLAG_SIZE = "size";
    static constexpr const char* INVALIDATION_FLAG_SKIN = "skin";

    Control();
    std::string className() const override { return "FeathersControl"; }

    bool isInitialized() const { return _initialized; }
    // Marks a part to be laid out again at the next validation.
    void invalidate(const std::string& flag = INVALIDATION_FLAG_ALL);
    bool isInvalid(const std::string& flag = "") const;
    // Initialises once, then lays out what was invalidated.
    void validate();
    // An invalid control is laid out when next drawn, so it never hashes as unchanged.
    void hashContent(display::ContentHash& h) const override;

    bool isEnabled() const { return _enabled; }
    virtual void setIsEnabled(bool v);

    double minTouchWidth() const { return _minTouchWidth; }
    void setMinTouchWidth(double v) { _minTouchWidth = v; }
    double minTouchHeight() const { return _minTouchHeight; }
    void setMinTouchHeight(double v) { _minTouchHeight = v; }

    // An explicit size replaces the measured one (no scaling).
    void setWidth(double w) override;
    void setHeight(double h) override;
    double explicitWidth() const { return _explicitWidth; }
    double explicitHeight() const { return _explicitHeight; }
    display::Rectangle localBounds() const override;
    // With the quick hit area on, the control itself takes touches anywhere in
    // its bounds, widened about their centre to the minimum touch size; off
    // (the default), its children take them as in any sprite.
    bool isQuickHitAreaEnabled() const { return _quickHitArea; }
    void setIsQuickHitAreaEnabled(bool v) { _quickHitArea = v; }
    display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override;
    // The touch area in local coordinates.
    display::Rectangle touchArea() const;

protected:
    virtual void initialize() {}
    virtual void draw() {}
    // The size when none was set.
    virtual display::Rectangle measuredBounds() const { return GpuSprite::localBounds(); }
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;

    bool _enabled = true;
    double _explicitWidth = -1;
    double _explicitHeight = -1;

private:
    bool _initialized = false;
    bool _validating = false;
    std::string _invalid;  // flags joined; "all" when everything
    double _minTouchWidth = 0;
    double _minTouchHeight = 0;
    bool _quickHitArea = false;
    Listener _onStage;
};

}  // namespace zentrove::platform::ui
