/*
 * Builds the VIP panel from a ready art clip and an info record, and runs the daily claims. The
 * constructor chooses between the full panel and the overview alone. A click on a row's claim
 * button goes to claim(), which sends the request; the reply goes to onClaimed(), which marks the
 * row in the shared _rows array, reloads the list and opens the dialogs. The dialog helpers are
 * static and capture plain values, so an open dialog doesn't depend on the panel. Callbacks that
 * do need the panel go through _guard or a weak pointer.
 */
#include "game/ui/vip/VipMainView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/VipDataManager.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/module/vip/CModuleVip.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/vip/VipBenefits.h"
#include "game/ui/vip/VipBriefView.h"
#include "game/ui/vip/VipItemRenderer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;

namespace {

constexpr const char* MODULE_SHOP = "CModuleShop";

void warn(const std::string& what) { CToolLog::o().warn("[VipMainView] " + what); }

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

// Amounts as the dialogs show them: whole numbers without a fraction.
Json amount(double n) { return n == std::trunc(n) && std::fabs(n) < 1e15 ? Json(static_cast<int64_t>(n)) : Json(n); }

// The card's name: the language text of "CARD_NAME_" and its type.
std::string cardName(int cardId) {
    // A card missing from the card table is named by its number.
    Card card;
    if (!card.initWithCardid(cardId)) return std::to_string(cardId);
    return lang("CARD_NAME_" + card.text("cardtype"));
}

// The card dialogs one after the other, each followed by the message naming its card.
void showCards(std::vector<int> ids, size_t at) {
    // Ends the chain, and covers an empty list too. For cards 12 and 15 the order is box 12,
    // message 12, box 15, message 15, then at is 2 and nothing more opens.
    if (at >= ids.size()) return;
    const int id = ids[at];
    // The id is copied out above because the list is moved into the callback. The callback is
    // mutable so it can pass the list on by move, which makes it good for a single run.
    RewardBoxBigCard::popWithData(static_cast<uint32_t>(id), [ids = std::move(ids), at, id]() mutable {
        MessageBox::popWithData(lang("CARD_VIP_GET_OK", {{"value1", cardName(id)}}),
                                [ids = std::move(ids), at] { showCards(ids, at + 1); });
    });
}

}  // namespace

VipMainView::VipMainView(display::DisplayObjectPtr clip, Json info, bool brief)
    : QCpuLayer(NAME), _clip(std::move(clip)), _info(std::move(info)), _brief(brief) {
    // Later lookups and panelRows() can then count on an object, even if the info came as null.
    if (!_info.is_object()) _info = Json::object();
    // Built here, so the layer's initialisation gives the buttons their sounds.
    const auto& cfg = CApplicationConfig::o();
    // Added first, so it lies beneath everything else: black at half opacity over the whole stage.
    auto backdrop = std::make_shared<display::Shape>();
    backdrop->setName("backdrop");
    backdrop->graphics().beginFill(0x000000, 0.5);
    backdrop->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    backdrop->graphics().endFill();
    addChild(backdrop);
    // In brief mode the art clip isn't added and no buttons are wired. _list stays null and _rows
    // stays an empty array, and closing the overview leaves the whole module.
    if (_brief) {
        _overview = std::make_shared<VipBriefView>(LooseValue::field(_info, "vipcardlist"),
                                                   [] { CEngine::exitModule(CModuleVip::NAME); });
        addChild(_overview);
        return;
    }
    buildPanel();
}

VipMainView::~VipMainView() = default;

display::DisplayObjectPtr VipMainView::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

// A part missing from the art costs only its own button: it is logged and the rest of the panel is
// still built. The listener is also kept in _taps until the view is disposed.
void VipMainView::wire(const std::string& name, std::function<void()> fn) {
    auto node = part(name);
    if (!node) {
        warn("the art lacks " + name);
        return;
    }
    auto l = platform::listener(std::move(fn));
    node->addEventListener(MouseEvent::CLICK, l);
    _taps.push_back(std::move(l));
}

void VipMainView::buildPanel() {
    if (!_clip) {
        warn("made without its art");
        return;
    }
    CFontUtils::setEmbeddedFontsInTree(_clip);
    addChild(_clip);
    wire("closeBtn", [] { CEngine::exitModule(CModuleVip::NAME); });
    wire("briefBtn", [this] { openBrief(); });
    wire("upgradeBtn", [] { goShopping(); });
    wire("buyBtn", [] { goShopping(); });
    // Both buttons lead to the shop; the level decides which one is seen, upgrade from level 1 on
    // and buy at level 0.
    const bool vip = VipBenefits::currentLevel() > 0;
    if (auto b = part("upgradeBtn")) b->setVisible(vip);
    if (auto b = part("buyBtn")) b->setVisible(!vip);

    // The picture goes inside the holder, so it takes its place from the art.
    if (auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("avatar").get())) {
        _avatar = std::make_shared<QCpuImageLoader>("headPicture");
        _avatar->setScaleX(AVATAR_SCALE);
        _avatar->setScaleY(AVATAR_SCALE);
        holder->addChild(_avatar);
        const std::string pic = LooseValue::text(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "headpic"));
        if (!pic.empty()) _avatar->setImageSource(pic);
    }
    showStatus();

    _list = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 1, ROW_W, ROW_H, 0, 0);
    _list->setName("benefitList");
    _list->setX(GRID_X);
    _list->setY(GRID_Y);
    // Rows call back through the same guard as the claim replies, so a row that outlives the panel
    // can't call into it.
    _list->itemRenderClass = [this] {
        return std::make_shared<VipItemRenderer>(_guard.wrap([this](const Json& row) { claim(row); }));
    };
    _list->initReuseItem(POOL);
    *_rows = VipBenefits::panelRows(_info);
    // The list shares this array with the view. onClaimed() changes a row in place, and a reload
    // is enough to show it.
    _list->dataProvider = _rows;
    _list->reload();
    // As a child of the art clip, the list disappears with it when openBrief() hides the clip.
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(_clip.get())) c->addChild(_list);
}

// Status -1 means no VIP and puts placeholders on the panel, while 200 fills in the real mark,
// frame and time. Any other status leaves the art as it came.
void VipMainView::showStatus() {
    const double status = LooseValue::numberOr(LooseValue::field(_info, "status"), 0);
    auto* mark = dynamic_cast<display::TimelineClip*>(part("vipMC").get());
    auto frame = part("vipframe");
    auto* left = dynamic_cast<display::TextField*>(part("leftTime").get());
    if (status == -1) {
        if (mark) mark->gotoAndStop(1);
        if (frame) frame->setVisible(false);
        if (left) CFontUtils::setEmbeddedFonts(*left, "--:--:--");
        return;
    }
    if (status != 200) return;
    const int level = VipBenefits::currentLevel();
    // Frame 1 is the mark without VIP, so level 2 shows frame 3. Levels above the last known one
    // share its frame, which keeps the jump within the marks.
    if (mark) mark->gotoAndStop(std::min(level, VipBenefits::LEVELS) + 1);
    if (frame) {
        frame->setVisible(VipDataManager::hasUserGodenFrame(level));
        frame->setMouseEnabled(false);
    }
    const auto time = VipBenefits::timeLeft(LooseValue::numberOr(LooseValue::field(_info, "lefttime"), 0));
    // timeLeft() may give no result; the field then keeps its present text.
    if (left && time) {
        CFontUtils::setEmbeddedFonts(*left, time->text);
        left->setTextColor(time->color);
    }
}

// One overview at a time: _overview is set while it is open and cleared by its closing function,
// which also brings the panel's art back. The overview is added to this layer and not to _clip,
// since the clip is hidden meanwhile.
void VipMainView::openBrief() {
    if (_overview) return;
    UmengameManager::EventWithLabel(EVENT_BRIEF, EVENT_LABEL);
    // The view owns the overview, which owns this callback. A strong pointer here would close the
    // circle and keep both alive.
    std::weak_ptr<VipMainView> self = std::static_pointer_cast<VipMainView>(shared_from_this());
    _overview = std::make_shared<VipBriefView>(LooseValue::field(_info, "vipcardlist"), [self] {
        auto view = self.lock();
        if (!view) return;
        view->_overview.reset();
        if (view->_clip) view->_clip->setVisible(true);
    });
    if (_clip) _clip->setVisible(false);
    addChild(_overview);
}

const char* VipMainView::claimRoute(const std::string& kind) {
    if (kind == VipBenefits::CLAIM_DIAMOND) return ROUTE_DIAMOND;
    if (kind == VipBenefits::CLAIM_ENERGY) return ROUTE_ENERGY;
    if (kind == VipBenefits::CLAIM_HAMBURG) return ROUTE_HAMBURG;
    if (kind == VipBenefits::CLAIM_BCARD) return ROUTE_BCARD;
    if (kind == VipBenefits::CLAIM_ACARD) return ROUTE_ACARD;
    if (kind == VipBenefits::CLAIM_SCARD) return ROUTE_SCARD;
    return "";
}

// A row whose kind has no route sends nothing. When the info already says there is no VIP, the
// player is asked to buy without a request to the server.
void VipMainView::claim(const Json& row) {
    const std::string kind = LooseValue::text(LooseValue::field(row, "claim"));
    const std::string route = claimRoute(kind);
    if (route.empty()) return;
    if (LooseValue::numberOr(LooseValue::field(_info, "status"), 0) == -1) {
        askNotVip();
        return;
    }
    // The hold starts before the request and ends first thing in the reply, so an error reply
    // releases the loading screen as well. It is shared because the reply callback must be
    // copyable.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(route, Json::object(), _guard.wrap([this, hold, kind, route](const Json& reply) {
        hold->exit();
        // A failed call is only logged. The row isn't marked, so its button stays and the claim
        // can be tried again.
        if (!reply.is_object() || reply.contains("errcode")) {
            warn(route + " failed: " + LooseValue::text(reply));
            return;
        }
        onClaimed(kind, reply);
    }));
}

// Acts on the status within the reply: 200 is a success, -1 offers the purchase as for a player
// without VIP, -2 only shows a message, and -3 asks and leads to the shop on consent. Other
// numbers are logged and change nothing.
void VipMainView::onClaimed(const std::string& kind, const Json& reply) {
    const auto status = LooseValue::number(LooseValue::field(reply, "status"));
    if (!status) {
        warn("a claim reply without a status: " + reply.dump());
        return;
    }
    if (*status == 200) {
        // Rows are matched by claim kind, not by the clicked record. On the reload drawClaim()
        // finds gotItem true and swaps the button for the mark, before any dialog opens.
        for (auto& row : *_rows)
            if (LooseValue::text(LooseValue::field(row, "claim")) == kind) row["gotItem"] = true;
        if (_list) _list->reload();
        showSuccess(kind, reply);
    } else if (*status == -1) {
        askNotVip();
    } else if (*status == -2) {
        MessageBox::popWithData(lang("CARD_VIP_A_ERR_MESSAGE2"));
    } else if (*status == -3) {
        QuestionBox::popWithData(lang("CARD_VIP_A_ERR_MESSAGE3"), [] { goShopping(); });
    } else {
        warn("a claim answered status " + LooseValue::text(LooseValue::field(reply, "status")));
    }
}

// Diamonds, energy and hamburgers have an amount to show, and hamburgers first show their card and
// then the message. The other kinds hand out cards, listed in the reply.
void VipMainView::showSuccess(const std::string& kind, const Json& reply) {
    const int level = VipBenefits::currentLevel();
    if (kind == VipBenefits::CLAIM_DIAMOND) {
        const double n = VipBenefits::amountOf(reply, "diamond", VipDataManager::GetUserFreeDiamond(level));
        RewardBox::popWithData(lang("CARD_VIP_GETREWARD_OK"), std::vector<RewardItem>{{"diamond", amount(n)}});
    } else if (kind == VipBenefits::CLAIM_ENERGY) {
        const double n = VipBenefits::amountOf(reply, "energy", VipDataManager::GetUserFreeEnergy(level));
        MessageBox::popWithData(lang("CARD_VIP_ENERGY_OK", {{"value1", amount(n)}}));
    } else if (kind == VipBenefits::CLAIM_HAMBURG) {
        const double n = VipBenefits::amountOf(reply, "hamburg", VipDataManager::GetUserFreeHamburg(level));
        RewardBoxBigCard::popWithData(VipBenefits::HAMBURG_CARD, [n] {
            MessageBox::popWithData(lang("CARD_VIP_HAMBURG_OK", {{"value1", amount(n)}}));
        });
    } else {
        std::vector<int> ids;
        const Json& list = LooseValue::field(reply, "cardlist");
        // Entries that aren't positive ids are logged and skipped: [12, 0, 15] shows cards 12 and
        // 15. Without any valid id no dialog opens.
        if (list.is_array())
            for (const auto& id : list) {
                const int n = LooseValue::whole(id);
                if (n > 0) ids.push_back(n);
                else warn("a card claim names no card: " + id.dump());
            }
        showCards(std::move(ids), 0);
    }
}

void VipMainView::askNotVip() {
    QuestionBox::popWithData(lang("CARD_VIP_A_ERR_MESSAGE1"), [] { goShopping(); });
}

// Static, so the question boxes can call it without holding the panel. The shop is entered before
// this module is left.
void VipMainView::goShopping() {
    UmengameManager::EventWithLabel(EVENT_BUY, EVENT_LABEL);
    CEngine::enterModule(MODULE_SHOP, {{"showVip", true}});
    CEngine::exitModule(CModuleVip::NAME);
}

// The guard goes first, so no reply or row callback can reach the view while the list is being
// destroyed.
void VipMainView::onDispose() {
    _guard.reset();
    if (_list) _list->destroy();
    _taps.clear();
}

}  // namespace zentrove
