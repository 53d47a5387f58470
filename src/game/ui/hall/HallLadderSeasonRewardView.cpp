/*
 * Lays a transparent cover, the season art and one card over the stage, then fills the art's slots
 * from the rows it is given. The constructor builds these layers, onInitialize connects the taps,
 * and refreshWithData draws the rows. It takes them as they come, so a caller runs sortedByRank
 * first to get the best rank's card and amounts in front. Both the close button and the owner end
 * the screen through close.
 */
#include "game/ui/hall/HallLadderSeasonRewardView.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[HallLadderSeasonRewardView] ") + what); }

void setText(const display::DisplayObjectPtr& node, const std::string& text) {
    if (auto* tf = dynamic_cast<display::TextField*>(node.get())) CFontUtils::setEmbeddedFonts(*tf, text);
}

void show(const display::DisplayObjectPtr& node, bool on) {
    if (node) node->setVisible(on);
}

}  // namespace

HallLadderSeasonRewardView::HallLadderSeasonRewardView(std::function<void()> onClose)
    : QCpuLayer(NAME), _onClose(std::move(onClose)) {
    const auto& cfg = CApplicationConfig::o();
    // See-through, but it takes the taps meant for the screens below.
    auto cover = std::make_shared<display::Sprite>();
    cover->setName("cover");
    cover->graphics().beginFill(0x000000, 0);
    cover->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    cover->graphics().endFill();
    // Added first so that it lies below the art and the card; on top it would take their taps as
    // well.
    addChild(cover);
    auto cls = CClass::getClassDirect(ART, HallLadderRankView::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        logError(std::string("no ") + ART + " in " + HallLadderRankView::BUNDLE + "; only the card shows");
    } else {
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
    }
    _cardView = std::make_shared<CardView>();
    _cardView->setName("seasonCard");
    // A tap on any part of the card then counts as a tap on the card view itself, where onCardTap
    // listens.
    _cardView->setMouseChildren(false);
    auto pos = part("reward1CardPos");
    auto* box = dynamic_cast<display::DisplayObjectContainer*>(pos.get());
    // Without the art or its reward1CardPos the card hangs on the view itself, so it can still be
    // shown.
    if (box) box->addChild(_cardView);
    else addChild(_cardView);
    // The offsets are added to the card's own position, and the scale of 157/198 makes it about
    // 0.79 of its size.
    _cardView->setX(_cardView->x() + CARD_DX);
    _cardView->setY(_cardView->y() + CARD_DY);
    _cardView->setScaleX(CARD_SCALE);
    _cardView->setScaleY(CARD_SCALE);
}

HallLadderSeasonRewardView::~HallLadderSeasonRewardView() = default;

display::DisplayObjectPtr HallLadderSeasonRewardView::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

void HallLadderSeasonRewardView::onInitialize() {
    if (auto button = part("closeButton")) {
        auto l = platform::listener([this] { close(); });
        button->addEventListener(display::MouseEvent::CLICK, l);
        _taps.emplace_back(button.get(), std::move(l));
    } else if (_clip) {
        logError("the art has no closeButton");
    }
    // Connected with or without the art, as the constructor always makes the card view.
    auto l = platform::listener([this] { onCardTap(); });
    _cardView->addEventListener(display::MouseEvent::CLICK, l);
    _taps.emplace_back(_cardView.get(), std::move(l));
}

Json HallLadderSeasonRewardView::sortedByRank(const Json& rows) {
    std::vector<Json> kept;
    if (rows.is_array()) {
        for (const auto& row : rows) {
            if (row.is_object()) kept.push_back(row);
            else logError("a season row that is no object is left out: " + row.dump());
        }
    }
    const auto rankOf = [](const Json& row) {
        // A missing or non-numeric rank counts as infinity and so sorts last: ranks 10, none, 2
        // come out as 2, 10, none.
        return LooseValue::number(LooseValue::field(row, "rank")).value_or(std::numeric_limits<double>::infinity());
    };
    // The stable sort keeps rows of equal rank in the order they came.
    std::stable_sort(kept.begin(), kept.end(), [&](const Json& a, const Json& b) { return rankOf(a) < rankOf(b); });
    Json out = Json::array();
    for (auto& row : kept) out.push_back(std::move(row));
    return out;
}

void HallLadderSeasonRewardView::refreshWithData(const Json& rows) {
    setText(part("tipText"), CToolLanguage::o().getLanguageString("HALL_SEASON_TIP"));
    // A named local, because list below is a reference and needs an array that lives as long as
    // the method.
    const Json none = Json::array();
    const Json& list = rows.is_array() ? rows : none;
    if (!list.empty()) {
        // Only the first row decides the card; a cardid in a later row is not read.
        const Json* cardid = LooseValue::find(list[0], "cardid");
        if (cardid && !cardid->is_null()) {
            Card card;
            if (card.initWithCardid(LooseValue::whole(*cardid, 0))) _cardView->refreshWithData(card);
            else logError("the first season row's card " + cardid->dump() + " is unknown; no card is shown");
        }
    }
    // Eight rows fill six slots and drop the last two; three rows fill reward1 to reward3 and
    // leave the other slots untouched.
    const size_t count = std::min<size_t>(SLOTS, list.size());
    for (size_t k = 1; k <= count; ++k) {
        auto slot = part("reward" + std::to_string(k));
        if (!slot) {
            logError("the art has no reward" + std::to_string(k));
            continue;
        }
        // The search starts at the slot, because the slots use the same child names.
        const auto child = [&slot](const char* name) { return display::findDescendant(slot, name); };
        show(child("diamondIcon"), false);
        show(child("cardIcon"), false);
        show(child("coinIcon"), false);
        const Json& row = list[k - 1];
        // Diamond is tried first and the break ends the search, so a row with diamond 20 and coin
        // 500 shows only "x 20".
        for (const char* kind : {"diamond", "coin"}) {
            const Json* amount = LooseValue::find(row, kind);
            if (!amount || amount->is_null()) continue;
            setText(child("rewardText"), "x " + LooseValue::text(*amount));
            show(child(std::string(kind) == "diamond" ? "diamondIcon" : "coinIcon"), true);
            break;
        }
    }
}

void HallLadderSeasonRewardView::onCardTap() {
    // Until a card has been set there is no card info, and the tap does nothing.
    if (!_cardView || !_cardView->cardinfo()) return;
    CEngine::enterModule("CModuleCardShow", Json{{"card", _cardView->cardinfo()->toJson()}});
}

void HallLadderSeasonRewardView::close() {
    if (_closed) return;
    // Set before the callback runs, so a callback that calls close again returns at once.
    _closed = true;
    // The callback or the removal may drop the last owner; this reference keeps the view alive to
    // the end of the method. It requires that the view is held by a shared_ptr.
    auto keep = shared_from_this();
    if (auto onClose = std::move(_onClose)) onClose();
    removeFromParent(true);
}

void HallLadderSeasonRewardView::onDispose() {
    for (auto& [node, l] : _taps) node->removeEventListener(display::MouseEvent::CLICK, l);
    _taps.clear();
}

}  // namespace zentrove
