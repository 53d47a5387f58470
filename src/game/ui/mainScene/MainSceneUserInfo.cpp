/*
 * Fills a piece of bundle art with the player's account and VIP figures and makes its head, badge
 * and plus buttons open other modules or popups. onInitialize looks up the art's named children
 * once, subscribes to the shared bus and runs both refreshes; after that, bus events run them
 * again. The head picture takes a longer way: setHeadPicture starts a loader, whose callback cuts
 * the picture round and puts it into the art with a touch area. Children the art lacks stay null
 * and are skipped wherever they are used. One guard wraps the bus, tap and loader callbacks, and
 * dispose resets it.
 */
#include "game/ui/mainScene/MainSceneUserInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/CToolString.h"
#include "game/data/TableValue.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/data/vip/VipDataManager.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/module/umeng/UmengameManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::gpu::BundleClip;
using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;
using platform::ui::Button;

namespace {

constexpr const char* MODULE_PLAYER_INFO = "CModulePlayerInfo";
constexpr const char* MODULE_SHOP = "CModuleShop";
constexpr const char* MODULE_VIP = "CModuleVip";

// A listener of no arguments that does nothing once the guard has gone.
template <class F>
platform::Listener guarded(const platform::Guard& guard, F fn) {
    // The lambda is mutable because a captured callable is otherwise const, and one whose call
    // operator is not const could not be invoked.
    return platform::listener([fn = guard.wrap(std::move(fn))]() mutable { fn(); });
}

void warn(const std::string& what) { CToolLog::o().warn(std::string("[MainSceneUserInfo] ").append(what)); }

// An invisible area of w x h that reports taps.
std::shared_ptr<Button> touchArea(const std::string& name, double w, double h) {
    auto area = std::make_shared<Button>();
    area->setName(name);
    // The quad gives the button its w x h extent; alpha 0 hides it without taking that size away.
    auto fill = std::make_shared<platform::gpu::Quad>(w, h, 0);
    fill->setAlpha(0);
    area->setDefaultIcon(fill);
    return area;
}

// A whole number of the record, 0 when it holds none.
double whole(const Json& record, const char* key) {
    // Fractions are cut towards zero, so 12.9 becomes 12. NaN and infinity become 0, and the
    // result stays a double, so a large figure is not squeezed into an int.
    const double v = TableValue::numberOr(TableValue::cell(record, key), 0);
    return std::isfinite(v) ? std::trunc(v) : 0;
}

}  // namespace

// Without art the object still works as an empty block: bind returns at once and the refreshes
// find no fields to write to. The children are not looked up here but in onInitialize.
MainSceneUserInfo::MainSceneUserInfo(std::shared_ptr<platform::gpu::BundleSprite> sprite)
    : QELSprite(NAME), _sprite(std::move(sprite)) {
    if (_sprite) addChild(_sprite);
    else warn(std::string("made without the art ") + SYMBOL);
}

// Covers a view that is destroyed without dispose; after a dispose the flag in unsubscribe makes
// this a no-op.
MainSceneUserInfo::~MainSceneUserInfo() { unsubscribe(); }

// bind has to come first: the refreshes write into the fields it finds, and drawHead attaches the
// head listener it makes. The bus only reports later changes, so both refreshes run once by hand
// to show the present state.
void MainSceneUserInfo::onInitialize() {
    bind();
    subscribe();
    refresh();
    refreshVip();
}

// A child that is missing or of another type casts to null, and binding goes on with the rest.
void MainSceneUserInfo::bind() {
    if (!_sprite) return;
    auto child = [this](const char* name) { return _sprite->getChildByName(name); };
    auto text = [&](const char* name) {
        auto tf = std::dynamic_pointer_cast<GpuTextField>(child(name));
        if (tf) CFontUtils::setGpuEmbeddedFonts(*tf);
        return tf;
    };
    _headPos = std::dynamic_pointer_cast<GpuSprite>(child("headPos"));
    _nameTxt = text("nameTxt");
    _lvTxt = text("lvTxt");
    _coinTxt = text("coinTxt");
    _diamondTxt = text("diamondTxt");
    _energyTxt = text("energyTxt");
    _energyBar = child("energyBar");
    _mcVipKuang = std::dynamic_pointer_cast<BundleClip>(child("mcVipKuang"));
    if (_mcVipKuang) _mcVipKuang->gotoAndStop(1);

    // Finds a plus button, enlarges its touch size and keeps its listener in the member passed as
    // slot. When the child is no button, it returns null and leaves the slot empty.
    auto plus = [&](const char* name, std::function<void()> onTap, platform::Listener& slot) {
        auto btn = std::dynamic_pointer_cast<Button>(child(name));
        if (!btn) return btn;
        // The button sets its own minimum when it is first laid out; ours replaces it.
        btn->validate();
        btn->setMinTouchWidth(PLUS_MIN_TOUCH);
        btn->setMinTouchHeight(PLUS_MIN_TOUCH);
        slot = guarded(_guard, std::move(onTap));
        btn->addEventListener(Button::TRIGGERED, slot);
        return btn;
    };
    _addEnergyBtn = plus(
        "addEnergyBtn", [] { CEnergyManager::popBuyEnergy(); }, _onEnergyTap);
    _addDiamondBtn = plus(
        "addDiamondBtn",
        [] {
            CEngine::enterModule(MODULE_SHOP, Json{{"showRecharge", true}});
        },
        _onDiamondTap);

    // The badge moves into a holder of its own at its place, so a touch area can lie over it.
    _vipMC = std::dynamic_pointer_cast<BundleClip>(child("vipMC"));
    if (_vipMC) {
        _vipMC->gotoAndStop(1);
        // The index is read before the removal, as the badge has none in this sprite afterwards.
        // The holder takes the same index and so keeps the badge's depth among its siblings. It
        // stays at 0,0, so the badge's x and y mean the same inside it.
        const int index = _sprite->getChildIndex(_vipMC.get());
        auto holder = std::make_shared<GpuSprite>();
        holder->setName("vipHolder");
        _sprite->removeChild(_vipMC);
        _sprite->addChildAt(holder, std::max(index, 0));
        holder->addChild(_vipMC);
        // Measured while the badge stands on frame 1; refreshVip changes the frame but not this
        // area. A badge of 40 x 20 gets an area of 70 x 50.
        auto area = touchArea("vipTouch", _vipMC->width() + VIP_TOUCH_EXTRA, _vipMC->height() + VIP_TOUCH_EXTRA);
        area->setX(_vipMC->x());
        area->setY(_vipMC->y());
        _onVipTap = guarded(_guard, [] {
            UmengameManager::Event(EVENT_VIP_CLICK);
            CEngine::enterModule(MODULE_VIP);
        });
        area->addEventListener(Button::TRIGGERED, _onVipTap);
        // Added after the badge, so it lies on top and gets the tap.
        holder->addChild(area);
    }
    // Only made here, not attached: drawHead hands this one listener to the new touch area it lays
    // with each picture.
    _onHeadTap = guarded(_guard, [] {
        CSoundManager::getInstance().playOpenPanelSound();
        CEngine::enterModule(MODULE_PLAYER_INFO);
    });
}

// The flag keeps a second call from doubling the listeners, and a disposed view does not subscribe
// again.
void MainSceneUserInfo::subscribe() {
    if (_subscribed || _disposed) return;
    _subscribed = true;
    auto& bus = CEventBus::sharedBus();
    _busListening.add(
        platform::Subscription(bus, CDataEventConsts::KDataUserInfo, guarded(_guard, [this] { refresh(); })));
    _busListening.add(
        platform::Subscription(bus, CDataEventConsts::KDataVipInfo, guarded(_guard, [this] { refreshVip(); })));
    // This event carries its own data, so the new picture is taken from it without reading the
    // account record. An update without a usable "pic" leaves the present head in place.
    auto onHead = _guard.wrap([this](const Json& data) {
        const Json& pic = TableValue::cell(data, "pic");
        if (!pic.is_string() || pic.get<std::string>().empty()) {
            warn(std::string("head update without a picture: ").append(data.dump()));
            return;
        }
        setHeadPicture(pic.get<std::string>());
    });
    _busListening.listen(bus, EVENT_HEAD_UPDATE,
                         [onHead](platform::Event&, const Json& data) mutable { onHead(data); });
}

void MainSceneUserInfo::unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _busListening.clear();
}

// The flag is set before anything is torn down, so a refresh or picture request that comes in
// meanwhile returns at once.
void MainSceneUserInfo::dispose() {
    if (_disposed) return;
    _disposed = true;
    unsubscribe();
    // A head picture still loading finds nothing to draw into.
    _guard.reset();
    _headLoader.reset();
    QELSprite::dispose();
}

void MainSceneUserInfo::setText(const std::shared_ptr<GpuTextField>& tf, const std::string& text) {
    if (tf) CFontUtils::setGpuEmbeddedFonts(*tf, text);
}

// Without a record the texts keep what they showed before. A missing or empty "headpic" likewise
// keeps the present head, while a filled one starts a new load on each refresh, even when the name
// has not changed.
void MainSceneUserInfo::refresh() {
    if (_disposed) return;
    const Json record = CEngine::getData(CDataUserInfo::NAME);
    if (!record.is_object()) return;
    setText(_coinTxt, CToolNumberChange::numberToString(TableValue::cell(record, "coin"),
                                                        static_cast<double>(CToolNumberChange::COIN_CHANGE_MIN)));
    setText(_diamondTxt, CToolNumberChange::numberToString(TableValue::cell(record, "diamond"),
                                                           static_cast<double>(CToolNumberChange::DIAMOND_CHANGE_MIN)));
    setText(_lvTxt, TableValue::text(TableValue::cell(record, "level")));
    setText(_nameTxt, TableValue::text(TableValue::cell(record, "nickname")));

    const Json& headpic = TableValue::cell(record, "headpic");
    if (headpic.is_string() && !headpic.get<std::string>().empty()) setHeadPicture(headpic.get<std::string>());

    // The figure is not capped at the maximum here: an energy of 130 is written as 130 before the
    // slash.
    const double energy = whole(record, "energy");
    std::string shown = CToolString::numberToText(energy);
    shown.append("/").append(std::to_string(AccountDataManager::Max_Energy));
    setText(_energyTxt, shown);
    if (_energyBar) _energyBar->setWidth(AccountDataManager::energyBarLength(energy, BAR_LENGTH));
}

// A level that is missing, negative, NaN or infinite counts as 0.
void MainSceneUserInfo::refreshVip() {
    if (_disposed) return;
    const Json vip = CEngine::getData(CDataUserVipInfo::NAME);
    const double raw = TableValue::numberOr(TableValue::cell(vip, "viplevel"), 0);
    const int level = std::isfinite(raw) && raw > 0 ? TableValue::wholeInt(raw) : 0;
    if (_vipMC) {
        // Compared without adding: a server level may be as large as an int holds.
        const int frames = std::max(_vipMC->totalFrames(), 1);
        // Frames count from 1, so level n shows frame n + 1. With 13 frames, level 0 shows frame 1
        // and level 12 shows frame 13; level 13 and above warn and stay on frame 13.
        if (level >= _vipMC->totalFrames()) warn(std::string("no badge for VIP level ").append(std::to_string(level)));
        _vipMC->gotoAndStop(level < frames ? level + 1 : frames);
    }
    if (_mcVipKuang) _mcVipKuang->gotoAndStop(VipDataManager::hasUserGodenFrame(level) ? 2 : 1);
}

void MainSceneUserInfo::setHeadPicture(const std::string& pic) {
    if (_disposed) return;
    // Each request takes the next number. If A gets 1 and B gets 2 before A has loaded, A's
    // callback compares 1 with 2 and draws nothing.
    const unsigned asked = ++_headAsked;
    // A picture that arrives after a newer one was asked for is not drawn.
    auto onLoaded = _guard.wrap([this, asked] {
        if (asked == _headAsked && _headLoader) drawHead(*_headLoader);
    });
    // The loader is stored before its source is set, so a callback that fires within
    // setImageSource already finds the new loader in the member.
    _headLoader = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE, -1, onLoaded);
    _headLoader->setImageSource(pic);
}

// Copies the loaded picture into a bitmap, clears what lies outside the circle, and swaps the
// result into the head holder.
void MainSceneUserInfo::drawHead(HeadImageLoader& loader) {
    if (!_headPos) return;
    const int size = static_cast<int>(HEAD_SIZE);
    auto bitmap = std::make_shared<platform::display::BitmapData>(size, size, true, 0);
    bitmap->draw(loader);
    // Only the round part within the radius about the picture's centre stays.
    const double c = HEAD_SIZE / 2;
    const double r2 = HEAD_RADIUS * HEAD_RADIUS;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the 0.5. With c = 68 and r2 = 2652.25,
            // pixel (118, 67) gives 50.5² + 0.5² = 2550.5 and stays, while (119, 67) gives 2652.5
            // and is cleared.
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            if (dx * dx + dy * dy > r2) bitmap->setPixel32(x, y, 0);
        }
    platform::display::Bitmap round(bitmap);
    auto image = CToolGpuImage::drawCpuToImage(round);
    // Removes the previous picture together with its touch area; otherwise both would pile up with
    // each new head. If no image could be made, the holder still gets a touch area below.
    _headPos->removeChildren();
    if (image) {
        image->setName("headImage");
        _headPos->addChild(image);
    }
    // Laid with the drawn picture only: before it there is nothing to tap.
    auto area = touchArea("headTouch", HEAD_TOUCH, HEAD_TOUCH);
    // The area is centred on the picture: 68 - 51.5 = 16.5, so it runs from 16.5 to 119.5, exactly
    // the width of the circle.
    area->setX(c - HEAD_TOUCH / 2);
    area->setY(c - HEAD_TOUCH / 2);
    area->addEventListener(Button::TRIGGERED, _onHeadTap);
    _headPos->addChild(area);
}

}  // namespace zentrove
