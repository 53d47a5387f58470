#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class CAccountInfo;
class CardHeroUpgradeView;
class CHeroCardInfo;
class QCpuLayerScene;

// The hero's skill tree over the hero growth screen. It gathers the exp
// already spent, the hero card (when the caller did not hand it over) and the
// player's finished achievements, then shows the tree in a classic scene of
// its own. Parameter {heroCard, playerData} (references to the growth screen's
// shared hero record and account snapshot) or none.
class CModuleHeroCardUpgrade : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHeroCardUpgrade";
    static constexpr const char* BUNDLE = "card_hero_upgrade.bundle";
    static constexpr const char* CLASS_NAME = "card.hero.upgrade.view";
    static constexpr const char* ROUTE_COST_EXP = "main.heroCardHandler.getCostExp";
    static constexpr const char* ROUTE_HERO_CARD = "main.heroCardHandler.getHeroCard";
    static constexpr const char* ROUTE_ACHIEVEMENTS = "main.userAchievementHandler.getUserAchievementInfo2";
    // Shown for a failed spent-exp request that carries no message of the server's.
    static constexpr const char* NETWORK_ERROR_KEY = HeroReply::NETWORK_TEXT_KEY;

    CModuleHeroCardUpgrade();
    ~CModuleHeroCardUpgrade() override;

    void enter(const Params& params = nullptr) override;

    bool clipLoaded() const { return _clipLoaded; }
    bool costExpLoaded() const { return _costExpLoaded; }
    bool heroLoaded() const { return _heroLoaded; }
    bool achievementsLoaded() const { return _achievementsLoaded; }
    const std::vector<int>& achievementIds() const { return _achievementIds; }
    const std::shared_ptr<CHeroCardInfo>& heroCard() const { return _hero; }
    // The shown frame and its scene (none while loading and after the exit).
    const std::shared_ptr<CardHeroUpgradeView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onClass();
    void onCostExp(const Json& reply);
    void onHeroCard(const Json& reply);
    void onAchievements(const Json& reply);
    void completionTest();
    // A failed entry: the overlay goes, the optional message shows and the module leaves.
    void fail(const std::string& message);
    void takeDown();

    bool _clipLoaded = false;
    bool _costExpLoaded = false;
    bool _heroLoaded = false;
    bool _achievementsLoaded = false;
    std::shared_ptr<CHeroCardInfo> _hero;
    std::shared_ptr<CAccountInfo> _playerData;
    platform::display::DisplayObjectPtr _clip;
    std::vector<int> _achievementIds;
    std::shared_ptr<CardHeroUpgradeView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // Set while the enter hook runs, and when a failure came inside it.
    bool _entering = false;
    bool _failedEntering = false;
    LoadingHold _loading;
    // Reset on exit: art and replies that come back later do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
