/*
 * Shows the latest chat line in a strip and opens the chat module on a tap. The constructor picks
 * the parts out of the art, and onInitialize sets the resting look, subscribes to new messages and
 * shows the log's last entry. Both sources go through showMessage. After dispose no further
 * message is drawn.
 */
#include "game/ui/chat/ChatEntery.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/chat/CModuleChat.h"
#include "game/module/chat/CModuleChatListener.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/ui/Button.h"

namespace zentrove {

using platform::gpu::BundleClip;
using platform::gpu::GpuTextField;

// Without a sprite the view stays empty. Later methods check each part before use, so a missing
// child costs just its own effect.
ChatEntery::ChatEntery(std::shared_ptr<platform::gpu::BundleSprite> sprite)
    : QELSprite(NAME), _sprite(std::move(sprite)) {
    setY(Y);
    if (!_sprite) {
        CToolLog::o().warn(std::string("ChatEntery: made without the art ") + SYMBOL);
        return;
    }
    addChild(_sprite);
    _background = _sprite->getChildByName("img_ms_chat2");
    _bubble = std::dynamic_pointer_cast<BundleClip>(_sprite->getChildByName("mc_ms_chat1"));
    _content = std::dynamic_pointer_cast<GpuTextField>(_sprite->getChildByName("content"));
    // One line: a long message is cut at the box's end instead of wrapping out of the strip.
    if (_content) _content->field().setWordWrap(false);
    // The bubble plays once for each new line.
    if (_bubble) _bubble->loop = false;
    _touch = std::make_shared<TransparentButton>(TOUCH_WIDTH, _sprite->height());
    _touch->setName("chatTouch");
    // Kept as a member because dispose must pass the same listener to remove it.
    _onTap = platform::listener(_guard.wrap([this] { onTap(); }));
    _touch->addEventListener(platform::ui::Button::TRIGGERED, _onTap);
    addChild(_touch);
}

ChatEntery::~ChatEntery() = default;

void ChatEntery::onInitialize() {
    if (_background) _background->setVisible(false);
    _bubbleToEnd();
    if (_content) CFontUtils::setGpuEmbeddedFonts(*_content, std::string());
    _onNew = {CEventBus::sharedBus(), CModuleChatListener::EVENT_NEW_MESSAGE,
              platform::listener(_guard.wrap([this](platform::Event&, const Json& data) { showMessage(data); }))};
    // Shows a line that came in before this view subscribed; it also plays the bubble if the chat
    // is not open.
    if (auto* listener = CModuleChatListener::find()) {
        const auto& log = listener->chatlog();
        if (log && log->is_array() && !log->empty()) showMessage(log->back());
    }
}

// An own message "hi" becomes "我:hi"; one from nickname A becomes "【A】：hi".
std::string ChatEntery::lineOf(const Json& record) {
    const std::string text = LooseValue::text(LooseValue::field(record, "msgTxt"));
    if (LooseValue::field(record, "from") == "me") return "我:" + text;
    return "【" + LooseValue::text(LooseValue::field(record, "nickname")) + "】：" + text;
}

void ChatEntery::showMessage(const Json& record) {
    if (_disposed || !record.is_object()) return;
    auto* chat = CEngine::sharedEngine().moduleManager().getModule(CModuleChat::NAME);
    // The bubble stays still while the chat is open. A module that isn't found counts as not open.
    if (_bubble && !(chat && chat->isEnter())) _bubble->gotoAndPlay(1);
    if (_background) _background->setVisible(true);
    if (_content) CFontUtils::setGpuEmbeddedFonts(*_content, lineOf(record));
}

void ChatEntery::_bubbleToEnd() {
    // The last frame is the resting state; a clip reporting 0 frames is sent to frame 1.
    if (_bubble) _bubble->gotoAndStop(std::max(_bubble->totalFrames(), 1));
}

void ChatEntery::onTap() {
    _bubbleToEnd();
    CSoundManager::getInstance().playOpenPanelSound();
    CEngine::enterModule(CModuleChat::NAME, Json{{"channel", "world"}});
}

void ChatEntery::dispose() {
    if (_disposed) return;
    _disposed = true;
    _onNew.reset();
    if (_touch) _touch->removeEventListener(platform::ui::Button::TRIGGERED, _onTap);
    QELSprite::dispose();
}

}  // namespace zentrove
