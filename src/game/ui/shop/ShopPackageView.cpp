/*
 * Runs a card opening from the buy to the final list, and feeds the row of package tiles it starts
 * from. An open event for this shop leads to buy, whose reply goes to onOpened. That fills a queue
 * of cards and shows the first in the card details. Each exit from the details calls
 * onCardShowExit, which moves on to the next card or ends the opening. A skip sends the rest of
 * the queue through that same method without showing it. Delayed steps run on _timers, so
 * onDispose cancels them before it lets go of the rest.
 */
#include "game/ui/shop/ShopPackageView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/cardShow/CModuleCardShow.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/shop/ShopMainView.h"
#include "game/ui/shop/ShopPackageItem.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[ShopPackageView] " + what); }

Json cardsJson(const std::vector<Card>& cards) {
    Json out = Json::array();
    for (const auto& c : cards) out.push_back(c.toJson());
    return out;
}

}  // namespace

ShopPackageView::ShopPackageView(platform::display::DisplayObjectPtr clip, std::string moduleName)
    : QCpuNode("ShopPackageView"), _clip(std::move(clip)), _moduleName(std::move(moduleName)) {
    // The row has one tile pitch of 232 (220 plus a gap of 12), so at most five tiles touch the
    // 940 wide window at once. The eight reusable tiles leave some to spare while scrolling.
    _grid =
        std::make_shared<CReuseScrollGrid>(GRID_WIDTH, GRID_HEIGHT, 1, 1, TILE_WIDTH, TILE_HEIGHT, TILE_GAP, TILE_GAP);
    _grid->setName("packageGrid");
    _grid->itemRenderClass = [] { return std::make_shared<ShopPackageItem>(); };
    _grid->initReuseItem(TILES);
    _grid->dataProvider = _records;
    addChild(_grid);
}

ShopPackageView::~ShopPackageView() = default;

// Looked up by name at each use instead of being kept, so the caller has to check for null.
CModuleShopBase* ShopPackageView::module() const {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(_moduleName);
}

void ShopPackageView::onInitialize() {
    auto& bus = CEventBus::sharedBus();
    // The open event carries the module name, so another shop's view does not react to it. The
    // exit event of the card details has no such suffix and reaches every listening shop view;
    // onCardShowExit sorts that out.
    _bus.listen(bus, openEvent(), _timers.wrap([this](platform::Event& e) { onOpen(e.data()); }));
    _bus.listen(bus, CModuleCardShow::EXIT_MODULE, _timers.wrap([this] { onCardShowExit(); }));
}

void ShopPackageView::onDispose() {
    // Only an unfinished opening releases the two holds. Without the test, closing an idle view
    // would lift a hold that something else had asked for.
    if (_awaitingCards || _current || !_queue.empty()) {
        // Taken down mid-opening (or while the opening's coins show): what it held back must not stay held.
        RewardBox::SetDoNotDisturbMode(false);
        if (auto* counts = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(
                CModuleShopBase::CARD_COUNTS))
            counts->setToBlock(false);
    }
    _timers.cancelAll();
    _bus.clear();
    _skip.reset();
    _share.cancel();
    if (_grid) _grid->destroy();
}

// Assigns into the existing object, so getSellData and the grid keep working on the same shared
// records. Anything but an array becomes an empty list.
void ShopPackageView::setSellData(const Json& records) {
    *_records = records.is_array() ? records : Json::array();
    _grid->dataProvider = _records;
    reload();
}

void ShopPackageView::reload() {
    if (_grid) _grid->reload();
}

void ShopPackageView::show() {
    if (auto clip = _clip.lock()) clip->setVisible(true);
    setVisible(true);
}

void ShopPackageView::hide() {
    if (auto clip = _clip.lock()) clip->setVisible(false);
    setVisible(false);
}

// Tiles are reused while scrolling, so a tile's place in units() says nothing about its record;
// the tile's own index does. Hidden tiles are passed over, and a record scrolled out of view gives
// null.
ShopPackageItem* ShopPackageView::tileFor(int index) const {
    if (!_grid) return nullptr;
    for (const auto& unit : _grid->units()) {
        auto* tile = dynamic_cast<ShopPackageItem*>(unit.get());
        if (tile && tile->index() == index && tile->visible()) return tile;
    }
    return nullptr;
}

void ShopPackageView::addGuideGusture() {
    if (!_grid) return;
    for (const auto& unit : _grid->units()) {
        auto* tile = dynamic_cast<ShopPackageItem*>(unit.get());
        // A spare tile may hold no record yet, and its cost cannot be read then.
        if (!tile || !tile->data().is_object()) continue;
        if (LooseValue::text(LooseValue::field(tile->data(), "cost")) == "coin") {
            tile->addGuideMC();
            return;
        }
    }
}

void ShopPackageView::onOpen(const Json& data) {
    const Json& record = LooseValue::field(data, "data");
    if (!record.is_object()) {
        warn("an open event without a package: " + data.dump());
        return;
    }
    // A missing count means 1, and so does a count of 0 or below: -3 buys one package, 10 buys
    // ten.
    const int count = LooseValue::whole(LooseValue::field(data, "count"), 1);
    buy(record, count > 0 ? count : 1);
}

void ShopPackageView::againOpen() {
    // Before the first purchase _lastRecord is null, not an object, and nothing happens.
    if (_lastRecord.is_object()) buy(_lastRecord, _lastCount);
}

void ShopPackageView::buy(const Json& record, int count) {
    // Remembered before the module is looked up, so againOpen can repeat even a purchase that
    // found no module.
    _lastRecord = record;
    _lastCount = count;
    auto* shop = module();
    if (!shop) {
        warn("no shop module " + _moduleName + ": nothing is bought");
        return;
    }
    // Set ahead of the call, so that a reply arriving inside the call still leaves the flag false.
    // While it is true, onDispose knows an opening is under way although no card has come.
    _awaitingCards = true;
    shop->openCardPackage(LooseValue::field(record, "id"), _timers.wrap([this](const Json& reply) {
        _awaitingCards = false;
        onOpened(reply);
    }),
                          count);
}

void ShopPackageView::onOpened(const Json& reply) {
    // Collected in locals first: if no card turns out to be known, the members still describe the
    // previous opening.
    std::deque<Card> queue;
    std::vector<Card> all;
    const auto& ids = LooseValue::field(reply, "data");
    if (ids.is_array()) {
        for (const auto& id : ids) {
            // Two separate Card objects for each id: one is used up by the queue, the other stays
            // in the full list for the end. An id that cannot be read becomes -1 and is dropped
            // like an unknown card.
            Card shown, listed;
            const int cardid = LooseValue::whole(id, -1);
            if (!shown.initWithCardid(cardid) || !listed.initWithCardid(cardid)) {
                warn("card " + LooseValue::text(id) + " of the opening is not in the card table; it is not shown");
                continue;
            }
            queue.push_back(std::move(shown));
            all.push_back(std::move(listed));
        }
    }
    if (queue.empty()) {
        // Nothing presentable: what an opening holds back is let go again.
        warn("an opening without a known card: " + reply.dump());
        if (auto* counts = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(
                CModuleShopBase::CARD_COUNTS))
            counts->setToBlock(false);
        // Paid for and nothing to see: the player is told, as for an opening without cards.
        MessageBox::popWithData(CToolLanguage::o().getLanguageString(CModuleShopBase::EMPTY_OPENING));
        return;
    }
    _queue = std::move(queue);
    _all = std::move(all);
    _hasOpened = true;
    _skipping = false;
    _shareDelay = 0;
    CEventBus::sharedBus().dispatchEventWith(ShopMainView::HIDE_MAIN + _moduleName, false, cardsJson(_all));
    RewardBox::SetDoNotDisturbMode(true);
    // The first card leaves the queue at once, so cardsLeft counts those after the current one.
    // For cards A, B, C the state is now current A, queue B and C, while _all keeps all three.
    _current = _queue.front();
    _queue.pop_front();
    _shared = false;
    // Subscribed anew for each opening, and dropped at its end or by the skip itself.
    _skip = {CEventBus::sharedBus(), SKIP_EVENT, platform::listener(_timers.wrap([this] { onSkip(); }))};
    showCurrent();
}

void ShopPackageView::showCurrent() {
    // A deferred call can arrive after a skip has already ended the opening and emptied _current.
    if (!_current) return;
    CEngine::enterModule(CARD_SHOW, {{"card", _current->toJson()}, {"tweenEnable", true}, {"inShop", true}});
}

// Called by the details' exit and by onSkip. With cards A, B, C the first exit brings B, the
// second C, and the third finds the queue empty and announces the list.
void ShopPackageView::onCardShowExit() {
    // While the faction shop is open the exit belongs to its view, so the other shops' views leave
    // their state alone.
    if (_moduleName != FACTION_SHOP) {
        auto* faction = CEngine::sharedEngine().moduleManager().getModule(FACTION_SHOP);
        if (faction && faction->isEnter()) return;
    }
    for (;;) {
        // _shared is cleared only by onOpened, so an opening makes one offer at most. If B and C
        // both qualify, B is offered and C is not. In a skip the loop still tests each remaining
        // card here.
        if (_current && CardSharePicture::offeredFor(*_current) && !_shared) {
            _shared = true;
            // A copy, because _current has usually moved on or been reset when the timer fires.
            const Card card = *_current;
            _timers.after(_shareDelay, [this, card] { offerShare(card); });
        }
        // Details opened from elsewhere before any purchase here end at this point.
        if (!_hasOpened) return;
        if (!_queue.empty()) {
            _current = _queue.front();
            _queue.pop_front();
            // A skipped card is not shown, but goes round once more for the share test above.
            if (_skipping) continue;
            // Entered again on the next turn, once the details' exit that announced this has ended.
            _timers.after(0, [this] {
                if (!_skipping) showCurrent();
            });
            return;
        }
        // End of the opening: without a current card and with an empty queue, onDispose no longer
        // treats it as running. After a skip the list event is left out.
        _skip.reset();
        _current.reset();
        if (!_skipping)
            CEventBus::sharedBus().dispatchEventWith(ShopMainView::SHOW_CARDS + _moduleName, false,
                                                     Json{{"data", cardsJson(_all)}});
        _skipping = false;
        _shareDelay = 0;
        return;
    }
}

void ShopPackageView::onSkip() {
    // One skip per opening: dropping the subscription first keeps a second skip event from running
    // through the cards again.
    _skip.reset();
    _skipping = true;
    _shareDelay = SKIP_SHARE_DELAY_MS;
    onCardShowExit();
}

void ShopPackageView::offerShare(const Card& card) {
    // Without a picture there is nothing to share and the offer ends silently. Otherwise _shot
    // keeps the bitmap alive beyond this callback.
    _share.take(*this, card, [this, card](const CardSharePicture::Shot& shot) {
        if (!shot) return;
        _shot = shot;
        if (!CEngine::sharedEngine().moduleManager().enterModule(CardSharePicture::SHARE_MODULE,
                                                                 CardSharePicture::shareParams(card, _shot)))
            warn(std::string(CardSharePicture::SHARE_MODULE) + " cannot be entered: the card is not shared");
    });
}

}  // namespace zentrove
