#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardShow/CardSharePicture.h"

namespace zentrove {

class CardView;
class CardShowView;
namespace platform::display {
class BitmapData;
}
namespace platform::classic {
class ClassicClass;
}

// A won card at full size dropping in over a dimmed screen; a rare card
// offers a share of its details before the dialog goes.
class RewardBoxBigCard : public QELDialogBase {
public:
    static constexpr const char* SHARE_MODULE = CardSharePicture::SHARE_MODULE;

    RewardBoxBigCard(uint32_t cardId, std::function<void()> onConfirm);
    ~RewardBoxBigCard() override;
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxBigCard"; }

    static std::shared_ptr<RewardBoxBigCard> popWithData(uint32_t cardId, std::function<void()> onConfirm = nullptr);

    uint32_t cardId() const { return _cardId; }
    const std::shared_ptr<CardView>& cardView() const { return _cardView; }
    const std::optional<Card>& cardInfo() const { return _cardInfo; }
    // Whether the share offer runs and holds the dialog.
    bool sharing() const { return _sharing; }

protected:
    void onInitialize() override;
    void showMessage() override;
    void onDialogEntryComplete() override;
    void closeDialog() override;
    void onTakenDown() override;

private:
    void offerShare();
    void enterShare(const std::shared_ptr<platform::display::BitmapData>& shot);
    // The callback once, then the base's close.
    void closingStep();

    uint32_t _cardId = 0;
    std::function<void()> _onConfirm;
    std::shared_ptr<CardView> _cardView;
    std::optional<Card> _cardInfo;
    bool _sharing = false;
    bool _closed = false;
    CardSharePicture _share;
    std::shared_ptr<platform::display::BitmapData> _shot;
    std::shared_ptr<ParamRef::Callback> _shareDone;
};

}  // namespace zentrove
