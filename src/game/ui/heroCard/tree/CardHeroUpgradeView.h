#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardHeroUpgradeSkillView;

// The skill-tree screen: the exp left to spend (figure and bar) against the
// exp the player had when it opened, the diamonds with the shop, the close
// button and the tree itself.
class CardHeroUpgradeView : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardHeroUpgradeView";
    static constexpr const char* SHOP_MODULE = "CModuleShop";
    static constexpr double EXP_BAR_WIDTH = 382;

    CardHeroUpgradeView(DisplayObjectPtr clip, std::vector<int> achievementIds);
    ~CardHeroUpgradeView() override;
    std::string className() const override { return NAME; }

    const CAccountInfo& account() const { return _account; }
    int64_t expAtBuild() const { return _expAtBuild; }
    CardHeroUpgradeSkillView* skillView() const { return _skillView.get(); }

    void showPool();
    void showDiamonds();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    DisplayObjectPtr _clip;
    std::vector<int> _achievementIds;
    CAccountInfo _account;
    int64_t _expAtBuild = 0;
    std::unique_ptr<CardHeroUpgradeSkillView> _skillView;
    platform::Subscriptions _listening;
};

}  // namespace zentrove
