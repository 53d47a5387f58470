/*
 * Draws a paged catalogue of cards on supplied art and lets the player narrow it by race and
 * rarity. show() takes finished pages, while a choice from the option picker returns through
 * onChoice(), which asks the handbook module for new ones; both end in _showPage(), which fills
 * the slots. Slots and button listeners are made in onInitialize() and undone in onDispose(), so
 * pages that arrive earlier wait behind _showPending. The progress line is drawn for show() alone,
 * so filtering leaves it as it was.
 */
#include "game/ui/handbook/HandBookMainView.h"

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/handbook/CModuleHandbook.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/handbook/HandbookCard.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;

namespace {

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

void warn(const std::string& what) { CToolLog::o().warn("[HandBookMainView] " + what); }

// The entry with value 0 goes first and starts selected: 0 is the filter that takes every race,
// the same value _race starts with.
Json raceItems() {
    Json out = Json::array(
        {{{"type", C::SSLIST_FILTER_RACE}, {"text", lang("SSLIST_RACE")}, {"isSelected", true}, {"value", 0}}});
    for (auto& item : CardDataManager::InitGroupListContent()) out.push_back(std::move(item));
    return out;
}

}  // namespace

// Both option lists are built once and kept in shared pointers, because openPicker() hands the
// picker the same object each time instead of a fresh copy.
HandBookMainView::HandBookMainView(DisplayObjectPtr clip)
    : QCpuLayer(NAME),
      _clip(std::move(clip)),
      _rarityList(std::make_shared<Json>(SelectSortMenu::starItems(C::SSLIST_FILTER_RARITY, "SSLIST_RARITY"))),
      _raceList(std::make_shared<Json>(raceItems())) {}

HandBookMainView::~HandBookMainView() = default;

HandBookMainView::DisplayObjectPtr HandBookMainView::part(const std::string& name) const {
    return display::findDescendant(_clip, name);
}

// The index counts the slots that were found, not the number in the art's name: if card3 were
// missing, slot(2) would be card4.
HandbookCard* HandBookMainView::slot(int index) const {
    return index >= 0 && index < static_cast<int>(_slots.size()) ? _slots[static_cast<size_t>(index)].get() : nullptr;
}

void HandBookMainView::_setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(root, name)))
        CFontUtils::setEmbeddedFonts(*tf, text);
    else warn("the art has no text " + name);
}

// Keeps the raw target beside its listener so that onDispose() can remove exactly that listener.
// The pointer stays valid because _clip and _filterBar hold the trees the targets belong to. A
// null target is skipped without a word.
void HandBookMainView::_wire(const DisplayObjectPtr& target, std::function<void(platform::Event&)> action) {
    if (!target) return;
    auto l = platform::listener(std::move(action));
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

void HandBookMainView::initialize() {
    // The buttons get their sounds in the layer's walk; the screen's own tap is
    // added after it, so a tap on the bare screen plays none.
    QCpuLayer::initialize();
    // Held in a member because onDispose() needs the same listener object to remove it again.
    _onScreenTap = platform::listener([this] {
        if (_filterBar) _filterBar->setVisible(false);
    });
    addEventListener(display::MouseEvent::CLICK, _onScreenTap);
}

void HandBookMainView::onInitialize() {
    // An empty sprite stands in for missing art, so the lookups below find nothing instead of
    // meeting a null root.
    if (!_clip) {
        CToolLog::o().error("[HandBookMainView] made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    for (int i = 1; i <= SLOTS; ++i) {
        auto clip = part("card" + std::to_string(i));
        if (!clip) {
            warn("the art has no slot card" + std::to_string(i));
            continue;
        }
        _slots.push_back(std::make_unique<HandbookCard>(clip));
        // A slot stays hidden until _showPage() has an entry for it.
        clip->setVisible(false);
    }
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("pTxt"))) CFontUtils::setEmbeddedFonts(*tf, "");
    if (auto fill = display::findDescendant(part("pBar"), "mmc")) fill->setWidth(0);

    _wire(part("closeBtn"), [this](platform::Event&) { onClose(); });
    _wire(part("preBtn"), [this](platform::Event&) { onPrevious(); });
    _wire(part("nextBtn"), [this](platform::Event&) { onNext(); });
    _wire(part("filterBtn"), [this](platform::Event& e) { onFilter(e); });

    auto cls = CClass::getClassDirect(FILTER_BAR_CLASS, BUNDLE);
    _filterBar = cls ? cls->create() : nullptr;
    if (_filterBar) {
        _filterBar->setName("filterBar");
        _filterBar->setX(FILTER_BAR_X);
        _filterBar->setY(FILTER_BAR_Y);
        _filterBar->setVisible(false);
        addChild(_filterBar);
        _setText(_filterBar, "filterRaceBtnText", lang("SSLIST_RACE"));
        _setText(_filterBar, "filterRarityBtnText", lang("SSLIST_RARITY"));
        // A caption lies over its button: a press on either opens the list.
        for (const char* part : {"filterRaceBtn", "filterRaceBtnText"})
            _wire(display::findDescendant(_filterBar, part), [this](platform::Event&) { openPicker(_raceList); });
        for (const char* part : {"filterRarityBtn", "filterRarityBtnText"})
            _wire(display::findDescendant(_filterBar, part), [this](platform::Event&) { openPicker(_rarityList); });
    } else {
        CToolLog::o().error(std::string("[HandBookMainView] no ") + FILTER_BAR_CLASS + " in " + BUNDLE +
                            "; the catalogue cannot be filtered");
    }
    // One handle serves both lists, so onChoice() has to tell them apart by the item's "type".
    _choiceHandle = ParamRef::callback(_guard.wrap([this](const Json& item) { onChoice(item); }));
    // This comes last because the drawing needs the slots and the text fields prepared above.
    if (_showPending) {
        _showPending = false;
        _showProgress();
        _showPage(0);
    }
}

// Before initialization there are no slots to fill, so the pages are only stored; a second early
// call simply replaces them.
void HandBookMainView::show(HandBookData::Pages pages) {
    _pages = std::move(pages);
    _page = 0;
    if (!isInitialized()) {
        _showPending = true;
        return;
    }
    _showProgress();
    _showPage(0);
}

void HandBookMainView::_showProgress() {
    const int owned = HandBookData::gettedCardInHandBook();
    const int total = HandBookData::totalCardInHandBook();
    _setText(_clip, "pTxt", std::to_string(owned) + "/" + std::to_string(total));
    // BAR_WIDTH is a double and comes first, so the division keeps its fraction: 30 of 120 gives
    // 190 * 30 / 120 = 47.5. A total of 0 gives an empty bar instead of a division by zero.
    if (auto fill = display::findDescendant(part("pBar"), "mmc"))
        fill->setWidth(total > 0 ? BAR_WIDTH * owned / total : 0);
}

// No pages at all blanks the slots, while an index out of range changes nothing. The paging
// buttons rely on the latter to stop at both ends.
void HandBookMainView::_showPage(int page) {
    if (_pages.empty()) {
        for (auto& s : _slots) s->clip()->setVisible(false);
        return;
    }
    if (page < 0 || page >= static_cast<int>(_pages.size())) return;
    _page = page;
    for (auto& s : _slots) s->clip()->setVisible(false);
    const auto& entries = _pages[static_cast<size_t>(page)];
    // Both limits matter: the last page can hold fewer entries than there are slots, and the art
    // can hold fewer slots than a full page.
    for (size_t i = 0; i < entries.size() && i < _slots.size(); ++i) {
        _slots[i]->refresh(entries[i]);
        _slots[i]->clip()->setVisible(true);
    }
}

void HandBookMainView::onClose() { CEngine::exitModule(MODULE_NAME); }

// On page 0 this asks for page -1, which _showPage() refuses, so the first page stays.
void HandBookMainView::onPrevious() { _showPage(_page - 1); }

void HandBookMainView::onNext() { _showPage(_page + 1); }

void HandBookMainView::onFilter(platform::Event& e) {
    // The screen's own tap would hide the bar again at once.
    e.stopPropagation();
    if (_filterBar) _filterBar->setVisible(!_filterBar->visible());
}

void HandBookMainView::openPicker(const std::shared_ptr<Json>& list) {
    CEngine::enterModule(CModuleScrollSelector::NAME,
                         {{"data", ParamRef::ref(list)}, {"callback", ParamRef::ref(_choiceHandle)}});
}

void HandBookMainView::onChoice(const Json& item) {
    if (_filterBar) _filterBar->setVisible(false);
    // An item without a type reads as -1 and ends in the warning below; the pages are then still
    // fetched again with the filters unchanged.
    const int type = LooseValue::whole(LooseValue::field(item, "type"), -1);
    const int value = LooseValue::whole(LooseValue::field(item, "value"));
    if (type == C::SSLIST_FILTER_RACE) _race = value;
    else if (type == C::SSLIST_FILTER_RARITY) _rarity = value;
    else warn("a choice of no filter: " + LooseValue::text(item));
    if (_filterBar) {
        // A filter of 0 shows the general caption; a rarity of 4 looks up "SSLIST_RARITY_4".
        _setText(_filterBar, "filterRarityBtnText",
                 _rarity == 0 ? lang("SSLIST_RARITY") : lang("SSLIST_RARITY_" + std::to_string(_rarity)));
        _setText(_filterBar, "filterRaceBtnText",
                 _race == 0 ? lang("SSLIST_RACE")
                            : CToolLanguage::o().getLanguageStringOrEmpty("GROUP_NAME_" + std::to_string(_race)));
    }
    auto* module = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHandbook>(MODULE_NAME);
    // Both filters are sent together, so choosing a race keeps the rarity chosen before. Without
    // the module the pages become empty and _showPage() blanks the slots.
    _pages = module ? module->getHandbook(_rarity, _race) : HandBookData::Pages{};
    _page = 0;
    _showPage(0);
}

void HandBookMainView::onDispose() {
    _guard.reset();
    removeEventListener(display::MouseEvent::CLICK, _onScreenTap);
    // The click targets are raw pointers, so their listeners come off here, while the view still
    // holds the art and the filter bar.
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    _slots.clear();
}

}  // namespace zentrove
