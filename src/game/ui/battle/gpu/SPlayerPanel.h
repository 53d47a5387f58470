/*
 * Declares a panel that keeps two things apart: the figures last set, and the display objects that
 * show them. The display objects are empty until initialize has built the content, and stay empty
 * if the sprite is not found, so callers of the accessors must allow for null. The player may be
 * set before or after that.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/ui/ViewRef.h"
#include "engine/ui/gpu/QELLayer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class Player;
class PlayerPanel;
class QELImageLoader;

namespace platform::ui {
class Button;
}
namespace platform::gpu {
class BundleSprite;
class GpuTextField;
class Image;
}  // namespace platform::gpu

// The GPU twin of a player panel: name, head, life and soldier figures with
// their bars, the turn marks and the profile button.
class SPlayerPanel : public QELLayer {
public:
    static constexpr unsigned LIFE_HIGH_COLOR = 0x00A8FF;
    static constexpr unsigned LIFE_MID_COLOR = 0xFFFFFF;
    static constexpr unsigned LIFE_LOW_COLOR = 0xFF1D1D;

    // className names the bundle sprite to show, and is also passed to the base layer.
    SPlayerPanel(PlayerPanel* playerPanel, const std::string& className);
    ~SPlayerPanel() override;
    // Fixed for the type; the sprite name given to the constructor is returned by gpuClassName.
    std::string className() const override { return "SPlayerPanel"; }

    void refreshWithPlayerData(std::shared_ptr<Player> player);
    // Both setters can be called without a player; the matching bar then counts as full.
    void setLife(double v);
    void setSoldier(double v);
    // The value as it was set, neither rounded nor limited; rounding applies to the label.
    double life() const { return _life; }
    double soldier() const { return _soldier; }
    // The shown share of each bar (0 .. 1).
    double lifeFraction() const { return _lifeFraction; }
    double soldierFraction() const { return _soldierFraction; }

    // Expects the rounded life: above 12 is high, 5 to 12 middle, below 5 low.
    static unsigned lifeColor(long long n);
    const std::shared_ptr<QELImageLoader>& head() const { return _head; }
    const std::string& gpuClassName() const { return _className; }
    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    const std::shared_ptr<platform::gpu::GpuTextField>& lifeLabel() const { return _lifeLabel; }
    const std::shared_ptr<platform::gpu::GpuTextField>& remainSoldierLabel() const { return _remainSoldierLabel; }
    const std::shared_ptr<platform::ui::Button>& playerInfoButton() const { return _playerInfoButton; }
    const std::shared_ptr<Player>& player() const { return _player; }
    // The owning classic panel; none once it has gone.
    PlayerPanel* playerPanel() const { return _playerPanel.get(); }
    // Cuts the link to the classic panel, after which playerPanel returns null; the display
    // objects are left alone.
    void detach() { _playerPanel.reset(); }

protected:
    void initialize() override;

private:
    void build();
    void drawHead();

    ViewRef<PlayerPanel> _playerPanel;
    std::string _className;
    std::shared_ptr<platform::gpu::BundleSprite> _content;
    std::shared_ptr<platform::gpu::GpuTextField> _lifeLabel, _remainSoldierLabel, _nameLabel;
    std::shared_ptr<platform::gpu::Image> _lifeBar, _soldierBar;
    // Uncut widths of the bars, read once in build; the shares are applied to these and not to the
    // current width.
    double _lifeBarWidth = 0, _soldierBarWidth = 0;
    std::shared_ptr<QELImageLoader> _head;
    std::shared_ptr<platform::ui::Button> _playerInfoButton;
    // Kept so that build can show a player who was set before the content existed.
    std::shared_ptr<Player> _player;
    double _life = 0, _soldier = 0;
    // Start at 1, so a bar reads as full until a figure is set.
    double _lifeFraction = 1, _soldierFraction = 1;
    platform::Listener _onHead;
};

}  // namespace zentrove
