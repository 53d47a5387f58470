#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

class Card;
class CardView;

// The enlarged card beside the choose panel: the face with the card's
// in-battle leadership and power, and its skill texts above it.
class BattleBigCardView : public QCpuLayer {
public:
    static constexpr const char* NAME = "BattleBigCardView";
    static constexpr const char* SKILL_TIP_CLASS = "battle.bigcard.skillTip";
    static constexpr const char* BUNDLE_FILE = "battle_normal.bundle";
    static constexpr double CARD_SCALE = 126.0 / 193.0;

    BattleBigCardView();
    ~BattleBigCardView() override;
    std::string className() const override { return NAME; }

    // Shows the card; drawn once the view is built (first time on the stage).
    void refreshWithData(std::shared_ptr<Card> card);
    const std::shared_ptr<CardView>& cardContent() const { return _cardContent; }
    const std::shared_ptr<platform::display::MovieClip>& skillTip() const { return _skillTip; }
    const std::shared_ptr<Card>& card() const { return _card; }

protected:
    void onInitialize() override;

private:
    void draw();

    std::shared_ptr<CardView> _cardContent;
    std::shared_ptr<platform::display::MovieClip> _skillTip;
    std::shared_ptr<Card> _card;
};

}  // namespace zentrove
