/*
 * Shows a card duel on the CPU layer and turns the player's taps into a card choice sent to the
 * server. _initView builds the card rows, panels and timer once; _refreshWithDuelData then copies
 * the shared duel record into them, at the start and again on each "KDataDuel" event. A tap on an
 * own card opens the choose panel, whose buttons and slider edit the soldier count and the two
 * boost flags until startFight sends them, marks the round locally and stores the duel again. If
 * the server refuses, onChooseReply takes that local mark back. The animation steps report their
 * end through a callback or BattleEvent::One_Anim_End, and dispose ends the timers, tweens and
 * listeners the view started.
 */
#include "game/ui/battle/BattleView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/CToolReel.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CSetting.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/xdata/XDataTable.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleChat.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/EntrustController.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "game/ui/battle/event/SkillConsts.h"
#include "game/ui/battle/gpu/BattleGpuClock.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/RoundTipView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/battle/object/RoundChoose.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Image.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenLib.h"
#include "platform/ui/Button.h"

namespace zentrove {

using platform::display::DisplayEvents;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

constexpr const char* BUNDLE = "battle_normal.bundle";
constexpr const char* SKILL_BUNDLE = "battle_skill.bundle";
// The big card rests at BIG_CARD_X while hidden. When a card is chosen it starts one card width to
// the left of that and slides to BIG_CARD_IN_X.
constexpr double BIG_CARD_X = 16.5, BIG_CARD_Y = 117.45, BIG_CARD_IN_X = 6.6;
constexpr double CHOOSE_PANEL_X = 278, CHOOSE_PANEL_Y = 229.6;
// The timer panel has two places: the first pair in the normal layout, the second while the choose
// panel is open. _animSelectCard and _animResumeNormalPanel switch between them.
constexpr double TIMER_X = 355.45, TIMER_Y = 308.5, TIMER_CHOOSING_X = 18.5, TIMER_CHOOSING_Y = 82.35;
constexpr double ROUND_START_DELAY_MS = 300;
// Each card flies for 0.15 s and neighbours start 0.03 s apart, so a row of five takes 4 * 0.03 +
// 0.15 = 0.27 s from the first start to the last arrival.
constexpr double FLY_SECONDS = 0.15, FLY_STEP = 0.03;
constexpr double CRIT_Y = 280.95;
// The row of "xdata" that gives the unlock level (counted from 0).
constexpr size_t XDATA_ABUSE_ROW = 5, XDATA_INSPIRE_ROW = 6;
constexpr int INSPIRE_HINT_FRAME = 6, ABUSE_HINT_FRAME = 7;
constexpr const char* GUIDE_INSPIRE = "battle_inspire";
constexpr const char* GUIDE_ABUSE = "battle_abuse";
constexpr const char* GUIDE_CLIP = "battleGuide1_1";

DisplayObjectContainer* asContainer(const std::shared_ptr<DisplayObject>& o) {
    return o && o->isContainer() ? static_cast<DisplayObjectContainer*>(o.get()) : nullptr;
}

// Gives null for a null parent or one that is no container, so lookups can be nested without
// checks between them, as bindChoosePanel does for the mask inside "soldierBar".
std::shared_ptr<DisplayObject> child(const std::shared_ptr<DisplayObject>& parent, const std::string& name) {
    auto* c = asContainer(parent);
    return c ? c->getChildByName(name) : nullptr;
}

// A null object or one that is no text field is passed over, which lets callers hand in the result
// of child() unchecked.
void setText(const std::shared_ptr<DisplayObject>& o, const std::string& text) {
    if (auto* tf = dynamic_cast<TextField*>(o.get())) tf->setText(text);
}

void embedFont(const std::shared_ptr<DisplayObject>& o) {
    if (auto* tf = dynamic_cast<TextField*>(o.get())) CFontUtils::setEmbeddedFonts(*tf);
}

void setShown(const std::shared_ptr<DisplayObject>& o, bool shown) {
    if (o) o->setVisible(shown);
}

void playClick() { CSoundManager::getInstance().playClickSound(); }

double nowMs() { return static_cast<double>(platform::wallClockMillis()); }

// The player's level from the account record.
double playerLevel() {
    auto info = CEngine::getData("CDataUserInfo");
    // Without a record or a level in it the player counts as level 0, so setupBoosts takes away a
    // boost button that needs level 1 or more.
    return info.is_object() && info.contains("level") ? LooseValue::numberOr(info["level"], 0) : 0;
}

// An empty result means that no level was given as a string; it matches no row of kRuleTips, so
// such a battle shows no rule tips.
std::string levelParam() {
    auto* p = BattleParams::params();
    if (!p || !p->is_object() || !p->contains("level") || !(*p)["level"].is_string()) return "";
    return (*p)["level"].get<std::string>();
}

// Stored again: every listener of "KDataDuel" refreshes.
void storeDuel(const std::shared_ptr<Duel>& duel) {
    if (auto* data = CDataModuleDuel::registered()) data->setDuel(duel);
}

int battleType(const std::shared_ptr<Duel>& duel) {
    // The parameters the battle was opened with win over the duel record's own value. With neither
    // at hand the type is 0, which setTimerLabel treats as a battle that does not wait on a
    // person.
    if (auto* p = BattleParams::params(); p && p->is_object() && p->contains("battleType"))
        return LooseValue::whole((*p)["battleType"]);
    return duel ? LooseValue::whole(duel->get("battleType")) : 0;
}

void enterCardShow(const std::shared_ptr<Card>& card) {
    if (!card) return;
    CEngine::enterModule("CModuleCardShow", {{"card", card->toJson()}});
}

}  // namespace

BattleView::BattleView(ClipPtr clip) : QCpuLayer(NAME), _contentReel(std::move(clip)) {}

BattleView::~BattleView() = default;

// Centres a row of n cards on a width of 960. The row is SLOT_STEP * (n - 1) + CARD_WIDTH wide and
// half of the space left over goes before card 0; a single card therefore sits at (960 -
// CARD_WIDTH) / 2.
double BattleView::slotX(int i, int n) {
    const double x0 = (960 - SLOT_STEP * (n - 1) - CARD_WIDTH) / 2;
    return x0 + SLOT_STEP * i;
}

// The soldiers that can still be sent along once the chosen boost is paid for, never below 0.
// _remainSoliderNum itself stays the full amount, so switching a boost off gives its cost back
// without further bookkeeping.
int BattleView::remainSoliderNum() const {
    int net = _remainSoliderNum;
    if (_abuse) net -= ABUSE_COST;
    if (_inspire) net -= INSPIRE_COST;
    return std::max(0, net);
}

// ---- life ------------------------------------------------------------------

void BattleView::onInitialize() {
    // The views have to exist before the first refresh, which fills them by index. A duel that is
    // already there is drawn directly, since its "KDataDuel" event may have passed before the view
    // began to listen.
    _initView();
    if (auto duel = CDataModuleDuel::current()) _refreshWithDuelData(duel);
    auto& bus = CEventBus::sharedBus();
    _listening.listen(bus, "KDataDuel", _timers.wrap([this](platform::Event&, const Json&) {
        if (auto duel = CDataModuleDuel::current()) _refreshWithDuelData(duel);
    }));
    _listening.listen(bus, "KBattlePlayerStartChoose", _timers.wrap([this](platform::Event&, const Json&) {
        auto duel = CDataModuleDuel::current();
        auto round = duel ? duel->getCurrentRound() : nullptr;
        if (round && round->isMyTurn()) _showNormalRuleTip();
    }));
    _listening.listen(bus, "KBattleShowCpuLayer",
                      _timers.wrap([this](platform::Event&, const Json&) { setVisible(true); }));
    _listening.listen(bus, "KBattleHideCpuLayer",
                      _timers.wrap([this](platform::Event&, const Json&) { setVisible(false); }));
    _listening.listen(bus, "KBattleHideGpuLayer", _timers.wrap([this](platform::Event&, const Json&) {
        if (battleGpuView) battleGpuView->setVisible(false);
    }));
    // Kept in a member because dispose has to hand the same listener back to removeEventListener.
    _pushChat = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { _onRecevieChat(body); }));
    CRemoteCall::o().addEventListener("battle.onChat", _pushChat);
    // Comes after _initView because it registers the card views and player panels built there.
    _registerSprites();
    if (auto* s = stage()) _stage = std::static_pointer_cast<DisplayObjectContainer>(s->shared_from_this());
}

void BattleView::_registerSprites() {
    auto& sprites = SpriteController::o();
    sprites.clearSpriteMap();
    auto duel = CDataModuleDuel::current();
    const bool iAmPlayer1 = !duel || duel->myPlayerName() != "player2";
    const std::string mine = iAmPlayer1 ? "card1_" : "card2_";
    const std::string theirs = iAmPlayer1 ? "card2_" : "card1_";
    size_t n = 0;
    // Player 1's hand sets the count for both sides; the size checks in the loop keep the index
    // inside each row when it holds fewer views. Without a duel no card is registered, only the
    // two panels.
    if (duel && duel->player1()) n = duel->player1()->cardList().size();
    for (size_t i = 0; i < n; ++i) {
        if (i < _myCardViewList.size())
            sprites.setSpriteMap(std::string(mine).append(std::to_string(i)), _myCardViewList[i]);
        if (i < _oppoCardViewList.size())
            sprites.setSpriteMap(std::string(theirs).append(std::to_string(i)), _oppoCardViewList[i]);
    }
    sprites.setSpriteMap(iAmPlayer1 ? "player1" : "player2", _myPlayerPanel);
    sprites.setSpriteMap(iAmPlayer1 ? "player2" : "player1", _oppoPlayerPanel);
}

void BattleView::dispose() {
    if (_disposed) return;
    _disposed = true;
    QCpuLayer::dispose();
    if (_entrustController) {
        // The controller was started with a plain pointer to this view, so it is stopped before
        // the view goes away.
        _entrustController->stopEntrust();
        _entrustController.reset();
    }
    SpriteController::o().clearSpriteMap();
    _listening.clear();
    BattleRuleTip::removeFromParent();
    removeStageListeners();
    if (_pushChat) CRemoteCall::o().removeEventListener("battle.onChat", _pushChat);
    // closeChatChoosePanel only detaches this panel and keeps it for the next tap. It may
    // therefore hang under no parent at this point, and is disposed by hand.
    if (_chatChoosePanel) {
        if (_chatChoosePanel->parent()) _chatChoosePanel->parent()->removeChild(_chatChoosePanel);
        _chatChoosePanel->dispose();
        _chatChoosePanel.reset();
    }
    // These entries hold plain pointers to buttons of the chat panel and must not outlive it.
    _chatIds.clear();
    _chatPanelListeners.clear();
    // What the view started itself ends with it: its delays, tweens and a skill clip's watch.
    killTweens();
    if (_skillClip) {
        // Leaving in the middle of a clip would otherwise keep the GPU renderer stopped and the
        // frame rate scaled for whatever screen comes next.
        if (auto* reel = dynamic_cast<ui::CToolReel::Clip*>(_skillClip.get())) reel->stop();
        restoreSkillPlayback();
        _skillClip.reset();
    }
    // The frame rate belongs to the whole runtime and not to this view, so leaving sets the
    // configured rate whether or not a skill clip was playing.
    setApplicationFrameRate(CSetting::frameRate);
    _timers.cancelAll();
    battleGpuView = nullptr;
}

void BattleView::removeStageListeners() { _stageListeners.clear(); }

void BattleView::killTweens() {
    for (auto& tw : _tweens)
        if (tw) tw->kill();
    _tweens.clear();
    for (auto& dc : _delayedCalls)
        if (dc) dc->kill();
    _delayedCalls.clear();
}

// Delays started here belong to _timers, so the cancelAll in dispose drops those that have not
// fired yet.
platform::TimerId BattleView::later(double ms, std::function<void()> fn) { return _timers.after(ms, std::move(fn)); }

// Keeps a tween so that killTweens can end it. Finished ones are swept out on each call, which
// stops the list from growing with every round of the battle.
void BattleView::keepTween(std::shared_ptr<platform::Tween> tween) {
    std::erase_if(_tweens, [](const auto& t) { return !t || t->isComplete(); });
    if (tween) _tweens.push_back(std::move(tween));
}

// ---- building --------------------------------------------------------------

void BattleView::_initView() {
    addChild(_contentReel);
    auto* content = asContainer(_contentReel);
    auto duel = CDataModuleDuel::current();
    // The opponent's hand sets the size of both rows, and the views are made only once. Without a
    // duel or an opponent at this moment the rows stay empty, and later refreshes fill existing
    // views but add none.
    const int n = duel && duel->opponent() ? static_cast<int>(duel->opponent()->cardList().size()) : 0;
    for (int side = 0; side < 2; ++side) {
        const bool mine = side == 1;
        auto& list = mine ? _myCardViewList : _oppoCardViewList;
        for (int i = 0; i < n; ++i) {
            auto view = std::make_shared<BattleCardView>(mine, i);
            view->setName(std::string(mine ? "myCard_" : "oppoCard_").append(std::to_string(i)));
            view->setX(slotX(i, n));
            // Cards begin hidden at their out position, the place from which startFlyIn moves them
            // to the normal one.
            view->setY(mine ? MyCardOutY : OppoCardOutY);
            view->setVisible(false);
            view->setOnTap(_timers.wrap([this, mine](BattleCardView& v) {
                if (mine) _onClickMyCard(&v);
                else _onClickOppoCard(&v);
            }));
            if (content) content->addChild(view);
            if (battleGpuView) view->initGpuView(*battleGpuView);
            list.push_back(view);
        }
    }

    _bigCard = _createBattleBigCardView();
    if (_bigCard) {
        _bigCard->setX(BIG_CARD_X);
        _bigCard->setY(BIG_CARD_Y);
        _bigCard->setVisible(false);
        _bigCard->setMouseChildren(false);
        _bigCardTap =
            platform::listener(_timers.wrap([this](platform::Event& e, const Json&) { _onClickBigCard(&e); }));
        _bigCard->addEventListener(MouseEvent::CLICK, _bigCardTap);
        if (content) content->addChild(_bigCard);
    }

    // The choose panel is added to the view itself, after the content clip, so it lies above the
    // cards. If its class cannot be found the view still works as a display, because the code that
    // touches the panel accepts null.
    if (auto cls = CClass::getClassDirect("battle.chooseNumPanel", BUNDLE)) _chooseNumPanel = cls->create();
    if (_chooseNumPanel) {
        _chooseNumPanel->setName("chooseNumPanel");
        _chooseNumPanel->setX(CHOOSE_PANEL_X);
        _chooseNumPanel->setY(CHOOSE_PANEL_Y);
        bindChoosePanel();
        embedFont(child(_chooseNumPanel, "chooseNumLabel"));
        embedFont(child(_chooseNumPanel, "strengthText"));
        _chooseNumPanel->setVisible(false);
        addChild(_chooseNumPanel);
    } else {
        CToolLog::o().warn("BattleView: no class battle.chooseNumPanel");
    }

    if (auto cls = CClass::getClassDirect("battle.timerpanel", BUNDLE)) _timerPanel = cls->create();
    if (_timerPanel) {
        _timerPanel->setName("timerPanel");
        _timerPanel->setX(TIMER_X);
        _timerPanel->setY(TIMER_Y);
        embedFont(child(_timerPanel, "timerTipLabel"));
        if (content) content->addChild(_timerPanel);
        // Ties the countdown to the timer panel's frames. Without that panel no frame handler
        // runs, so neither the bar nor the entrusting on timeout takes place.
        _listening.listen(*_timerPanel, DisplayEvents::ENTER_FRAME,
                          _timers.wrap([this](platform::Event& e, const Json&) { _onEnterFrame(&e); }));
    } else {
        CToolLog::o().warn("BattleView: no class battle.timerpanel");
    }

    // The content clip carries a marker object for each player panel. The panel takes over the
    // marker's position and the marker is removed so that it does not show beside it; without a
    // marker the panel keeps the position it was created with.
    auto placeAtMarker = [&](const std::shared_ptr<PlayerPanel>& panel, const std::string& marker) {
        if (!panel) return;
        if (auto m = child(_contentReel, marker)) {
            panel->setX(m->x());
            panel->setY(m->y());
            if (content) content->removeChild(m);
        }
        if (content) content->addChild(panel);
        if (battleGpuView) panel->initGpuView(*battleGpuView);
    };
    _myPlayerPanel = newPlayerPanel("battle.playerpanel.myself", "spr_player_myself");
    if (_myPlayerPanel) {
        _myPlayerPanel->setName("myPlayerPanel");
        placeAtMarker(_myPlayerPanel, "myPlayerPanel_pos");
        if (auto clip = _myPlayerPanel->content()) {
            if (auto chat = clip->getChildByName("chatButton")) {
                _chatTap = platform::listener(
                    _timers.wrap([this](platform::Event& e, const Json&) { _onClickChatButton(&e); }));
                // The press is stopped at the button by _onClickCpuLayer, so the objects that
                // contain it do not see the mouse-down; the click has its own listener.
                _chatDown =
                    platform::listener(_timers.wrap([this](platform::Event& e, const Json&) { _onClickCpuLayer(&e); }));
                chat->addEventListener(MouseEvent::CLICK, _chatTap);
                chat->addEventListener(MouseEvent::MOUSE_DOWN, _chatDown);
            }
            embedFont(child(clip->getChildByName("entrustTip"), "entrustTipLabel"));
            // The tip says the battle is entrusted: hidden until it is.
            setShown(clip->getChildByName("entrustTip"), isEntrusting);
        }
    }
    _oppoPlayerPanel = newPlayerPanel("battle.playerpanel.oppo", "spr_player_oppo");
    if (_oppoPlayerPanel) {
        _oppoPlayerPanel->setName("oppoPlayerPanel");
        placeAtMarker(_oppoPlayerPanel, "oppoPlayerPanel_pos");
        // The button for the opponent's user page belongs to the panel's twin and not to its clip.
        // Without a twin or a button the page cannot be opened from here, and the rest of the
        // panel is unaffected.
        if (auto twin = _oppoPlayerPanel->sPlayerPanel())
            if (auto button = twin->playerInfoButton()) {
                _oppoInfoTap = platform::listener(
                    _timers.wrap([this](platform::Event& e, const Json&) { _onClickOppentPlayerPanel(&e); }));
                button->addEventListener(platform::ui::Button::TRIGGERED, _oppoInfoTap);
            }
    }

    // Has to follow bindChoosePanel: that method warns about each button it cannot find, and this
    // one removes the boost buttons the player has not unlocked.
    setupBoosts();
}

// Connects the choose panel's buttons to their handlers. Each boost has a plain and a selected
// button on the same handler, which flips the flag; _refreshChooseSoldierNumShow then decides
// which of the two is visible.
void BattleView::bindChoosePanel() {
    // A button missing from the art gives a warning and leaves its slot empty, while the others
    // are still bound.
    auto bind = [this](const std::string& name, platform::Listener& slot, const std::string& type,
                       std::function<void(platform::Event*)> fn) {
        auto o = child(_chooseNumPanel, name);
        if (!o) {
            CToolLog::o().warn("BattleView: the choose panel lacks " + name);
            return;
        }
        slot = platform::listener(_timers.wrap([fn = std::move(fn)](platform::Event& e, const Json&) { fn(&e); }));
        o->addEventListener(type, slot);
    };
    bind("closeButton", _panelListeners[0], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickCloseChooseNumButton(e); });
    bind("plusButton", _panelListeners[1], MouseEvent::CLICK, [this](platform::Event* e) { _onClickAddSoldierNum(e); });
    bind("minusButton", _panelListeners[2], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickReduceSoldierNum(e); });
    bind("startFightButton", _panelListeners[3], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickStartFightButton(e); });
    bind("abuseButton", _panelListeners[4], MouseEvent::CLICK, [this](platform::Event* e) { _onClickAbuseButton(e); });
    bind("abuseSelectedButton", _panelListeners[5], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickAbuseButton(e); });
    bind("inspireButton", _panelListeners[6], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickInspireButton(e); });
    bind("inspireSelectedButton", _panelListeners[7], MouseEvent::CLICK,
         [this](platform::Event* e) { _onClickInspireButton(e); });
    // The slider reacts to the press rather than the click, because the drag then continues
    // through listeners on the stage.
    bind("slideButton", _panelListeners[8], MouseEvent::MOUSE_DOWN,
         [this](platform::Event* e) { _onSodierSliderDown(e); });
    _soldierSliderButton = child(_chooseNumPanel, "slideButton");
    _soldierBarMask = child(child(_chooseNumPanel, "soldierBar"), "soldierBarMask");
}

// Removes the boost buttons above the player's level and shows at most one hint for a boost that
// is open. Only the plain button is removed; its selected twin stays hidden as long as the boost's
// flag is false.
void BattleView::setupBoosts() {
    auto* panel = asContainer(_chooseNumPanel);
    if (!panel) return;
    const auto rows = XDataTable::rows();
    const double level = playerLevel();
    auto gate = [&](size_t row, const std::string& button, const std::string& guide, int frame) {
        const auto need = XDataTable::levelAt(rows, row);
        // The needed level itself is enough: with a need of 10, level 9 loses the button and level
        // 10 keeps it. A row without a level locks nothing.
        if (need && level < *need) {
            if (auto b = panel->getChildByName(button)) panel->removeChild(b);
        } else if (!hasGuide) {
            hasGuide = showUnlockHint(guide, frame);
        }
    };
    // Inspire is asked first, so when both boosts are open and neither hint has been passed, its
    // hint shows and the one for abuse is skipped this time.
    gate(XDATA_INSPIRE_ROW, "inspireButton", GUIDE_INSPIRE, INSPIRE_HINT_FRAME);
    gate(XDATA_ABUSE_ROW, "abuseButton", GUIDE_ABUSE, ABUSE_HINT_FRAME);
}

// Returns whether a hint is now on the panel. A false result leaves hasGuide unset, so the next
// gate can still show its own hint.
bool BattleView::showUnlockHint(const std::string& guide, int frame) {
    if (GuideService::inst().isGuide(guide, 1)) return false;
    auto* panel = asContainer(_chooseNumPanel);
    auto clip = GuideManager::inst().getGuideAsset(GUIDE_CLIP);
    if (!panel || !clip) return false;
    if (auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get())) reel->gotoAndStop(frame);
    // The clip is drawn in the coordinates of the whole view but hangs inside the panel. With the
    // panel at 278, 229.6 an offset of -278, -229.6 brings the clip's origin back to the view's 0,
    // 0.
    clip->setX(-CHOOSE_PANEL_X);
    clip->setY(-CHOOSE_PANEL_Y);
    panel->addChild(clip);
    _guideHint = clip;
    _guideHintName = guide;
    return true;
}

// Acts only when the hint on show belongs to the given guide, so callers may pass a name without
// checking. It advances the guide, detaches the clip and undoes the offset that showUnlockHint
// gave it.
void BattleView::passHint(const std::string& guide) {
    if (!_guideHint || _guideHintName != guide) return;
    GuideService::inst().nextGuide(guide, nullptr);
    if (auto* p = _guideHint->parent()) p->removeChild(_guideHint);
    _guideHint->setX(0);
    _guideHint->setY(0);
    _guideHint.reset();
    _guideHintName.clear();
}

std::shared_ptr<PlayerPanel> BattleView::newPlayerPanel(const std::string& className, const std::string& gpuClassName) {
    return std::make_shared<PlayerPanel>(className, gpuClassName);
}

std::shared_ptr<BattleBigCardView> BattleView::_createBattleBigCardView() {
    return std::make_shared<BattleBigCardView>();
}

// ---- refresh ---------------------------------------------------------------

void BattleView::_refreshWithDuelData(const std::shared_ptr<Duel>& duel) {
    // Safe to run repeatedly, as each run sets the state of the views anew from the duel. Parts
    // that are absent, such as the round or a player, are skipped or count as zero.
    if (!duel || _disposed) return;
    auto round = duel->getCurrentRound();
    auto me = duel->myself();
    auto oppo = duel->opponent();

    const bool myTurn = round && round->isMyTurn();
    const bool oppoTurn = round && round->isOppoTurn();
    auto marks = [](PlayerPanel* panel, bool first) {
        if (!panel) return;
        setShown(panel->firstPlayerImage(), first);
        setShown(panel->secondPlayerImage(), !first);
    };
    marks(_myPlayerPanel.get(), myTurn);
    marks(_oppoPlayerPanel.get(), oppoTurn);

    if (_myPlayerPanel) _myPlayerPanel->refreshWithPlayerData(me);
    if (_oppoPlayerPanel) _oppoPlayerPanel->refreshWithPlayerData(oppo);

    // Cards and views are paired by index up to the shorter list, and an empty place in the hand
    // hides its view. A view is marked as selected only when the choice has a card and its index
    // matches, so a choice without a card marks nothing.
    auto fillRow = [&](const std::shared_ptr<Player>& player, const std::vector<std::shared_ptr<BattleCardView>>& views,
                       const std::shared_ptr<RoundChoose>& choice) {
        if (!player) return;
        const auto& cards = player->cardList();
        for (size_t i = 0; i < cards.size() && i < views.size(); ++i) {
            if (!cards[i]) {
                views[i]->setVisible(false);
                continue;
            }
            views[i]->refreshWithData(cards[i]);
            views[i]->setSelected(choice && choice->card() && choice->cardIndex() == static_cast<int>(i));
        }
    };
    fillRow(me, _myCardViewList, round ? round->myChoose() : nullptr);
    fillRow(oppo, _oppoCardViewList, round ? round->oppoChoose() : nullptr);

    _remainSoliderNum = me ? me->remainSoldierNum() : 0;
    // The slider is forced onto its grid because the net amount may have changed: two soldiers of
    // four sit at half of the range, two of five at 0.4.
    _refreshChooseSoldierNumShow(true);

    if (round) {
        setTimerLabel(duel, *round);
        _restartTimer(duel);
        setShown(_timerPanel, true);
        for (auto& v : _myCardViewList) v->removeElementalTip();
        for (auto& v : _oppoCardViewList) v->removeElementalTip();
    } else {
        setShown(_timerPanel, false);
    }
    // Closes the choose panel once the turn is no longer mine. A refresh during my own turn leaves
    // it open, so the player's unfinished choice is not lost when an unrelated part of the duel
    // changes.
    if (round && !myTurn) _animResumeNormalPanel();
    showNoGroupTip();
}

// Writes whose turn it is. When the round belongs to neither side the label keeps its last text.
// For a battle of type 3 the opponent's turn reads BATTLE_WAITANIM without a deadline and
// BATTLE_OPPOTURN with one; a battle of type 1 reads BATTLE_OPPOTURN in both cases.
void BattleView::setTimerLabel(const std::shared_ptr<Duel>& duel, Round& round) {
    auto label = child(_timerPanel, "timerTipLabel");
    const Json args = {{"round", round.roundNum()}};
    auto& lang = CToolLanguage::o();
    if (round.isMyTurn()) {
        setText(label, lang.getLanguageString("BATTLE_MYTURN", args));
    } else if (round.isOppoTurn()) {
        const int type = battleType(duel);
        // Free, Ladder and Friend battles wait on a person without a choose window.
        const bool waiting = (type == 2 || type == 3 || type == 4) && !hasDeadline(round);
        setText(label, lang.getLanguageString(waiting ? "BATTLE_WAITANIM" : "BATTLE_OPPOTURN", args));
    }
}

// Both the start and the length of the choose window must be present and not 0; either one alone
// gives no moment to count down to.
bool BattleView::hasDeadline(const Round& round) {
    return LooseValue::numberOr(round.get("chooseStartTime"), 0) != 0 &&
           LooseValue::numberOr(round.get("chooseTotalTime"), 0) != 0;
}

void BattleView::_restartTimer(const std::shared_ptr<Duel>& duel) {
    auto round = duel ? duel->getCurrentRound() : nullptr;
    if (!round) return;
    // The local clock plus serverTimeOffset is taken as the server's time, and the rest of the
    // window is measured from there. With a start of 10000, a length of 20000, a local time of
    // 15000 and an offset of 1000, the rest is 14000 ms.
    _startTime = nowMs();
    _remainTime = LooseValue::numberOr(round->get("chooseStartTime"), 0) +
                  LooseValue::numberOr(round->get("chooseTotalTime"), 0) - _startTime - duel->serverTimeOffset();
    // A stopped timer makes _onEnterFrame return at once, so a finished round or one without a
    // deadline neither moves the bar nor entrusts the battle.
    _timerStopped = round->state() == Round::STATE::END || !hasDeadline(*round);
}

void BattleView::_onEnterFrame(platform::Event*) {
    if (_timerStopped || _disposed) return;
    auto bar = child(_timerPanel, "bar");
    auto mask = child(bar, "barmask");
    auto bg = child(bar, "barbg");
    const double full = bg ? bg->width() : 0;
    // _remainTime is the time that was left at _startTime and does not shrink itself; the elapsed
    // time is set against it on each frame. With 15000 left at the start and 3000 elapsed, the
    // mask is 12000 / 15000 = 80% of the full width. The bar is full again after each
    // _restartTimer.
    const double elapsed = nowMs() - _startTime;
    // Zero is the value startFight leaves behind. It holds the bar full and returns before the
    // timeout below, so a choice just made does not lead to entrusting. The check also keeps a NaN
    // out of the division.
    if (_remainTime == 0 || std::isnan(_remainTime)) {
        if (mask) mask->setWidth(full);
        return;
    }
    if (_remainTime > elapsed) {
        if (mask) mask->setWidth((_remainTime - elapsed) / _remainTime * full);
        return;
    }
    // Also reached when the window had already closed at the refresh, as _remainTime is negative
    // then. It repeats on each frame after the timeout, which is harmless because _entrust returns
    // while the battle is already entrusted.
    if (mask) mask->setWidth(0);
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    if (round && round->isMyTurn()) _entrust();
}

void BattleView::showNoGroupTip() {
    auto duel = CDataModuleDuel::current();
    if (!duel) return;
    if (auto me = duel->myself()) _showNoGroupTipWithCardList(me->cardList(), _myCardViewList);
    if (auto oppo = duel->opponent()) _showNoGroupTipWithCardList(oppo->cardList(), _oppoCardViewList);
}

// Marks the cards that share their groupid with no other card in the same hand. The count includes
// the card itself, so 1 means alone: for the groups 3, 3, 5 the counts are 2, 2, 1 and the third
// card gets the tip. Cards with a partner also receive "hasSameGroup" in their own data.
void BattleView::_showNoGroupTipWithCardList(const std::vector<std::shared_ptr<Card>>& cardList,
                                             const std::vector<std::shared_ptr<BattleCardView>>& cardViewList) {
    for (size_t i = 0; i < cardList.size() && i < cardViewList.size(); ++i) {
        const auto& card = cardList[i];
        if (!card) continue;
        const auto group = card->get("groupid");
        int count = 0;
        for (const auto& other : cardList)
            if (other && TableValue::same(other->get("groupid"), group)) ++count;
        if (count <= 1) {
            cardViewList[i]->showNoGroupTip(true);
        } else {
            cardViewList[i]->showNoGroupTip(false);
            card->set("hasSameGroup", true);
        }
    }
}

// Puts both rows at the height where startFlyIn would leave them, without a tween. It leaves x and
// scale as they are, since _animResumeNormalPanel takes care of those.
void BattleView::resetCardPosition() {
    for (auto& v : _myCardViewList) {
        v->setY(MyCardNormalY);
        v->setVisible(true);
    }
    for (auto& v : _oppoCardViewList) {
        v->setY(OppoCardNormalY);
        v->setVisible(true);
    }
}

// ---- round start, cards out, skill clips -----------------------------------

void BattleView::playRoundStart(std::function<void()> callback) {
    setShown(_timerPanel, false);
    later(ROUND_START_DELAY_MS, [this, callback = std::move(callback)]() mutable {
        auto duel = CDataModuleDuel::current();
        auto flyIn = _timers.wrap([this, callback]() { startFlyIn(callback); });
        if (!battleGpuView || !duel) {
            flyIn();
            return;
        }
        // The banner lives on the GPU layer, which may outlast the screen.
        auto banner = std::make_shared<RoundTipView>(duel->currentRound(), _timers.wrap([this, flyIn]() mutable {
            // Without a renderer there is no juggler to wait on, so the cards start at once and
            // the round does not hang on the banner.
            auto* gpu = platform::gpu::GpuRenderer::current();
            if (!gpu) {
                flyIn();
                return;
            }
            // One GPU frame later.
            auto dc = gpu->juggler().delayedCall(0, flyIn);
            // Kept so that killTweens can end it if the view is disposed within that frame.
            _delayedCalls.push_back(dc);
        }));
        banner->setName("RoundTipView");
        battleGpuView->addChild(banner);
    });
}

void BattleView::startFlyIn(std::function<void()> callback) {
    if (_disposed) return;
    auto fly = [&](const std::vector<std::shared_ptr<BattleCardView>>& row, double y, bool last) {
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            auto& view = row[i];
            view->setVisible(true);
            // The stagger runs from right to left: in a row of five, card 4 starts at once and
            // card 0 waits 4 * 0.03 = 0.12 s.
            platform::TweenVars vars{
                .props = {{"y", y}}, .ease = platform::Ease::linear, .delay = (n - i - 1) * FLY_STEP};
            if (last && i == n - 1)
                vars.onComplete = _timers.wrap([this, callback] {
                    setShown(_timerPanel, true);
                    if (callback) callback();
                });
            keepTween(BattleGpuClock::tween(view, FLY_SECONDS, vars));
        }
        // An empty row has no tween that could carry the callback, so it is called here; the round
        // would otherwise wait for an end that never comes.
        if (last && n == 0) {
            setShown(_timerPanel, true);
            if (callback) callback();
        }
    };
    fly(_myCardViewList, MyCardNormalY, false);
    fly(_oppoCardViewList, OppoCardNormalY, true);
}

// Slides the unselected cards of both rows out and leaves the chosen ones on the table, then sends
// One_Anim_End once. The shared counter joins the two rows: with five cards a side and one chosen
// in each, eight tweens start and the eighth to complete calls finish.
void BattleView::playCardsOut() {
    setShown(_timerPanel, false);
    auto pending = std::make_shared<int>(0);
    auto finish = _timers.wrap([this] {
        for (auto& v : _myCardViewList) v->setVisible(v->selected());
        for (auto& v : _oppoCardViewList) v->setVisible(v->selected());
        dispatchEventWith(BattleEvent::One_Anim_End);
    });
    auto slide = [&](const std::vector<std::shared_ptr<BattleCardView>>& row, double y) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i]->selected()) continue;
            ++*pending;
            platform::TweenVars vars{.props = {{"y", y}},
                                     .ease = platform::Ease::linear,
                                     .delay = static_cast<double>(i) * FLY_STEP,
                                     .onComplete = [pending, finish]() mutable {
                                         if (--*pending == 0) finish();
                                     }};
            keepTween(platform::TweenLib::to(row[i], FLY_SECONDS, vars));
        }
    };
    slide(_myCardViewList, MyCardOutY);
    slide(_oppoCardViewList, OppoCardOutY);
    // With nothing to slide no tween will report back, so the end is announced here for whoever
    // waits on this step.
    if (*pending == 0) finish();
}

// Builds the clip's class name from the skill type, for example "battle.skill_7" for type 7. Crit
// alone has two versions, "_2" for a source card in the left half of the stage and "_1" otherwise;
// a source that cannot be found counts as the middle and gives "_1" with no shift.
std::string BattleView::skillClipName(const Json& opp, double* y) const {
    const int type = LooseValue::whole(opp.value("type", Json()));
    std::string name = std::string("battle.skill_").append(std::to_string(type));
    if (y) *y = 0;
    if (type != SkillConsts::SkillTriggerAnimType::Crit) return name;
    const std::string source =
        opp.contains("source") && opp["source"].is_string() ? opp["source"].get<std::string>() : "";
    auto view = SpriteController::o().getSpriteAs<BattleCardView>(source);
    const double half = CApplicationConfig::o().STAGE_WIDTH / 2.0;
    const double x = view ? view->x() : half;
    name += x < half ? "_2" : "_1";
    if (view && y) {
        // On a stage 960 wide, an own card at x 200 moves the clip down by 280.95 and an opposing
        // card at x 700 moves it up by as much. The two other combinations stay at 0.
        if (view->isMyCard() && x < half) *y = CRIT_Y;
        else if (!view->isMyCard() && x > half) *y = -CRIT_Y;
    }
    return name;
}

// Plays one skill clip above the view with the stage at battle speed and the GPU renderer stopped,
// then undoes both and sends One_Anim_End. A clip still running is replaced, and the replaced one
// sends no end event of its own.
void BattleView::showSkillEffect(const Json& opp) {
    if (_skillClip) {
        // Off the stage its watch gets no frames, and the view's check below ignores it anyway.
        if (auto* reel = dynamic_cast<ui::CToolReel::Clip*>(_skillClip.get())) reel->stop();
        if (auto* p = _skillClip->parent()) p->removeChild(_skillClip);
        _skillClip.reset();
        // Must come before the new clip starts. With the renderer still stopped, isStarted() below
        // would be false, _stoppedGpu would be cleared, and nothing would start the renderer
        // again.
        restoreSkillPlayback();
    }
    double y = 0;
    const std::string name = skillClipName(opp, &y);
    auto cls = CClass::getClassDirect(name, SKILL_BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    auto* reel = dynamic_cast<ui::CToolReel::Clip*>(clip.get());
    if (!reel) {
        // The callers wait for the step's end; without art the step is over at once.
        CToolLog::o().warn("BattleView: no skill clip " + name);
        dispatchEventWith(BattleEvent::One_Anim_End);
        return;
    }
    const int type = LooseValue::whole(opp.value("type", Json()));
    if (auto sound = BattleManager::getSkillSoundName(std::to_string(type)))
        CSoundManager::getInstance().playSoundByName(*sound);
    clip->setY(y);
    _skillClip = clip;
    addChild(clip);
    // The whole stage, not just the clip, runs at the battle's speed while it plays.
    setApplicationFrameRate(std::round(CSetting::frameRate * BattleParams::battleSpeed()));
    if (auto* gpu = platform::gpu::GpuRenderer::current()) {
        // Remembers whether this view did the stopping, so that a renderer already stopped by
        // something else is not started when the clip ends.
        _stoppedGpu = gpu->isStarted();
        if (_stoppedGpu) gpu->stop();
    }
    reel->gotoAndPlay(1);
    // The watch lives in the clip, so it holds the clip weakly.
    std::weak_ptr<platform::display::DisplayObject> watched = clip;
    ui::CToolReel::o().playToEnd(reel, _timers.wrap([this, watched] {
        auto clip = watched.lock();
        // The clip may have been replaced or dropped meanwhile; the cleanup then belongs to the
        // newer clip and this watch must leave it alone.
        if (!clip || _skillClip != clip) return;
        // Playback is restored and _skillClip cleared before the event goes out, because a
        // listener may call showSkillEffect for the next step straight away and must find a clean
        // state.
        restoreSkillPlayback();
        if (auto* p = clip->parent()) p->removeChild(clip);
        _skillClip.reset();
        dispatchEventWith(BattleEvent::One_Anim_End);
    }));
}

void BattleView::setApplicationFrameRate(double framesPerSecond) {
    if (auto* rt = platform::Runtime::current()) rt->setFrameRate(framesPerSecond);
}

// May be called more than once: the rate is simply set again, and the renderer is started only if
// _stoppedGpu says that this view stopped it.
void BattleView::restoreSkillPlayback() {
    setApplicationFrameRate(CSetting::frameRate);
    if (_stoppedGpu) {
        if (auto* gpu = platform::gpu::GpuRenderer::current()) gpu->start();
        _stoppedGpu = false;
    }
}

// ---- taps ------------------------------------------------------------------

void BattleView::_onClickOppoCard(BattleCardView* view) {
    playClick();
    if (view) enterCardShow(view->card());
}

void BattleView::_onClickBigCard(platform::Event*) {
    playClick();
    if (_bigCard) enterCardShow(_bigCard->card());
}

void BattleView::_onClickOppentPlayerPanel(platform::Event*) {
    playClick();
    auto duel = CDataModuleDuel::current();
    auto oppo = duel ? duel->opponent() : nullptr;
    if (!oppo || !oppo->has("uid")) return;
    const double uid = LooseValue::numberOr(oppo->get("uid"), 0);
    // Neither an absent user id nor the computer opponent has a user page to open. The module
    // below receives the id as it stands in the record, not the number parsed here for the
    // comparison.
    if (uid == 0 || uid == CBattleConsts::COMPUTER_UID) return;
    CEngine::enterModule("CModuleUserInfo", {{"uid", oppo->get("uid")}});
}

void BattleView::_onClickMyPlayerPanel(platform::Event*) {
    CEngine::enterModule("CModulePlayerInfo", {{"noEdit", true}});
}

void BattleView::_onClickCpuLayer(platform::Event* event) {
    if (event) event->stopPropagation();
}

BattleView::ClipPtr BattleView::chatButton() const {
    if (!_myPlayerPanel || !_myPlayerPanel->content()) return nullptr;
    return _myPlayerPanel->content()->getChildByName("chatButton");
}

// Shows a pushed chat phrase at the speaker's panel and plays its voice. The panel is looked up
// under the names that _registerSprites set, so an unknown player name ends the push without any
// effect.
void BattleView::_onRecevieChat(const Json& data) {
    if (!data.is_object()) {
        CToolLog::o().warn("BattleView: a chat push that is no record, ignored");
        return;
    }
    // The id names a voice file: only the six phrases, never a path made of whatever came.
    const auto phrase = BattleChat::phraseId(LooseValue::field(data, "chatid"));
    if (!phrase) {
        // The offending value is cut to 40 characters to keep the log line short, whatever was
        // sent.
        CToolLog::o().warn(std::string("BattleView: chat push refused, chat id ")
                               .append(LooseValue::field(data, "chatid").dump().substr(0, 40))
                               .append(" is no phrase from 1 to 6"));
        return;
    }
    const std::string duelid = LooseValue::text(LooseValue::field(data, "duelid"));
    // A phrase from another duel is dropped, but only when both ids are known; a push without an
    // id, or one that arrives while the current duel has none, is accepted.
    if (!duelid.empty()) {
        auto duel = CDataModuleDuel::current();
        if (duel && !duel->duelid().empty() && duel->duelid() != duelid) return;
    }
    auto panel =
        SpriteController::o().getSpriteAs<PlayerPanel>(LooseValue::text(LooseValue::field(data, "playerName")));
    if (!panel) return;
    panel->showChatBar(LooseValue::text(LooseValue::field(data, "text")));
    const int gender = panel->playerInfo() ? panel->playerInfo()->intValue("gender") : 0;
    CSoundManager::getInstance().LoadAndPlaySoundByName(BattleChat::VOICE_FOLDER,
                                                        BattleChat::voiceName(gender, *phrase));
}

// Opens the list of phrases. The panel is built on the first tap and kept, so its listeners are
// added once; later taps only put it back on the stage.
void BattleView::_onClickChatButton(platform::Event*) {
    playClick();
    auto button = chatButton();
    if (!_chatChoosePanel) {
        if (auto cls = CClass::getClassDirect("battle.chat.choosePanel", BUNDLE)) _chatChoosePanel = cls->create();
        if (!_chatChoosePanel) {
            CToolLog::o().error("BattleView: no class battle.chat.choosePanel, no chat");
            return;
        }
        _chatChoosePanel->setName("chatChoosePanel");
        auto listen = [this](const ClipPtr& on, const std::string& type, std::function<void(platform::Event*)> fn) {
            auto l = platform::listener(_timers.wrap([fn](platform::Event& e, const Json&) { fn(&e); }));
            on->addEventListener(type, l);
            _chatPanelListeners.push_back(l);
        };
        if (auto bg = child(_chatChoosePanel, "bg"))
            listen(bg, MouseEvent::CLICK, [this](platform::Event* e) { _onClickChatChoosePanelBg(e); });
        else CToolLog::o().warn("BattleView: the chat panel has no bg");
        for (int n = 1; n <= BattleChat::PHRASE_COUNT; ++n) {
            auto phrase = child(_chatChoosePanel, std::string("chatChooseButton").append(std::to_string(n)));
            if (!phrase) {
                CToolLog::o().warn(
                    std::string("BattleView: the chat panel has no chatChooseButton").append(std::to_string(n)));
                continue;
            }
            if (auto* c = asContainer(phrase)) c->setMouseChildren(false);
            // Pairs each button with its phrase number so that _onChooseChat can tell which one
            // was tapped. The plain pointers stay valid because the panel that owns the buttons is
            // kept until dispose.
            _chatIds.emplace_back(phrase.get(), n);
            listen(phrase, MouseEvent::CLICK, [this](platform::Event* e) { _onChooseChat(e); });
        }
        listen(_chatChoosePanel, MouseEvent::MOUSE_DOWN, [this](platform::Event* e) { _onClickCpuLayer(e); });
    }
    setShown(button, false);
    // Taking the panel off first and adding it again puts it above anything added to the view
    // since it was last open.
    if (_chatChoosePanel->parent()) _chatChoosePanel->parent()->removeChild(_chatChoosePanel);
    addChild(_chatChoosePanel);
}

void BattleView::closeChatChoosePanel() {
    if (_chatChoosePanel && _chatChoosePanel->parent()) _chatChoosePanel->parent()->removeChild(_chatChoosePanel);
    setShown(chatButton(), true);
}

void BattleView::_onClickChatChoosePanelBg(platform::Event*) {
    CSoundManager::getInstance().playClosePanelSound();
    closeChatChoosePanel();
}

void BattleView::_onChooseChat(platform::Event* event) {
    playClick();
    int chatID = 0;
    auto* tapped = event ? event->currentTarget() : nullptr;
    // The comparison uses currentTarget, the object the listener was added to, so a tap that lands
    // on a part inside the button still finds its number. 0 stays as the mark for no match, since
    // the phrases count from 1.
    for (const auto& [button, id] : _chatIds)
        if (static_cast<platform::EventDispatcher*>(button) == tapped) chatID = id;
    // Closing makes the chat button visible again, so the call to hideChatButton has to come after
    // it to have the last word.
    closeChatChoosePanel();
    if (_myPlayerPanel) _myPlayerPanel->hideChatButton();
    if (chatID == 0) {
        CToolLog::o().warn("BattleView: a chat tap on no phrase button");
        return;
    }
    CRemoteCall::o().notify("battle.battleHandler.sendChat", {{"chatID", chatID}});
}

// ---- the choice ------------------------------------------------------------

BattleView::ClipPtr BattleView::showGuidePointer(GuideClipFrames& guide, int frame) {
    auto c = guide.showPointer(frame, *this);
    _guidePointer = c;
    return c;
}

// Lets taps through a guide pointer that lies over the view. If the pointer is a visible direct
// child that takes no mouse input itself or through its children, it is hidden for the length of
// the test and shown again, so the result is what lies beneath. Otherwise the normal test runs.
DisplayObject* BattleView::hitTestMouse(platform::display::Point local, bool& hit) {
    auto c = _guidePointer.lock();
    auto* box = dynamic_cast<DisplayObjectContainer*>(c.get());
    const bool passThrough =
        c && c->parent() == this && c->visible() && !c->mouseEnabled() && (!box || !box->mouseChildren());
    if (!passThrough) return QCpuLayer::hitTestMouse(local, hit);
    c->setVisible(false);
    auto* target = QCpuLayer::hitTestMouse(local, hit);
    c->setVisible(true);
    return target;
}

// Returns true only when the tap opened the choose panel. While the battle is entrusted, it is not
// my turn or the card is used, the tap shows the card's details instead; during the opening
// animation it does nothing but click.
bool BattleView::_onClickMyCard(BattleCardView* view) {
    playClick();
    if (_cardClickLock || !view) return false;
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    auto card = view->card();
    const bool autoBattle = duel && duel->flag("autoBattle");
    if (isEntrusting || autoBattle || !card || card->used() || !round || !round->isMyTurn()) {
        enterCardShow(card);
        return false;
    }
    // Set before the steps below because _refreshBigCardStrength reads it to find the card, and
    // the start button later sends it as the card index.
    _selectedIndex = view->cardIndex();
    for (auto& v : _oppoCardViewList) v->addRestrictElementalTip(card);
    if (_bigCard) _bigCard->refreshWithData(card);
    _refreshBigCardStrength();
    showStrengthTip(false);
    hideStrengthTip();
    _animSelectCard();
    return true;
}

// Switches to the choosing layout: both rows shrink, the big card slides in and the choose panel
// opens. Card taps and the close button are locked until onBigCardArrived, about 100 ms of delay
// plus 120 ms of slide later.
void BattleView::_animSelectCard() {
    _panelState = Panel_State_ChooseSoldier;
    _cardClickLock = true;
    _showSoldierRuleTip();
    auto small = [](const std::vector<std::shared_ptr<BattleCardView>>& row, double y) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i]->setScaleX(SMALL_SCALE);
            row[i]->setScaleY(SMALL_SCALE);
            row[i]->setX(smallSlotX(static_cast<int>(i)));
            row[i]->setY(y);
        }
    };
    small(_myCardViewList, MyCardSmallY);
    small(_oppoCardViewList, OppoCardSmallY);
    if (_selectedIndex >= 0 && _selectedIndex < static_cast<int>(_myCardViewList.size())) {
        std::weak_ptr<BattleCardView> selected = _myCardViewList[_selectedIndex];
        // The chosen card shrinks to nothing in its small slot while the big card takes its place.
        // The weak pointer lets the delay pass quietly if the card view is gone by then.
        later(1, [this, selected] {
            if (auto v = selected.lock())
                keepTween(platform::TweenLib::to(
                    v, FLY_SECONDS, {.props = {{"scaleX", 0}, {"scaleY", 0}}, .ease = platform::Ease::linear}));
        });
    }
    if (_bigCard) {
        _bigCard->setVisible(false);
        later(100, [this] {
            if (!_bigCard) return;
            // Puts the card's right edge at BIG_CARD_X, so it enters from the left whatever its
            // width is after the new card data was filled in.
            _bigCard->setX(BIG_CARD_X - _bigCard->width());
            _bigCard->setVisible(true);
            keepTween(platform::TweenLib::to(_bigCard, 0.12,
                                             {.props = {{"x", BIG_CARD_IN_X}},
                                              .ease = platform::Ease::linear,
                                              .onComplete = _timers.wrap([this] { onBigCardArrived(); })}));
        });
    }
    if (_chooseNumPanel) {
        _chooseNumPanel->setX(CHOOSE_PANEL_X);
        _chooseNumPanel->setVisible(true);
    }
    if (_timerPanel) {
        _timerPanel->setX(TIMER_CHOOSING_X);
        _timerPanel->setY(TIMER_CHOOSING_Y);
        _timerPanel->setVisible(true);
    }
}

void BattleView::onBigCardArrived() {
    _cardClickLock = false;
    if (_panelState == Panel_State_Normal) {
        // A refresh closed the panel while it opened: close it once more so nothing stays half open.
        _panelState = Panel_State_ChooseSoldier;
        // This call returns at once in the normal state, which is why the state was set back just
        // before it. The case arises when the panel closes within the 100 ms before the big card
        // appears: the delayed step then shows the card again after the close had hidden it.
        _animResumeNormalPanel();
    }
}

// Returns to the normal layout. It does nothing when that layout is already in place, so refreshes
// and startFight can call it without checking.
void BattleView::_animResumeNormalPanel() {
    if (_panelState == Panel_State_Normal) return;
    _panelState = Panel_State_Normal;
    setShown(_timerPanel, false);
    setShown(_chooseNumPanel, false);
    if (_bigCard) _bigCard->setVisible(false);
    const int n = static_cast<int>(_myCardViewList.size());
    auto full = [&](const std::vector<std::shared_ptr<BattleCardView>>& row, double y) {
        for (size_t i = 0; i < row.size(); ++i) {
            // The shrinking tween of the chosen card may still be running; left alive it would go
            // on writing the scale and undo the full size set here.
            platform::TweenLib::killTweensOf(row[i].get());
            row[i]->setScaleX(1);
            row[i]->setScaleY(1);
            row[i]->setX(slotX(static_cast<int>(i), n));
            row[i]->setY(y);
        }
    };
    full(_myCardViewList, MyCardNormalY);
    full(_oppoCardViewList, OppoCardNormalY);
    if (_timerPanel) {
        _timerPanel->setX(TIMER_X);
        _timerPanel->setY(TIMER_Y);
        _timerPanel->setVisible(true);
    }
}

void BattleView::_onClickCloseChooseNumButton(platform::Event*) {
    // The big card is still sliding in; closing now would leave its tween running over the normal
    // layout.
    if (_cardClickLock) return;
    _animResumeNormalPanel();
    _showNormalRuleTip();
    for (auto& v : _oppoCardViewList) v->removeElementalTip();
}

// The single way in for the plus and minus buttons, the slider and the reset after a fight. The
// clamp uses the full amount and the refresh then lowers the count to what a boost leaves over:
// with 5 soldiers and a net of 3, a request for 5 ends at 3, and the event carries 3.
void BattleView::setChoosedSoliderNum(int value) {
    value = std::clamp(value, 0, std::max(0, _remainSoliderNum));
    if (value == _choosedSoliderNum) return;
    _choosedSoliderNum = value;
    _refreshChooseSoldierNumShow(false);
    CEventBus::sharedBus().dispatchEventWith("KBattleSoliderNumChanged", false, _choosedSoliderNum);
}

void BattleView::_onClickAddSoldierNum(platform::Event*) {
    showStrengthTip();
    hideStrengthTip();
    setChoosedSoliderNum(_choosedSoliderNum + 1);
}

void BattleView::_onClickReduceSoldierNum(platform::Event*) {
    showStrengthTip();
    hideStrengthTip();
    setChoosedSoliderNum(_choosedSoliderNum - 1);
}

// Maps a count to a slider position: 2 of a net 4 lies half of SLIDER_RANGE above SLIDER_MIN. A
// net of 0 is caught first, as it would divide by zero.
double BattleView::sliderXFor(int count) const {
    const int net = remainSoliderNum();
    return net == 0 ? SLIDER_MIN : static_cast<double>(count) / net * SLIDER_RANGE + SLIDER_MIN;
}

// The inverse of sliderXFor, rounded to the nearest whole soldier. With a net of 4, a slider at
// 0.3 of its range gives 1.2 and so 1, and one at 0.4 gives 1.6 and so 2.
int BattleView::countForSliderX(double x) const {
    return static_cast<int>(std::round((x - SLIDER_MIN) / SLIDER_RANGE * remainSoliderNum()));
}

// Moves the button and the filled part of the bar together. It leaves the count alone, so callers
// set that themselves.
void BattleView::placeSlider(double x) {
    if (_soldierSliderButton) _soldierSliderButton->setX(x);
    if (_soldierBarMask) {
        const double width = std::max(0.0, x - SLIDER_MIN);
        _soldierBarMask->setWidth(width);
        // A bar squeezed to nothing would still catch taps over the whole panel.
        _soldierBarMask->setVisible(width > 0);
    }
}

void BattleView::_onSodierSliderDown(platform::Event* event) {
    showStrengthTip();
    // onInitialize stores the stage only if the view was on it by then; otherwise it is fetched at
    // the first press. Without a stage there is no drag.
    auto s = _stage.lock();
    if (!s) {
        if (auto* st = stage()) s = std::static_pointer_cast<DisplayObjectContainer>(st->shared_from_this());
        _stage = s;
    }
    if (!s) return;
    // Clears what an earlier press left behind if its release never arrived, so that moves are not
    // handled twice. The new listeners sit on the stage so that the drag continues when the
    // pointer leaves the small button.
    removeStageListeners();
    _stageListeners.listen(*s, MouseEvent::MOUSE_MOVE,
                           _timers.wrap([this](platform::Event& e, const Json&) { _onSodierSliderMove(&e); }));
    _stageListeners.listen(*s, MouseEvent::MOUSE_UP,
                           _timers.wrap([this](platform::Event& e, const Json&) { _onSodierSliderUp(&e); }));
    auto* me = dynamic_cast<MouseEvent*>(event);
    if (me && _soldierSliderButton) {
        // The pointer is measured in the view's coordinates and the button in the panel's, and the
        // offset absorbs the difference along with the spot where the button was gripped. A press
        // at 400 on a button at 100 gives 300; moving to 420 puts the button at 120, without a
        // jump.
        const double px = globalToLocal({me->stageX(), me->stageY()}).x;
        _sliderOffset = px - _soldierSliderButton->x();
    }
}

void BattleView::_onSodierSliderMove(platform::Event* event) {
    auto* me = dynamic_cast<MouseEvent*>(event);
    // A move without the button held changes nothing, for instance when the release happened where
    // the stage did not see it.
    if (!me || !me->buttonDown() || !_soldierSliderButton) return;
    const double px = globalToLocal({me->stageX(), me->stageY()}).x;
    const double x = std::clamp(px - _sliderOffset, SLIDER_MIN, SLIDER_MAX);
    // The slider follows the pointer smoothly while the count moves in whole steps. The refresh
    // behind setChoosedSoliderNum leaves the slider in place as long as its position still rounds
    // to the chosen count.
    placeSlider(x);
    setChoosedSoliderNum(countForSliderX(x));
}

void BattleView::_onSodierSliderUp(platform::Event*) {
    playClick();
    // Snaps the slider from wherever it was dropped to the exact position of the chosen count.
    placeSlider(sliderXFor(_choosedSoliderNum));
    hideStrengthTip();
    removeStageListeners();
}

// Brings the boost buttons, the count label, the slider and the strength text in line with the
// current choice. forceGrid moves the slider even if its position already rounds to the right
// count; a drag passes false so that the slider does not jerk under the finger.
void BattleView::_refreshChooseSoldierNumShow(bool forceGrid) {
    const int net = remainSoliderNum();
    setShown(child(_chooseNumPanel, "inspireButton"), !_inspire);
    setShown(child(_chooseNumPanel, "inspireSelectedButton"), _inspire);
    setShown(child(_chooseNumPanel, "abuseButton"), !_abuse);
    setShown(child(_chooseNumPanel, "abuseSelectedButton"), _abuse);
    // Switching on a boost can leave fewer soldiers than were chosen. Switching it off again does
    // not bring the earlier count back.
    if (_choosedSoliderNum > net) _choosedSoliderNum = net;
    setText(child(_chooseNumPanel, "chooseNumLabel"),
            std::to_string(_choosedSoliderNum).append("/").append(std::to_string(net)));
    if (net == 0) {
        placeSlider(SLIDER_MIN);
    } else if (_soldierSliderButton &&
               (forceGrid || countForSliderX(_soldierSliderButton->x()) != _choosedSoliderNum)) {
        placeSlider(sliderXFor(_choosedSoliderNum));
    }
    _refreshBigCardStrength();
}

void BattleView::_refreshBigCardStrength() {
    // The index may point at no card before the first selection, or past a shorter row; the
    // strength text is then left as it is.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_myCardViewList.size())) return;
    auto card = _myCardViewList[_selectedIndex]->card();
    if (!card) return;
    // The actual leadership carried by the record wins over the card's base value when it is
    // present.
    const int leadership =
        card->has("leadership_actual") ? LooseValue::whole(card->get("leadership_actual")) : card->leadership();
    refreshStrengthTip(_choosedSoliderNum, leadership);
}

// The card itself counts as one unit beside its soldiers: 3 soldiers at a leadership of 50 give
// 200, and no soldiers still give 50.
void BattleView::refreshStrengthTip(int soldierNum, int leadership) {
    setText(child(_chooseNumPanel, "strengthText"), std::to_string((soldierNum + 1) * leadership));
}

void BattleView::showStrengthTip(bool) {}
void BattleView::hideStrengthTip() {}

// A tap flips the boost and switches the other one off, so at most one cost is ever deducted. The
// price is checked against the full amount, not the net one, which lets the player change from one
// boost to the other. The hint counts as passed even when the boost cannot be paid.
void BattleView::_onClickAbuseButton(platform::Event*) {
    passHint(GUIDE_ABUSE);
    if (_remainSoliderNum < ABUSE_COST) return;
    if (_abuse) {
        _abuse = false;
    } else {
        _abuse = true;
        _inspire = false;
    }
    _refreshChooseSoldierNumShow(false);
}

void BattleView::_onClickInspireButton(platform::Event*) {
    passHint(GUIDE_INSPIRE);
    if (_remainSoliderNum < INSPIRE_COST) return;
    if (_inspire) {
        _inspire = false;
    } else {
        _inspire = true;
        _abuse = false;
    }
    _refreshChooseSoldierNumShow(false);
}

void BattleView::_onClickStartFightButton(platform::Event*) {
    // At most one of the two hints is on show, and passHint ignores the name that does not match.
    passHint(GUIDE_ABUSE);
    passHint(GUIDE_INSPIRE);
    startFight(_choosedSoliderNum, _selectedIndex, _abuse, _inspire);
}

// Sends the choice and at once shows the round as if the server had accepted it. The state moves
// one step, from INIT to ONECHOOSED or from ONECHOOSED to TOWCHOOSED, and my choice is set on the
// round; onChooseReply undoes both on a refusal.
void BattleView::startFight(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    _startFightRequest(soldierNum, cardIndex, abuse, inspire);
    _animResumeNormalPanel();
    BattleRuleTip::removeFromParent();
    if (auto duel = CDataModuleDuel::current()) {
        if (auto round = duel->getCurrentRound()) {
            // Kept so that a refused choice can be taken back.
            _pendingChoice = PendingChoice{round, round->state(), round->myChoose(), nullptr};
            if (round->state() == Round::STATE::INIT) round->setState(Round::STATE::ONECHOOSED);
            else if (round->state() == Round::STATE::ONECHOOSED) round->setState(Round::STATE::TOWCHOOSED);
            auto choice = std::make_shared<RoundChoose>();
            choice->initWithData({{"cardIndex", cardIndex}}, duel->myself());
            round->setMyChoose(choice);
            // Noted so that onChooseReply can tell whether the round still holds this very choice.
            _pendingChoice->made = choice;
        }
        // Stored only after the round was changed, so the refresh it sets off already draws the
        // new choice.
        storeDuel(duel);
    }
    // The reset follows storeDuel because the refresh there restarts the timer and would overwrite
    // a _remainTime cleared earlier. The boosts go first, so that the count is set back against
    // the full amount of soldiers.
    _abuse = false;
    _inspire = false;
    _remainTime = 0;
    setChoosedSoliderNum(0);
    CEngine::exitModule("CModuleCardShow");
}

void BattleView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    const Json msg = {{"cardIndex", cardIndex}, {"soldierNum", soldierNum}, {"abuse", abuse}, {"inspire", inspire}};
    CRemoteCall::o().request("battle.battleHandler.chooseCardFight", msg,
                             _timers.wrap([this](const Json& reply) { onChooseReply(reply); }));
}

// An object without "errcode" is an acceptance and needs no further work, as startFight has
// already updated the round. A reply that is no object counts as a refusal.
void BattleView::onChooseReply(const Json& reply) {
    // Taken out and cleared for either outcome, so an accepted choice cannot be rolled back by a
    // reply that comes later.
    auto pending = std::move(_pendingChoice);
    _pendingChoice.reset();
    if (reply.is_object() && !reply.contains("errcode")) return;
    CToolLog::o().warn(std::string("BattleView: the card choice was refused: ").append(reply.dump()));
    // Only a round still as this choice left it goes back; a later command of the server wins.
    if (pending && pending->round && pending->round->myChoose() == pending->made) {
        pending->round->setState(pending->state);
        pending->round->setMyChoose(pending->before);
        if (auto duel = CDataModuleDuel::current()) storeDuel(duel);
    }
    MessageBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_CHOOSE_FAILED"));
}

// ---- entrusting ------------------------------------------------------------

void BattleView::_onClickEntrust(platform::Event*) {
    playClick();
    QuestionBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_ENTRUST_QUES"),
                             _timers.wrap([this] { _entrust(); }));
}

// The two buttons live on the GPU layer and are looked up by name at each call. Without that layer
// nothing changes here, and entrusting itself still works.
void BattleView::setEntrustButtons(bool entrusting) {
    if (!battleGpuView) return;
    auto root = battleGpuView->shared_from_this();
    setShown(platform::display::findDescendant(root, "entrustButton"), !entrusting);
    setShown(platform::display::findDescendant(root, "cancelEntrustButton"), entrusting);
}

std::shared_ptr<DisplayObject> BattleView::entrustTip() const {
    if (!_myPlayerPanel || !_myPlayerPanel->content()) return nullptr;
    return _myPlayerPanel->content()->getChildByName("entrustTip");
}

// Hands the battle to an EntrustController, either after the player confirms or from _onEnterFrame
// on a timeout. The first check matters because the timeout calls this on each frame.
void BattleView::_entrust() {
    if (isEntrusting) return;
    setEntrustButtons(true);
    if (auto tip = entrustTip()) {
        tip->setVisible(true);
        // The tip lies over the player's panel for as long as the battle is entrusted, so it gives
        // up mouse input and does not swallow taps meant for what is beneath.
        tip->setMouseEnabled(false);
        if (auto* c = asContainer(tip)) c->setMouseChildren(false);
    }
    // Set before the controller starts, so that code it runs into, such as _onClickMyCard, already
    // sees the battle as entrusted.
    isEntrusting = true;
    if (_entrustController) _entrustController->stopEntrust();
    _entrustController = std::make_shared<EntrustController>();
    _entrustController->startEntrust(this);
}

void BattleView::_onClickCancelEntrust(platform::Event*) {
    playClick();
    setEntrustButtons(false);
    setShown(entrustTip(), false);
    isEntrusting = false;
    if (_entrustController) {
        _entrustController->stopEntrust();
        _entrustController.reset();
    }
}

// ---- tutorial rule tips ----------------------------------------------------

namespace {
// The rule tip frames for one level: normal when the turn starts or the choose panel closes,
// firstRound and laterRound when a card is chosen. In level "1-2-1" that is frame 21, then 22 in
// round 1 and 24 from round 2 on.
struct RuleTipFrames {
    const char* level;
    int normal, firstRound, laterRound;
};
constexpr RuleTipFrames kRuleTips[] = {
    {"1-1-1", 14, 15, 17}, {"1-2-1", 21, 22, 24}, {"1-3-1", 27, 28, 30},
    {"1-4-1", 34, 35, 37}, {"1-5-1", 40, 41, 43}, {"1-6-1", 48, 49, 51},
};
// Null for a level without rule tips, which callers must check. The pointer leads into the
// constant table and stays valid.
const RuleTipFrames* ruleTipsOfLevel() {
    const std::string level = levelParam();
    for (const auto& r : kRuleTips)
        if (level == r.level) return &r;
    return nullptr;
}
}  // namespace

void BattleView::showRuleTip(int frame) {
    auto tip = BattleRuleTip::getRuleTipWithFrame(frame);
    if (!tip) return;
    // The tip may still hang where an earlier call put it; taking it off first and adding it again
    // brings it above the panels shown since.
    if (tip->parent()) tip->parent()->removeChild(tip);
    addChild(tip);
}

void BattleView::_showNormalRuleTip() {
    if (const auto* r = ruleTipsOfLevel()) showRuleTip(r->normal);
}

void BattleView::_showSoldierRuleTip() {
    const auto* r = ruleTipsOfLevel();
    if (!r) return;
    auto duel = CDataModuleDuel::current();
    // Without a current duel the round is unknown and the tip for later rounds is used.
    showRuleTip(duel && duel->currentRound() == 1 ? r->firstRound : r->laterRound);
}

}  // namespace zentrove
