/*
 * Fills the result screen's art clip from the parameter object and the duel it refers to, and
 * turns its buttons and panels into ways to other modules. The parameters have to be set before
 * initialisation, which reads the outcome once; the steps after it choose panels, tips, rewards
 * and guides by that outcome. Art parts are looked up by name when needed, and a missing one is
 * skipped. Click listeners, guide clips and the card-draw timer are recorded when made, so that
 * disposal can undo them.
 */
#include "game/ui/battle/BattleAccountView.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/level/LevelDataManager.h"
#include "game/module/specialEvent/CModuleSpecialEvent.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::MovieClip;
using platform::display::TextField;
using json = zentrove::Json;

namespace {

// These names are lookup keys handed on as they stand, so respelling one would ask for a different
// module, data set or guide.
constexpr const char* kDrama = "CModuleDRAMA";
constexpr const char* kFriend = "CModulFriend";
constexpr const char* kGetCard = "CModuleGetCard";
constexpr const char* kUserInfo = "CModuleUserInfo";
constexpr const char* kPlayerInfo = "CModulePlayerInfo";
constexpr const char* kUserData = "CDataUserInfo";
constexpr const char* kLadderScore = "CDataLadderMyScore";
constexpr const char* kCardUpGuide = "gudie_card_up_unlock";

// The story levels whose result screen points the way.
const std::set<std::string>& pointedLevels() {
    // Overlaps with the guided levels but is not the same set: 1-5-1 and 1-6-1 are only here,
    // 1-7-1 is only there.
    static const std::set<std::string> s = {"1-1-1", "1-2-1", "1-3-1", "1-4-1", "1-5-1", "1-6-1"};
    return s;
}
// The story levels whose guide "battle<level>" a win passes.
const std::set<std::string>& guidedLevels() {
    static const std::set<std::string> s = {"1-1-1", "1-2-1", "1-3-1", "1-4-1", "1-7-1"};
    return s;
}

// Looks among direct children, unlike part(), which searches the whole tree. That matters for
// names both panels use, such as "nameText". The result is a plain pointer that owns nothing.
DisplayObject* childOf(DisplayObject* node, const std::string& name) {
    if (!node || !node->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*node).getChildByName(name).get();
}

// The cast gives null for a missing node as well as for one of another type, so callers can pass a
// lookup result unchecked.
void setText(DisplayObject* node, const std::string& text) {
    if (auto* tf = dynamic_cast<TextField*>(node)) tf->setText(text);
}

void showFrame(DisplayObject* node, int frame) {
    if (auto* clip = dynamic_cast<MovieClip*>(node)) clip->gotoAndStop(frame);
}

// A reward field counts as set when it holds a value other than 0, false, "" or null.
bool isSet(const json& record, const char* key) {
    // find() below needs an object, so a record of another kind counts as having no field set.
    if (!record.is_object()) return false;
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return false;
    // A text that reads as zero, such as "0", is not set, while one that is no number falls back
    // to 1 and so counts as set.
    if (it->is_string()) return !it->get_ref<const std::string&>().empty() && LooseValue::number(*it).value_or(1) != 0;
    if (auto n = LooseValue::number(*it)) return *n != 0;
    return true;
}

// Null becomes "0" so that an absent amount still reads as a number on screen.
std::string shown(const json& v) { return v.is_null() ? "0" : LooseValue::text(v); }

// A number for a text: whole numbers without decimals, others as short as they go.
std::string numberText(double d) {
    // The bound of 1e15 keeps the cast to long long within range; larger values take the decimal
    // path below.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    // to_string writes six decimals, and the zeros at the end are cut: 12.5 becomes "12.500000"
    // and then "12.5".
    std::string s = std::to_string(d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // A value that rounds to a whole number is left with a bare point: 7.00000001 gives
    // "7.000000", then "7.", then "7".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Texts joined by appending (a literal before a temporary upsets one compiler's overlap check).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

std::string lang(const std::string& key, const json& params = nullptr) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, params);
}

// What a panel shows of a side.
struct Side {
    std::string nickname;
    int remainSoldierNum = 0;
    int life = 0;
    json soldierStart, lifeStart, titleid, uid, gender, ladderBadge, viplevel;
    std::string headpic;
};

// Copies the values out of the player, so filling a panel works on one snapshot. Fields fetched
// with get() stay JSON, because their readers decide what a null or a non-number means.
Side readSide(const Player& p) {
    Side s;
    s.nickname = p.nickname();
    s.remainSoldierNum = p.remainSoldierNum();
    s.life = p.life();
    s.headpic = p.headpic();
    s.soldierStart = p.get("soldierStart");
    s.lifeStart = p.get("lifeStart");
    s.titleid = p.get("titleid");
    s.uid = p.get("uid");
    s.gender = p.get("gender");
    s.ladderBadge = p.get("ladderBadge");
    s.viplevel = p.get("viplevel");
    return s;
}

// Remaining over start; full when there is no start to compare with.
double share(double remaining, const json& start) {
    // With 3 soldiers left of 20 the result is 0.15. The test for a positive start also keeps the
    // division away from zero. Results above 1 are possible here and are cut by fillBar.
    auto s = LooseValue::number(start);
    if (!s || *s <= 0) return 1;
    return remaining / *s;
}

}  // namespace

// The body tests the member and not the argument, because the argument has already been moved
// from.
BattleAccountView::BattleAccountView(DisplayObjectPtr mc) : QCpuLayer(LAYER_NAME), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
}

// Covers a view destroyed with its timer still pending. After onDispose the id is 0 and nothing is
// left to clear.
BattleAccountView::~BattleAccountView() {
    if (_drawCardTimer)
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_drawCardTimer);
}

DisplayObject* BattleAccountView::part(const std::string& name) const {
    return platform::display::findDescendant(_mc.get(), name).get();
}

void BattleAccountView::setResultParams(const json& params) {
    // Anything but an object is replaced by an empty one, so later value() and find() calls can
    // rely on an object.
    _resultParams = params.is_object() ? params : json::object();
    _duel = ParamRef::get<Duel>(_resultParams.value("duel", json()));
    // The duel-end handler hands over the running duel; it is still held by its data module.
    if (!_duel) _duel = CDataModuleDuel::current();
}

int BattleAccountView::battleType() const {
    const json bp = _resultParams.value("battleParam", json::object());
    // The check comes before the read because value() throws on JSON that is not an object; such a
    // battleParam gives type 0.
    if (!bp.is_object()) return 0;
    return LooseValue::whole(bp.value("battleType", json(0)));
}

// An empty text means there is no level, whether battleParam, the field or its value is missing. A
// level stored as a number is turned into text.
std::string BattleAccountView::level() const {
    const json bp = _resultParams.value("battleParam", json::object());
    if (!bp.is_object() || !bp.contains("level") || bp["level"].is_null()) return "";
    return shown(bp["level"]);
}

const json& BattleAccountView::reward() const {
    // The function returns a reference, so the fallback has to outlive the call. A reference to
    // the real reward points into the parameters and holds until they are replaced.
    static const json empty = json::object();
    auto it = _resultParams.find("reward");
    return it != _resultParams.end() && it->is_object() ? *it : empty;
}

// A change of 12 gives "+12" and -7 gives "-7", where to_string supplies the minus sign itself.
// Zero has no sign of its own, so the outcome picks one.
std::string BattleAccountView::ladderScoreText(int delta, bool win) {
    if (delta > 0) return cat({"+", std::to_string(delta)});
    if (delta < 0) return std::to_string(delta);
    return win ? "+0" : "-0";
}

// For a bar 200 wide, a fraction of 0.25 makes the mask 50 wide, while 1.3 is cut to 1 and shows
// the whole bar.
void BattleAccountView::fillBar(DisplayObject* bar, double fraction) {
    auto* full = childOf(bar, "bar");
    auto* mask = childOf(bar, "mask");
    if (!full || !mask) {
        if (bar) CToolLog::o().warn("BattleAccountView: the bar " + bar->name() + " has no bar or mask");
        return;
    }
    // The test is negated because comparisons with NaN are false: a plain "fraction < 0" would let
    // NaN through to the mask's width.
    if (!(fraction >= 0)) fraction = 0;  // NaN too
    fraction = std::min(fraction, 1.0);
    // The cast holds because childOf finds children only in containers. The mask is looked up
    // again since setMask is given the owning pointer instead of the raw one.
    auto* container = static_cast<DisplayObjectContainer*>(bar);
    full->setMask(container->getChildByName("mask"));
    // A mask is not drawn itself; it only bounds the bar.
    mask->setVisible(false);
    // The base is the bar's width and not the mask's earlier one, so filling a bar again does not
    // shrink the previous result.
    mask->setWidth(full->width() * fraction);
}

// Registers the click and remembers the pair, since removal later needs the same listener object.
// Targets are kept as plain pointers, so they must stay alive until stopListening or onDispose has
// dealt with them.
void BattleAccountView::listen(DisplayObject* target, const platform::Listener& l) {
    if (!target) return;
    target->addEventListener(MouseEvent::CLICK, l);
    _clicks.emplace_back(target, l);
}

void BattleAccountView::stopListening(DisplayObject* target) {
    for (auto it = _clicks.begin(); it != _clicks.end();) {
        if (it->first == target) {
            target->removeEventListener(MouseEvent::CLICK, it->second);
            // erase() invalidates the iterator and returns the next one, so the loop steps forward
            // itself only when nothing was erased.
            it = _clicks.erase(it);
        } else {
            ++it;
        }
    }
}

void BattleAccountView::onInitialize() {
    QCpuLayer::onInitialize();
    // 1
    _isChallengeAgine = false;
    // 2
    if (_mc) {
        _mc->setX(0);
        _mc->setY(0);
    }
    // value() returns a copy, with an empty object in place of an absent battleParam. One that is
    // present but of another kind is caught by the is_object test.
    const json bp = _resultParams.value("battleParam", json::object());
    std::string bgName = bp.is_object() && bp.contains("bgImageName") && bp["bgImageName"].is_string()
                             ? bp["bgImageName"].get<std::string>()
                             : "";
    // An absent name, one that is not a text and an empty one all end here with the default
    // picture.
    if (bgName.empty()) bgName = DEFAULT_BG;
    if (auto gpu = QELDirector::o().currentGpuScene()) {
        _bg = std::make_shared<QELImageLoader>();
        _bg->setName("resultBackground");
        gpu->normalLayer().addChild(_bg);
        _bg->setImageSource(bgName);
    } else {
        CToolLog::o().warn(std::string("BattleAccountView: no GPU scene for the background"));
    }
    // The guard wraps the handlers because they use this view; onDispose resets it along with
    // removing the listeners.
    listen(part("backToHallBtn"), platform::listener(std::function<void()>(_guard.wrap([this] { onBackToHall(); }))));
    listen(part("challengeAgainBtn"),
           platform::listener(std::function<void()>(_guard.wrap([this] { onChallengeAgain(); }))));
    listen(part("addFriendBtn"), platform::listener(std::function<void()>(_guard.wrap([this] { onAddFriend(); }))));
    // 3
    isMyWIN = _resultParams.value("win", json(false)).is_boolean() && _resultParams["win"].get<bool>();
    // The static copy keeps the outcome readable after this view is gone. The member has to be set
    // before the steps below, which all run after it and in most cases branch on it.
    _IS_MY_WIN = isMyWIN;
    initButtons();
    initMyAccount();
    initTips();
    initPanels();
    initLayout();
    initRewards();
    initPanelClicks();
    initGuides();
}

void BattleAccountView::initButtons() {
    const int type = battleType();
    if (auto* b = part("addFriendBtn"))
        b->setVisible(type == CBattleConsts::Battle_Type::Free || type == CBattleConsts::Battle_Type::Ladder);
    if (auto* b = part("challengeAgainBtn")) {
        // The retry button needs a retry function in battleParam. After a loss that is enough;
        // after a win the button also waits until cardEightUnlocked() is true.
        const json bp = _resultParams.value("battleParam", json::object());
        const bool retry = bp.is_object() && ParamRef::isRef(bp.value("onRetry", json()));
        b->setVisible(retry && !(isMyWIN && !ButtonService::inst().cardEightUnlocked()));
    }
    if (auto* b = part("backToHallBtn")) b->setVisible(true);
}

void BattleAccountView::initMyAccount() {
    // User data that is not an object is replaced by an empty one, so the screen then shows level
    // 1 with no experience and no coins.
    const json user = CEngine::getData(kUserData);
    const json u = user.is_object() ? user : json::object();
    const int L = LooseValue::whole(u.value("level", json(1)), 1);
    const double E = LooseValue::number(u.value("exp", json(0))).value_or(0);
    setText(part("myLevelText"), std::to_string(L));
    setText(part("myExpText"),
            lang("BATTLE_RESULT_EXP") +
                CToolNumberChange::numberToString(u.value("exp", json(0)), CToolNumberChange::EXP_CHANGE_MIN));
    setText(part("myCoinText"),
            CToolNumberChange::numberToString(u.value("coin", json(0)), CToolNumberChange::COIN_CHANGE_MIN));
    // The bar shows progress within the level, between the previous level's threshold and this
    // one's. With thresholds 100 and 300, 150 experience gives (150 - 100) / (300 - 100) = 0.25.
    // Level 1 has no previous level and starts at 0.
    const double N = LevelDataManager::GetNextLevelExp(L);
    const double P = L > 1 ? static_cast<double>(LevelDataManager::GetNextLevelExp(L - 1)) : 0.0;
    // A level table whose steps do not rise would divide by nothing: the bar shows full.
    fillBar(part("expBar"), N > P ? (E - P) / (N - P) : 1.0);
    fillBar(part("coinBar"), 1.0);
}

void BattleAccountView::initTips() {
    const std::string prefix = isMyWIN ? "WINNER_TIPS_" : "LOSER_TIPS_";
    // The language table itself says how many tips there are, under the prefix followed by NUM, so
    // the number of tips is not fixed here.
    const int count = LooseValue::whole(json(lang(prefix + "NUM")));
    if (count >= 1) {
        // Tips are numbered from 1. With 5 tips a draw of 0.5 gives 2.5, cut to 2, plus 1 makes
        // tip 3. The minimum keeps a draw of exactly 1 from asking for tip 6.
        const int n = std::min(count, static_cast<int>(BattleRandom::next() * count) + 1);
        setText(part("playerTips"), lang(prefix + std::to_string(n)));
    } else {
        // Without a tip count there is no tip to draw from.
        CToolLog::o().warn(cat({"BattleAccountView: no ", prefix, "NUM in the language table"}));
        setText(part("playerTips"), "");
    }
    if (auto* tf = dynamic_cast<TextField*>(part("playerTipsTitle"))) CFontUtils::setEmbeddedFonts(*tf);
}

void BattleAccountView::initPanels() {
    if (!_duel) {
        CToolLog::o().warn(std::string("BattleAccountView: no duel to show"));
        return;
    }
    // The art's panels stand for the outcome and not for a side, so my data goes to the winner's
    // panel after a win and to the loser's after a loss. The last argument tells fillPanel which
    // side is mine.
    fillPanel(part(isMyWIN ? "winnerPanel" : "loserPanel"), _duel->myself(), true);
    fillPanel(part(isMyWIN ? "loserPanel" : "winnerPanel"), _duel->opponent(), false);
}

// Panel parts are sought as direct children, because both panels carry the same names and a search
// through the whole clip could land in the other panel.
void BattleAccountView::fillPanel(DisplayObject* panel, const std::shared_ptr<Player>& player, bool isMe) {
    if (!panel || !player) return;
    const Side s = readSide(*player);
    setText(childOf(panel, "nameText"), s.nickname);
    setText(childOf(panel, "soldierNumText"), std::to_string(s.remainSoldierNum));
    setText(childOf(panel, "lifeText"), std::to_string(s.life));
    fillBar(childOf(panel, "soldierBar"), share(s.remainSoldierNum, s.soldierStart));
    fillBar(childOf(panel, "lifeBar"), share(s.life, s.lifeStart));
    setText(childOf(panel, "titleText"),
            lang(cat({"TITLE_", s.titleid.is_null() ? std::string("0") : shown(s.titleid)})));
    if (auto* holder = dynamic_cast<DisplayObjectContainer*>(childOf(panel, "headPic"))) {
        // Without a readable VIP level the loader is given -1, which keeps that case apart from
        // level 0.
        const int vip = LooseValue::whole(s.viplevel, -1);
        auto head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE, vip);
        head->setName("head");
        holder->addChild(head);
        head->setImageSource(s.headpic);
    }
    // Only a gender that reads as 0 picks frame 1. A missing one compares unequal to 0.0 and so
    // picks frame 2, like any other value.
    const bool male = LooseValue::number(s.gender) == 0.0;
    showFrame(childOf(panel, "sexMC"), male ? 1 : 2);
    // isSet works on a field of a record, so the single value is wrapped in one under a throwaway
    // key.
    if (isSet(json{{"b", s.ladderBadge}}, "b") && panel->isContainer()) {
        int badge = LooseValue::whole(s.ladderBadge);
        // For my own side in a ladder duel, the badge in my ladder data takes the place of the one
        // the duel carries. The duel's badge stays when that data has none, and the opponent's is
        // left alone.
        if (isMe && battleType() == CBattleConsts::Battle_Type::Ladder) {
            const json mine = CEngine::getData(kLadderScore);
            if (mine.is_object() && isSet(mine, "ladderBadge")) badge = LooseValue::whole(mine["ladderBadge"], badge);
        }
        auto sprite = std::make_shared<LadderBadgeSprite>(badge);
        sprite->setName("ladderBadge");
        sprite->setX(isMe ? MY_BADGE_X : OPPO_BADGE_X);
        sprite->setY(isMe ? MY_BADGE_Y : OPPO_BADGE_Y);
        static_cast<DisplayObjectContainer*>(panel)->addChild(sprite);
    }
}

// Only a win moves the panels. In both cases the headline and backing of the other outcome are
// hidden, as the clip holds both sets.
void BattleAccountView::initLayout() {
    auto hide = [this](const char* name) {
        if (auto* p = part(name)) p->setVisible(false);
    };
    if (isMyWIN) {
        if (auto* p = part("winnerPanel")) {
            p->setX(WIN_PANEL_X);
            p->setY(WIN_PANEL_Y);
        }
        if (auto* p = part("loserPanel")) {
            p->setX(LOSE_PANEL_X);
            p->setY(LOSE_PANEL_Y);
        }
        hide("youLose");
        hide("playerBlackPanel");
    } else {
        hide("playerYellowPanel");
        hide("youWin");
    }
}

void BattleAccountView::fillNextSlot(int frame, const std::string& text) {
    // Only two slots: later rewards reach their dialogs alone.
    if (_slotsUsed >= SLOT_COUNT) return;
    // The counter goes up before the lookup, so slots are named from reward1, and a slot missing
    // from the art still counts as used.
    auto* slot = part(cat({"reward", std::to_string(++_slotsUsed)}));
    if (!slot) return;
    slot->setVisible(true);
    showFrame(slot, frame);
    setText(childOf(slot, "rewardText"), text);
}

void BattleAccountView::initRewards() {
    // Refers to the stored parameters without copying them, so they must not be replaced while
    // this method runs.
    const json& r = reward();
    const int type = battleType();
    showFrame(part("rewardTipMC"),
              type == CBattleConsts::Battle_Type::Single || type == CBattleConsts::Battle_Type::Tower ? 2 : 1);
    setText(part("playerGoldNum"), cat({"+", shown(r.value("coin", json(0)))}));
    setText(part("playerExpNum"), cat({"+", shown(r.value("exp", json(0)))}));
    for (const char* name : {"vipTipText", "extCoinText", "extExpText"})
        if (auto* p = part(name)) p->setVisible(false);
    // The optional texts were hidden just above and return only when their field is set. A ratio
    // of 0.2 at VIP level 3 reads "VIP3加成20%".
    if (isSet(r, "vipRatio")) {
        const double ratio = LooseValue::numberOr(r["vipRatio"], 0);
        if (auto* p = part("vipTipText")) {
            p->setVisible(true);
            setText(p, cat({"VIP", shown(r.value("viplevel", json(""))), "加成", numberText(ratio * 100), "%"}));
        }
    }
    if (isSet(r, "extCoin"))
        if (auto* p = part("extCoinText")) {
            p->setVisible(true);
            setText(p, cat({"+", shown(r["extCoin"])}));
        }
    if (isSet(r, "extExp"))
        if (auto* p = part("extExpText")) {
            p->setVisible(true);
            setText(p, cat({"+", shown(r["extExp"])}));
        }

    _slotsUsed = 0;
    // Both slots start hidden and fillNextSlot shows them one by one. The counter is reset along
    // with them, so filling begins at the first slot.
    for (int i = 1; i <= SLOT_COUNT; ++i)
        if (auto* p = part(cat({"reward", std::to_string(i)}))) p->setVisible(false);
    json list = json::array();
    const std::tuple<const char*, int, const char*> amounts[] = {{"diamond", SLOT_DIAMOND, "diamond"},
                                                                 {"vxticket", SLOT_TICKET, "ticket"},
                                                                 {"fragment", SLOT_FRAGMENT, "fragment"}};
    // The table's order decides who gets the slots. With diamond 5, vxticket 2 and fragment 3 the
    // slots read "x5" and "x2", and the fragments appear only in the dialog, which lists all
    // three. The third column is the name the dialog uses, which differs for vxticket.
    for (const auto& [field, frame, item] : amounts) {
        if (!isSet(r, field)) continue;
        fillNextSlot(frame, cat({"x", shown(r[field])}));
        list.push_back({{"name", item}, {"value", r[field]}});
    }
    if (!list.empty()) RewardBox::popWithData(lang("BATTLE_SINGLE_REWARD"), list);

    if (auto* sp = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleSpecialEvent>(CModuleSpecialEvent::NAME))
        sp->showComplete();

    // Tests for presence and not with isSet, because a change of 0 is a result too and is shown as
    // "+0" or "-0".
    if (r.contains("ladderScore")) {
        const int d = LooseValue::whole(r["ladderScore"]);
        std::string text = ladderScoreText(d, isMyWIN);
        // The bonus is stored as a fraction: 0.5 is passed to the language text as "50". The text
        // is appended to the score, so the dialog and the slot both show it.
        if (isSet(r, "bonusScore"))
            text += lang(isMyWIN ? "BATTLE_RESULT_WIN_BONUS" : "BATTLE_RESULT_FAIL_BONUS",
                         {{"percent", numberText(LooseValue::numberOr(r["bonusScore"], 0) * 100)}});
        RewardBoxMsg::popWithData(lang("BATTLE_RESULT_REWARD_LADDERSCORE", {{"delta", text}}));
        fillNextSlot(SLOT_LADDER, text);
    }

    if (isSet(r, "cardid")) {
        RewardBox::popWithData("", json::array({{{"name", "cardid"}, {"value", r["cardid"]}}}));
        const auto id = LooseValue::number(r["cardid"]);
        // The row is null when the id is no number, and may have no name; the slot then shows the
        // card frame with an empty text.
        const json* row = id ? CardDataManager::getCardEnhancedInfoByCardID(static_cast<int>(*id)) : nullptr;
        fillNextSlot(SLOT_CARD, row && row->contains("cardname") ? shown((*row)["cardname"]) : "");
    }

    // Has to follow the last fillNextSlot call, since it goes by the slots used. Coins and
    // experience take no slot, so this text can appear beside them.
    if (auto* p = part("norewardText")) p->setVisible(_slotsUsed == 0);

    if (isSet(r, "drawCard")) {
        const json bp = _resultParams.value("battleParam", json::object());
        json params = {{"bgImageName", bp.is_object() ? bp.value("bgImageName", json("")) : json("")}};
        // A timer of 0 leaves the entry of the card module to the timers, so it does not happen in
        // the middle of this initialisation. The id is kept so that disposal can cancel it.
        if (auto* rt = platform::Runtime::current())
            _drawCardTimer = rt->timers().setTimeout(0, _guard.wrap([this, params] {
                // Cleared before the module is entered, so that a disposal from then on does not
                // try to cancel a timer that has already fired.
                _drawCardTimer = 0;
                CEngine::enterModule(kGetCard, params);
            }));
    }
}

void BattleAccountView::initPanelClicks() {
    if (!_duel) return;
    auto* oppoPanel = part(isMyWIN ? "loserPanel" : "winnerPanel");
    auto* myPanel = part(isMyWIN ? "winnerPanel" : "loserPanel");
    // The opponent stands on the panel of the other outcome, and a duel without an opponent leaves
    // a null uid, which gives that panel no click.
    std::shared_ptr<Player> oppo = _duel->opponent();
    const json uid = oppo ? oppo->get("uid") : json();
    const auto id = LooseValue::number(uid);
    // The computer, or a side without a real uid, has no profile.
    if (id && *id != 0 && *id != CBattleConsts::COMPUTER_UID) {
        // The uid is captured by value, because the click comes long after this method has
        // returned.
        listen(oppoPanel, platform::listener(std::function<void()>(_guard.wrap([uid] {
                   CEngine::enterModule(kUserInfo, {{"uid", uid}});
               }))));
    }
    listen(myPanel, platform::listener(std::function<void()>(_guard.wrap([] {
               CEngine::enterModule(kPlayerInfo, {{"noEdit", true}});
           }))));
}

// Places a clip that is not owned by this view alone, and records it with its listener so that a
// tap or onDispose can take both away. A null clip is ignored, so callers may pass a failed
// lookup.
void BattleAccountView::showGuideClip(const DisplayObjectPtr& clip, int frame, DisplayObjectContainer& into) {
    if (!clip) return;
    showFrame(clip.get(), frame);
    into.addChild(clip);
    // The clip is shared by every screen: it goes with its listener when tapped.
    std::weak_ptr<DisplayObject> weak = clip;
    // The listener is stored on the clip, so holding the clip strongly in it would make a cycle
    // that keeps both alive. The weak pointer is locked for the length of the call.
    auto remove = platform::listener(std::function<void()>(_guard.wrap([this, weak] {
        auto c = weak.lock();
        if (!c) return;
        for (auto it = _guideClips.begin(); it != _guideClips.end(); ++it)
            if (it->first == c) {
                c->removeEventListener(MouseEvent::CLICK, it->second);
                // The entry goes so that onDispose does not handle this clip a second time.
                // Leaving the loop at once is needed because erase() invalidates the iterator.
                _guideClips.erase(it);
                break;
            }
        if (auto* parent = c->parent()) parent->removeChild(c);
    })));
    clip->addEventListener(MouseEvent::CLICK, remove);
    _guideClips.emplace_back(clip, remove);
}

void BattleAccountView::initGuides() {
    const int type = battleType();
    const std::string lv = level();
    const bool single = type == CBattleConsts::Battle_Type::Single;
    const bool tower = type == CBattleConsts::Battle_Type::Tower;
    const bool guideLevel = type == CBattleConsts::Battle_Type::GuideLevel;
    // 1
    if (!isMyWIN && (single || tower)) {
        if (!GuideService::inst().isGuide(kCardUpGuide, 4)) CEventBus::sharedBus().dispatchEventWith("lose_chabnggle");
    } else {
        CEventBus::sharedBus().dispatchEventWith("win_chabnggle");
    }
    // 2
    if (type == CBattleConsts::Battle_Type::EventFirst && _duel && _duel->opponent() && _duel->opponent()->life() > 0) {
        if (auto root = QCpuRootNode::existing())
            showGuideClip(GuideManager::inst().getGuideAsset("guide5"), GUIDE5_FRAME, root->aboveLayer());
    }
    // 3
    if (!isMyWIN && (single || guideLevel)) {
        UmengameManager::failLevel(lv);
        // Points at the retry button after a loss on one of the listed levels; the win branch
        // below points at the way back instead.
        if (pointedLevels().count(lv))
            if (auto* btn = part("challengeAgainBtn")) GuideManager::inst().autoPoint(*btn, 1, false, false, this);
        // Frame 0 means that the level has no hint clip. After a loss, 1-3-1 shows frame 12, 1-4-1
        // and 1-5-1 share 13, and 1-6-1 shows 14.
        int frame = 0;
        if (lv == "1-3-1") frame = 12;
        else if (lv == "1-4-1" || lv == "1-5-1") frame = 13;
        else if (lv == "1-6-1") frame = 14;
        if (frame) {
            auto clip = GuideManager::inst().getGuideAsset("battleGuide1_1");
            if (clip) {
                clip->setX(0);
                clip->setY(0);
            }
            showGuideClip(clip, frame, *this);
        }
    }
    // 4
    if (isMyWIN) {
        if (single && pointedLevels().count(lv))
            if (auto* btn = part("backToHallBtn")) GuideManager::inst().autoPoint(*btn, 1, false, false, this);
        // Pointing is for single duels, while the finish report and the guide step also cover
        // guide levels. An empty level is left out.
        if ((single || guideLevel) && !lv.empty()) {
            UmengameManager::finishLevel(lv);
            // For level 1-2-1 the guide is "battle1-2-1". It is moved on only while isGuide
            // answers false for 1.
            if (guidedLevels().count(lv) && !GuideService::inst().isGuide(cat({"battle", lv}), 1))
                GuideService::inst().nextGuide(cat({"battle", lv}));
        }
    }
}

void BattleAccountView::onBackToHall() {
    auto& modules = CEngine::sharedEngine().moduleManager();
    // getModule's result is cast and tested before use, so the exit runs only for a drama module
    // that exists and has been entered.
    if (auto* drama = dynamic_cast<CModuleBase*>(modules.getModule(kDrama)); drama && drama->isEnter())
        CEngine::exitModule(kDrama);
    CEngine::exitModule(MODULE_NAME);
    // Comes after the exit that disposes this view, so nothing from here on may touch its members.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_BATTLE_END_BACK);
}

void BattleAccountView::onChallengeAgain() {
    // Taken before the exit: leaving disposes this view.
    const json bp = _resultParams.value("battleParam", json::object());
    const json onRetry = bp.is_object() ? bp.value("onRetry", json()) : json();
    const bool retry = ParamRef::isRef(onRetry);
    // Set before the exits, so code that runs during them can already see that the player chose to
    // play again.
    if (retry) _isChallengeAgine = true;
    auto& modules = CEngine::sharedEngine().moduleManager();
    if (auto* drama = dynamic_cast<CModuleBase*>(modules.getModule(kDrama)); drama && drama->isEnter())
        CEngine::exitModule(kDrama);
    CEngine::exitModule(MODULE_NAME);
    // Runs last, when the result module has been left, and uses only the local copy of the
    // function reference. A false result means the function could not be called, which is logged.
    if (retry && !ParamRef::call(onRetry))
        CToolLog::o().warn(std::string("BattleAccountView: the retry function is gone"));
}

void BattleAccountView::onAddFriend() {
    auto* btn = part("addFriendBtn");
    if (!btn) return;
    std::shared_ptr<Player> oppo = _duel ? _duel->opponent() : nullptr;
    const json uid = oppo ? oppo->get("uid") : json();
    // The friend module's request is not built yet: the button is spent as after its answer.
    CToolLog::o().debug(
        cat({"BattleAccountView: ", kFriend, " requestBeFriend is not built yet (uid ", shown(uid), ")"}));
    btn->setFilters(CImageUtils::GetGreyFilter());
    stopListening(btn);
    btn->setMouseEnabled(false);
}

// Undoes what the view set up before handing over to the base class. The click targets are plain
// pointers, so their listeners are removed first, while the clip is still in place.
void BattleAccountView::onDispose() {
    for (auto& [target, l] : _clicks) target->removeEventListener(MouseEvent::CLICK, l);
    _clicks.clear();
    for (auto& [clip, l] : _guideClips) {
        clip->removeEventListener(MouseEvent::CLICK, l);
        // The shared guide clip leaves the root's above layer with the screen.
        if (auto* parent = clip->parent()) parent->removeChild(clip);
    }
    _guideClips.clear();
    if (_drawCardTimer)
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_drawCardTimer);
    _drawCardTimer = 0;
    // From here on, callbacks wrapped by the guard no longer reach this view, even if something
    // still holds one of them.
    _guard.reset();
    QCpuLayer::onDispose();
}

}  // namespace zentrove
