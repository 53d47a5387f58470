/*
 * Holds the state and display handles of one card slot in a battle row. The slot spans two display
 * trees, so classic objects such as the content container and the skill clip sit beside GPU
 * objects such as the strength tip, the result labels and the count-up figures. The side flag
 * picks the heights and the lift direction, which lets one class serve both rows. Effects that
 * take time keep their scrolls, timers, tween and waiting callbacks as fields here, so they belong
 * to the card and not to the caller.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GpuTwinView.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// Forward declarations are enough, because the header names these types only in references,
// pointers and template arguments. A file that uses their members has to include their own
// headers.
class BattleGpuView;
class Card;
class SBattleCardView;
class SSmallCardView;
class PlayerPanel;
class NumberScroll;

namespace platform {
class Tween;
}
namespace platform::display {
class MovieClip;
}
namespace platform::gpu {
class BundleClip;
class BundleSprite;
class GpuSprite;
class GpuTextField;
class Image;
}  // namespace platform::gpu

// The classic container of a card's content: its position is the content's
// lift, copied to the twin's container so the face and its overlays lift too.
class CardContainer : public platform::display::Sprite {
public:
    // The static table can be reached without an object; the virtual getter gives the same table
    // through a base reference. A subclass with properties of its own needs both.
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "CardContainer"; }

    // Declared without override, so move the container through its own type to be certain that
    // this version runs and the GPU side follows.
    void setX(double v);
    void setY(double v);
    // Reads the classic sprite's own position, never the GPU container's: the classic side is the
    // one that counts and the other is a copy.
    double x() const { return platform::display::Sprite::x(); }
    double y() const { return platform::display::Sprite::y(); }
    void setSCardContainer(std::shared_ptr<platform::gpu::GpuSprite> c);
    const std::shared_ptr<platform::gpu::GpuSprite>& sCardContainer() const { return _sCardContainer; }

private:
    // Null until setSCardContainer() is called, so a move made before that has no counterpart to
    // follow it. Ownership is shared with whoever else holds the sprite.
    std::shared_ptr<platform::gpu::GpuSprite> _sCardContainer;
};

// One card slot of a battle row on the classic tree. Its GPU twin draws the
// face and every GPU overlay; position, scale and visibility set here are
// copied to the twin (whose pivot is the card's centre). Every animation step
// without a callback ends by dispatching STEP_END on this view.
class BattleCardView : public GpuTwinView<SBattleCardView> {
public:
    static constexpr const char* NAME = "BattleCardView";
    static constexpr const char* STEP_END = "battle_skill_step_end";
    static constexpr double Default_Selected_Offset = 10;
    static constexpr unsigned BuffTextColor = 0x0099FF;
    static constexpr unsigned NormalTextColor = 0xFFFFFF;
    static constexpr unsigned DebuffTextColor = 0xFF0000;
    // The two rows leave in opposite directions: my card travels 660 - 367 = 293 towards larger y,
    // the opponent's 75.95 + 228.3 = 304.25 towards smaller y.
    static constexpr double MY_IN_Y = 367, MY_OUT_Y = 660;
    static constexpr double OPPO_IN_Y = 75.95, OPPO_OUT_Y = -228.3;

    using Callback = std::function<void()>;
    using TapHandler = std::function<void(BattleCardView&)>;

    BattleCardView(bool isMyCard, int cardIndex);
    ~BattleCardView() override;
    std::string className() const override { return NAME; }

    // Puts the twin on the GPU layer and links the two containers.
    virtual void initGpuView(BattleGpuView& gpuLayer);
    void dispose() override;

    virtual void refreshWithData(std::shared_ptr<Card> card);
    const std::shared_ptr<Card>& card() const { return _card; }

    bool selected() const { return _selected; }
    virtual void setSelected(bool value);
    virtual void hideSelected(Callback cb = nullptr);
    bool isGray() const { return _isGray; }
    virtual void setIsGray(bool value);
    virtual void moveOut();
    virtual void _showUnselectedCard();
    virtual void _hideUnselectedCard();
    // Default arguments of a virtual method come from the type the call is written against, not
    // from the object's class. An override has to repeat the same defaults, or a call through the
    // base passes different values.
    virtual void startTriggerSkill(Callback callback = nullptr, bool showSelectBg = true);
    virtual void stopTriggerSkill(Callback callback = nullptr);

    virtual void addRestrictElementalTip(const std::shared_ptr<Card>& oppoCard);
    virtual void addElementalTip();
    virtual void addBeRestrictElementalTip();
    virtual void removeElementalTip();
    virtual void addWinLabel(bool toEnd = false);
    virtual void addLoseLabel(bool toEnd = false);
    virtual void removeWinLabel();
    virtual void removeLoseLabel();
    // Shown on a card with no other card of its group in its side's list.
    virtual void showNoGroupTip(bool show = true);
    // Goes through the virtual showNoGroupTip(), so an override of that one method covers hiding
    // as well.
    virtual void hideNoGroupTip() { showNoGroupTip(false); }

    virtual void showSkillEffect(int type);
    virtual void showLeadershipAnimation(const Json& result, int direction = 1);
    virtual void showPowerAnimation(const Json& result, int direction = 1);
    virtual void showStrengthAnimation(const Json& result, int direction = 1);
    virtual void showStrengthTip(Callback callback = nullptr);
    virtual void hideStrengthExpression();
    virtual void hideStrengthTip();
    virtual void showAddExpAnimation(const Json& exp);
    virtual void showElementalHightLight(Callback callback = nullptr);
    virtual void addContEffect(int type);
    virtual void removeContEffect(int type);
    virtual void hideAllContEffect();
    virtual void showAllContEffect();

    // The target name of the panel of this card's side.
    virtual std::string _getPlayerPanelName() const;

    int soldierNum() const { return _soldierNum; }
    // Only stores the number; no count-up or redraw starts from here.
    void setSoldierNum(int n) { _soldierNum = n; }
    bool used() const { return _used; }
    void setUsed(bool v) { _used = v; }
    bool isMyCard() const { return _isMyCard; }
    // Changes the flag alone. inY(), outY() and liftY() read it at each call, so later moves use
    // the other side's heights while the card stays where it is now.
    void setIsMyCard(bool v) { _isMyCard = v; }
    int cardIndex() const { return _cardIndex; }

    // The tap of the twin's transparent button.
    void setOnTap(TapHandler fn) { _onTap = std::move(fn); }
    void tap();

    // The base class holds the twin; this is a second name for it, so there is no extra pointer to
    // keep in step.
    const std::shared_ptr<SBattleCardView>& sBattleCardView() const { return gpuTwin(); }
    // These accessors give references to the fields. Copy the shared_ptr when the object has to be
    // kept past a call that may replace or clear the field.
    const std::shared_ptr<SSmallCardView>& cardContent() const { return _cardContent; }
    const std::shared_ptr<CardContainer>& cardContainer() const { return _cardContainer; }
    const std::shared_ptr<platform::gpu::BundleClip>& strengthTip() const { return _strengthTip; }
    const std::shared_ptr<platform::gpu::GpuTextField>& strengthLabel() const { return _strengthLabel; }
    const std::shared_ptr<platform::gpu::Image>& cardSelectedBg() const { return _cardSelectedBg; }
    const std::shared_ptr<platform::gpu::BundleClip>& strengthExpression() const { return _strengthExpression; }
    // The figures the face shows now (after any running scroll's frame).
    double shownLeadership() const { return _shownLeadership; }
    double shownPower() const { return _shownPower; }
    bool temporaryShow() const { return _temporaryShow; }
    size_t contEffectCount() const { return _contEffects.size(); }
    // Returned by value, so a caller can remove effects while walking the list without disturbing
    // its own loop.
    std::vector<int> contEffectTypes() const;
    // The name of the element mark shown ("img_card_restrict", "img_card_berestrict"), or "".
    std::string elementalMark() const;
    const std::shared_ptr<platform::gpu::BundleClip>& winLabel() const { return _winLabel; }
    const std::shared_ptr<platform::gpu::BundleClip>& loseLabel() const { return _loseLabel; }
    const std::shared_ptr<platform::gpu::Image>& noGroupTip() const { return _noGroupTip; }
    const std::shared_ptr<platform::gpu::BundleSprite>& nameTip() const { return _nameTip; }
    const std::shared_ptr<platform::display::MovieClip>& skillClip() const { return _skillClip; }
    // The figures of the soldier count-up (hero first) and how many are shown.
    const std::vector<std::shared_ptr<platform::gpu::BundleClip>>& figures() const { return _figures; }
    int countShown() const { return _countShown; }
    const std::shared_ptr<platform::gpu::GpuTextField>& expressionText() const { return _expressionText; }
    static unsigned figureColor(double shown, int base);

protected:
    void onInitialize() override;
    void onDispose() override;

    // Protected and not const, so a subclass can set a value other than 12.
    int _numberMaxFrame = 12;

private:
    // Keeps a clip beside its type number, the key that addContEffect() and removeContEffect()
    // take.
    struct ContEffect {
        int type = 0;
        std::shared_ptr<platform::display::MovieClip> clip;
    };
    class Counter;

    double inY() const { return _isMyCard ? MY_IN_Y : OPPO_IN_Y; }
    double outY() const { return _isMyCard ? MY_OUT_Y : OPPO_OUT_Y; }
    // The content's lift when selected: -10 for my card and +10 for the opponent's, so the cards
    // of both rows move towards each other.
    double liftY() const { return _isMyCard ? -Default_Selected_Offset : Default_Selected_Offset; }
    void makeSelectedBg();
    void attachTwin(platform::display::DisplayObjectContainer& gpuLayer);
    // A raw pointer, unlike the shared handles: use it at once and don't store it, as it does not
    // keep the container alive.
    platform::gpu::GpuSprite* gpuContainer() const;
    void addOnTop(const std::shared_ptr<platform::display::DisplayObject>& o);
    void endScrollStep(bool flattenFace = true);
    void makeFigures();
    void faceRefresh();
    void faceFigure(bool leadership, double v, unsigned color);
    double faceFigureValue(bool leadership) const;
    void faceGrey(bool grey);
    std::shared_ptr<platform::display::DisplayObjectContainer> faceElementHolder() const;
    static double randomShare();
    void lowerContent(Callback done);
    void flushLowering();
    void interruptLowering();
    void dispatchStepEnd();
    // Both functions are taken by value, so they can outlive the call. Whatever they capture must
    // still exist when they run, which matters most for a captured card.
    void startScroll(double from, double to, std::function<void(double)> perFrame, Callback end);
    void addChangeNumMC(double delta, int direction, const std::string& type);
    void setShownLeadership(double v);
    void setShownPower(double v);
    void _showStrengthTip(Callback callback);
    void countSoldiers(int leadership, Callback callback);
    void setMark(const std::string& image);
    void stopSkillClip();

    std::shared_ptr<SSmallCardView> _cardContent;
    std::shared_ptr<CardContainer> _cardContainer;
    // Starts null, as the constructor takes no card; code that may run before refreshWithData()
    // has to allow for that.
    std::shared_ptr<Card> _card;
    // This field and the index have no default value, unlike the flags below, so the constructor
    // must set both.
    bool _isMyCard;
    int _cardIndex;
    bool _selected = false;
    bool _used = false;
    int _soldierNum = 0;
    bool _isGray = false;
    bool _temporaryShow = false;
    bool _disposed = false;
    double _shownLeadership = 0, _shownPower = 0;

    std::shared_ptr<platform::gpu::Image> _cardSelectedBg;
    std::shared_ptr<platform::gpu::BundleClip> _strengthTip, _strengthExpression;
    std::shared_ptr<platform::gpu::GpuTextField> _strengthLabel;
    std::shared_ptr<platform::gpu::BundleClip> _winLabel, _loseLabel;
    std::shared_ptr<platform::gpu::BundleSprite> _nameTip;
    std::shared_ptr<platform::gpu::Image> _elementalMark, _noGroupTip;
    std::shared_ptr<platform::display::MovieClip> _skillClip;
    std::vector<ContEffect> _contEffects;
    // Lists, not single pointers, so that several scrolls and change clips can run at once, for
    // example one for each of the two figures.
    std::vector<std::shared_ptr<NumberScroll>> _scrolls;
    std::vector<std::shared_ptr<platform::gpu::BundleClip>> _changeClips;
    std::vector<std::shared_ptr<platform::gpu::BundleClip>> _figures;
    std::shared_ptr<platform::gpu::GpuTextField> _leadershipText, _expressionText;
    std::shared_ptr<Counter> _counter;
    int _countShown = 0;
    // Fields are destroyed in reverse order of declaration, so the timers go before the clips,
    // figures and counter declared above them. Keep that order when adding fields that a timer's
    // callback uses.
    platform::OwnedTimers _timers;
    // One tween is held at a time, but the list after it can hold several callbacks. Code that
    // ends or replaces the tween has to settle the list too, or the callers waiting in it hear
    // nothing.
    std::shared_ptr<platform::Tween> _lowering;
    std::vector<Callback> _loweringDone;
    // Empty until setOnTap() is called. Calling an empty std::function throws, so it has to be
    // tested before use.
    TapHandler _onTap;
};

}  // namespace zentrove
