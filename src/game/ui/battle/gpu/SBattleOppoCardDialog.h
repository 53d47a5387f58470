#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Timers.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

class Card;
class SSmallCardView;

// Shows the card the opponent has just committed, over a veil, for 3 s or
// until confirmed; the classic layer is hidden meanwhile.
class SBattleOppoCardDialog : public QELSprite {
public:
    static constexpr const char* NAME = "SBattleOppoCardDialog";
    static constexpr const char* SPRITE = "spr_selectCardDialog";
    static constexpr int CLOSE_DELAY_MS = 3000;

    SBattleOppoCardDialog();
    ~SBattleOppoCardDialog() override;
    std::string className() const override { return NAME; }

    // Opens on the running paired scene's GPU above-layer; onConfirm runs once, on close.
    void popWithData(std::shared_ptr<Card> cardInfo, std::function<void()> onConfirm = nullptr);
    // {soldierNum, abuse, inspire} of the opponent's choice.
    void showSoldierNum(const Json& choose);
    void refreshWithData(std::shared_ptr<Card> cardInfo);
    void close();
    void dispose() override;

    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    void setContent(std::shared_ptr<platform::gpu::BundleSprite> content) { _content = std::move(content); }
    const std::shared_ptr<SSmallCardView>& smallCard() const { return _smallCard; }
    const std::shared_ptr<platform::gpu::GpuTextField>& soldierText() const { return _soldierText; }
    bool timerRunning() const { return _timer.has_value(); }

protected:
    void onInitialize() override;
    virtual void _onConfirm(platform::Event& event);

private:
    void build();
    void cancelTimer();

    std::shared_ptr<platform::gpu::BundleSprite> _content;
    std::shared_ptr<SSmallCardView> _smallCard;
    std::shared_ptr<platform::gpu::GpuTextField> _soldierText;
    std::function<void()> _onConfirmFn;
    std::optional<platform::TimerId> _timer;
    bool _built = false;
    bool _closed = false;
    bool _disposed = false;
    platform::Listener _onConfirmTap;
    platform::Guard _guard;
};

}  // namespace zentrove
