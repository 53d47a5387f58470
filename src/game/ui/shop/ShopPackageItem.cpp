/*
 * Draws one package tile from its record and turns taps into a module change or an open event on
 * the bus. refreshData picks one of two faces: the claim art for a price of 0 or less, or the
 * normal tile, which for the faction id goes on to drawFaction. Each such refresh settles _tapsOn,
 * which the mouse flags follow and onTap checks again. The finished draw is then reported on the
 * bus, where ShopMainView counts it for its guide.
 */
#include "game/ui/shop/ShopPackageItem.h"

#include <cstdio>
#include <limits>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/shop/ShopMainView.h"
#include "game/ui/shop/ShopPackageView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

void logError(const std::string& what) { CToolLog::o().error("[ShopPackageItem] " + what); }

// Gives null after logging when the art cannot be made, so callers must test the result.
DisplayObjectPtr makeArt(const char* cls) {
    auto c = CClass::getClassDirect(cls, ShopPackageItem::BUNDLE);
    auto art = c ? c->create() : nullptr;
    if (!art) logError(std::string("no ") + cls + " in " + ShopPackageItem::BUNDLE);
    return art;
}

DisplayObject* childOf(DisplayObject* parent, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name).get() : nullptr;
}

void setText(DisplayObject* field, const std::string& text, std::optional<double> size = std::nullopt) {
    auto* tf = dynamic_cast<TextField*>(field);
    if (!tf) return;
    CFontUtils::setEmbeddedFonts(*tf, text);
    if (size) CFontUtils::setFontSize(tf, *size);
}

void show(DisplayObject* p, bool visible) {
    if (p) p->setVisible(visible);
}

// A colour as the server writes it: a number, "0xRRGGBB", "#RRGGBB" or decimal text.
std::optional<uint32_t> colourOf(const Json& v) {
    // A number is the colour itself; one without a whole64 value becomes 0, which is black.
    if (v.is_number()) return static_cast<uint32_t>(LooseValue::whole64(v).value_or(0));
    if (!v.is_string()) return std::nullopt;
    std::string s = v.get<std::string>();
    // Prefixes come before the decimal reading. "#FF8800" and "FF8800" both reach the hex loop and
    // give 0xFF8800, while "255" is decimal and gives 0x0000FF, so digits alone need a prefix to
    // count as hex.
    if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0) s = s.substr(2);
    else if (s.rfind('#', 0) == 0) s = s.substr(1);
    else if (auto n = LooseValue::number(v)) {
        // Checked before the cast, because converting a double outside the range of uint32_t is
        // undefined.
        if (*n < 0 || *n > 0xFFFFFFFF) return std::nullopt;
        return static_cast<uint32_t>(*n);
    }
    // Eight hex digits fill the 32 bits; a ninth would push the first one out.
    if (s.empty() || s.size() > 8) return std::nullopt;
    uint32_t out = 0;
    for (char ch : s) {
        out <<= 4;
        if (ch >= '0' && ch <= '9') out |= static_cast<uint32_t>(ch - '0');
        else if (ch >= 'a' && ch <= 'f') out |= static_cast<uint32_t>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') out |= static_cast<uint32_t>(ch - 'A' + 10);
        else return std::nullopt;
    }
    return out;
}

}  // namespace

ShopPackageItem::ShopPackageItem() { setName("ShopPackageItem"); }

ShopPackageItem::~ShopPackageItem() = default;

// 0.85 becomes "8.5" and 0.5 becomes "5.0", each followed by DISCOUNT_UNIT.
std::string ShopPackageItem::discountText(double discount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", discount * 10);
    return std::string(buf) + DISCOUNT_UNIT;
}

// Finds the lowest level among the faction packages: 11 and 9 in the table give 9. The result is
// empty when no key matches or no value is a number, and drawFaction then locks nothing.
std::optional<double> ShopPackageItem::factionUnlockLevel(const Json& xdataDic) {
    if (!xdataDic.is_object()) return std::nullopt;
    std::optional<double> lowest;
    for (const auto& [key, value] : xdataDic.items()) {
        // package_1013<digit>_level
        if (key.size() != 19 || key.rfind("package_1013", 0) != 0 || key.compare(13, 6, "_level") != 0 ||
            key[12] < '0' || key[12] > '9')
            continue;
        // Levels as numbers: a level of 9 comes before one of 11.
        const auto level = LooseValue::number(value);
        if (!level) {
            logError("faction level " + key + " is no number: " + value.dump());
            continue;
        }
        if (!lowest || *level < *lowest) lowest = level;
    }
    return lowest;
}

DisplayObject* ShopPackageItem::part(const std::string& name) const { return childOf(_tile.get(), name); }

void ShopPackageItem::onInitialize() { build(); }

// Called from onInitialize and refreshData, so either may run first. An existing tile ends it at
// once, which keeps listeners from being added twice; if the art could not be made, the next call
// tries again.
void ShopPackageItem::build() {
    if (_tile) return;
    _tile = makeArt(CLASS_TILE);
    if (!_tile) return;
    addChild(_tile);
    if (auto* holder = dynamic_cast<DisplayObjectContainer*>(part("picContainer"))) {
        _picture = std::make_shared<QCpuImageLoader>("packagePicture");
        holder->addChild(_picture);
    }
    for (const char* p : {"tipsTxt", "moneyTxt", "moneyMC", "discountMC"}) {
        if (auto* o = part(p)) {
            o->setMouseEnabled(false);
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) c->setMouseChildren(false);
        }
    }
    auto button = [this](const char* name, int count) {
        if (auto* b = part(name))
            _clicks.listen(*b, MouseEvent::CLICK, [this, count](platform::Event& e) {
                // Keeps the click from bubbling up to the tile's own listener, which would ask for
                // one package on top of the ten from tenbtn.
                e.stopPropagation();
                onTap(count);
            });
    };
    for (const char* b : {"buyBtn", "buyBtn2", "buyBtn3"}) button(b, 1);
    button("tenbtn", 10);
    _clicks.listen(*this, MouseEvent::CLICK, [this] { onTap(1); });
}

void ShopPackageItem::refreshData() {
    build();
    if (!_tile) return;
    const Json& r = data();
    const std::string id = CModuleShopBase::idText(LooseValue::field(r, "id"));
    show(part("tenbtn"), LooseValue::numberOr(LooseValue::field(r, "numOpen"), 0) > 1);
    show(part("buyBtn"), id == "1001");
    show(part("buyBtn3"), id == "1003");
    show(part("buyBtn2"), id != "1001" && id != "1003");
    const double price = LooseValue::numberOr(LooseValue::field(r, "price"), 0);
    // A missing price counts as 0 and gets the claim face too.
    if (price <= 0) {
        _tile->setVisible(false);
        // Made at first need and then kept, so a tile that changes faces gets these listeners
        // once.
        if (!_claim) {
            _claim = makeArt(CLASS_CLAIM);
            if (_claim) {
                addChild(_claim);
                for (const char* b : {"getBtn", "buyBtn"})
                    if (auto* o = childOf(_claim.get(), b))
                        _claimClicks.listen(*o, MouseEvent::CLICK, [this](platform::Event& e) {
                            e.stopPropagation();
                            onTap(1);
                        });
            }
        }
        if (_claim) {
            _claim->setVisible(true);
            const bool recharged = LooseValue::flag(LooseValue::field(r, "isRecharged"));
            show(childOf(_claim.get(), "getBtn"), recharged);
            show(childOf(_claim.get(), "buyBtn"), !recharged);
        }
        // The tile may have shown a locked faction record before, so taps and lock are reset here.
        _tapsOn = true;
        if (_lock) _lock->setVisible(false);
    } else {
        _tile->setVisible(true);
        if (_claim) _claim->setVisible(false);
        const std::string cost = LooseValue::text(LooseValue::field(r, "cost"));
        // Any other cost, also a missing one, falls to frame 1.
        const int frame = cost == "diamond" ? 2 : cost == "ticket" ? 3 : 1;
        if (auto* money = dynamic_cast<platform::display::TimelineClip*>(part("moneyMC"))) money->gotoAndStop(frame);
        // drawFaction hides this clip, so a reused tile has to bring it back.
        show(part("moneyMC"), true);
        setText(part("moneyTxt"), LooseValue::text(LooseValue::field(r, "price")));
        setText(part("tipsTxt"), LooseValue::text(LooseValue::field(r, "desc")));
        if (auto colour = colourOf(LooseValue::field(r, "descColor")))
            if (auto* tf = dynamic_cast<TextField*>(part("tipsTxt"))) tf->setTextColor(*colour);
        if (_picture) _picture->setImageSource(LooseValue::text(LooseValue::field(r, "pic")));
        const auto discount = LooseValue::number(LooseValue::field(r, "discount"));
        // A discount of 1 or more, or none, shows no badge.
        const bool badge = discount && *discount < 1;
        show(part("discountMC"), badge);
        if (badge) {
            auto* mc = part("discountMC");
            setText(childOf(mc, "txt"), DISCOUNT_TEXT, 32);
            setText(childOf(mc, "txt2"), discountText(*discount), 50);
        }
        if (id == FACTION_TILE) drawFaction();
        else {
            _tapsOn = true;
            if (_lock) _lock->setVisible(false);
        }
    }
    setMouseEnabled(_tapsOn);
    setMouseChildren(_tapsOn);
    // A tile without art has returned above, so it does not count as drawn.
    CEventBus::sharedBus().dispatchEventWith(ShopMainView::PACKAGE_DRAWN);
}

// ENTER_TEXT takes the place of the price, and the account's level decides on the lock. With 9
// needed, level 8 is locked and level 9 open; an account without a level counts as 0.
void ShopPackageItem::drawFaction() {
    show(part("moneyMC"), false);
    setText(part("moneyTxt"), ENTER_TEXT);
    auto table = JsonManager::o().getJson("xdataDic");
    const auto need = factionUnlockLevel(table ? *table : Json::object());
    const double level = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "level"), 0);
    if (need && level < *need) {
        if (!_lock) {
            _lock = makeArt(CLASS_LOCK);
            if (_lock) addChild(_lock);
        }
        if (_lock) {
            _lock->setVisible(true);
            setText(childOf(_lock.get(), "labelTxt"), LooseValue::text(Json(*need)) + UNLOCK_TEXT);
        }
        // Set even when the lock art is missing, so the tile stays shut without it.
        _tapsOn = false;
        return;
    }
    _tapsOn = true;
    if (auto lock = std::exchange(_lock, nullptr)) removeChild(lock);
}

// Uses the same clip as ShopMainView's own hints. Its mouse input is off so that the tap reaches
// the tile, whose onTap completes the guide step.
void ShopPackageItem::addGuideMC() {
    auto clip = GuideManager::inst().getGuideAsset(ShopMainView::GUIDE_CLIP);
    if (!clip) return;
    if (auto* tl = dynamic_cast<platform::display::TimelineClip*>(clip.get())) tl->gotoAndStop(8);
    clip->setMouseEnabled(false);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(clip.get())) c->setMouseChildren(false);
    _guideMC = clip;
    addChild(clip);
}

void ShopPackageItem::onTap(int count) {
    if (!_tapsOn) return;
    // A copy, so the record stays whole if a handler called below gives the tile new data.
    const Json record = data();
    if (!record.is_object()) return;
    // The tap that ends the guide step takes the hand away and then goes on as a normal tap.
    if (_guideMC && !GuideService::inst().isGuide(GUIDE_SHOP, 2)) {
        if (auto clip = std::exchange(_guideMC, nullptr))
            if (auto* parent = clip->parent()) parent->removeChild(clip.get());
        GuideService::inst().nextGuide(GUIDE_SHOP);
        UmengameManager::Event("EVENT_C1_SHOP2");
    }
    CSoundManager::getInstance().playClickSound();
    const std::string id = CModuleShopBase::idText(LooseValue::field(record, "id"));
    // The exact match has to come before the prefix test below, which would accept this id too.
    if (id == FACTION_TILE) {
        CEngine::enterModule(ShopPackageView::FACTION_SHOP);
        return;
    }
    // Longer ids that begin with FACTION_TILE go to the faction shop. The module name ends the
    // event name and keeps the two shops' events apart.
    const std::string shop = id.rfind(FACTION_TILE, 0) == 0 ? "CModuleShopB" : "CModuleShop";
    CEventBus::sharedBus().dispatchEventWith(ShopPackageView::OPEN_EVENT + shop, false,
                                             Json{{"data", record}, {"count", count}});
}

// The click listeners capture this, so they have to be gone before the tile is.
void ShopPackageItem::destroy() {
    _clicks.clear();
    _claimClicks.clear();
    _guideMC.reset();
}

}  // namespace zentrove
