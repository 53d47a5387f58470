/*
 * Runs the chat window from building its controls to sending a line and reporting a refusal.
 * onInitialize() puts the backdrop, the art and the recycled list together and wires the clicks.
 * send() filters the input, asks refusal() for a reason to stop, and otherwise posts the line to
 * the server, announces it on the event bus and starts the cooldown. Timers and click listeners
 * are tied to the window's life and are dropped in onDispose(), while the server's reply may come
 * later and looks up the window open by then.
 */
#include "game/ui/chat/ChatView.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/CReuseVerticalList.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/ChatUtil.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/module/chat/CModuleChat.h"
#include "game/module/chat/CModuleChatListener.h"
#include "game/ui/chat/ChatItemRenderer.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

std::string lang(const std::string& key, const Json& params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, params);
}

// An empty string counts as blank too, since the search then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

ChatView::ChatView(DisplayObjectPtr mc, platform::classic::ClassicClassPtr item, std::string channel, std::string kept)
    : QCpuLayer(LAYER_NAME),
      _mc(std::move(mc)),
      _item(std::move(item)),
      _channel(std::move(channel)),
      _kept(std::move(kept)) {}

// Null stands for missing art, art without children or an unknown name, and callers test for it so
// that a window with fewer parts still works. The pointer is borrowed from the clip.
DisplayObject* ChatView::part(const std::string& name) const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_mc).getChildByName(name).get();
}

// Skips a control the art lacks. The target and its listener are remembered as a pair, because
// onDispose() must hand the same listener back to take it off.
void ChatView::_wire(DisplayObject* target, void (ChatView::*action)()) {
    if (!target) return;
    auto l = platform::listener(_timers.wrap([this, action] { (this->*action)(); }));
    target->addEventListener(MouseEvent::CLICK, l);
    _clicks.emplace_back(target, std::move(l));
}

// The first row whose id matches COOLDOWN_ROW decides. A missing table, a table that is no array,
// or an unreadable interval gives 0, and a negative interval such as -5 is raised to 0.
double ChatView::readCooldown() {
    auto table = JsonManager::o().getJson("xdata");
    if (!table || !table->is_array()) return 0;
    for (const auto& row : *table)
        if (TableValue::same(TableValue::cell(row, "id"), COOLDOWN_ROW))
            return std::max(TableValue::numberOr(TableValue::cell(row, "chatInterval"), 0), 0.0);
    return 0;
}

void ChatView::onInitialize() {
    const auto& cfg = CApplicationConfig::o();
    auto backdrop = std::make_shared<platform::display::Sprite>();
    backdrop->setName("backdrop");
    backdrop->graphics().beginFill(0x000000, 0.5);
    backdrop->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    backdrop->graphics().endFill();
    addChild(backdrop);
    // Wired before the art is checked, so that a window without art can still be closed by a tap.
    _wire(backdrop.get(), &ChatView::close);
    if (!_mc) {
        CToolLog::o().warn("ChatView: made without the window's art");
        QCpuLayer::onInitialize();
        return;
    }
    // The window's origin is its list's top left corner less LIST_Y.
    _mc->setX((cfg.STAGE_WIDTH - LIST_WIDTH) / 2.0);
    _mc->setY(WINDOW_Y);
    addChild(_mc);
    CFontUtils::setEmbeddedFontsInTree(_mc);
    _wire(part("closeBtn"), &ChatView::close);

    _list = std::make_shared<CReuseVerticalList>(LIST_WIDTH, LIST_HEIGHT, 0);
    _list->setName("chatList");
    // Copied to a local so that the factory holds the row class itself and not a pointer to this
    // window.
    auto item = _item;
    _list->itemRendererFactory = [item] { return std::make_shared<ChatItemRenderer>(item); };
    _list->initReuseItem(RENDERERS);
    // Without a listener the list gets an empty array, so the code below and the reload have a
    // provider to work on.
    if (auto* listener = CModuleChatListener::find()) _list->setDataProvider(listener->chatlog());
    else _list->setDataProvider(std::make_shared<Json>(Json::array()));
    _list->setY(LIST_Y);
    static_cast<DisplayObjectContainer&>(*_mc).addChild(_list);

    const auto& log = _list->dataProvider();
    // Opening the window records the newest line as the last chat. The emptiness check matters, as
    // back() on an empty array is undefined.
    if (log && log->is_array() && !log->empty()) CModuleChatListener::writeLastChat(log->back());

    // Must follow the data provider, because it reloads the list, and precede the loop that hides
    // the second tab, because it sets the visibility of those parts itself.
    _selectTab();
    if (auto* input = dynamic_cast<TextField*>(part("inputField"))) CFontUtils::setEmbeddedFonts(*input, _kept);
    _wire(part("sendBtn"), &ChatView::send);
    // One channel only: no tab is there to switch to.
    for (const char* name : {"tabButton2", "tabCover2"})
        if (auto* p = part(name)) p->setVisible(false);
    _cooldown = readCooldown();
    _hideTip();
    QCpuLayer::onInitialize();
}

void ChatView::_selectTab() {
    const bool world = _channel == "world";
    if (auto* p = part("tabButton1")) p->setVisible(!world);
    if (auto* p = part("tabCover1")) p->setVisible(world);
    if (auto* p = part("tabButton2")) p->setVisible(world);
    if (auto* p = part("tabCover2")) p->setVisible(!world);
    RefreshScroller();
}

void ChatView::RefreshScroller() {
    if (!_list) return;
    _list->reload();
    _list->scrollToEnd();
}

// Falls back to the kept text when there is no input field, so a draft handed to the constructor
// is not lost.
std::string ChatView::GetCurrentChatInput() const {
    auto* input = dynamic_cast<TextField*>(part("inputField"));
    return input ? input->text() : _kept;
}

std::string ChatView::refusal(const std::string& filtered) const {
    std::string why;
    if (!ButtonService::inst().cardUpUnlocked()) why = TEXT_LOCKED;
    // Counts UTF-16 units, not bytes: 40 Chinese characters pass, but an emoji outside the basic
    // plane counts as two, so 21 of them are too long.
    if (platform::utf16Length(filtered) > MAX_CHAT_CHAR_LENGTH)
        why = lang("CHAT_TOO_LONG", Json{{"value1", MAX_CHAT_CHAR_LENGTH}});
    if (blank(filtered)) why = lang("CHAT_EMPTY");
    // Comes last and so outranks the rest: an empty input during the cooldown is told it is too
    // busy, not that it is empty.
    if (!_canSend) why = lang("CHAT_TOO_BUSY");
    return why;
}

void ChatView::send() {
    const std::string filtered = ChatUtil::filter(GetCurrentChatInput());
    const std::string why = refusal(filtered);
    // A refused line stays in the input field for the player to edit; the field is cleared only at
    // the end of an accepted send.
    if (!why.empty()) {
        showTip(why);
        return;
    }
    _hideTip();
    const Json user = CEngine::getData("CDataUserInfo");
    const Json headpic = LooseValue::field(user, "headpic");
    const Json nickname = LooseValue::field(user, "nickname");
    // The reply is read: a send the server refuses is told to the player, in whichever
    // window is open by then, else in a message box.
    CRemoteCall::o().request(
        ROUTE_SEND, Json{{"headpic", headpic}, {"nickname", nickname}, {"msgTxt", filtered}}, [](const Json& reply) {
            // Only an object without errcode counts as success. A null or an array goes on to the
            // failure text, as errmsg is then empty.
            if (reply.is_object() && !reply.contains("errcode")) return;
            std::string msg = LooseValue::text(LooseValue::field(reply, "errmsg"));
            if (msg.empty()) msg = lang("CHAT_SEND_FAILED");
            CToolLog::o().info("ChatView: the server refused a chat line: " + reply.dump());
            // The callback captures nothing from this window, which may be gone when the reply
            // arrives. The engine is tested first because it may be gone as well.
            auto* chat = CEngine::existing()
                             ? CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChat>(CModuleChat::NAME)
                             : nullptr;
            if (chat && chat->view()) chat->view()->showTip(msg);
            else MessageBox::popWithData(msg);
        });
    // Announced without waiting for the reply. The "me" mark is what makes ChatItemRenderer lay
    // the row out as the player's own.
    CEventBus::sharedBus().dispatchEventWith(
        CModuleChatListener::EVENT_NEW_MESSAGE, false,
        Json{{"from", "me"}, {"headpic", headpic}, {"nickname", nickname}, {"msgTxt", filtered}});
    _canSend = false;
    // Drops a leftover timer so that it cannot end the new cooldown early.
    _timers.cancel(_cooldownTimer);
    _cooldownTimer = _timers.after(_cooldown, [this] {
        _cooldownTimer = 0;
        _canSend = true;
    });
    if (auto* input = dynamic_cast<TextField*>(part("inputField"))) input->setText("");
}

void ChatView::showTip(const std::string& text) {
    auto* tip = part("tip");
    if (!tip) {
        CToolLog::o().warn("ChatView: no tip in the window's art for: " + text);
        return;
    }
    auto& mc = static_cast<DisplayObjectContainer&>(*_mc);
    // The list was added to the clip after the art's own children and would otherwise cover the
    // tip.
    mc.setChildIndex(mc.getChildByName("tip"), mc.numChildren() - 1);
    tip->setVisible(true);
    if (auto* label = dynamic_cast<TextField*>(
            tip->isContainer() ? static_cast<DisplayObjectContainer&>(*tip).getChildByName("label").get() : nullptr))
        CFontUtils::setEmbeddedFonts(*label, text);
    // Each tip gets its full time: one shown at 0 ms and replaced at 2000 ms disappears at 5000
    // ms, not at 3000 ms.
    _timers.cancel(_tipTimer);
    _tipTimer = _timers.after(TIP_MS, [this] {
        _tipTimer = 0;
        _hideTip();
    });
}

void ChatView::_hideTip() {
    if (auto* tip = part("tip")) tip->setVisible(false);
}

void ChatView::close() {
    _timers.cancel(_tipTimer);
    _tipTimer = 0;
    CEngine::exitModule(CModuleChat::NAME);
}

void ChatView::onDispose() {
    // Stops the tip and cooldown timers first, since their callbacks use this window.
    _timers.cancelAll();
    for (auto& [target, l] : _clicks) target->removeEventListener(MouseEvent::CLICK, l);
    _clicks.clear();
    _list.reset();
}

}  // namespace zentrove
