#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GpuTwinView.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

class BattleGpuView;
class Player;
class SPlayerPanel;
class NumberScroll;

namespace platform::display {
class MovieClip;
}
namespace platform::gpu {
class BundleClip;
class Image;
}  // namespace platform::gpu

// One side's panel of the battle screen on the classic tree: the chat clip
// and the classic skill clips. Its GPU twin draws name, head, figures, bars
// and the number-change clips; its place set here is copied to the twin. Every
// animation step ends by dispatching STEP_END on this panel.
class PlayerPanel : public GpuTwinView<SPlayerPanel> {
public:
    static constexpr const char* NAME = "PlayerPanel";
    static constexpr const char* STEP_END = "battle_skill_step_end";

    PlayerPanel(const std::string& className, const std::string& gpuClassName);
    ~PlayerPanel() override;
    std::string className() const override { return NAME; }

    // The GPU layer must already be on the GPU tree.
    virtual void initGpuView(BattleGpuView& gpuLayer);
    virtual void refreshWithPlayerData(std::shared_ptr<Player> player);
    const std::shared_ptr<platform::display::MovieClip>& content() const { return _content; }
    void setContent(std::shared_ptr<platform::display::MovieClip> c) { _content = std::move(c); }
    const std::shared_ptr<Player>& playerInfo() const { return _playerInfo; }

    virtual void showSkillEffect(const Json& opp);
    virtual void showLifeAnimation(const Json& result, int direction = 1);
    virtual void minusASoldier();
    virtual void showSoldierAnimation(const Json& result, int direction = 1);
    virtual void addContEffect(int type, const std::string& subtarget = "");
    virtual void removeContEffect(int type);

    // The chat bubble with the text for 5 s; the chat button rests meanwhile.
    virtual void showChatBar(const std::string& text);
    // The own chat button rests for 5 s after a phrase was sent.
    virtual void hideChatButton();
    bool chatBarShown() const;

    const std::shared_ptr<SPlayerPanel>& sPlayerPanel() const { return gpuTwin(); }
    const std::shared_ptr<platform::gpu::Image>& firstPlayerImage() const { return _firstPlayerImage; }
    const std::shared_ptr<platform::gpu::Image>& secondPlayerImage() const { return _secondPlayerImage; }
    const std::string& cpuClassName() const { return _className; }
    size_t contEffectCount() const { return _contEffects.size(); }
    std::vector<int> contEffectTypes() const;
    const std::shared_ptr<platform::display::MovieClip>& skillClip() const { return _skillClip; }
    // The record's remaining soldiers (0 without a record).
    int remainSoldierNum() const;

    // What the panels read of a player record.
    static double lifeOf(const Player& p);
    static double remainSoldierOf(const Player& p);
    static std::string textOf(const Player& p, const std::string& key);
    static double numberOf(const Player& p, const std::string& key);
    static bool hasKey(const Player& p, const std::string& key);

protected:
    void onInitialize() override;
    void onDispose() override;
    virtual void _addChangeNumMC(double delta, int direction = 1, const std::string& type = "Leadership");
    virtual void _beforeAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC);
    virtual void _afterAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC);

    int _numberMaxFrame = 12;

private:
    struct ContEffect {
        int type = 0;
        std::shared_ptr<platform::display::MovieClip> clip;
    };

    void dispatchStepEnd();
    bool isOppoPanel() const;
    // The chat button is there only in the battle types that have chat.
    static bool chatAllowed();
    double recordLife() const;
    void setRecordLife(int v);
    void setRecordRemainSoldier(int v);
    void startScroll(double from, double to, std::function<void(double)> perFrame, std::function<void()> end);
    void flattenTwinWhenIdle();
    void placeSkillClip(platform::display::DisplayObject& clip, int type, const std::string& subtarget);

    std::string _className;
    std::shared_ptr<platform::display::MovieClip> _content;
    std::shared_ptr<Player> _playerInfo;
    std::shared_ptr<platform::gpu::Image> _firstPlayerImage, _secondPlayerImage;
    std::shared_ptr<platform::display::MovieClip> _skillClip;
    std::vector<ContEffect> _contEffects;
    std::vector<std::shared_ptr<NumberScroll>> _scrolls;
    std::vector<std::shared_ptr<platform::gpu::BundleClip>> _changeClips;
    platform::OwnedTimers _timers;
    bool _disposed = false;

    // The pending end of the chat bubble and the button's rest, at most one.
    void restartChatTimer();
    platform::TimerId _chatTimer = 0;
};

}  // namespace zentrove
