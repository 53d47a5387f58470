/*
 * Puts a veiled dialog with the opponent's card on the running paired scene and takes it down
 * again on a tap or a timeout. popWithData announces the dialog on the event bus, attaches it,
 * builds the children, fills the card and starts the timer. The confirm tap and the timer both end
 * in close, which announces the end, runs the caller's callback, detaches the dialog and disposes
 * it. Separate flags make build, close and dispose each take effect once, so these paths may
 * overlap.
 */
#include "game/ui/battle/gpu/SBattleOppoCardDialog.h"

#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/Runtime.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/ui/Button.h"

namespace zentrove {

using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;

namespace {

constexpr const char* BUNDLE = "battle_normal";
constexpr uint32_t RED = 0xFF0000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLUE = 0x0099FF;

void warn(const std::string& what) { CToolLog::o().warn(std::string("[SBattleOppoCardDialog] ").append(what)); }

// Compares the figure in battle with the base one: with a base of 5, an actual 3 gives RED, 5
// gives WHITE and 7 gives BLUE.
uint32_t compareColor(int actual, int base) { return actual < base ? RED : actual == base ? WHITE : BLUE; }

// The in-battle figure when the card carries it, else the base one.
int actualOr(const Card& card, const char* key, int base) {
    // The test is for presence, so a stored 0 counts as a real figure and does not fall back to
    // the base.
    const auto v = TableValue::number(card.get(key));
    return v ? TableValue::wholeInt(*v) : base;
}

}  // namespace

SBattleOppoCardDialog::SBattleOppoCardDialog() : QELSprite(NAME) {}

// Covers a dialog that is dropped without close or dispose, whose timer would otherwise stay
// scheduled.
SBattleOppoCardDialog::~SBattleOppoCardDialog() { cancelTimer(); }

void SBattleOppoCardDialog::onInitialize() { build(); }

// Reached from both onInitialize and popWithData; whichever comes first does the work. The veil is
// added before the content so that it lies beneath it.
void SBattleOppoCardDialog::build() {
    if (_built) return;
    _built = true;
    auto veil = std::make_shared<platform::gpu::Quad>(960, 640, 0x000000);
    veil->setName("veil");
    veil->setAlpha(0.65);
    addChild(veil);
    // Content handed in through setContent before the first build is kept, and the bundle is not
    // asked.
    if (!_content) {
        auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
        if (bundle) _content = bundle->createSprite(SPRITE);
    }
    if (!_content) {
        warn(std::string("no ").append(SPRITE).append(" in bundle ").append(BUNDLE));
        // An empty sprite stands in, because the code below and refreshWithData use _content
        // without a null test.
        _content = std::make_shared<platform::gpu::BundleSprite>(SPRITE);
    }
    addChild(_content);
    if (auto confirm = std::dynamic_pointer_cast<platform::ui::Button>(_content->getChildByName("confirmButton"))) {
        _onConfirmTap = platform::listener(
            [fn = _guard.wrap([this](platform::Event& e) { _onConfirm(e); })](platform::Event& e) mutable { fn(e); });
        confirm->addEventListener(platform::ui::Button::TRIGGERED, _onConfirmTap);
    }
    _smallCard = std::make_shared<SSmallCardView>();
    auto pos = std::dynamic_pointer_cast<GpuSprite>(_content->getChildByName("smallCardPos"));
    if (pos) pos->addChild(_smallCard);
    else _content->addChild(_smallCard);
}

// The dialog must already be owned by a shared_ptr, since both this method and close call
// shared_from_this.
void SBattleOppoCardDialog::popWithData(std::shared_ptr<Card> cardInfo, std::function<void()> onConfirm) {
    auto& bus = CEventBus::sharedBus();
    // Sent before the scene check, so the early close below still answers these two events with
    // their counterparts.
    bus.dispatchEventWith("KBattleHideCpuLayer");
    bus.dispatchEventWith("KBattlePopOppoCardLayer");
    _onConfirmFn = std::move(onConfirm);
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair) {
        // Nowhere to show it: closing at once still hands the command on and shows the classic layer again.
        warn("the running scene is not a paired scene; the dialog closes at once");
        close();
        return;
    }
    pair->gpuScene->aboveLayer().addChild(shared_from_this());
    // Does nothing if attaching the dialog has already initialized it; otherwise the children must
    // exist before refreshWithData looks them up.
    build();
    refreshWithData(std::move(cardInfo));
    cancelTimer();
    if (auto* rt = platform::Runtime::current())
        _timer = rt->timers().setTimeout(CLOSE_DELAY_MS, _guard.wrap([this] {
            // The timer has fired, so its id is forgotten first and cancelTimer inside close has
            // nothing to clear.
            _timer.reset();
            close();
        }));
}

// Needs build to have run: without the small card, or without card data, it leaves the display as
// it is.
void SBattleOppoCardDialog::refreshWithData(std::shared_ptr<Card> cardInfo) {
    if (!cardInfo || !_smallCard) return;
    if (auto name = std::dynamic_pointer_cast<GpuTextField>(_content->getChildByName("cardNameText")))
        CFontUtils::setGpuEmbeddedFonts(
            *name, CToolLanguage::o().getLanguageString("CARD_NAME_" + cardInfo->text("cardtype")));
    _smallCard->refreshWithData(cardInfo);
    const Card& card = *cardInfo;
    // The figures are written after the small card's own refresh, so the in-battle values and
    // their colours are the last ones set.
    if (auto& t = _smallCard->leadershipText()) {
        const int v = actualOr(card, "leadership_actual", card.leadership());
        CFontUtils::setGpuEmbeddedFonts(*t, std::to_string(v));
        t->setColor(compareColor(v, card.leadership()));
    }
    if (auto& t = _smallCard->powerText()) {
        const int v = actualOr(card, "power_actual", card.power());
        CFontUtils::setGpuEmbeddedFonts(*t, std::to_string(v));
        t->setColor(compareColor(v, card.power()));
    }
    // Comes last so that the flattened picture includes the texts and colours set above.
    _smallCard->flatten();
}

// Builds one line from the count and at most one mark: {soldierNum: 7, inspire: true} gives "士兵数7
// 圣光". If both flags are set, abuse wins.
void SBattleOppoCardDialog::showSoldierNum(const Json& choose) {
    std::string text = "士兵数";
    const Json num = choose.is_object() ? choose.value("soldierNum", Json()) : Json();
    // Accepts an integer, a fraction cut towards zero (7.9 shows 7) or a string as it stands; a
    // missing count or another type shows 0.
    text.append(num.is_number_integer() ? std::to_string(num.get<long long>())
                : num.is_number()       ? std::to_string(static_cast<long long>(num.get<double>()))
                : num.is_string()       ? num.get<std::string>()
                                        : std::string("0"));
    text.append(" ");
    auto flag = [&](const char* key) {
        return choose.is_object() && choose.contains(key) && choose[key].is_boolean() && choose[key].get<bool>();
    };
    if (flag("abuse")) text.append("狂化");
    else if (flag("inspire")) text.append("圣光");
    // Each call replaces the earlier label, so repeated calls do not stack texts.
    if (_soldierText) removeChild(_soldierText);
    _soldierText = std::make_shared<GpuTextField>(200, 200, "", "Verdana", 30, RED);
    _soldierText->setName("soldierText");
    CFontUtils::setGpuEmbeddedFonts(*_soldierText, text);
    addChild(_soldierText);
}

void SBattleOppoCardDialog::_onConfirm(platform::Event&) {
    CSoundManager::getInstance().playClickSound();
    close();
}

void SBattleOppoCardDialog::cancelTimer() {
    if (!_timer) return;
    if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(*_timer);
    _timer.reset();
}

// Common end of the tap, the timeout and the failed opening. The flag is set before anything is
// sent, so a listener or callback that calls close again returns at once.
void SBattleOppoCardDialog::close() {
    if (_closed) return;
    _closed = true;
    auto& bus = CEventBus::sharedBus();
    bus.dispatchEventWith("KBattleShowCpuLayer");
    bus.dispatchEventWith("KBattleCloseOppoCardLayer");
    cancelTimer();
    // Moved into a local first, so the member is already empty while the callback runs.
    auto done = std::move(_onConfirmFn);
    _onConfirmFn = nullptr;
    // Removal from the parent may drop the last outside reference; this one keeps the object alive
    // until dispose has returned.
    auto keep = shared_from_this();
    if (done) done();
    if (auto* p = parent()) p->removeChild(this);
    dispose();
}

// Also works without close, in which case the pending callback is dropped and not run.
void SBattleOppoCardDialog::dispose() {
    if (_disposed) return;
    _disposed = true;
    cancelTimer();
    _guard.reset();
    _onConfirmFn = nullptr;
    if (_smallCard) _smallCard->dispose();
    QELSprite::dispose();
}

}  // namespace zentrove
