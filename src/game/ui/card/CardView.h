#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardFaceRules.h"

namespace zentrove {

class QCpuImageLoader;
namespace platform::display {
class TextField;
class MovieClip;
class Sprite;
}  // namespace platform::display

// The big card face on the classic tree: art, race, attribute, rarity,
// border, name, the two numbers and the level stars; also a reward drawn as
// a card. Its content is built when it first reaches the stage, so callers
// add it to a displayed parent before the first refresh.
class CardView : public QCpuLayer {
public:
    using TextFieldPtr = std::shared_ptr<platform::display::TextField>;
    using LoaderPtr = std::shared_ptr<QCpuImageLoader>;

    // Whether a guide battle runs now; the face made then keeps the guide look.
    // Unset, the running battle's parameters say.
    static std::function<bool()> guideBattleRunning;

    CardView();
    std::string className() const override { return "CardView"; }

    // Draws the card, or the grey blank card when none.
    void refreshWithData(const std::optional<Card>& cardInfo);
    void refreshWithData(const Card& cardInfo) { refreshWithData(std::optional<Card>(cardInfo)); }
    // Draws a reward named by "kind", one separator and the amount ("coin:100").
    void refreshWithAwardData(const std::string& awardData);
    void setCardStarLevel(int level, int maxLevel);
    void removeAllStars();
    std::string getSkillText() const;
    std::string getGroupSkillText() const;

    const std::optional<Card>& cardinfo() const { return _cardinfo; }
    void setCardinfo(const std::optional<Card>& card) { _cardinfo = card; }

    const TextFieldPtr& fightValueText() const { return _fightValue; }
    const TextFieldPtr& powerValueText() const { return _powerValue; }
    const TextFieldPtr& cardImageNameText() const { return _nameText; }
    const LoaderPtr& cardImage() const { return _cardImage; }
    const LoaderPtr& raceImage() const { return _raceImage; }
    const LoaderPtr& attrImage() const { return _attrImage; }
    const LoaderPtr& rarityImage() const { return _rarityImage; }
    const LoaderPtr& borderImage() const { return _borderImage; }
    const DisplayObjectPtr& cardContentMC() const { return _content; }
    // The colour of the name's glow last set.
    uint32_t nameGlowColor() const { return _glow; }
    bool guideLook() const { return _guideLook; }
    // The star row (lit and grey star clips, left to right).
    const std::shared_ptr<platform::display::Sprite>& starRow() const { return _starRow; }

    void setFightValueText(const std::string& text);
    void setPowerValueText(const std::string& text);
    void setCardImageNameText(const std::string& cardType);
    void setCardTextColor(int rarity);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    LoaderPtr makeLoader(const std::string& holder, double scale);
    void setNumberText(const TextFieldPtr& tf, const std::string& text);

    bool _guideLook = false;
    bool _awardFace = false;
    std::optional<Card> _cardinfo;
    uint32_t _glow = 0x046499;
    DisplayObjectPtr _content;
    LoaderPtr _cardImage, _raceImage, _attrImage, _rarityImage, _borderImage;
    TextFieldPtr _nameText, _fightValue, _powerValue, _moneyTxt;
    DisplayObjectPtr _fightIcon, _powerIcon, _moneyGroup;
    std::shared_ptr<platform::display::MovieClip> _moneyIcon;
    std::shared_ptr<platform::display::Sprite> _starRow;
    std::vector<DisplayObjectPtr> _litStars, _greyStars;
};

}  // namespace zentrove
