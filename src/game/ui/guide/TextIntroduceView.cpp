/*
 * Runs one introduction as a chain of delayed steps: showIntroduce sets the text and waits,
 * measure scrolls it if it is too tall, hold keeps it on show, and finish hides the view and calls
 * back. Each step schedules the next through after or the tween, and cancelPending breaks the
 * chain at any point. A new showIntroduce replaces a running one, whose callback is then dropped
 * uncalled.
 */
#include "game/ui/guide/TextIntroduceView.h"

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/drama/DramaDialogView6.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::TweenLib;
using platform::display::TextField;

TextIntroduceView::TextIntroduceView() : QCpuLayer("TextIntroduceView") {
    _panel = std::make_shared<DramaDialogView6>();
    addChild(_panel);
    _panel->show();
    _panel->removeListeners();
    _panel->setUseTween(true);
    setVisible(false);
}

TextIntroduceView::~TextIntroduceView() { cancelPending(); }

// Once the field is found, later calls return at once. While it is missing, each call looks again,
// and _setUp only keeps the error from being logged twice.
void TextIntroduceView::setUp() {
    if (_txt) return;
    auto* field = _panel->contentTxt();
    if (!field) {
        if (!_setUp) CToolLog::o().error("TextIntroduceView: the scrolling frame has no text field contentTxt");
        _setUp = true;
        return;
    }
    _setUp = true;
    _txt = std::static_pointer_cast<TextField>(field->shared_from_this());
    // The mask stands where the field stands in the art.
    _mask = std::make_shared<platform::display::Sprite>();
    _mask->setName("introduceMask");
    // It only clips the text; presses are not its.
    _mask->setMouseEnabled(false);
    _mask->graphics().beginFill(0xFFFFFF);
    _mask->graphics().drawRect(0, 0, MASK_WIDTH, MASK_HEIGHT);
    _mask->graphics().endFill();
    // Mask and text share one parent, so the field's own coordinates place the mask. This must
    // precede showIntroduce moving the text.
    _mask->setX(_txt->x());
    _mask->setY(_txt->y());
    if (auto* parent = _txt->parent()) parent->addChild(_mask);
    _txt->setWordWrap(true);
    _txt->setWidth(TEXT_WIDTH);
    _txt->setAutoSize("left");
    _txt->setMask(_mask);
}

void TextIntroduceView::showIntroduce(const std::string& text, Callback cb, bool /*useTween*/) {
    setUp();
    cancelPending();
    if (_txt) {
        CFontUtils::setEmbeddedFonts(*_txt, text);
        _txt->setX(TEXT_X);
        _txt->setY(TEXT_Y);
    }
    _cb = std::move(cb);
    setVisible(true);
    after(START_DELAY_SECONDS, [this] { measure(); });
}

void TextIntroduceView::measure() {
    const double maskY = _mask ? _mask->y() : TEXT_Y;
    // With a text 346.35 high the overflow is 100, so it scrolls until its top is 100 above the
    // mask's and its last line is in view. A text that fits skips to hold.
    const double overflow = _txt ? _txt->height() - MASK_HEIGHT : 0;
    if (overflow <= 0) {
        hold();
        return;
    }
    _tween = TweenLib::to(_txt, SCROLL_SECONDS,
                          {.props = {{"y", maskY - overflow}},
                           .ease = platform::Ease::linear,
                           .onComplete = _guard.wrap([this] { hold(); })});
}

void TextIntroduceView::hold() {
    after(HOLD_SECONDS, [this] { finish(); });
}

void TextIntroduceView::finish() {
    // The callback is taken out first because stopIntroduce clears _cb. It runs last, so it may
    // start another introduction.
    auto cb = std::exchange(_cb, nullptr);
    stopIntroduce();
    if (cb) cb();
}

void TextIntroduceView::stopIntroduce() {
    cancelPending();
    _cb = nullptr;
    setVisible(false);
}

void TextIntroduceView::after(double seconds, std::function<void()> fn) {
    _delays.push_back(TweenLib::delayedCall(seconds, _guard.wrap(std::move(fn))));
}

void TextIntroduceView::cancelPending() {
    if (_tween) _tween->kill();
    _tween.reset();
    for (auto& d : _delays)
        if (d) d->kill();
    _delays.clear();
    // Whatever was already handed out (a tween's end in this frame) stays quiet too.
    _guard.reset();
}

void TextIntroduceView::onDispose() { stopIntroduce(); }

}  // namespace zentrove
