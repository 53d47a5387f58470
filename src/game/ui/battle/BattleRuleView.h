#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/display/SimpleButton.h"

namespace zentrove {

class QCpuImageLoader;

// The battle's rules: six tabbed pictures on the panel clip "battle.rulepanel".
// Only the chosen tab draws its faces; the other tabs show the panel beneath.
// Its close button leaves the module that opened it.
class BattleRuleView : public QCpuLayer {
public:
    static constexpr const char* NAME = "BattleRuleView";
    static constexpr const char* CLASS_NAME = "battle.rulepanel";
    static constexpr const char* BUNDLE_FILE = "battle_rule.bundle";
    static constexpr const char* MODULE = "CModuleBattleRule";
    static constexpr const char* IMAGE_LOADER = "ruleImage";
    static constexpr int TAB_COUNT = 6;

    explicit BattleRuleView(DisplayObjectPtr clip);
    ~BattleRuleView() override;
    std::string className() const override { return NAME; }

    // Opens tab params.chooseIndex when it is given and not 0.
    void refreshWithParams(const Params& params);
    // The picture's file name of a tab ("battle_rule_4.png").
    static std::string imageOf(int index);

    int chooseIndex() const { return _chooseIndex; }
    const DisplayObjectPtr& clip() const { return _clip; }
    const std::shared_ptr<QCpuImageLoader>& imageLoader() const { return _imageLoader; }

protected:
    void onInitialize() override;
    void onDispose() override;
    virtual void _onClickTab(platform::Event& event);
    virtual void _onClickClose(platform::Event& event);
    void setChooseIndex(int index);

private:
    platform::display::DisplayObjectContainer* holder() const;
    std::shared_ptr<platform::display::SimpleButton> tab(int index) const;

    DisplayObjectPtr _clip;
    std::shared_ptr<QCpuImageLoader> _imageLoader;
    int _chooseIndex = 0;
    // Asked for before the view was built.
    int _pendingIndex = 0;
    platform::Listener _onClose, _onTab;
};

}  // namespace zentrove
