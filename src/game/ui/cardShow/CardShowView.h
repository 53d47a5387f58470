#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"

namespace zentrove {

class CardView;
class UserCardData;
namespace platform::display {
class TextField;
class BitmapData;
}  // namespace platform::display

// The card details panel: big face, name, texts, stars, experience, the two
// skills and the buttons that open the card's other screens. Wired when it is
// first placed on the stage; a detached one is filled for a share picture.
class CardShowView : public QCpuLayer {
public:
    using TextFieldPtr = std::shared_ptr<platform::display::TextField>;
    static constexpr const char* MODULE_NAME = "CModuleCardShow";
    static constexpr double EXP_BAR_WIDTH = 310;

    explicit CardShowView(DisplayObjectPtr panel);
    ~CardShowView() override;
    std::string className() const override { return "CardShowView"; }

    // A null object counts as empty.
    void refreshParams(const Json& params);
    void refreshWithData(const Card& card);
    void setSkipBtnVisible(bool visible);
    // A copy drawn only for a picture (the share) is no panel of the card details module: its
    // disposal leaves the module, which may be showing another card meanwhile, alone.
    void setPictureOnly(bool value) { _pictureOnly = value; }

    std::shared_ptr<CardView> bigCard;

    const DisplayObjectPtr& panel() const { return _panel; }
    const std::optional<Card>& card() const { return _card; }
    DisplayObjectPtr cardViewPos() const;
    TextFieldPtr textField(const std::string& name) const;
    DisplayObjectPtr part(const std::string& name) const;
    bool tweenEnable() const { return _tweenEnable; }
    bool showUpgrade() const { return _showUpgrade; }
    bool showGuide() const { return _showGuide; }
    // The card-upgrade tutorial's clip while it lies over the panel.
    const DisplayObjectPtr& guideClip() const { return _guideClip; }

protected:
    void onInitialize() override;
    void onDispose() override;
    // The panel plays its own sounds.
    void addButtonSound(platform::display::DisplayObject&) override {}

private:
    void setText(const std::string& name, const std::string& text, bool centred = false);
    void placeBelow(const std::string& name, const std::string& above, double gap);
    void layStars(int level, int maxLevel);
    void onPanelClick(platform::Event& e);
    void onUpgrade(bool awaken);
    void startUpgradeGuide();
    void removeGuideClip();
    void openEvolutionLine();
    void openShare();
    void closeShare(bool sound);
    void share(const std::string& platformName);

    DisplayObjectPtr _panel;
    std::optional<Card> _card;
    bool _tweenEnable = false, _showUpgrade = false, _showGuide = false;
    bool _pictureOnly = false;
    std::vector<DisplayObjectPtr> _stars;
    DisplayObjectPtr _catcher;
    std::shared_ptr<ParamRef::Callback> _exitHandle;
    std::shared_ptr<UserCardData> _upgradeRecord;
    std::shared_ptr<platform::display::BitmapData> _shot;
    uint64_t _fade = 0;
    DisplayObjectPtr _guideClip;
    platform::Listener _onClick;
    platform::Guard _guard;
};

}  // namespace zentrove
