#include "game/ui/common/RewardBoxBigCard.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowView.h"
#include "game/ui/common/RewardDialogArt.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/BitmapData.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace display = platform::display;

RewardBoxBigCard::RewardBoxBigCard(uint32_t cardId, std::function<void()> onConfirm)
    : _cardId(cardId), _onConfirm(std::move(onConfirm)) {}

RewardBoxBigCard::~RewardBoxBigCard() = default;

std::shared_ptr<RewardBoxBigCard> RewardBoxBigCard::popWithData(uint32_t cardId, std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxBigCard>(cardId, std::move(onConfirm));
    box->_setDialogStyle(STYLE_VERTICAL_NOEASTOUT);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void RewardBoxBigCard::onInitialize() {
    _msgboxMC = RewardDialogArt::create("messagebox.bigcardshow");
    addChild(_msgboxMC);
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(false);
    Card card;
    if (card.initWithCardid(static_cast<int>(_cardId))) {
        card.set("exp", 0);
        _cardInfo = card;
    } else {
        CToolLog::o().warn(std::string("reward card without a card row: ").append(std::to_string(_cardId)));
    }
    _cardView = std::make_shared<CardView>();
    _cardView->setScaleX(0.7);
    _cardView->setScaleY(0.7);
    _cardView->setY(100);
    if (auto* panel = dynamic_cast<display::DisplayObjectContainer*>(_msgboxMC.get())) panel->addChild(_cardView);
    _msgboxMC->setY(-static_cast<double>(CApplicationConfig::o().STAGE_HEIGHT));
}

void RewardBoxBigCard::showMessage() {
    addChild(RewardDialogArt::backdrop());
    QELDialogBase::showMessage();
    if (!_cardView) return;
    _cardView->setX((CApplicationConfig::o().STAGE_WIDTH - _cardView->width()) / 2);
    _cardView->refreshWithData(_cardInfo);
    CSoundManager::getInstance().playSoundByName("sfx_player_levelup");
}

void RewardBoxBigCard::onDialogEntryComplete() {
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(true);
    platform::TweenLib::delayedCall(0.3, _guard.wrap([this] { QELDialogBase::onDialogEntryComplete(); }));
}

void RewardBoxBigCard::closeDialog() {
    if (_sharing || _closed) return;
    if (_cardInfo && _cardInfo->intValue("rarity") > SHARE_RARITY_ABOVE) {
        offerShare();
        return;
    }
    closingStep();
}

void RewardBoxBigCard::closingStep() {
    if (_closed) return;
    _closed = true;
    _sharing = false;
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

void RewardBoxBigCard::offerShare() {
    _sharing = true;
    CClass::getClassAsync(
        "qelt.cardShow", "cardshow.bundle", nullptr,
        std::function<void(CClass::ClassRef)>(_guard.wrap([this](CClass::ClassRef cls) { onShareClass(cls); })));
}

void RewardBoxBigCard::onShareClass(const std::shared_ptr<const platform::classic::ClassicClass>& cls) {
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        CToolLog::o().warn("card details art is not there; the reward card closes without a share");
        closingStep();
        return;
    }
    _showView = std::make_shared<CardShowView>(art);
    addChildAt(_showView, 0);
    if (_cardInfo) _showView->refreshWithData(*_cardInfo);
    removeChild(_showView);
    CImageUtils::GetSnapShotBitmapData(
        *_showView, _guard.wrap([this](const CImageUtils::BitmapDataPtr& shot) { enterShare(shot); }));
}

std::string RewardBoxBigCard::shareText(const Card& card) {
    return RewardDialogArt::lang(
        "WEIBO_SHARE_CARDSHOW22",
        {{"value1", RewardDialogArt::lang("SSLIST_RARITY_" + std::to_string(card.intValue("rarity")))},
         {"value2", RewardDialogArt::lang("CARD_NAME_" + card.text("cardtype"))},
         {"productName", CApplicationConfig::o().productName()}});
}

void RewardBoxBigCard::enterShare(const std::shared_ptr<display::BitmapData>& shot) {
    _shot = shot;
    const std::string text = shareText(*_cardInfo);
    _shareDone = ParamRef::callback(_guard.wrap([this](const Json&) { closingStep(); }));
    const Json params = {
        {"style", 3}, {"defaultTxt", text}, {"image", ParamRef::ref(_shot)}, {"callback", ParamRef::ref(_shareDone)}};
    if (!CEngine::sharedEngine().moduleManager().enterModule(SHARE_MODULE, params)) {
        CToolLog::o().warn("the share module cannot be entered; the reward card closes without a share");
        closingStep();
    }
}

void RewardBoxBigCard::onTakenDown() {
    // Taken down while the share offer held it: the callback still runs once,
    // before the queue opens the next dialog.
    if (!_sharing || _closed) return;
    _closed = true;
    _sharing = false;
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
}

}  // namespace zentrove
