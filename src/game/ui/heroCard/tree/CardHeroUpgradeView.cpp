/*
 * Builds the skill-tree screen on a ready-made clip and keeps its figures current. Setup reads the
 * account first, since the diamonds, the exp pool and the figure at opening are all taken from it.
 * After that the screen is driven by bus events: hero card data redraws the tree, a cost update
 * redraws the pool, and user data renews the account and the diamonds.
 */
#include "game/ui/heroCard/tree/CardHeroUpgradeView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/module/heroCard/CModuleHeroCardUpgrade.h"
#include "game/ui/heroCard/tree/CardHeroUpgradeSkillView.h"
#include "game/ui/heroCard/tree/HeroTreeArt.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[CardHeroUpgradeView] ") + what); }

}  // namespace

CardHeroUpgradeView::CardHeroUpgradeView(DisplayObjectPtr clip, std::vector<int> achievementIds)
    : QCpuLayer(NAME), _clip(std::move(clip)), _achievementIds(std::move(achievementIds)) {}

CardHeroUpgradeView::~CardHeroUpgradeView() = default;

void CardHeroUpgradeView::onInitialize() {
    // Without a clip the method leaves before anything is wired: no listeners, no skill view, and
    // the exp at opening stays 0.
    if (!_clip) {
        warn("no clip: the skill tree shows nothing");
        QCpuLayer::onInitialize();
        return;
    }
    addChild(_clip);
    _account.initWithData(CEngine::getData("CDataUserInfo"));
    if (auto b = HeroTreeArt::part(_clip, "close_btn"))
        _listening.listen(*b, MouseEvent::CLICK, [] { CEngine::exitModule(CModuleHeroCardUpgrade::NAME); });
    else warn("the clip has no close_btn");
    if (auto b = HeroTreeArt::part(_clip, "buyBtn"))
        _listening.listen(*b, MouseEvent::CLICK, [] { CEngine::enterModule(SHOP_MODULE); });
    else warn("the clip has no buyBtn");
    showDiamonds();

    _skillView = std::make_unique<CardHeroUpgradeSkillView>(HeroTreeArt::part(_clip, "skill_view"), _achievementIds);
    _skillView->initView();

    auto& bus = CEventBus::sharedBus();
    _listening.listen(bus, CDataEventConsts::KDataHeroCard, [this] {
        if (_skillView) _skillView->refreshView();
    });
    // HeroCardSkillTreeNode dispatches this event after it has raised the spent exp, so the pool
    // is drawn from the new total.
    _listening.listen(bus, CEventConsts::KCostExpUpdate, [this] { showPool(); });
    _listening.listen(bus, CDataEventConsts::KDataUserInfo, [this] {
        // Starting from a fresh object leaves nothing of the former account behind.
        _account = CAccountInfo();
        _account.initWithData(CEngine::getData("CDataUserInfo"));
        showDiamonds();
    });
    // The bounds sit just inside the int64_t range, because casting a double beyond it is
    // undefined. An infinite or not-a-number exp becomes 0, and 1234.7 becomes 1234.
    const double exp = std::isfinite(_account.exp) ? std::clamp(std::floor(_account.exp), -9.0e18, 9.0e18) : 0;
    _expAtBuild = static_cast<int64_t>(exp);
    showPool();
    // Last: the walk gives every part that listens for clicks, the nodes too, its sound.
    QCpuLayer::onInitialize();
}

void CardHeroUpgradeView::showDiamonds() {
    if (auto tf = HeroTreeArt::field(_clip, "diamondText"))
        CFontUtils::setEmbeddedFonts(
            *tf, CToolNumberChange::numberToString(_account.diamond, CToolNumberChange::DIAMOND_CHANGE_MIN));
}

// Only the left figure and the bar follow the pool; the figure after the slash is the exp noted at
// opening. Each part is looked up by itself, so a missing one leaves the others working.
void CardHeroUpgradeView::showPool() {
    const int64_t pool = CHeroCard::pool(_account.exp);
    if (auto tf = HeroTreeArt::field(_clip, "exp_pool_text"))
        CFontUtils::setEmbeddedFonts(*tf,
                                     CToolNumberChange::numberToString(Json(pool), CToolNumberChange::EXP_CHANGE_MIN));
    if (auto tf = HeroTreeArt::field(_clip, "all_exp_value_text"))
        CFontUtils::setEmbeddedFonts(*tf, std::string("/ ").append(CToolNumberChange::numberToString(
                                              Json(_expAtBuild), CToolNumberChange::EXP_CHANGE_MIN)));
    if (auto mask = HeroTreeArt::part(_clip, "expbar/barMask"))
        mask->setWidth(CHeroCard::poolBarWidth(pool, _account.exp, EXP_BAR_WIDTH));
}

void CardHeroUpgradeView::onDispose() {
    // The subscriptions go first, so no bus event reaches the screen while its skill view is being
    // released.
    _listening.clear();
    _skillView.reset();
    QCpuLayer::onDispose();
}

}  // namespace zentrove
