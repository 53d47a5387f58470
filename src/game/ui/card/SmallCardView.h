#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

class QCpuImageLoader;
namespace platform::display {
class TextField;
}

// A card as a thumbnail on the classic tree, for lists and rows of cards:
// small art, race, attribute, border, the two numbers, level stars and an
// experience bar. Its content is built when it first reaches the stage, so
// callers add it to a displayed parent before the first refresh.
class SmallCardView : public QCpuLayer {
public:
    static constexpr const char* NAME = "SmallCardView";
    static constexpr double STAR_X = 58.95;
    static constexpr double STAR_Y = 1;
    static constexpr double STAR_STEP_LIT = 22.1;
    static constexpr double STAR_STEP_GREY = 20.1;

    using TextFieldPtr = std::shared_ptr<platform::display::TextField>;
    using LoaderPtr = std::shared_ptr<QCpuImageLoader>;

    SmallCardView();
    std::string className() const override { return NAME; }

    // Draws the card; none changes nothing.
    void refreshWithData(const std::optional<Card>& cardInfo);
    void refreshWithData(const Card& cardInfo) { refreshWithData(std::optional<Card>(cardInfo)); }
    void setCardStarLevel(int level, int maxLevel);

    const std::optional<Card>& cardinfo() const { return _cardinfo; }
    void setCardinfo(const std::optional<Card>& card) { _cardinfo = card; }

    const LoaderPtr& cardImage() const { return _cardImage; }
    const LoaderPtr& raceImage() const { return _raceImage; }
    const LoaderPtr& attrImage() const { return _attrImage; }
    const LoaderPtr& rarityImage() const { return _rarityImage; }
    const TextFieldPtr& fightValueText() const { return _fightValue; }
    const TextFieldPtr& powerValueText() const { return _powerValue; }
    const DisplayObjectPtr& cardContentMC() const { return _content; }
    const DisplayObjectPtr& expMask() const { return _expMask; }
    const DisplayObjectPtr& normalExpBar() const { return _normalExpBar; }
    const DisplayObjectPtr& fullExpBar() const { return _fullExpBar; }
    // The stars the last star row placed, left to right.
    const std::vector<DisplayObjectPtr>& stars() const { return _stars; }

    void setFightValueText(const std::string& text);
    void setPowerValueText(const std::string& text);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    LoaderPtr makeLoader(const std::string& holder);
    void refreshExpBar(const Card& card);

    std::optional<Card> _cardinfo;
    DisplayObjectPtr _content, _expMask, _normalExpBar, _fullExpBar;
    LoaderPtr _cardImage, _raceImage, _attrImage, _rarityImage;
    TextFieldPtr _fightValue, _powerValue;
    std::vector<DisplayObjectPtr> _stars;
};

}  // namespace zentrove
