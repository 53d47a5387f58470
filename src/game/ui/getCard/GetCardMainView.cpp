/*
 * Runs a screen of face-down cards that the player turns over. A tap asks the module for an award,
 * and the reply leads through turnOver, faceArrived and flipEnded: a 3D image of the back turns to
 * its edge, and the face turns in from there. Recovery after a reconnect and the reveal on leaving
 * take the same path. _flipsRunning blocks taps while cards turn, and _turnsLeft decides whether
 * leaving needs a question. show must follow onInitialize, which finds the card backs that show
 * listens on.
 */
#include "game/ui/getCard/GetCardMainView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/ui/gpu/QELLayer.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "game/data/TableValue.h"
#include "game/module/getCard/CModuleGetCard.h"
#include "game/ui/card/BigCardManager.h"
#include "game/ui/cardShow/CardShowView.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

constexpr const char* TIP_FREE = "您有一次免费抽卡的机会！";
constexpr const char* LEAVE_QUESTION = "确定要离开吗？\n你还有翻卡机会！";
constexpr double STAGE_WIDTH = 960, STAGE_HEIGHT = 640, VEIL_ALPHA = 0.3;
constexpr double DIAMOND_SHORT_FROM = 100000;

void warn(const std::string& what) { CToolLog::o().warn(std::string("[GetCardMainView] ") + what); }

std::string againTip() {
    return "只需" + std::to_string(CModuleGetCard::againDiamond) + "晶钻就能再抽一次，试试手气吧！";
}

// A card id: a number, or a text of digits; anything else is a reward string.
std::optional<int> cardIdOf(const Json& entry) {
    if (entry.is_number()) return TableValue::wholeInt(entry.get<double>());
    if (!entry.is_string()) return std::nullopt;
    const auto& s = entry.get_ref<const std::string&>();
    // Nine digits is the limit because 999999999 still fits a 32-bit int, while ten digits could
    // make stoi throw. "30051" gives 30051; a text with a sign, a letter or a blank gives nothing,
    // and flipEnded then offers no sharing.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(s);
}

// Null without a GPU renderer; faceArrived then shows the face at once, without a tween.
platform::Juggler* gpuJuggler() {
    auto* gpu = platform::gpu::GpuRenderer::current();
    return gpu ? &gpu->juggler() : nullptr;
}

}  // namespace

// The cards that revealOthers shows when no draw has filled _lastCards. The list is static, so the
// reference stays valid after the call.
const Json& GetCardMainView::revealDefaults() {
    static const Json list = Json::array({30051, 20061, 50039});
    return list;
}

// Each position learns its own index here, because the tap listeners and the flip callbacks carry
// only that number.
GetCardMainView::GetCardMainView(DisplayObjectPtr art) : QCpuLayer(NAME), _art(std::move(art)) {
    for (int p = 0; p < POSITIONS; ++p) _positions[static_cast<size_t>(p)].index = p;
}

GetCardMainView::~GetCardMainView() = default;

// Looked up at each use instead of being kept; callers check for null before they use it.
CModuleGetCard* GetCardMainView::module() const {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleGetCard>(CModuleGetCard::NAME);
}

// Looks only among the direct children of the art, and null is an answer callers have to expect.
std::shared_ptr<DisplayObject> GetCardMainView::part(const std::string& name) const {
    if (!_art || !_art->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_art).getChildByName(name);
}

std::shared_ptr<TextField> GetCardMainView::field(const std::string& name) const {
    return std::dynamic_pointer_cast<TextField>(part(name));
}

void GetCardMainView::onInitialize() {
    if (!_art) return;
    addChild(_art);
    for (auto& pos : _positions) {
        // Names in the art count from 1 and positions from 0, so position 0 is cardback1. A
        // position whose back is missing takes no taps and is not turned.
        pos.back = part("cardback" + std::to_string(pos.index + 1));
        if (!pos.back) warn("the art has no cardback" + std::to_string(pos.index + 1));
    }
    QCpuLayer::onInitialize();
}

void GetCardMainView::show(const Json& params) {
    // Works once: a second call would add the background, the veil and the click listeners again.
    if (_shown) return;
    _shown = true;
    if (auto gpu = QELDirector::o().currentGpuScene()) {
        std::string bg = DEFAULT_BACKGROUND;
        if (params.is_object()) {
            const auto& name = TableValue::cell(params, "bgImageName");
            if (name.is_string() && !name.get_ref<const std::string&>().empty()) bg = TableValue::text(name);
        }
        _background = std::make_shared<QELImageLoader>();
        _background->setName("getCardBackground");
        _background->setImageSource(bg);
        // The order of adding is the order of drawing: the background first, the veil over it, and
        // the card images that turnOver adds later on top of both.
        gpu->normalLayer().addChild(_background);
        _veil = std::make_shared<platform::gpu::Quad>(STAGE_WIDTH, STAGE_HEIGHT, 0x000000);
        _veil->setName("getCardVeil");
        _veil->setAlpha(VEIL_ALPHA);
        gpu->normalLayer().addChild(_veil);
    } else {
        warn("no GPU half under the screen: the background is not shown");
    }
    // The GPU half lies under this art, so whatever bgMC holds would cover the background drawn
    // there.
    if (auto bg = std::dynamic_pointer_cast<DisplayObjectContainer>(part("bgMC"))) bg->removeChildren();
    // Counts the positions still to be turned; onLeave puts its question while any are left.
    _turnsLeft = POSITIONS;
    setTip(TIP_FREE);
    refreshDiamonds();

    for (auto& pos : _positions) {
        if (!pos.back) continue;
        const int p = pos.index;
        _listening.listen(*pos.back, MouseEvent::CLICK, [this, p] { onBackTap(p); });
    }
    if (auto b = part("rechargeBtn")) {
        _listening.listen(*b, MouseEvent::CLICK, [] { CEngine::enterModule(SHOP_MODULE, {{"showRecharge", true}}); });
    } else {
        warn("the art has no rechargeBtn");
    }
    if (auto b = part("completeBtn")) _listening.listen(*b, MouseEvent::CLICK, [this] { onLeave(); });
    else warn("the art has no completeBtn");
    _listening.listen(CEventBus::sharedBus(), CEventConsts::KReconnectedToServer, [this] { onReconnected(); });
}

void GetCardMainView::setTip(const std::string& text) {
    if (auto f = field("tipsTxt")) f->setText(text);
}

void GetCardMainView::refreshDiamonds() {
    const Json info = CEngine::getData("CDataUserInfo");
    // Missing account data and a null diamond both show as 0.
    const Json diamond = info.is_object() ? TableValue::cell(info, "diamond") : Json(0);
    if (auto f = field("diomandTxt"))
        f->setText(CToolNumberChange::numberToString(diamond.is_null() ? Json(0) : diamond, DIAMOND_SHORT_FROM));
}

void GetCardMainView::setBacksEnabled(bool enabled) {
    for (auto& pos : _positions) {
        if (!pos.back) continue;
        pos.back->setMouseEnabled(enabled);
        // mouseEnabled on a container does not stop its children from taking clicks, so these are
        // switched along with it.
        if (pos.back->isContainer()) static_cast<DisplayObjectContainer&>(*pos.back).setMouseChildren(enabled);
    }
}

void GetCardMainView::onBackTap(int p) {
    auto* m = module();
    if (!m || _flipsRunning > 0 || _positions[static_cast<size_t>(p)].faceUp) return;
    // The module counts positions from 1, so index 0 is asked for as 1. The first entry of the
    // reply is the drawn card, and the whole reply is kept for revealOthers.
    m->getTowerAward(_timers.wrap([this, p](const Json& cards) {
        auto& pos = _positions[static_cast<size_t>(p)];
        // opened marks a card that was drawn, while faceUp also holds for one merely revealed;
        // flipEnded offers only opened cards for sharing.
        pos.opened = true;
        _lastCards = cards;
        turnOver(p, cards.at(0), true);
    }),
                     p + 1);
}

void GetCardMainView::turnOver(int p, const Json& entry, bool share) {
    if (p < 0 || p >= POSITIONS) return;
    auto& pos = _positions[static_cast<size_t>(p)];
    // Face up already (by a draw, the recovery or the reveal): it is not turned, nor counted, again.
    if (pos.faceUp || !pos.back) return;
    // Checked before any state changes: without a GPU scene the back stays visible, and no flip is
    // counted that would never end.
    auto gpu = QELDirector::o().currentGpuScene();
    if (!gpu) {
        warn("no GPU half under the screen: position " + std::to_string(p) + " is not turned");
        return;
    }
    pos.faceUp = true;
    pos.entry = entry;
    // A counter and not a flag, because the recovery and the reveal can start several flips in one
    // loop; the backs take taps again only when the last of them has ended.
    ++_flipsRunning;
    setBacksEnabled(false);
    // Drawn once, from the first back to be turned, and then shared by the 3D images of all
    // positions, so every turning back looks like that one.
    if (!_backTexture) _backTexture = CToolGpuImage::drawCpuToTexture(*pos.back);
    pos.back3d = std::make_shared<QEL3DImage>(_backTexture, false);
    pos.back3d->setName("cardBack3d" + std::to_string(p + 1));
    pos.back3d->setX(pos.back->x());
    pos.back3d->setY(pos.back->y());
    gpu->normalLayer().addChild(pos.back3d);
    // The 3D copy stands at the same x and y, so the card seems to stay in place while its face is
    // being prepared.
    pos.back->setVisible(false);
    BigCardManager::drawBigCardToTexture(entry, _timers.wrap([this, p, entry, share](BigCardManager::TexturePtr face) {
        faceArrived(p, entry, share, std::move(face));
    }),
                                         FACE_SCALE);
}

void GetCardMainView::faceArrived(int p, const Json& entry, bool share,
                                  std::shared_ptr<platform::display::Texture> face) {
    auto& pos = _positions[static_cast<size_t>(p)];
    auto gpu = QELDirector::o().currentGpuScene();
    auto* juggler = gpuJuggler();
    if (face && gpu) {
        // The face turns about half the back's width, so both images share one axis even if the
        // face texture has another width. For a back 200 wide the axis is 100.
        const double axis = _backTexture ? _backTexture->width() / 2 : 0;
        pos.face3d = std::make_shared<QEL3DImage>(std::move(face), true, axis);
        pos.face3d->setName("cardFace3d" + std::to_string(p + 1));
        pos.face3d->setX(pos.back->x());
        pos.face3d->setY(pos.back->y());
        // The face starts edge-on, where it cannot be seen, and turns to 0 once the back has
        // reached 90, so the two halves look like one card turning over.
        pos.face3d->setRotationY(-90);
        gpu->normalLayer().addChild(pos.face3d);
    } else {
        warn("no face for position " + std::to_string(p));
    }
    // Drawn, recovered and revealed cards all count, even when no face came, so a missing picture
    // does not keep a turn open for onLeave.
    --_turnsLeft;
    setTip(againTip());
    // Without a tween nothing would call flipEnded and the backs would stay disabled, so the final
    // state is set and the flip ended right here.
    if (!juggler || !pos.back3d) {
        if (pos.back3d) pos.back3d->setVisible(false);
        if (pos.face3d) pos.face3d->setRotationY(0);
        flipEnded(p, entry, share);
        return;
    }
    auto ended = _timers.wrap([this, p, entry, share] { flipEnded(p, entry, share); });
    // mutable lets the stored callback be moved into the second tween; in a const lambda the move
    // would become a copy.
    auto turnIn = _timers.wrap([this, p, ended]() mutable {
        auto& at = _positions[static_cast<size_t>(p)];
        if (at.back3d) at.back3d->setVisible(false);
        auto* j = gpuJuggler();
        // The face may never have come, or the renderer may be gone by now; the flip still has to
        // end, or _flipsRunning would stay above 0.
        if (!at.face3d || !j) {
            ended();
            return;
        }
        j->tween(at.face3d, FACE_TURN_SECONDS,
                 {.props = {{"rotationY", 0}},
                  .ease = platform::Ease::backOutWith(FACE_OVERSHOOT),
                  .onComplete = std::move(ended)});
    });
    juggler->tween(pos.back3d, BACK_TURN_SECONDS,
                   {.props = {{"rotationY", 90}}, .ease = platform::Ease::circIn, .onComplete = std::move(turnIn)});
}

void GetCardMainView::flipEnded(int p, const Json& entry, bool share) {
    refreshDiamonds();
    if (_flipsRunning > 0) --_flipsRunning;
    if (_flipsRunning == 0) setBacksEnabled(true);
    // Cards turned by revealOthers come with share false, and reward strings yield no card id, so
    // neither is offered for sharing.
    if (!share || !_positions[static_cast<size_t>(p)].opened) return;
    const auto id = cardIdOf(entry);
    if (!id) return;
    Card card;
    if (!card.initWithCardid(*id)) return;
    if (CardSharePicture::offeredFor(card)) offerShare(card);
}

void GetCardMainView::offerShare(const Card& card) {
    _share.take(*this, card, [this, card](const CardSharePicture::Shot& shot) {
        // An empty shot means there is no picture, and the share module is then not entered.
        if (shot) enterShare(card, shot);
    });
}

void GetCardMainView::enterShare(const Card& card, const std::shared_ptr<platform::display::BitmapData>& shot) {
    // Kept in a member, so the bitmap lives at least as long as the view holds it.
    _shot = shot;
    if (!CEngine::sharedEngine().moduleManager().enterModule(SHARE_MODULE, CardSharePicture::shareParams(card, _shot)))
        warn(std::string(SHARE_MODULE) + " cannot be entered: the card is not shared");
}

void GetCardMainView::onLeave() {
    if (_turnsLeft <= 0) {
        CEngine::exitModule(CModuleGetCard::NAME);
        return;
    }
    QuestionBox::popWithData(LEAVE_QUESTION, _timers.wrap([this] {
        revealOthers();
        // 0 means that no exit is planned; a second yes during the delay must not start a second
        // timer.
        if (_exitTimer == 0)
            _exitTimer = _timers.after(EXIT_DELAY_MS, [this] {
                // Cleared before leaving, so that no member is touched after exitModule, which may
                // take the view down.
                _exitTimer = 0;
                CEngine::exitModule(CModuleGetCard::NAME);
            });
    }));
}

// Deals the list from its end, because entry 0 of a reply is the card just drawn. With three
// entries and two positions still face down, these get entries 2 and 1, and the drawn card does
// not appear again.
void GetCardMainView::revealOthers() {
    const Json& list = _lastCards.is_array() && !_lastCards.empty() ? _lastCards : revealDefaults();
    int next = static_cast<int>(list.size()) - 1;
    for (auto& pos : _positions) {
        if (pos.opened || pos.faceUp) continue;
        // When the list runs out, the positions that are left stay face down.
        if (next < 0) break;
        turnOver(pos.index, list[static_cast<size_t>(next--)], false);
    }
}

void GetCardMainView::onReconnected() {
    auto* m = module();
    if (!m) return;
    m->getAwardGetted(_timers.wrap([this](const Json& cards) {
        for (auto& pos : _positions) {
            const auto i = static_cast<size_t>(pos.index);
            // Entries match positions by index, and null or 0 marks one not drawn. For [30051, 0,
            // 20061] positions 0 and 2 are turned and position 1 stays as it is; a shorter reply
            // leaves the rest alone.
            if (i >= cards.size()) break;
            const Json& entry = cards[i];
            const auto n = TableValue::number(entry);
            if (entry.is_null() || (n && *n == 0)) continue;
            // The server drew it: it counts as opened, so the reveal leaves it alone.
            if (pos.faceUp) {
                pos.opened = true;
                continue;
            }
            pos.opened = true;
            turnOver(pos.index, entry, true);
        }
    }));
}

// Taking off the tweens also drops their onComplete callbacks, so no later stage of a flip starts
// while the view is closing.
void GetCardMainView::killFlips() {
    auto* juggler = gpuJuggler();
    for (auto& pos : _positions) {
        if (juggler) {
            if (pos.back3d) juggler->removeTweens(pos.back3d.get());
            if (pos.face3d) juggler->removeTweens(pos.face3d.get());
        }
    }
}

void GetCardMainView::onDispose() {
    // Input, timers and tweens are stopped before the shared back texture is disposed, since a
    // flip still running would go on using it.
    _listening.clear();
    _timers.cancelAll();
    _exitTimer = 0;
    killFlips();
    _share.cancel();
    // The back images do not own the back's texture; the face images own theirs.
    if (_backTexture) _backTexture->dispose();
    QCpuLayer::onDispose();
}

}  // namespace zentrove
