/*
 * Lets the player change the working hero card: faction, skill, leadership, power, stars and full
 * resets. Each change follows one path: a tap leads to a question or the option picker, then
 * _ask() sends the request, and only an accepted reply edits a copy of the card and hands it to
 * _store(). The card lives in the CHeroCard data module and the exp spent in that class's static
 * counters, so the view reads both anew at each step. Bus events for hero card and user info
 * redraw the screen, and onClose() writes the result back to the player's owned card.
 */
#include "game/ui/heroCard/edit/CardHeroEditView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "game/data/TableValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/card/CardView.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/heroCard/photo/CardHeroPhotoEditView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* kBundle = "card_hero_edit.bundle";
constexpr const char* kLightStar = "hero.card.lightStar";
constexpr const char* kEmptyStar = "hero.card.emptyStar";
constexpr double kCardScale = 0.7;
constexpr double kSkillFontSize = 18;

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, std::move(params));
}

void logError(const std::string& what) { CToolLog::o().error(std::string("[CardHeroEditView] ") + what); }

// The fraction is dropped before formatting, so 1234.9 is passed on as 1234. The value must be
// finite and fit a long long, since the cast is undefined otherwise; _raise() therefore runs
// validPrice() first.
std::string abbreviated(double value, long long threshold) {
    return CToolNumberChange::numberToString(Json(static_cast<long long>(std::floor(value))),
                                             static_cast<double>(threshold));
}

// The text of a reply's failure, or the fallback when the server gave none.
void showFailure(const Json& reply, const std::string& fallback = "") {
    std::string msg = HeroReply::message(reply);
    if (msg.empty()) msg = fallback;
    logError("the server refused: " + reply.dump());
    // With neither a server message nor a fallback no box opens, and the log entry is the only
    // trace.
    if (!msg.empty()) MessageBox::popWithData(msg);
}

// A choice's reply: true for "ok"; otherwise its failure, or "fail!", is shown.
bool choiceTaken(const Json& reply) {
    // Failure is tested first so that the server's own message wins over the bare "fail!".
    if (HeroReply::failed(reply)) {
        showFailure(reply);
        return false;
    }
    if (!HeroReply::ok(reply)) {
        MessageBox::popWithData("fail!");
        return false;
    }
    return true;
}

CHeroCard* heroData() { return CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard"); }

// A price read from a table: NaN and negative prices are no prices.
bool validPrice(double price) { return std::isfinite(price) && price >= 0; }

// A missing row gives null, but an empty cell in an existing row gives "", the same value
// _chooseSkill() writes when it clears a field.
Json rowCell(const Json* row, const char* key) {
    if (!row || !row->is_object()) return nullptr;
    const auto& v = TableValue::cell(*row, key);
    return v.is_null() ? Json("") : v;
}

}  // namespace

CardHeroEditView::CardHeroEditView(DisplayObjectPtr clip, std::shared_ptr<CAccountInfo> account,
                                   std::shared_ptr<CHeroCardInfo> record, int freeResets)
    : QCpuLayer("CardHeroEditView"),
      _clip(std::move(clip)),
      _account(std::move(account)),
      _record(std::move(record)),
      _freeResets(freeResets),
      _factions(std::make_shared<Json>(Json::array())),
      _skills(std::make_shared<Json>(Json::array())) {
    // Later code dereferences both pointers without a check, so a null argument is replaced by an
    // empty object here.
    if (!_account) _account = std::make_shared<CAccountInfo>();
    if (!_record) _record = std::make_shared<CHeroCardInfo>();
}

CardHeroEditView::~CardHeroEditView() = default;

CardHeroEditView::DisplayObjectPtr CardHeroEditView::part(const std::string& name) const {
    return display::findDescendant(_clip, name);
}

// Null both when the part is missing and when it is no text field, so callers need a single test.
std::shared_ptr<display::TextField> CardHeroEditView::textField(const std::string& name) const {
    return std::dynamic_pointer_cast<display::TextField>(part(name));
}

// The card belongs to the data module, and _store() may replace it. Callers therefore fetch it
// again after every question or reply and never keep the pointer across one.
const Card* CardHeroEditView::workingCard() {
    auto* data = heroData();
    return data ? data->card() : nullptr;
}

// Takes exp from the engine's current user data, not from _account, and counts a missing value as
// 0.
int64_t CardHeroEditView::pool() {
    return CHeroCard::pool(TableValue::numberOr(TableValue::cell(CEngine::getData("CDataUserInfo"), "exp"), 0));
}

// Every edit of the working card ends here: the caller copies the card, changes the copy and hands
// it over whole. Without the data module the change is dropped.
void CardHeroEditView::_store(const Card& card) {
    if (auto* data = heroData()) data->setCard(card, true);
}

void CardHeroEditView::_setText(const std::string& name, const std::string& text) {
    if (auto tf = textField(name)) CFontUtils::setEmbeddedFonts(*tf, text);
}

// The raw target and its listener are kept as a pair so that onDispose() can remove that very
// listener. _clip holds the art, which keeps the pointer valid until then.
void CardHeroEditView::_wire(const std::string& name, void (CardHeroEditView::*action)()) {
    auto target = part(name);
    if (!target) {
        CToolLog::o().warn("CardHeroEditView: the screen's art has no " + name);
        return;
    }
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

void CardHeroEditView::onInitialize() {
    if (!_clip) {
        logError("made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    // The face is made even when the art has no place for it, so the listener below and the later
    // refreshes always have an object to work on.
    _face = std::make_shared<CardView>();
    _face->setScaleX(kCardScale);
    _face->setScaleY(kCardScale);
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(part("herocardViewPos").get())) pos->addChild(_face);
    else CToolLog::o().warn("CardHeroEditView: the art lacks herocardViewPos");
    _onFace = platform::listener([this] { onCardFace(); });
    _face->addEventListener(display::MouseEvent::CLICK, _onFace);

    _wire("closeBtn", &CardHeroEditView::onClose);
    _wire("upgradeLeaderBtn", &CardHeroEditView::onLeadership);
    _wire("upgradePowerBtn", &CardHeroEditView::onPower);
    _wire("upgradeLevelBtn", &CardHeroEditView::onStar);
    _wire("buyBtn", &CardHeroEditView::onShop);
    _wire("upgradeBtn", &CardHeroEditView::onSkillTree);
    _wire("resetBtn", &CardHeroEditView::onReset);
    _wire("editImageBtn", &CardHeroEditView::openPhotoEdit);
    _wire("groupNameBtn", &CardHeroEditView::onFaction);
    _wire("skillNameBtn", &CardHeroEditView::onSkill);
    for (const char* n : {"skillNameText", "GroupNameText"}) {
        _setText(n, lang("NONE_TEXT"));
        // A caption with the mouse on could become the target of a tap meant for the button it
        // labels.
        if (auto tf = textField(n)) tf->setMouseEnabled(false);
    }
    // Set once: the exp the pool is measured against.
    _setText("all_exp_value_text",
             std::string("/ ").append(abbreviated(_account->exp, CToolNumberChange::EXP_CHANGE_MIN)));
    _wireReset();
    // Both lists share this handle, and onPick() tells them apart by the item's "type".
    _pickHandle = ParamRef::callback(_guard.wrap([this](const Json& item) { onPick(item); }));
    _onHeroCard = platform::listener(_guard.wrap([this] { _refreshAll(); }));
    _onUserInfo = platform::listener(_guard.wrap([this] { _refreshAccount(); }));
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataHeroCard, _onHeroCard);
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserInfo, _onUserInfo);
    // The order counts: _refreshAll() looks up the faction's name in this list and measures the
    // pool against the account's exp, so both must be ready before it runs.
    _buildFactionList();
    _refreshAccount();
    _refreshAll();
    if (!GuideService::inst().isGuide(GUIDE, 1)) _startGuide();
}

void CardHeroEditView::onDispose() {
    _guard.reset();
    if (_face) _face->removeEventListener(display::MouseEvent::CLICK, _onFace);
    // The bus is shared and outlives this view, so its listeners must be taken off here.
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataHeroCard, _onHeroCard);
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserInfo, _onUserInfo);
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    // Leaving during the tutorial has to release the shared lock and take the hint away.
    // _endGuide() is not used for this because it would also move the guide on to its next step.
    if (_inGuide) {
        GuideManager::inst().unlock();
        if (_guideClip && _guideClip->parent()) _guideClip->parent()->removeFromParentOf(*_guideClip);
        _inGuide = false;
    }
    CEngine::destroyModule(MODULE_NAME);
}

// --- the tutorial: only the skill tree can be pressed ---

void CardHeroEditView::_startGuide() {
    auto btn = part("upgradeBtn");
    // Without the button there is nothing to lock the player to, so the tutorial does not start
    // and the screen stays usable.
    if (!btn) return;
    _inGuide = true;
    GuideManager::inst().autoLock(*btn, 0, "");
    _guideClip = GuideManager::inst().getGuideAsset(GUIDE_CLIP);
    if (_guideClip) {
        if (auto* tl = dynamic_cast<display::TimelineClip*>(_guideClip.get())) tl->gotoAndStop(1);
        // Just below the skill-tree button: the hint's full-screen area would take its press.
        auto* holder = btn->parent();
        // Inserting at the button's own index pushes the button up by one: with the button at 4,
        // the hint takes 4 and the button moves to 5, above it.
        if (holder) holder->addChildAt(_guideClip, holder->getChildIndex(btn.get()));
        else addChild(_guideClip);
    }
    if (auto b = part("closeBtn")) b->setVisible(false);
    for (const char* n : {"resetBtn", "editImageBtn"})
        if (auto b = part(n)) b->setFilters(CImageUtils::GetBrigtnessFilter(-100));
}

void CardHeroEditView::_endGuide() {
    // onSkillTree() calls this on every press, so outside the tutorial it must do nothing.
    if (!_inGuide) return;
    _inGuide = false;
    GuideService::inst().nextGuide(GUIDE);
    if (_guideClip && _guideClip->parent()) _guideClip->parent()->removeFromParentOf(*_guideClip);
    _guideClip.reset();
    GuideManager::inst().unlock();
    if (auto b = part("closeBtn")) b->setVisible(true);
    for (const char* n : {"resetBtn", "editImageBtn"})
        if (auto b = part(n)) b->setFilters({});
}

// --- refreshing ---

void CardHeroEditView::_refreshAccount() {
    *_account = CAccountInfo();
    // The account object was emptied just before and is filled in place, not replaced: the caller
    // and the skill tree screen hold the same object and see the new values. Emptying it first
    // keeps old values from surviving where the new data has none.
    _account->initWithData(CEngine::getData("CDataUserInfo"));
    _setText("diamondText", abbreviated(_account->diamond, CToolNumberChange::DIAMOND_CHANGE_MIN));
}

void CardHeroEditView::_refreshAll() {
    const Card* card = workingCard();
    if (!card) {
        logError("no working hero card to show");
        return;
    }
    // These two set the skill and faction captions from the card; the skill caption must be set
    // before its width is measured at the end.
    _refreshSkillList();
    _refreshFactionLabel();
    const auto group = CardDataManager::getCardGroupSkillText(*card);
    const std::string groupDetail = group.value("detail", std::string());
    // The text needs both a positive faction id and a detail that is not empty; otherwise the
    // "none" text stands in.
    _setText("groupSkill", card->intValue("groupid") > 0 && !groupDetail.empty() ? groupDetail : lang("NONE_TEXT"));
    const int skill = card->intValue("skilltype");
    const auto own = CardDataManager::getCardSkillText(*card);
    const std::string ownDetail = own.value("detail", std::string());
    _setText("awakenSkill", skill > 0 && !ownDetail.empty() ? ownDetail : lang("NONE_TEXT"));
    if (_face) _face->refreshWithData(*card);
    _setText("leaderShipValueText", std::to_string(card->leadership()));
    _setText("powerValueText", std::to_string(card->power()));
    _drawStars();
    _setBar("leaderbarMC", card->leadership());
    _setBar("powerbarMC", card->power());
    _showPool();
    auto label = textField("skillNameText");
    auto btn = part("skillNameBtn");
    // A name wider than its button is set in the smaller size so that it fits better.
    if (label && btn && label->textWidth() > btn->width()) label->setSize(kSkillFontSize);
}

void CardHeroEditView::_setBar(const std::string& name, int frame) {
    auto* clip = dynamic_cast<display::TimelineClip*>(part(name).get());
    if (!clip) return;
    // Frames start at 1, so a value of 0 shows frame 1, and a value of 120 on a clip of 100 frames
    // shows frame 100. The inner max keeps the upper bound from falling below 1, which std::clamp
    // does not allow.
    clip->gotoAndStop(std::clamp(frame, 1, std::max(1, clip->totalFrames())));
}

// The number is the pool itself, while the bar shows it in relation to _account->exp, so the
// account has to be refreshed before this runs.
void CardHeroEditView::_showPool() {
    const int64_t p = pool();
    _setText("exp_pool_text", abbreviated(static_cast<double>(p), CToolNumberChange::EXP_CHANGE_MIN));
    auto mask = display::findDescendant(part("expbar"), "barMask");
    if (!mask) return;
    mask->setWidth(CHeroCard::poolBarWidth(p, _account->exp, EXP_BAR_WIDTH));
}

void CardHeroEditView::_drawStars() {
    // The old stars are taken off the stage first, as this runs on every refresh and would
    // otherwise stack a new row over the last.
    for (auto& s : _stars)
        if (auto* p = s->parent()) p->removeFromParentOf(*s);
    _stars.clear();
    const Card* card = workingCard();
    if (!card) return;
    auto lit = CClass::getClassDirect(kLightStar, kBundle);
    auto empty = CClass::getClassDirect(kEmptyStar, kBundle);
    auto* row = dynamic_cast<display::DisplayObjectContainer*>(part("starPos").get());
    // Art without a starPos gets its stars directly on the screen's root, if that is a container.
    auto* into = row ? row : dynamic_cast<display::DisplayObjectContainer*>(_clip.get());
    if (!into) return;
    const int level = card->intValue("level");
    // This is the length of the row, held between 0 and 10; "level" only decides how many are lit.
    // Level 3 with a maximum of 5 draws three lit stars and two empty ones.
    const int stars = std::clamp(card->intValue("cardmaxlevel"), 0, 10);
    double x = 0;
    for (int i = 1; i <= stars; ++i) {
        const auto& cls = i <= level ? lit : empty;
        auto star = cls ? cls->create() : nullptr;
        if (!star) continue;
        star->setName(i <= level ? "lightStar" : "emptyStar");
        star->setX(x);
        // Each star starts 4 px after the end of the one before: with stars 20 px wide, x runs 0,
        // 24, 48. A star that cannot be created is skipped and takes no room.
        x += star->width() + 4;
        into->addChild(star);
        _stars.push_back(star);
    }
}

// --- faction ---

void CardHeroEditView::_buildFactionList() {
    // Refilled in place, because _pickHandle's picker receives this same shared object from
    // onFaction().
    auto& list = *_factions;
    list = Json::array();
    // The first entry, with value 0, lets the player choose no faction.
    list.push_back({{"type", ITEM_FACTION}, {"text", lang("NONE_TEXT")}, {"value", 0}, {"isSelected", false}});
    const Json groups = CardDataManager::getGroupInfo();
    if (!groups.is_array()) return;
    for (const auto& row : groups) {
        const auto id = TableValue::number(TableValue::cell(row, "groupid"));
        if (!id) continue;
        const int g = TableValue::wholeInt(*id);
        list.push_back({{"type", ITEM_FACTION},
                        {"text", lang("GROUP_NAME_" + std::to_string(g))},
                        {"value", g},
                        {"isSelected", false}});
    }
}

void CardHeroEditView::_refreshFactionLabel() {
    const Card* card = workingCard();
    if (!card) return;
    const Json tree = card->get("skillTree");
    // The faction is open once the tree reaches FACTION_SKILL_POS and holds a level above 0 there.
    // A short tree or a missing one counts as locked.
    const bool unlocked =
        tree.is_array() && tree.size() > FACTION_SKILL_POS && TableValue::numberOr(tree[FACTION_SKILL_POS], 0) > 0;
    const int group = card->intValue("groupid");
    if (!unlocked) {
        // While locked, the caption invites the player to unlock, and the list and its marks are
        // left alone.
        _setText("GroupNameText", "开启势力！");
        return;
    }
    if (group < 0) return;
    std::string text = lang("NONE_TEXT");
    auto& list = *_factions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (TableValue::wholeInt(TableValue::numberOr(list[i]["value"], -1)) == group)
            text = TableValue::text(list[i]["text"]);
        list[i]["isSelected"] = static_cast<int>(i) == group;
    }
    _setText("GroupNameText", text);
}

// The same button does two things: with the faction skill open it shows the faction picker,
// otherwise it asks whether to pay for the skill.
void CardHeroEditView::onFaction() {
    const Card* card = workingCard();
    if (!card) return;
    const Json tree = card->get("skillTree");
    if (tree.is_array() && tree.size() > FACTION_SKILL_POS && TableValue::numberOr(tree[FACTION_SKILL_POS], 0) > 0) {
        CEngine::enterModule("CModuleScrollSelector",
                             {{"data", ParamRef::ref(_factions)}, {"callback", ParamRef::ref(_pickHandle)}});
        return;
    }
    const int skill = HeroCardDataManager::getSkillIdByIndexInSkillTree(FACTION_SKILL_POS);
    const Json* row = HeroCardDataManager::getSkillUpgradeInfoByID(skill);
    if (!row) {
        logError("the faction skill " + std::to_string(skill) + " has no row");
        return;
    }
    // The price is only text for the question here; _unlockFaction() reads it again as a number
    // and checks it before anything is spent.
    const std::string price = TableValue::text(TableValue::cell(*row, "level1exp"));
    QuestionBox::popWithData(std::string("确认消耗").append(price).append("EXP开启英雄势力技能吗？"),
                             _guard.wrap([this] { _unlockFaction(); }));
}

void CardHeroEditView::_unlockFaction() {
    const int skill = HeroCardDataManager::getSkillIdByIndexInSkillTree(FACTION_SKILL_POS);
    const Json* row = HeroCardDataManager::getSkillUpgradeInfoByID(skill);
    if (!row) return;
    // NAN as the fallback makes a missing price fail validPrice(), where a 0 would make the skill
    // free.
    const double price = TableValue::numberOr(TableValue::cell(*row, "level1exp"), NAN);
    if (!validPrice(price)) {
        logError("the faction skill has no price");
        return;
    }
    // The price is cut to a whole number here and floored again when it is counted below, so 99.5
    // is 99 in both places. A pool exactly as large as the price is enough.
    if (pool() < static_cast<int64_t>(price)) {
        MessageBox::popWithData(lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
        return;
    }
    // This handler captures no view and uses only static helpers, so it is not wrapped in _guard:
    // an accepted unlock can still be recorded after the screen has closed.
    _ask(ROUTE_SKILL_TREE, {{"skillId", skill}}, [skill, price](const Json& reply) {
        if (HeroReply::failed(reply)) {
            logError("the faction skill was refused: " + reply.dump());
            MessageBox::popWithData(lang("CARD_UPGRADE_ERR"));
            return;
        }
        if (!HeroReply::ok(reply)) return;
        const Card* now = workingCard();
        if (!now) return;
        Card card = *now;
        Json tree = card.get("skillTree");
        const int at = HeroCardDataManager::getIndexBySkillIdInSkillTree(skill);
        if (!tree.is_array() || at < 0) return;
        while (static_cast<int>(tree.size()) <= at) tree.push_back(0);
        // The tree was padded with zeros up to this place: for a tree of 3 entries and place 5,
        // three zeros make it 6 long before the last one becomes 1.
        tree[at] = 1;
        card.set("skillTree", tree);
        // Counted before _store(), so a redraw set off by the new card already finds the new
        // total.
        CHeroCard::skillCostExp = CHeroCard::raised(CHeroCard::skillCostExp, std::floor(price));
        _store(card);
    });
}

void CardHeroEditView::_chooseFaction(const Json& item) {
    // Value and text are copied out because the item is a reference that need not live until the
    // reply. A negative or missing value becomes 0, which means no faction.
    const int g = std::max(0, TableValue::wholeInt(TableValue::numberOr(TableValue::cell(item, "value"), 0)));
    const std::string text = TableValue::text(TableValue::cell(item, "text"));
    _ask(ROUTE_GROUP, {{"groupid", g}}, _guard.wrap([this, g, text](const Json& reply) {
        if (!choiceTaken(reply)) return;
        const Card* now = workingCard();
        if (!now) return;
        _setText("GroupNameText", text);
        Card card = *now;
        card.set("groupid", g);
        for (const char* k :
             {"gskillcond_1", "gskillcond_2", "gskilleffecttype", "gskilleffectvalue_1", "gskilleffectvalue_2"})
            card.set(k, "");
        // The five skill fields were blanked just before, so nothing of the former faction remains
        // where this call leaves a field unset.
        CHeroCardInfo::applyGroupRow(card, g);
        if (_face) _face->refreshWithData(card);
        _store(card);
    }));
}

// --- skill ---

void CardHeroEditView::_refreshSkillList() {
    // Rebuilds the options from the skill tree each time, since a skill learned on another screen
    // has to appear here.
    const Card* card = workingCard();
    auto& list = *_skills;
    list = Json::array();
    list.push_back({{"type", ITEM_SKILL}, {"text", lang("NONE_TEXT")}, {"value", 0}, {"isSelected", false}});
    if (!card) return;
    const Json tree = card->get("skillTree");
    if (tree.is_array())
        for (int p = 0; p + 1 < static_cast<int>(tree.size()); ++p) {
            // The loop stops one place short of the end, so the tree's last place is never
            // offered: with 10 places p runs from 0 to 8. A level of 0 or less is a skill not
            // learned.
            const int level = TableValue::wholeInt(TableValue::numberOr(tree[p], 0));
            if (level <= 0) continue;
            const int id = HeroCardDataManager::getSkillIdByIndexInSkillTree(p);
            const Json* row = HeroCardDataManager::getSkillUpgradeInfoByID(id);
            if (!row) continue;
            // The table columns are read for two levels only: level 1 uses "skilllevel1value_1",
            // and levels 2, 3 and above all use "skilllevel2value_1".
            const std::string lv = level >= 2 ? "2" : "1";
            // The item carries its conditions and values along, so _chooseSkill() can fill the
            // card from the picked item without another look at the table.
            Json item = {{"type", ITEM_SKILL},
                         {"value", id},
                         {"isSelected", false},
                         {"skilleffecttype", rowCell(row, "skilltype")},
                         {"skillcond_1", rowCell(row, "skillcond_1")},
                         {"skillcond_2", rowCell(row, "skillcond_2")},
                         {"skillvalue1", rowCell(row, ("skilllevel" + lv + "value_1").c_str())},
                         {"skillvalue2", rowCell(row, ("skilllevel" + lv + "value_2").c_str())}};
            const auto info =
                CardDataManager::getSkillInfo(item["skilleffecttype"], item["skillcond_1"], item["skillcond_2"],
                                              item["skillvalue1"], item["skillvalue2"]);
            item["text"] = info.value("short", std::string());
            list.push_back(std::move(item));
        }
    const int chosen = card->intValue("skilltype");
    // Entry 0, "none", stays the one shown when the card has no skill or its skill is not in the
    // list. Exactly one entry ends up selected.
    std::size_t shown = 0;
    for (std::size_t i = 1; chosen > 0 && i < list.size(); ++i)
        if (TableValue::wholeInt(TableValue::numberOr(list[i]["value"], 0)) == chosen) shown = i;
    for (std::size_t i = 0; i < list.size(); ++i) list[i]["isSelected"] = i == shown;
    _setText("skillNameText", TableValue::text(list[shown]["text"]));
    if (auto btn = part("skillNameBtn")) {
        const bool only = list.size() == 1;
        // Grey, and its tap does nothing (onSkill).
        btn->setFilters(only ? CImageUtils::GetGreyFilter() : CImageUtils::Filters{});
    }
}

void CardHeroEditView::onSkill() {
    // A single entry is just "none", which leaves nothing to choose.
    if (_skills->size() <= 1) return;
    CEngine::enterModule("CModuleScrollSelector",
                         {{"data", ParamRef::ref(_skills)}, {"callback", ParamRef::ref(_pickHandle)}});
}

void CardHeroEditView::onPick(const Json& item) {
    // An item without a type reads as -1, matches neither list and is ignored.
    const int type = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(item, "type"), -1));
    if (type == ITEM_FACTION) _chooseFaction(item);
    else if (type == ITEM_SKILL) _chooseSkill(item);
}

void CardHeroEditView::_chooseSkill(const Json& item) {
    const int id = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(item, "value"), 0));
    // The item is captured by value, because the reply comes after the picker's reference may be
    // gone.
    _ask(ROUTE_SKILL, {{"skillId", id}}, _guard.wrap([this, id, item](const Json& reply) {
        if (!choiceTaken(reply)) return;
        const Card* now = workingCard();
        if (!now) return;
        _setText("skillNameText", TableValue::text(TableValue::cell(item, "text")));
        Card card = *now;
        // Choosing "none" blanks the effect fields, so the card does not keep the effect of the
        // former skill.
        if (id == 0) {
            for (const char* k :
                 {"skillcond_1", "skillcond_2", "skilleffecttype", "skilleffectvalue_1", "skilleffectvalue_2"})
                card.set(k, "");
            card.set("skilltype", 0);
        } else {
            for (const char* k : {"skillcond_1", "skillcond_2", "skilleffecttype"})
                card.set(k, TableValue::cell(item, k));
            card.set("skilltype", id);
            // The names differ between the two sides: the item's skillvalue1 and skillvalue2
            // become the card's skilleffectvalue_1 and skilleffectvalue_2.
            card.set("skilleffectvalue_1", TableValue::cell(item, "skillvalue1"));
            card.set("skilleffectvalue_2", TableValue::cell(item, "skillvalue2"));
        }
        if (_face) _face->refreshWithData(card);
        _store(card);
    }));
}

// --- leadership, power, stars ---

void CardHeroEditView::onLeadership() { _raise(true); }
void CardHeroEditView::onPower() { _raise(false); }

// Leadership and power share this path and differ in table, question and route. The player is
// asked first; on consent, limit, price and pool are checked, then the request goes out, and the
// card changes only after an "ok".
void CardHeroEditView::_raise(bool leadership) {
    const Card* card = workingCard();
    if (!card) return;
    const int v = leadership ? card->leadership() : card->power();
    // Prices are listed under the level to be reached, so going from 4 to 5 looks up level 5. At
    // MAX_ATTRIBUTE there is no next level to price.
    if (v + 1 > MAX_ATTRIBUTE) {
        MessageBox::popWithData(lang("HEROCARD_MSG_IS_MAX"));
        return;
    }
    const double price = leadership ? HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(v + 1)
                                    : HeroCardDataManager::getPowerUpgradeExpInfoByLevel(v + 1);
    if (!validPrice(price)) {
        logError("no price for level " + std::to_string(v + 1));
        return;
    }
    const char* question = leadership ? "HEROCARD_MSG_QUEST_LVUP_LEAD" : "HEROCARD_MSG_QUEST_LVUP_POWER";
    QuestionBox::popWithData(
        lang(question, {{"value1", abbreviated(price, CToolNumberChange::EXP_CHANGE_MIN)}}),
        _guard.wrap([this, leadership] {
            // The card may have changed while the question was open, so the level, the limit and
            // the price are all worked out again.
            const Card* now = workingCard();
            if (!now) return;
            const int next = (leadership ? now->leadership() : now->power()) + 1;
            if (next > MAX_ATTRIBUTE) {
                MessageBox::popWithData(lang("HEROCARD_MSG_IS_MAX"));
                return;
            }
            const double cost = leadership ? HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(next)
                                           : HeroCardDataManager::getPowerUpgradeExpInfoByLevel(next);
            if (!validPrice(cost)) return;
            // Spending the pool to exactly 0 is allowed: 500 against a cost of 500 passes, 499
            // does not.
            if (static_cast<double>(pool()) - cost < 0) {
                MessageBox::popWithData(lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
                return;
            }
            _ask(leadership ? ROUTE_LEADERSHIP : ROUTE_POWER, Json::object(),
                 _guard.wrap([this, leadership](const Json& reply) {
                     if (HeroReply::failed(reply)) {
                         showFailure(reply);
                         return;
                     }
                     if (!HeroReply::ok(reply)) {
                         if (!leadership) MessageBox::popWithData("fail!");
                         return;
                     }
                     const Card* now = workingCard();
                     if (!now) return;
                     Card card = *now;
                     // The request names no level, so the new one is counted from the card as it
                     // stands when the reply arrives, and the price is looked up for that level.
                     const int level = (leadership ? card.leadership() : card.power()) + 1;
                     const double taken = leadership ? HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(level)
                                                     : HeroCardDataManager::getPowerUpgradeExpInfoByLevel(level);
                     if (leadership) card.setLeadership(level);
                     else card.setPower(level);
                     _store(card);
                     // A price that is not valid is left out, so NaN or a negative number cannot
                     // spoil the running total.
                     if (validPrice(taken)) CHeroCard::attriCostExp = CHeroCard::raised(CHeroCard::attriCostExp, taken);
                     // _store() ran before the cost was counted, so the pool has to be drawn once
                     // more with the new total.
                     _showPool();
                 }));
        }));
}

// Paying here lowers the card's maximum star count by one.
void CardHeroEditView::onStar() {
    const Card* card = workingCard();
    if (!card) return;
    const int s = card->intValue("cardmaxlevel");
    // Refused when one star less would fall below MIN_STARS.
    if (s - 1 < MIN_STARS) {
        MessageBox::popWithData(lang("HEROCARD_MSG_IS_MAX"));
        return;
    }
    const int price = HeroCardDataManager::getStarCutNeedExpByCurStarNum(s);
    QuestionBox::popWithData(
        lang("HEROCARD_MSG_QUEST_SUB_STAR", {{"value1", abbreviated(price, CToolNumberChange::EXP_CHANGE_MIN)}}),
        _guard.wrap([this] {
            const Card* now = workingCard();
            if (!now) return;
            // The price belongs to the star count before the cut, and it is read again because the
            // card may have changed since the question was put.
            const int cost = HeroCardDataManager::getStarCutNeedExpByCurStarNum(now->intValue("cardmaxlevel"));
            if (pool() - cost < 0) {
                MessageBox::popWithData(lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
                return;
            }
            _ask(ROUTE_STAR, Json::object(), _guard.wrap([this](const Json& reply) {
                if (HeroReply::failed(reply)) {
                    // The server's own words, where it gave some.
                    showFailure(reply, lang("CARD_UPGRADE_ERR"));
                    return;
                }
                if (!HeroReply::ok(reply)) {
                    MessageBox::popWithData(lang("CARD_UPGRADE_ERR"));
                    return;
                }
                const Card* now = workingCard();
                if (!now) return;
                Card card = *now;
                // Must be read before the next line overwrites cardmaxlevel, since the price is
                // found by the old star count.
                const int taken = HeroCardDataManager::getStarCutNeedExpByCurStarNum(card.intValue("cardmaxlevel"));
                // Both numbers come from the reply, so the card takes over the server's result
                // instead of a count made here.
                card.set("cardmaxlevel", TableValue::cell(reply, "maxlevel"));
                card.set("level", TableValue::cell(reply, "level"));
                // A negative table value counts as 0 and so cannot lower the exp already spent.
                CHeroCard::attriCostExp = CHeroCard::raised(CHeroCard::attriCostExp, std::max(0, taken));
                _store(card);
                _showPool();
                _drawStars();
            }));
        }));
}

// --- reset ---

void CardHeroEditView::_wireReset() {
    // The logo shows only while a free reset is on offer, so this has to run again whenever
    // _freeResets changes. It takes no mouse input, so it cannot catch taps itself.
    if (auto logo = part("viplogo")) {
        logo->setVisible(freeResetOffered());
        logo->setMouseEnabled(false);
    }
}

void CardHeroEditView::onReset() {
    // A free reset comes first; the price in diamonds is asked only when none is offered.
    if (freeResetOffered()) {
        QuestionBox::popWithData(lang("HEROCARD_MSG_FREERESET"), _guard.wrap([this] { _freeReset(); }));
        return;
    }
    const double price = HeroCardDataManager::resetHeoCardCost();
    QuestionBox::popWithData(lang("HEROCARD_MSG_RESET", {{"value1", static_cast<long long>(price)}}),
                             _guard.wrap([this] { _diamondReset(); }));
}

void CardHeroEditView::_diamondReset() {
    const double price = HeroCardDataManager::resetHeoCardCost();
    // Written as a negated comparison so that NaN on either side also leads to the dialog and no
    // request is sent.
    if (!(_account->diamond >= price)) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    _ask(ROUTE_RESET, Json::object(), _guard.wrap([this](const Json& reply) {
        if (HeroReply::failed(reply)) {
            showFailure(reply);
            return;
        }
        if (HeroReply::ok(reply)) _reinitialise();
    }));
}

void CardHeroEditView::_freeReset() {
    _ask(ROUTE_RESET_FREE, Json::object(), _guard.wrap([this](const Json& reply) {
        if (HeroReply::failed(reply)) {
            showFailure(reply);
            return;
        }
        // This reply is judged by its numeric "status" instead of HeroReply::ok(): 200 means the
        // reset was done, -1 that no free one is left.
        const auto status = TableValue::number(TableValue::cell(reply, "status"));
        if (status && *status == 200) {
            _reinitialise();
            // The count goes down only after a reset that took place, and before _wireReset(),
            // which decides by it whether the logo stays.
            --_freeResets;
            _wireReset();
        } else if (status && *status == -1) {
            // None left after all: the diamond reset from now on.
            _freeResets = 0;
            _wireReset();
            MessageBox::popWithData(lang("HEROCARD_MSG_FREERESET_ERR1"));
        }
    }));
}

void CardHeroEditView::_reinitialise() {
    // The account comes first because its level shapes the new card.
    _refreshAccount();
    // Both totals are cleared before _store(), so a redraw set off by the fresh card does not
    // count the old spending.
    CHeroCard::attriCostExp = 0;
    CHeroCard::skillCostExp = 0;
    // The level is a double, and casting one outside the range of int is undefined, so it is held
    // within 0 and 1000000 first: -3 becomes 0, and 2.7 becomes 2.
    _store(CHeroCardInfo::makeInitCardData(static_cast<int>(std::clamp(_account->level, 0.0, 1000000.0))));
    _showPool();
}

// --- doors to the other screens ---

void CardHeroEditView::onShop() { CEngine::enterModule("CModuleShop"); }

void CardHeroEditView::onSkillTree() {
    // The tutorial ends before the other screen opens, which releases the shared lock; outside the
    // tutorial this does nothing.
    _endGuide();
    // The skill tree screen receives the shared record and account themselves, not copies.
    CEngine::enterModule("CModuleHeroCardUpgrade",
                         {{"heroCard", ParamRef::ref(_record)}, {"playerData", ParamRef::ref(_account)}});
}

void CardHeroEditView::onCardFace() {
    const Card* card = workingCard();
    if (!card) return;
    CEngine::enterModule("CModuleCardShow", {{"card", card->toJson()}, {"showUpgrade", false}});
}

void CardHeroEditView::openPhotoEdit() { CardHeroPhotoEditView::show(_record, _account); }

// Copies the working card's values into the player's owned hero card, then leaves. The module is
// closed even when there is nothing to copy, so a missing card cannot trap the player here.
void CardHeroEditView::onClose() {
    if (auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")) {
        auto* cards = data->cards();
        const Card* hero = workingCard();
        if (cards && !cards->empty() && hero) {
            for (auto& owned : *cards) {
                // Null entries are passed over, and only the first card with the hero's id is
                // updated.
                if (!owned || owned->cardid() != CHeroCardInfo::HERO_CARD_ID) continue;
                // A field that holds no number, such as one cleared to "", is taken as 0.
                const auto num = [&](const char* k) { return TableValue::numberOr(hero->get(k), 0); };
                const auto whole = [&](const char* k) { return static_cast<int32_t>(TableValue::wholeInt(num(k))); };
                owned->level = num("level");
                owned->cardmaxlevel = num("cardmaxlevel");
                owned->leadership = hero->leadership();
                owned->power = hero->power();
                owned->groupid = num("groupid");
                owned->skilleffecttype = whole("skilleffecttype");
                owned->skilleffectvalue_1 = whole("skilleffectvalue_1");
                owned->skilleffectvalue_2 = whole("skilleffectvalue_2");
                owned->skillcond_1 = whole("skillcond_1");
                owned->skillcond_2 = whole("skillcond_2");
                owned->gskilleffecttype = whole("gskilleffecttype");
                owned->gskillcond_1 = whole("gskillcond_1");
                owned->gskillcond_2 = whole("gskillcond_2");
                owned->gskilleffectvalue_1 = whole("gskilleffectvalue_1");
                owned->gskilleffectvalue_2 = whole("gskilleffectvalue_2");
                owned->originpic = hero->text("originpic");
                owned->thumbnail = hero->text("thumbnail");
                owned->headpic = hero->text("headpic");
                // cards points at the module's own list, so setCards() is given a separate copy
                // instead of the list it is about to replace.
                const auto copy = *cards;
                data->setCards(copy, true);
                // The loop must end here, since setCards() may have replaced the list it runs
                // over.
                break;
            }
        }
    }
    CEngine::exitModule(MODULE_NAME);
}

void CardHeroEditView::_ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply) {
    // The loading hold is taken before the request goes out. Sharing it lets the callback be
    // copied, as std::function requires, with all copies releasing the same hold.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(route, msg, [hold, onReply = std::move(onReply)](const Json& reply) {
        // Released before onReply, so a box opened by the reply does not appear during loading. It
        // also lies outside the callers' _guard wrapping, so the hold ends even if the view is
        // already gone.
        hold->exit();
        onReply(reply);
    });
}

}  // namespace zentrove
