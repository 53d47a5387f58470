/*
 * Shows up to three offers of a rotating list as card faces and sends the centre one to the hero
 * choice module. setHeroData() only stores the list, so refreshUI() must follow to draw it; the
 * rotations reorder the list itself and redraw on their own. entryAt() is the one place that maps
 * a slot to a list entry, and both drawing and confirming go through it, so the offer confirmed is
 * the one shown in the centre.
 */
#include "game/ui/heroCard/choose/ChooseHeroView.h"

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/heroCard/CModuleChooseHero.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;

namespace {

// The order must match LEFT, CENTRE and RIGHT, which index this array and _faces alike.
constexpr const char* SLOT_NAMES[] = {"leftCard", "centerCard", "rightCard"};

void warn(const std::string& what) { CToolLog::o().warn(std::string("[ChooseHeroView] ") + what); }

}  // namespace

ChooseHeroView::ChooseHeroView(DisplayObjectPtr art) : QCpuLayer(NAME), _art(std::move(art)) {}

ChooseHeroView::~ChooseHeroView() = default;

CModuleChooseHero* ChooseHeroView::module() const {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChooseHero>(CModuleChooseHero::NAME);
}

ChooseHeroView::DisplayObjectPtr ChooseHeroView::part(const std::string& name) const {
    return display::findDescendant(_art, name);
}

void ChooseHeroView::onInitialize() {
    if (!_art) {
        warn("made without its art");
        _art = std::make_shared<display::Sprite>();
    }
    addChild(_art);
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("descTxt"))) CFontUtils::setEmbeddedFonts(*tf, "");
    else warn("the art has no descTxt");
    for (int s = LEFT; s <= RIGHT; ++s) {
        auto* slot = dynamic_cast<display::DisplayObjectContainer*>(part(SLOT_NAMES[s]).get());
        if (!slot) {
            warn(std::string("the art has no ") + SLOT_NAMES[s]);
            // The face of a missing slot stays null, and refreshUI() passes over it.
            continue;
        }
        auto face = std::make_shared<CardView>();
        // The centre face is drawn at 79/126, about 0.63, and the side faces at 66/126, about
        // 0.52.
        const double scale = s == CENTRE ? CENTRE_SCALE : SIDE_SCALE;
        face->setScaleX(scale);
        face->setScaleY(scale);
        face->setVisible(false);
        slot->addChild(face);
        _faces[static_cast<size_t>(s)] = face;
    }
    auto wire = [this](const char* name, void (ChooseHeroView::*action)()) {
        if (auto p = part(name)) _listening.listen(*p, MouseEvent::CLICK, [this, action] { (this->*action)(); });
        else warn(std::string("the art has no ") + name);
    };
    wire("leftBtn", &ChooseHeroView::rotateLeft);
    wire("rightBtn", &ChooseHeroView::rotateRight);
    // A side face brings its offer to the centre; the centre face does nothing.
    wire("leftCard", &ChooseHeroView::rotateRight);
    wire("rightCard", &ChooseHeroView::rotateLeft);
    wire("confirmBtn", &ChooseHeroView::confirm);
}

void ChooseHeroView::onDispose() { _listening.clear(); }

void ChooseHeroView::setHeroData(const Json& list) { _list = list.is_array() ? list : Json::array(); }

// With one offer the centre is index 0 and both sides fall outside the list. With two, the left is
// 0, the centre 1 and the right would be 2, so it is empty. From three on the slots are 0, 1 and
// 2, and later entries wait out of sight.
int ChooseHeroView::entryAt(int slot) const {
    const int n = static_cast<int>(_list.size());
    if (n == 0) return -1;
    const int centre = std::min(CENTRE, n - 1);
    const int index = centre + (slot - CENTRE);
    return index >= 0 && index < n ? index : -1;
}

void ChooseHeroView::refreshUI() {
    if (_list.empty()) return;
    for (int s = LEFT; s <= RIGHT; ++s) {
        const auto& face = _faces[static_cast<size_t>(s)];
        if (!face) continue;
        const int i = entryAt(s);
        face->setVisible(i >= 0);
        if (i < 0) continue;
        const auto& cell = TableValue::cell(_list[static_cast<size_t>(i)], "cardid");
        const auto id = TableValue::number(cell);
        Card card;
        if (id && card.initWithCardid(TableValue::wholeInt(*id))) {
            face->refreshWithData(card);
        } else {
            warn(
                std::string("an offer names no card of the card table: ").append(_list[static_cast<size_t>(i)].dump()));
            // The face is redrawn without a card, so it does not keep the card of an earlier
            // offer.
            face->refreshWithData(std::nullopt);
        }
    }
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("descTxt"))) {
        // The list is not empty here, so entryAt(CENTRE) cannot be -1 and the index is valid.
        const auto& desc = TableValue::cell(_list[static_cast<size_t>(entryAt(CENTRE))], "desc");
        CFontUtils::setEmbeddedFonts(*tf, desc.is_null() ? std::string() : TableValue::text(desc));
    }
}

// A, B, C, D becomes B, C, D, A, so the centre passes from B to C. With two offers the pair swaps
// and the other one takes the centre.
void ChooseHeroView::rotateLeft() {
    if (_list.empty()) return;
    Json first = _list.front();
    _list.erase(_list.begin());
    _list.push_back(std::move(first));
    refreshUI();
}

void ChooseHeroView::rotateRight() {
    if (_list.empty()) return;
    // Copied out before the erase, which destroys the element. A, B, C, D becomes D, A, B, C, and
    // the centre passes from B to A.
    Json last = _list.back();
    _list.erase(_list.end() - 1);
    _list.insert(_list.begin(), std::move(last));
    refreshUI();
}

void ChooseHeroView::confirm() {
    const int i = entryAt(CENTRE);
    if (i < 0) return;
    auto* m = module();
    if (!m) {
        warn("no hero choice module to send the choice to");
        return;
    }
    const auto id = TableValue::number(TableValue::cell(_list[static_cast<size_t>(i)], "cardid"));
    if (!id) {
        warn(std::string("the centre offer has no card id: ").append(_list[static_cast<size_t>(i)].dump()));
        return;
    }
    // The callback captures nothing, so it does not need this view to be alive when it runs.
    m->chooseHero(TableValue::wholeInt(*id), [] { CEngine::exitModule(CModuleChooseHero::NAME); });
}

}  // namespace zentrove
