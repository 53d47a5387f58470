/*
 * Shows one prelude level and starts its battle. refreshUI has to come before a fight, since it
 * stores the level whose id onFight sends; show and hide just switch visibility, and the panel
 * starts hidden. onFight takes a loading hold and sends the challenge, and onReply releases it and
 * either reports the refusal with the panel still open or hides the panel and enters the battle
 * module.
 */
#include "game/ui/prelude/PreludeFightView.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/module/prelude/CModulePrelude.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

PreludeFightView::PreludeFightView(DisplayObjectPtr mc) : QCpuNode("PreludeFight"), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
    setVisible(false);
}

// Level 3 gives "0-3-0", with the same zeros around the id that onReply passes to getBgid.
std::string PreludeFightView::battleLevel(int levelid) { return "0-" + std::to_string(levelid) + "-0"; }

// Looks at the panel's direct children only, not deeper. The container test must come first,
// because the static_cast checks nothing itself. The pointer returned is not owned by the caller
// and is null when the part is missing.
DisplayObject* PreludeFightView::part(const std::string& name) const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_mc).getChildByName(name).get();
}

// The listeners are kept in members because onDispose needs the same objects to remove them. A
// missing button is logged and the other is still wired.
void PreludeFightView::onInitialize() {
    _onCloseClick = platform::listener([this] { onClose(); });
    _onFightClick = platform::listener([this] { onFight(); });
    if (auto* close = part("closeBtn")) close->addEventListener(MouseEvent::CLICK, _onCloseClick);
    else CToolLog::o().error("PreludeFightView: the panel art has no closeBtn");
    if (auto* fight = part("fightBtn")) fight->addEventListener(MouseEvent::CLICK, _onFightClick);
    else CToolLog::o().error("PreludeFightView: the panel art has no fightBtn");
}

void PreludeFightView::onDispose() {
    _guard.reset();
    // Releases the loading state if the view goes while a challenge is unanswered; onReply would
    // otherwise be the one to do it.
    _hold.exit();
    if (auto* close = part("closeBtn")) close->removeEventListener(MouseEvent::CLICK, _onCloseClick);
    if (auto* fight = part("fightBtn")) fight->removeEventListener(MouseEvent::CLICK, _onFightClick);
    QCpuNode::onDispose();
}

void PreludeFightView::refreshUI(const PreludeLevel& data) {
    // A copy, so onFight can read the level id long after the caller's data is gone.
    _data = data;
    auto setText = [this](const char* name, const std::string& text) {
        if (auto* tf = dynamic_cast<TextField*>(part(name))) CFontUtils::setEmbeddedFonts(*tf, text);
        else CToolLog::o().error(std::string("PreludeFightView: the panel art has no text ") + name);
    };
    setText("descTxt", data.desc);
    setText("nameTxt", data.name);
    setText("titleTxt", data.title);
    // Each refresh makes a new loader, so the former one has to leave the panel or the heads would
    // pile up in headMC.
    if (_head) _head->removeFromParent(true);
    _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
    if (auto* holder = dynamic_cast<DisplayObjectContainer*>(part("headMC"))) holder->addChild(_head);
    else CToolLog::o().error("PreludeFightView: the panel art has no headMC");
    _head->setImageSource(data.head);
}

void PreludeFightView::show() { setVisible(true); }

void PreludeFightView::hide() { setVisible(false); }

// The panel is hidden before the prelude module redraws; without that module it simply closes.
void PreludeFightView::onClose() {
    CSoundManager::getInstance().playClickSound();
    hide();
    if (auto* m = CEngine::sharedEngine().moduleManager().getModuleAs<CModulePrelude>(CModulePrelude::NAME))
        m->reflashUI();
}

void PreludeFightView::onFight() {
    CSoundManager::getInstance().playClickSound();
    // One request at a time: a second tap while it waits would start a second duel.
    if (_hold.held()) return;
    // Copied and handed on with the reply, so a refreshUI during the wait cannot change which
    // level the answer starts.
    const int levelid = _data.levelid;
    _hold = LoadingHold::enter();
    auto reply = _guard.wrap([this, levelid](const Json& r) { onReply(r, levelid); });
    CRemoteCall::o().request(ROUTE_CHALLENGE, {{"levelId", levelid}}, [reply](const Json& r) mutable { reply(r); });
}

// The hold is released first on every path, which lets the player try again after a refusal.
void PreludeFightView::onReply(const Json& reply, int levelid) {
    _hold.exit();
    // The mere presence of errcode means refusal, whatever its value, and so does a reply that is
    // no object.
    if (!reply.is_object() || reply.contains("errcode")) {
        const Json& errcode = TableValue::cell(reply, "errcode");
        // Lack of energy gets its own dialog and returns early, without the message box, the log
        // line or the loading-fail event of other refusals.
        if (TableValue::numberOr(errcode, 0) == NO_ENERGY) {
            NoMoneyDialog::popNoEnergyDialog();
            return;
        }
        CToolLog::o().warn(std::string(ROUTE_CHALLENGE) + " refused: " + reply.dump());
        MessageBox::popWithData(TableValue::text(TableValue::cell(reply, "errmsg")));
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_Loading_Fail);
        return;
    }
    hide();
    // Stays empty when the story table is missing; that is logged, and the battle is entered all
    // the same.
    std::string bgid;
    if (auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory"))
        bgid = story->getBgid(0, levelid, 0);
    else CToolLog::o().error("PreludeFightView: no story table for the battle background");
    // No retry: the result screen of a training battle offers none.
    CEngine::enterModule(BATTLE_MODULE, {{"level", battleLevel(levelid)},
                                         {"battleType", CBattleConsts::Battle_Type::GuideLevel},
                                         {"onRetry", nullptr},
                                         {"bgid", bgid}});
}

}  // namespace zentrove
