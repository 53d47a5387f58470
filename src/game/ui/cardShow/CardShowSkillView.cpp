/*
 * Lays out the forms of one card's type in a row of slots, with the awakened form last, and shows
 * a skill text and the card's origin below. onInitialize() stacks backdrop, catcher and art, then
 * build() fills slots, logos, texts and _pagerList in one pass. Slots count from 1, while _slots,
 * _faces, _current and _pagerList count from 0. When the view is not locked, a tap on a slot opens
 * the full-screen pager at the matching entry; a tap on the catcher closes the view.
 */
#include "game/ui/cardShow/CardShowSkillView.h"

#include <algorithm>

#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardShow/CardShowArt.h"
#include "game/ui/cardShow/CardShowFullView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* kBundle = "cardshow.bundle";

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageStringOrEmpty(key); }

// Both flags are needed: the first covers the object itself, the second its children. The logos
// are placed on slots and would otherwise take the taps meant for them.
void takeNoTaps(const display::DisplayObjectPtr& d) {
    if (!d) return;
    d->setMouseEnabled(false);
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(d.get())) c->setMouseChildren(false);
}

}  // namespace

CardShowSkillView::CardShowSkillView(int cardid, bool locked)
    : QCpuLayer("CardShowSkillView"), _cardid(cardid), _locked(locked) {}

CardShowSkillView::~CardShowSkillView() = default;

CardShowSkillView::DisplayObjectPtr CardShowSkillView::part(const std::string& name) const {
    // The board and its texts move onto the catcher once built.
    if (auto p = display::findDescendant(_clip, name)) return p;
    return display::findDescendant(_catcher, name);
}

// Null for a number out of range and for a slot that got no face.
std::shared_ptr<SmallCardView> CardShowSkillView::face(int k) const {
    return k >= 1 && k <= SLOTS ? _faces[static_cast<size_t>(k - 1)] : nullptr;
}

void CardShowSkillView::onInitialize() {
    addChild(CardShowArt::stagePicture(0xFF000000));
    _catcher = CardShowArt::stageCatcher("catcher");
    addChild(_catcher);
    if (auto cls = CClass::getClassDirect("cardshow.skilltree", kBundle)) _clip = cls->create();
    if (!_clip) {
        CToolLog::o().error("the evolution line's art cardshow.skilltree is not loaded; only its backdrop shows");
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    _onCatcher = platform::listener([this] { close(); });
    _catcher->addEventListener(display::MouseEvent::CLICK, _onCatcher);
    // Runs last, since it searches _clip and moves parts onto _catcher.
    build();
}

void CardShowSkillView::build() {
    for (int k = 1; k <= SLOTS; ++k) {
        auto slot = display::findDescendant(_clip, "level" + std::to_string(k));
        // Hidden until fillSlot() shows it again, so slots beyond the number of forms stay out of
        // sight.
        if (slot) slot->setVisible(false);
        else CToolLog::o().warn("the evolution line's art lacks level" + std::to_string(k));
        _slots[static_cast<size_t>(k - 1)] = slot;
        if (auto icon = display::findDescendant(_clip, "icon" + std::to_string(k))) icon->setVisible(false);
    }
    auto awakenLogo = display::findDescendant(_clip, "awakenLogo");
    auto currentLogo = display::findDescendant(_clip, "currentLogo");
    if (awakenLogo) awakenLogo->setVisible(false);
    takeNoTaps(awakenLogo);
    takeNoTaps(currentLogo);

    Card card;
    // Without the card there is no type to look up: the view stays open with its slots and logos
    // hidden, and can still be closed by the catcher.
    if (!card.initWithCardid(_cardid)) {
        CToolLog::o().error("the evolution line has no card " + std::to_string(_cardid) + " in the card table");
        if (currentLogo) currentLogo->setVisible(false);
        return;
    }
    const int awakenId = CardDataManager::getAwakendCardId(_cardid);
    // The level forms in text order, then the awakened form: the slots they go to.
    std::vector<std::string> ids = CardDataManager::getAllCardIdWithType(card.text("cardtype"));
    // Compares text, not numbers: this matches numeric order only while the ids have equal length,
    // as "10" sorts before "9".
    std::sort(ids.begin(), ids.end());
    std::vector<int> levels;
    for (const auto& id : ids) {
        const int n = std::atoi(id.c_str());
        // The awakened form is left out here because it gets its own slot after the levels; kept
        // in, it would appear twice.
        if (n != awakenId) levels.push_back(n);
    }
    // Keeps one slot free for the awakened form, so that its slot number n + 1 never exceeds
    // SLOTS.
    const int maxLevels = awakenId > 0 ? SLOTS - 1 : SLOTS;
    if (static_cast<int>(levels.size()) > maxLevels) {
        CToolLog::o().warn("card type " + card.text("cardtype") + " has more forms than the evolution line shows");
        levels.resize(static_cast<size_t>(maxLevels));
    }
    const int n = static_cast<int>(levels.size());
    // Same order as the slots: entry k - 1 belongs to slot k, which is what the tap listeners
    // count on.
    _pagerList = levels;

    if (!_locked) {
        for (int k = 1; k <= SLOTS; ++k) {
            auto& slot = _slots[static_cast<size_t>(k - 1)];
            if (!slot) continue;
            auto& tap = _slotTaps[static_cast<size_t>(k - 1)];
            // Stored so that onDispose() can remove this same listener. Slots without a form get
            // one too; openPager() turns their positions away.
            tap = platform::listener([this, k] { openPager(k - 1); });
            slot->addEventListener(display::MouseEvent::CLICK, tap);
        }
    }
    for (int k = 0; k < n; ++k) {
        fillSlot(k + 1, levels[static_cast<size_t>(k)], _locked);
        if (auto icon = display::findDescendant(_clip, "icon" + std::to_string(k + 1))) icon->setVisible(true);
    }

    Json skill;
    // Level 3 of four forms gives index 2, and level 9 is held at 3. The inner max keeps the upper
    // bound at 0 when there are no forms, as std::clamp needs bounds in order.
    const int level = std::clamp(card.intValue("level") - 1, 0, std::max(n - 1, 0));
    if (awakenId > 0) {
        Card awakened;
        if (awakened.initWithCardid(awakenId)) skill = CardDataManager::getCardSkillText(awakened);
        const bool lookingAtIt = _cardid == awakenId;
        // A negative entry makes the pager show the hidden picture, so the awakened form is
        // revealed there only to someone viewing that very card.
        _pagerList.push_back(lookingAtIt ? awakenId : -awakenId);
        // The slot follows the same rule, and a locked view hides the form in either case.
        fillSlot(n + 1, awakenId, _locked || !lookingAtIt);
        if (awakenLogo) awakenLogo->setVisible(true);
        // With three level forms the awakened one has index 3 and slot 4.
        _current = lookingAtIt ? n : level;
        // When the awakened card is the current one, both logos go to the same slot; the drop sets
        // them apart.
        placeOn(awakenLogo, n + 1, lookingAtIt ? AWAKEN_LOGO_DROP : 0);
    } else {
        _current = level;
        skill = CardDataManager::getCardSkillText(card);
    }
    placeOn(currentLogo, _current + 1, 0);

    // Taps on the board and its texts fall through to the catcher, which closes the line.
    for (const char* name : {"skillBoard", "skillShort", "skillDetail", "cardfrom"}) {
        auto p = display::findDescendant(_clip, name);
        if (!p) {
            CToolLog::o().warn(std::string("the evolution line's art lacks ") + name);
            continue;
        }
        // Keeps the part where it was on screen: with _clip at (10, 20) and the part at (30, 40)
        // it lands at (40, 60) on the catcher. The sum holds for parts directly inside an unscaled
        // _clip.
        const double x = _clip->x() + p->x(), y = _clip->y() + p->y();
        // The local p keeps the part alive between leaving its old parent and joining the catcher.
        if (auto* holder = p->parent()) holder->removeChild(p.get());
        p->setX(x);
        p->setY(y);
        static_cast<display::DisplayObjectContainer&>(*_catcher).addChild(p);
    }
    setText("skillShort", lang("CARD_AWAKEN_SKILL") + skill.value("short", std::string()));
    setText("skillDetail", skill.value("detail", std::string()));
    const auto from = card.get("cardfrom");
    // A card without an origin uses the key CARD_FROM_0.
    setText("cardfrom",
            lang("CARD_FROM_TEXT") + lang("CARD_FROM_" + (from.is_null() ? std::string("0") : card.text("cardfrom"))));
}

void CardShowSkillView::fillSlot(int k, int cardid, bool hidden) {
    auto slot = k >= 1 && k <= SLOTS ? _slots[static_cast<size_t>(k - 1)] : nullptr;
    auto* holder = dynamic_cast<display::DisplayObjectContainer*>(slot.get());
    if (!holder) return;
    // Shown before the card is looked up, so an unknown id leaves the slot visible but without a
    // face.
    slot->setVisible(true);
    Card form;
    if (!form.initWithCardid(cardid)) {
        CToolLog::o().warn("the evolution line has no card " + std::to_string(cardid) + " in the card table");
        return;
    }
    // Swapped before the face takes its data, so the real thumbnail is not handed to it.
    if (hidden) form.set("thumbnail", HIDDEN_SMALL);
    auto face = std::make_shared<SmallCardView>();
    face->setScaleX(FACE_SCALE);
    face->setScaleY(FACE_SCALE);
    holder->addChild(face);
    face->refreshWithData(form);
    _faces[static_cast<size_t>(k - 1)] = face;
}

// Copies the slot's own coordinates, so mark and slot need the same parent. A missing mark or slot
// leaves everything as it is.
void CardShowSkillView::placeOn(const DisplayObjectPtr& mark, int k, double dy) {
    auto slot = k >= 1 && k <= SLOTS ? _slots[static_cast<size_t>(k - 1)] : nullptr;
    if (!mark || !slot) return;
    mark->setX(slot->x());
    mark->setY(slot->y() + dy);
}

void CardShowSkillView::setText(const std::string& name, const std::string& text) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, text);
}

void CardShowSkillView::openPager(int position) {
    // With three entries, a tap on slot 5 asks for position 4 and is ignored.
    if (_locked || position < 0 || position >= static_cast<int>(_pagerList.size())) return;
    // The pager becomes a child on top of this view, so closing it leads back here.
    addChild(std::make_shared<CardShowFullView>(position, _pagerList));
}

void CardShowSkillView::close() {
    CSoundManager::getInstance().playClosePanelSound();
    removeFromParent(true);
}

void CardShowSkillView::onDispose() {
    // A locked view has made no tap listeners, and the art may lack slots, hence the check of
    // both.
    for (int k = 0; k < SLOTS; ++k)
        if (_slots[static_cast<size_t>(k)] && _slotTaps[static_cast<size_t>(k)])
            _slots[static_cast<size_t>(k)]->removeEventListener(display::MouseEvent::CLICK,
                                                                _slotTaps[static_cast<size_t>(k)]);
}

}  // namespace zentrove
