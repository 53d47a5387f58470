/*
 * Shows a won card large and may put off its own closing for a share offer. closeDialog either
 * goes straight to closingStep or, for a card that qualifies, takes a picture, enters the share
 * module and reaches closingStep from that module's callback. _sharing blocks further close
 * requests meanwhile, and _closed makes the end happen once. Failed steps on the share path also
 * lead to closingStep, so the caller's callback is not lost.
 */
#include "game/ui/common/RewardBoxBigCard.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardView.h"
#include "game/ui/common/RewardDialogArt.h"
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
    // The background stays hidden during the entry; onDialogEntryComplete shows it.
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(false);
    Card card;
    // Without a row _cardInfo stays empty: the dialog still opens, but closing it offers no share.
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
    // Parks the panel one stage height above its place, so a stage 960 high gives y -960. The cast
    // comes before the minus so that an unsigned height could not wrap.
    _msgboxMC->setY(-static_cast<double>(CApplicationConfig::o().STAGE_HEIGHT));
}

void RewardBoxBigCard::showMessage() {
    addChild(RewardDialogArt::backdrop());
    QELDialogBase::showMessage();
    if (!_cardView) return;
    // Centres the card: a stage 640 wide and a view 420 wide give x 110.
    _cardView->setX((CApplicationConfig::o().STAGE_WIDTH - _cardView->width()) / 2);
    _cardView->refreshWithData(_cardInfo);
    CSoundManager::getInstance().playSoundByName("sfx_player_levelup");
}

void RewardBoxBigCard::onDialogEntryComplete() {
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(true);
    // The base hears of the finished entry 0.3 s late. The call goes through _guard because it
    // captures this and runs later.
    platform::TweenLib::delayedCall(0.3, _guard.wrap([this] { QELDialogBase::onDialogEntryComplete(); }));
}

void RewardBoxBigCard::closeDialog() {
    if (_sharing || _closed) return;
    if (_cardInfo && CardSharePicture::offeredFor(*_cardInfo)) {
        offerShare();
        return;
    }
    closingStep();
}

void RewardBoxBigCard::closingStep() {
    if (_closed) return;
    // Set before the callback runs, so a close request made from inside it returns at once.
    _closed = true;
    _sharing = false;
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

void RewardBoxBigCard::offerShare() {
    // Set before the picture is requested, so a tap during the capture cannot close the dialog
    // under it.
    _sharing = true;
    if (!_cardInfo) return closingStep();
    _share.take(*this, *_cardInfo, _guard.wrap([this](const CardSharePicture::Shot& shot) {
        if (!shot) {
            CToolLog::o().warn("the reward card closes without a share");
            closingStep();
            return;
        }
        enterShare(shot);
    }));
}

void RewardBoxBigCard::enterShare(const std::shared_ptr<display::BitmapData>& shot) {
    _shot = shot;
    // Held in a member, as is the picture, so both last while the share module is open.
    _shareDone = ParamRef::callback(_guard.wrap([this](const Json&) { closingStep(); }));
    Json params = CardSharePicture::shareParams(*_cardInfo, _shot);
    params["callback"] = ParamRef::ref(_shareDone);
    // A module that was not entered will not call back, so the dialog has to be closed here.
    if (!CEngine::sharedEngine().moduleManager().enterModule(SHARE_MODULE, params)) {
        CToolLog::o().warn("the share module cannot be entered; the reward card closes without a share");
        closingStep();
    }
}

void RewardBoxBigCard::onTakenDown() {
    // Taken down while the share offer held it: the callback still runs once,
    // before the queue opens the next dialog.
    if (!_sharing || _closed) return;
    // A share callback that arrives later finds this set and does nothing. The base's close is
    // left out because the dialog is already down.
    _closed = true;
    _sharing = false;
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
}

}  // namespace zentrove
