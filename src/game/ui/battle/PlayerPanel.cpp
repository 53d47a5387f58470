/*
 * Plays skill, figure and lasting-effect steps on one player's panel and dispatches an event when
 * a step ends, so a listener can go on to the next. The panel holds the clips, scrolls and timers,
 * while figures and change clips are shown on its GPU twin. Life and soldier steps write the new
 * value to the player record at once and let a scroll catch up on screen. The twin has to be
 * attached through initGpuView before its images can be read, and disposal ends the pending work
 * before the twin goes.
 */
#include "game/ui/battle/PlayerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CToolReel.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/BattleChat.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/NumberScroll.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Player.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::gpu::BundleClip;

namespace {

constexpr double SOLDIER_CLIP_X = 156.95, SOLDIER_CLIP_Y = -79.05;
constexpr double LIFE_CLIP_X = 303.95, LIFE_CLIP_Y = -82.05;
constexpr int RAISED_TYPE = 73;

// Where a change clip stands on the twin, by the type part of its symbol: one place for a gain and
// one for a loss.
struct ChangeClipPlace {
    const char* type;
    double addX, addY, subX, subY;
};
constexpr ChangeClipPlace CHANGE_PLACES[] = {
    {"Soldier", 346.85, 10.5, 351.85, 18},
    {"Life", 504.35, 17.95, 490.85, 16.45},
};

// Takes null, because a lasting effect without art is stored with no clip. The object leaves its
// parent before it is disposed, so the tree keeps no disposed child.
void dropObject(const DisplayObjectPtr& o) {
    if (!o) return;
    if (o->parent()) o->parent()->removeChild(o);
    o->dispose();
}

}  // namespace

// The twin gets a raw pointer back to this panel. Its class name decides the side: isOppoPanel
// later compares it with the same "spr_player_oppo".
PlayerPanel::PlayerPanel(const std::string& className, const std::string& gpuClassName)
    : GpuTwinView(NAME), _className(className) {
    setGpuTwin(std::make_shared<SPlayerPanel>(this, gpuClassName));
    // Names the test driver and the scenarios find the panel by.
    setName(gpuClassName == "spr_player_oppo" ? "oppoPlayerPanel" : "myPlayerPanel");
}

PlayerPanel::~PlayerPanel() = default;

void PlayerPanel::onInitialize() {
    GpuTwinView::onInitialize();
    // A content clip that is already there, from an earlier run or from setContent, is kept.
    if (_content) return;
    _content = BattleViewArt::classicClip(_className, BattleViewArt::CLASSIC_BUNDLE);
    if (!_content) return;
    _content->setName("content");
    addChild(_content);
    if (auto bar = _content->getChildByName("chatBar")) bar->setVisible(false);
    if (auto button = _content->getChildByName("chatButton")) button->setVisible(chatAllowed());
}

// Attaching comes first, then the images are looked up in the twin's content. They stay null when
// there is no content or the child of that name is no Image.
void PlayerPanel::initGpuView(BattleGpuView& gpuLayer) {
    attachGpuTwin(gpuLayer);
    if (auto& c = gpuTwin()->content()) {
        _firstPlayerImage = std::dynamic_pointer_cast<platform::gpu::Image>(c->getChildByName("firstPlayerImage"));
        _secondPlayerImage = std::dynamic_pointer_cast<platform::gpu::Image>(c->getChildByName("secondPlayerImage"));
    }
}

// The flag goes up first so that nothing below can still dispatch a step end. Clearing the list
// destroys the scrolls, which detaches them without running their end actions. Change clips are
// children of the twin, so they are dropped before it.
void PlayerPanel::onDispose() {
    _disposed = true;
    _timers.cancelAll();
    _scrolls.clear();
    if (_skillClip) {
        _skillClip->stop();
        dropObject(_skillClip);
        _skillClip.reset();
    }
    for (auto& e : _contEffects) dropObject(e.clip);
    _contEffects.clear();
    for (auto& c : _changeClips) dropObject(c);
    _changeClips.clear();
    disposeGpuTwin();
}

void PlayerPanel::dispatchStepEnd() {
    if (_disposed) return;
    dispatchEventWith(STEP_END);
}

// The panel keeps the same record it hands to the twin, so later figure changes are written to
// that shared object and not to a copy.
void PlayerPanel::refreshWithPlayerData(std::shared_ptr<Player> player) {
    _playerInfo = std::move(player);
    gpuTwin()->refreshWithPlayerData(_playerInfo);
}

bool PlayerPanel::isOppoPanel() const { return gpuTwin()->gpuClassName() == "spr_player_oppo"; }

// A subtarget other than "soldier" gets the life place. On the opponent's panel type 73 stands 3
// higher: its soldier clip goes to y = -79.05 - 3 = -82.05.
void PlayerPanel::placeSkillClip(platform::display::DisplayObject& clip, int type, const std::string& subtarget) {
    const bool soldier = subtarget == "soldier";
    clip.setX(soldier ? SOLDIER_CLIP_X : LIFE_CLIP_X);
    double y = soldier ? SOLDIER_CLIP_Y : LIFE_CLIP_Y;
    if (type == RAISED_TYPE && isOppoPanel()) y -= 3;
    clip.setY(y);
}

void PlayerPanel::showSkillEffect(const Json& opp) {
    // A skill clip left from an earlier call is taken down first, so the panel holds one at a
    // time.
    if (_skillClip) {
        _skillClip->stop();
        dropObject(_skillClip);
        _skillClip.reset();
    }
    // An operation without a type counts as type 0 and asks for the class battle.skill_0.
    const int type = opp.is_object() && opp.contains("type") ? LooseValue::whole(opp["type"]) : 0;
    const std::string subtarget = opp.is_object() && opp.contains("subtarget") && opp["subtarget"].is_string()
                                      ? opp["subtarget"].get<std::string>()
                                      : "";
    auto clip = BattleViewArt::classicClip(BattleViewArt::join({"battle.skill_", std::to_string(type)}),
                                           BattleViewArt::SKILL_BUNDLE);
    if (!clip) {
        // Nothing to show: the step still ends, so the operations go on.
        dispatchStepEnd();
        return;
    }
    _skillClip = clip;
    placeSkillClip(*clip, type, subtarget);
    clip->gotoAndStop(1);
    addChild(clip);
    BattleViewArt::playSkillSound(type);
    if (type == RAISED_TYPE)
        ui::CToolReel::o().addOnceEventAtFrame(clip.get(), 14,
                                               _timers.wrap([] { BattleViewArt::playSound("s_skill_73_2"); }));
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), BattleViewArt::speed(), _timers.wrap([this, clip] {
        // The member is cleared only if it still holds this clip, so a newer one is left alone.
        // The clip is taken down before the dispatch, since a listener may start the next skill at
        // once.
        if (_skillClip == clip) _skillClip.reset();
        dropObject(clip);
        dispatchStepEnd();
    }));
}

// The panel itself is the frame source. Finished scrolls are swept out here and not in their own
// end action, so the list can hold stopped ones in between.
void PlayerPanel::startScroll(double from, double to, std::function<void(double)> perFrame, std::function<void()> end) {
    std::erase_if(_scrolls, [](const std::shared_ptr<NumberScroll>& s) { return !s->running(); });
    _scrolls.push_back(std::make_shared<NumberScroll>(*this,
                                                      NumberScroll::framesAt(_numberMaxFrame, BattleViewArt::speed()),
                                                      from, to, std::move(perFrame), std::move(end)));
}

// The old figure has to be read before the record is overwritten. From 100 to 70 the delta is -30
// and the record holds 70 at once, while the twin's figure runs down over the frames. Without a
// record the run starts at 0 and the step still ends.
void PlayerPanel::showLifeAnimation(const Json& result, int direction) {
    gpuTwin()->unflatten();
    const double from = recordLife();
    const int to = LooseValue::whole(result);
    _addChangeNumMC(to - from, direction, "Life");
    setRecordLife(to);
    startScroll(
        from, to, [this](double v) { gpuTwin()->setLife(v); },
        [this] {
            // The scroll has already stopped when its end action runs, so it no longer counts as
            // moving; a change clip can still keep the twin unflattened.
            flattenTwinWhenIdle();
            dispatchStepEnd();
        });
}

// Takes the same path as the life step. The two can overlap, since each has its own scroll and its
// own figure in the record.
void PlayerPanel::showSoldierAnimation(const Json& result, int direction) {
    gpuTwin()->unflatten();
    const double from = remainSoldierNum();
    const int to = LooseValue::whole(result);
    _addChangeNumMC(to - from, direction, "Soldier");
    setRecordRemainSoldier(to);
    startScroll(
        from, to, [this](double v) { gpuTwin()->setSoldier(v); },
        [this] {
            flattenTwinWhenIdle();
            dispatchStepEnd();
        });
}

// Starts no scroll and dispatches no step end, so a caller must not wait for STEP_END after it.
void PlayerPanel::minusASoldier() { setRecordRemainSoldier(remainSoldierNum() - 1); }

// The entry is stored even when the type has no clip, so contEffectTypes still lists it and
// removeContEffect can find it. The same type may be stored twice. The step lasts 300 ms at speed
// 1, 200 ms at 1.5 and 150 ms at 2.
void PlayerPanel::addContEffect(int type, const std::string& subtarget) {
    auto clip = BattleViewArt::classicClip(BattleViewArt::join({"battle.skill_cont_", std::to_string(type)}),
                                           BattleViewArt::SKILL_BUNDLE);
    if (clip) {
        placeSkillClip(*clip, type, subtarget);
        addChild(clip);
    }
    _contEffects.push_back({type, clip});
    _timers.after(300 / BattleViewArt::speed(), [this] { dispatchStepEnd(); });
}

// Drops the earliest entry of the type and leaves later ones. The step ends right away, also when
// nothing matched, so the sequence does not stall.
void PlayerPanel::removeContEffect(int type) {
    auto it =
        std::find_if(_contEffects.begin(), _contEffects.end(), [type](const ContEffect& e) { return e.type == type; });
    if (it != _contEffects.end()) {
        dropObject(it->clip);
        _contEffects.erase(it);
    }
    dispatchStepEnd();
}

std::vector<int> PlayerPanel::contEffectTypes() const {
    std::vector<int> out;
    for (const auto& e : _contEffects) out.push_back(e.type);
    return out;
}

// The sign shown comes from direction, not from delta: a life delta of -30 with direction -1 picks
// mc_cardSubLife and reads "-30". A direction of 0 counts as a loss.
void PlayerPanel::_addChangeNumMC(double delta, int direction, const std::string& type) {
    const bool add = direction > 0;
    auto clip = BattleViewArt::clip(BattleViewArt::join({add ? "mc_cardAdd" : "mc_cardSub", type}));
    if (!clip) return;
    clip->setName(BattleViewArt::join({"changeNum", type}));
    if (auto tf = BattleViewArt::text(clip.get(), "changeNumText"))
        tf->setText(BattleViewArt::join({add ? "+" : "-", BattleViewArt::intText(std::fabs(delta))}));
    // A type outside the table, such as the default "Leadership", matches no row, and the clip
    // keeps the position it was created with.
    for (const auto& p : CHANGE_PLACES) {
        if (type != p.type) continue;
        clip->setX(add ? p.addX : p.subX);
        clip->setY(add ? p.addY : p.subY);
    }
    _changeClips.push_back(clip);
    gpuTwin()->addChild(clip);
    _beforeAddChangeNumMC(clip);
    // The clip owns onComplete, so a shared pointer captured there would make the clip keep itself
    // alive.
    std::weak_ptr<BundleClip> weak = clip;
    clip->onComplete = _timers.wrap([this, weak] {
        auto c = weak.lock();
        if (!c) return;
        c->stop();
        c->onComplete = nullptr;
        // Taken off after the clip's own frame step.
        _timers.after(0, [this, c] {
            _afterAddChangeNumMC(c);
            // The list has to lose the clip before flattenTwinWhenIdle looks at it, or the twin
            // would still count as busy.
            std::erase(_changeClips, c);
            flattenTwinWhenIdle();
            dropObject(c);
        });
    });
}

// The twin is drawn from its cache again once no scroll or change clip moves
// it; a life and a soldier change may overlap, and a tutorial scroll outlasts
// its change clip.
void PlayerPanel::flattenTwinWhenIdle() {
    // Stopped scrolls stay listed until the next startScroll, so an empty list is no usable test;
    // each one is asked whether it runs.
    const bool scrolling = std::any_of(_scrolls.begin(), _scrolls.end(),
                                       [](const std::shared_ptr<NumberScroll>& s) { return s->running(); });
    if (!scrolling && _changeClips.empty()) gpuTwin()->flatten();
}

// Hook for subclasses, called when the clip is already placed and on the twin.
void PlayerPanel::_beforeAddChangeNumMC(const std::shared_ptr<BundleClip>&) {}
// Hook for subclasses, called when the clip has played out, while it is still in the list of
// change clips.
void PlayerPanel::_afterAddChangeNumMC(const std::shared_ptr<BundleClip>&) {}

}  // namespace zentrove

namespace zentrove {

double PlayerPanel::lifeOf(const Player& p) { return p.life(); }
double PlayerPanel::remainSoldierOf(const Player& p) { return p.remainSoldierNum(); }

// Nickname and head picture go through the record's own getters; other keys are read as raw fields
// and turned into text.
std::string PlayerPanel::textOf(const Player& p, const std::string& key) {
    if (key == "nickname") return p.nickname();
    if (key == "headpic") return p.headpic();
    return LooseValue::text(p.get(key));
}

// A field that gives no number reads as 0, so callers that must tell the two apart ask hasKey.
double PlayerPanel::numberOf(const Player& p, const std::string& key) { return LooseValue::numberOr(p.get(key), 0); }

bool PlayerPanel::hasKey(const Player& p, const std::string& key) { return p.has(key); }

int PlayerPanel::remainSoldierNum() const { return _playerInfo ? _playerInfo->remainSoldierNum() : 0; }
double PlayerPanel::recordLife() const { return _playerInfo ? _playerInfo->life() : 0; }

// Without a record the write is dropped, matching recordLife, which then reads 0.
void PlayerPanel::setRecordLife(int v) {
    if (_playerInfo) _playerInfo->setLife(v);
}

void PlayerPanel::setRecordRemainSoldier(int v) {
    if (_playerInfo) _playerInfo->setRemainSoldierNum(v);
}

void PlayerPanel::showChatBar(const std::string& text) {
    if (!_content) return;
    if (auto bar = _content->getChildByName("chatBar")) {
        bar->setVisible(true);
        // The cast to a container is guarded by isContainer(). For a bar that is none, the text is
        // skipped but the bubble still shows and times out.
        auto* c = bar->isContainer() ? static_cast<platform::display::DisplayObjectContainer*>(bar.get()) : nullptr;
        // Another player's words: plain text, never markup, cut to the bubble.
        if (auto* tf = dynamic_cast<platform::display::TextField*>(c ? c->getChildByName("chatText").get() : nullptr))
            CFontUtils::setEmbeddedFonts(*tf, BattleChat::bubbleText(text));
    }
    if (auto button = _content->getChildByName("chatButton")) button->setVisible(false);
    restartChatTimer();
}

// Shares its timer with the bubble, so calling this while a bubble is up also keeps that bubble
// longer.
void PlayerPanel::hideChatButton() {
    if (!_content) return;
    if (auto button = _content->getChildByName("chatButton")) button->setVisible(false);
    restartChatTimer();
}

bool PlayerPanel::chatBarShown() const {
    auto bar = _content ? _content->getChildByName("chatBar") : nullptr;
    return bar && bar->visible();
}

// Cancelling the earlier timer makes the latest call decide for both bubble and button. A bubble
// at 0 s followed by a sent phrase at 3 s ends both at 8 s.
void PlayerPanel::restartChatTimer() {
    _timers.cancel(_chatTimer);
    _chatTimer = _timers.after(BattleChat::BUBBLE_MS, [this] {
        _chatTimer = 0;
        if (!_content) return;
        // The parts are looked up by name when the timer fires, since setContent may have swapped
        // the content in the meantime.
        if (auto bar = _content->getChildByName("chatBar")) bar->setVisible(false);
        // Back only where chat exists at all.
        if (auto button = _content->getChildByName("chatButton")) button->setVisible(chatAllowed());
    });
}

// The battle type is read on each call, so the answer follows the current battle and not the one
// at construction.
bool PlayerPanel::chatAllowed() {
    using T = CBattleConsts::Battle_Type;
    const int type = BattleParams::battleType();
    return type == T::Free || type == T::Ladder || type == T::Friend || type == T::Arena;
}

}  // namespace zentrove
