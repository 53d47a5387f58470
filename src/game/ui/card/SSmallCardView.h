#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

class Card;
class QELImageLoader;

// The small face of one card on the GPU tree: picture, group and element
// icons, border by rarity, leadership and power, the star row and an exp bar,
// under a transparent button. Icons and stars are redrawn only when their
// names or the star pair change, so a refresh with the same card costs the
// texts and the bar alone.
class SSmallCardView : public platform::gpu::GpuSprite {
public:
    static constexpr const char* NAME = "SSmallCardView";
    static constexpr const char* BUNDLE = "smallcard";
    static constexpr const char* SPRITE = "spr_smallcard";
    static constexpr double STAR_X = 58.95;
    static constexpr double STAR_Y = 1;
    static constexpr double STAR_STEP_LIT = 22.1;
    static constexpr double STAR_STEP_BLANK = 20.1;
    static constexpr double CLICK_SCALE = 1.05;

    // Builds the face from bundle "smallcard", which must be loaded.
    SSmallCardView();
    ~SSmallCardView() override;
    std::string className() const override { return NAME; }

    // Shows the card; none leaves the face as it is.
    void refreshWithData(std::shared_ptr<Card> cardInfo);
    void setCardStarLevel(int levelValue, int maxValue);
    void dispose() override;

    const std::shared_ptr<Card>& cardinfo() const { return _cardinfo; }
    void setCardinfo(std::shared_ptr<Card> card) { _cardinfo = std::move(card); }

    // Drawn as one cached picture; an owner animating the texts or icons unflattens first.
    void flatten();
    // How often the face was flattened (each a redraw of the cache).
    unsigned flattenCount() const { return _flattenCount; }

    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    const std::shared_ptr<QELImageLoader>& cardImage() const { return _cardImage; }
    const std::shared_ptr<platform::gpu::GpuSprite>& raceImage() const { return _raceImage; }
    const std::shared_ptr<platform::gpu::GpuSprite>& attrImage() const { return _attrImage; }
    const std::shared_ptr<platform::gpu::GpuSprite>& rarityImage() const { return _rarityImage; }
    const std::shared_ptr<platform::gpu::GpuSprite>& starContainer() const { return _starContainer; }
    const std::shared_ptr<platform::gpu::GpuTextField>& leadershipText() const { return _leadershipText; }
    const std::shared_ptr<platform::gpu::GpuTextField>& powerText() const { return _powerText; }
    const platform::display::DisplayObjectPtr& fullExpBar() const { return _fullExpBar; }
    const platform::display::DisplayObjectPtr& normalExpBar() const { return _normalExpBar; }
    const std::shared_ptr<platform::ui::Button>& clickLayer() const { return _clickLayer; }
    bool tutorialLook() const { return _guideLook; }
    // How often each holder or the star row was rebuilt.
    unsigned iconBuilds() const { return _iconBuilds; }
    unsigned starBuilds() const { return _starBuilds; }

private:
    bool setHolder(const std::shared_ptr<platform::gpu::GpuSprite>& holder, std::string& last, const std::string& name,
                   bool fallbackFile, const std::string& file);
    void refreshExpBar(const Card& card);

    std::shared_ptr<platform::gpu::BundleSprite> _content;
    std::shared_ptr<QELImageLoader> _cardImage;
    std::shared_ptr<platform::gpu::GpuSprite> _raceImage, _attrImage, _rarityImage, _starContainer;
    std::shared_ptr<platform::gpu::GpuTextField> _leadershipText, _powerText;
    platform::display::DisplayObjectPtr _fullExpBar, _normalExpBar;
    double _normalBarWidth = 0;
    std::shared_ptr<platform::ui::Button> _clickLayer;
    std::shared_ptr<Card> _cardinfo;
    std::string _lastGroup, _lastElement, _lastBorder;
    int _lastLevel = -1, _lastMax = -1;
    std::vector<platform::display::DisplayObjectPtr> _stars;
    bool _guideLook = false;
    unsigned _flattenCount = 0, _iconBuilds = 0, _starBuilds = 0;
    platform::Listener _onImageComplete;
};

}  // namespace zentrove
