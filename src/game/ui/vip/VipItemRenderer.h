#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/vip/VipBriefItemRenderer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class QCpuImageLoader;

// One line of the VIP panel ("game.vip.item"): the overview's parts plus the
// picture (an icon frame or a card's head, which opens the card) and the
// claim part (the claim button, or the mark of today's claim).
class VipItemRenderer : public VipBriefItemRenderer {
public:
    static constexpr const char* ART = "game.vip.item";
    static constexpr double HEAD_SCALE = 0.53;
    using Claim = std::function<void(const Json& row)>;

    explicit VipItemRenderer(Claim onClaim = nullptr);
    std::string className() const override { return "VipItemRenderer"; }

    void refreshData() override;
    void destroy() override;
    const std::shared_ptr<QCpuImageLoader>& head() const { return _head; }

private:
    void drawPicture();
    void drawClaim();

    Claim _onClaim;
    std::shared_ptr<QCpuImageLoader> _head;
    double _nameX = 0;
    double _nameLeft = 0;
    platform::Listener _onButton;
    platform::Listener _onHead;
};

}  // namespace zentrove
