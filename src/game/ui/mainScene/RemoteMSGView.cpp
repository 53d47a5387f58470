/*
 * Shows pushed card announcements one after another on a single sliding line, and common messages
 * in a message box. An announcement waits in the queue until begin slides the old text out;
 * showNext then brings the new one in, and next takes the following one or starts the hide timer.
 * Each step is started by the end of the one before, and _announcing tells a push whether that
 * chain is running. _sequence holds the steps of the running announcement, while _timers holds the
 * hide timer and wraps the pushes and the tap, so stopping an announcement leaves those alone.
 */
#include "game/ui/mainScene/RemoteMSGView.h"

#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/sysMsg/BroadcastText.h"
#include "game/ui/common/MessageBox.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::Ease;
using platform::TweenLib;
using platform::gpu::GpuTextField;

namespace {

constexpr const char* CARD_SHOW = "CModuleCardShow";

void warn(const std::string& what) { CToolLog::o().warn(std::string("[RemoteMSGView] ").append(what)); }

}  // namespace

// Works without art too: the label stays null, the button has no size, and announcements still
// pass through the queue.
RemoteMSGView::RemoteMSGView(std::shared_ptr<platform::gpu::BundleSprite> art) : QELSprite(NAME), _art(std::move(art)) {
    setX(X);
    setY(Y);
    if (_art) {
        addChild(_art);
        _content = _art->getChildByName("content");
        // The label sits one level down, inside "content". If that is missing or no container, the
        // cast gives null and the label stays unset.
        auto* holder = dynamic_cast<platform::display::DisplayObjectContainer*>(_content.get());
        if (holder) _label = std::dynamic_pointer_cast<GpuTextField>(holder->getChildByName("remoteMessageLabel"));
        // Text moved a slide up or down from its base line is out of this window.
        if (_content) _content->setScrollRect(platform::display::Rectangle{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT});
        // One line: a long announcement scrolls instead of wrapping.
        if (_label) _label->field().setWordWrap(false);
        else warn(std::string("no content.remoteMessageLabel in ") + SYMBOL);
    } else {
        warn(std::string("made without the art ") + SYMBOL);
    }
    // Measured in the art's own coordinates, where the bounds need not begin at 0,0; the button
    // therefore takes over their position as well as their size.
    const auto bounds = _art ? _art->getBounds(_art.get()) : platform::display::Rectangle{0, 0, 0, 0};
    _button = std::make_shared<TransparentButton>(bounds.width, bounds.height);
    _button->setName("remoteMSGButton");
    _button->setX(bounds.x);
    _button->setY(bounds.y);
    _tap = platform::listener(_timers.wrap([this] { onTap(); }));
    _button->addEventListener(platform::ui::Button::TRIGGERED, _tap);
    // Added after the art, so the button lies over it and gets the taps.
    addChild(_button);
    subscribe();
    welcome();
}

RemoteMSGView::~RemoteMSGView() { unsubscribe(); }

void RemoteMSGView::subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    // Both actions are kept in members because unsubscribe has to hand the same objects back to
    // remove them.
    _pushCard = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { onCardMessage(body); }));
    _pushCommon = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { onCommonMessage(body); }));
    CRemoteCall::o().addEventListener(PUSH_CARD, _pushCard);
    CRemoteCall::o().addEventListener(PUSH_COMMON, _pushCommon);
}

void RemoteMSGView::unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    CRemoteCall::o().removeEventListener(PUSH_CARD, _pushCard);
    CRemoteCall::o().removeEventListener(PUSH_COMMON, _pushCommon);
    _pushCard = nullptr;
    _pushCommon = nullptr;
}

// Pushes are ended first, so none can begin an announcement while the running one is being
// stopped. stopSequence still moves the label, so it comes before the base class disposes the
// children.
void RemoteMSGView::dispose() {
    if (_disposed) return;
    _disposed = true;
    unsubscribe();
    stopSequence();
    _timers.cancelAll();
    _hideTimer = 0;
    if (_button && _tap) _button->removeEventListener(platform::ui::Button::TRIGGERED, _tap);
    QELSprite::dispose();
}

void RemoteMSGView::setText(const std::string& text) {
    // Plain text: a player's name is never read as markup.
    if (_label) CFontUtils::setGpuEmbeddedFonts(*_label, text);
}

void RemoteMSGView::welcome() {
    setText(CToolLanguage::o().getLanguageString("MAINSCENE_WELCOM_MSG",
                                                 Json{{"productName", CApplicationConfig::o().productName()}}));
    // Records the label's resting width and place, to which the slides return. This must happen
    // before the first tween moves it.
    if (_label) {
        _visibleWidth = _label->width();
        _startX = _label->x();
        _baseY = _label->y();
    }
    // The greeting does not set _announcing, so the first announcement need not wait for it to be
    // hidden.
    startHide();
}

void RemoteMSGView::onCardMessage(const Json& body) {
    if (_disposed) return;
    const auto msg = BroadcastText::bodyObject(body, PUSH_CARD);
    if (!msg) return;
    const Json* name = LooseValue::find(*msg, "playername");
    const Json* cardid = LooseValue::find(*msg, "cardid");
    const Json* type = LooseValue::find(*msg, "type");
    if (!name || !cardid || !type) {
        warn("an announcement without playername, cardid or type is ignored: " + msg->dump());
        return;
    }
    // A type that is no whole number becomes -1, which matches none of the known texts.
    _queue.push_back({LooseValue::text(*name), LooseValue::whole(*cardid), LooseValue::whole(*type, -1)});
    // The oldest go without notice.
    while (_queue.size() > MAX_QUEUED) _queue.pop_front();
    // The running announcement calls next when it ends, and that picks this one up from the queue.
    // With none running, the queue was empty before this push, so the front is the new one.
    if (_announcing) return;
    // Moved into a local before the pop, since pop_front destroys the element and begin takes a
    // reference.
    Announcement first = std::move(_queue.front());
    _queue.pop_front();
    begin(first);
}

// Goes straight to a message box and touches neither the line nor its queue; an empty text is
// dropped.
void RemoteMSGView::onCommonMessage(const Json& body) {
    if (_disposed) return;
    const auto msg = BroadcastText::bodyObject(body, PUSH_COMMON);
    if (!msg) return;
    const std::string text = LooseValue::text(LooseValue::field(*msg, "msg"));
    if (text.empty()) return;
    MessageBox::popWithData(text);
}

// Besides building the text it stores the card that a tap opens. begin calls it, not the push
// handler, so queued announcements do not change the tap's card before their turn.
std::string RemoteMSGView::announcementText(const Announcement& a) {
    auto& lang = CToolLanguage::o();
    std::string rarity, cardname;
    if (a.cardid > 0) {
        Card card;
        if (card.initWithCardid(a.cardid)) {
            _card = std::move(card);
            rarity = lang.getLanguageStringOrEmpty("CARD_RARITY_" + LooseValue::text(_card.get("rarity")));
            cardname = lang.getLanguageStringOrEmpty("CARD_NAME_" + LooseValue::text(_card.get("cardtype")));
        } else {
            // The tap still shows the card announced before.
            warn("no card-table row for the announced card " + std::to_string(a.cardid));
        }
    }
    // Any type but 0 and 1 gives an empty text; such an announcement still takes its turn, with an
    // empty line.
    const char* key = a.type == 0 ? "NON_SYS_MSG_TYPE0" : a.type == 1 ? "NON_SYS_MSG_TYPE1" : nullptr;
    if (!key) return "";
    return lang.getLanguageString(key, Json{{"name", a.playername}, {"rarity", rarity}, {"cardname", cardname}});
}

// stopSequence clears _announcing, so the flag is set after it. The hide timer has to be
// cancelled, or it could blank the line in the middle of this announcement.
void RemoteMSGView::begin(const Announcement& a) {
    const std::string text = announcementText(a);
    stopSequence();
    cancelHide();
    _shownOnce = true;
    _announcing = true;
    ++_begun;
    if (!_label) {
        // Without art the queue still moves, at the pace of a short line.
        _sequence.after((PAUSE_SECONDS + 2 * SLIDE_SECONDS + SHORT_STAY_SECONDS) * 1000, [this] { next(); });
        return;
    }
    // Moves out whatever the line holds: the greeting, the last announcement or nothing. The text
    // is captured by value, as the announcement itself may be gone when the slide ends.
    TweenLib::to(std::weak_ptr<platform::PropertyObject>(_label), SLIDE_SECONDS,
                 {.props = {{"y", _baseY - SLIDE}},
                  .ease = Ease::linear,
                  .delay = PAUSE_SECONDS,
                  .onComplete = _sequence.wrap([this, text] { showNext(text); })});
}

// Starts the new text one slide below the base line. Width and x are reset because a long text
// before it left the label widened and shifted left, and the view may have been hidden meanwhile.
void RemoteMSGView::showNext(const std::string& text) {
    setText(text);
    _label->setWidth(_visibleWidth);
    _label->setX(_startX);
    _label->setY(_baseY + SLIDE);
    setVisible(true);
    const double width = _label->field().textWidth();
    auto target = std::weak_ptr<platform::PropertyObject>(_label);
    // A text that fits, even exactly, slides in and rests for SHORT_STAY_SECONDS; a wider one has
    // to scroll.
    if (width <= _visibleWidth) {
        TweenLib::to(target, SLIDE_SECONDS,
                     {.props = {{"y", _baseY}}, .ease = Ease::linear, .onComplete = _sequence.wrap([this] {
                          _sequence.after(SHORT_STAY_SECONDS * 1000, [this] { next(); });
                      })});
        return;
    }
    // Twice in a row, so the second copy ends where the first began.
    setText(text + text);
    // The label must hold both copies, or the second would be cut off. width still means one copy:
    // with 500, x goes from _startX to _startX - 500, where the second copy stands in the first
    // one's place. Dividing by SCROLL_SPEED gives long and short texts the same pace.
    _label->setWidth(_label->field().textWidth() + 2 * platform::display::TextField::GUTTER);
    TweenLib::to(target, SLIDE_SECONDS,
                 {.props = {{"y", _baseY}}, .ease = Ease::linear, .onComplete = _sequence.wrap([this, width, target] {
                      TweenLib::to(target, width / SCROLL_SPEED,
                                   {.props = {{"x", _startX - width}},
                                    .ease = Ease::linear,
                                    .delay = PAUSE_SECONDS,
                                    .onComplete = _sequence.wrap([this] { next(); })});
                  })});
}

// With an empty queue the last text stays on view until the hide timer fires; a push before then
// begins at once and cancels that timer.
void RemoteMSGView::next() {
    _announcing = false;
    if (_queue.empty()) {
        startHide();
        return;
    }
    Announcement first = std::move(_queue.front());
    _queue.pop_front();
    begin(first);
}

// A killed slide may stop halfway, so y is put back on the base line. x and width are left to
// showNext and the hide timer, and the queue is not touched.
void RemoteMSGView::stopSequence() {
    _sequence.cancelAll();
    _announcing = false;
    if (!_label) return;
    TweenLib::killTweensOf(_label.get());
    _label->setY(_baseY);
}

// Any earlier timer is cancelled first, so at most one is pending and the wait starts anew.
void RemoteMSGView::startHide() {
    cancelHide();
    _hideTimer = _timers.after(HIDE_MS, [this] {
        // 0 stands for no pending timer; clearing it here keeps a later cancelHide from using the
        // id of a timer that has already fired.
        _hideTimer = 0;
        stopSequence();
        setText("");
        if (_label) {
            _label->setX(_startX);
            _label->setWidth(_visibleWidth);
        }
        setVisible(false);
    });
}

void RemoteMSGView::cancelHide() {
    _timers.cancel(_hideTimer);
    _hideTimer = 0;
}

// Taps count only after begin has run once and while the line is visible, so tapping the first
// greeting opens nothing.
void RemoteMSGView::onTap() {
    if (!_shownOnce || !visible()) return;
    CSoundManager::getInstance().playClickSound();
    CEngine::enterModule(CARD_SHOW, _card.toJson());
}

}  // namespace zentrove
