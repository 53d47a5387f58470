#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/Json.h"

namespace zentrove {

class BattleTower;

namespace platform::gpu {
class BundleSprite;
class GpuTextField;
class Image;
}  // namespace platform::gpu

// The battle movie's overlay: both sides' blood bars and card panels, the
// strength doubling after a crit, the castle break, and the damage figure and
// win or lose banner whose end leaves the movie. Builds itself when first
// shown.
class BattleEffectLayer : public QELSprite {
public:
    static constexpr const char* Effect_Init = "Init";
    static constexpr const char* Effect_BloodLose = "BloodLose";
    static constexpr const char* Effect_BreakCastle = "BreakCastle";
    static constexpr const char* Effect_WinOrLose = "WinOrLose";

    // values: {leftBlood, wholeLeftBlood, rightBlood, wholeRightBlood} for
    // "BloodLose", {Stamina, LeftOrRightWin} for "WinOrLose"; tower for
    // "BreakCastle".
    struct EffectParams {
        Json values = nullptr;
        std::shared_ptr<BattleTower> tower;
    };

    // params: the movie's {round, win, hasCrit}; null plays the sample cards.
    BattleEffectLayer(std::string initState, Json params = nullptr);
    ~BattleEffectLayer() override;
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "BattleEffectLayer"; }

    std::string showEffectUpdate(const std::string& effectName, const EffectParams& params);
    std::string updateView(const EffectParams& params);
    // Doubles one panel's strength figure in 0.4 s, then calls back once.
    void showStrengthAnimation(bool isLeft, const Json& result, std::function<void()> callback);

    int leftStrenthNum() const { return _leftStrenthNum; }
    void setLeftStrenthNum(int value);
    int rightStrenthNum() const { return _rightStrenthNum; }
    void setRightStrenthNum(int value);

    const std::string& currentEffectName() const { return _currentEffectName; }
    int leftBloodValue() const { return _leftBloodValue; }
    int rightBloodValue() const { return _rightBloodValue; }
    bool isInGuideLevel() const { return _isInGuideLevel; }
    int winOrLose() const { return _WinOrLose; }
    // The pieces as built (null before the first showing).
    platform::gpu::GpuSprite* infoPanel() const;
    platform::gpu::BundleSprite* cardPanel(bool mine) const;
    platform::gpu::Image* bloodBar(bool left) const;
    platform::gpu::GpuTextField* bloodText(bool left) const;
    platform::gpu::GpuTextField* strengthText(bool left) const;
    platform::gpu::Image* staminaIcon() const;
    platform::gpu::Image* staminaFigure() const;
    platform::gpu::Image* banner() const;

    void dispose() override;

protected:
    void onInitialize() override;

private:
    struct Parts;

    void _build();
    void _fillPanel(const std::shared_ptr<platform::gpu::BundleSprite>& panel, const Json& card, bool mirrored);
    void _bloodLose(const Json& values);
    void _breakCastle(const std::shared_ptr<BattleTower>& tower);
    void _winOrLose(const Json& values);
    void _reflatten();
    // The tween's share of a doubling: whole numbers only.
    double _leftStrengthShare() const { return _leftStrenthNum; }
    void _setLeftStrengthShare(double v);
    double _rightStrengthShare() const { return _rightStrenthNum; }
    void _setRightStrengthShare(double v);

    std::string _currentEffectName;
    Json _roundParams;
    Json _myCard = Json::object();
    Json _oppoCard = Json::object();
    int _leftBloodValue = 0;
    int _rightBloodValue = 0;
    int _leftStrenthNum = 0;
    int _rightStrenthNum = 0;
    bool _isInGuideLevel = false;
    int _WinOrLose = 0;
    std::unique_ptr<Parts> _parts;
};

}  // namespace zentrove
