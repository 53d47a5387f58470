#pragma once
#include <memory>
#include <optional>

#include "engine/module/CModuleBase.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardShowView;
namespace platform::classic {
class ClassicClass;
}

// Card details: one panel on the above layer of the running classic scene,
// entered with the card itself (an optional "callback" reference run after
// the exit) or with {card, showUpgrade, showGuide, inShop, tweenEnable}.
class CModuleCardShow : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardShow";
    static constexpr const char* EXIT_MODULE = "qelt.game.module.cardShow.exit";
    static constexpr const char* BUNDLE = "cardshow.bundle";
    static constexpr const char* CLASS_NAME = "qelt.cardShow";

    CModuleCardShow();
    ~CModuleCardShow() override;

    const std::optional<Card>& cardInfo() const { return _cardInfo; }
    void setCardInfo(const std::optional<Card>& card) { _cardInfo = card; }
    const std::shared_ptr<CardShowView>& view() const { return _view; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void show(const platform::classic::ClassicClass& cls);

    std::optional<Card> _cardInfo;
    Json _params;
    Json _callback;
    std::shared_ptr<CardShowView> _view;
    // Reset on exit: art that comes after the panel was closed shows nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
