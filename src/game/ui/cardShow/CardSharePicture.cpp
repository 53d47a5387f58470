/*
 * Draws a card's details off the display and hands the bitmap to a callback, and builds the text
 * and parameters that go with it. take() waits twice, first for the art class and then for the
 * snapshot, and wraps both callbacks in _guard, so that one cancel() drops whichever is pending.
 * The temporary view lives in _view from the first callback until cancel() disposes of it.
 */
#include "game/ui/cardShow/CardSharePicture.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/cardShow/CardShowView.h"
#include "game/ui/common/RewardDialogArt.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

// The pending callbacks capture this, so they must be dropped before the object goes.
CardSharePicture::~CardSharePicture() { cancel(); }

std::string CardSharePicture::shareText(const Card& card) {
    // A card of rarity 4 looks up SSLIST_RARITY_4 for value1; the name key is built from cardtype,
    // not from the card's id.
    return RewardDialogArt::lang(
        "WEIBO_SHARE_CARDSHOW22",
        {{"value1", RewardDialogArt::lang("SSLIST_RARITY_" + std::to_string(card.intValue("rarity")))},
         {"value2", RewardDialogArt::lang("CARD_NAME_" + card.text("cardtype"))},
         {"productName", CApplicationConfig::o().productName()}});
}

Json CardSharePicture::shareParams(const Card& card, const Shot& shot) {
    return {{"style", 3}, {"defaultTxt", shareText(card)}, {"image", ParamRef::ref(shot)}};
}

void CardSharePicture::take(platform::display::DisplayObjectContainer& parent, const Card& card,
                            std::function<void(Shot)> done) {
    // Ends an earlier take first; its done is then not called.
    cancel();
    auto host = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(parent.shared_from_this());
    // Held weakly, so that waiting for the art does not keep a closed screen alive; a parent that
    // is gone counts like missing art and gives done a null picture.
    std::weak_ptr<platform::display::DisplayObjectContainer> weakHost = host;
    CClass::getClassAsync(
        CARD_SHOW_CLASS, CARD_SHOW_BUNDLE, nullptr,
        std::function<void(CClass::ClassRef)>(_guard.wrap([this, weakHost, card, done](CClass::ClassRef cls) {
            auto art = cls ? cls->create() : nullptr;
            auto into = weakHost.lock();
            if (!art || !into) {
                CToolLog::o().warn("card details art is not there: no share picture");
                if (done) done(nullptr);
                return;
            }
            _view = std::make_shared<CardShowView>(art);
            _view->setPictureOnly(true);
            // Built on the displayed tree, then drawn off it.
            into->addChildAt(_view, 0);
            _view->refreshWithData(card);
            into->removeChild(_view);
            CImageUtils::GetSnapShotBitmapData(*_view,
                                               _guard.wrap([this, done](const CImageUtils::BitmapDataPtr& shot) {
                                                   // Done may end the owner, and this with it: nothing of this is
                                                   // touched after it.
                                                   auto then = done;
                                                   // Comes before the call, because done may start a
                                                   // new take(), which a later cancel() would drop.
                                                   cancel();
                                                   if (then) then(shot);
                                               }));
        })));
}

void CardSharePicture::cancel() {
    _guard.reset();
    // Emptying _view before dispose() means a repeated or nested cancel() finds nothing left to
    // dispose of.
    if (auto v = std::exchange(_view, nullptr)) v->dispose();
}

}  // namespace zentrove
