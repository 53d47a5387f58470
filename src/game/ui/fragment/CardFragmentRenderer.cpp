/*
 * Draws one row of the fragment exchange grid and handles its taps. The art is built once, then
 * each row given to the cell is drawn over the last one, so every draw must set or clear what an
 * earlier row may have left. The picked state lives in the row's "isSelected", which a tap writes
 * both to the cell's copy and to the grid's data provider, so that it survives a redraw. Listeners
 * are kept with their targets until destroy takes them off.
 */
#include "game/ui/fragment/CardFragmentRenderer.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/fragment/FragmentRules.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

}  // namespace

CardFragmentRenderer::CardFragmentRenderer() { setName("CardFragmentRenderer"); }

CardFragmentRenderer::~CardFragmentRenderer() = default;

display::DisplayObjectPtr CardFragmentRenderer::part(const std::string& name) const {
    // The lock has left the art for the cell itself.
    if (name == "locked" && _lock) return _lock;
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

// A part the art lacks is passed over without a log; setText does the same, also for a part that
// is not a text field.
void CardFragmentRenderer::show(const std::string& name, bool on) const {
    if (auto p = part(name)) p->setVisible(on);
}

void CardFragmentRenderer::setText(const std::string& name, const std::string& text) const {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, text);
}

void CardFragmentRenderer::onInitialize() {
    build();
    if (CReuseScrollGrid::isPresent(_data)) draw();
}

void CardFragmentRenderer::build() {
    auto cls = CClass::getClassDirect(ITEM_CLASS, BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        CToolLog::o().error(std::string("[CardFragmentRenderer] no ") + ITEM_CLASS + " in " + BUNDLE +
                            "; the offer shows nothing");
        // An empty sprite stands in for the missing art, so the later part lookups find nothing
        // instead of failing.
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);

    // Made even when the art has no avatarPos, since draw uses it without a null test.
    _head = std::make_shared<QCpuImageLoader>("headPicture");
    if (auto* box = dynamic_cast<display::DisplayObjectContainer*>(part("avatarPos").get())) {
        box->addChild(_head);
        auto l = platform::listener([this] { onPicture(); });
        part("avatarPos")->addEventListener(display::MouseEvent::CLICK, l);
        _clicks.emplace_back(part("avatarPos").get(), std::move(l));
    } else CToolLog::o().warn("CardFragmentRenderer: the art has no avatarPos");

    _tapArea = std::make_shared<display::Sprite>();
    _tapArea->setName("selectArea");
    // Alpha 0 keeps the area unseen while still giving the sprite a shape to tap. With the shift
    // by TAP_X it covers x 130 to 373 and y 0 to 175.
    _tapArea->graphics().beginFill(0x000000, 0);
    _tapArea->graphics().drawRect(0, 0, TAP_WIDTH, TAP_HEIGHT);
    _tapArea->graphics().endFill();
    _tapArea->setX(TAP_X);
    addChild(_tapArea);
    auto l = platform::listener([this] { onSelectTap(); });
    _tapArea->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(_tapArea.get(), std::move(l));

    // The lock lies over the selecting area, so a locked offer cannot be picked.
    if (auto lock = part("locked")) {
        // The position goes through global coordinates so the lock stays in place under its new
        // parent: at (5, 5) in an unscaled holder at (20, 10) of the cell, it lands on (25, 15).
        // Only the position is carried over, not a scale of the old parents.
        const auto pos = lock->localToGlobal({0, 0});
        const auto local = globalToLocal(pos);
        if (auto* from = lock->parent()) from->removeChild(lock);
        lock->setX(local.x);
        lock->setY(local.y);
        addChild(lock);
        lock->setVisible(false);
        _lock = lock;
    }
}

void CardFragmentRenderer::refreshData() { draw(); }

void CardFragmentRenderer::draw() {
    if (!isInitialized() || !_data.is_object()) return;
    setText("fragment", TableValue::text(TableValue::cell(_data, "fragment")));
    const std::string id = TableValue::text(TableValue::cell(_data, "cardid"));
    // The two random picks are not cards: they take fixed names and one shared picture, and skip
    // the card table.
    if (id == FragmentRules::RANDOM_S || id == FragmentRules::RANDOM_A) {
        const bool s = id == FragmentRules::RANDOM_S;
        plates(s);
        setText("itemName", lang(s ? "CARD_FRAGMENT_RS" : "CARD_FRAGMENT_RA"));
        _head->setImageSource(RANDOM_PICTURE);
    } else {
        Card card;
        // An unknown card is only logged; the rest of the cell is still drawn from this Card.
        if (!card.initWithCardid(static_cast<int>(TableValue::numberOr(Json(id), 0))))
            CToolLog::o().warn("CardFragmentRenderer: card " + id + " is not in the card table");
        setText("itemName",
                CToolLanguage::o().getLanguageStringOrEmpty("CARD_NAME_" + std::to_string(card.intValue("cardtype"))));
        _head->setImageSource(card.text("headpic"));
        const int rarity = card.intValue("rarity");
        // Rarity 5 gets the S plates and 4 the A plates; any other rarity gets none.
        if (rarity == 4 || rarity == 5) plates(rarity == 5);
        else noPlates();
    }
    look(TableValue::flag(TableValue::cell(_data, "isSelected")));
}

void CardFragmentRenderer::plates(bool s) {
    show("rarityS", s);
    show("nameBgS", s);
    show("rarityA", !s);
    show("nameBgA", !s);
    const bool vip = TableValue::flag(TableValue::cell(_data, "vip"));
    // An S offer with neither the VIP flag nor cardFragmentS is locked; either one opens it. An A
    // offer always hides the lock.
    const bool locked = s && !vip && !ButtonService::inst().cardFragmentS();
    if (auto lock = part("locked")) {
        lock->setVisible(locked);
        // Wired at the first locked draw only: the cell is redrawn many times, and a further
        // listener each time would pop the message repeatedly.
        if (locked && !_lockWired) {
            _lockWired = true;
            auto l = platform::listener([this] { onLockTap(); });
            lock->addEventListener(display::MouseEvent::CLICK, l);
            _clicks.emplace_back(lock.get(), std::move(l));
        }
    }
    show("viplogo", vip);
}

// A reused cell must not keep the plates or the lock of the S offer it drew before.
void CardFragmentRenderer::noPlates() {
    for (const char* name : {"rarityS", "nameBgS", "rarityA", "nameBgA", "locked"}) show(name, false);
    show("viplogo", TableValue::flag(TableValue::cell(_data, "vip")));
}

void CardFragmentRenderer::look(bool picked) {
    show("selectBg", picked);
    show("background", !picked);
}

// The handler runs before the flag flips, so for an unpicked row it sees "isSelected" still false;
// afterwards true is written to _data and to the provider.
void CardFragmentRenderer::onSelectTap() {
    if (!_data.is_object()) return;
    // The screen may reload the grid in its handler, which redraws this cell with the row it keeps.
    const Json row = _data;
    ParamRef::call(TableValue::cell(row, "onSelect"), row);
    const bool picked = !TableValue::flag(TableValue::cell(_data, "isSelected"));
    _data["isSelected"] = picked;
    // Checked after the handler, which may have changed the provider's size.
    if (_owner && _owner->dataProvider && _index >= 0 && static_cast<size_t>(_index) < _owner->dataProvider->size())
        (*_owner->dataProvider)[static_cast<size_t>(_index)]["isSelected"] = picked;
    look(picked);
}

void CardFragmentRenderer::onLockTap() {
    // The listener stays on when a later row hides the lock, hence the test for visibility.
    if (auto lock = part("locked"); lock && lock->visible()) MessageBox::popWithData(lang("CARD_FRAGMENT_LOCKED"));
}

void CardFragmentRenderer::onPicture() {
    const double id = TableValue::numberOr(TableValue::cell(_data, "cardid"), 0);
    // A row without a positive card id has no details to open.
    if (id <= 0) return;
    Card card;
    if (!card.initWithCardid(static_cast<int>(id))) {
        CToolLog::o().warn("CardFragmentRenderer: card " + std::to_string(id) + " is not in the card table");
        return;
    }
    CEngine::enterModule("CModuleCardShow", {{"card", card.toJson()}});
}

void CardFragmentRenderer::destroy() {
    // The targets are raw pointers, so this must run while the clip, the tap area and the lock are
    // still held. The list is then emptied, which leaves a second call, such as the one from
    // onDispose, nothing to do.
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
}

void CardFragmentRenderer::onDispose() { destroy(); }

}  // namespace zentrove
