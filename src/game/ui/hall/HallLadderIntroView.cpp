/*
 * Builds the ladder lobby from its art once, then refills it from the lobby object, the stored
 * score and user records, and server replies. setData may come before or after initialization;
 * fillView runs as soon as both have happened. A changed score record redraws the score and reward
 * bar and may request a new top list. A tap on a reward box leads to a claim or a tip, depending
 * on the status showRewardBar gave it. Remote and delayed callbacks go through _timers, which
 * onDispose cancels.
 */
#include "game/ui/hall/HallLadderIntroView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/hall/HallLadderRuleView.h"
#include "game/ui/hall/LadderRewardFill.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* DATA_LADDER = "CDataLadderMyScore";
constexpr const char* DATA_USER = "CDataUserInfo";
constexpr double STAGE_W = 960, STAGE_H = 640;

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

void warn(const std::string& what) { CToolLog::o().warn("[HallLadderIntroView] " + what); }

// A rank the record holds: absent, empty and 0 mean none.
bool hasRank(const Json& record) {
    const Json& rank = LooseValue::field(record, "rank");
    if (rank.is_null()) return false;
    // A value that reads as a number is judged by that number; any other text counts as a rank
    // unless it is empty.
    const auto n = LooseValue::number(rank);
    if (n) return *n != 0;
    return !LooseValue::text(rank).empty();
}

std::shared_ptr<display::MovieClip> clipOf(const display::DisplayObjectPtr& d) {
    return std::dynamic_pointer_cast<display::MovieClip>(d);
}

// The fill has alpha 0: nothing is seen, yet the rectangle gives the sprite an area the size of
// the stage that can be tapped.
std::shared_ptr<display::Sprite> transparentStage(const std::string& name) {
    auto s = std::make_shared<display::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x000000, 0);
    s->graphics().drawRect(0, 0, STAGE_W, STAGE_H);
    s->graphics().endFill();
    return s;
}

// A player row with the keys the lobby reads, missing ones written in.
Json topRowOf(const Json& row) {
    Json r = row.is_object() ? row : Json::object();
    const std::pair<const char*, const char*> defaults[] = {
        {"rank", ""}, {"score", "0"}, {"level", "1"}, {"nickname", ""}, {"headpic", ""}};
    // Null counts as missing. A row {"rank": null, "score": 40} gets rank "" and level "1" but
    // keeps its 40; other keys, such as uid, pass through unchanged.
    for (const auto& [key, value] : defaults)
        if (!r.contains(key) || r[key].is_null()) r[key] = value;
    return r;
}

}  // namespace

HallLadderIntroView::HallLadderIntroView(DisplayObjectPtr clip) : QCpuLayer(NAME), _clip(std::move(clip)) {}

HallLadderIntroView::~HallLadderIntroView() = default;

HallLadderIntroView::DisplayObjectPtr HallLadderIntroView::part(const std::string& name) const {
    // The overlay is a child of this view and not of _clip, and may be off the tree, so a search
    // of the art would not find it.
    if (_overlay && _overlay->name() == name) return _overlay;
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

std::string HallLadderIntroView::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

void HallLadderIntroView::setText(const std::string& name, const std::string& value) const {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, value);
    else warn("the art has no text " + name);
}

// Records each listener with its target so that onDispose can take it off. The target is kept as a
// raw pointer and must therefore live until then. A null target is ignored, which lets callers
// pass the result of part directly.
void HallLadderIntroView::wire(const DisplayObjectPtr& target, std::function<void()> action) {
    if (!target) return;
    auto l = platform::listener(std::move(action));
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

void HallLadderIntroView::onInitialize() {
    if (!_clip) {
        CToolLog::o().error("[HallLadderIntroView] made without its art");
        // With an empty sprite in place every part lookup finds nothing, and the code below runs
        // through its branches for missing art.
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    setText("introText", lang("HALL_LADDER_TIP"));
    setText("timeText", lang("HALL_LADDER_TIME"));

    for (int i = 0; i < TOP_ITEMS; ++i) {
        // Art names count from 1 and the arrays from 0, so item1 belongs to _heads[0] and
        // _topRows[0].
        auto item = part("item" + std::to_string(i + 1));
        if (!item) {
            warn("the art has no item" + std::to_string(i + 1));
            continue;
        }
        _heads[i] = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
        _heads[i]->setName("rankHead");
        if (auto pos = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
                display::findDescendant(item, "rankHeadPos")))
            pos->addChild(_heads[i]);
        else warn("item" + std::to_string(i + 1) + " has no rankHeadPos");
        // The item takes the tap as a whole, wherever on it the finger lands.
        if (auto c = std::dynamic_pointer_cast<display::DisplayObjectContainer>(item)) c->setMouseChildren(false);
        // The row is read at the time of the tap, so the handler follows later refreshes of the
        // list. A row without a uid opens nothing.
        wire(item, [this, i] {
            const Json& uid = LooseValue::field(_topRows[i], "uid");
            if (!uid.is_null() && !LooseValue::text(uid).empty())
                CEngine::enterModule("CModuleUserInfo", {{"uid", uid}});
        });
    }

    _badge = std::make_shared<LadderBadgeSprite>(DEFAULT_BADGE);
    if (auto pos = std::dynamic_pointer_cast<display::DisplayObjectContainer>(part("ladderBadgePos")))
        pos->addChild(_badge);
    else warn("the art has no ladderBadgePos");

    _bar = part("scoreRewardBar");
    if (!_bar) warn("the art has no scoreRewardBar");
    if (auto progress = part("progressBar")) {
        // The bar's own x is kept because LadderRewardFill::width takes it along with the scores.
        _barX = progress->x();
        _mask = display::findDescendant(progress, "maskMC");
        if (auto fill = display::findDescendant(progress, "bar"); fill && _mask) {
            // The fill shows only through maskMC, so the bar is advanced by changing the mask's
            // width, not the fill's.
            fill->setMask(_mask);
            _mask->setVisible(false);
        } else warn("progressBar lacks its bar or maskMC");
        // Neither the bar nor the marker below takes taps, on itself or through its children.
        progress->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<display::DisplayObjectContainer>(progress)) c->setMouseChildren(false);
    } else warn("the art has no progressBar");
    _marker = part("barCircle");
    if (_marker) {
        _marker->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<display::DisplayObjectContainer>(_marker)) c->setMouseChildren(false);
    }
    _tip = part("openBoxTip");
    for (int i = 0; i < BOXES; ++i) {
        _boxes[i].clip = part("box" + std::to_string(i + 1));
        if (!_boxes[i].clip) warn("the art has no box" + std::to_string(i + 1));
        wire(_boxes[i].clip, [this, i] { onBox(i); });
    }
    // This needs the tip, mask and boxes looked up above, and it must come before fillView, whose
    // results it would wipe out.
    resetBar();

    wire(part("closeButton"), [] { CEngine::exitModule(MODULE_NAME); });
    wire(part("startButton"), [] { CEngine::enterModule("CModuleBattleDouble", {{"type", 2}}); });
    wire(part("rankButton"), [] { CEngine::enterModule("CModuleHallLadderRank"); });
    wire(part("rewardButton"), [] { CEngine::enterModule("CModuleHallLadderReward"); });
    wire(part("cardBtn"), [] { CEngine::enterModule("CModuleCardGroup"); });
    wire(part("ruleBtn"), [] { HallLadderRuleView::show(); });
    wire(part("introButton"), [this] { onIntro(); });

    // The wrapped handler receives the changed record as the event's data.
    _listening.listen(CEventBus::sharedBus(), CDataEventConsts::KDataLadderMyScore,
                      _timers.wrap([this](platform::Event& e) { onRecordChanged(e.data()); }));
    // setData stores an object whatever it was given, so this holds exactly when it was called
    // before initialization.
    if (_lobby.is_object()) fillView();
}

void HallLadderIntroView::onDispose() {
    // The listeners go first, while the overlay and catcher that the raw pointers may refer to are
    // still held.
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    _listening.clear();
    _timers.cancelAll();
    // A claim may still be waiting for its reply; its callback was just cancelled, so the hold has
    // to be released here.
    _hold.exit();
    // Shown, the overlay went with the subtree; put away, it is disposed here.
    if (auto node = std::dynamic_pointer_cast<QCpuNode>(_overlay); node && !node->parent()) node->dispose();
    _overlay.reset();
    // The catcher sits inside the bar's art while a tip is shown, so it is taken out of there
    // before it is let go.
    if (_catcher)
        if (auto* p = _catcher->parent()) p->removeChild(_catcher);
    _catcher.reset();
}

// Puts the bar into its state before any data: no fill, no tip, boxes closed and named. A null
// reward is what makes onBox ignore a box.
void HallLadderIntroView::resetBar() {
    if (_tip) _tip->setVisible(false);
    for (int i = 0; i < BOXES; ++i) {
        auto& b = _boxes[i];
        b.status = BOX_STATUS_CLOSE;
        b.rewardid = nullptr;
        b.reward = nullptr;
        if (auto clip = clipOf(b.clip)) clip->gotoAndStop(1);
        if (auto inner = clipOf(display::findDescendant(b.clip, "boxMC"))) inner->gotoAndStop(1);
        if (auto name = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(b.clip, "boxName")))
            CFontUtils::setEmbeddedFonts(*name, lang("HALL_LADDER_REWARD_BOX" + std::to_string(i + 1)));
    }
    _fill = 0;
    if (_mask) _mask->setWidth(0);
}

void HallLadderIntroView::setData(const Json& lobby) {
    // Anything but an object is stored as an empty one, so the fill methods find fields missing
    // instead of meeting a wrong type.
    _lobby = lobby.is_object() ? lobby : Json::object();
    if (isInitialized()) fillView();
}

void HallLadderIntroView::fillView() {
    showTopPlayers(LooseValue::field(_lobby, "topPlayerList"));
    showDenyGroup(LooseValue::field(_lobby, "denyGroup"));
    showMyScore(CEngine::getData(DATA_LADDER));
    showWinRate();
    const Json& list = LooseValue::field(_lobby, "scoreRewardList");
    // The list is kept because onRecordChanged redraws the bar from it when only the score has
    // changed. A missing list becomes empty, and showRewardBar then leaves the bar as it stands.
    _rewards = list.is_array() ? list : Json::array();
    showRewardBar(_rewards);
}

void HallLadderIntroView::showTopPlayers(const Json& list) {
    if (!list.is_array()) return;
    // A list shorter than the items leaves the remaining items as they were; rows beyond the items
    // are ignored.
    const int n = std::min<int>(TOP_ITEMS, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) {
        const Json row = topRowOf(list[i]);
        auto item = part("item" + std::to_string(i + 1));
        if (!item) continue;
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(item, "rankNameText")))
            CFontUtils::setEmbeddedFonts(*tf, LooseValue::text(row["nickname"]));
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(item, "rankScoreText")))
            CFontUtils::setEmbeddedFonts(*tf, LooseValue::text(row["score"]));
        if (_heads[i]) {
            const Json& vip = LooseValue::field(row, "viplevel");
            // An absent viplevel is passed as no value, which keeps it apart from a level of 0.
            _heads[i]->setVip(vip.is_null() ? std::nullopt : std::optional<int>(LooseValue::whole(vip)));
            const std::string pic = LooseValue::text(row["headpic"]);
            if (!pic.empty()) _heads[i]->setImageSource(pic);
        }
        // Stored for the item's tap handler, which takes the uid from here.
        _topRows[i] = row;
    }
}

void HallLadderIntroView::showDenyGroup(const Json& deny) {
    const std::string group = LooseValue::text(LooseValue::field(deny, "groupid"));
    // A faction the table does not name shows no name rather than stopping the lobby.
    setText("denyGroupText",
            group.empty() ? std::string() : CToolLanguage::o().getLanguageStringOrEmpty("GROUP_NAME_" + group));
    if (auto pos = std::dynamic_pointer_cast<display::DisplayObjectContainer>(part("denyGroupPos"))) {
        // The loader is made once and reused, because this method runs again with every fill and
        // would otherwise stack pictures.
        if (!_groupPic) {
            _groupPic = std::make_shared<QCpuImageLoader>("denyGroupPicture");
            _groupPic->setScaleX(GROUP_SCALE);
            _groupPic->setScaleY(GROUP_SCALE);
            pos->addChild(_groupPic);
        }
        // A groupid of 2 loads "group_s2.png"; with no group the source is not touched.
        if (!group.empty()) _groupPic->setImageSource("group_s" + group + ".png");
    } else warn("the art has no denyGroupPos");
    const std::string day = LooseValue::text(LooseValue::field(deny, "dayText"));
    if (auto panel = part("dayPanel")) {
        if (day.empty()) {
            if (auto* p = panel->parent()) p->removeChild(panel);
        } else if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(panel, "dayText")))
            CFontUtils::setEmbeddedFonts(*tf, day);
    }
}

void HallLadderIntroView::showMyScore(const Json& record) {
    const std::string score = std::to_string(LooseValue::whole(LooseValue::field(record, "score")));
    setText("myScoreText", score);
    if (_marker)
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_marker, "scoreText")))
            CFontUtils::setEmbeddedFonts(*tf, score + "积分");
    // hasRank also guarantees that the key exists, which matters because [] on a const Json does
    // not create a missing one.
    if (hasRank(record)) {
        // The rank's wording belongs to the rank rewards; without it the bare rank still shows.
        const std::string rank = LooseValue::text(record["rank"]);
        const std::string worded = CToolLanguage::o().getLanguageStringOrEmpty("LADDER_REWARD_RANK", {{"rank", rank}});
        setText("myRankText", worded.empty() ? rank : worded);
    } else setText("myRankText", lang("LADDER_OUTOFRANK"));
    const Json& times = LooseValue::field(record, "times");
    // A record without times leaves the count on screen as it was, and one without a badge does
    // the same below.
    if (times.is_object())
        setText("progressText", LooseValue::text(LooseValue::field(times, "num")) + "/" +
                                    LooseValue::text(LooseValue::field(times, "total")));
    const Json& badge = LooseValue::field(record, "ladderBadge");
    if (_badge && !badge.is_null()) _badge->refreshBadge(LooseValue::whole(badge));
}

void HallLadderIntroView::showWinRate() {
    const Json account = CEngine::getData(DATA_USER);
    const double total = LooseValue::numberOr(LooseValue::field(account, "battletotal"), 0);
    const double win = LooseValue::numberOr(LooseValue::field(account, "battlewin"), 0);
    // No battles give 0.0% instead of a division by zero. One win in three battles gives 33.3%.
    const double rate = total != 0 ? win / total : 0;
    setText("rateText", fmt::format("{:.1f}%", rate * 100));
}

// Sets the fill, the marker and each box's status from the reward rows and the stored score. An
// empty list changes nothing.
void HallLadderIntroView::showRewardBar(const Json& list) {
    if (!list.is_array() || list.empty()) return;
    // The score comes from the stored record and not from a parameter, so a redraw after a claim
    // uses the current one too.
    const double score = LooseValue::whole(LooseValue::field(CEngine::getData(DATA_LADDER), "score"));
    std::vector<double> scores;
    // All rows go into the fill's width, even those beyond the number of boxes; a row without a
    // score counts as 0.
    for (const auto& row : list) scores.push_back(LooseValue::numberOr(LooseValue::field(row, "score"), 0));
    _fill = LadderRewardFill::width(score, scores, _barX);
    // Mask and marker take the same clamped value, so the marker stays at the end of the visible
    // fill.
    if (_mask) _mask->setWidth(drawnFill());
    if (_marker) _marker->setX(drawnFill());
    const int n = std::min<int>(BOXES, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) {
        auto& b = _boxes[i];
        b.reward = list[i];
        b.rewardid = LooseValue::field(list[i], "id");
        auto clip = clipOf(b.clip);
        // A reward already accepted is final: its box shows frame 2 and is not compared with the
        // score.
        if (LooseValue::flag(LooseValue::field(list[i], "accepted"))) {
            if (clip) clip->gotoAndStop(2);
            b.status = BOX_STATUS_OPEN;
            continue;
        }
        if (clip) clip->gotoAndStop(1);
        auto inner = clipOf(display::findDescendant(b.clip, "boxMC"));
        // Reaching the score exactly is enough. With 120 points, rows asking 100 and 120 are ready
        // to open, and one asking 200 stays closed.
        if (scores[i] <= score) {
            // A box that can be claimed plays its inner clip; the other case stops that clip on
            // its first frame.
            if (inner) inner->gotoAndPlay(1);
            b.status = BOX_STATUS_NEED_OPEN;
        } else {
            if (inner) inner->gotoAndStop(1);
            b.status = BOX_STATUS_CLOSE;
        }
    }
}

// _fill keeps the computed width as it is; only what is drawn is limited to 0 up to FULL.
double HallLadderIntroView::drawnFill() const { return std::clamp(_fill, 0.0, LadderRewardFill::FULL); }

double HallLadderIntroView::markerX() const { return _marker ? _marker->x() : 0; }

bool HallLadderIntroView::tipShown() const { return _tip && _tip->visible(); }

// The catcher is kept between tips, so having a parent, and not merely existing, means it is in
// use.
bool HallLadderIntroView::tipCatcherShown() const { return _catcher && _catcher->parent(); }

// The bar is redrawn from the rewards kept in _rewards, since the record carries only the player's
// own values.
void HallLadderIntroView::onRecordChanged(const Json& record) {
    showMyScore(record);
    showRewardBar(_rewards);
    // The top list is asked for again only when the player's rank is among the first three: rank 2
    // sends a request, rank 4 does not.
    if (hasRank(record) && LooseValue::whole(record["rank"]) <= 3) refreshTop();
}

void HallLadderIntroView::refreshTop() {
    CRemoteCall::o().request(ROUTE_TOP, {{"num", TOP_ITEMS}}, _timers.wrap([this](const Json& reply) {
        // An error reply and a reply that is no array are treated alike: the list already on
        // screen is kept.
        if (NetWorkCheckUtil::checkObjectData(reply) || !reply.is_array()) {
            warn(std::string(ROUTE_TOP) + " failed: " + reply.dump() + "; the top three stay");
            return;
        }
        showTopPlayers(reply);
    }));
}

void HallLadderIntroView::onBox(int index) {
    const auto& b = _boxes[index];
    // A box that no row reached does nothing.
    if (b.reward.is_null()) return;
    // A box already opened matches neither status, so tapping it does nothing.
    if (b.status == BOX_STATUS_NEED_OPEN) claim(index);
    else if (b.status == BOX_STATUS_CLOSE) openTip(index);
}

void HallLadderIntroView::claim(int index) {
    // The hold starts before the request and ends with the reply, before the result is handled, so
    // a message or reward box does not open under it. If the view is disposed first, onDispose
    // ends it.
    _hold = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_ACCEPT, {{"rewardid", _boxes[index].rewardid}},
                             _timers.wrap([this](const Json& reply) {
                                 _hold.exit();
                                 onClaimed(reply);
                             }));
}

// On success the reply's list replaces _rewards, so the claimed box is redrawn by the same code as
// any other update. On refusal the bar is left alone, and a message appears only if the server
// sent one.
void HallLadderIntroView::onClaimed(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply) || !reply.is_object()) {
        warn(std::string(ROUTE_ACCEPT) + " refused: " + reply.dump());
        const std::string msg = LooseValue::text(LooseValue::field(reply, "errmsg"));
        if (!msg.empty()) MessageBox::popWithData(msg);
        return;
    }
    const Json& list = LooseValue::field(reply, "rewardList");
    if (list.is_array()) {
        _rewards = list;
        showRewardBar(_rewards);
    } else warn(std::string(ROUTE_ACCEPT) + " gave no rewardList; the bar stays");
    // The reward is shown even when the reply had no list to redraw the bar from.
    RewardBox::popWithData("", LooseValue::field(reply, "rewardPopInfo"));
}

// Reached only for closed boxes, whose required score was above the player's when the bar was last
// drawn.
void HallLadderIntroView::openTip(int index) {
    if (!_tip || !_bar) return;
    const auto& b = _boxes[index];
    const double score = LooseValue::whole(LooseValue::field(CEngine::getData(DATA_LADDER), "score"));
    // For a row asking 200 and a score of 150, the tip names the 50 points still missing.
    const double need = LooseValue::numberOr(LooseValue::field(b.reward, "score"), 0);
    std::string name;
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(b.clip, "boxName")))
        name = tf->text();
    _tip->setX((b.clip ? b.clip->x() : 0) - TIP_SHIFT);
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_tip, "tipText")))
        CFontUtils::setEmbeddedFonts(*tf, "开启" + name + "只差" + LooseValue::text(Json(need - score)) + "积分");
    _tip->setVisible(true);
    auto bar = std::dynamic_pointer_cast<display::DisplayObjectContainer>(_bar);
    // The catcher is added only if it is not already there; a tap on another box while a tip is
    // open just moves the tip and changes its text.
    if (bar && !tipCatcherShown()) {
        if (!_catcher) {
            _catcher = transparentStage("openBoxTipCatcher");
            auto l = platform::listener([this] { closeTip(); });
            _catcher->addEventListener(display::MouseEvent::CLICK, l);
            _clicks.emplace_back(_catcher.get(), std::move(l));
        }
        // The stage's corner is converted into the bar's coordinates so that the catcher covers
        // the whole stage. For an unscaled bar at (100, 400) it is placed at (-100, -400).
        const auto origin = bar->globalToLocal({0, 0});
        _catcher->setX(origin.x);
        _catcher->setY(origin.y);
        // At index 0 the catcher lies behind the bar's other children, which therefore get their
        // taps before it does.
        bar->addChildAt(_catcher, 0);
    }
    // Without this, the timer of an earlier tip would close the new one too soon.
    _timers.cancel(_tipTimer);
    _tipTimer = _timers.after(TIP_MS, [this] { closeTip(); });
}

// Called by the timer and by a tap on the catcher. Either way the timer is cancelled, and the
// catcher is only detached, so its listener can serve the next tip.
void HallLadderIntroView::closeTip() {
    _timers.cancel(_tipTimer);
    _tipTimer = 0;
    if (_tip) _tip->setVisible(false);
    if (_catcher)
        if (auto* p = _catcher->parent()) p->removeChild(_catcher);
}

void HallLadderIntroView::onIntro() {
    const Json& tips = LooseValue::field(_lobby, "rewardTips");
    if (!tips.is_object()) return;
    // The overlay is built at the first tap and kept, so its picture and position come from the
    // tips held at that time. Later taps only attach or detach it.
    if (!_overlay) {
        auto overlay = std::make_shared<QCpuNode>("ladderTipsOverlay");
        // With its children out of play, the overlay itself receives each tap, on the picture or
        // beside it.
        overlay->setMouseChildren(false);
        auto pic = std::make_shared<QCpuImageLoader>("ladderTipsPicture");
        pic->setX(LooseValue::numberOr(LooseValue::field(tips, "x"), 0));
        pic->setY(LooseValue::numberOr(LooseValue::field(tips, "y"), 0));
        pic->setImageSource(LooseValue::text(LooseValue::field(tips, "pic")));
        overlay->addChild(pic);
        // This gives the overlay a tappable area as large as the stage, so a tap outside the
        // picture can close it.
        overlay->addChild(transparentStage("ladderTipsCatcher"));
        auto l = platform::listener(_timers.wrap([this](platform::Event& e) {
            if (auto* m = dynamic_cast<display::MouseEvent*>(&e)) onOverlayTap(m->stageX(), m->stageY());
        }));
        overlay->addEventListener(display::MouseEvent::CLICK, l);
        // Recorded like the listeners from wire, so that onDispose removes it before the overlay
        // is released.
        _clicks.emplace_back(overlay.get(), std::move(l));
        _overlay = overlay;
    }
    if (_overlay->parent()) removeChild(_overlay);
    else addChild(_overlay);
}

// A tap inside a card's rectangle opens that card, and a tap anywhere else closes the overlay. The
// first matching rectangle wins when several overlap.
void HallLadderIntroView::onOverlayTap(double stageX, double stageY) {
    const auto at = _overlay->globalToLocal({stageX, stageY});
    const Json& cards = LooseValue::field(LooseValue::field(_lobby, "rewardTips"), "cardTips");
    if (cards.is_array()) {
        for (const auto& r : cards) {
            const double x = LooseValue::numberOr(LooseValue::field(r, "x"), 0);
            const double y = LooseValue::numberOr(LooseValue::field(r, "y"), 0);
            // The rectangle's width is read from the key "weight".
            const double w = LooseValue::numberOr(LooseValue::field(r, "weight"), 0);
            const double h = LooseValue::numberOr(LooseValue::field(r, "height"), 0);
            // The edges belong to the rectangle: with x 100 and width 80, taps from 100 to 180 hit
            // it. A missing size counts as 0.
            if (at.x < x || at.x > x + w || at.y < y || at.y > y + h) continue;
            const int cardid = LooseValue::whole(LooseValue::field(r, "cardid"));
            Card card;
            // An unknown card ends the search and leaves the overlay open.
            if (!card.initWithCardid(cardid)) {
                warn("the tips name card " + std::to_string(cardid) + ", which the table lacks");
                return;
            }
            CEngine::enterModule("CModuleCardShow", {{"card", card.toJson()}});
            return;
        }
    }
    removeChild(_overlay);
}

}  // namespace zentrove
