#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"

namespace zentrove {

class CAccountInfo;
class CHeroCardInfo;
class CardView;
namespace platform::display {
class TextField;
}

// The hero growth screen: the hero's face, stars, leadership and power with
// their bars, the exp pool and the diamonds; raising leadership and power,
// cutting a star, unlocking and choosing the faction, choosing the skill,
// resetting the hero and the doors to the skill tree, the portraits and the shop.
// Every change is made on the working card of "CHeroCard" once the server
// agreed, and stored with announcement, upon which the screen redraws.
class CardHeroEditView : public QCpuLayer {
public:
    static constexpr const char* MODULE_NAME = "CModuleHeroCardEdit";
    static constexpr const char* GUIDE = "gcard_hero_upgrade";
    static constexpr const char* GUIDE_CLIP = "cardheroupgrade";
    static constexpr double EXP_BAR_WIDTH = 382;
    static constexpr int MAX_ATTRIBUTE = 9;
    static constexpr int MIN_STARS = 3;
    static constexpr int FACTION_SKILL_POS = 15;
    static constexpr const char* ROUTE_LEADERSHIP = "main.heroCardHandler.upgradeHeroCardLeaderShip";
    static constexpr const char* ROUTE_POWER = "main.heroCardHandler.upgradeHeroCardPower";
    static constexpr const char* ROUTE_STAR = "main.heroCardHandler.subHeroCardMaxStar";
    static constexpr const char* ROUTE_SKILL_TREE = "main.heroCardHandler.upgradeHeroCardSkillTree";
    static constexpr const char* ROUTE_GROUP = "main.heroCardHandler.updateHeroCardGroupId";
    static constexpr const char* ROUTE_SKILL = "main.heroCardHandler.updateHeroCardSkillData";
    static constexpr const char* ROUTE_RESET = "main.heroCardHandler.resetHeroCard";
    static constexpr const char* ROUTE_RESET_FREE = "main.heroCardHandler.resetHeroCardVIP";
    static constexpr int ITEM_FACTION = 0;
    static constexpr int ITEM_SKILL = 80;

    CardHeroEditView(DisplayObjectPtr clip, std::shared_ptr<CAccountInfo> account,
                     std::shared_ptr<CHeroCardInfo> record, int freeResets);
    ~CardHeroEditView() override;
    std::string className() const override { return "CardHeroEditView"; }

    // The player's exp minus what the hero already spent (may be negative).
    static int64_t pool();
    // The working card of "CHeroCard" (none before one was stored).
    static const Card* workingCard();

    const DisplayObjectPtr& clip() const { return _clip; }
    DisplayObjectPtr part(const std::string& name) const;
    std::shared_ptr<platform::display::TextField> textField(const std::string& name) const;
    const std::shared_ptr<Json>& factionList() const { return _factions; }
    const std::shared_ptr<Json>& skillList() const { return _skills; }
    int freeResets() const { return _freeResets; }
    bool freeResetOffered() const { return _freeResets > 0; }
    const std::vector<DisplayObjectPtr>& stars() const { return _stars; }
    const std::shared_ptr<CardView>& cardFace() const { return _face; }
    const std::shared_ptr<CAccountInfo>& account() const { return _account; }
    const std::shared_ptr<CHeroCardInfo>& record() const { return _record; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _wire(const std::string& name, void (CardHeroEditView::*action)());
    void _setText(const std::string& name, const std::string& text);
    void _refreshAccount();
    void _refreshAll();
    void _showPool();
    void _drawStars();
    void _setBar(const std::string& name, int frame);
    void _buildFactionList();
    void _refreshFactionLabel();
    void _refreshSkillList();
    void _wireReset();
    void _startGuide();
    void _endGuide();

    void onClose();
    void onLeadership();
    void onPower();
    void onStar();
    void onFaction();
    void onSkill();
    void onReset();
    void onShop();
    void onSkillTree();
    void onCardFace();
    void openPhotoEdit();
    void onPick(const Json& item);
    void _raise(bool leadership);
    void _unlockFaction();
    void _chooseFaction(const Json& item);
    void _chooseSkill(const Json& item);
    void _diamondReset();
    void _freeReset();
    void _reinitialise();
    // The working card changed: stored again, announced.
    static void _store(const Card& card);
    void _ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply);

    DisplayObjectPtr _clip;
    std::shared_ptr<CAccountInfo> _account;
    std::shared_ptr<CHeroCardInfo> _record;
    int _freeResets = 0;
    std::shared_ptr<CardView> _face;
    std::shared_ptr<Json> _factions;
    std::shared_ptr<Json> _skills;
    std::vector<DisplayObjectPtr> _stars;
    DisplayObjectPtr _guideClip;
    bool _inGuide = false;
    std::shared_ptr<ParamRef::Callback> _pickHandle;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onHeroCard;
    platform::Listener _onUserInfo;
    platform::Listener _onFace;
    platform::Guard _guard;
};

}  // namespace zentrove
