#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CAccountInfo;
class CHeroCardInfo;
class CardHeroEditView;
class QCpuLayerScene;

// The hero growth screen: loads its art, the free resets left, the exp already
// spent on the hero and the hero card itself, all at once; only when every
// one of them arrived is the screen pushed on a classic scene of its own.
// Parameter: none, or a list of one function, called once the scene is pushed.
class CModuleHeroCardEdit : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHeroCardEdit";
    static constexpr const char* BUNDLE = "card_hero_edit.bundle";
    static constexpr const char* CLASS_NAME = "card.hero.edit";
    static constexpr const char* PHOTO_BUNDLE = "card_hero_photo_edit.bundle";
    static constexpr const char* PHOTO_CLASS = "herocard.photo.editview";
    static constexpr const char* ROUTE_FREE_RESETS = "main.vipHandler.getUserFreeResetHeroLeftTimes";
    static constexpr const char* ROUTE_COST_EXP = "main.heroCardHandler.getCostExp";
    static constexpr const char* ROUTE_HERO_CARD = "main.heroCardHandler.getHeroCard";

    CModuleHeroCardEdit();
    ~CModuleHeroCardEdit() override;

    const std::shared_ptr<CardHeroEditView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    int freeResetCount() const { return _freeResets; }
    bool loading() const { return _pending; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _loaded(const std::vector<Json>& args);
    void _failed(const Json& error);
    void _takeDown();

    std::shared_ptr<CAccountInfo> _account;
    std::shared_ptr<CHeroCardInfo> _record;
    int _freeResets = 0;
    Json _callback;
    std::shared_ptr<CardHeroEditView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    bool _pending = false;
    LoadingHold _loading;
    // Reset on exit: art and replies that come later build nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
