/*
 * Shows one card of a list at full size and pages through the list with two arrows. The
 * constructor fixes the list and its last index; onInitialize() stacks the layers, attaches the
 * listeners and shows the first page; after that step() moves _position and redraws through
 * showPage(). A tap that reaches the catcher closes the pager.
 */
#include "game/ui/cardShow/CardShowFullView.h"

#include <algorithm>

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowArt.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* kBundle = "cardshow.bundle";

void setShown(const display::DisplayObjectPtr& d, bool shown) {
    if (d) d->setVisible(shown);
}

}  // namespace

// _last is read from the _list member, not from the moved-from parameter, and relies on _list
// being declared before it. An empty list gives -1.
CardShowFullView::CardShowFullView(int position, std::vector<int> list)
    : QCpuLayer("CardShowFullView"),
      _position(position),
      _list(std::move(list)),
      _last(static_cast<int>(_list.size()) - 1) {}

CardShowFullView::~CardShowFullView() = default;

void CardShowFullView::onInitialize() {
    auto back = CardShowArt::stagePicture(0xFF000000);
    back->setAlpha(0.9);
    addChild(back);
    _catcher = CardShowArt::stageCatcher("catcher");
    // Added before _clip and so beneath it: the arrows get their taps first, and the catcher takes
    // those that miss the art.
    addChild(_catcher);
    if (auto cls = CClass::getClassDirect("cardshow.full", kBundle)) _clip = cls->create();
    if (!_clip) {
        CToolLog::o().error("the card pager's art cardshow.full is not loaded; only its backdrop shows");
        // An empty sprite stands in, so the lookups below can still run; they find no arrows, and
        // the catcher still closes the pager.
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    _bigCard = std::make_shared<CardView>();
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(display::findDescendant(_clip, "cardPos").get()))
        pos->addChild(_bigCard);
    else CToolLog::o().warn("the card pager's art lacks the holder cardPos");
    _left = display::findDescendant(_clip, "leftButton");
    _right = display::findDescendant(_clip, "rightButton");

    _onCatcher = platform::listener([this] { close(); });
    _catcher->addEventListener(display::MouseEvent::CLICK, _onCatcher);
    _onLeft = platform::listener([this] { step(-1); });
    _onRight = platform::listener([this] { step(1); });
    if (_left) _left->addEventListener(display::MouseEvent::CLICK, _onLeft);
    if (_right) _right->addEventListener(display::MouseEvent::CLICK, _onRight);

    // Has to return before the clamp below: std::clamp with an upper bound of -1 under a lower
    // bound of 0 is undefined.
    if (_last < 0) {
        CToolLog::o().warn("the card pager was opened without a form to show");
        setShown(_left, false);
        setShown(_right, false);
        return;
    }
    // With three forms _last is 2, so an opening position of 7 becomes 2 and -1 becomes 0.
    _position = std::clamp(_position, 0, _last);
    showPage();
    if (_position == 0) {
        setShown(_left, false);
        if (_last == 0) setShown(_right, false);
    }
    if (_position == _last) setShown(_right, false);
}

void CardShowFullView::onDispose() {
    if (_left) _left->removeEventListener(display::MouseEvent::CLICK, _onLeft);
    if (_right) _right->removeEventListener(display::MouseEvent::CLICK, _onRight);
    if (_catcher) _catcher->removeEventListener(display::MouseEvent::CLICK, _onCatcher);
}

void CardShowFullView::showPage() {
    if (_position < 0 || _position > _last || !_bigCard) return;
    const int entry = _list[static_cast<size_t>(_position)];
    Card card;
    // The sign is only a flag: -1205 looks up card 1205, and the hidden picture is set after the
    // load. 0 counts as not hidden.
    if (!card.initWithCardid(entry < 0 ? -entry : entry)) {
        CToolLog::o().warn("the card pager has no card " + std::to_string(entry) + " in the card table");
        _bigCard->refreshWithData(std::nullopt);
        return;
    }
    if (entry < 0) card.set("originpic", HIDDEN_BIG);
    _bigCard->refreshWithData(card);
}

// With three forms, step(1) from position 1 shows position 2, hides the right arrow and brings
// back the left if it was hidden. At an end the position stays put and only the arrows are
// updated.
void CardShowFullView::step(int by) {
    if (by < 0 && _position > 0) {
        --_position;
        showPage();
    } else if (by > 0 && _position < _last) {
        ++_position;
        showPage();
    }
    if (by < 0) {
        if (_position == 0) setShown(_left, false);
        if (_right && !_right->visible()) _right->setVisible(true);
    } else {
        if (_position == _last) setShown(_right, false);
        if (_left && !_left->visible()) _left->setVisible(true);
    }
}

void CardShowFullView::close() { removeFromParent(true); }

}  // namespace zentrove
