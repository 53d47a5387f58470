#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "game/ui/battle/object/Card.h"
#include "platform/display/Point.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

class QELImageLoader;

// The big card face on the GPU tree, from the "smallcard" bundle: the same
// elements by the same rules as the classic face, complete from construction,
// under a transparent button that screens listen to for opening the card.
class CardViewGpu : public QELSprite {
public:
    static constexpr const char* NAME = "CardViewGpu";
    static constexpr const char* BUNDLE = "smallcard";
    static constexpr const char* SPRITE = "spr_bigcard";
    static constexpr double LIT_STEP = 31;
    static constexpr double GREY_STEP = 26;
    static constexpr double GREY_Y = 4;
    static constexpr double STAR_ROW_SPAN = 415;
    static constexpr double STAR_ROW_Y = 60;
    static constexpr double CLICK_SCALE = 1.05;

    // Builds the face from bundle "smallcard", which must be loaded.
    CardViewGpu();
    std::string className() const override { return NAME; }

    // Draws the card, or the blank card when none.
    void refreshWithData(const std::optional<Card>& cardInfo);
    void refreshWithData(const Card& cardInfo) { refreshWithData(std::optional<Card>(cardInfo)); }
    // Draws a reward named by "kind", one separator and the amount ("coin:100").
    void refreshWithAwardData(const std::string& awardData);
    std::string getSkillText() const;
    std::string getGroupSkillText() const;
    // The stage position of the first grey star of the card last drawn; none when every star is lit.
    std::optional<platform::display::Point> GetFirstGreyStarPostion() const;

    const std::optional<Card>& cardinfo() const { return _cardinfo; }

    // Over the whole face; screens listen for its "triggered".
    const std::shared_ptr<platform::ui::Button>& clickLayer() const { return _clickLayer; }
    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    const std::shared_ptr<QELImageLoader>& cardImage() const { return _cardImage; }
    const std::shared_ptr<platform::gpu::GpuSprite>& starRow() const { return _starRow; }
    const std::shared_ptr<platform::gpu::GpuSprite>& borderHolder() const { return _border; }
    const std::shared_ptr<platform::gpu::GpuSprite>& raceHolder() const { return _race; }
    const std::shared_ptr<platform::gpu::GpuSprite>& rarityHolder() const { return _rarity; }
    const std::shared_ptr<platform::gpu::GpuSprite>& attrHolder() const { return _attr; }
    const std::shared_ptr<platform::gpu::GpuTextField>& cardImageNameText() const { return _nameText; }
    const std::shared_ptr<platform::gpu::GpuTextField>& fightValueText() const { return _fightValue; }
    const std::shared_ptr<platform::gpu::GpuTextField>& powerValueText() const { return _powerValue; }
    const std::shared_ptr<platform::gpu::GpuSprite>& awardGroup() const { return _awardGroup; }
    const std::shared_ptr<platform::gpu::GpuSprite>& awardClip() const { return _awardClip; }
    const std::shared_ptr<platform::gpu::GpuTextField>& awardValueText() const { return _awardValue; }
    // The colour of the name's glow last set.
    uint32_t nameGlowColor() const { return _glow; }
    // The name of the race image shown ("" when none).
    const std::string& raceImageName() const { return _raceName; }

    void dispose() override;

private:
    void setCardTextColor(int rarity);
    void setNumberText(const std::shared_ptr<platform::gpu::GpuTextField>& tf, const std::string& text);
    void fillHolder(const std::shared_ptr<platform::gpu::GpuSprite>& holder, const std::string& image);
    void setRace(int groupid);
    void setStars(int level, int maxLevel);
    void setIconsShown(bool shown);

    std::shared_ptr<platform::gpu::BundleSprite> _content;
    std::shared_ptr<QELImageLoader> _cardImage;
    std::shared_ptr<platform::gpu::GpuSprite> _border, _race, _rarity, _attr, _starRow, _awardGroup, _awardClip;
    std::shared_ptr<platform::gpu::GpuTextField> _nameText, _fightValue, _powerValue, _awardValue;
    platform::display::DisplayObjectPtr _fightIcon, _powerIcon;
    std::shared_ptr<platform::ui::Button> _clickLayer;
    std::optional<Card> _cardinfo;
    std::string _raceName;
    uint32_t _glow = 0;
};

}  // namespace zentrove
